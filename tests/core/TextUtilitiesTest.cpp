/*
 * Tests the text helpers: reading an amount from typed text, formatting a decimal to a chosen
 * number of places, dropping dashes, selecting a line edit's text, and asking whether a vector has
 * elements. The amount cases record the grouping rule readAmount keeps. For text that holds no
 * amount, they also check that Return_Amount gives 0 and trims the text it is handed.
 */
#include "core/utilities/TextUtilities.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace vq::core;
using vq::Decimal;

namespace {

// The parse result is dereferenced without a check, so this takes only literals that are known to
// parse.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(ReadAmount, ReadsOnlyAmountsGroupedInThrees)
{
    struct Case {
        QString text;
        const char* amount;  // nullptr: no amount
    };
    const Case cases[] = {
        {"  1,234.56 ", "1234.56"},
        {"1,234,567.5", "1234567.5"},
        {"1234567.5", "1234567.5"},
        {"-12.5", "-12.5"},
        {" 20 ", "20"},
        {"-1,000", "-1000"},
        {"0.005", "0.005"},
        {".5", "0.5"},
        {"9,999,999,999.99", "9999999999.99"},
        // An empty box, or one holding only a sign or a point, holds nothing yet.
        {"", "0"},
        {"  ", "0"},
        {"-", "0"},
        {".", "0"},
        // A comma only stands between groups of three digits: anything else is no amount, never
        // read as thousands.
        {"12,34", nullptr},
        {"1234,567", nullptr},
        {"1,2345", nullptr},
        {"1,234,56", nullptr},
        {",123", nullptr},
        {"1.234,56", nullptr},
        {"1,234.5,6", nullptr},
        // Nor is any other text.
        {"12.5abc", nullptr},
        {"(12.00)", nullptr},
        {"$5.00", nullptr},
        {"1 000.25", nullptr},
        {"1.5E2", nullptr},
        {"1.2.3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<Decimal> read = readAmount(c.text);
        // Return_Amount trims its argument in place, so it gets a copy, which is then compared
        // with the trimmed original.
        if (!c.amount) {
            EXPECT_FALSE(read);
            QString text = c.text;
            EXPECT_EQ(Return_Amount(text), Decimal()) << "no amount counts as 0";
            EXPECT_EQ(text, c.text.trimmed());
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, dec(c.amount));
    }
}

TEST(FormatDecimals, FormatsWithTheChosenDecimals)
{
    struct Case {
        const char* value;
        int decimals;
        QString text;
    };
    // Rounding is half away from zero: 0.05 to one place gives 0.1, -0.125 gives -0.13, and
    // 999.995 carries into a new group as 1,000.00. Both 9 and -1 places give five, 1.23457.
    const Case cases[] = {
        {"1234.5", 2, "1,234.50"},
        {"0", 0, "0"},
        {"1.23456789", 9, "1.23457"},
        {"1.23456789", -1, "1.23457"},
        {"1234567.891", 0, "1,234,568"},
        {"0.5", 1, "0.5"},
        {"0.05", 1, "0.1"},
        {"-0.125", 2, "-0.13"},
        {"-1234567.5", 3, "-1,234,567.500"},
        {"0.25", 4, "0.2500"},
        {"999.995", 2, "1,000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format_Decimals(dec(c.value), std::int16_t(c.decimals)), c.text) << c.value << " " << c.decimals;
}

TEST(FormatDecimals, ValueThatCannotBeFormattedGivesEmptyText)
{
    // 9e18 units with no decimal places cannot be formatted, and the result is empty text rather
    // than an error.
    const Decimal huge = Decimal::fromUnits(9'000'000'000'000'000'000LL, 0);
    EXPECT_EQ(Format_Decimals(huge, 5), "");
}

TEST(TextUtilities, RemoveDashesSelectTextAndArrays)
{
    const QString phone = " 604-555-1234 ";
    EXPECT_EQ(Remove_Dashes(phone), "6045551234");
    // Only dashes are dropped. Other characters are kept, and surrounding spaces are trimmed. The
    // phone check after this shows the argument itself is left unchanged.
    EXPECT_EQ(Remove_Dashes(" 1000-A.20-x"), "1000A.20x");
    EXPECT_EQ(phone, " 604-555-1234 ");

    QLineEdit box("Hello");
    box.setCursorPosition(2);
    // The whole text is selected, whatever the cursor position was.
    Select_Text(box);
    EXPECT_EQ(box.selectedText(), "Hello");

    std::vector<int> list;
    EXPECT_FALSE(ArrayHasElements(list));
    list.resize(1);
    EXPECT_TRUE(ArrayHasElements(list));
    list.clear();
    EXPECT_FALSE(ArrayHasElements(list));
}

}  // namespace

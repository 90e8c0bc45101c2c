#include "core/utilities/TextUtilities.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <vector>

using namespace vq::core;
using vq::Decimal;

namespace {

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(ReturnAmount, ReadsTheLeadingNumberAfterDroppingCommas)
{
    struct Case {
        QString text;
        const char* amount;
        QString trimmed;
    };
    const Case cases[] = {
        {"  1,234.56 ", "1234.56", "1,234.56"},
        {"1,234.50", "1234.5", "1,234.50"},
        {"-12.5", "-12.5", "-12.5"},
        {"", "0", ""},
        {"(12.00)", "0", "(12.00)"},
        {"$5.00", "0", "$5.00"},
        {"12.5abc", "12.5", "12.5abc"},
        {"1 000.25", "1000.25", "1 000.25"},
        {"1.5E2", "150", "1.5E2"},
        {"0.005", "0.005", "0.005"},
        {"9,999,999,999.99", "9999999999.99", "9,999,999,999.99"},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(Return_Amount(text), dec(c.amount)) << c.text.toStdString();
        EXPECT_EQ(text, c.trimmed) << c.text.toStdString();
    }
}

TEST(FormatDecimals, FormatsWithTheChosenDecimals)
{
    struct Case {
        const char* value;
        int decimals;
        QString text;
    };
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
    const Decimal huge = Decimal::fromUnits(9'000'000'000'000'000'000LL, 0);
    EXPECT_EQ(Format_Decimals(huge, 5), "");
}

TEST(TextUtilities, RemoveDashesSelectTextAndArrays)
{
    const QString phone = " 604-555-1234 ";
    EXPECT_EQ(Remove_Dashes(phone), "6045551234");
    EXPECT_EQ(Remove_Dashes(" 1000-A.20-x"), "1000A.20x");
    EXPECT_EQ(phone, " 604-555-1234 ");

    QLineEdit box("Hello");
    box.setCursorPosition(2);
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

// Number and date patterns of text fields, and how values of each kind show.

#include "platform/report/Expression.h"
#include "platform/report/Patterns.h"

#include <gtest/gtest.h>

using vq::Decimal;
using namespace vq::report;

namespace {

// Each case gives a pattern, a decimal written as text, and the exact text expected. The cases
// cover grouping, rounding, negative zero, a parenthesised negative section, currency text before
// and after, optional and forced digits, and "#" showing zero as nothing.
TEST(Patterns, NumbersShowAsThePatternSays)
{
    struct Case {
        const char* pattern;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"#,###,##0.00", "1234567.891", "1,234,567.89"},
        {"#,###,##0.00", "0", "0.00"},
        {"#,###,##0.00", "0.005", "0.01"},      // half away from zero
        {"#,###,##0.00", "-0.004", "0.00"},     // no sign on what rounds to zero
        {"#,###,##0.00", "-1234.5", "-1,234.50"},
        {"#,##0.00;(#,##0.00)", "-1234.5", "(1,234.50)"},
        {"$#,##0.00", "-5", "-$5.00"},
        {"$#,##0.00 CAD", "1000", "$1,000.00 CAD"},
        {"0.##", "1.5", "1.5"},
        {"0.##", "2", "2"},
        {"000", "7", "007"},
        {"#", "0", ""},
        {"#,##0", "999999.5", "1,000,000"},
    };
    for (const Case& c : cases) {
        // parse fills the error text when it refuses a pattern. It is printed with the failed
        // assertion.
        QString error;
        auto p = Pattern::parse(QString::fromLatin1(c.pattern), &error);
        ASSERT_TRUE(p) << c.pattern << ": " << error.toStdString();
        EXPECT_TRUE(p->isNumber());
        // The value strings are all valid decimals, so the parsed result is dereferenced
        // unchecked.
        EXPECT_EQ(p->formatNumber(*Decimal::parse(QString::fromLatin1(c.value))), QString::fromLatin1(c.shown))
            << c.pattern << " " << c.value;
    }
}

TEST(Patterns, DatesAndDateTextsShowAsThePatternSays)
{
    // A null error pointer is passed where no failure is expected.
    const Pattern numeric = *Pattern::parse(QStringLiteral("mm/dd/yyyy"), nullptr);
    const Pattern longDate = *Pattern::parse(QStringLiteral("mmmm d, yyyy"), nullptr);
    EXPECT_FALSE(numeric.isNumber());

    Value date;
    date.type = Value::Type::Date;
    date.date = QDate(2026, 12, 4);
    EXPECT_EQ(displayText(date, &numeric), QStringLiteral("12/04/2026"));
    EXPECT_EQ(displayText(date, &longDate), QStringLiteral("December 4, 2026"));
    // Without a pattern a date shows with the full month name and a two-digit day.
    EXPECT_EQ(displayText(date, nullptr), QStringLiteral("December 04, 2026"));

    // A text column holding a date is shown in the pattern; other text as it is, trimmed.
    Value text;
    text.type = Value::Type::Text;
    text.text = QStringLiteral("December 04, 2026");
    // Text that reads as a date takes the date pattern.
    EXPECT_EQ(displayText(text, &numeric), QStringLiteral("12/04/2026"));
    text.text = QStringLiteral("  n/a   ");
    EXPECT_EQ(displayText(text, &numeric), QStringLiteral("n/a"));
    text.text = QStringLiteral(" 1500.5 ");
    const Pattern amount = *Pattern::parse(QStringLiteral("#,##0.00"), nullptr);
    // Text that reads as a number, once trimmed, takes a number pattern.
    EXPECT_EQ(displayText(text, &amount), QStringLiteral("1,500.50"));

    // Money without a pattern shows as amounts do everywhere in the program.
    Value money;
    money.type = Value::Type::Money;
    // 123456789 units at 4 decimals is 12,345.6789, shown rounded to two places.
    money.money = Decimal::fromUnits(123456789, 4);
    EXPECT_EQ(displayText(money, nullptr), QStringLiteral("12,345.68"));
    // A default Value shows as empty text, even with a pattern.
    EXPECT_EQ(displayText(Value{}, &amount), QString());
}

TEST(Patterns, TextsThatAreNoPatternAreRefused)
{
    // Refused: letters with no digit signs, three sections, two decimal points, grouping after the
    // decimal point, and empty text. Each must also leave an error message.
    for (const char* bad : {"abc", "#;#;#", "#.#.#", "#.0,0", ""}) {
        QString error;
        EXPECT_FALSE(Pattern::parse(QString::fromLatin1(bad), &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

}  // namespace

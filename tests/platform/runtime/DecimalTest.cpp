/*
 * Checks the Decimal type, an integer count of units at a decimal scale; for example, units
 * 123456789 at scale 2 is 1,234,567.89. The tests cover strict parsing of amount text, grouped
 * formatting with rounding, two tie-breaking rules, exact sums, multiply and divide at a chosen
 * scale, and the errors raised on division by zero or on overflow. D parses test literals and
 * flags any that fail to parse.
 */
#include "platform/runtime/Decimal.h"
#include "platform/runtime/VbError.h"

#include <gtest/gtest.h>
#include <limits>

using vq::Decimal;
using vq::Rounding;

namespace {

// Text that fails to parse fails the test but yields zero, so the rest of that test still runs.
Decimal D(const char* text)
{
    auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

TEST(Decimal, ParsesAmountTextExactlyOrRefusesIt)
{
    struct Case {
        const char* text;
        bool ok;
        long long units;
        int scale;
    };
    // The scale is the number of digits after the point, so "0.00001" has units 1 at scale 5.
    // Commas must group in threes, counted back from the point. Parentheses, currency signs, and
    // twenty digits, which exceed the range, are refused.
    const Case cases[] = {
        {"1,234,567.89", true, 123456789, 2},
        {"200,000.01", true, 20000001, 2},
        {"1,562.50", true, 156250, 2},
        {"  -12.5 ", true, -125, 1},
        {"+7", true, 7, 0},
        {"0.00001", true, 1, 5},
        {".5", true, 5, 1},
        {"1234", true, 1234, 0},
        {"(12.00)", false, 0, 0},
        {"$5", false, 0, 0},
        {"", false, 0, 0},
        {"   ", false, 0, 0},
        {"abc", false, 0, 0},
        {"1.2.3", false, 0, 0},
        {"12,34.00", false, 0, 0},
        {",123", false, 0, 0},
        {"1,2345", false, 0, 0},
        {"-", false, 0, 0},
        {"99999999999999999999", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(QString::fromLatin1(c.text));
        ASSERT_EQ(d.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(d->units(), c.units) << c.text;
            EXPECT_EQ(d->scale(), c.scale) << c.text;
        }
    }
}

TEST(Decimal, FormatsWithGroupingAndDecimals)
{
    struct Case {
        const char* value;
        int decimals;
        const char* text;
    };
    // Formatting rounds ties away from zero: 0.5 shows as 1 and -0.5 as -1. A result that rounds
    // to zero drops its sign, so -0.001 at 2 decimals is "0.00", while -0.07 keeps its minus.
    const Case cases[] = {
        {"1234567.89", 2, "1,234,567.89"}, {"200000.01", 2, "200,000.01"},
        {"1234.5", 2, "1,234.50"},          {"0", 0, "0"},
        {"1.23456789", 5, "1.23457"},       {"-1234.5", 2, "-1,234.50"},
        {"0.5", 0, "1"},                    {"-0.5", 0, "-1"},
        {"2.345", 2, "2.35"},               {"-0.001", 2, "0.00"},
        {"999.995", 2, "1,000.00"},         {"100", 3, "100.000"},
        {"0.05", 1, "0.1"},                 {"123456", 0, "123,456"},
        {"-0.07", 2, "-0.07"},              {"-1000", 0, "-1,000"},
        {"-999", 0, "-999"},                {"92233720368547758.07", 2, "92,233,720,368,547,758.07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.value).format(c.decimals), QString::fromLatin1(c.text)) << c.value;
    // The ends of the range, rounded and not.
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    // At scale 3, the lowest value is -9,223,372,036,854,775.808, which rounds away to .81. The
    // same holds for the highest value.
    EXPECT_EQ(Decimal::fromUnits(lowest, 2).format(2), "-92,233,720,368,547,758.08");
    EXPECT_EQ(Decimal::fromUnits(lowest, 3).format(2), "-9,223,372,036,854,775.81");
    EXPECT_EQ(Decimal::fromUnits(highest, 3).format(2), "9,223,372,036,854,775.81");
    EXPECT_EQ(Decimal::fromUnits(lowest, 0).format(0), "-9,223,372,036,854,775,808");
    // lowest + 5 at scale 1 is -922,337,203,685,477,580.3, which rounds to ...580 at scale 0.
    EXPECT_EQ(Decimal::fromUnits(lowest + 5, 1).rounded(0, Rounding::HalfEven).format(0),
              "-922,337,203,685,477,580");
}

TEST(Decimal, RoundsTiesBothWays)
{
    struct Case {
        const char* value;
        const char* awayFromZero;
        const char* halfEven;
    };
    const Case cases[] = {
        {"2.5", "3", "2"},     {"3.5", "4", "4"},     {"-2.5", "-3", "-2"},
        {"-3.5", "-4", "-4"}, {"2.51", "3", "3"},    {"2.49", "2", "2"},
        {"0.125", "0.13", "0.12"}, {"0.135", "0.14", "0.14"},
    };
    for (const auto& c : cases) {
        // The number of decimals is 2 when the expected text has a point and 0 otherwise. Under
        // half-even, 0.125 goes to 0.12 and 0.135 goes to 0.14.
        int decimals = QString::fromLatin1(c.awayFromZero).contains(u'.') ? 2 : 0;
        EXPECT_EQ(D(c.value).rounded(decimals, Rounding::HalfAwayFromZero), D(c.awayFromZero)) << c.value;
        EXPECT_EQ(D(c.value).rounded(decimals, Rounding::HalfEven), D(c.halfEven)) << c.value;
    }
}

TEST(Decimal, ArithmeticIsExact)
{
    // 0.1 + 0.2 is 0.3, and a long column of cents adds up to the cent.
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    Decimal sum;
    // One hundred thousand adds of 0.01 must come to exactly 1000, with no drift.
    for (int i = 0; i < 100000; ++i) sum += D("0.01");
    EXPECT_EQ(sum, D("1000"));
    EXPECT_EQ(D("1,234,567.89") - D("1,234,567.88"), D("0.01"));
    // Values compare by amount, not by scale, so 1.50 equals 1.5.
    EXPECT_EQ((D("1.50") <=> D("1.5")), std::strong_ordering::equal);
    EXPECT_LT(D("-0.01"), Decimal(0));
    EXPECT_EQ(-D("5.25"), D("-5.25"));
}

TEST(Decimal, MultipliesAndDividesAtTheStatedScale)
{
    // Amount times a rate with 7 decimals, rounded to cents.
    EXPECT_EQ(D("200,000.01").multiply(D("1.3456789"), 2, Rounding::HalfAwayFromZero), D("269135.79"));
    EXPECT_EQ(D("100").divide(D("3"), 2, Rounding::HalfAwayFromZero), D("33.33"));
    EXPECT_EQ(D("200").divide(D("3"), 2, Rounding::HalfAwayFromZero), D("66.67"));
    EXPECT_EQ(D("-200").divide(D("3"), 2, Rounding::HalfAwayFromZero), D("-66.67"));
    // 1/8 is 0.125, so half-even gives 0.12 and away-from-zero gives 0.13.
    EXPECT_EQ(D("1").divide(D("8"), 2, Rounding::HalfEven), D("0.12"));
    EXPECT_EQ(D("1").divide(D("8"), 2, Rounding::HalfAwayFromZero), D("0.13"));
    EXPECT_EQ(D("12.5").multiply(D("0.07"), 3, Rounding::HalfEven), D("0.875"));
    // 12.5 × 0.07 is 0.875, which half-even takes to 0.88 because 8 is even.
    EXPECT_EQ(D("12.5").multiply(D("0.07"), 2, Rounding::HalfEven), D("0.88"));
    // A tax rate in percent to a fraction, and back.
    EXPECT_EQ(D("7.5").divide(D("100"), 7, Rounding::HalfEven), D("0.075"));
    // A share in a proportion, rounded once, however large the figures: 98,765,432,109,876.54 of
    // 98,765,432,109,889.04 takes 4,938,271,605,493.825000...00025 of 4,938,271,605,494.45 (a
    // proportion rounded to 12 decimals first would be 1, and the share all of it).
    EXPECT_EQ(D("4938271605494.45").multiplyDivide(D("98765432109876.54"), D("98765432109889.04"), 2, Rounding::HalfEven),
              D("4938271605493.83"));
    EXPECT_EQ(D("-100").multiplyDivide(D("1"), D("3"), 2, Rounding::HalfAwayFromZero), D("-33.33"));
    // 1.005 × 2 / 2 is 1.005, which half-even rounds to 1.00 because 0 is even.
    EXPECT_EQ(D("1.005").multiplyDivide(D("2"), D("2"), 2, Rounding::HalfEven), D("1.00"));
}

TEST(Decimal, RefusesWhatCannotBeRepresented)
{
    try {
        (void)D("1").divide(Decimal(0), 2, Rounding::HalfEven);
        FAIL();
    } catch (const vq::VbError& e) {
        EXPECT_EQ(e.number(), 11);
    }
    // Adding 9e18 to itself exceeds the 64-bit range. Rescaling to 2 decimals multiplies the units
    // by 100, which overflows too, and a scale of 19 is refused.
    Decimal huge = Decimal::fromUnits(9'000'000'000'000'000'000LL, 0);
    EXPECT_THROW((void)(huge + huge), vq::VbError);
    EXPECT_THROW((void)huge.rescaled(2, Rounding::HalfEven), vq::VbError);
    EXPECT_THROW((void)Decimal::fromUnits(1, 19), vq::VbError);
}

TEST(Decimal, PlainTextForms)
{
    // toString drops trailing zeros and shows zero as "0". toFixed pads to the given decimals,
    // with no grouping.
    EXPECT_EQ(D("1234.500").toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(D("-0.25").toString(), QStringLiteral("-0.25"));
    EXPECT_EQ(Decimal().toString(), QStringLiteral("0"));
    EXPECT_EQ(D("-1234.5").toFixed(2), QStringLiteral("-1234.50"));
    EXPECT_EQ(D("0.001").toFixed(3), QStringLiteral("0.001"));
}

}  // namespace

/*
 * Checks the VB-style conversions between text and numbers, flags and dates, each case pairing an
 * input with the value it must give or the error number it must raise. Expected decimals are
 * written as text and read through D, and errors are read through errorOf. A conversion that
 * should fail but returns shows up as 0 rather than as an error number.
 */
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <gtest/gtest.h>

using vq::Decimal;
using namespace vq::vb;

namespace {

// Every literal given to D must be one Decimal::parse accepts, since its result is dereferenced at
// once.
Decimal D(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Returns 0 when f returns normally. Only VbError is caught, so any other exception leaves the
// test.
long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const vq::VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(Val, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        const char* value;
    };
    // Leading blanks and whitespace inside the digits are skipped ("1 2 3" gives 123). Reading
    // stops at the first character that cannot continue a number: "1.2.3" gives 1.2, and "1,234"
    // gives 1 because a comma is no separator here. &H and &O read hex and octal, d is an exponent
    // like e, and a dangling sign or exponent keeps what was read before it.
    const Case cases[] = {
        {"1234.56", "1234.56"},     {"  1234.56  ", "1234.56"}, {"-12.5", "-12.5"},
        {"(12.00)", "0"},           {"$5", "0"},                {"", "0"},
        {"abc", "0"},               {"12abc", "12"},            {"1 2 3", "123"},
        {"1\t2\n3.5", "123.5"},     {"1.2.3", "1.2"},           {"1e3", "1000"},
        {"2.5E-2", "0.025"},        {"1d2", "100"},             {"&HFF", "255"},
        {"&O17", "15"},             {"+.5", "0.5"},             {"1,234", "1"},
        {"200000.01", "200000.01"}, {"-", "0"},                 {"1e", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), D(c.value)) << c.text;
    // A fraction longer than the representable scale is rounded, not refused.
    EXPECT_EQ(Val(QStringLiteral("0.1234567890123456789012")).scale(), Decimal::MaxScale);
    // An exponent past the representable range raises Overflow instead of returning a value.
    EXPECT_EQ(errorOf([] { Val(QStringLiteral("1e400")); }), vq::err::Overflow);
}

TEST(CBool, AcceptsFlagsAndNumbersOnly)
{
    EXPECT_TRUE(CBool(QStringLiteral("True")));
    EXPECT_TRUE(CBool(QStringLiteral("tRUE")));
    EXPECT_FALSE(CBool(QStringLiteral("FALSE")));
    EXPECT_FALSE(CBool(QStringLiteral("0")));
    EXPECT_TRUE(CBool(QStringLiteral("-1")));
    EXPECT_TRUE(CBool(QStringLiteral("0.5")));
    // Unlike Val, trailing characters are refused with TypeMismatch. The words True and False
    // match in any case, and any nonzero number is true.
    for (const char* bad : {"", "yes", "T", "1x", "True1"})
        EXPECT_EQ(errorOf([&] { CBool(QString::fromLatin1(bad)); }), vq::err::TypeMismatch) << bad;
}

TEST(CIntCLng, RoundHalfToEvenAndCheckRange)
{
    struct Case {
        const char* text;
        int value;
    };
    // A half goes to the even neighbour (2.5 gives 2, 3.5 gives 4), while anything past the half
    // rounds away ("2.51" gives 3). Unlike Val, a comma is read as a thousands separator here
    // ("1,234" gives 1234).
    const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4},
                          {"2.51", 3}, {"1,234", 1234}, {" 7 ", 7}, {"0.5", 0}, {"1.5", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(CLng(QString::fromLatin1(c.text)), c.value) << c.text;
    }
    // The range is checked after rounding: 32767.4 rounds to 32767 and fits, but 32767.5 rounds to
    // 32768 and -32768.6 to -32769, and both overflow.
    EXPECT_EQ(CInt(D("32767.4")), 32767);
    EXPECT_EQ(errorOf([] { CInt(D("32767.5")); }), vq::err::Overflow);
    EXPECT_EQ(errorOf([] { CInt(D("-32768.6")); }), vq::err::Overflow);
    EXPECT_EQ(CLng(D("2147483647")), 2147483647);
    EXPECT_EQ(errorOf([] { CLng(D("2147483648")); }), vq::err::Overflow);
    EXPECT_EQ(errorOf([] { CInt(QStringLiteral("")); }), vq::err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CLng(QStringLiteral("12a")); }), vq::err::TypeMismatch);
}

TEST(StrCStr, DifferInTheLeadingBlank)
{
    // Str puts a blank where a minus would stand and drops the zero before the point. CStr does
    // neither, and it drops trailing zeros of the scale ("0.50" gives "0.5").
    EXPECT_EQ(Str(5LL), QStringLiteral(" 5"));
    EXPECT_EQ(Str(-5LL), QStringLiteral("-5"));
    EXPECT_EQ(Str(D("0.5")), QStringLiteral(" .5"));
    EXPECT_EQ(Str(D("-0.5")), QStringLiteral("-.5"));
    EXPECT_EQ(CStr(5LL), QStringLiteral("5"));
    EXPECT_EQ(CStr(D("0.50")), QStringLiteral("0.5"));
    EXPECT_EQ(CStr(D("1234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(CStr(true), QStringLiteral("True"));
}

TEST(Trim, TakesBlanksOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    // Only spaces are removed; tabs stay.
    EXPECT_EQ(Trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(LTrim(QStringLiteral("  a  ")), QStringLiteral("a  "));
    EXPECT_EQ(RTrim(QStringLiteral("  a  ")), QStringLiteral("  a"));
    EXPECT_EQ(Trim(QString()), QString());
    // A null text stays null, while the blank texts below become empty but not null.
    EXPECT_TRUE(Trim(QString()).isNull());
    for (const char* blank : {"", " ", "    "}) {
        SCOPED_TRACE(blank);
        EXPECT_TRUE(Trim(QString::fromLatin1(blank)).isEmpty());
        EXPECT_FALSE(Trim(QString::fromLatin1(blank)).isNull()) << "a blank text trims to an empty one, not to none";
    }
    EXPECT_EQ(Trim(QStringLiteral("   x")), QStringLiteral("x"));
    EXPECT_EQ(Trim(QStringLiteral("x   ")), QStringLiteral("x"));
    EXPECT_EQ(Trim(QStringLiteral("x")), QStringLiteral("x"));
}

TEST(Dates, FormatInEnglishWhateverTheLocale)
{
    QDate d(2026, 12, 4);
    // LongDate pads the day to two digits, while ShortDate pads neither month nor day nor year. An
    // invalid date gives an empty text.
    EXPECT_EQ(LongDate(d), QStringLiteral("December 04, 2026"));
    EXPECT_EQ(ShortDate(d), QStringLiteral("12/4/2026"));
    EXPECT_EQ(ShortDate(QDate(2026, 1, 31)), QStringLiteral("1/31/2026"));
    EXPECT_EQ(ShortDate(QDate(1999, 10, 10)), QStringLiteral("10/10/1999"));
    EXPECT_EQ(ShortDate(QDate(812, 3, 5)), QStringLiteral("3/5/812"));
    EXPECT_EQ(ShortDate(QDate()), QString());
    EXPECT_EQ(FormatDate(d, QStringLiteral("yyyymmdd")), QStringLiteral("20261204"));
    EXPECT_EQ(FormatDate(d, QStringLiteral("ddd, mmm d yy")), QStringLiteral("Fri, Dec 4 26"));
    EXPECT_EQ(FormatDate(QDate(), QStringLiteral("yyyy")), QString());
}

TEST(Dates, ParseTypedDates)
{
    struct Case {
        const char* text;
        QDate date;
    };
    // Two-digit years 30 and above go to the 1900s and those below to the 2000s. Blanks around the
    // text are allowed.
    const Case cases[] = {
        {"12/4/2026", QDate(2026, 12, 4)},        {"12-04-26", QDate(2026, 12, 4)},
        {"2026-12-04", QDate(2026, 12, 4)},       {"December 4, 2026", QDate(2026, 12, 4)},
        {"Dec 4 2026", QDate(2026, 12, 4)},       {"4 December 2026", QDate(2026, 12, 4)},
        {"4-Dec-2026", QDate(2026, 12, 4)},       {"2/29/2024", QDate(2024, 2, 29)},
        {"1/1/30", QDate(1930, 1, 1)},            {"1/1/29", QDate(2029, 1, 1)},
        {" 12/31/1999 ", QDate(1999, 12, 31)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(IsDate(QString::fromLatin1(c.text))) << c.text;
        EXPECT_EQ(CDate(QString::fromLatin1(c.text)), c.date) << c.text;
    }
    // The date must exist in the calendar and have exactly three parts, with a month name that is
    // known, and a three-digit year is refused.
    for (const char* bad : {"", "2/30/2026", "13/1/2026", "hello", "12/4", "12/4/2026/1", "Foo 4 2026", "1/1/123"}) {
        EXPECT_FALSE(IsDate(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(errorOf([&] { CDate(QString::fromLatin1(bad)); }), vq::err::TypeMismatch) << bad;
    }
}

}  // namespace

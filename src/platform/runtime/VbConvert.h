#pragma once
// The conversions and text formats the program relies on, with the exact behaviour of the
// original runtime: leading-number reading (Val), text to flag (CBool), whole numbers rounded
// half to even (CInt, CLng), number text with and without the leading blank (Str, CStr),
// blank trimming, date texts and typed-date parsing. Independent of the machine's locale.

#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>

namespace vq::vb {

// The leading number of a text: blanks, tabs and line feeds anywhere are skipped; an optional
// sign, digits, "." and an optional exponent (E or D) are read up to the first character that
// cannot belong to the number; "&H" and "&O" prefixes read hexadecimal and octal. Anything else
// in front, or an empty text, gives 0. Very long fractions are rounded to what fits.
Decimal Val(const QString& text);

// "True"/"False" in any case (blanks around allowed), or a number (non-zero is true); anything
// else raises error 13.
bool CBool(const QString& text);

// Whole numbers, rounded half to even; out of range raises error 6; text that is not a number
// raises error 13.
std::int16_t CInt(const Decimal& value);
std::int16_t CInt(const QString& text);
std::int32_t CLng(const Decimal& value);
std::int32_t CLng(const QString& text);

// A number as text with the runtime's two spellings: Str puts a blank in front of a number that
// is not negative and drops a leading zero before the point (" 5", "-5", " .5"); CStr does not
// ("5", "-5", "0.5").
QString Str(const Decimal& value);
QString CStr(const Decimal& value);
QString Str(long long value);
QString CStr(long long value);
inline QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Blanks (spaces only, as the runtime trims) off both ends, the left or the right.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// A date in a runtime date pattern: d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy; other
// characters are copied. English month and day names whatever the locale.
QString FormatDate(const QDate& date, const QString& pattern);
// "mmmm dd, yyyy": "December 04, 2026".
QString LongDate(const QDate& date);
// The short date of the program: "M/d/yyyy" ("12/4/2026").
QString ShortDate(const QDate& date);

// Typed dates: the short date ("12/4/2026", "12-4-26"), ISO ("2026-12-04"), and month names
// ("December 4, 2026", "Dec 4 2026", "4 December 2026", "4-Dec-2026"); two-digit years 00-29
// are 2000-2029, 30-99 are 1930-1999. IsDate tells whether CDate would succeed; CDate raises
// error 13 on a text that is not a date.
bool IsDate(const QString& text);
QDate CDate(const QString& text);

}  // namespace vq::vb

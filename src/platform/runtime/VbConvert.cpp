/*
 * Implements runtime-style conversions over Decimal, throwing VbError with standard numbers on
 * failure. Val scans a text by hand into digits, a count of decimals and an exponent, and
 * fromDigits turns those into a Decimal, rounding off digits that do not fit. CBool, CInt and CLng
 * reach numbers through numericText, which tries Decimal::parse first and falls back to Val only
 * for a checked exponent form. On the date side, FormatDate expands runs of pattern letters with
 * the English name tables, and parseDate splits a typed text into three words that IsDate and
 * CDate both judge.
 */
#include "platform/runtime/VbConvert.h"

#include "platform/runtime/VbError.h"

#include <QStringList>
#include <array>
#include <limits>
#include <optional>

namespace vq::vb {

namespace {

// The 128-bit accumulator lets a digit string be compared with the int64 limit after each digit
// without the accumulator itself overflowing.
__extension__ typedef __int128 Wide;

const std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
const std::array<const char*, 7> kDays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};

// Only space, tab, LF and CR are skipped; any other character, a form feed included, ends a
// number.
bool isSkippable(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Builds a Decimal from decimal digits and a power of ten, dropping the least significant
// digits (rounded half to even) while the value does not fit.
Decimal fromDigits(const QString& digits, int exponent, bool negative)
{
    // value = digits * 10^exponent
    QString d = digits;
    while (d.size() > 1 && d.startsWith(u'0')) d.remove(0, 1);
    // scale is the count of decimal places: digits "125" with exponent -2 give scale 2, that is
    // 1.25.
    int scale = -exponent;
    // Whole numbers with a positive exponent: append zeros.
    if (scale < 0) {
        // A positive exponent becomes trailing zeros ("12" with exponent 3 gives "12000", scale
        // 0); a lone "0" gets none.
        if (d != QLatin1String("0")) d += QString(-scale, u'0');
        scale = 0;
    }
    // Too many decimals: round off the extra ones.
    Wide units = 0;
    int keep = int(d.size());
    // Decimals beyond MaxScale are dropped up front, before any fit is tried.
    if (scale > Decimal::MaxScale) keep -= scale - Decimal::MaxScale;
    // Each pass reads the first keep digits. When they exceed int64, one more digit is dropped,
    // which lowers the scale by one, until the digits fit or no decimal is left to drop.
    while (true) {
        // Every digit has been dropped, so the default Decimal is returned, just as Val returns it
        // for a text with no digits.
        if (keep <= 0) return Decimal();
        units = 0;
        bool fits = true;
        for (int i = 0; i < keep && fits; ++i) {
            units = units * 10 + (d[i].unicode() - u'0');
            if (units > Wide(std::numeric_limits<std::int64_t>::max())) fits = false;
        }
        int dropped = int(d.size()) - keep;
        // s is the scale left after dropping: 7 decimals with 2 digits dropped leave 5.
        int s = scale - dropped;
        if (fits && s >= 0) {
            if (dropped > 0) {
                // Round on the first dropped digit (and any non-zero after it).
                int first = d[keep].unicode() - u'0';
                bool rest = false;
                for (int i = keep + 1; i < d.size(); ++i) rest = rest || d[i] != u'0';
                // Half to even: kept units 12 with a dropped "5" stay 12, 13 becomes 14, and a
                // dropped "51" rounds up either way.
                if (first > 5 || (first == 5 && (rest || units % 2 != 0))) ++units;
            }
            // Rounding up can still pass the limit, as when the kept digits equal int64's maximum
            // and a 6 is dropped.
            if (units > Wide(std::numeric_limits<std::int64_t>::max()))
                throw VbError::standard(err::Overflow);
            auto u = static_cast<std::int64_t>(units);
            return Decimal::fromUnits(negative ? -u : u, s).normalized();
        }
        // The digits do not fit and no decimal is left (s is 0), so the whole part alone exceeds
        // int64.
        if (s <= 0) throw VbError::standard(err::Overflow);
        --keep;
    }
}

// A number typed as text for CInt/CLng/CBool: blanks around, sign, grouping commas, decimals,
// optional exponent; nothing else.
std::optional<Decimal> numericText(const QString& text)
{
    QString t = text.trimmed();
    // The plain forms are left to Decimal::parse; the scan below admits only an exponent form.
    if (auto d = Decimal::parse(t)) return d;
    // Exponent form ("1E3"): accept what Val reads when Val consumes the whole text.
    if (t.isEmpty()) return std::nullopt;
    QString compact = t;
    // Inner blanks are removed before the check, so "1 E 3" passes; Val skips them anyway.
    compact.remove(u' ');
    int i = 0;
    if (compact.startsWith(u'-') || compact.startsWith(u'+')) i = 1;
    bool digit = false, dot = false, exp = false;
    for (; i < compact.size(); ++i) {
        QChar c = compact[i];
        if (c.isDigit()) digit = true;
        else if (c == u'.' && !dot && !exp) dot = true;
        else if ((c == u'e' || c == u'E') && digit && !exp) {
            exp = true;
            if (i + 1 < compact.size() && (compact[i + 1] == u'-' || compact[i + 1] == u'+')) ++i;
        } else return std::nullopt;
    }
    // Texts such as "-" or "." hold no digit and are refused rather than read as 0.
    if (!digit) return std::nullopt;
    // Val consumes the whole checked text, so its result is the text's full value: "1E3" gives
    // 1000.
    return Val(compact);
}

}  // namespace

Decimal Val(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    auto skip = [&] {
        while (i < n && isSkippable(text[i])) ++i;
    };
    skip();
    // "&H" and "&O" need a following character. A lone "&", or "&X", falls through to the decimal
    // reading, which stops at "&" and gives 0.
    if (i + 1 < n && text[i] == u'&') {
        QChar kind = text[i + 1].toUpper();
        int base = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        if (base) {
            i += 2;
            Wide v = 0;
            bool any = false;
            for (; i < n; ++i) {
                if (isSkippable(text[i])) continue;
                // A character's index in this table is its digit value, and a digit beyond the
                // base (G, or 8 in octal) ends the number: "&H1F" gives 31.
                int digit = QStringLiteral("0123456789ABCDEF").indexOf(text[i].toUpper());
                if (digit < 0 || digit >= base) break;
                v = v * base + digit;
                any = true;
                // Values above int64's maximum raise Overflow instead of wrapping. "&HFFFFFFFF"
                // reads as 4294967295, not as -1.
                if (v > Wide(std::numeric_limits<std::int64_t>::max())) throw VbError::standard(err::Overflow);
            }
            // A prefix with no valid digit after it, such as "&HZ", gives 0.
            return any ? Decimal(static_cast<long long>(v)) : Decimal();
        }
    }
    bool negative = false;
    // Only one sign is taken, and the loop below skips blanks after it, so "- 5" gives -5.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    int fractionDigits = 0;
    bool seenDot = false;
    // Blanks between digits are skipped, so "1 2.5" reads as 12.5; a second dot ends the number.
    for (; i < n; ++i) {
        QChar c = text[i];
        if (isSkippable(c)) continue;
        // Digits are compared by code unit, so non-ASCII digits end the number.
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            digits += c;
            if (seenDot) ++fractionDigits;
        } else if (c == u'.' && !seenDot) {
            seenDot = true;
        } else {
            break;
        }
    }
    // With no digit read, a sign or an exponent alone is never used.
    if (digits.isEmpty()) return Decimal();
    int exponent = 0;
    // D is taken as an exponent letter as well as E: "1D2" gives 100.
    if (i < n && (text[i].toUpper() == u'E' || text[i].toUpper() == u'D')) {
        int j = i + 1;
        while (j < n && isSkippable(text[j])) ++j;
        bool expNegative = false;
        if (j < n && (text[j] == u'-' || text[j] == u'+')) {
            expNegative = text[j] == u'-';
            ++j;
        }
        long long e = 0;
        bool any = false;
        for (; j < n; ++j) {
            if (isSkippable(text[j])) continue;
            if (text[j].unicode() < u'0' || text[j].unicode() > u'9') break;
            any = true;
            // Exponent digits are capped at 100000, so a long run of digits cannot overflow e.
            e = std::min<long long>(e * 10 + (text[j].unicode() - u'0'), 100000);
        }
        if (any) {
            // A positive exponent above 40 raises Overflow at once. A negative one is capped at
            // 400 before fromDigits rounds the value.
            if (!expNegative && e > 40) throw VbError::standard(err::Overflow);
            exponent = int(expNegative ? -std::min<long long>(e, 400) : e);
        }
    }
    // The exponent is shifted by the decimals read. For "12.5E2" the digits are "125" and the
    // exponent is 2 - 1 = 1, giving 1250.
    return fromDigits(digits, exponent - fractionDigits, negative);
}

bool CBool(const QString& text)
{
    QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Any text numericText accepts counts, exponent forms included; "0.0" gives false and "1E3"
    // true.
    if (auto d = numericText(t)) return !d->isZero();
    throw VbError::standard(err::TypeMismatch);
}

std::int16_t CInt(const Decimal& value)
{
    // Rounded half to even before the range check: 2.5 gives 2 and 3.5 gives 4.
    std::int64_t v = value.toInt64(Rounding::HalfEven);
    // The range is checked after rounding: 32767.4 passes, while 32767.5 rounds to 32768 and
    // overflows.
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        throw VbError::standard(err::Overflow);
    return static_cast<std::int16_t>(v);
}

std::int16_t CInt(const QString& text)
{
    auto d = numericText(text);
    // Text that is not a number raises Type mismatch (13), which is kept apart from an
    // out-of-range number's Overflow (6).
    if (!d) throw VbError::standard(err::TypeMismatch);
    return CInt(*d);
}

std::int32_t CLng(const Decimal& value)
{
    std::int64_t v = value.toInt64(Rounding::HalfEven);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw VbError::standard(err::Overflow);
    return static_cast<std::int32_t>(v);
}

std::int32_t CLng(const QString& text)
{
    auto d = numericText(text);
    if (!d) throw VbError::standard(err::TypeMismatch);
    return CLng(*d);
}

QString CStr(const Decimal& value) { return value.toString(); }

QString Str(const Decimal& value)
{
    QString s = value.toString();
    bool negative = s.startsWith(u'-');
    if (negative) s.remove(0, 1);
    // Only a leading "0." loses its zero, after the sign is taken off: 0.5 gives " .5", -0.5 gives
    // "-.5", and 10.5 keeps all its digits.
    if (s.startsWith(QLatin1String("0.")) ) s.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

QString Str(long long value) { return Str(Decimal(value)); }
// This overload formats the integer directly, without going through Decimal.
QString CStr(long long value) { return QString::number(value); }

QString LTrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i);
}

QString RTrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

// Both ends in one pass: a text without blanks at its ends is handed back shared, any other is
// copied once.
QString Trim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    while (begin < end && text[begin] == u' ') ++begin;
    if (begin == 0 && end == text.size()) return text;
    return QString(text.constData() + begin, end - begin);
}

QString FormatDate(const QDate& date, const QString& pattern)
{
    if (!date.isValid()) return QString();
    QString out;
    const int n = int(pattern.size());
    // The pattern is walked in runs of one letter, case-insensitive: "mmmm dd, yyyy" is read as
    // the runs mmmm, space, dd, comma, space, yyyy.
    for (int i = 0; i < n;) {
        QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == c) ++run;
        if (c == u'd') {
            // QDate numbers Monday as 1, which matches the order of kDays; a run of four or more
            // letters gives the full name.
            if (run == 1) out += QString::number(date.day());
            else if (run == 2) out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else if (run == 3) out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]).left(3);
            else out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
        } else if (c == u'm') {
            if (run == 1) out += QString::number(date.month());
            else if (run == 2) out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            else if (run == 3) out += QString::fromLatin1(kMonths[date.month() - 1]).left(3);
            else out += QString::fromLatin1(kMonths[date.month() - 1]);
        } else if (c == u'y') {
            // A single "y" also prints two digits, the year mod 100: 2026 gives "26" and 2005
            // gives "05".
            if (run <= 2) out += QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
            else out += QString::number(date.year());
        } else {
            // Any other run is copied as typed, repeated as many times as it ran.
            out += QString(run, pattern[i]);
        }
        i += run;
    }
    return out;
}

QString LongDate(const QDate& date) { return FormatDate(date, QStringLiteral("mmmm dd, yyyy")); }
// "m/d/yyyy", written straight: listings show a date in every row.
QString ShortDate(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Invalid dates and years outside 1000-9999 go through FormatDate, because the buffer below
    // holds exactly four year digits.
    if (!date.isValid() || year < 1000 || year > 9999) return FormatDate(date, QStringLiteral("m/d/yyyy"));
    // The buffer holds at most 2 + 1 + 2 + 1 + 4 = 10 code units, as in "12/31/2026".
    char16_t text[10];
    int n = 0;
    const auto put = [&](int value, int digits) {
        // Digits are written right to left into their slot: put(12, 2) writes '2' and then '1'.
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[n + i] = char16_t(u'0' + value % 10);
        n += digits;
    };
    put(month, month < 10 ? 1 : 2);
    text[n++] = u'/';
    put(day, day < 10 ? 1 : 2);
    text[n++] = u'/';
    put(year, 4);
    return QString(reinterpret_cast<const QChar*>(text), n);
}

namespace {

int monthFromName(const QString& word)
{
    // A word shorter than three letters never names a month, so "Ma" is refused.
    if (word.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        QString name = QString::fromLatin1(kMonths[m]);
        // A word matches as the three-letter abbreviation or as the whole name: "Dec" and
        // "December" match, while "Sept" and "Dece" do not.
        if (name.startsWith(word, Qt::CaseInsensitive) && (word.size() == 3 || word.size() == name.size()))
            return m + 1;
        if (word.size() == 4 && word.endsWith(u'.') && name.left(3).compare(word.left(3), Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

int fullYear(const QString& digits)
{
    int y = digits.toInt();
    // A year of two digits or fewer is completed: 29 gives 2029, 30 gives 1930, and "5" gives
    // 2005.
    if (digits.size() <= 2) y += y < 30 ? 2000 : 1900;
    return y;
}

std::optional<QDate> parseDate(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Split into words of digits and letters; remember the separators used.
    QStringList parts;
    QString cur;
    QString seps;
    for (QChar c : t) {
        // Letters and digits build words, and a switch between digits and letters starts a new
        // word: "4Dec2026" gives "4", "Dec" and "2026".
        if (c.isLetterOrNumber()) {
            if (!cur.isEmpty() && cur[0].isDigit() != c.isDigit()) {
                parts << cur;
                cur.clear();
            }
            cur += c;
        } else if (c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u' ') {
            if (!cur.isEmpty()) {
                parts << cur;
                cur.clear();
            }
            if (c != u' ' && c != u',') seps += c;
        } else {
            // Any character other than a letter, a digit or the listed separators refuses the
            // whole text.
            return std::nullopt;
        }
    }
    if (!cur.isEmpty()) parts << cur;
    // Exactly three words are needed, so a text with a fourth word, such as "12/4/2026 10", is
    // refused.
    if (parts.size() != 3) return std::nullopt;
    auto allDigits = [](const QString& s) {
        for (QChar c : s)
            if (!c.isDigit()) return false;
        return !s.isEmpty();
    };
    int y = 0, m = 0, d = 0;
    if (allDigits(parts[0]) && allDigits(parts[1]) && allDigits(parts[2])) {
        // A four-digit first word means the year comes first, as in "2026-12-04"; any other
        // all-digit text is read month first.
        if (parts[0].size() == 4) {  // yyyy-mm-dd
            y = parts[0].toInt();
            m = parts[1].toInt();
            d = parts[2].toInt();
        } else {  // m/d/y
            // Month-first needs a two- or four-digit year: "12/4/2026" qualifies and "12/4/202"
            // does not.
            if (parts[2].size() != 2 && parts[2].size() != 4) return std::nullopt;
            m = parts[0].toInt();
            d = parts[1].toInt();
            y = fullYear(parts[2]);
        }
    } else if (!allDigits(parts[0]) && allDigits(parts[1]) && allDigits(parts[2])) {
        m = monthFromName(parts[0]);  // December 4, 2026
        d = parts[1].toInt();
        y = fullYear(parts[2]);
    } else if (allDigits(parts[0]) && !allDigits(parts[1]) && allDigits(parts[2])) {
        d = parts[0].toInt();  // 4 December 2026, 4-Dec-2026
        m = monthFromName(parts[1]);
        y = fullYear(parts[2]);
    } else {
        return std::nullopt;
    }
    QDate date(y, m, d);
    // QDate rejects impossible days such as 2/30, and an unknown month name, which leaves m at 0.
    // Four-digit years below 100, such as "0099", are refused as well.
    if (!date.isValid() || y < 100 || y > 9999) return std::nullopt;
    return date;
}

}  // namespace

// This runs the same parse as CDate, so the two agree on every text.
bool IsDate(const QString& text) { return parseDate(text).has_value(); }

QDate CDate(const QString& text)
{
    if (auto d = parseDate(text)) return *d;
    throw VbError::standard(err::TypeMismatch);
}

}  // namespace vq::vb

/*
 * Converts any value into a field's canonical form, and canonical values to and from their stored
 * integers. convertToField switches on the field's type and then on the value's kind, leaning on
 * the text parsers and range helpers in the anonymous namespace. fitsWidth and beyondWidthMessage
 * check a converted Decimal against the field's width. filterValue turns filter text into a
 * comparable value, falling back to the type's lowest or highest when the text does not convert.
 * presented pads text back to the field's width.
 */
#include "platform/xapi/engine/Convert.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <algorithm>
#include <limits>

namespace vq::xapi::engine {

namespace {

QString rtrimmed(const QString& text)
{
    // Only spaces are dropped, and only at the end: a trailing tab or leading blanks stay.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' ')) --n;
    return text.left(n);
}

std::int64_t lowest(const FieldDef& f)
{
    // Integer takes the 16-bit range and every other type the 32-bit one, so 40000 fits a Long
    // field but not an Integer field.
    return f.type == FieldType::Integer ? std::numeric_limits<std::int16_t>::min()
                                        : std::numeric_limits<std::int32_t>::min();
}
std::int64_t highest(const FieldDef& f)
{
    return f.type == FieldType::Integer ? std::numeric_limits<std::int16_t>::max()
                                        : std::numeric_limits<std::int32_t>::max();
}

std::optional<QDate> parseDateText(const QString& text)
{
    QString t = text.trimmed();
    // Blank text is no date (a null QDate), which differs from nullopt, the refusal.
    if (t.isEmpty()) return QDate();
    // Eight digits are read as yyyymmdd: "20240229" is 29 February 2024, while "20230229" is
    // refused here without reaching vb::IsDate.
    if (t.size() == 8) {
        bool digits = true;
        for (QChar c : t) digits = digits && c.isDigit();
        if (digits) {
            QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.right(2).toInt());
            if (d.isValid()) return d;
            return std::nullopt;
        }
    }
    if (!vb::IsDate(t)) return std::nullopt;
    return vb::CDate(t);
}

std::optional<bool> parseFlagText(const QString& text)
{
    QString t = text.trimmed();
    // Blank is false; otherwise "true" or "false" in any case, or a number that is true unless
    // zero ("2" true, "0.0" false); anything else is refused.
    if (t.isEmpty()) return false;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    if (auto d = Decimal::parse(t)) return !d->isZero();
    return std::nullopt;
}

std::optional<Decimal> parseNumberText(const QString& text)
{
    QString t = text.trimmed();
    // Blank text gives a default Decimal rather than a refusal.
    if (t.isEmpty()) return Decimal();
    return Decimal::parse(t);
}

std::optional<Value> toWhole(const FieldDef& f, const Decimal& d)
{
    try {
        // Rounds half to even (2.5 becomes 2, 3.5 becomes 4) before the range check; a VbError
        // from the conversion becomes a refusal.
        std::int64_t v = d.toInt64(Rounding::HalfEven);
        if (v < lowest(f) || v > highest(f)) return std::nullopt;
        return Value(static_cast<long long>(v));
    } catch (const VbError&) {
        return std::nullopt;
    }
}

std::optional<Value> toDecimal(const FieldDef& f, const Decimal& d)
{
    try {
        // Rounds half away from zero to the field's scale: 1.005 at scale 2 is 1.01 and -1.005 is
        // -1.01.
        Decimal r = d.rescaled(f.scale, Rounding::HalfAwayFromZero);
        return Value(r);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<Value> convertToField(const FieldDef& f, const Value& v)
{
    switch (f.type) {
    case FieldType::Text:
        // Empty is empty text; any other kind goes through toString, so a number or date becomes
        // its text.
        if (v.kind() == Value::Kind::Empty) return Value(QString());
        return Value(rtrimmed(v.toString()));
    case FieldType::Integer:
    case FieldType::Long:
        switch (v.kind()) {
        case Value::Kind::Empty: return Value(0LL);
        case Value::Kind::Integer: {
            // Already whole, so only the range is checked: 70000 is refused for Integer but kept
            // for Long.
            const std::int64_t n = v.toInt();
            if (n < lowest(f) || n > highest(f)) return std::nullopt;
            return v;
        }
        case Value::Kind::Decimal: return toWhole(f, v.toDecimal());
        case Value::Kind::Bool: return Value(v.toBool() ? 1LL : 0LL);
        case Value::Kind::Text:
            if (auto d = parseNumberText(v.toString())) return toWhole(f, *d);
            return std::nullopt;
        case Value::Kind::Date: return std::nullopt;
        }
        // Leaves the outer switch, so a kind no case handles falls to the final refusal.
        break;
    case FieldType::Decimal:
        switch (v.kind()) {
        case Value::Kind::Empty: return Value(Decimal::fromUnits(0, f.scale));
        case Value::Kind::Integer:
        case Value::Kind::Decimal: return toDecimal(f, v.toDecimal());
        // A flag is 1 or 0 at the field's scale, so true at scale 2 is 1.00.
        case Value::Kind::Bool: return Value(Decimal::fromUnits(v.toBool() ? 1 : 0, 0).rescaled(f.scale, Rounding::HalfEven));
        case Value::Kind::Text:
            if (auto d = parseNumberText(v.toString())) return toDecimal(f, *d);
            return std::nullopt;
        case Value::Kind::Date: return std::nullopt;
        }
        break;
    case FieldType::Date:
        switch (v.kind()) {
        case Value::Kind::Empty: return Value::noDate();
        case Value::Kind::Date: return v;
        case Value::Kind::Text:
            if (auto d = parseDateText(v.toString())) return Value(*d);
            return std::nullopt;
        // Numbers and flags never become dates.
        default: return std::nullopt;
        }
    case FieldType::Bool:
        switch (v.kind()) {
        case Value::Kind::Empty: return Value(false);
        case Value::Kind::Bool: return v;
        case Value::Kind::Integer:
        case Value::Kind::Decimal: return Value(!v.toDecimal().isZero());
        case Value::Kind::Text:
            if (auto b = parseFlagText(v.toString())) return Value(*b);
            return std::nullopt;
        case Value::Kind::Date: return std::nullopt;
        }
        break;
    }
    return std::nullopt;
}

bool fitsWidth(const FieldDef& f, const Value& v)
{
    if (f.type != FieldType::Decimal || f.width >= 19) return true;  // 10^19 units are beyond 64 bits anyway
    // The limit is 10^width units: with width 16 and scale 2, 99,999,999,999,999.99
    // (9,999,999,999,999,999 units) fits and 100,000,000,000,000.00 does not.
    std::int64_t limit = 1;
    for (int i = 0; i < f.width; ++i) limit *= 10;
    const std::int64_t units = v.toDecimal().rescaled(f.scale, Rounding::HalfAwayFromZero).units();
    return units < limit && units > -limit;
}

QString beyondWidthMessage(const FieldDef& f, const Value& v)
{
    const Decimal d = v.toDecimal();
    // Shows the value with at most two decimals, and gives width minus scale as the digits allowed
    // before the point.
    return QStringLiteral("%1 %2 is more than the ERP holds (at most %3 digits before the decimal point).")
        .arg(f.description, d.format(std::min(d.scale(), 2)))
        .arg(f.width - f.scale);
}

Value highestValue(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Text: return Value(QString());
    case FieldType::Integer:
    case FieldType::Long: return Value(static_cast<long long>(highest(f)));
    // The largest 64-bit unit count at the field's scale, the most a stored integer can hold.
    case FieldType::Decimal: return Value(Decimal::fromUnits(std::numeric_limits<std::int64_t>::max(), f.scale));
    case FieldType::Date: return Value(QDate(9999, 12, 31));
    case FieldType::Bool: return Value(true);
    }
    return {};
}

Value filterValue(const FieldDef& f, const QString& text)
{
    // Text filters keep their leading blanks; only trailing spaces go.
    if (f.type == FieldType::Text) return Value(rtrimmed(text));
    if (text.trimmed().isEmpty()) return blankValue(f);
    // A text that converts is used as it is; otherwise, for an Integer field, "-99999" becomes
    // -32768 while "99999" or "abc" becomes 32767.
    if (auto v = convertToField(f, Value(text))) return *v;
    // Out of range or not of the type: numbers below the type's range compare as its lowest.
    if (f.type == FieldType::Integer || f.type == FieldType::Long) {
        if (auto d = Decimal::parse(text.trimmed()); d && d->isNegative())
            return Value(static_cast<long long>(lowest(f)));
    }
    if (f.type == FieldType::Decimal) {
        // The Decimal lowest is the smallest 64-bit unit count at the field's scale.
        if (auto d = Decimal::parse(text.trimmed()); d && d->isNegative())
            return Value(Decimal::fromUnits(std::numeric_limits<std::int64_t>::min(), f.scale));
    }
    return highestValue(f);
}

std::int64_t storedInteger(const FieldDef& f, const Value& v)
{
    switch (f.type) {
    case FieldType::Text: return 0;
    case FieldType::Integer:
    case FieldType::Long: return v.toInt();
    // Rescaled so the units always count at the field's scale: 12.5 at scale 2 is stored as 1250.
    case FieldType::Decimal: return v.toDecimal().rescaled(f.scale, Rounding::HalfAwayFromZero).units();
    case FieldType::Date: {
        QDate d = v.toDate();
        // 2 May 2024 is stored as 20240502; no date is 0, which sorts before every real date.
        return d.isNull() ? 0 : std::int64_t(d.year()) * 10000 + d.month() * 100 + d.day();
    }
    case FieldType::Bool: return v.toBool() ? 1 : 0;
    }
    return 0;
}

Value fromStoredInteger(const FieldDef& f, std::int64_t s)
{
    switch (f.type) {
    case FieldType::Text: return Value(QString::number(s));
    case FieldType::Integer:
    case FieldType::Long: return Value(static_cast<long long>(s));
    case FieldType::Decimal: return Value(Decimal::fromUnits(s, f.scale));
    case FieldType::Date:
        // Zero or below is no date; any other number is split back into year, month and day.
        if (s <= 0) return Value::noDate();
        return Value(QDate(int(s / 10000), int(s / 100 % 100), int(s % 100)));
    case FieldType::Bool: return Value(s != 0);
    }
    return {};
}

Value presented(const FieldDef& f, const Value& canonical)
{
    if (f.type != FieldType::Text) return canonical;
    const QString t = canonical.toString();
    // Text as wide as the field or wider comes back neither padded nor cut.
    if (t.size() >= f.width) return Value(t);
    // One allocation: the text, then blanks to the width.
    QString padded(f.width, Qt::Uninitialized);
    QChar* out = padded.data();
    std::copy(t.cbegin(), t.cend(), out);
    std::fill(out + t.size(), out + f.width, QLatin1Char(' '));
    return Value(padded);
}

}  // namespace vq::xapi::engine

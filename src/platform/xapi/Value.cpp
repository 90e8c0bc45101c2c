/*
 * Holds one ERP field value as a tagged kind and converts it on demand into text, an exact
 * decimal, a whole number, a date or a flag. Most conversions go through one switch over the kind,
 * and toInt reuses toDecimal for every kind but Integer. A conversion the kind cannot make raises
 * the runtime's error 13 (TypeMismatch) instead of returning a default.
 */
#include "platform/xapi/Value.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/Field.h"

namespace vq::xapi {

Value::Value(const QString& text) : kind_(Kind::Text), text_(text) {}
Value::Value(const char* text) : kind_(Kind::Text), text_(QString::fromUtf8(text)) {}
Value::Value(short number) : kind_(Kind::Integer), integer_(number) {}
Value::Value(int number) : kind_(Kind::Integer), integer_(number) {}
Value::Value(long number) : kind_(Kind::Integer), integer_(number) {}
Value::Value(long long number) : kind_(Kind::Integer), integer_(number) {}
Value::Value(const vq::Decimal& number) : kind_(Kind::Decimal), decimal_(number) {}
// An invalid date is stored as the null QDate, so it becomes the "no date" value rather than a bad
// date.
Value::Value(const QDate& date) : kind_(Kind::Date), date_(date.isValid() ? date : QDate()) {}
Value::Value(bool flag) : kind_(Kind::Bool), flag_(flag) {}

QString Value::typeName() const
{
    switch (kind_) {
    case Kind::Empty: return QStringLiteral("Empty");
    case Kind::Text: return QStringLiteral("String");
    // Integer reports the runtime's "Long" name even though it holds 64 bits.
    case Kind::Integer: return QStringLiteral("Long");
    case Kind::Decimal: return QStringLiteral("Decimal");
    case Kind::Date: return QStringLiteral("Date");
    case Kind::Bool: return QStringLiteral("Boolean");
    }
    return {};
}

QString Value::toString() const
{
    switch (kind_) {
    case Kind::Empty: return QString();
    case Kind::Text: return text_;
    case Kind::Integer: return QString::number(integer_);
    case Kind::Decimal: return decimal_.toString();
    case Kind::Date: return date_.isNull() ? QString() : vb::ShortDate(date_);
    case Kind::Bool: return flag_ ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

vq::Decimal Value::toDecimal() const
{
    switch (kind_) {
    case Kind::Empty: return {};
    case Kind::Integer: return vq::Decimal(static_cast<long long>(integer_));
    case Kind::Decimal: return decimal_;
    case Kind::Bool: return vq::Decimal(flag_ ? 1 : 0);
    case Kind::Text: {
        // Blank or all-space text counts as zero, so an empty amount field reads as 0 instead of
        // raising.
        if (text_.trimmed().isEmpty()) return {};
        if (auto d = vq::Decimal::parse(text_)) return *d;
        throw VbError::standard(err::TypeMismatch);
    }
    case Kind::Date: throw VbError::standard(err::TypeMismatch);
    }
    return {};
}

std::int64_t Value::toInt() const
{
    if (kind_ == Kind::Integer) return integer_;
    // Rounding is half to even, so 2.5 gives 2 and 3.5 gives 4. Text "2.5" and true (1) take this
    // path too, and a Date raises error 13 from toDecimal.
    return toDecimal().toInt64(Rounding::HalfEven);
}

QDate Value::toDate() const
{
    switch (kind_) {
    case Kind::Date: return date_;
    case Kind::Empty: return QDate();
    case Kind::Text:
        if (text_.trimmed().isEmpty()) return QDate();
        // Text is trimmed before parsing. Integer, Decimal and Bool values fall to the default
        // case and raise error 13.
        return vb::CDate(text_.trimmed());
    default: throw VbError::standard(err::TypeMismatch);
    }
}

bool Value::toBool() const
{
    switch (kind_) {
    case Kind::Empty: return false;
    case Kind::Bool: return flag_;
    case Kind::Integer: return integer_ != 0;
    case Kind::Decimal: return !decimal_.isZero();
    case Kind::Text: return vb::CBool(text_);
    case Kind::Date: throw VbError::standard(err::TypeMismatch);
    }
    return false;
}

bool Value::operator==(const Value& other) const
{
    // Values of different kinds are never equal, even when they hold the same number: Integer 1 is
    // not equal to Decimal 1.
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Empty: return true;
    case Kind::Text: return text_ == other.text_;
    case Kind::Integer: return integer_ == other.integer_;
    case Kind::Decimal: return decimal_ == other.decimal_;
    case Kind::Date: return date_ == other.date_;
    case Kind::Bool: return flag_ == other.flag_;
    }
    return false;
}

int PresentationList::value(int index) const
{
    // Valid positions run from 0 to count() - 1. Any other index raises SubscriptOutOfRange.
    if (index < 0 || index >= count()) throw VbError::standard(err::SubscriptOutOfRange);
    return entries_[size_t(index)].value;
}

QString PresentationList::text(int index) const
{
    if (index < 0 || index >= count()) throw VbError::standard(err::SubscriptOutOfRange);
    return entries_[size_t(index)].text;
}

}  // namespace vq::xapi

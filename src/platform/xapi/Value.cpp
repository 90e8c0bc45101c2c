#include "platform/xapi/Value.h"

#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/Field.h"

namespace vq::xapi {

Value::Value(const QString& text) : data_(text) {}
Value::Value(const char* text) : data_(QString::fromUtf8(text)) {}
Value::Value(short number) : data_(std::int64_t(number)) {}
Value::Value(int number) : data_(std::int64_t(number)) {}
Value::Value(long number) : data_(std::int64_t(number)) {}
Value::Value(long long number) : data_(std::int64_t(number)) {}
Value::Value(const vq::Decimal& number) : data_(number) {}
Value::Value(const QDate& date) : data_(date.isValid() ? date : QDate()) {}
Value::Value(bool flag) : data_(flag) {}

QString Value::typeName() const
{
    switch (kind()) {
    case Kind::Empty: return QStringLiteral("Empty");
    case Kind::Text: return QStringLiteral("String");
    case Kind::Integer: return QStringLiteral("Long");
    case Kind::Decimal: return QStringLiteral("Decimal");
    case Kind::Date: return QStringLiteral("Date");
    case Kind::Bool: return QStringLiteral("Boolean");
    }
    return {};
}

QString Value::toString() const
{
    switch (kind()) {
    case Kind::Empty: return QString();
    case Kind::Text: return std::get<QString>(data_);
    case Kind::Integer: return QString::number(std::get<std::int64_t>(data_));
    case Kind::Decimal: return std::get<vq::Decimal>(data_).toString();
    case Kind::Date: {
        const QDate& d = std::get<QDate>(data_);
        return d.isNull() ? QString() : vb::ShortDate(d);
    }
    case Kind::Bool: return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

vq::Decimal Value::toDecimal() const
{
    switch (kind()) {
    case Kind::Empty: return {};
    case Kind::Integer: return vq::Decimal(static_cast<long long>(std::get<std::int64_t>(data_)));
    case Kind::Decimal: return std::get<vq::Decimal>(data_);
    case Kind::Bool: return vq::Decimal(std::get<bool>(data_) ? 1 : 0);
    case Kind::Text: {
        const QString& t = std::get<QString>(data_);
        if (t.trimmed().isEmpty()) return {};
        if (auto d = vq::Decimal::parse(t)) return *d;
        throw VbError::standard(err::TypeMismatch);
    }
    case Kind::Date: throw VbError::standard(err::TypeMismatch);
    }
    return {};
}

std::int64_t Value::toInt() const
{
    if (kind() == Kind::Integer) return std::get<std::int64_t>(data_);
    return toDecimal().toInt64(Rounding::HalfEven);
}

QDate Value::toDate() const
{
    switch (kind()) {
    case Kind::Date: return std::get<QDate>(data_);
    case Kind::Empty: return QDate();
    case Kind::Text: {
        const QString t = std::get<QString>(data_).trimmed();
        return t.isEmpty() ? QDate() : vb::CDate(t);
    }
    default: throw VbError::standard(err::TypeMismatch);
    }
}

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Empty: return false;
    case Kind::Bool: return std::get<bool>(data_);
    case Kind::Integer: return std::get<std::int64_t>(data_) != 0;
    case Kind::Decimal: return !std::get<vq::Decimal>(data_).isZero();
    case Kind::Text: return vb::CBool(std::get<QString>(data_));
    case Kind::Date: throw VbError::standard(err::TypeMismatch);
    }
    return false;
}

bool Value::operator==(const Value& other) const
{
    return data_ == other.data_;
}

int PresentationList::value(int index) const
{
    if (index < 0 || index >= count()) throw VbError::standard(err::SubscriptOutOfRange);
    return entries_[size_t(index)].value;
}

QString PresentationList::text(int index) const
{
    if (index < 0 || index >= count()) throw VbError::standard(err::SubscriptOutOfRange);
    return entries_[size_t(index)].text;
}

}  // namespace vq::xapi

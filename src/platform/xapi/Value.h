#pragma once
// A typed value read from or written to an ERP view field: text, a whole number, an exact
// decimal (amounts, rates), a date (with the "no date" zero date) or a flag. Gets return the
// field's own type; puts accept any kind and the view converts it to the field's type
// (text "1,562.50" into an amount, "12" into a counter, a Decimal into a text field ...).

#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>

namespace vq::xapi {

class Value {
public:
    enum class Kind { Empty, Text, Integer, Decimal, Date, Bool };

    Value() = default;
    Value(const QString& text);  // NOLINT: values convert implicitly, as the ERP's variants do
    Value(const char* text);     // NOLINT
    Value(short number);         // NOLINT
    Value(int number);           // NOLINT
    Value(long number);          // NOLINT
    Value(long long number);     // NOLINT
    Value(const vq::Decimal& number);  // NOLINT
    Value(const QDate& date);    // NOLINT: a null QDate is the "no date" value
    Value(bool flag);            // NOLINT
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    // A value moved over one of the same kind is written in place (records are rewritten field
    // by field, mostly with values of the kinds they hold).
    Value& operator=(Value&& other) noexcept
    {
        if (data_.index() != other.data_.index()) {
            data_ = std::move(other.data_);
            return *this;
        }
        switch (kind()) {
        case Kind::Empty: break;
        case Kind::Text: std::get_if<QString>(&data_)->swap(*std::get_if<QString>(&other.data_)); break;
        case Kind::Integer: *std::get_if<std::int64_t>(&data_) = *std::get_if<std::int64_t>(&other.data_); break;
        case Kind::Decimal: *std::get_if<vq::Decimal>(&data_) = *std::get_if<vq::Decimal>(&other.data_); break;
        case Kind::Date: *std::get_if<QDate>(&data_) = *std::get_if<QDate>(&other.data_); break;
        case Kind::Bool: *std::get_if<bool>(&data_) = *std::get_if<bool>(&other.data_); break;
        }
        return *this;
    }
    // Money and rates never travel as binary floating point.
    Value(double) = delete;
    Value(float) = delete;

    // The "no date" zero date (shown by the program as an empty text).
    static Value noDate() { return Value(QDate()); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isText() const { return kind() == Kind::Text; }
    bool isNoDate() const { return kind() == Kind::Date && std::get<QDate>(data_).isNull(); }

    // The runtime's type name of the value: "String", "Long", "Decimal", "Date", "Boolean" or
    // "Empty".
    QString typeName() const;

    // Text as held (fields return it blank-padded to their width); numbers without grouping
    // ("1234.5", "-3"); a date as the short date "M/d/yyyy", the no-date value as ""; flags as
    // "True"/"False"; Empty as "".
    QString toString() const;
    // Text is read in the program's amount format ("1,562.50", "-3", "" = 0); other text raises
    // error 13. Flags give 1 and 0, dates raise error 13.
    vq::Decimal toDecimal() const;
    // The whole number, decimals rounded half to even; text as for toDecimal; raises error 13 on
    // text that is not a number and error 6 when out of range of 64 bits.
    std::int64_t toInt() const;
    // Dates as held (null for no date); text through the runtime's date parsing ("" gives no
    // date); anything else raises error 13.
    QDate toDate() const;
    // Flags as held; numbers: non-zero is true; text "True"/"False" or a number; else error 13.
    bool toBool() const;

    // Same kind and same value (1.50 == 1.5 for decimals).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    // Alternatives in the order of Kind.
    std::variant<std::monostate, QString, std::int64_t, vq::Decimal, QDate, bool> data_;
};

}  // namespace vq::xapi

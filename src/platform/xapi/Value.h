#pragma once
// A typed value read from or written to an ERP view field: text, a whole number, an exact
// decimal (amounts, rates), a date (with the "no date" zero date) or a flag. Gets return the
// field's own type; puts accept any kind and the view converts it to the field's type
// (text "1,562.50" into an amount, "12" into a counter, a Decimal into a text field ...).

#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <cstdint>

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
    // Money and rates never travel as binary floating point.
    Value(double) = delete;
    Value(float) = delete;

    // The "no date" zero date (shown by the program as an empty text).
    static Value noDate() { return Value(QDate()); }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNoDate() const { return kind_ == Kind::Date && date_.isNull(); }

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
    Kind kind_ = Kind::Empty;
    QString text_;
    std::int64_t integer_ = 0;
    vq::Decimal decimal_;
    QDate date_;
    bool flag_ = false;
};

}  // namespace vq::xapi

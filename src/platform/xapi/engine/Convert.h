#pragma once
// Conversions between values and a field's type, and between a field's values and their stored
// form. Every field value inside the engine is canonical for its field: text without trailing
// blanks, Integer/Long as a whole number, Decimal at the field's scale, Date (null = no date),
// Bool.
//
// Stored form: text as TEXT; every other type as a 64-bit INTEGER (decimals as units at the
// field's scale, dates as yyyymmdd with 0 for no date, flags as 0/1), so comparisons and sorting
// in SQLite are exact and follow the value.

#include "platform/xapi/engine/ViewDef.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace vq::xapi::engine {

// Converts `value` to the field's type. Text is returned whole, without trailing blanks (the
// caller checks the width). Nothing when it does not convert (a text that is no number into a
// numeric field, an invalid date, a number out of the type's range).
std::optional<Value> convertToField(const FieldDef& field, const Value& value);

// Whether a canonical value has no more digits than its field's width: a Decimal field holds
// width - scale digits before the decimal point (an amount 14, a rate 8); every other value fits.
bool fitsWidth(const FieldDef& field, const Value& canonical);
// The refusal of a value that does not fit its field, for the clerk: "Bank Receipt Amount
// 999,999,999,999,999.99 is more than the ERP holds (at most 14 digits before the decimal point)."
QString beyondWidthMessage(const FieldDef& field, const Value& canonical);

// The highest value of a numeric, date or flag field (a text that does not convert to such a
// key field stands for it).
Value highestValue(const FieldDef& field);

// A filter's value for a field: "" is the blank value; a text that does not convert to a
// numeric, date or flag field is that type's highest value.
Value filterValue(const FieldDef& field, const QString& text);

// The stored integer of a non-text field's canonical value.
std::int64_t storedInteger(const FieldDef& field, const Value& value);
// The canonical value of a stored integer.
Value fromStoredInteger(const FieldDef& field, std::int64_t stored);

// The text of a field's value as the ERP gives it: text padded with blanks to the width.
Value presented(const FieldDef& field, const Value& canonical);

}  // namespace vq::xapi::engine

#pragma once
// Small text and number helpers that every window and the posting and printing code use.
// Amounts travel as text "#,###,##0.00" and are exact decimals when computed with.

#include "platform/runtime/Decimal.h"

#include <QString>
#include <cstdint>
#include <iterator>
#include <optional>

class QLineEdit;

namespace vq::core {

// The one rule that reads an amount the clerk typed (or the program wrote in its amount format
// "#,###,##0.00"): blanks around it, an optional leading "-", the whole part either plain digits
// or grouped by "," in threes ("1,234,567"), an optional "." with decimals. An empty text, or one
// holding only "-" or ".", is 0. None for any other text: "12,34" and "1234,567" (a comma that
// does not stand between groups of three), "1.234,56", "12.5abc", "(12.00)", "$5".
std::optional<Decimal> readAmount(const QString& text);

// The amount `text` holds by readAmount, 0 when it holds none; the text is trimmed (also in the
// caller's variable).
Decimal Return_Amount(QString& text);

// The value with `decimals` decimals (0 to 5; any other count gives 5) in the form "#,###,##0.00":
// digits grouped by three with ",", "." before the decimals, rounded half away from zero. Empty
// when the value cannot be formatted.
QString Format_Decimals(const Decimal& value, std::int16_t decimals);

// The trimmed text without any "-" (phone numbers, account numbers).
QString Remove_Dashes(const QString& text);

// Selects the whole text of a text box or edit box, so that typing replaces it.
void Select_Text(QLineEdit& box);

// Whether a dynamic array has storage (has been sized and not erased since).
template <class Array>
bool ArrayHasElements(const Array& array)
{
    return !std::empty(array);
}

}  // namespace vq::core

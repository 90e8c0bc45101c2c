#pragma once
// Small text and number helpers that every window and the posting and printing code use.
// Amounts travel as text "#,###,##0.00" and are exact decimals when computed with.

#include "platform/runtime/Decimal.h"

#include <QString>
#include <cstdint>
#include <iterator>

class QLineEdit;

namespace vq::core {

// The amount that `text` holds: the text is trimmed (also in the caller's variable), every ","
// is dropped and the leading number of the rest is read (vq::vb::Val: "1,234.50" gives 1234.5,
// "-12.5" gives -12.5, "(12.00)", "$5" and "" give 0).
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

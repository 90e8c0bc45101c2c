#pragma once
// Amount boxes as the clerk leaves them, in the entry windows and their dialogs: what a box
// holds is an amount only when it was read whole (no key refused) and by the one rule that reads
// typed amounts (core::readAmount). A box holding text the rule cannot read ("12,34": a comma
// that does not stand between groups of three digits) is refused like a refused key: it is not
// left, it beeps and the status line says why. So is an amount beyond what the ERP's money
// fields hold (14 digits before the decimal point).

#include "platform/runtime/Decimal.h"

#include <optional>

namespace vq::controls {
class EditBox;
}

namespace vq::core {

// True (after the beep and the reason on the status line) when `box`, an amount box (edit type
// Number), does not hold an amount: a key was refused, the rule cannot read its text, or the
// amount is beyond what the ERP holds. Any
// other box is never refused.
bool refusesUnreadAmount(controls::EditBox& box);

// The amount `box` holds by that rule; none while a key is refused, its text is no amount or the
// amount is beyond what the ERP holds.
std::optional<Decimal> amountIn(const controls::EditBox& box);

}  // namespace vq::core

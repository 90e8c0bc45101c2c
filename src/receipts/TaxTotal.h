#pragma once
// The total tax of a miscellaneous receipt: one figure, worked out by one rule, for the entry
// window, both tax dialogs and the posting.

#include "receipts/ReceiptEntry.h"

#include "platform/runtime/Decimal.h"

namespace vq::receipts {

// For each authority of the entry's tax group, the distribution lines' total (linesTotal) at the
// authority's rate, rounded once to cents; those added up. 0 without lines or authorities.
Decimal taxTotalOf(const ReceiptEntry& entry);

}  // namespace vq::receipts

#include "receipts/TaxTotal.h"

#include "core/lookups/TaxLookups.h"

namespace vq::receipts {

Decimal taxTotalOf(const ReceiptEntry& entry)
{
    const Decimal base = entry.linesTotal();
    Decimal total;
    if (base.isZero()) return total;
    for (int n = 1; n <= entry.taxAuthorityCount && n <= core::TaxAuthorityArray::Size; ++n)
        total += base.multiply(core::Return_TaxRate(entry.taxAuthorities[n]), 2, Rounding::HalfAwayFromZero);
    return total;
}

}  // namespace vq::receipts

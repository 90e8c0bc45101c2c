/*
 * Bounds-checked, 1-based access to fiscal periods and tax authorities: each position is checked,
 * then moved down by one into the zero-based array.
 */
#include "core/SharedTypes.h"

#include "platform/runtime/VbError.h"

namespace vq::core {

namespace {
void checkPosition(int position, int last)
{
    // Error 9 for anything outside 1 to last, for example period 0 or 14; period(13) reaches
    // Periods[12].
    if (position < 1 || position > last) throw VbError::standard(err::SubscriptOutOfRange);
}
}  // namespace

FiscalPeriod& FiscalYearRecord::period(int p)
{
    checkPosition(p, PeriodCount);
    return Periods[std::size_t(p - 1)];
}

const FiscalPeriod& FiscalYearRecord::period(int p) const
{
    checkPosition(p, PeriodCount);
    return Periods[std::size_t(p - 1)];
}

TaxAuthorityRecord& TaxAuthorityArray::operator[](int n)
{
    checkPosition(n, Size);
    return items_[std::size_t(n - 1)];
}

const TaxAuthorityRecord& TaxAuthorityArray::operator[](int n) const
{
    checkPosition(n, Size);
    return items_[std::size_t(n - 1)];
}

}  // namespace vq::core

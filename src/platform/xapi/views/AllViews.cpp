/*
 * Fills one catalog with the views of every module (common services, ledger, bank, tax,
 * receivables master, receipts, payroll and inventory), calling each adder once in this sequence.
 */
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/views/Views.h"

namespace vq::xapi::engine {

void addAllViews(Catalog& catalog)
{
    views::addCommonServicesViews(catalog);
    views::addLedgerViews(catalog);
    views::addBankViews(catalog);
    views::addTaxViews(catalog);
    views::addReceivablesMasterViews(catalog);
    views::addReceiptViews(catalog);
    views::addPayrollViews(catalog);
    views::addInventoryViews(catalog);
}

}  // namespace vq::xapi::engine

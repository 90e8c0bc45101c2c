#include "receipts/TaxTotal.h"

#include "core/lookups/TaxLookups.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

ReceiptTaxes taxesOf(const ReceiptEntry& entry, const QString& taxGroup, const std::vector<Decimal>& amounts)
{
    ReceiptTaxes taxes;
    core::SalesTaxes charged = core::Calculate_SalesTaxes(vb::Trim(taxGroup), entry.customer.strCustID,
                                                          entry.customerTaxClasses, amounts);
    taxes.classes = charged.usedClasses;
    taxes.lines = std::move(charged.amounts);
    for (const ReceiptTaxes::ByAuthority& line : taxes.lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            taxes.byAuthority[i] += line[i];
            taxes.total += line[i];
        }
    }
    return taxes;
}

}  // namespace

ReceiptTaxes receiptTaxesOf(const ReceiptEntry& entry) { return receiptTaxesOf(entry, entry.taxGroup); }

ReceiptTaxes receiptTaxesOf(const ReceiptEntry& entry, const QString& taxGroup)
{
    std::vector<Decimal> amounts;
    for (int n = 1; n <= entry.lineCount && n < int(entry.lines.size()); ++n)
        amounts.push_back(entry.lines[std::size_t(n)].Amount);
    return taxesOf(entry, taxGroup, amounts);
}

ReceiptTaxes amountTaxesOf(const ReceiptEntry& entry, const Decimal& amount)
{
    return taxesOf(entry, entry.taxGroup, {amount});
}

Decimal taxTotalOf(const ReceiptEntry& entry) { return receiptTaxesOf(entry).total; }

}  // namespace vq::receipts

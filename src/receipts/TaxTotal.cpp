/*
 * Computes a Misc. Receipt's sales taxes for its distribution lines and keeps the per-line taxes
 * in step with the entry's tax group, tax classes and exchange rate. Taxes come either freshly
 * calculated from the line amounts or as the lines already carry them, and both are summed per
 * authority and in total the same way. Every change of group, class or rate goes through
 * followTaxes, which recharges or clears the lines. EntryTaxes snapshots and restores all of this,
 * and a per-user setting decides whether taxes are calculated without being asked.
 */
#include "receipts/TaxTotal.h"

#include "core/lookups/TaxLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// The per-user settings section and key of the calculate-taxes option, whose value is "1" or "0".
const QString kTaxes = QStringLiteral("Taxes");
const QString kCalcTaxes = QStringLiteral("CalcTaxes");

// The lines 1 .. lineCount the entry holds.
int linesInUse(const ReceiptEntry& entry) { return std::max(0, std::min<int>(entry.lineCount, int(entry.lines.size()) - 1)); }

// Adds every line's five authority amounts into the matching position and into the total; for
// example, two lines taxed 1.50 and 2.25 for authority 1 add 3.75 to byAuthority[0] and to total.
ReceiptTaxes added(ReceiptTaxes taxes)
{
    for (const ReceiptTaxes::ByAuthority& line : taxes.lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            taxes.byAuthority[i] += line[i];
            taxes.total += line[i];
        }
    }
    return taxes;
}

// The lines' amounts are in the batch's currency; a receipt converted into its customer's
// currency converts at the customer's rate, of the customer's rate date.
core::SalesTaxes calculated(const ReceiptEntry& entry, const std::vector<Decimal>& amounts, bool showFailure = true)
{
    core::TaxCurrency currency;
    currency.currency = entry.batchCurrency;
    if (entry.convertsCurrency()) {
        currency.home = entry.batchCurrency;
        currency.source = entry.customer.strCustCurrency;
        currency.rate = entry.customer.sngExchangeRate;
        currency.rateDate = entry.customer.rateDate;
    }
    // With no customer rate date, or when the receipt does not convert currency, the receipt's own
    // date is the tax date.
    if (!currency.rateDate.isValid()) currency.rateDate = entry.receiptDate();
    return core::Calculate_SalesTaxes(vb::Trim(entry.taxGroupTaken), entry.customer.strCustID,
                                      entry.customerTaxClasses, amounts, currency, showFailure);
}

}  // namespace

ReceiptTaxes computedTaxesOf(const ReceiptEntry& entry, bool showFailure)
{
    std::vector<Decimal> amounts;
    for (int n = 1; n <= linesInUse(entry); ++n) amounts.push_back(entry.lines[std::size_t(n)].Amount);
    core::SalesTaxes charged = calculated(entry, amounts, showFailure);
    ReceiptTaxes taxes;
    taxes.classes = charged.usedClasses;
    taxes.lines = std::move(charged.amounts);
    taxes.inCustomers = std::move(charged.converted);
    taxes.failure = charged.failure;
    return added(std::move(taxes));
}

ReceiptTaxes carriedTaxesOf(const ReceiptEntry& entry)
{
    ReceiptTaxes taxes;
    // Only the classes are calculated; with no amounts, the taxes themselves come from what the
    // lines carry.
    taxes.classes = calculated(entry, {}).usedClasses;
    for (int n = 1; n <= linesInUse(entry); ++n) {
        taxes.lines.push_back(entry.lines[std::size_t(n)].Taxes);
        taxes.inCustomers.push_back(entry.lines[std::size_t(n)].CustomerTaxes);
    }
    return added(std::move(taxes));
}

void chargeTaxes(ReceiptEntry& entry)
{
    const ReceiptTaxes taxes = computedTaxesOf(entry);
    for (int n = 1; n <= linesInUse(entry); ++n) {
        entry.lines[std::size_t(n)].Taxes = taxes.lines[std::size_t(n - 1)];
        entry.lines[std::size_t(n)].CustomerTaxes = taxes.inCustomers[std::size_t(n - 1)];
    }
    entry.taxesCharged = true;
    entry.taxFailure = taxes.failure;
}

void calculateTaxesAsked(ReceiptEntry& entry)
{
    entry.taxesCalculated = true;
    chargeTaxes(entry);
}

void followTaxes(ReceiptEntry& entry)
{
    // Recharges only when a group has been taken and calculation was asked for this entry or is
    // the user's default; otherwise every line's taxes, placeholder included, are cleared.
    if ((entry.taxesCalculated || calculateTaxOption()) && !vb::Trim(entry.taxGroupTaken).isEmpty()) {
        chargeTaxes(entry);
        return;
    }
    for (core::MiscLineRecord& line : entry.lines) line.Taxes = line.CustomerTaxes = {};
    entry.taxesCharged = false;
    entry.taxFailure.clear();
}

void takeRate(ReceiptEntry& entry, const QString& customerCurrency, const Decimal& rate, const QDate& rateDate)
{
    entry.customer.strCustCurrency = customerCurrency;
    entry.customer.sngExchangeRate = rate;
    entry.customer.rateDate = rateDate;
    // An entry with no lines keeps its taxes untouched, because there is nothing to recalculate.
    if (entry.lineCount > 0) followTaxes(entry);
}

namespace {

// The entry's authorities as the ERP holds `group` now; each class given follows its authority to
// its position there, or goes where the group does not hold it.
void takeAuthoritiesOf(ReceiptEntry& entry, const QString& group)
{
    // Example: classes "2" and "3" given for authorities A and B at positions 1 and 2; if the new
    // group holds only B, at position 1, then "3" moves to position 1 and "2" is dropped.
    const core::TaxAuthorityArray before = entry.taxAuthorities;
    const std::array<QString, 5> given = entry.customerTaxClasses;
    entry.taxAuthorities = core::TaxAuthorityArray();
    entry.taxAuthorityCount = 0;
    if (!vb::Trim(group).isEmpty()) core::Get_TaxAuthorities(vb::Trim(group), entry.taxAuthorities, entry.taxAuthorityCount);
    entry.customerTaxClasses = {};
    for (int from = 1; from <= core::TaxAuthorityArray::Size; ++from) {
        const QString& taxClass = given[std::size_t(from - 1)];
        const QString authority = before[from].Authority;
        if (vb::Trim(taxClass).isEmpty() || authority.isEmpty()) continue;
        for (int to = 1; to <= entry.taxAuthorityCount; ++to)
            if (entry.taxAuthorities[to].Authority == authority) entry.customerTaxClasses[std::size_t(to - 1)] = taxClass;
    }
}

}  // namespace

void changeTaxGroup(ReceiptEntry& entry, const QString& group)
{
    entry.taxGroup = vb::Trim(group);
    entry.taxGroupTaken = entry.taxGroup;
    takeAuthoritiesOf(entry, entry.taxGroup);
    followTaxes(entry);
}

// Re-reads the authorities of the group already taken, carrying its classes across just as a group
// change does.
void readTaxAuthorities(ReceiptEntry& entry) { takeAuthoritiesOf(entry, entry.taxGroupTaken); }

void giveTaxClass(ReceiptEntry& entry, int position, const QString& taxClass)
{
    // Positions are 1-based; an out-of-range position is ignored, and a trimmed class equal to the
    // current one does nothing, so no recalculation happens.
    if (position < 1 || position > int(entry.customerTaxClasses.size())) return;
    QString& given = entry.customerTaxClasses[std::size_t(position - 1)];
    if (given == vb::Trim(taxClass)) return;
    given = vb::Trim(taxClass);
    followTaxes(entry);
}

EntryTaxes EntryTaxes::of(const ReceiptEntry& entry)
{
    EntryTaxes kept{entry.taxGroup,          entry.taxGroupTaken,    entry.taxAuthorities,
                    entry.taxAuthorityCount, entry.customerTaxClasses, {},
                    {},                      entry.taxesCalculated,  entry.taxesCharged,
                    entry.taxFailure};
    for (const core::MiscLineRecord& line : entry.lines) {
        kept.lineTaxes.push_back(line.Taxes);
        kept.lineCustomerTaxes.push_back(line.CustomerTaxes);
    }
    return kept;
}

void EntryTaxes::restore(ReceiptEntry& entry) const
{
    entry.taxGroup = taxGroup;
    entry.taxGroupTaken = taxGroupTaken;
    entry.taxesCalculated = taxesCalculated;
    entry.taxesCharged = taxesCharged;
    entry.taxFailure = taxFailure;
    entry.taxAuthorities = taxAuthorities;
    entry.taxAuthorityCount = taxAuthorityCount;
    entry.customerTaxClasses = customerTaxClasses;
    // Only indices present both now and in the snapshot are restored; lines added since keep their
    // current taxes.
    for (std::size_t i = 0; i < entry.lines.size() && i < lineTaxes.size(); ++i) {
        entry.lines[i].Taxes = lineTaxes[i];
        entry.lines[i].CustomerTaxes = lineCustomerTaxes[i];
    }
}

bool calculateTaxOption()
{
    const QString text = vb::Trim(reg::getSetting(core::perUserApplication(), kTaxes, kCalcTaxes, QStringLiteral("1")));
    // A missing or empty setting means calculation is on; only a number equal to zero turns it
    // off.
    if (text.isEmpty()) return true;
    const auto number = Decimal::parse(text);
    if (!number) return true;  // only "0" and "1" are ever written; anything else keeps the default
    return !number->isZero();
}

void saveCalculateTaxOption(bool on)
{
    reg::saveSetting(core::perUserApplication(), kTaxes, kCalcTaxes, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace vq::receipts

/*
 * derivedAgain copies an entry and redoes its derived figures: the exchange rate when the
 * currencies differ and no customer amount is stored, and, for a Misc. Receipt with a tax group,
 * the authorities and, when taxes were charged, each line's taxes. derivedChanges turns the
 * differences between a shown entry and such a copy into lines for the clerk, and
 * takeDerivedFigures copies the figures across, leaving the entry's inputs alone. Lines are
 * indexed from 1 and lines[0] is not read, while the Taxes arrays and the computed tax lists count
 * from 0.
 */
#include "receipts/DerivedFigures.h"

#include "receipts/TaxTotal.h"

#include "core/lookups/CustomerLookups.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// The tax positions compared, 1 to 5, each read from Taxes[position - 1].
constexpr int kPositions = 5;

QString money(const Decimal& amount) { return core::Format_Decimals(amount, 2); }

QString rateText(const ReceiptEntry& e)
{
    if (e.customer.sngExchangeRate.sign() <= 0) return QStringLiteral("none");
    return QStringLiteral("%1 of %2").arg(e.customer.sngExchangeRate.format(7), vb::ShortDate(e.customer.rateDate));
}

int linesOf(const ReceiptEntry& e) { return std::max(0, std::min<int>(e.lineCount, int(e.lines.size()) - 1)); }

// The lines' taxes of position `i` added up, in the batch's currency and in the customer's.
std::pair<Decimal, Decimal> taxOf(const ReceiptEntry& e, std::size_t i)
{
    Decimal tax, inCustomers;
    for (int n = 1; n <= linesOf(e); ++n) {
        tax += e.lines[std::size_t(n)].Taxes[i];
        inCustomers += e.lines[std::size_t(n)].CustomerTaxes[i];
    }
    return {tax, inCustomers};
}

QString authorityAt(const ReceiptEntry& e, int position)
{
    // Authorities count from 1; a position past taxAuthorityCount has none.
    return position <= e.taxAuthorityCount ? e.taxAuthorities[position].Authority.trimmed() : QString();
}

QString authoritiesText(const ReceiptEntry& e)
{
    QStringList names;
    // A blank authority is written "-" so the others keep their places in the text.
    for (int n = 1; n <= e.taxAuthorityCount; ++n) names << (authorityAt(e, n).isEmpty() ? QStringLiteral("-") : authorityAt(e, n));
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

QString taxText(const ReceiptEntry& e, int position)
{
    const auto [tax, inCustomers] = taxOf(e, std::size_t(position - 1));
    const QString name = authorityAt(e, position).isEmpty() ? QStringLiteral("no authority") : authorityAt(e, position);
    QString text = QStringLiteral("%1 %2 %3").arg(name, money(tax), e.batchCurrency.trimmed());
    if (e.convertsCurrency()) text += QStringLiteral(" (%1 %2)").arg(money(inCustomers), e.customer.strCustCurrency.trimmed());
    return text;
}

bool sameLineTaxes(const ReceiptEntry& shown, const ReceiptEntry& now)
{
    for (int n = 1; n <= linesOf(shown) && n <= linesOf(now); ++n) {
        const core::MiscLineRecord& a = shown.lines[std::size_t(n)];
        const core::MiscLineRecord& b = now.lines[std::size_t(n)];
        if (a.Taxes != b.Taxes || a.CustomerTaxes != b.CustomerTaxes) return false;
    }
    return true;
}

}  // namespace

ReceiptEntry derivedAgain(const ReceiptEntry& shown)
{
    ReceiptEntry now = shown;
    // With a stored customer amount the rate is left as it is.
    if (shown.convertsCurrency() && !shown.storedCustomerAmount) {
        const core::ExchangeRate rate = core::Lookup_ExchangeRate(shown.customer.strCustCurrency, shown.batchCurrency);
        now.customer.sngExchangeRate = rate.rate;
        now.customer.rateDate = rate.date;
    }
    // Entries other than a Misc. Receipt, or without a tax group, get only the rate redone.
    if (shown.transType != MiscReceipt || vb::Trim(shown.taxGroupTaken).isEmpty()) return now;
    readTaxAuthorities(now);
    if (!shown.taxesCharged) return now;
    const ReceiptTaxes taxes = computedTaxesOf(now, false);
    for (int n = 1; n <= linesOf(now); ++n) {
        // Line n takes entry n - 1 of the computed lists.
        now.lines[std::size_t(n)].Taxes = taxes.lines[std::size_t(n - 1)];
        now.lines[std::size_t(n)].CustomerTaxes = taxes.inCustomers[std::size_t(n - 1)];
    }
    now.taxFailure = taxes.failure;
    return now;
}

QStringList derivedChanges(const ReceiptEntry& shown, const ReceiptEntry& now)
{
    QStringList changes;
    if (shown.convertsCurrency()) {
        const QString before = rateText(shown);
        const QString after = rateText(now);
        if (before != after)
            changes << QStringLiteral("Exchange rate from %1: %2 is now %3")
                           .arg(shown.customer.strCustCurrency.trimmed(), before, after);
        // The customer amount is reported only with a changed rate, and only when both entries can
        // convert.
        if (before != after && shown.conversionKnown() && now.conversionKnown())
            changes << QStringLiteral("Customer amount: %1 is now %2 %3")
                           .arg(money(shown.amountInCustomerCurrency()), money(now.amountInCustomerCurrency()),
                                shown.customer.strCustCurrency.trimmed());
    }
    if (authoritiesText(shown) != authoritiesText(now))
        changes << QStringLiteral("Authorities of tax group %1: %2 are now %3")
                       .arg(vb::Trim(shown.taxGroupTaken), authoritiesText(shown), authoritiesText(now));
    bool taxChanged = false;
    for (int n = 1; n <= kPositions; ++n) {
        const QString before = taxText(shown, n);
        const QString after = taxText(now, n);
        if (authorityAt(shown, n).isEmpty() && authorityAt(now, n).isEmpty() && before == after) continue;
        // A position is reported only when its text (authority, tax, currencies) changed.
        if (before == after) continue;
        changes << QStringLiteral("Tax %1: %2 is now %3").arg(n).arg(before, after);
        taxChanged = true;
    }
    // With equal totals the lines may still share them differently; that is reported once, and
    // only when no position was.
    if (!taxChanged && !sameLineTaxes(shown, now)) changes << QStringLiteral("The lines' shares of the taxes changed");
    // A failure is reported only when it is new and not empty; one that cleared adds no line.
    if (now.taxFailure != shown.taxFailure && !now.taxFailure.isEmpty())
        changes << QStringLiteral("The taxes cannot be worked out: %1").arg(now.taxFailure);
    return changes;
}

void takeDerivedFigures(ReceiptEntry& entry, const ReceiptEntry& now)
{
    entry.customer.sngExchangeRate = now.customer.sngExchangeRate;
    entry.customer.rateDate = now.customer.rateDate;
    entry.taxAuthorities = now.taxAuthorities;
    entry.taxAuthorityCount = now.taxAuthorityCount;
    entry.customerTaxClasses = now.customerTaxClasses;
    // Only the lines both entries have take the new taxes.
    for (int n = 1; n <= linesOf(entry) && n <= linesOf(now); ++n) {
        entry.lines[std::size_t(n)].Taxes = now.lines[std::size_t(n)].Taxes;
        entry.lines[std::size_t(n)].CustomerTaxes = now.lines[std::size_t(n)].CustomerTaxes;
    }
    entry.taxFailure = now.taxFailure;
}

}  // namespace vq::receipts

#include "receipts/ReceiptEntry.h"

#include "core/Globals.h"
#include "platform/runtime/VbError.h"

namespace vq::receipts {

namespace {

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

}  // namespace

EntryState ReceiptEntry::state() const
{
    switch (life) {
    case Life::Saved: return EntryState::Saved;
    case Life::Cancelled: return EntryState::Cancelled;
    case Life::New: break;
    }
    return isKeyed() ? EntryState::Keyed : EntryState::Blank;
}

bool ReceiptEntry::isKeyed() const
{
    return filled(customer.strCustID) || filled(typedCustomerNumber) || isKeyedBesidesCustomer();
}

bool ReceiptEntry::isKeyedBesidesCustomer() const
{
    // The payer the window proposes from the customer's name counts as the customer's.
    const bool payerKeyed = filled(payer) && payer.trimmed() != customer.strCustName;
    const bool prepaymentTarget = transType == Prepayment && filled(applyTo);
    const bool keyedNumber = filled(receiptNumber) && !receiptNumberMade;
    return !receiptAmount.isZero() || filled(description) || payerKeyed || filled(reference) || keyedNumber ||
           prepaymentTarget || !applications.empty() || !advanceCredits.empty() || lineCount > 0;
}

Decimal ReceiptEntry::advanceCreditTotal() const
{
    Decimal total;
    for (const core::AdvanceCreditRecord& claim : advanceCredits) total += claim.ClaimAmount;
    return total;
}

Decimal ReceiptEntry::amountInCustomerCurrency(bool converts) const
{
    if (!converts) return receiptAmount;
    if (customer.sngExchangeRate.isZero()) throw VbError::standard(err::DivisionByZero);
    return receiptAmount.divide(customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

Decimal ReceiptEntry::unappliedInCustomerCurrency(bool converts) const
{
    return amountInCustomerCurrency(converts) - appliedTotal();
}

Decimal ReceiptEntry::unapplied(bool converts) const
{
    if (!converts) return receiptAmount - appliedTotal();
    return unappliedInCustomerCurrency(true).multiply(customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

void ReceiptEntry::empty()
{
    const ReceiptEntry kept = *this;
    *this = ReceiptEntry();
    batchNumber = kept.batchNumber;
    bankCode = kept.bankCode;
    batchCurrency = kept.batchCurrency;
    entryNumber = kept.entryNumber;
    transType = kept.transType;
    entryDate = kept.entryDate;
    postingDate = kept.postingDate;
    fiscalYear = kept.fiscalYear;
    fiscalPeriod = kept.fiscalPeriod;
    paymentCode = kept.paymentCode;
    customerTaxClasses = kept.customerTaxClasses;
}

std::optional<QString> paymentCodeAt(int listIndex)
{
    if (listIndex < 0 || listIndex >= static_cast<int>(core::g_arrPaymentCodes.size())) return std::nullopt;
    return core::g_arrPaymentCodes[static_cast<std::size_t>(listIndex)].Code;
}

std::optional<Decimal> parseAmount(const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    if (plain.isEmpty() || plain == QLatin1String("-") || plain == QLatin1String(".") || plain == QLatin1String("-."))
        return Decimal();
    return Decimal::parse(plain);
}

}  // namespace vq::receipts

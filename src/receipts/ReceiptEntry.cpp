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
    return filled(customer.strCustID) || filled(txtCustomer) || isKeyedBesidesCustomer();
}

bool ReceiptEntry::isKeyedBesidesCustomer() const
{
    // The payer the window proposes from the customer's name counts as the customer's.
    const bool payerKeyed = filled(txtPayer) && txtPayer.trimmed() != customer.strCustName;
    const bool prepaymentTarget = intTransType == Prepayment && (filled(kqeTaxGroup) || filled(txtPrePay));
    const bool keyedNumber = filled(txtReceiptNum) && !bolReceiptNumberMade;
    return !dblReceiptAmount.isZero() || filled(txtEntDesc) || payerKeyed || filled(kqeReference) || keyedNumber ||
           prepaymentTarget || !arrApplyAmounts.empty() || !arrAdvanceCredits.empty() || intDistCount > 0;
}

Decimal ReceiptEntry::advanceCreditTotal() const
{
    Decimal total;
    for (const core::AdvanceCreditRecord& claim : arrAdvanceCredits) total += claim.ClaimAmount;
    return total;
}

Decimal ReceiptEntry::amountInCustomerCurrency(bool converts) const
{
    if (!converts) return dblReceiptAmount;
    if (customer.sngExchangeRate.isZero()) throw VbError::standard(err::DivisionByZero);
    return dblReceiptAmount.divide(customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

Decimal ReceiptEntry::unappliedInCustomerCurrency(bool converts) const
{
    return amountInCustomerCurrency(converts) - appliedTotal();
}

Decimal ReceiptEntry::unapplied(bool converts) const
{
    if (!converts) return dblReceiptAmount - appliedTotal();
    return unappliedInCustomerCurrency(true).multiply(customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

void ReceiptEntry::empty()
{
    const ReceiptEntry kept = *this;
    *this = ReceiptEntry();
    strBatchNum = kept.strBatchNum;
    strBankCode = kept.strBankCode;
    batchCurrency = kept.batchCurrency;
    strEntryNum = kept.strEntryNum;
    intTransType = kept.intTransType;
    kqeEnDate = kept.kqeEnDate;
    kqePostDate = kept.kqePostDate;
    cboYear = kept.cboYear;
    cboPeriod = kept.cboPeriod;
    cboPayType = kept.cboPayType;
    strCustTaxClass = kept.strCustTaxClass;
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

/*
 * Works out a receipt entry's state and its derived figures from its own fields alone. The state
 * comes from the lifecycle first, and a new entry counts as keyed only when some field holds
 * something a clerk typed. Currency figures go through one conversion, amountInCustomerCurrency,
 * which unapplied builds on, so the two currencies always agree. empty and emptyForType reset the
 * entry while keeping the batch and header context, and two free functions map payment codes to
 * and from their list positions.
 */
#include "receipts/ReceiptEntry.h"

#include "core/Globals.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::receipts {

namespace {

// Text made only of spaces counts as empty.
bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

}  // namespace

EntryState ReceiptEntry::state() const
{
    // Saved and Cancelled come from the lifecycle alone; only a New entry is checked for keyed
    // content.
    switch (life) {
    case Life::Saved: return EntryState::Saved;
    case Life::Cancelled: return EntryState::Cancelled;
    case Life::New: break;
    }
    return isKeyed() ? EntryState::Keyed : EntryState::Blank;
}

bool ReceiptEntry::isKeyed() const { return isKeyedForType() || filled(description); }

bool ReceiptEntry::isKeyedBesidesCustomer() const { return filled(description) || keyedBesidesCustomerAndDescription(); }

bool ReceiptEntry::isKeyedForType() const
{
    return filled(customer.strCustID) || filled(typedCustomerNumber) || keyedBesidesCustomerAndDescription();
}

bool ReceiptEntry::keyedBesidesCustomerAndDescription() const
{
    // The payer the window proposes from the customer's name counts as the customer's.
    const bool payerKeyed = filled(payer) && payer.trimmed() != customer.strCustName;
    // An applyTo value counts only for a Prepayment, since only that type uses it.
    const bool prepaymentTarget = transType == Prepayment && filled(applyTo);
    // A receipt number the program made at Save does not count as keyed.
    const bool keyedNumber = filled(receiptNumber) && !receiptNumberMade;
    return !receiptAmount.isZero() || payerKeyed || filled(reference) || keyedNumber || prepaymentTarget ||
           !applications.empty() || !advanceCredits.empty() || lineCount > 0;
}

QDate ReceiptEntry::receiptDate() const
{
    // The parsed date is cached against the exact text it came from and parsed again only when
    // entryDate changes; text that is not a date gives a null QDate.
    if (entryDate != readDateFrom_) {
        const QString typed = entryDate.trimmed();
        readDate_ = vb::IsDate(typed) ? vb::CDate(typed) : QDate();
        readDateFrom_ = entryDate;
    }
    return readDate_;
}

Decimal ReceiptEntry::advanceCreditTotal() const
{
    Decimal total;
    for (const core::AdvanceCreditRecord& claim : advanceCredits) total += claim.ClaimAmount;
    return total;
}

bool ReceiptEntry::convertsCurrency() const
{
    return multicurrency && filled(customer.strCustID) && customer.strCustCurrency != batchCurrency;
}

bool ReceiptEntry::conversionKnown() const
{
    return !convertsCurrency() || !customer.sngExchangeRate.isZero() || storedCustomerAmount.has_value();
}

Decimal ReceiptEntry::amountInCustomerCurrency() const
{
    // A stored amount wins even when the currency is not converted.
    if (storedCustomerAmount) return *storedCustomerAmount;
    if (!convertsCurrency()) return receiptAmount;
    if (customer.sngExchangeRate.isZero()) throw VbError::standard(err::DivisionByZero);
    // Example: 100.00 at a rate of 1.3 gives 76.923…, which rounds to 76.92.
    return receiptAmount.divide(customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

Decimal ReceiptEntry::unappliedInCustomerCurrency() const { return amountInCustomerCurrency() - appliedTotal(); }

Decimal ReceiptEntry::unapplied() const
{
    if (!convertsCurrency()) return receiptAmount - appliedTotal();
    const Decimal customerAmount = amountInCustomerCurrency();
    const Decimal left = customerAmount - appliedTotal();
    // With nothing applied, the exact receipt amount is returned instead of converting back and
    // forth, which could drift by a cent.
    if (left == customerAmount) return receiptAmount;
    // A zero customer amount cannot form a ratio, so the remainder is converted at the customer's
    // rate.
    if (customerAmount.isZero()) return left.multiply(customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
    // Example: amount 100.00, customer amount 76.92, applied 50.00 leaves 26.92; the ratio
    // 1.3000520021 gives 34.99739…, which is rounded to 34.997 and then to 35.00.
    const Decimal ratio = receiptAmount.divide(customerAmount, 10, Rounding::HalfAwayFromZero);
    return left.multiply(ratio, 3, Rounding::HalfAwayFromZero).rounded(2, Rounding::HalfAwayFromZero);
}

Decimal ReceiptEntry::linesTotal() const
{
    Decimal total;
    // Lines run from element 1 to lineCount, and the vector size caps them, so a lineCount beyond
    // the vector adds only the elements that exist.
    for (int n = 1; n <= lineCount && n < static_cast<int>(lines.size()); ++n)
        total += lines[static_cast<std::size_t>(n)].Amount;
    return total;
}

Decimal ReceiptEntry::taxTotal() const
{
    Decimal total;
    for (int n = 1; n <= lineCount && n < static_cast<int>(lines.size()); ++n)
        for (const Decimal& tax : lines[static_cast<std::size_t>(n)].Taxes) total += tax;
    return total;
}

Decimal ReceiptEntry::undistributed() const { return receiptAmount - linesTotal() - taxTotal(); }

void ReceiptEntry::empty()
{
    // The whole entry is copied, reset to defaults (life New, perhapsSaved gone) and given back
    // only the listed fields.
    const ReceiptEntry kept = *this;
    *this = ReceiptEntry();
    batchNumber = kept.batchNumber;
    bankCode = kept.bankCode;
    batchCurrency = kept.batchCurrency;
    multicurrency = kept.multicurrency;
    entryNumber = kept.entryNumber;
    transType = kept.transType;
    entryDate = kept.entryDate;
    postingDate = kept.postingDate;
    fiscalYear = kept.fiscalYear;
    fiscalPeriod = kept.fiscalPeriod;
    paymentCode = kept.paymentCode;
}

void ReceiptEntry::emptyForType()
{
    const QString kept = description;
    empty();
    description = kept;
}

std::optional<QString> paymentCodeAt(int listIndex)
{
    // Any index outside the list, -1 included, gives no code.
    if (listIndex < 0 || listIndex >= static_cast<int>(core::g_arrPaymentCodes.size())) return std::nullopt;
    return core::g_arrPaymentCodes[static_cast<std::size_t>(listIndex)].Code;
}

int paymentCodeIndex(const std::optional<QString>& code)
{
    if (!code) return -1;
    // Codes are compared trimmed, and the first match wins when a code appears twice.
    for (std::size_t i = 0; i < core::g_arrPaymentCodes.size(); ++i)
        if (core::g_arrPaymentCodes[i].Code.trimmed() == code->trimmed()) return static_cast<int>(i);
    return -1;
}

}  // namespace vq::receipts

#include "entrycontrol/Applications.h"

namespace vq::entrycontrol {

namespace {

core::ApplyAmountRecord applicationOf(const receipts::ReceiptEntry& entry, const ListedDocument& document)
{
    core::ApplyAmountRecord a;
    a.Row = document.Row;
    a.DocumentNumber = document.DocumentNumber;
    a.PaymentNumber = document.PaymentNumber;
    a.PendingBalance = document.PendingBalance;
    a.DiscountAvailable = receipts::discountOfferedOn(document, entry.receiptDate());
    a.OldText = document.ApplyText;
    return a;
}

}  // namespace

bool isClaimed(const receipts::ReceiptEntry& entry, const ListedDocument& document)
{
    const QString number = document.DocumentNumber.trimmed();
    if (number.isEmpty()) return false;
    for (const core::AdvanceCreditRecord& claim : entry.advanceCredits)
        if (claim.DocNumber.trimmed() == number) return true;
    return false;
}

std::optional<core::ApplyAmountRecord> applyDocument(receipts::ReceiptEntry& entry, const ListedDocument& document,
                                                    ApplyRefusal* refusal)
{
    const auto refuse = [&](ApplyRefusal why) {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    if (refusal) *refusal = ApplyRefusal::None;
    if (isClaimed(entry, document)) return refuse(ApplyRefusal::ClaimedByEntry);
    if (document.PendingBalance.isZero()) return refuse(ApplyRefusal::NothingLeftOnDocument);
    core::ApplyAmountRecord a = applicationOf(entry, document);
    // Never more discount than is left of the document: what is paid is never below nothing.
    const Decimal discount = receipts::discountTakenOn(document, entry.receiptDate());
    const Decimal net = document.PendingBalance - discount;
    if (net.isZero()) {
        // What is left of it is the discount it still offers: its discount closes it, and the
        // receipt pays nothing on it.
        a.Discount = discount;
        entry.applications.push_back(a);
        return a;
    }
    // Without the customer's rate what the receipt comes to in the customer's currency is unknown.
    if (!entry.conversionKnown()) return refuse(ApplyRefusal::NoRate);
    const Decimal left = entry.unappliedInCustomerCurrency();
    if (left <= Decimal()) return refuse(ApplyRefusal::NothingLeftToApply);
    if (left >= net) {
        // The document is paid off: the discount it offers on the receipt's date is taken.
        a.Payment = net;
        a.Discount = discount;
    } else {
        a.Payment = left;
    }
    entry.applications.push_back(a);
    return a;
}

std::optional<core::ApplyAmountRecord> unapplyDocument(receipts::ReceiptEntry& entry, int row)
{
    return entry.applications.take(row);
}

void keepPayment(receipts::ReceiptEntry& entry, const ListedDocument& document, const Decimal& payment)
{
    if (payment.isZero()) {
        unapplyDocument(entry, document.Row);
        return;
    }
    if (!entry.applicationAt(document.Row)) entry.applications.push_back(applicationOf(entry, document));
    entry.applications.setPayment(document.Row, payment);
}

void closeByDiscount(receipts::ReceiptEntry& entry, const ListedDocument& document, const Decimal& discount)
{
    core::ApplyAmountRecord a = applicationOf(entry, document);
    a.Discount = discount;
    entry.applications.push_back(a);
}

void keepDiscount(receipts::ReceiptEntry& entry, int row, const Decimal& discount)
{
    entry.applications.setDiscount(row, discount);
}

Decimal netBalance(const core::ApplyAmountRecord& applied)
{
    return applied.PendingBalance - applied.Payment - applied.Discount;
}

}  // namespace vq::entrycontrol

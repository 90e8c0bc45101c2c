#pragma once
// One document of the customer as an entry window lists it in its document grid (row `Row`): what
// the ERP's apply-document process says of it when the search lists it, or what a saved receipt's
// detail recorded of it. Amounts are in the customer's currency. What the receipt applies to it is
// the entry's (ReceiptEntry::applications, found by the same row).

#include "platform/runtime/Decimal.h"
#include "platform/runtime/InlineText.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace vq::receipts {

struct ListedDocument {
    std::int32_t Row = 0;
    runtime::InlineText DocumentNumber;
    // The scheduled payment; none when the grid shows none (a document number keyed alone).
    std::optional<std::int64_t> PaymentNumber;
    // What is left to pay on it: its balance less what other unposted entries apply.
    Decimal PendingBalance;
    // The early-payment discount it offers, and the last day it is offered (null: no date).
    Decimal DiscountAvailable;
    QDate DiscountDate;
    // Its Apply cell as listed: "No", "Pend" (applied by another unposted entry), "Yes", or
    // nothing.
    QString ApplyText;
    // Shown beside in the layouts of keyed and saved documents: its current balance, its
    // adjustment, and what other unposted entries pay, discount and adjust on it (none when not
    // known: a saved receipt's details do not record it).
    Decimal CurrentBalance;
    Decimal Adjustment;
    std::optional<Decimal> PendingPayments;
    std::optional<Decimal> PendingDiscounts;
    std::optional<Decimal> PendingAdjustments;
};

// The early-payment discount the document offers a receipt dated `receiptDate`: none once its
// discount date has passed. A document without a discount date, or a receipt without a date,
// keeps the discount listed.
inline bool discountDatePassed(const ListedDocument& document, const QDate& receiptDate)
{
    return document.DiscountDate.isValid() && receiptDate.isValid() && receiptDate > document.DiscountDate;
}
inline Decimal discountOfferedOn(const ListedDocument& document, const QDate& receiptDate)
{
    return discountDatePassed(document, receiptDate) ? Decimal() : document.DiscountAvailable;
}

// The discount a receipt dated `receiptDate` takes when it pays the document off: what it
// offers, never more than is left of it (its pending balance); none on a document with nothing
// left or a credit balance.
inline Decimal discountTakenOn(const ListedDocument& document, const QDate& receiptDate)
{
    if (document.PendingBalance.sign() <= 0) return Decimal();
    const Decimal offered = discountOfferedOn(document, receiptDate);
    return offered > document.PendingBalance ? document.PendingBalance : offered;
}

// Whether the document has anything left to pay on `receiptDate`: its pending balance less the
// discount it takes is not zero. A document that other entries pay off in full, or whose
// discount covers what is left of it, is not offered for applying.
inline bool hasAmountToApply(const ListedDocument& document, const QDate& receiptDate)
{
    return !(document.PendingBalance - discountTakenOn(document, receiptDate)).isZero();
}

}  // namespace vq::receipts

#pragma once
// Applying a Receipt to the customer's documents, the same way in both entry windows: what a
// document takes when it is applied, what goes back when it is taken back, and what the clerk
// types for one. The entry's applications are the whole truth; the windows write their grid
// cells and labels from them. Amounts of documents are in the customer's currency, and so is
// what the receipt has left to apply (ReceiptEntry::unappliedInCustomerCurrency).

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"
#include "receipts/ListedDocument.h"
#include "receipts/ReceiptEntry.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vq::entrycontrol {

// A document as a listing shows it in grid row `Row` (receipts/ListedDocument.h).
using receipts::ListedDocument;
using receipts::hasAmountToApply;

// Why a document was not applied.
enum class ApplyRefusal { None, ClaimedByEntry, NothingLeftOnDocument, NothingLeftToApply, NoRate };

// The entry claims the document as an advance credit (a claim names its number): the entry does
// not apply it too.
bool isClaimed(const receipts::ReceiptEntry& entry, const ListedDocument& document);

// Applies the document with what the receipt has left unapplied: when that pays the document's
// pending balance less the discount it takes on the receipt's date (receipts::discountTakenOn: the
// discount it offers, never more than is left of it), the document is paid off and that discount
// taken (the payment and the discount close it); otherwise the whole rest goes to it and no
// discount is taken. A document whose discount covers what is left of it is closed by the
// discount, with nothing paid. A document's payment is thus never of the other sign than its
// balance. Refused (nothing changes) when the entry claims the document as an advance credit, the
// document has nothing left, or the receipt nothing left to pay it with; `refusal` says which.
std::optional<core::ApplyAmountRecord> applyDocument(receipts::ReceiptEntry& entry, const ListedDocument& document,
                                                    ApplyRefusal* refusal = nullptr);

// Takes the application of grid row `row` back; answers it (none when this entry does not apply
// that row).
std::optional<core::ApplyAmountRecord> unapplyDocument(receipts::ReceiptEntry& entry, int row);

// The payment the clerk typed for the document of `document.Row`: kept for the application (one is
// made when the row was not applied); a payment of zero takes the application back.
void keepPayment(receipts::ReceiptEntry& entry, const ListedDocument& document, const Decimal& payment);
// The document applied with nothing paid, closed by `discount` (all that is left of it).
void closeByDiscount(receipts::ReceiptEntry& entry, const ListedDocument& document, const Decimal& discount);
// The discount the clerk typed for an applied row; nothing for a row that is not applied.
void keepDiscount(receipts::ReceiptEntry& entry, int row, const Decimal& discount);

// What the document of an application still owes after it: its pending balance less the payment
// and the discount.
Decimal netBalance(const core::ApplyAmountRecord& applied);

}  // namespace vq::entrycontrol

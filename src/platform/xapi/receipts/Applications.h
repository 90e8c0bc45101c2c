#pragma once
// Applications of receipts to a customer's documents: what unposted entries apply to each
// scheduled payment, the amount a receipt applies when none is given, and the checks that no
// application and no advance-credit claim takes a document's balance past zero.

#include "platform/xapi/engine/Rules.h"
#include "platform/xapi/receipts/ReceiptData.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vq::xapi::receipts {

using DocumentKey = std::pair<QString, int>;  // document number, payment number

// What the unposted entries of the customer apply to each of its documents (those of `except`
// left out), and claim of each of its advance credits (as a payment of the credit: a negative
// amount), `except`'s claims included.
std::map<DocumentKey, PendingAmounts> pendingApplications(sql::Database& db, const QString& customer,
                                                          const std::optional<EntryKey>& except);
// Adds a claim of `claim` on the customer's credit `document` to `pending`, as pendingApplications
// counts the stored ones.
void addClaim(sql::Database& db, const QString& customer, const QString& document, const Decimal& claim,
              std::map<DocumentKey, PendingAmounts>& pending);

// The stored application lines (AR0044 records) of one entry, by document.
std::map<DocumentKey, Record> entryApplications(sql::Database& db, const EntryKey& entry);

struct Application {
    Decimal payment;
    Decimal discount;
};

// What a receipt with `unapplied` left applies to a document whose pending balance is
// `balance` with `discount` available: the whole unapplied amount while the balance less the
// discount covers it, else that net balance with the discount taken. A credit balance is
// applied whole. Nothing when nothing can be applied.
std::optional<Application> defaultApplication(const Decimal& balance, const Decimal& discount, const Decimal& unapplied);

// Whether the document's early-payment discount is offered to a receipt of that date: up to and
// on its discount date (a document without one offers it whatever the date).
bool discountOffered(const OpenDocument& document, const QDate& receiptDate);

// Refuses an application line (AR0044 with a payment number) being written into `entry` (an
// AR0042 record) that is not an open document of the line's customer, that takes a discount the
// document no longer offers by the entry's receipt date, or that would take the document's
// balance past zero with the other unposted application lines and advance-credit claims. The
// refusal tells what other entries take of the document from what the line's own entry does.
void checkApplication(engine::WriteContext& line, const Record& entry);

// An advance credit is a document of the customer with a credit balance (AR0036 AMTDUETC below
// zero): a credit note, a prepayment, unapplied cash. Refuses a claim (AR0170) being written into
// `entry` (an AR0042 record) that names a document other than one of the entry customer's
// advance credits, or that claims a negative amount or more than the credit holds less what the
// other unposted claims and applications take of it (the entry's own among them; the refusal
// names them apart from the other entries'). A claim without a document number (a new advance
// credit) is not checked.
void checkClaim(engine::WriteContext& claim, const Record& entry);
// The same checks at a verified put into the claims view `claims` (AR0170) of the claim's
// document and amount, against the composed entry header's customer (nothing is checked while it
// holds no entry with a customer): the document alone, or with `checkAmount` the amount too,
// counting the claims the header holds for a new entry as the entry's own.
void verifyClaim(engine::ViewImpl& claims, const QString& document, const Decimal& claim, bool checkAmount);

}  // namespace vq::xapi::receipts

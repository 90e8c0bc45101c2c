#pragma once
// The stored receipt records as the receipt rules see them, and what the rules keep true:
//
//   - A batch (AR0041) takes entries while it is open (1) or ready to post (7); every write to
//     a batch in another status (posted, deleted, being posted), or to its entries and their
//     details, is refused.
//   - A batch's CNTENTER and AMTENTER are always the count and the AMTRMIT total of its stored
//     entries; its CNTLASTITM never falls below its highest entry number.
//   - An entry (AR0042) carries its totals in the customer's currency: AMTPAYMTC (applied),
//     AMTDISCTC (discount taken) and REMUNAPLTC = AMTRMITTC - AMTPAYMTC (for a miscellaneous
//     receipt AMTRMITTC - distributions - TXTOTTC); REMUNAPL is the same share of AMTRMIT.
//     AMTRMITTC not put is AMTRMIT at the entry's rate; a prepayment's or unapplied cash's is its
//     line's amount. Both amounts are above zero. A receipt is never applied beyond its amount.
//   - A miscellaneous receipt with a tax group and SWCALCTX on has its lines charged the group's
//     taxes (taxes/SalesTax.h) and TXTOTTC their sum, whenever its totals are computed.
//   - An application (an AR0044 line with a payment number) never takes a document's balance
//     past zero, counted with the applications of every other unposted entry; nor does an
//     advance-credit claim (AR0170) take a credit's, the claims counted with the applications.

#include "platform/runtime/Decimal.h"
#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/SessionState.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

namespace vq::xapi::receipts {

using engine::Record;

enum BatchStatus { BatchOpen = 1, BatchDeleted = 2, BatchPosted = 3, BatchPostInProgress = 4, BatchReady = 7 };

enum RemittanceType { Receipt = 1, Prepayment = 2, UnappliedCash = 3, ApplyDocument = 4, MiscReceipt = 5 };

// The key of an entry; detail views call the batch type CODEPAYM, the header CODEPYMTYP.
struct EntryKey {
    QString type;
    std::int64_t batch = 0;
    std::int64_t entry = 0;
};

// The field's value of a record of the view (by field name).
const Value& fieldOf(const engine::ViewDef& def, const Record& record, const char* field);
void setField(const engine::ViewDef& def, Record& record, const char* field, const Value& value);

// The AR version the company runs ("53A", "54A", "55A" ...).
QString receivablesVersion(const engine::SessionState& session);

// The stored batch, or nothing.
std::optional<Record> storedBatch(sql::Database& db, const QString& type, std::int64_t batch);
// Refuses unless the batch exists and takes entries.
void requireWritableBatch(engine::SessionState& session, const QString& type, std::int64_t batch);
// Sets the batch's entry count and total from its stored entries, and raises its last entry
// number to its highest entry.
void storeBatchCounters(sql::Database& db, const QString& type, std::int64_t batch);
// Moves the batch's counters with one entry write, in the write's transaction: `entries` more
// entries (1, 0 or -1), `amount` more in total (refused when the total would be more than its
// field holds), and the last entry number raised to `entry`.
void addToBatchCounters(engine::SessionState& session, const QString& type, std::int64_t batch, int entries,
                        const Decimal& amount, std::int64_t entry);
// The next entry number of a batch: one above its last entry number and its highest entry.
std::int64_t nextEntryNumber(sql::Database& db, const QString& type, std::int64_t batch);

std::optional<Record> storedEntry(sql::Database& db, const EntryKey& key);
// The currencies of an entry (Record of AR0042): its customer's (blank: no customer, or one the
// company does not know) and its batch's (blank: the company's functional currency); it is
// converted into its customer's currency in a multicurrency company where the two differ.
struct EntryCurrencies {
    QString customer;
    QString batch;
    bool converts = false;
};
EntryCurrencies entryCurrencies(engine::SessionState& session, const Record& entry);

// The date an entry's rate is taken for: its RATEDATE, else its receipt date.
QDate rateDateOf(const Record& entry);

// What an entry's application lines (AR0044) add up to.
struct AppliedTotals {
    Decimal applied;
    Decimal discount;
};
// Computes the entry's totals (Record of AR0042) from its stored details (or from `applied`, the
// known totals of its application lines); refuses an entry applied beyond its amount, or whose
// customer amount is not above zero while its amount is. Returns the fields it changed.
std::vector<QString> computeEntryTotals(engine::SessionState& session, Record& entry,
                                        const AppliedTotals* applied = nullptr);
// The same for the stored entry, written back. With `change`, one line's write changed its
// application lines by that much: the stored totals move by it instead of being added up again.
void storeEntryTotals(engine::SessionState& session, const EntryKey& key, const AppliedTotals* change = nullptr);

// The fiscal year ("2026") and period ("03") holding the date; nothing outside the calendar.
std::optional<std::pair<QString, QString>> fiscalPeriodOf(sql::Database& db, const QDate& date);
// Whether the year and period exist in the fiscal calendar.
bool fiscalPeriodExists(sql::Database& db, const QString& year, const QString& period);

// A new number from the document numbering options: the prefix field's text and the counter
// field's number (8 digits), skipping numbers that `table`.`column` already holds; the counter
// moves past the number given.
QString nextDocumentNumber(sql::Database& db, const char* prefixField, const char* counterField,
                           const char* fallbackPrefix, const char* table, const char* column);

// The AR options' default payment code and bank ("" when not set).
QString defaultPaymentCode(sql::Database& db);
QString defaultBank(sql::Database& db);
// A bank's statement currency ("" when there is no such bank).
QString bankCurrency(sql::Database& db, const QString& bank);

// One open scheduled payment of a customer's document (customer currency).
struct OpenDocument {
    QString number;
    int payment = 0;
    int type = 0;  // 1 invoice, 2 debit note, 3 credit note ...
    QString po;
    QString order;
    QDate date;
    QDate due;
    QDate discountDate;
    Decimal original;
    Decimal discount;
    Decimal balance;
};
// Every open scheduled payment of the customer, by document number and payment number.
std::vector<OpenDocument> openDocuments(sql::Database& db, const QString& customer);
std::optional<OpenDocument> openDocument(sql::Database& db, const QString& customer, const QString& number,
                                         int payment);

// The orders the apply-document process lists documents in; each ends by document and payment
// number.
enum class DocumentOrder { Number, PurchaseOrder, DueDate, SalesOrder, DocumentDate, Balance };
// Up to `limit` open scheduled payments of the customer in `order`: those whose value of the
// order's first column is at least `from` (a text, or the stored whole number of a date or an
// amount; Empty: every one), and after `after` (a document of an earlier page) only. Each page
// is one indexed read from where it starts.
std::vector<OpenDocument> openDocumentsPage(sql::Database& db, const QString& customer, DocumentOrder order,
                                            const Value& from, const OpenDocument* after, int limit);

// What unposted entries apply to one scheduled payment.
struct PendingAmounts {
    Decimal payment;
    Decimal discount;
    Decimal adjustment;
    Decimal total() const { return payment + discount + adjustment; }
};

// Amounts in the customer currency are rounded to cents.
Decimal cents(const Decimal& amount);

}  // namespace vq::xapi::receipts

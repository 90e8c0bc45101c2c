// The frame every posting procedure shares: open and compose the receipt views, find the entry's
// batch, let the procedure write and insert its entry, then read the ERP's receipt number back
// when the ERP numbers receipts and record the entry as the batch's last one. Plus the header
// values that several procedures put the same way.
#pragma once

#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptViews.h"

#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vq::receipts {

// The box shown when the entry's batch is gone (posted or deleted meanwhile); `notSaved` says
// what stays unsaved in the window.
void reportMissingBatch(const QString& batchNum, const QString& notSaved = QStringLiteral("The entry has not been saved."));

// When the ERP numbers receipts, the receipt number it gave the entry just inserted, for the
// window's txtReceiptNum.
void takeErpReceiptNumber(xapi::View& entries, PostingResult& result);

// Frame steps after the insert: the number the entry was stored under taken back (a receipt
// number the program made follows it), the receipt-number read-back when the ERP numbers
// receipts, then CNTLASTITM = that entry number and the batch's Update.
void finishEntry(ReceiptViews& v, const ReceiptEntry& entry, PostingResult& result);
// A receipt number the program made for `entry`, made again for the number the ERP stored the
// entry under (`result.entryNumber`) when that is another one.
void followStoredEntry(xapi::View& entries, const ReceiptEntry& entry, PostingResult& result);

// Runs a posting procedure on `entry`. `writeEntry(views)` puts the header and details and
// inserts the entry. The entry is in the ERP once that insert succeeded: a failure before it
// (nothing written) is shown and answers not saved; a failure afterwards is shown and still
// answers saved, so that the window does not offer to save the same entry again. A batch that is
// not found writes nothing, says so and answers not saved.
template <class WriteEntry>
PostingResult postEntry(const char* procedure, const ReceiptEntry& entry, ViewSet set, bool detailsWithApply,
                        WriteEntry&& writeEntry)
{
    PostingResult result;
    result.entryNumber = entry.entryNumber;
    ReceiptViews views;
    bool batchMissing = false;
    const bool inserted = core::erp::reportingFailure(procedure, false, [&] {
        views = ReceiptViews::open(set, detailsWithApply);
        if (!findBatch(*views.batches, entry.batchNumber)) {
            batchMissing = true;
            return false;
        }
        writeEntry(views);
        return true;
    });
    if (batchMissing) reportMissingBatch(entry.batchNumber);
    if (!inserted) return result;
    result.saved = true;
    core::erp::reportingFailure(procedure, [&] { finishEntry(views, entry, result); });
    return result;
}

// Puts each advance credit of `credits` into `claims` and inserts it, held with the new receipt
// of the composed entry header until the header's Insert writes them all. A refused claim raises
// an error whose description names the claim and the ERP's reasons (taken off the session's
// error list).
void holdAdvanceCredits(xapi::View& claims, const std::vector<core::AdvanceCreditRecord>& credits);

// The date in a date box's text; error 13 when it holds none.
QDate dateIn(const QString& boxText);
// The chosen payment code (ReceiptEntry::cboPayType), untrimmed; error 9 when there is none.
QString chosenPaymentCode(const std::optional<QString>& cboPayType);

// Whether the entry's amounts are converted: a multicurrency company and a customer currency
// other than the batch currency.
bool convertsCurrency(const ReceiptEntry& entry);
// The amount in the customer's currency as text "#,###,##0.00": divided by the entry's exchange
// rate when converting (error 11 for a zero rate), else as it is.
QString customerAmount(const Decimal& amount, const ReceiptEntry& entry);
// A receipt header's customer amount: the rate and the converted amount, or the amount alone.
void putReceiptCurrency(xapi::View& header, const ReceiptEntry& entry);
// frmVQ54 on "54A": FISCPER then FISCYR; on "55A": DATEBUS from the posting date.
void putPeriodOrPostingDate(xapi::View& header, const ReceiptEntry& entry);

}  // namespace vq::receipts

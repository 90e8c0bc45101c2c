// The frame every posting procedure shares. In one unit of work against the ERP it opens and
// composes the receipt views, finds the entry's batch and checks that it is still the batch the
// clerk keyed the entry against (its bank and currency), settles the entry number the entry is
// stored under and the receipt number the program made for it, lets the procedure write and
// insert its entry, records the entry as the batch's last one, and commits. The entry is saved
// exactly when that commit succeeded: a refusal or a failure before it keeps nothing (a crash
// too), and what the procedure does after it (reading a number back, readying the views for the
// next entry) is told as what it is, never as the entry not being saved. No box is shown here:
// the result says what the window tells. Plus the header values several procedures put alike.
#pragma once

#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptViews.h"

#include "core/lookups/ErpAccess.h"
#include "platform/runtime/Decimal.h"
#include "platform/xapi/UnitOfWork.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vq::receipts {

// One save in the making: its views, and the entry as it is stored (under the entry number it
// gets, with the receipt number made for that number).
struct Saving {
    ReceiptViews views;
    ReceiptEntry entry;
};

namespace frame {
// The session's error list taken off as one text, oldest first; `error`'s own description when
// the list is empty or cannot be read.
QString erpReasons(const VbError& error);
// Opens the views, finds the batch and checks it against the keyed entry, and settles the numbers
// into `s.entry`; false (with the refusal in `result`) when the batch is gone or changed.
bool start(Saving& s, ViewSet set, bool detailsWithApply, const ReceiptEntry& keyed, PostingResult& result);
// After the procedure's insert: the numbers the entry was stored with into `result`, and with
// `recordLastEntry` CNTLASTITM = its number and the batch's Update.
void finish(Saving& s, PostingResult& result, bool recordLastEntry);
// A failure of the save, into `result`: an ERP refusal as the refusal (the ERP's messages, taken
// off the session's error list); a commit whose fate is unknown, or any other error raised by the
// commit itself (`atCommit`: it may come once the commit was made), as "may have been saved";
// any other error before the commit as the failure of `procedure`.
void takeFailure(const VbError& error, const char* procedure, PostingResult& result, bool atCommit);
// After a commit whose fate is unknown (result.mayBeSaved), the entry is looked for in the
// company's file as it is now, under the numbers `s.entry` was written with: there, and confirmed
// by the disk, the result answers saved under them (and says why it was in doubt); not there, not
// saved; the file not readable (or the disk not confirming it), it stays "may have been saved",
// says so, and notes where it was written (result.perhapsSaved) for the next Save to look first.
void settlePerhapsSaved(const Saving& s, PostingResult& result);
// What the look for an earlier Save of `keyed` whose fate was unknown (keyed.perhapsSaved) found:
// it is there (`result` answers saved under its numbers), it is not (the save goes on), or it
// still cannot be told (`result` says so; nothing is stored).
enum class Earlier { Saved, NotThere, Unknown };
// The look for a save written as `written` whose fate was unknown: there, not there, or nothing
// while the company's file cannot tell (it cannot be read, or the failed commit cannot be settled).
std::optional<bool> lookForSave(const PerhapsSaved& written);
Earlier lookForEarlierSave(const ReceiptEntry& keyed, PostingResult& result);
// For what follows a save found there: the views opened on the batch, the entry as it was stored.
void openAsSaved(Saving& s, ViewSet set, bool detailsWithApply, const ReceiptEntry& keyed, const PostingResult& result);
// A failure after the commit, into `result`: what `step` was and why it failed.
void takeFailureAfterSave(const VbError& error, const QString& step, PostingResult& result);
}  // namespace frame

// Runs a posting procedure on `entry`: `writeEntry(saving)` puts the header and details of
// `saving.entry` into `saving.views` and inserts the entry; then, once the save is committed,
// `afterSave(saving, result)` (nothing by default) does what follows it, a failure of it told as
// `afterSaveStep` failing.
struct NothingAfterSave {
    void operator()(Saving&, PostingResult&) const {}
};
template <class WriteEntry, class AfterSave = NothingAfterSave>
PostingResult postEntry(const char* procedure, const ReceiptEntry& entry, ViewSet set, bool detailsWithApply,
                        WriteEntry&& writeEntry, bool recordLastEntry = true, AfterSave&& afterSave = {},
                        const QString& afterSaveStep = QString())
{
    PostingResult result;
    result.entryNumber = entry.entryNumber;
    Saving saving;
    // An earlier Save of this entry may have been kept: it is looked for before anything is stored.
    const frame::Earlier earlier = entry.perhapsSaved ? frame::lookForEarlierSave(entry, result) : frame::Earlier::NotThere;
    if (earlier == frame::Earlier::Unknown) return result;
    if (earlier == frame::Earlier::Saved) {
        try {
            frame::openAsSaved(saving, set, detailsWithApply, entry, result);
        } catch (const VbError&) {  // NOLINT(bugprone-empty-catch): what follows the save tells its own failure
        }
    } else {
        bool atCommit = false;
        try {
            xapi::UnitOfWork work(core::erp::session());
            if (!frame::start(saving, set, detailsWithApply, entry, result)) return result;
            writeEntry(saving);
            frame::finish(saving, result, recordLastEntry);
            // Named for the session's list of what may be missing, should the company's file be
            // damaged. Whatever this raises may come once the commit was made.
            atCommit = true;
            work.commit(QStringLiteral("receipt %1 (entry %2 of batch %3)")
                            .arg(result.receiptNumber.value_or(QString()), result.entryNumber, entry.batchNumber));
        } catch (const VbError& e) {
            frame::takeFailure(e, procedure, result, atCommit);
            if (result.mayBeSaved) frame::settlePerhapsSaved(saving, result);
            if (!result.saved) {
                result.receiptNumber.reset();
                result.entryNumber = entry.entryNumber;
                return result;
            }
        }
    }
    result.saved = true;
    try {
        afterSave(saving, result);
    } catch (const VbError& e) {
        frame::takeFailureAfterSave(e, afterSaveStep, result);
    }
    return result;
}

// Puts each advance credit of `credits` into `claims` and inserts it, held with the new receipt
// of the composed entry header until the header's Insert writes them all. A refused claim raises
// an error whose description names the claim and the ERP's reasons (taken off the session's
// error list).
void holdAdvanceCredits(xapi::View& claims, const std::vector<core::AdvanceCreditRecord>& credits);

// The date in a date box's text; error 13 when it holds none.
QDate dateIn(const QString& boxText);
// The chosen payment code (ReceiptEntry::paymentCode), untrimmed; error 9 when there is none.
QString chosenPaymentCode(const std::optional<QString>& paymentCode);

// The amount in the customer's currency as text "#,###,##0.00": divided by the entry's exchange
// rate when converting (error 11 for a zero rate), else as it is.
QString customerAmount(const Decimal& amount, const ReceiptEntry& entry);
// A receipt header's customer amount: the rate, the date of the rate and the converted amount,
// or the amount alone.
void putReceiptCurrency(xapi::View& header, const ReceiptEntry& entry);
// A prepayment's or unapplied cash's header: the rate its line's amount is converted at and the
// date of that rate, when converting (so that the ERP keeps that rate).
void putConversionRate(xapi::View& header, const ReceiptEntry& entry);
// frmVQ54 on "54A": FISCPER then FISCYR; on "55A": DATEBUS from the posting date.
void putPeriodOrPostingDate(xapi::View& header, const ReceiptEntry& entry, const QString& arVersion);

}  // namespace vq::receipts

/*
 * Carries the steps every posting shares through postEntry. start checks the keyed entry's batch
 * and derived figures inside the unit of work and settles the entry and receipt numbers into the
 * Saving. finish reads the stored numbers back and records the batch's last entry. takeFailure
 * sorts a raised error into a refusal, a doubtful commit or a procedure failure. A doubtful commit
 * is settled by lookForSave, which reads the entry back and compares it with what was written;
 * when that read fails, the written numbers are kept in PerhapsSaved so that lookForEarlierSave
 * checks them before the next Save stores anything.
 */
#include "receipts/PostingFrame.h"
#include "receipts/General.h"

#include "receipts/DerivedFigures.h"
#include "receipts/EntryNumber.h"

#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/Errors.h"

namespace vq::receipts {

namespace frame {

QString erpReasons(const VbError& error)
{
    QStringList reasons;
    // Reads and clears inside a try. If reading raises partway, the reasons gathered so far stand,
    // and an empty list falls back below.
    try {
        xapi::Errors& errors = core::erp::session().errors();
        for (int i = 0; i < errors.count(); ++i) reasons << errors.item(i).description;
        // Cleared once read, so these reasons do not turn up again in the next failure's text.
        errors.clear();
    } catch (const VbError&) {  // NOLINT(bugprone-empty-catch): the failure's own text stands for it
    }
    // When the session listed nothing, the error's own description is the whole text.
    if (reasons.isEmpty()) reasons << error.description();
    // One reason per line, joined with CR LF like the other texts in this file.
    return reasons.join(QStringLiteral("\r\n"));
}

}  // namespace frame

namespace {

using frame::erpReasons;

// Trimmed, so spaces around a stored value never count as a difference in the comparisons below.
QString trimmedField(xapi::View& view, const char* field) { return vb::Trim(view.get(QLatin1String(field)).toString()); }

// What changed in the batch since the entry was keyed against it: its bank, its currency, or
// both, in the clerk's words; empty when nothing did.
QString batchChange(xapi::View& batch, const ReceiptEntry& keyed)
{
    QStringList changes;
    const QString bank = trimmedField(batch, "IDBANK");
    const QString currency = trimmedField(batch, "CODECURN");
    // Both sides are trimmed, so a code padded on one side only is not reported as a change.
    if (bank != vb::Trim(keyed.bankCode))
        changes << QStringLiteral("its bank is now %1 (it was %2)").arg(bank, vb::Trim(keyed.bankCode));
    if (currency != vb::Trim(keyed.batchCurrency))
        changes << QStringLiteral("its currency is now %1 (it was %2)").arg(currency, vb::Trim(keyed.batchCurrency));
    // If both changed, the result reads "its bank is now B (it was A) and its currency is now …".
    // If neither changed, the text is empty, which start reads as unchanged.
    return changes.join(QStringLiteral(" and "));
}

// Where the save of `written` stored it, under the numbers in `result`.
PerhapsSaved writtenAs(const ReceiptEntry& written, const PostingResult& result)
{
    // The batch comes from the entry as written; the entry and receipt numbers come from the
    // result, where finish read them back.
    return PerhapsSaved{written.batchNumber, result.entryNumber, result.receiptNumber, written.customer.strCustID,
                        written.receiptAmount};
}

// Whether the company's file holds the entry a save wrote as `written` says: its batch and entry
// number, with its customer, amount and receipt number; nothing while a commit that failed can
// still come back (its fate not settled). A read the file refuses raises.
std::optional<bool> holdsEntryAsWritten(const PerhapsSaved& written)
{
    // When makeSavesDurable gives false, the answer is unknown rather than a guess.
    if (!core::erp::session().makeSavesDurable()) return std::nullopt;
    auto entries = core::erp::openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    // Looked up by batch and entry number, both trimmed.
    entries->browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = %2").arg(vb::Trim(written.batchNumber), vb::Trim(written.entryNumber)),
                    true);
    // Nothing is stored under those numbers, so the entry was not saved.
    if (!entries->fetch()) return false;
    // A record under those numbers counts as this entry only if its amount, customer and (when one
    // was written) receipt number all match.
    if (entries->get(QStringLiteral("AMTRMIT")).toDecimal() != written.amount) return false;
    if (trimmedField(*entries, "IDCUST") != vb::Trim(written.customer)) return false;
    // Checked only when the write carried a receipt number; otherwise amount and customer decide.
    if (written.receiptNumber && trimmedField(*entries, "IDRMIT") != vb::Trim(*written.receiptNumber)) return false;
    return true;
}

// Appended to a "may have been saved" text when lookForSave gives no answer. It starts with CR LF
// so it sits on its own line.
const QString kCannotLook = QStringLiteral(
    "\r\nThe company's database cannot tell it now (it cannot be read, or the disk keeps failing to write): the "
    "entry stays on the screen as you keyed it. Save it again in a moment: Save looks for it first and stores it "
    "only if it is not there.");

}  // namespace

namespace frame {

std::optional<bool> lookForSave(const PerhapsSaved& written)
{
    // Any VbError from the read means the file cannot tell. The session's error list is cleared so
    // that those messages stay out of the next refusal's reasons.
    try {
        return holdsEntryAsWritten(written);
    } catch (const VbError&) {  // NOLINT(bugprone-empty-catch): the file cannot be read; told by the caller
        try {
            core::erp::session().errors().clear();
        } catch (const VbError&) {  // NOLINT(bugprone-empty-catch): nothing more to clear
        }
    }
    return std::nullopt;
}

bool start(Saving& s, ViewSet set, bool detailsWithApply, const ReceiptEntry& keyed, PostingResult& result)
{
    // Opened after the caller began its unit of work, so the batch is read as this save sees it.
    s.views = ReceiptViews::open(set, detailsWithApply);
    // A missing batch refuses before anything is written; the caller then returns without
    // committing.
    if (!findBatch(*s.views.batches, keyed.batchNumber)) {
        result.refusal = QStringLiteral("Batch %1 cannot be found. It may have been posted or deleted.\r\n"
                                        "The entry has not been saved.")
                             .arg(keyed.batchNumber);
        return false;
    }
    // Compares the batch's bank and currency with those recorded when the entry was keyed.
    if (const QString change = batchChange(*s.views.batches, keyed); !change.isEmpty()) {
        result.refusal = QStringLiteral("Batch %1 was changed by another user while this entry was keyed: %2.\r\n"
                                        "The entry has not been saved. Check its amounts against the batch as it "
                                        "now is, then save it again.")
                             .arg(keyed.batchNumber, change);
        // Set only for this refusal, not for a missing batch or changed figures.
        result.batchChanged = true;
        return false;
    }
    // Every figure the entry derives from others, worked out once more from the tables as they
    // are inside this save: it is stored only as the clerk saw it.
    ReceiptEntry now = derivedAgain(keyed);
    // Any differing figure refuses the save; the differences are listed one per line.
    if (const QStringList changes = derivedChanges(keyed, now); !changes.isEmpty()) {
        result.refusal = QStringLiteral("The entry's figures, worked out again from the company's tables as they are "
                                        "now, differ from those shown:\r\n%1\r\nThe entry has not been saved. The "
                                        "window shows the figures as they are now; check them and save it again.")
                             .arg(changes.join(QStringLiteral("\r\n")));
        // The recomputed entry is handed back so the window can show the figures as they now are.
        result.derived = std::move(now);
        return false;
    }
    // s.entry is filled only once every check has passed.
    s.entry = keyed;
    // The stored entry number may differ from the keyed one, as chosen by entryNumberToStoreUnder
    // from the entries view.
    s.entry.entryNumber = entryNumberToStoreUnder(*s.views.entries, keyed.entryNumber);
    // A receipt number the program made is remade for the entry number just settled. When the ERP
    // numbers receipts itself, it is left alone, and finish reads the ERP's number back.
    if (keyed.receiptNumberMade && !erpNumbersReceipts())
        s.entry.receiptNumber = receiptNumberToStore(keyed.batchNumber, s.entry.entryNumber, keyed.receiptNumber);
    return true;
}

void finish(Saving& s, PostingResult& result, bool recordLastEntry)
{
    xapi::View& entries = *s.views.entries;
    // Read back from the entries view after the insert, through storedEntryNumber.
    result.entryNumber = storedEntryNumber(entries, s.entry.entryNumber);
    // When the ERP numbers receipts, its number comes from the inserted record. Otherwise the
    // program's number is reported only if it made one; if not, result.receiptNumber is left as it
    // was.
    if (erpNumbersReceipts()) result.receiptNumber = trimmedField(entries, "IDRMIT");
    else if (s.entry.receiptNumberMade) result.receiptNumber = s.entry.receiptNumber;
    if (!recordLastEntry) return;
    // Written in the same unit of work as the insert, using the entry number just read back.
    s.views.batches->put(QStringLiteral("CNTLASTITM"), result.entryNumber);
    s.views.batches->update();
}

void takeFailure(const VbError& error, const char* procedure, PostingResult& result, bool atCommit)
{
    // Checked first, so an ERP refusal is told as not saved even when the commit raised it.
    if (error.number() == xapi::ErpRefusal) {
        result.refusal = erpReasons(error) + QStringLiteral("\r\nThe entry has not been saved.");
        return;
    }
    // A commit whose fate the ERP does not know, or an error raised by the commit itself (it may
    // come once the commit was made): told as what it is, never as not saved.
    if (error.number() == xapi::SaveFateUnknown || atCommit) {
        // SaveFateUnknown gives the session's reasons. Any other error at commit gives its
        // description inside a fixed sentence.
        const QString why = error.number() == xapi::SaveFateUnknown
                                ? erpReasons(error)
                                : QStringLiteral("The save was ended by an unexpected error as it was being kept (%1).")
                                      .arg(error.description());
        result.refusal = why + QStringLiteral("\r\nThe entry may have been saved.");
        // postEntry then calls settlePerhapsSaved to look for the entry.
        result.mayBeSaved = true;
        return;
    }
    // Any other error before the commit is kept as the raw error with the procedure's label;
    // refusal is not touched.
    result.failure = error;
    result.failedIn = core::erp::label(procedure);
}

void settlePerhapsSaved(const Saving& s, PostingResult& result)
{
    // Takes the reason without its "may have been saved" ending, so the outcome below can replace
    // that ending. For example, "X\r\nThe entry may have been saved." gives "X".
    const QString why = result.refusal.section(QStringLiteral("\r\nThe entry may have been saved."), 0, 0);
    // Looked for under the batch of s.entry and the numbers now in result.
    const PerhapsSaved written = writtenAs(s.entry, result);
    const std::optional<bool> there = lookForSave(written);
    // Still unknown: the result stays "may have been saved", keeps where the entry was written for
    // the next Save, and adds kCannotLook.
    if (!there) {
        result.fileUnreadable = true;
        result.perhapsSaved = written;
        result.refusal += kCannotLook;
        return;
    }
    // Either answer settles the doubt.
    result.mayBeSaved = false;
    if (*there) {
        // Found: it counts as saved, the refusal is cleared, and the reason for the doubt moves
        // into afterSave.
        result.saved = true;
        result.refusal.clear();
        result.afterSave = why + QStringLiteral("\r\nThe entry is in it, saved as entry %1.").arg(result.entryNumber);
        return;
    }
    // Not found: the reason for the doubt, followed by a plain not-saved ending.
    result.refusal = why + QStringLiteral("\r\nThe entry is not in it: the entry has not been saved. It stays on the "
                                          "screen as you keyed it; save it again.");
}

Earlier lookForEarlierSave(const ReceiptEntry& keyed, PostingResult& result)
{
    // Precondition: keyed.perhapsSaved holds a value. postEntry calls this only then.
    const PerhapsSaved& earlier = *keyed.perhapsSaved;
    const std::optional<bool> there = lookForSave(earlier);
    // Still unknown: nothing is stored this time, and the same PerhapsSaved is kept so the
    // following Save looks again.
    if (!there) {
        result.mayBeSaved = true;
        result.fileUnreadable = true;
        result.perhapsSaved = earlier;
        result.refusal = QStringLiteral("The entry may have been saved by the earlier Save, as entry %1 of batch %2. "
                                        "Nothing was saved now.")
                             .arg(earlier.entryNumber, earlier.batchNumber) +
                         kCannotLook;
        return Earlier::Unknown;
    }
    // Not there: result is untouched, and the caller stores the entry as new.
    if (!*there) return Earlier::NotThere;
    // Found: result takes the earlier save's numbers, so nothing is written twice.
    result.entryNumber = earlier.entryNumber;
    result.receiptNumber = earlier.receiptNumber;
    result.afterSave = QStringLiteral("The entry was saved by the earlier Save, as entry %1; it is shown as it is "
                                      "stored. Nothing was saved twice.")
                           .arg(earlier.entryNumber);
    return Earlier::Saved;
}

void openAsSaved(Saving& s, ViewSet set, bool detailsWithApply, const ReceiptEntry& keyed, const PostingResult& result)
{
    // s.entry takes the stored numbers before the views open, so afterSave sees the entry as it
    // was saved.
    s.entry = keyed;
    s.entry.entryNumber = result.entryNumber;
    if (result.receiptNumber) s.entry.receiptNumber = *result.receiptNumber;
    s.views = ReceiptViews::open(set, detailsWithApply);
    // Only positions the batch view; the value findBatch returns is not used.
    findBatch(*s.views.batches, keyed.batchNumber);
}

void takeFailureAfterSave(const VbError& error, const QString& step, PostingResult& result)
{
    // Goes into afterSave, never refusal, since the entry is saved. An empty step reads "a step",
    // and an ERP refusal gives the session's reasons instead of the description.
    result.afterSave = QStringLiteral("The entry was saved as entry %1, but %2 failed afterwards:\r\n%3")
                           .arg(result.entryNumber, step.isEmpty() ? QStringLiteral("a step") : step,
                                error.number() == xapi::ErpRefusal ? erpReasons(error) : error.description());
}

}  // namespace frame

QDate dateIn(const QString& boxText) { return vb::CDate(boxText); }

QString chosenPaymentCode(const std::optional<QString>& paymentCode)
{
    // An unset code raises before any field that follows it is put.
    if (!paymentCode) throw VbError::standard(err::SubscriptOutOfRange);
    return *paymentCode;
}

Decimal inBatchCurrency(const Decimal& customerAmount, const ReceiptEntry& entry)
{
    // Multiplies by the customer's rate and rounds to 2 places, half away from zero. For example,
    // 100.00 at rate 1.5 gives 150.00.
    return customerAmount.multiply(entry.customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
}

QString customerAmount(const Decimal& amount, const ReceiptEntry& entry)
{
    if (!entry.convertsCurrency()) return core::Format_Decimals(amount, 2);
    // Converting: the amount is divided by the rate, rounded to 2 places, then formatted. For
    // example, 150.00 at rate 1.5 gives "100.00".
    return core::Format_Decimals(amount.divide(entry.customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero), 2);
}

void putReceiptCurrency(xapi::View& header, const ReceiptEntry& entry)
{
    // When converting, the rate is put first, then AMTRMITTC as text in the customer's currency.
    // Otherwise AMTRMITTC takes the amount unchanged.
    if (entry.convertsCurrency()) {
        putConversionRate(header, entry);
        header.put(QStringLiteral("AMTRMITTC"), customerAmount(entry.receiptAmount, entry));
    } else {
        header.put(QStringLiteral("AMTRMITTC"), entry.receiptAmount);
    }
}

void putConversionRate(xapi::View& header, const ReceiptEntry& entry)
{
    // Not converting: neither rate field is put, and the header keeps what it had.
    if (!entry.convertsCurrency()) return;
    header.put(QStringLiteral("RATEEXCHTC"), entry.customer.sngExchangeRate);
    // RATEDATE is put only when the customer record holds a valid date.
    if (entry.customer.rateDate.isValid()) header.put(QStringLiteral("RATEDATE"), entry.customer.rateDate);
}

void putPeriodOrPostingDate(xapi::View& header, const ReceiptEntry& entry, const QString& arVersion)
{
    // Any other version string puts neither; "52A", for example, leaves the period and the posting
    // date as they were.
    if (arVersion == QStringLiteral("54A")) {
        header.put(QStringLiteral("FISCPER"), vb::Trim(entry.fiscalPeriod));
        header.put(QStringLiteral("FISCYR"), vb::Trim(entry.fiscalYear));
    } else if (arVersion == QStringLiteral("55A")) {
        header.put(QStringLiteral("DATEBUS"), dateIn(entry.postingDate));
    }
}

}  // namespace vq::receipts

// PostReceipts55: a Receipt of frmVQ54 on AR "55A", in the fixed sequence of calls that AR 5.5A
// expects, with boxes of its own for the errors.

#include "receipts/AppliedDocuments.h"
#include "receipts/EntryNumber.h"
#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/lookups/CompanyLookups.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

namespace vq::receipts {

namespace {

// Each of the session's errors in a box of its own, first to last, then the list is cleared;
// without any, the error's description.
void reportErrors(const VbError& error)
{
    try {
        xapi::Errors* errors = core::vqSession ? &core::vqSession->errors() : nullptr;
        if (errors && errors->count() > 0) {
            for (int i = 0; i < errors->count(); ++i) ui::MsgBox(errors->item(i).description, ui::style::OKOnly);
            errors->clear();
            return;
        }
    } catch (const VbError&) {
        // The list cannot be read: the error itself is shown.
    }
    ui::MsgBox(error.description(), ui::style::OKOnly);
}

// Runs `steps`; an error is shown in the boxes above and answers false.
template <class Steps>
bool reporting(Steps&& steps)
{
    try {
        steps();
        return true;
    } catch (const VbError& e) {
        reportErrors(e);
        return false;
    }
}

// The apply-document process for the receipt (steps 21 and 26).
void runApplyProcess(xapi::View& process, const ReceiptEntry& e, const QString& entryNum)
{
    process.put(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
    process.put(QStringLiteral("CNTBTCH"), e.batchNumber);
    process.put(QStringLiteral("CNTITEM"), entryNum);
    process.put(QStringLiteral("IDCUST"), e.customer.strCustID);
    process.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
    process.putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
    process.process();
}

}  // namespace

PostingResult PostReceipts55(const ReceiptEntry& e)
{
    PostingResult result;
    result.entryNumber = e.entryNumber;
    ReceiptViews v;
    // Steps 1 to 23: up to the entry's insert nothing is written.
    const bool inserted = reporting([&] {
        v = ReceiptViews::open(ViewSet::Full, true);
        xapi::View& batch = *v.batches;
        xapi::View& entry = *v.entries;
        xapi::View& process = *v.apply;
        batch.exists();
        batch.recordClear();
        batch.putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
        entry.putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
        v.lines->putWithoutVerification(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
        v.details->putWithoutVerification(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
        v.adjustments->putWithoutVerification(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
        process.putWithoutVerification(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
        batch.putWithoutVerification(QStringLiteral("CNTBTCH"), e.batchNumber);  // 4
        batch.read();
        batch.putWithoutVerification(QStringLiteral("PROCESSCMD"), QStringLiteral("2"));
        batch.process();
        process.cancel();  // 5
        entry.exists();    // 6
        entry.putWithoutVerification(QStringLiteral("CNTITEM"), e.entryNumber);
        entry.browse(QString(), true);
        entry.fetch();
        entry.exists();
        batch.read();  // 7
        entry.exists();  // 8
        entry.init();
        process.cancel();  // 9
        entry.exists();    // 10
        batch.browse(QStringLiteral("((CODEPYMTYP = \"CA\") AND ((BATCHSTAT = 1) OR (BATCHSTAT = 7)))"), true);  // 11
        batch.read();
        entry.exists();  // 12
        entry.init();
        process.cancel();  // 13
        entry.exists();    // 14
        entry.put(QStringLiteral("IDCUST"), e.customer.strCustID);  // 15
        entry.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        entry.put(QStringLiteral("DATEBUS"), dateIn(e.postingDate));
        entry.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        // The entry keeps the number the window shows and what the clerk keyed for it, as on
        // the other AR versions.
        entry.put(QStringLiteral("CNTITEM"), e.entryNumber);
        entry.put(QStringLiteral("RMITTYPE"), 1);
        entry.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        entry.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.reference));
        entry.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        QString code = vb::Trim(chosenPaymentCode(e.paymentCode));
        if (code.isEmpty()) code = core::Return_DefaultPaymentCode();
        entry.put(QStringLiteral("CODEPAYM"), code);
        v.details->cancel();  // 16
        entry.putWithoutVerification(QStringLiteral("PROCESSCMD"), QStringLiteral("0"));  // 17
        entry.process();
        process.cancel();  // 18
        entry.put(QStringLiteral("AMTRMIT"), e.receiptAmount);  // 19
        putReceiptCurrency(entry, e);                               // 20
        runApplyProcess(process, e, e.entryNumber);                 // 21
        AppliedDocumentReader reader(process);
        for (const core::ApplyAmountRecord& applied : e.applications) {  // 22
            process.putWithoutVerification(QStringLiteral("CNTITEM"), e.entryNumber);
            process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-applied.Row));
            reader.read(applied);
            process.put(QStringLiteral("APPLY"), QStringLiteral("Y"));
            process.exists();
            process.exists();
            putApplication(process, applied);
            process.exists();
            process.update();
        }
        holdAdvanceCredits(*v.claims, e.advanceCredits);
        entry.insert();  // 23
        result.entryNumber = storedEntryNumber(entry, result.entryNumber);
        followStoredEntry(entry, e, result);
        takeErpReceiptNumber(entry, result);
    });
    if (!inserted) return result;
    result.saved = true;
    // Steps 24 to 30 make the views ready for a following entry; the entry is saved whatever
    // they meet.
    reporting([&] {
        xapi::View& entry = *v.entries;
        v.apply->cancel();  // 24
        entry.exists();     // 25
        runApplyProcess(*v.apply, e, result.entryNumber);  // 26
        v.batches->read();                                  // 27
        entry.putWithoutVerification(QStringLiteral("CNTITEM"), result.entryNumber);  // 28
        entry.exists();
        entry.init();
        v.apply->cancel();  // 29
        entry.exists();     // 30
    });
    return result;
}

}  // namespace vq::receipts

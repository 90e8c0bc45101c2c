// PostReceipts55: a Receipt of frmVQ54 on AR "55A", in the fixed sequence of calls that AR 5.5A
// expects, through the posting frame: steps 1 to 23 are the save, 24 to 30 ready the views for a
// following entry once it is saved.

#include "receipts/AppliedDocuments.h"
#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/lookups/CompanyLookups.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// The apply-document process for the receipt (steps 21 and 26).
void runApplyProcess(xapi::View& process, const ReceiptEntry& e, const QString& entryNum)
{
    // Puts the payment type, batch, entry number, customer and amount with verification, then
    // PROTYPE without it, and runs the process; step 21 passes the keyed entry number and step 26
    // passes the number the ERP stored the entry under.
    process.put(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
    process.put(QStringLiteral("CNTBTCH"), e.batchNumber);
    process.put(QStringLiteral("CNTITEM"), entryNum);
    process.put(QStringLiteral("IDCUST"), e.customer.strCustID);
    process.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
    process.putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
    process.process();
}

}  // namespace

// postEntry gets the procedure name, the keyed entry, the Full view set (which opens the claims
// view that step 22 needs for holdAdvanceCredits), the save lambda, the lambda that readies the
// views, and a text naming that second stage.
PostingResult PostReceipts55(const ReceiptEntry& keyed)
{
    // Steps 1 to 23: up to the entry's insert nothing is written.
    const auto writeEntry = [](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptViews& v = s.views;
        xapi::View& batch = *v.batches;
        xapi::View& entry = *v.entries;
        xapi::View& process = *v.apply;
        // Every view that carries a payment type, the apply process included, is set to cash
        // ("CA") before the batch number goes in, so each later read and browse works on cash
        // receipts.
        batch.exists();
        batch.recordClear();
        batch.putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
        entry.putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
        v.lines->putWithoutVerification(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
        v.details->putWithoutVerification(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
        v.adjustments->putWithoutVerification(QStringLiteral("CODEPAYM"), QStringLiteral("CA"));
        process.putWithoutVerification(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
        // The batch is read by its number and then processed with PROCESSCMD "2" before the entry
        // views are touched.
        batch.putWithoutVerification(QStringLiteral("CNTBTCH"), e.batchNumber);  // 4
        batch.read();
        batch.putWithoutVerification(QStringLiteral("PROCESSCMD"), QStringLiteral("2"));
        batch.process();
        process.cancel();  // 5
        entry.exists();    // 6
        // The entry view is positioned on the keyed entry number through an unfiltered browse and
        // fetch, and is then checked again.
        entry.putWithoutVerification(QStringLiteral("CNTITEM"), e.entryNumber);
        entry.browse(QString(), true);
        entry.fetch();
        entry.exists();
        batch.read();  // 7
        entry.exists();  // 8
        entry.init();
        process.cancel();  // 9
        entry.exists();    // 10
        // The batch view is browsed over cash batches with status 1 or 7 only, then read again
        // before the entry is initialised a second time.
        batch.browse(QStringLiteral("((CODEPYMTYP = \"CA\") AND ((BATCHSTAT = 1) OR (BATCHSTAT = 7)))"), true);  // 11
        batch.read();
        entry.exists();  // 12
        entry.init();
        process.cancel();  // 13
        entry.exists();    // 14
        // The header is taken from the keyed entry: the customer, both dates through dateIn, and
        // the trimmed payer, description, reference and receipt number.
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
        // A chosen code that trims to empty falls back to the company's default payment code, so
        // CODEPAYM is never put empty from here.
        QString code = vb::Trim(chosenPaymentCode(e.paymentCode));
        if (code.isEmpty()) code = core::Return_DefaultPaymentCode();
        entry.put(QStringLiteral("CODEPAYM"), code);
        v.details->cancel();  // 16
        // The entry is processed with PROCESSCMD "0" before the amount and currency go in at steps
        // 19 and 20.
        entry.putWithoutVerification(QStringLiteral("PROCESSCMD"), QStringLiteral("0"));  // 17
        entry.process();
        process.cancel();  // 18
        entry.put(QStringLiteral("AMTRMIT"), e.receiptAmount);  // 19
        putReceiptCurrency(entry, e);                               // 20
        runApplyProcess(process, e, e.entryNumber);                 // 21
        AppliedDocumentReader reader(process);
        // Each applied document is keyed by its grid row negated (Row 3 gives CNTKEY "-3"), read,
        // marked APPLY "Y", given its payment and discount, and updated; with no applications the
        // loop is skipped and only the claims and the insert follow.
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
        // The claims go into their view before the insert, so they are written together with the
        // entry.
        holdAdvanceCredits(*v.claims, e.advanceCredits);
        // The insert is the step that stores the entry; everything before it only prepares the
        // views.
        entry.insert();  // 23
    };
    // Steps 24 to 30 make the views ready for a following entry; the entry is saved whatever
    // they meet.
    const auto readyViews = [](Saving& s, PostingResult& result) {
        const ReceiptEntry& e = s.entry;
        ReceiptViews& v = s.views;
        xapi::View& entry = *v.entries;
        // Works from result.entryNumber, the number the ERP stored the entry under, rather than
        // the keyed one, so the views follow the saved entry.
        v.apply->cancel();  // 24
        entry.exists();     // 25
        runApplyProcess(*v.apply, e, result.entryNumber);  // 26
        v.batches->read();                                  // 27
        entry.putWithoutVerification(QStringLiteral("CNTITEM"), result.entryNumber);  // 28
        entry.exists();
        entry.init();
        v.apply->cancel();  // 29
        entry.exists();     // 30
    };
    return postEntry("PostReceipts55", keyed, ViewSet::Full, true, writeEntry, false, readyViews,
                     QStringLiteral("readying the entry views for the next receipt"));
}

}  // namespace vq::receipts

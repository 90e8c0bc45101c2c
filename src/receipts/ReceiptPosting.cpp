// PostReceipts (frmVQ) and PostReceipts54 (frmVQ54 on "54A"): a Receipt entry with the
// documents it applies, through the posting frame.

#include "receipts/AppliedDocuments.h"
#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/lookups/CompanyLookups.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

// What the two windows' receipts differ in.
struct ReceiptSource {
    QString payer;
    QString paymentCode;
    QString processEntry;  // CNTITEM of the apply-document process
    const QString* reference = nullptr;  // frmVQ54: the reference box
    xapi::View* claims = nullptr;        // frmVQ54: the advance credits claimed, written with it
};

void putReceiptHeader(xapi::View& h, const ReceiptEntry& e, const ReceiptSource& source)
{
    h.init();
    h.put(QStringLiteral("CNTITEM"), e.entryNumber);
    h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
    h.put(QStringLiteral("RMITTYPE"), 1);
    h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
    h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
    h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
    h.put(QStringLiteral("AMTRMIT"), e.receiptAmount);
    h.put(QStringLiteral("FISCPER"), vb::Trim(e.fiscalPeriod));
    h.put(QStringLiteral("FISCYR"), vb::Trim(e.fiscalYear));
    h.put(QStringLiteral("TEXTPAYOR"), source.payer);
    h.put(QStringLiteral("CODEPAYM"), source.paymentCode);
    // The reference the clerk typed for the receipt is kept with it.
    if (source.reference) h.put(QStringLiteral("TXTRMITREF"), *source.reference);
    putReceiptCurrency(h, e);
}

// Runs the apply-document process for the receipt and applies each document with the payment and
// discount the entry holds for it.
void applyDocuments(ReceiptViews& v, const ReceiptEntry& e, const ReceiptSource& source)
{
    xapi::View& process = *v.apply;
    process.browse(QString(), true);
    process.fetch();
    auto putContext = [&] {
        process.putWithoutVerification(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
        process.putWithoutVerification(QStringLiteral("CNTBTCH"), e.batchNumber);
        process.putWithoutVerification(QStringLiteral("CNTITEM"), source.processEntry);
    };
    putContext();
    process.putWithoutVerification(QStringLiteral("IDCUST"), e.customer.strCustID);
    process.putWithoutVerification(QStringLiteral("AMTRMIT"), e.receiptAmount);
    process.process();
    AppliedDocumentReader reader(process);
    for (const core::ApplyAmountRecord& applied : e.applications) {
        putContext();
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-applied.Row));
        process.putWithoutVerification(QStringLiteral("AMTRMIT"), e.receiptAmount);
        reader.read(applied);
        process.put(QStringLiteral("APPLY"), QStringLiteral("Y"));
        putApplication(process, applied);
        process.update();
    }
}

void writeReceipt(ReceiptViews& v, const ReceiptEntry& e, const ReceiptSource& source)
{
    putReceiptHeader(*v.entries, e, source);
    applyDocuments(v, e, source);
    if (source.claims) holdAdvanceCredits(*source.claims, e.advanceCredits);
    v.entries->insert();
}

// A Receipt of frmVQ54 on "54A", with the advance credits it claims.
PostingResult postReceipts54A(const ReceiptEntry& keyed)
{
    return postEntry("PostReceipts54", keyed, ViewSet::Full, true, [](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptSource source;
        source.payer = vb::Trim(e.payer);
        source.paymentCode = vb::Trim(chosenPaymentCode(e.paymentCode));
        if (source.paymentCode.isEmpty()) source.paymentCode = core::Return_DefaultPaymentCode();
        source.processEntry = QStringLiteral("0");
        const QString reference = vb::Trim(e.reference);
        source.reference = &reference;
        source.claims = s.views.claims.get();
        writeReceipt(s.views, e, source);
    });
}

}  // namespace

PostingResult PostReceipts(const ReceiptEntry& keyed, const PostingContext&)
{
    return postEntry("PostReceipts", keyed, ViewSet::Short, false, [](Saving& s) {
        const ReceiptEntry& e = s.entry;
        ReceiptSource source;
        source.payer = vb::Trim(e.payer);
        source.paymentCode = chosenPaymentCode(e.paymentCode);
        source.processEntry = e.entryNumber;
        writeReceipt(s.views, e, source);
    });
}

PostingResult PostReceipts54(const ReceiptEntry& keyed, const PostingContext& context)
{
    return context.arVersion == QStringLiteral("55A") ? PostReceipts55(keyed) : postReceipts54A(keyed);
}

}  // namespace vq::receipts

// PostReceipts (frmVQ) and PostReceipts54 (frmVQ54 on "54A"): a Receipt entry with the
// documents it applies, through the posting frame.

#include "receipts/AppliedDocuments.h"
#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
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
    bool postAppliedAmounts = false;     // frmVQ54: the amounts the clerk applied
    xapi::View* claims = nullptr;        // frmVQ54: the advance credits claimed, written with it
};

void putReceiptHeader(xapi::View& h, EntryWindowControls& w, const ReceiptSource& source, const QString& batchCurrency)
{
    h.init();
    h.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
    h.put(QStringLiteral("TEXTRMIT"), vb::Trim(w.txtEntDesc().text()));
    h.put(QStringLiteral("RMITTYPE"), 1);
    h.put(QStringLiteral("IDCUST"), core::g_strCustID);
    h.put(QStringLiteral("DATERMIT"), dateIn(w.kqeEnDate()));
    h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
    h.put(QStringLiteral("AMTRMIT"), core::g_dblReceiptAmount);
    h.put(QStringLiteral("FISCPER"), vb::Trim(w.cboPeriod().currentText()));
    h.put(QStringLiteral("FISCYR"), vb::Trim(w.cboYear().currentText()));
    h.put(QStringLiteral("TEXTPAYOR"), source.payer);
    h.put(QStringLiteral("CODEPAYM"), source.paymentCode);
    // The reference the clerk typed for the receipt is kept with it.
    if (source.reference) h.put(QStringLiteral("TXTRMITREF"), *source.reference);
    putReceiptCurrency(h, batchCurrency);
}

// Runs the apply-document process for the receipt and marks each applied document.
void applyDocuments(ReceiptViews& v, EntryWindowControls& w, const ReceiptSource& source)
{
    xapi::View& process = *v.apply;
    process.browse(QString(), true);
    process.fetch();
    auto putContext = [&] {
        process.putWithoutVerification(QStringLiteral("PAYMTYPE"), QStringLiteral("CA"));
        process.putWithoutVerification(QStringLiteral("CNTBTCH"), core::g_strBatchNum);
        process.putWithoutVerification(QStringLiteral("CNTITEM"), source.processEntry);
    };
    putContext();
    process.putWithoutVerification(QStringLiteral("IDCUST"), core::g_strCustID);
    process.putWithoutVerification(QStringLiteral("AMTRMIT"), core::g_dblReceiptAmount);
    process.process();
    for (int i = 0; i < core::g_intApplyCount; ++i) {
        if (i >= static_cast<int>(core::g_arrApplyKeys.size())) throw VbError::standard(err::SubscriptOutOfRange);
        const int row = core::g_arrApplyKeys[static_cast<std::size_t>(i)];
        putContext();
        process.putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-row));
        process.putWithoutVerification(QStringLiteral("AMTRMIT"), core::g_dblReceiptAmount);
        readAppliedDocument(process, w.msfgVQ(), row);
        process.put(QStringLiteral("APPLY"), QStringLiteral("Y"));
        // The amount the clerk applied to the document (the 5.4 window keeps it per document).
        if (source.postAppliedAmounts && i < static_cast<int>(core::g_arrApplyAmounts.size())) {
            const QString amount = vb::Trim(core::g_arrApplyAmounts[static_cast<std::size_t>(i)].Amount);
            if (!amount.isEmpty()) process.putWithoutVerification(QStringLiteral("PAYMAMT"), amount);
            putTakenDiscount(process, w.msfgVQ(), row);
        }
        process.update();
    }
}

void writeReceipt(ReceiptViews& v, EntryWindowControls& w, const ReceiptSource& source, const QString& batchCurrency)
{
    putReceiptHeader(*v.entries, w, source, batchCurrency);
    applyDocuments(v, w, source);
    if (source.claims) holdAdvanceCredits(*source.claims);
    v.entries->insert();
}

// A Receipt of frmVQ54 on "54A", with the advance credits it claims.
bool postReceipts54A(const QString& batchCurrency)
{
    return postEntry<frmVQ54Controls>("PostReceipts54", ViewSet::Full, true, [&](ReceiptViews& v, frmVQ54Controls& w) {
        ReceiptSource source;
        source.payer = vb::Trim(w.txtPayer().text());
        source.paymentCode = vb::Trim(chosenPaymentCode(w.cboPayType()));
        if (source.paymentCode.isEmpty()) source.paymentCode = core::Return_DefaultPaymentCode();
        source.processEntry = QStringLiteral("0");
        const QString reference = vb::Trim(w.kqeReference().text());
        source.reference = &reference;
        source.postAppliedAmounts = true;
        source.claims = v.claims.get();
        writeReceipt(v, w, source, batchCurrency);
    });
}

}  // namespace

bool PostReceipts(const QString& batchCurrency)
{
    return postEntry<frmVQControls>("PostReceipts", ViewSet::Short, false, [&](ReceiptViews& v, frmVQControls& w) {
        ReceiptSource source;
        source.payer = vb::Trim(w.txtCustomerName().text());
        source.paymentCode = chosenPaymentCode(w.cboPayType());
        source.processEntry = core::g_strEntryNum;
        writeReceipt(v, w, source, batchCurrency);
    });
}

bool PostReceipts54(const QString& batchCurrency)
{
    const bool posted = core::g_strARVersion == QStringLiteral("55A") ? PostReceipts55(batchCurrency) : postReceipts54A(batchCurrency);
    if (posted) core::g_arrAdvanceCredits.clear();
    return posted;
}

}  // namespace vq::receipts

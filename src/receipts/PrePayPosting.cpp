// Post_PrePay (frmVQ) and Post_PrePay54 (frmVQ54): a Prepayment entry with its one detail line,
// applied to a document of the customer; Get_PrePayDocNum reads the number the ERP gave it.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kPrepayment = 2;

// The detail line of a prepayment, applied to `applyTo`; the line is held until its header is
// inserted.
void insertPrepaymentLine(xapi::View& line, const Decimal& amount, const QString& applyTo, const ReceiptEntry& e)
{
    line.put(QStringLiteral("IDCUST"), e.customer.strCustID);
    line.put(QStringLiteral("TRXTYPE"), short(57));
    line.put(QStringLiteral("AMTPAYM"), customerAmount(amount, e));
    line.put(QStringLiteral("CDAPPLYTO"), kPrepayment);
    line.put(QStringLiteral("IDDOCMTCH"), applyTo);
    line.insert();
}

void startRecord(xapi::View& view, bool generate)
{
    if (generate) {
        view.recordClear();
        view.recordGenerate(false);
    } else {
        view.init();
    }
}

// The saved prepayment's document number, for the window to show.
void takeDocumentNumber(PostingResult& result, const ReceiptEntry& e, const QString& companySlot)
{
    if (result.saved) result.documentNumber = Get_PrePayDocNum(e.batchNumber, result.entryNumber, companySlot);
}

}  // namespace

PostingResult Post_PrePay(const ReceiptEntry& e, const QString& companySlot)
{
    PostingResult result = postEntry("Post_PrePay", e, ViewSet::Short, false, [&](ReceiptViews& v) {
        const Decimal& amount = e.receiptAmount;
        const QString applyTo = vb::Trim(e.applyTo);
        xapi::View& h = *v.entries;
        h.init();
        h.put(QStringLiteral("RMITTYPE"), kPrepayment);
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        h.put(QStringLiteral("FISCYR"), vb::Trim(e.fiscalYear));
        h.put(QStringLiteral("FISCPER"), vb::Trim(e.fiscalPeriod));
        const bool olderAR = core::g_strARVersion == QStringLiteral("52A") || core::g_strARVersion == QStringLiteral("53A");
        h.put(olderAR ? QStringLiteral("IDINVCMTCH") : QStringLiteral("DOCNBR"), applyTo);
        h.put(QStringLiteral("DOCTYPE"), kPrepayment);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        startRecord(*v.details, core::g_strARVersion == QStringLiteral("53A"));
        insertPrepaymentLine(*v.details, amount, applyTo, e);
        h.insert();
    });
    takeDocumentNumber(result, e, companySlot);
    return result;
}

PostingResult Post_PrePay54(const ReceiptEntry& e, const QString& companySlot)
{
    PostingResult result = postEntry("Post_PrePay54", e, ViewSet::Short, false, [&](ReceiptViews& v) {
        const Decimal& amount = e.receiptAmount;
        const QString applyTo = vb::Trim(e.applyTo);
        xapi::View& h = *v.entries;
        startRecord(h, true);
        h.put(QStringLiteral("RMITTYPE"), kPrepayment);
        h.put(QStringLiteral("CNTITEM"), e.entryNumber);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(e.description));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(e.reference));
        h.put(QStringLiteral("DATERMIT"), dateIn(e.entryDate));
        h.put(QStringLiteral("IDCUST"), e.customer.strCustID);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(e.receiptNumber));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        putPeriodOrPostingDate(h, e);
        h.put(QStringLiteral("DOCNBR"), vb::Trim(e.documentNumber));
        h.put(QStringLiteral("DOCTYPE"), kPrepayment);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(e.payer));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(e.paymentCode)));
        h.put(QStringLiteral("IDINVCMTCH"), applyTo);
        // The line goes in with its header, so that a refused line leaves no header behind.
        startRecord(*v.details, true);
        insertPrepaymentLine(*v.details, amount, applyTo, e);
        h.insert();
    });
    takeDocumentNumber(result, e, companySlot);
    return result;
}

std::optional<QString> Get_PrePayDocNum(const QString& strBatchNum, const QString& strEntryNum, const QString& companySlot)
{
    std::optional<QString> shown;
    core::erp::reportingFailure("Get_PrePayDocNum", [&] {
        ReceiptViews v = ReceiptViews::open(ViewSet::Short, false);
        const bool openOnly = openBatchesOnly(companySlot);
        v.batches->browse(listedBatchFilter(openOnly, strBatchNum), true);
        if (!v.batches->fetch()) return;
        const QString filter = entryFilter(strBatchNum, strEntryNum);
        v.entries->browse(filter, true);
        if (!v.entries->fetch()) return;
        v.details->init();
        v.details->setOrder(0);
        v.details->browse(filter, true);
        if (!v.details->fetch()) return;
        if (core::isAR54Version(core::g_strARVersion))
            shown = QStringLiteral(" ") + vb::Trim(v.entries->get(QStringLiteral("DOCNBR")).toString());
        else
            shown = QStringLiteral(" ") + vb::Trim(v.details->get(QStringLiteral("IDINVC")).toString());
    });
    return shown;
}

}  // namespace vq::receipts

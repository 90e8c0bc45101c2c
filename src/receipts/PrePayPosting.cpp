// Post_PrePay (frmVQ) and Post_PrePay54 (frmVQ54): a Prepayment entry with its one detail line,
// applied to a document of the customer; Get_PrePayDocNum shows the number the ERP gave it.

#include "receipts/General.h"
#include "receipts/PostingFrame.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "platform/runtime/VbConvert.h"

namespace vq::receipts {

namespace {

constexpr short kPrepayment = 2;

// The amount box as the clerk typed it, grouping allowed; 0 when it holds no number.
Decimal typedAmount(EntryWindowControls& w)
{
    QString text = w.kqeAmount().text();
    return core::Return_Amount(text);
}

// The detail line of a prepayment, applied to `applyTo`; the line is held until its header is
// inserted.
void insertPrepaymentLine(xapi::View& line, const Decimal& amount, const QString& applyTo, const QString& batchCurrency)
{
    line.put(QStringLiteral("IDCUST"), core::g_strCustID);
    line.put(QStringLiteral("TRXTYPE"), short(57));
    line.put(QStringLiteral("AMTPAYM"), customerAmount(amount, batchCurrency));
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

}  // namespace

bool Post_PrePay(const QString& batchCurrency, const QString& companySlot)
{
    const bool posted = postEntry<frmVQControls>("Post_PrePay", ViewSet::Short, false, [&](ReceiptViews& v, frmVQControls& w) {
        const Decimal amount = typedAmount(w);
        const QString applyTo = vb::Trim(w.txtPrePay().text());
        xapi::View& h = *v.entries;
        h.init();
        h.put(QStringLiteral("RMITTYPE"), kPrepayment);
        h.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(w.txtEntDesc().text()));
        h.put(QStringLiteral("DATERMIT"), dateIn(w.kqeEnDate()));
        h.put(QStringLiteral("IDCUST"), core::g_strCustID);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        h.put(QStringLiteral("FISCYR"), vb::Trim(w.cboYear().currentText()));
        h.put(QStringLiteral("FISCPER"), vb::Trim(w.cboPeriod().currentText()));
        const bool olderAR = core::g_strARVersion == QStringLiteral("52A") || core::g_strARVersion == QStringLiteral("53A");
        h.put(olderAR ? QStringLiteral("IDINVCMTCH") : QStringLiteral("DOCNBR"), applyTo);
        h.put(QStringLiteral("DOCTYPE"), kPrepayment);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(w.txtCustomerName().text()));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(w.cboPayType())));
        startRecord(*v.details, core::g_strARVersion == QStringLiteral("53A"));
        insertPrepaymentLine(*v.details, amount, applyTo, batchCurrency);
        h.insert();
    });
    if (posted) Get_PrePayDocNum(companySlot);
    return posted;
}

bool Post_PrePay54(const QString& batchCurrency, const QString& companySlot)
{
    const bool posted = postEntry<frmVQ54Controls>("Post_PrePay54", ViewSet::Short, false, [&](ReceiptViews& v, frmVQ54Controls& w) {
        const Decimal amount = typedAmount(w);
        const QString applyTo = vb::Trim(w.kqeTaxGroup().text());
        xapi::View& h = *v.entries;
        startRecord(h, true);
        h.put(QStringLiteral("RMITTYPE"), kPrepayment);
        h.put(QStringLiteral("CNTITEM"), core::g_strEntryNum);
        h.put(QStringLiteral("TEXTRMIT"), vb::Trim(w.txtEntDesc().text()));
        h.put(QStringLiteral("TXTRMITREF"), vb::Trim(w.kqeReference().text()));
        h.put(QStringLiteral("DATERMIT"), dateIn(w.kqeEnDate()));
        h.put(QStringLiteral("IDCUST"), core::g_strCustID);
        h.put(QStringLiteral("IDRMIT"), vb::Trim(w.txtReceiptNum().text()));
        h.put(QStringLiteral("AMTRMIT"), core::Format_Decimals(amount, 2));
        putPeriodOrPostingDate(h, w);
        h.put(QStringLiteral("DOCNBR"), vb::Trim(w.lblDocNum().text()));
        h.put(QStringLiteral("DOCTYPE"), kPrepayment);
        h.put(QStringLiteral("TEXTPAYOR"), vb::Trim(w.txtPayer().text()));
        h.put(QStringLiteral("CODEPAYM"), vb::Trim(chosenPaymentCode(w.cboPayType())));
        h.put(QStringLiteral("IDINVCMTCH"), applyTo);
        // The line goes in with its header, so that a refused line leaves no header behind.
        startRecord(*v.details, true);
        insertPrepaymentLine(*v.details, amount, applyTo, batchCurrency);
        h.insert();
    });
    if (posted) Get_PrePayDocNum(companySlot);
    return posted;
}

void Get_PrePayDocNum(const QString& companySlot)
{
    core::erp::reportingFailure("Get_PrePayDocNum", [&] {
        ReceiptViews v = ReceiptViews::open(ViewSet::Short, false);
        const bool openOnly = openBatchesOnly(companySlot);
        v.batches->browse(listedBatchFilter(openOnly), true);
        if (!v.batches->fetch()) return;
        v.entries->browse(currentEntryFilter(), true);
        if (!v.entries->fetch()) return;
        v.details->init();
        v.details->setOrder(0);
        v.details->browse(currentEntryFilter(), true);
        if (!v.details->fetch()) return;
        if (core::isAR54Version(core::g_strARVersion))
            frmVQ54Controls::current().lblDocNum().setText(QStringLiteral(" ") + vb::Trim(v.entries->get(QStringLiteral("DOCNBR")).toString()));
        else
            frmVQControls::current().lblPrePayDocNo().setText(QStringLiteral(" ") + vb::Trim(v.details->get(QStringLiteral("IDINVC")).toString()));
    });
}

}  // namespace vq::receipts

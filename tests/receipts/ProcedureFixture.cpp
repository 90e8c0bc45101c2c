#include "ProcedureFixture.h"

#include "core/lookups/CustomerLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
#include "vqadmin/demo/DemoLoader.h"

namespace vq::test {

using xapi::support::text;

void ReceiptProcedureTest::SetUp()
{
    core::resetGlobals();
    site.emplace(xapi::demo::DemoSite::create());
}

void ReceiptProcedureTest::TearDown()
{
    for (const char* c : {"SAMLTD", "SAMINC", "OLDLTD"}) xapi::support::expectConsistent(*site, c);
    window54.reset();
    windowVQ.reset();
    core::resetGlobals();
}

void ReceiptProcedureTest::signOn(const QString& companyId)
{
    company = companyId;
    core::vqSession = site->open(companyId);
    for (const xapi::Application& a : core::vqSession->applications())
        if (a.programId == QStringLiteral("AR")) core::g_strARVersion = a.version;
    if (core::g_strARVersion == QStringLiteral("54A") || core::g_strARVersion == QStringLiteral("55A"))
        window54 = std::make_unique<FakeWindow54>();
    else
        windowVQ = std::make_unique<FakeWindowVQ>();
    core::g_arrPaymentCodes.clear();
    auto codes = core::vqSession->openView("AR0012", "AR");
    codes->browse("(ACTVSW = 1)", true);
    while (codes->fetch())
        core::g_arrPaymentCodes.push_back({codes->get("PAYMCODE").toString(), text(*codes, "TEXTDESC"), 0});
}

receipts::EntryWindowControls& ReceiptProcedureTest::window()
{
    if (window54) return *window54;
    return *windowVQ;
}

QString ReceiptProcedureTest::demoBatch(const QString& description)
{
    auto b = core::vqSession->openView("AR0041", "AR");
    b->browse("BATCHDESC = \"" + description + "\"", true);
    return b->fetch() ? text(*b, "CNTBTCH") : QString();
}

void ReceiptProcedureTest::keyEntry(const QString& customer, const QString& amount, TransType type)
{
    core::g_strBatchNum = demoBatch("Receipts - new");
    core::g_strEntryNum = QString::number(storedBatch()->get("CNTLASTITM").toInt() + 1);
    if (!customer.isEmpty()) core::Get_SelectedCustomer(customer, batchCurrency());
    core::g_dblReceiptAmount = *Decimal::parse(amount);
    const QDate today = site->today();
    const int periods = core::vqSession->company().fiscalPeriods;
    auto key = [&](auto& w) {
        w.entryDescription.setText("Test entry");
        w.entryDate.setText(vb::ShortDate(today));
        w.year.addItem(QString::number(today.year()));
        w.period.addItem(QString("%1").arg(xapi::demo::fiscalPeriodOf(today, periods), 2, 10, QLatin1Char('0')));
        for (const core::PayCodeRecord& code : core::g_arrPaymentCodes) w.paymentCode.addItem(code.Description);
        w.paymentCode.setCurrentIndex(w.paymentCode.findText("Check"));
        w.payer.setText(core::g_strCustName);
        w.amount.setText(amount);
        w.layOut(type);
    };
    if (window54) {
        key(*window54);
        window54->postingDate.setText(vb::ShortDate(today));
        window54->reference.setText("REF-1");
    } else {
        key(*windowVQ);
        windowVQ->customerName.setText(core::g_strCustName);
    }
}

void ReceiptProcedureTest::applyRows(const std::vector<int>& rows, const QStringList& amounts)
{
    core::g_intApplyCount = static_cast<std::int16_t>(rows.size());
    core::g_arrApplyKeys.clear();
    core::g_arrApplyAmounts.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        core::g_arrApplyKeys.push_back(static_cast<std::int16_t>(rows[i]));
        if (int(i) < amounts.size()) core::g_arrApplyAmounts.push_back({static_cast<std::int16_t>(rows[i]), amounts[int(i)]});
    }
}

QStringList ReceiptProcedureTest::processListing(const QString& customer)
{
    auto process = core::vqSession->openView("AR0061", "AR");
    process->put("IDCUST", customer);
    process->put("CNTBTCH", core::g_strBatchNum);
    process->put("CNTITEM", "0");
    process->process();
    QStringList documents;
    for (int k = 1;; ++k) {
        process->putWithoutVerification("CNTKEY", QString::number(-k));
        if (!process->read()) return documents;
        documents << text(*process, "IDINVC") + "|" + text(*process, "CNTPAYM");
    }
}

void ReceiptProcedureTest::showInGrid(const QStringList& documents)
{
    controls::FlexGridModel& grid = window().msfgVQ();
    auto column = [&](const QString& caption) {
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.TextMatrix(0, c).trimmed() == caption) return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    };
    const int number = column("Document Number"), payment = column("Payment Number");
    for (int row = 1; row <= documents.size(); ++row) {
        if (row >= grid.Rows()) grid.setRows(row + 1);
        grid.setTextMatrix(row, number, documents[row - 1].section('|', 0, 0));
        grid.setTextMatrix(row, payment, documents[row - 1].section('|', 1, 1));
    }
}

QString ReceiptProcedureTest::batchCurrency() { return text(*storedBatch(), "CODECURN"); }

std::shared_ptr<xapi::View> ReceiptProcedureTest::storedBatch()
{
    auto b = core::vqSession->openView("AR0041", "AR");
    b->browse("CNTBTCH = " + core::g_strBatchNum, true);
    return b->fetch() ? b : nullptr;
}

std::shared_ptr<xapi::View> ReceiptProcedureTest::storedEntry()
{
    auto e = core::vqSession->openView("AR0042", "AR");
    e->browse("CNTBTCH = " + core::g_strBatchNum + " AND CNTITEM = " + core::g_strEntryNum, true);
    return e->fetch() ? e : nullptr;
}

QStringList ReceiptProcedureTest::entryColumn(const char* viewId, const char* field)
{
    auto v = core::vqSession->openView(viewId, "AR");
    return xapi::support::fetchAll(*v, field, "CNTBTCH = " + core::g_strBatchNum + " AND CNTITEM = " + core::g_strEntryNum);
}

QString ReceiptProcedureTest::receiptRecords() { return xapi::support::receiptTables(*site, company); }

QStringList ReceiptProcedureTest::shownTitles()
{
    QStringList titles;
    for (const ui::MessageBoxRequest& box : messageBoxes().shown) titles << box.title;
    messageBoxes().clear();
    return titles;
}

void ReceiptProcedureTest::setSetting(const QString& section, const QString& name, const QString& value)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(section), name, value);
}

}  // namespace vq::test

#include "ProcedureFixture.h"

#include "core/lookups/CustomerLookups.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
#include "vqadmin/demo/DemoLoader.h"

namespace vq::test {

using xapi::support::text;

namespace {

const QString kPrepaymentLayout = QStringLiteral(
    "<Document Number      |<Check/Receipt No. |<Sales Order No     |<PO Number       |<Due Date  |<Transaction Type "
    "          |<Document Type   |<Document Date   |<Discount Date  |>Cust. Currency Amount Due  |>Cust. Currency "
    "Discount Amount  |<Fully Paid|<Prepayment Number");

const QString kReceiptLayout54 = QStringLiteral(
    "^Apply |<Document Type |<Document Number     |>Payment Number|>Pending Balance |>Applied Amount |>Discount "
    "Available|>Discount Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment "
    "Total|>Pending Discount Amount|>Pending Adjustment Total|<PO Number |<Order Number|<Document Date |<Due Date      "
    "|<Discount Date ");

const QString kReceiptLayoutVQ = QStringLiteral(
    "^Apply |<Document Type |<Document Number     |>Pending Balance |>Applied Amount |>Discount Available|>Discount "
    "Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment Total|>Pending "
    "Discount Amount|>Pending Adjustment Total|<PO Number |<Sales Order Number|<Document Date |<Due Date      "
    "|<Discount Date |<Payment Number");

const QString kMiscLayout54 = QStringLiteral("Line Number |<Distribution Code       |<Description |<Account                    "
                                             "|<Account Description |>Amount        |<Reference ");
const QString kMiscLayoutVQ = QStringLiteral("<Distribution Code       |<Account                    |>Amount        |<Reference "
                                             "                     |<Description ");

}  // namespace

void layOutGrid(controls::FlexGridModel& grid, TransType type, bool window54)
{
    auto layOut = [&](int columns, const QString& format) {
        grid.Clear();
        grid.setRows(10);
        grid.setCols(columns);
        grid.setFormatString(format);
    };
    switch (type) {
    case Receipt: layOut(20, window54 ? kReceiptLayout54 : kReceiptLayoutVQ); break;
    case Prepayment: layOut(13, kPrepaymentLayout); break;
    case MiscReceipt: window54 ? layOut(7, kMiscLayout54) : layOut(5, kMiscLayoutVQ); break;
    default:
        grid.Clear();
        grid.setRows(10);
        break;
    }
}

QString gridRow(const controls::FlexGridModel& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
    return cells.join(QLatin1Char('|'));
}

void ReceiptProcedureTest::SetUp()
{
    core::resetGlobals();
    site.emplace(xapi::demo::DemoSite::create());
}

void ReceiptProcedureTest::TearDown()
{
    for (const char* c : {"SAMLTD", "SAMINC", "OLDLTD"}) xapi::support::expectConsistent(*site, c);
    core::resetGlobals();
}

void ReceiptProcedureTest::signOn(const QString& companyId)
{
    company = companyId;
    core::vqSession = site->open(companyId);
    for (const xapi::Application& a : core::vqSession->applications())
        if (a.programId == QStringLiteral("AR")) core::g_strARVersion = a.version;
    window54 = core::g_strARVersion == QStringLiteral("54A") || core::g_strARVersion == QStringLiteral("55A");
    entry = receipts::EntryRecord();
    layOut(Receipt);
    core::g_arrPaymentCodes.clear();
    auto codes = core::vqSession->openView("AR0012", "AR");
    codes->browse("(ACTVSW = 1)", true);
    while (codes->fetch())
        core::g_arrPaymentCodes.push_back({codes->get("PAYMCODE").toString(), text(*codes, "TEXTDESC"), 0});
}

QString ReceiptProcedureTest::demoBatch(const QString& description)
{
    auto b = core::vqSession->openView("AR0041", "AR");
    b->browse("BATCHDESC = \"" + description + "\"", true);
    return b->fetch() ? text(*b, "CNTBTCH") : QString();
}

void ReceiptProcedureTest::keyEntry(const QString& customer, const QString& amount, TransType type)
{
    entry.strBatchNum = demoBatch("Receipts - new");
    entry.strEntryNum = QString::number(storedBatch()->get("CNTLASTITM").toInt() + 1);
    core::g_strBatchNum = entry.strBatchNum;
    core::g_strEntryNum = entry.strEntryNum;
    const QString currency = batchCurrency();
    if (!customer.isEmpty()) core::Get_SelectedCustomer(customer, currency);
    core::g_dblReceiptAmount = *Decimal::parse(amount);
    // The customer and amount as the lookup and the amount box leave them.
    entry = receipts::EntryRecord::fromGlobals(currency);
    const QDate today = site->today();
    const int periods = core::vqSession->company().fiscalPeriods;
    entry.txtEntDesc = "Test entry";
    entry.kqeEnDate = vb::ShortDate(today);
    entry.cboYear = QString::number(today.year());
    entry.cboPeriod = QString("%1").arg(xapi::demo::fiscalPeriodOf(today, periods), 2, 10, QLatin1Char('0'));
    entry.cboPayType = paymentCode("Check");
    entry.txtPayer = core::g_strCustName;
    entry.kqeAmount = amount;
    if (window54) {
        entry.kqePostDate = vb::ShortDate(today);
        entry.kqeReference = "REF-1";
    } else {
        entry.txtCustomerName = core::g_strCustName;
    }
    layOut(type);
}

void ReceiptProcedureTest::layOut(TransType type)
{
    transType = type;
    layOutGrid(grid, type, window54);
}

void ReceiptProcedureTest::applyRows(const std::vector<int>& rows, const QStringList& amounts)
{
    entry.intApplyCount = static_cast<std::int16_t>(rows.size());
    entry.arrApplyKeys.clear();
    entry.arrApplyAmounts.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        entry.arrApplyKeys.push_back(static_cast<std::int16_t>(rows[i]));
        if (int(i) < amounts.size()) entry.arrApplyAmounts.push_back({static_cast<std::int16_t>(rows[i]), amounts[int(i)]});
    }
}

std::optional<QString> ReceiptProcedureTest::paymentCode(const QString& description)
{
    for (const core::PayCodeRecord& code : core::g_arrPaymentCodes)
        if (code.Description == description) return code.Code;
    return std::nullopt;
}

void ReceiptProcedureTest::listInGrid(const std::optional<receipts::GridRowValues>& rows)
{
    if (rows) receipts::listGridRows(grid, transType, *rows, receipts::DocumentListLayout);
}

void ReceiptProcedureTest::showAppliedInGrid(const std::optional<receipts::GridRowValues>& rows)
{
    if (rows) receipts::showAppliedDocuments(grid, transType, *rows);
}

void ReceiptProcedureTest::showLinesInGrid(const std::optional<receipts::GridRowValues>& rows)
{
    const std::int16_t columns = window54 ? receipts::MiscReceiptColumns54 : receipts::MiscReceiptColumns;
    if (rows) receipts::Fill_GridRows(grid, transType, *rows, columns, receipts::DocumentListLayout);
}

receipts::EntryRecord ReceiptProcedureTest::record() const
{
    receipts::EntryRecord keyed = entry;
    keyed.msfgVQ = receipts::GridTexts::of(grid);
    return keyed;
}

QString ReceiptProcedureTest::shownReceiptNumber(const receipts::PostingResult& result) const
{
    return result.txtReceiptNum.value_or(entry.txtReceiptNum);
}

QStringList ReceiptProcedureTest::processListing(const QString& customer) const
{
    auto process = core::vqSession->openView("AR0061", "AR");
    process->put("IDCUST", customer);
    process->put("CNTBTCH", entry.strBatchNum);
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
    b->browse("CNTBTCH = " + entry.strBatchNum, true);
    return b->fetch() ? b : nullptr;
}

std::shared_ptr<xapi::View> ReceiptProcedureTest::storedEntry()
{
    auto e = core::vqSession->openView("AR0042", "AR");
    e->browse("CNTBTCH = " + entry.strBatchNum + " AND CNTITEM = " + entry.strEntryNum, true);
    return e->fetch() ? e : nullptr;
}

QStringList ReceiptProcedureTest::entryColumn(const char* viewId, const char* field)
{
    auto v = core::vqSession->openView(viewId, "AR");
    return xapi::support::fetchAll(*v, field, "CNTBTCH = " + entry.strBatchNum + " AND CNTITEM = " + entry.strEntryNum);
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

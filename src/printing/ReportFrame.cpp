#include "printing/ReportFrame.h"

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/report/Patterns.h"
#include "platform/report/Printers.h"
#include "platform/report/Report.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/FilterText.h"
#include "platform/xapi/Session.h"
#include "printing/DeliveryText.h"
#include "printing/Printing.h"
#include "printing/frmPreview.h"

#include <array>

namespace vq::printing {

namespace {

// The report engine's objects of the last print, replaced by every call.
struct ModuleState {
    std::unique_ptr<report::Application> application;
    std::shared_ptr<report::Report> report;
    QString printedMessage;
    bool running = false;  // a print, a preview or Print Batch
};

ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

}  // namespace

std::shared_ptr<report::Report> lastReport()
{
    return moduleState().report;
}

QString printedMessage()
{
    return moduleState().printedMessage;
}

namespace frame {

namespace {

using xapi::View;

const QString kReceivables = QStringLiteral("AR");
const QString kCrLf = QStringLiteral("\r\n");

// ---- report file and table ----------------------------------------------------------------------

QString filePrefix(ReceiptKind kind)
{
    switch (kind) {
    case ReceiptKind::Receipt: return QStringLiteral("Receipt");
    case ReceiptKind::Prepayment: return QStringLiteral("PrePay_Receipt");
    case ReceiptKind::UnappliedCash: return QStringLiteral("UnAppCash_Receipt");
    case ReceiptKind::Misc: return QStringLiteral("Misc_Receipt");
    }
    return {};
}

void createTable(report::Recordset& table, const Columns& columns)
{
    for (const ColumnDef& c : columns.defs()) {
        if (c.kind == report::ColumnKind::Money)
            table.appendField(c.name, report::adCurrency, 0, -1);
        else
            table.appendField(c.name, report::adVarChar, 120, -1);
    }
    table.open();
}

// ---- views ------------------------------------------------------------------------------------------

std::shared_ptr<View> open(const char* viewId)
{
    return core::erp::openView(QLatin1String(viewId), kReceivables);
}

// Opens the customer view, then the receipt views in the ERP's order, composed as the AR version
// wants them.
void openReceiptViews(ReceiptViews& v, bool customerView)
{
    const bool full = fullViewSet();
    if (customerView) v.customers = open("AR0024");
    static_cast<receipts::ReceiptViews&>(v) =
        receipts::ReceiptViews::open(full ? receipts::ViewSet::Full : receipts::ViewSet::Short, full);
}

void openInvoiceViews(ReceiptViews& v)
{
    v.invoiceBatches = open("AR0031");
    v.invoices = open("AR0032");
    v.invoiceLines = open("AR0033");
    v.invoiceSchedules = open("AR0034");
    v.invoiceBatches->compose({v.invoices});
    v.invoices->compose({v.invoiceBatches, v.invoiceLines, v.invoiceSchedules});
    v.invoiceLines->compose({v.invoices, v.invoiceBatches});
    v.invoiceSchedules->compose({v.invoices});
    v.invoiceBatches->browse(QString(), true);
    v.invoiceBatches->fetch();
}

// Finds the batch and the entry; false when either is not there. The batch is open, ready to post
// or posted, whatever the company's batch-list setting: a receipt the window shows (saved into a
// batch another workstation set ready to post or posted meanwhile) is printed as stored. The
// company slot is checked all the same: one that is none is refused before anything is read.
bool findEntry(EntryPrint& p, const QString& companySlot)
{
    receipts::companySlotNumber(companySlot);
    const QString batch = QString::number(p.batch);
    p.views.batches->browse(receipts::shownBatchFilter(batch), true);
    if (!p.views.batches->fetch()) return false;
    p.views.entries->browse(QStringLiteral("CNTBTCH = ") + batch + QStringLiteral(" AND CNTITEM = ") +
                                QString::number(p.entry),
                            true);
    if (!p.views.entries->fetch()) return false;
    p.customer = vb::Trim(p.views.entries->get(QStringLiteral("IDCUST")).toString());
    return true;
}

// Positions the customer view on the entry's customer; a customer that is not found leaves the
// view as the fetch left it.
void readCustomer(EntryPrint& p)
{
    p.views.customers->browse(xapi::FilterText::condition(QStringLiteral("IDCUST"), QStringLiteral("="), p.customer),
                              true);
    p.views.customers->fetch();
}

QString fieldText(View& view, const char* field)
{
    return view.get(QLatin1String(field)).toString();
}

EntryFacts readFacts(EntryPrint& p, const xapi::CompanyInfo& company)
{
    View& entry = *p.views.entries;
    EntryFacts f;
    f.receiptNumber = fieldText(entry, "IDRMIT");
    f.receiptDate = vb::LongDate(entry.get(QStringLiteral("DATERMIT")).toDate());
    if (p.views.customers) {
        for (const char* field : {"NAMECUST", "TEXTSTRE1", "TEXTSTRE2", "TEXTSTRE3", "TEXTSTRE4", "NAMECITY", "CODESTTE",
                                  "CODEPSTL"})
            f.customer << fieldText(*p.views.customers, field);
    }
    for (const QString& value : {company.name, company.address1, company.city, company.state, company.postalCode})
        f.company << vb::Trim(value);
    f.payorName = fieldText(entry, "TEXTPAYOR");
    f.paymentType = Replace_ReceiptType(fieldText(entry, "CODEPAYM"));
    f.userId = core::g_strUserID;

    const QString functional = vb::Trim(company.functionalCurrency);
    const auto currencyOf = [&](View& view) {
        const QString code = vb::Trim(fieldText(view, "CODECURN"));
        return code.isEmpty() ? functional : code;
    };
    f.receiptCurrency = currencyOf(*p.views.batches);
    f.customerCurrency = p.views.customers ? currencyOf(*p.views.customers) : f.receiptCurrency;
    f.amountReceived = entry.get(QStringLiteral("AMTRMIT")).toDecimal();
    f.customerAmountReceived = entry.get(QStringLiteral("AMTRMITTC")).toDecimal();
    if (f.customerCurrency != f.receiptCurrency)
        f.customerAmountText = moneyText(f.customerAmountReceived, f.customerCurrency);
    if (p.views.claims) {
        QStringList claims;
        View& claimView = *p.views.claims;
        claimView.browse(QStringLiteral("CNTBTCH = %1 AND CNTITEM = %2").arg(p.batch).arg(p.entry), true);
        while (claimView.fetch())
            claims << vb::Trim(fieldText(claimView, "DOCNUM")) + QLatin1Char(' ') +
                          moneyText(claimView.get(QStringLiteral("AMTACCTC")).toDecimal(), f.customerCurrency);
        f.claims = claims.join(QStringLiteral("; "));
    }
    return f;
}

// ---- binding, printer and output ----------------------------------------------------------------

// Binds the table to the report's first table and to the first table of every subreport placed
// in the report's own sections.
void bindTable(report::Report& rpt, const report::Recordset& table)
{
    rpt.database().tables().item(1).setDataSource(table, 3);
    for (std::int16_t i = 1; i <= rpt.sections().count(); ++i) {
        report::ReportObjects& objects = rpt.sections().item(i).reportObjects();
        for (std::int16_t j = 1; j <= objects.count(); ++j) {
            if (objects.item(j).kind() != 5) continue;
            objects.item(j).openSubreport().database().tables().item(1).setDataSource(table, 3);
        }
    }
}

// Selects the stored printer unless the default printer is to be used or the stored printer is
// incomplete.
void choosePrinter(report::Report& rpt)
{
    const QString key = core::settingsSection(QStringLiteral("Printer"));
    auto value = [&](const char* name, const char* fallback) {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, key, QLatin1String(name), QLatin1String(fallback));
    };
    const bool useDefault = vb::CBool(value("Default", "True"));
    const QString driver = vb::Trim(value("Driver", ""));
    const QString name = vb::Trim(value("Name", ""));
    const QString port = vb::Trim(value("Port", ""));
    if (!useDefault && !driver.isEmpty() && !port.isEmpty() && !name.isEmpty()) rpt.selectPrinter(driver, name, port);
}

// Prints or opens the preview window.
void output(const std::shared_ptr<report::Report>& rpt, const QString& title, bool preview, const QString& receipt)
{
    if (!preview) {
        rpt->printOut(false);
        return;
    }
    auto window = std::make_unique<frmPreview>();
    window->InitializeForm(rpt, title, receipt);
    window.release();  // the window deletes itself when it is closed
}

// An entry is printed as what it is: a report of one type refuses an entry of another (an
// applied document is no receipt), saying so; empty for an entry of its type.
QString otherTypeRefusal(EntryPrint& p, const ReportType& type)
{
    const std::int64_t stored = p.views.entries->get(QStringLiteral("RMITTYPE")).toInt();
    if (stored == type.entryType) return {};
    const auto name = [](std::int64_t entryType) {
        switch (entryType) {
        case 1: return QStringLiteral("a receipt");
        case 2: return QStringLiteral("a prepayment");
        case 3: return QStringLiteral("unapplied cash");
        case 4: return QStringLiteral("an applied document");
        case 5: return QStringLiteral("a miscellaneous receipt");
        default: return QStringLiteral("an entry of type %1").arg(entryType);
        }
    };
    return QStringLiteral("Entry %1 of batch %2 is %3, not %4: no receipt is printed for it.")
        .arg(p.entry)
        .arg(p.batch)
        .arg(name(stored), name(type.entryType));
}

// A batch deleted (by its status) will never be posted: a receipt of it would be proof of a
// payment the ERP never takes, so none is printed or previewed, and the clerk is told why. (A batch
// deleted outright holds no entry to find.)
QString deletedBatchRefusal(EntryPrint& p)
{
    if (p.views.batches->get(QStringLiteral("BATCHSTAT")).toInt() != core::BatchRecord::BatchDeleted) return {};
    return QStringLiteral("Batch %1 is deleted: its receipts will never be posted, so no receipt is printed for "
                          "entry %2.")
        .arg(p.batch)
        .arg(p.entry);
}

void showNotPrinted(const QString& refusal)
{
    ui::MsgBox(refusal + kCrLf + QStringLiteral("Nothing was printed."), ui::style::OKOnly + ui::style::Exclamation,
               QStringLiteral("Receipt Not Printed"));
}

void showNotFound(std::int32_t batch, std::int32_t entry)
{
    ui::MsgBox(QStringLiteral("Entry %1 of batch %2 could not be found.").arg(entry).arg(batch) + kCrLf +
                   QStringLiteral("Nothing was printed."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Receipt Not Found"));
}

}  // namespace

// ---- building blocks ----------------------------------------------------------------------------

QString moneyText(const Decimal& amount, const QString& currency)
{
    static const report::Pattern pattern = *report::Pattern::parse(report::DefaultMoneyPattern, nullptr);
    return (pattern.formatNumber(amount) + QLatin1Char(' ') + currency).trimmed();
}

QString reportFile(ReceiptKind kind, int style)
{
    static const std::array<const char*, 6> suffixes = {"2P", "3P", "4I", "C1", "C2", "C3"};
    if (style < 0 || style >= int(suffixes.size())) throw VbError::standard(vq::err::SubscriptOutOfRange);
    return programFolder() + QStringLiteral("\\Reports\\") + filePrefix(kind) + QLatin1Char('_') +
           QLatin1String(suffixes[std::size_t(style)]) + QStringLiteral(".rpt");
}

Columns& Columns::text(const QString& name)
{
    defs_.push_back({name, report::ColumnKind::Text});
    return *this;
}

Columns& Columns::texts(const QStringList& names)
{
    for (const QString& n : names) text(n);
    return *this;
}

Columns& Columns::money(const QString& name)
{
    defs_.push_back({name, report::ColumnKind::Money});
    return *this;
}

Row& Row::text(const QString& value)
{
    cells_.emplace_back(value);
    return *this;
}

Row& Row::texts(const QStringList& values)
{
    for (const QString& v : values) text(v);
    return *this;
}

Row& Row::money(const Decimal& value)
{
    cells_.emplace_back(value);
    return *this;
}

QString EntryPrint::detailFilter() const
{
    return xapi::FilterText::condition(QStringLiteral("IDCUST"), QStringLiteral("="), customer) +
           QStringLiteral(" AND CNTBTCH =") + QString::number(batch) + QStringLiteral(" AND CNTITEM =") +
           QString::number(entry);
}

void EntryPrint::addRow(const Row& row)
{
    if (int(row.cells_.size()) != table.fieldCount())
        throw VbError(vq::err::InvalidCall, QStringLiteral("A report row has %1 values for %2 columns.")
                                                .arg(row.cells_.size())
                                                .arg(table.fieldCount()));
    table.addNew();
    for (int i = 0; i < int(row.cells_.size()); ++i)
        std::visit([&](const auto& value) { table.setValue(i, value); }, row.cells_[std::size_t(i)]);
    table.update();
}

bool fullViewSet()
{
    return core::isAR54Version(core::g_strARVersion);
}

bool& printRunning()
{
    return moduleState().running;
}

void setPrintedMessage(const QString& text)
{
    moduleState().printedMessage = text;
}

QString jobTitle(const xapi::CompanyInfo& company, const QString& receipt)
{
    return company.id.trimmed().isEmpty() ? receipt : company.id.trimmed() + QLatin1Char(' ') + receipt;
}

QString receiptName(std::int32_t batchNumber, std::int32_t entryNumber, const QString& receiptNumber)
{
    const QString receipt = receiptNumber.trimmed();
    const QString entry = QStringLiteral("entry %1 of batch %2").arg(entryNumber).arg(batchNumber);
    if (receipt.isEmpty()) return entry.at(0).toUpper() + entry.mid(1);
    return QStringLiteral("Receipt %1 (%2)").arg(receipt, entry);
}

PrintOutcome runEntry(const ReportType& type, std::int32_t batchNumber, std::int32_t entryNumber,
                      const QString& companySlot, bool preview)
{
    ModuleState& module = moduleState();
    PrintOutcome outcome;
    outcome.receipt = receiptName(batchNumber, entryNumber, QString());
    try {
        module.report.reset();
        module.printedMessage.clear();
        module.application = std::make_unique<report::Application>();
        module.report = module.application->openReport(reportFile(type.kind, core::g_lngReceiptStyle), 1);

        EntryPrint p;
        p.batch = batchNumber;
        p.entry = entryNumber;
        p.withDescriptions = type.invoiceViews;
        createTable(p.table, type.columns);
        // The company printed is the one whose file the rows are read from: its file is found to
        // hold it before the rows are read, and still after (else the print is refused).
        const xapi::CompanyInfo company = core::erp::session().companyOfFile();
        openReceiptViews(p.views, type.customerView);
        if (type.invoiceViews) openInvoiceViews(p.views);
        outcome.found = findEntry(p, companySlot);
        if (outcome.found) outcome.refusal = deletedBatchRefusal(p);
        if (outcome.found && outcome.refusal.isEmpty()) outcome.refusal = otherTypeRefusal(p, type);
        if (outcome.found && outcome.refusal.isEmpty()) {
            outcome.receipt = receiptName(batchNumber, entryNumber, fieldText(*p.views.entries, "IDRMIT"));
            if (type.customerView) readCustomer(p);
            p.facts = readFacts(p, company);
            type.makeRows(p);
            core::erp::session().companyOfFile();

            bindTable(*module.report, p.table);
            choosePrinter(*module.report);
            module.report->setUseSavedData(false);
            // The company goes first in the job's title, and so in a PDF file's name: receipt
            // numbers the program makes repeat from one company to the next.
            module.report->setJobTitle(jobTitle(company, outcome.receipt));
            output(module.report, type.previewTitle, preview, outcome.receipt);
            p.table.close();
            outcome.done = true;
            if (!preview) outcome.delivery = module.report->lastDelivery();
        }
    } catch (const VbError& e) {
        outcome.number = e.number();
        outcome.description = e.description();
    }
    if (!outcome.done && !preview) module.printedMessage = outcome.receipt + QStringLiteral(" was not printed");
    if (!outcome.refusal.isEmpty()) outcome.description = outcome.refusal;
    return outcome;
}

void printEntry(const ReportType& type, std::int32_t batchNumber, std::int32_t entryNumber, const QString& companySlot,
                bool preview)
{
    const ui::CommandRun run(printRunning());
    if (run.alreadyRunning()) return;
    const PrintOutcome outcome = runEntry(type, batchNumber, entryNumber, companySlot, preview);
    serveInputGivenMeanwhile();
    if (outcome.done && !preview) moduleState().printedMessage = tellDelivered(outcome.receipt, outcome.delivery);
    if (!outcome.found) showNotFound(batchNumber, entryNumber);
    if (!outcome.refusal.isEmpty()) showNotPrinted(outcome.refusal);
    if (outcome.number == 0) return;
    const QString description = preview ? outcome.description
                                         : outcome.receipt + QStringLiteral(" was not printed.") + kCrLf +
                                               outcome.description;
    Handle_PrintError(outcome.number, description, type.label);
}

}  // namespace frame

}  // namespace vq::printing

/*
 * Builds the report object tree from a parsed template and carries out binding, layout and output.
 * The constructor walks the template's bands once, making one Section per band that is present and
 * one ReportObject per element, and it builds a child Report for each subreport element. Binding a
 * Recordset copies its TableData into the report and maps each declared column to a table
 * position. Binding and parameter changes drop the saved pages held by the root report. pages()
 * lays out the main report and its subreports, and printOut and exportToPdf both start from it.
 */
#include "platform/report/Report.h"

#include "platform/runtime/PrivateFiles.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PrintPrompt.h"
#include "platform/report/PrintService.h"
#include "platform/report/ReportErrors.h"
#include "platform/report/TemplateParser.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/PrivateFiles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPdfWriter>

namespace vq::report {

namespace {

// Every error raised in this file carries this name as its source.
const QString Source = QStringLiteral("Report engine");

VbError subscriptError()
{
    return VbError::standard(vq::err::SubscriptOutOfRange, Source);
}

// Gives an unnamed element its default name prefix; the constructor adds a count per kind, so the
// first unnamed line becomes "Line1".
QString kindName(ElementKind kind)
{
    switch (kind) {
    case ElementKind::TextField: return QStringLiteral("Field");
    case ElementKind::StaticText: return QStringLiteral("Text");
    case ElementKind::Line: return QStringLiteral("Line");
    case ElementKind::Rectangle: return QStringLiteral("Box");
    case ElementKind::Subreport: return QStringLiteral("Subreport");
    case ElementKind::Image: return QStringLiteral("Picture");
    }
    return {};
}

}  // namespace

QString DatabaseTable::name() const
{
    return owner_.definition().tableName;
}

void DatabaseTable::setDataSource(const Recordset& data, int dataTag)
{
    owner_.bind(data, dataTag);
}

// Only index 1 is valid, matching count() of 1; any other index raises error 9.
DatabaseTable& DatabaseTables::item(int index)
{
    if (index != 1) throw subscriptError();
    return table_;
}

QString ReportObject::subreportName() const
{
    return element_->subreport ? element_->subreport->name : QString();
}

// Only objects built from a subreport element have subreport_ set; any other object raises error
// 91 here.
Report& ReportObject::openSubreport()
{
    if (!subreport_)
        throw VbError(err::ObjectMissing,
                      QStringLiteral("The report object \"%1\" is not a subreport.").arg(name_), Source);
    return *subreport_;
}

// Indexes count from 1: item(1) is objects_[0], and 0 or count()+1 raise error 9.
ReportObject& ReportObjects::item(int index)
{
    if (index < 1 || index > count()) throw subscriptError();
    return *objects_[index - 1];
}

Section& Sections::item(int index)
{
    if (index < 1 || index > count()) throw subscriptError();
    return *sections_[index - 1];
}

Report::Report(std::shared_ptr<const ReportDefinition> definition, Report* parent)
    : definition_(std::move(definition)), parent_(parent), database_(*this)
{
    // Values start at the declared defaults in declaration order, so a position from
    // parameterIndex is also the position in parameterValues_.
    for (const auto& p : definition_->parameters) parameterValues_ << p.defaultValue;
    // The counters cover the whole report, not one band, so the third unnamed text field met in
    // band order is "Field3" whatever its section.
    std::map<ElementKind, int> counters;
    for (int b = 0; b < BandCount; ++b) {
        const auto& band = definition_->bands[b];
        // A missing band gets no Section, so section positions are not band numbers: a template
        // with only detail and summary has detail at item(1).
        if (!band) continue;
        auto section = std::make_unique<Section>();
        section->name_ = bandTypeName(band->type);
        for (const Element& e : band->elements) {
            auto object = std::make_unique<ReportObject>();
            // This points into the definition, which stays alive through definition_'s shared
            // pointer.
            object->element_ = &e;
            object->name_ = e.name.isEmpty() ? kindName(e.kind) + QString::number(++counters[e.kind]) : e.name;
            if (e.kind == ElementKind::Subreport) {
                // The child gets this report as its parent, so its root() reaches the main report
                // and binding the child drops the main report's saved pages.
                object->subreport_.reset(new Report(e.subreport, this));
                subreports_[&e] = object->subreport_.get();
            }
            section->objects_.objects_.push_back(std::move(object));
        }
        sections_.sections_.push_back(std::move(section));
    }
}

Report::~Report() = default;

Report& Report::root()
{
    return parent_ ? parent_->root() : *this;
}

void Report::bind(const Recordset& data, int dataTag)
{
    // The tag is checked first, so a wrong tag fails before the table is read.
    if (dataTag != 3)
        throw VbError(vq::err::InvalidCall,
                      QStringLiteral("The report engine reads only in-memory tables (data tag 3), not data tag %1.").arg(dataTag),
                      Source);
    const TableData& table = data.data();
    std::vector<int> map;
    // Every column is checked before any member changes, so a failed bind keeps the earlier
    // snapshot and map. The map holds the table position for each declared column, or -1 for an
    // optional column the table lacks: for declared "Item" and optional "Memo" on a table "item",
    // "price", it is [0, -1].
    for (const TableColumn& c : definition_->columns) {
        const int index = table.columnIndex(c.name);
        if (index < 0 && !c.optional)
            throw VbError(err::DataSourceMismatch,
                          QStringLiteral("The report \"%1\" uses the column \"%2\", which the table bound to it lacks.")
                              .arg(name(), c.name),
                          Source);
        if (index >= 0 && table.columns[index].kind != c.kind)
            throw VbError(err::DataSourceMismatch,
                          QStringLiteral("The report \"%1\" takes the column \"%2\" as %3, but the table holds %4.")
                              .arg(name(), c.name, c.kind == ColumnKind::Money ? QStringLiteral("money") : QStringLiteral("text"),
                                   table.columns[index].kind == ColumnKind::Money ? QStringLiteral("money") : QStringLiteral("text")),
                          Source);
        map.push_back(index);
    }
    data_ = table;
    columnMap_ = std::move(map);
    bound_ = true;
    // Saved pages are held by the root and include subreport content, so any bind in the tree
    // drops them.
    root().saved_.reset();
}

void Report::setParameterValue(const QString& name, const QString& value)
{
    const int index = definition_->parameterIndex(name);
    if (index < 0) throw subscriptError();
    parameterValues_[index] = value;
    root().saved_.reset();
}

void Report::selectPrinter(const QString& driverName, const QString& printerName, const QString& portName)
{
    // The PDF printer is the program's own, known by its port: the print service is not asked
    // for it (a queue of the service that has its name is another printer).
    if (const PrinterInfo pdf = pdfPrinter(); portName.trimmed() == pdf.port &&
                                              printerName.trimmed().compare(pdf.deviceName, Qt::CaseInsensitive) == 0) {
        printer_ = pdf;
        return;
    }
    auto printer = findPrinter(printerName);
    // When the service did not answer, its list may be incomplete, so a missing printer is
    // reported as a service fault rather than as not installed.
    if (!printer && printerProvider().lastAnswer() != ServiceState::Answering)
        throw VbError(printerProvider().lastAnswer() == ServiceState::NotRunning ? err::PrintServiceNotRunning
                                                                                 : err::PrintServiceNotAnswering,
                      QStringLiteral("The printer \"%1\" cannot be reached: %2.").arg(printerName, printServiceTrouble()),
                      Source);
    if (!printer)
        throw VbError(err::PrinterNotInstalled,
                      QStringLiteral("The printer \"%1\" (%2 on %3) is not installed.").arg(printerName, driverName, portName),
                      Source);
    printer_ = *printer;
}

void Report::setUseSavedData(bool use)
{
    useSavedData_ = use;
    // Switching off drops the saved pages; switching on keeps nothing until the next pages() call
    // saves a layout.
    if (!use) saved_.reset();
}

BoundReport Report::bound() const
{
    if (!bound_)
        throw VbError(err::NoDataSource,
                      QStringLiteral("The report \"%1\" has no data: its table was never given a data source.").arg(name()),
                      Source);
    // The result points at this report's own members, so it is tied to this report's lifetime.
    return BoundReport{definition_.get(), &data_, &columnMap_, &parameterValues_};
}

void Report::requireMainReport(const char* what) const
{
    if (parent_)
        throw VbError(vq::err::InvalidCall,
                      QStringLiteral("A subreport cannot be %1 on its own.").arg(QLatin1String(what)), Source);
}

std::shared_ptr<const PageSet> Report::pages()
{
    requireMainReport("laid out");
    // Saved pages are reused only while saving is on and a layout has been saved since the last
    // bind or parameter change.
    if (useSavedData_ && saved_) return saved_;
    const BoundReport main = bound();
    // Each subreport element is looked up in subreports_, and bound() raises NoDataSource for a
    // subreport that was never bound.
    auto pages = std::make_shared<const PageSet>(layoutReport(
        main, [this](const Element& e) { return subreports_.at(&e)->bound(); }, clock::today()));
    if (useSavedData_) saved_ = pages;
    return pages;
}

void Report::printOut(bool promptUser, int numberOfCopies, bool, int startPageN, int stopPageN)
{
    requireMainReport("printed");
    // One print-out asks a print service that does not answer once: the default printer and
    // the prompt's list do not wait for it twice.
    const SilenceRemembered silence;
    auto laidOut = pages();
    PrintJob job;
    Delivery delivery;
    // Asked, the user chooses the printer; unasked, the PDF printer stands in for a default
    // printer that could not be reached.
    QString standIn;
    job.printer = printer_ ? *printer_ : defaultPrinter(&standIn);
    // When the user is prompted, the default printer's fallback reason is not kept, because the
    // user picks the printer.
    if (!promptUser) delivery.unreachable = standIn;
    job.documentName = jobTitle();
    job.reportName = name();
    job.pages = laidOut.get();
    // Zero or negative copy counts become 1.
    job.copies = std::max(1, numberOfCopies);
    // Page numbers change from 1-based to 0-based: startPageN 2 and stopPageN 3 give pages 1 to 2,
    // and 0 for stopPageN gives -1, meaning the last page.
    job.firstPage = std::max(0, startPageN - 1);
    job.lastPage = stopPageN > 0 ? stopPageN - 1 : -1;
    if (promptUser) {
        auto choice = askPrintOptions(job.printer, int(laidOut->pages.size()), job.copies);
        if (!choice) throw VbError(err::JobCancelled, QStringLiteral("The print job was cancelled."), Source);
        // The PDF printer chosen where it was the only one listed stands in for the printers
        // the print service did not list.
        if (choice->printer.isPdf) delivery.unreachable = printServiceTrouble();
        job.printer = choice->printer;
        job.copies = choice->copies;
        job.firstPage = choice->fromPage - 1;
        job.lastPage = choice->toPage - 1;
    }
    // Clearing this before printJob means a print-out that throws leaves lastDelivery empty, not
    // showing the previous job.
    delivery_ = {};
    delivery.printer = job.printer;
    const JobDelivered delivered = printJob(job);
    delivery.file = delivered.file;
    delivery.job = delivered.queued;
    delivery_ = delivery;
}

void Report::exportToPdf(const QString& path)
{
    requireMainReport("exported");
    // Layout comes first, so a report with no data fails before the target file is opened and
    // truncated.
    auto laidOut = pages();
    bool ok = false;
    {
        // An exported receipt is the user's alone, like a printed one: a new file gets mode 0600.
        QFile file(path);
        if (!openPrivateFile(file, QIODevice::WriteOnly | QIODevice::Truncate))
            throw VbError(err::OutputFailed, QStringLiteral("The PDF file \"%1\" could not be written.").arg(path), Source);
        QPdfWriter writer(&file);
        writer.setTitle(name());
        writer.setCreator(QStringLiteral("Vequant"));
        PagedOutput output(writer);
        output.addPages(*laidOut);
        // A PDF with no page drawn counts as failed, like a writer that could not finish.
        ok = output.finish() && output.pagesDrawn() > 0;
    }
    if (!ok) throw VbError(err::OutputFailed, QStringLiteral("The PDF file \"%1\" could not be written.").arg(path), Source);
}

Application::Application()
{
    // A plain QCoreApplication, or no application, is refused with error 429.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw VbError::standard(vq::err::CannotCreateObject, Source);
}

std::shared_ptr<Report> Application::openReport(const QString& path, int openMethod)
{
    // Methods 0 and 1 are treated alike; any other value raises error 5.
    if (openMethod != 0 && openMethod != 1) throw VbError::standard(vq::err::InvalidCall, Source);
    QString file = path;
    // "reports\receipt" becomes "reports/receipt".
    file.replace(u'\\', u'/');
    // The new report has no parent, so it is a main report that can be printed and exported.
    return std::shared_ptr<Report>(new Report(loadTemplate(file), nullptr));
}

}  // namespace vq::report

#pragma once
// The report engine's objects as the printing code uses them:
//
//   Application app;                                  // err 429 when no GUI application runs
//   auto report = app.openReport(path, 1);            // err 20507 when the file is missing
//   report->database().tables().item(1).setDataSource(table, 3);
//   for sections i, report objects j: when item(j).kind() == 5 (a subreport),
//       item(j).openSubreport().database().tables().item(1).setDataSource(table, 3);
//   report->selectPrinter(driver, name, port);        // optional; else the default printer
//   report->setUseSavedData(false);
//   report->printOut(false);                          // no prompt
//
// Collections count from 1; an index out of range raises error 9. A report keeps a snapshot
// of the table bound to it, so the table may be closed at once. A preview holds the report (a
// shared pointer) for as long as it shows it.

#include "platform/report/Layout.h"
#include "platform/report/Printers.h"
#include "platform/report/Recordset.h"
#include "platform/report/TemplateModel.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vq::report {

class Report;

class DatabaseTable {
public:
    QString name() const;
    // Binds the table: a snapshot of it is taken now. `dataTag` 3 stands for an in-memory table,
    // the only source this engine reads (any other tag raises error 5). Every column the report
    // declares must be in the table with the same kind, unless the report marks it optional.
    void setDataSource(const Recordset& data, int dataTag = 3);

private:
    friend class Report;
    friend class DatabaseTables;
    explicit DatabaseTable(Report& owner) : owner_(owner) {}
    Report& owner_;
};

class DatabaseTables {
public:
    int count() const { return 1; }
    DatabaseTable& item(int index);

private:
    friend class Report;
    friend class Database;
    explicit DatabaseTables(Report& owner) : table_(owner) {}
    DatabaseTable table_;
};

class Database {
public:
    DatabaseTables& tables() { return tables_; }

private:
    friend class Report;
    explicit Database(Report& owner) : tables_(owner) {}
    DatabaseTables tables_;
};

class ReportObject {
public:
    // The kind of object: 1 text field, 2 static text, 3 line, 4 rectangle, 5 subreport, 6 image.
    int kind() const { return static_cast<int>(element_->kind); }
    QString name() const { return name_; }
    // The subreport's name; empty for other objects.
    QString subreportName() const;
    // The subreport of a subreport object; error 91 for any other object.
    Report& openSubreport();

private:
    friend class Report;
    const Element* element_ = nullptr;
    QString name_;
    std::unique_ptr<Report> subreport_;
};

class ReportObjects {
public:
    int count() const { return int(objects_.size()); }
    ReportObject& item(int index);

private:
    friend class Report;
    std::vector<std::unique_ptr<ReportObject>> objects_;
};

class Section {
public:
    // The band's name: "title", "pageHeader", "columnHeader", "detail", "columnFooter",
    // "pageFooter" or "summary".
    QString name() const { return name_; }
    ReportObjects& reportObjects() { return objects_; }

private:
    friend class Report;
    QString name_;
    ReportObjects objects_;
};

class Sections {
public:
    int count() const { return int(sections_.size()); }
    Section& item(int index);

private:
    friend class Report;
    std::vector<std::unique_ptr<Section>> sections_;
};

class Report {
public:
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString fileName() const { return definition_->fileName; }
    // Whether a table was bound to this report, and the snapshot taken of it.
    bool isBound() const { return bound_; }
    const TableData& boundData() const { return data_; }
    QString name() const { return definition_->name; }
    bool isSubreport() const { return parent_ != nullptr; }
    const ReportDefinition& definition() const { return *definition_; }

    Database& database() { return database_; }
    Sections& sections() { return sections_; }

    // A parameter's value (declared in the template); error 9 for an unknown name.
    void setParameterValue(const QString& name, const QString& value);

    // Chooses the printer for the next print-out by its device name (the driver and port are
    // those of the installed printer); error err::PrinterNotInstalled when there is none, or
    // err::PrintServiceNotRunning / err::PrintServiceNotAnswering when the print service that
    // would list it cannot be reached. The PDF printer, named with its own port, is chosen
    // without asking the print service.
    void selectPrinter(const QString& driverName, const QString& printerName, const QString& portName);
    std::optional<PrinterInfo> selectedPrinter() const { return printer_; }

    // The title of the print-out's job (the PDF printer's file is named after the report and
    // it); the report's name unless set.
    QString jobTitle() const { return jobTitle_.isEmpty() ? name() : jobTitle_; }
    void setJobTitle(const QString& title) { jobTitle_ = title; }

    // Where the last print-out went.
    struct Delivery {
        PrinterInfo printer;  // the printer that took it
        QString file;         // the file the PDF printer wrote; empty on any other printer
        QueuedJob job;        // the job the printer's queue took; none on the PDF printer
        // Why the default printer could not be reached, so that the PDF printer took the
        // print-out in its place ("the print service (CUPS) is not running", "the print service
        // (CUPS) has no default printer"); empty otherwise.
        QString unreachable;
    };
    const Delivery& lastDelivery() const { return delivery_; }

    // Saved data: the pages laid out for the last output. While it is used, an output with
    // nothing changed since reuses them; switched off, every output lays the pages out afresh
    // from the bound table. Binding a table or setting a parameter always drops them.
    bool useSavedData() const { return useSavedData_; }
    void setUseSavedData(bool use);
    void discardSavedData() { saved_.reset(); }

    // The laid-out pages; raises err::NoDataSource when a table of the report or of a
    // subreport was never bound.
    std::shared_ptr<const PageSet> pages();

    // Prints on the selected printer, or the default printer when none is selected. With the
    // prompt the user confirms printer, copies and pages first (cancelled: err::JobCancelled).
    // Pages are counted from 1; 0 means from the first or to the last.
    void printOut(bool promptUser = true, int numberOfCopies = 1, bool collated = true, int startPageN = 0,
                  int stopPageN = 0);
    // The file the last print-out on the PDF printer wrote; empty otherwise.
    QString lastOutputFile() const { return delivery_.file; }

    // Writes the report to a PDF file at `path` (replacing it).
    void exportToPdf(const QString& path);

private:
    friend class Application;
    friend class DatabaseTable;
    friend class ReportObject;
    Report(std::shared_ptr<const ReportDefinition> definition, Report* parent);
    Report& root();
    void bind(const Recordset& data, int dataTag);
    BoundReport bound() const;
    void requireMainReport(const char* what) const;

    std::shared_ptr<const ReportDefinition> definition_;
    Report* parent_ = nullptr;
    Database database_;
    Sections sections_;
    std::map<const Element*, Report*> subreports_;  // in the main report: every subreport

    bool bound_ = false;
    TableData data_;
    std::vector<int> columnMap_;
    QStringList parameterValues_;

    std::optional<PrinterInfo> printer_;
    bool useSavedData_ = true;
    std::shared_ptr<const PageSet> saved_;
    QString jobTitle_;
    Delivery delivery_;
};

class Application {
public:
    // Error 429 when no GUI application is running (fonts and printing need one).
    Application();
    // Opens a report file for reading. A path written with "\" is read with "/". `openMethod`
    // 0 or 1 (both read the file; anything else raises error 5). Raises err::ReportNotFound
    // when the file is missing and err::InvalidReport when it is no valid template.
    std::shared_ptr<Report> openReport(const QString& path, int openMethod = 0);
};

}  // namespace vq::report

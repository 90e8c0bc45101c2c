// The engine's objects as the printing code uses them: sections and report objects, binding the
// report and its subreports, printer choice and output, saved data.

#include "ReceiptSamples.h"
#include "ReportTestSupport.h"

#include "platform/report/ReportErrors.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Modal.h"
#include "support/FakePrinters.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>

using namespace vq::report;
using vq::VbError;

namespace {

// Returns the number of the VbError thrown by step, or 0 if it throws none; other exception types
// are not caught.
long errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// Tax is marked optional, which lets the two-column table below bind.
const QStringList Columns = {QStringLiteral("Document"), QStringLiteral("Amount:money"), QStringLiteral("Tax:money:optional")};

// A report with a line in its title, a detail field and two subreports in its summary.
QString twoCopiesTemplate()
{
    // %1 is the subreport's y and %2 its name; its detail prints the name, a space and Document.
    const QString copy = QStringLiteral(R"(
  <subreport x="0" y="%1" width="200" height="20" name="%2">
    <report><table name="Lines"><column name="Document" type="text"/></table>
      <detail height="12"><textField x="0" y="0" width="100" height="12">"%2 " + $F{Document}</textField></detail>
    </report>
  </subreport>)");
    // The two subreports sit at y 0 and 25 inside the 50-high summary, named Customer and File.
    return test::writeTemplate(QStringLiteral("TwoCopies.rpt"), QStringLiteral(R"(pageWidth="300" pageHeight="400")"), Columns,
                               QStringLiteral(R"(
<title height="20"><line x="0" y="10" width="200" height="0"/></title>
<detail height="12"><textField x="0" y="0" width="100" height="12">$F{Document}</textField></detail>
<summary height="50">%1%2</summary>)")
                                   .arg(copy.arg(0).arg(QStringLiteral("Customer")), copy.arg(25).arg(QStringLiteral("File"))));
}

// Rows IN1, IN2, ... with amounts 1, 2, ...; there is no Tax column.
vq::report::Recordset table(int rows = 2)
{
    Recordset t;
    t.appendField(QStringLiteral("Document"), adVarChar, 20);
    t.appendField(QStringLiteral("Amount"), adCurrency, 0);
    t.open();
    for (int i = 1; i <= rows; ++i) {
        t.addNew();
        t.setValue(0, QStringLiteral("IN%1").arg(i));
        t.setValue(1, vq::Decimal(i));
        t.update();
    }
    return t;
}

// Sections and report objects are numbered from 1: item(0) and the one past the count both fail
// with SubscriptOutOfRange.
TEST(ReportEngine, SectionsAndObjectsLeadToEverySubreport)
{
    auto report = Application().openReport(twoCopiesTemplate(), 1);
    Sections& sections = report->sections();
    ASSERT_EQ(sections.count(), 3);
    EXPECT_EQ(sections.item(1).name(), QStringLiteral("title"));
    EXPECT_EQ(sections.item(3).name(), QStringLiteral("summary"));
    EXPECT_EQ(sections.item(1).reportObjects().item(1).kind(), 3);  // a line
    EXPECT_EQ(sections.item(2).reportObjects().item(1).kind(), 1);  // a text field
    ReportObjects& summary = sections.item(3).reportObjects();
    ASSERT_EQ(summary.count(), 2);
    EXPECT_EQ(summary.item(1).kind(), 5);
    EXPECT_EQ(summary.item(2).subreportName(), QStringLiteral("File"));
    EXPECT_TRUE(summary.item(1).openSubreport().isSubreport());
    EXPECT_EQ(report->database().tables().count(), 1);
    EXPECT_EQ(report->database().tables().item(1).name(), QStringLiteral("Data"));

    // A line object holds no subreport, so openSubreport fails with ObjectMissing.
    EXPECT_EQ(errorOf([&] { sections.item(1).reportObjects().item(1).openSubreport(); }), err::ObjectMissing);
    EXPECT_EQ(errorOf([&] { sections.item(4); }), vq::err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { sections.item(0); }), vq::err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { summary.item(3); }), vq::err::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { report->database().tables().item(2); }), vq::err::SubscriptOutOfRange);
    // Opening with 2 as the second argument is refused with InvalidCall; 1 and no argument are
    // accepted.
    EXPECT_EQ(errorOf([&] { Application().openReport(twoCopiesTemplate(), 2); }), vq::err::InvalidCall);
}

TEST(ReportEngine, TheSameTableFeedsTheReportAndEachSubreport)
{
    auto report = Application().openReport(twoCopiesTemplate());
    Recordset t = table(2);
    // Unbound subreports are caught before anything is printed.
    report->database().tables().item(1).setDataSource(t, 3);
    EXPECT_EQ(errorOf([&] { report->pages(); }), err::NoDataSource);

    // 3 counts the main table and the two subreports' tables.
    EXPECT_EQ(test::bindEverywhere(*report, t), 3);
    t.close();  // the report keeps what it was given
    const QStringList texts = report->pages()->texts(0);
    // The detail rows come first, then each subreport's rows in summary order: Customer, then
    // File.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("IN1"), QStringLiteral("IN2"), QStringLiteral("Customer IN1"),
                                  QStringLiteral("Customer IN2"), QStringLiteral("File IN1"), QStringLiteral("File IN2")}));
}

TEST(ReportEngine, BindingRefusesATableThatDoesNotFit)
{
    auto report = Application().openReport(twoCopiesTemplate());
    DatabaseTable& first = report->database().tables().item(1);

    Recordset lacking;
    lacking.appendField(QStringLiteral("Document"), adVarChar, 20);
    lacking.open();
    // Lacks the required Amount column.
    EXPECT_EQ(errorOf([&] { first.setDataSource(lacking, 3); }), err::DataSourceMismatch);

    Recordset wrongKind;
    wrongKind.appendField(QStringLiteral("Document"), adVarChar, 20);
    wrongKind.appendField(QStringLiteral("Amount"), adVarChar, 20);
    wrongKind.open();
    // Amount as text where the template expects money.
    EXPECT_EQ(errorOf([&] { first.setDataSource(wrongKind, 3); }), err::DataSourceMismatch);

    Recordset closed;
    closed.appendField(QStringLiteral("Document"), adVarChar, 20);
    // A table that was never opened is refused with TableClosed.
    EXPECT_EQ(errorOf([&] { first.setDataSource(closed, 3); }), err::TableClosed);

    Recordset good = table(1);  // lacks only the optional "Tax"
    // The same table is refused with 1 as the second argument and accepted with 3.
    EXPECT_EQ(errorOf([&] { first.setDataSource(good, 1); }), vq::err::InvalidCall);
    EXPECT_EQ(errorOf([&] { first.setDataSource(good, 3); }), 0);
}

TEST(ReportEngine, PrintsOnTheSelectedPrinterOrElseTheDefault)
{
    FakePrinters fake;
    fake.printers = {PrinterInfo{QStringLiteral("Front Desk"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Front Desk")},
                     PrinterInfo{QStringLiteral("Back Office"), QStringLiteral("Brother"), QStringLiteral("CUPS:Back Office")}};
    fake.defaultName = QStringLiteral("Front Desk");
    setPrinterProvider(&fake);

    auto report = Application().openReport(twoCopiesTemplate());
    Recordset t = table(2);
    test::bindEverywhere(*report, t);
    // Nothing selected yet, so the job goes to the provider's default, Front Desk.
    report->printOut(false);
    // "back office" in lower case still picks Back Office, so printer names are matched regardless
    // of case.
    report->selectPrinter(QStringLiteral("Brother"), QStringLiteral("back office"), QStringLiteral("CUPS:Back Office"));
    report->printOut(false, 2);
    ASSERT_EQ(fake.jobs.size(), 2u);
    EXPECT_EQ(fake.jobs[0].printer, QStringLiteral("Front Desk"));
    // The document name is the template's file name without its extension.
    EXPECT_EQ(fake.jobs[0].documentName, QStringLiteral("TwoCopies"));
    EXPECT_TRUE(fake.jobs[0].texts.contains(QStringLiteral("File IN2")));
    EXPECT_EQ(fake.jobs[1].printer, QStringLiteral("Back Office"));
    EXPECT_EQ(fake.jobs[1].copies, 2);

    EXPECT_EQ(errorOf([&] { report->selectPrinter(QStringLiteral("x"), QStringLiteral("Gone"), QStringLiteral("y")); }),
              err::PrinterNotInstalled);
    fake.cancelNextJob = true;
    EXPECT_EQ(errorOf([&] { report->printOut(false); }), err::JobCancelled);
    // The prompt, closed without OK, cancels the job.
    EXPECT_EQ(errorOf([&] { report->printOut(true); }), err::JobCancelled);
    // Neither cancelled job was recorded.
    EXPECT_EQ(fake.jobs.size(), 2u);
}

TEST(ReportEngine, ThePdfPrinterWritesANewFileForEveryJob)
{
    FakePrinters none;
    setPrinterProvider(&none);  // no printer installed: the PDF printer is the default
    // The fixed clock makes the timestamp in the file name predictable.
    vq::clock::setFixed(QDateTime(QDate(2026, 12, 4), QTime(14, 3, 22)));
    auto report = Application().openReport(QStringLiteral("%1\\Receipt_4I.rpt").arg(test::templatesFolder()), 1);
    Recordset t;
    samples::createTable(t, samples::TransactionType::Receipt);
    samples::addSampleReceipt(t, samples::TransactionType::Receipt, 2);
    test::bindEverywhere(*report, t);
    report->setUseSavedData(false);
    report->printOut(false);
    const QString first = report->lastOutputFile();
    report->printOut(false);
    const QString second = report->lastOutputFile();

    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(pdfOutputFolder()).absolutePath());
    // The second job at the same fixed time gets " (2)" instead of overwriting the first file.
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Receipt_4I 2026-12-04 14.03.22.pdf"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("Receipt_4I 2026-12-04 14.03.22 (2).pdf"));
    EXPECT_TRUE(pdfOutputFolder().startsWith(vq::test::machineHome()));
    EXPECT_TRUE(test::pdfText(first).contains(QStringLiteral("RC0025031")));
    EXPECT_TRUE(test::pdfText(second).contains(QStringLiteral("RC0025031")));
}

// The PDF printer, stored with its own port, is chosen without asking the print service (a
// batch of receipts to PDF files asks it nothing, nor waits for one that does not answer); a
// queue of the service that bears its name is chosen by that queue's port.
TEST(ReportEngine, ThePdfPrinterIsChosenByItsPortWithoutAskingThePrintService)
{
    const PrinterInfo pdf = pdfPrinter();
    // A queue that bears the PDF printer's name but has its own CUPS port.
    const PrinterInfo sameName{pdf.deviceName, QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:") + pdf.deviceName};
    struct Case {
        const char* name;
        ServiceState service;
        QString storedName;
        QString storedPort;
        bool toFile;
        int asked;  // times the print service was asked for its printers
    };
    // The third case stores the name with spaces and in lower case while the service is not
    // running; the port alone still selects the PDF printer.
    const Case cases[] = {
        {"PDF printer, service answering", ServiceState::Answering, pdf.deviceName, pdf.port, true, 0},
        {"PDF printer, service silent", ServiceState::NotAnswering, pdf.deviceName, pdf.port, true, 0},
        {"PDF printer, service not running", ServiceState::NotRunning, QStringLiteral(" print to pdf "), pdf.port, true, 0},
        {"the queue of the same name", ServiceState::Answering, pdf.deviceName, sameName.port, false, 1},
    };
    auto report = Application().openReport(QStringLiteral("%1\\Receipt_4I.rpt").arg(test::templatesFolder()), 1);
    Recordset t;
    samples::createTable(t, samples::TransactionType::Receipt);
    samples::addSampleReceipt(t, samples::TransactionType::Receipt, 2);
    test::bindEverywhere(*report, t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePrinters service;
        service.printers = {sameName};
        service.service = c.service;
        int asked = 0;
        // Counts each time the fake service is asked for its printers.
        service.whileAsked = [&] { ++asked; };
        setPrinterProvider(&service);
        report->selectPrinter(pdf.driverName, c.storedName, c.storedPort);
        report->printOut(false);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(report->selectedPrinter()->isPdf, c.toFile);
        EXPECT_EQ(!report->lastOutputFile().isEmpty(), c.toFile);
        // Only the real queue receives a job; the PDF printer writes a file instead.
        EXPECT_EQ(service.jobs.size(), c.toFile ? 0u : 1u);
        if (c.toFile) {
            EXPECT_TRUE(test::pdfText(report->lastOutputFile()).contains(QStringLiteral("RC0025031")));
        }
        // Cleared before service is destroyed at the end of the iteration.
        setPrinterProvider(nullptr);
    }
}

TEST(ReportEngine, SavedDataIsReusedOnlyWhileNothingChanged)
{
    const QString path = test::writeTemplate(QStringLiteral("Param.rpt"), QStringLiteral(R"(pageWidth="300" pageHeight="300")"), Columns,
                                             QStringLiteral(R"(<detail height="12"><textField x="0" y="0" width="200" height="12">$P{Heading} + " " + $F{Document}</textField></detail>)"));
    // Parameters are declared before the table; put the declaration in.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray xml = f.readAll();
    f.close();
    // Puts a parameter named Heading with the default "Paid" in front of the table declaration.
    xml.replace("<table", "<parameter name=\"Heading\" default=\"Paid\"/><table");
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(xml);
    f.close();

    auto report = Application().openReport(path);
    Recordset t = table(1);
    test::bindEverywhere(*report, t);
    auto first = report->pages();
    // While nothing changed, pages() returns the same laid-out pages object.
    EXPECT_EQ(report->pages(), first);
    EXPECT_EQ(first->texts(0), QStringList{QStringLiteral("Paid IN1")});
    report->setParameterValue(QStringLiteral("Heading"), QStringLiteral("Received"));
    // Setting a parameter makes the next pages() lay out again with the new value.
    EXPECT_EQ(report->pages()->texts(0), QStringList{QStringLiteral("Received IN1")});
    EXPECT_EQ(errorOf([&] { report->setParameterValue(QStringLiteral("Nope"), QString()); }), vq::err::SubscriptOutOfRange);
    report->setUseSavedData(false);
    // With saved data off, each call builds new pages.
    EXPECT_NE(report->pages(), report->pages());
}

}  // namespace

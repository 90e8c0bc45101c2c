// Receipts printed on the system's print service, a CUPS scheduler the test starts itself: a
// receipt counts as printed only when the scheduler took its job, and every one that was not is
// named to the clerk, for a single print and for Print Batch alike; a job is titled with its
// receipt; a receipt the queue keeps (stopped) is said to wait there; with the default printer
// and no print service (or no default queue) the receipt goes to a PDF file and the clerk is told
// why and where, in a box; a scheduler that hangs keeps no window waiting for long, a second press
// of Print meanwhile does nothing, and Print Batch's Cancel ends the wait.

#include "PrintTestSupport.h"

#include "platform/report/CupsPrinters.h"
#include "platform/report/PrintService.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Modal.h"
#include "printing/BatchPrint.h"
#include "support/ClerkKeys.h"
#include "support/PrivateCups.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QDir>
#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <functional>

using namespace vq;
using namespace vq::test;

namespace {

// The driver of a printer that takes sheets up to 17 x 11 inches, any size between, without
// margins; it prints PDF as it is.
const char* const kWidePrinter = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VQWIDE.PPD"
*Manufacturer: "Vequant Test"
*Product: "(Wide)"
*ModelName: "Vequant Test Wide"
*ShortNickName: "Vequant Test Wide"
*NickName: "Vequant Test Wide"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*HWMargins: 0 0 0 0
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Tabloid/11x17: "<</PageSize[792 1224]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion Tabloid/11x17: "<</PageSize[792 1224]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*ImageableArea Tabloid/11x17: "0 0 792 1224"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
*PaperDimension Tabloid/11x17: "792 1224"
*VariablePaperSize: True
*MaxMediaWidth: "1224"
*MaxMediaHeight: "792"
*NonUIOrderDependency: 100 AnySetup *CustomPageSize True
*CustomPageSize True: "pop pop pop <</PageSize[5 -2 roll]/ImagingBBox null>>setpagedevice"
*ParamCustomPageSize Width: 1 points 72 1224
*ParamCustomPageSize Height: 2 points 72 792
*ParamCustomPageSize WidthOffset: 3 points 0 0
*ParamCustomPageSize HeightOffset: 4 points 0 0
*ParamCustomPageSize Orientation: 5 int 0 0
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)PPD";

class RealPrinter : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        report::setPrinterProvider(&system);
        signOn("SAMLTD");
    }
    static void storePrinter(const QString& queue)
    {
        storeSetting("Printer", "Default", "False");
        storeSetting("Printer", "Driver", "CUPS");
        storeSetting("Printer", "Name", queue);
        storeSetting("Printer", "Port", "CUPS:" + queue);
    }
    static QString boxText()
    {
        return messageBoxes().shown.empty() ? QString() : messageBoxes().last().text;
    }
    static QString receiptOf(const Keyed& k)
    {
        return QStringLiteral("Receipt UC-%1 (entry %1 of batch %2)").arg(k.entry, k.batch);
    }
    static QString titleOf(const Keyed& k) { return QStringLiteral("SAMLTD ") + receiptOf(k); }
    // The preview of `k` opened, made the active window, and its Print given by keys (Tab to
    // the viewer's Print button, Space); the print box chooses `printer` (none: the one it
    // offers) and OK. Answers the preview.
    printing::frmPreview* previewAndPrint(const Keyed& k, const QString& printer = {})
    {
        const QList<printing::frmPreview*> before = previews();
        print(Kind::UnappliedCash, k, true);
        printing::frmPreview* preview = nullptr;
        for (printing::frmPreview* p : previews())
            if (!before.contains(p)) preview = p;
        if (!preview) return nullptr;
        keys::showActive(*preview);
        ui::queueModalScript([printer](QWidget& prompt) {
            auto* printers = prompt.findChild<QComboBox*>("cboPrinter");
            if (!printer.isEmpty() && printers) printers->setCurrentIndex(printers->findText(printer));
            static_cast<QDialog&>(prompt).accept();
        });
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(keys::focusedName(), "btnPrint");
        keys::press(Qt::Key_Space);
        return preview;
    }
    // The titles of the jobs the scheduler completed, once those of `expected` are among them
    // (or a while has passed).
    QStringList completedOnceThere(const QStringList& expected) const
    {
        QStringList titles;
        for (int i = 0; i < 100; ++i) {
            titles = cups.completedTitles();
            if (std::all_of(expected.begin(), expected.end(), [&](const QString& t) { return titles.contains(t); })) break;
            QTest::qWait(50);
        }
        return titles;
    }
    // The newest PDF file of the PDF printer.
    static QString newestPdf()
    {
        const QFileInfoList files = QDir(report::pdfOutputFolder()).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : files.first().absoluteFilePath();
    }

    PrivateCups cups{{{QStringLiteral("Front"), PrivateCups::Accepting, true},
                      {QStringLiteral("Closed"), PrivateCups::Refusing},
                      {QStringLiteral("Wide"), PrivateCups::Accepting, false, PrivateCups::FileBackEnd, QString::fromLatin1(kWidePrinter)},
                      {QStringLiteral("Jammed"), PrivateCups::Accepting, false, PrivateCups::FailingDevice},
                      {QStringLiteral("Nowhere"), PrivateCups::Accepting, false, PrivateCups::UnopenableDevice}}};
    report::CupsPrinters system;
};

// Print Batch over a shown window, with the clerk's hand on the progress window.
class RealPrinterBatch : public RealPrinter {
protected:
    void SetUp() override
    {
        RealPrinter::SetUp();
        window.resize(640, 480);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QProgressDialog* progress() const { return window.findChild<QProgressDialog*>("frmBatchProgress"); }
    // Five receipts of the new batch, their names.
    QStringList postFive()
    {
        QStringList names;
        for (int i = 0; i < 5; ++i) names << receiptOf(postUnappliedCash(i % 2 ? "1100" : "1140", "10.00"));
        return names;
    }
    int batch() { return demoBatch("Receipts - new").toInt(); }

    QMainWindow window;
};

TEST_F(RealPrinter, AReceiptTheQueueRefusesIsNamedAndTheStatusNoLongerSaysPrinted)
{
    const Keyed cash = postUnappliedCash("1100", "20.00");
    const QString receipt = QStringLiteral("Receipt UC-%1 (entry %1 of batch %2)").arg(cash.entry, cash.batch);

    // The default printer takes it: one job, whole, on the scheduler.
    print(Kind::UnappliedCash, cash);
    EXPECT_EQ(takeBoxTitles(), QStringList());
    EXPECT_EQ(printing::printedMessage(), QStringLiteral("Printed on Front"));
    auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u) << cups.log().toStdString();
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(jobs[0].title, QStringLiteral("SAMLTD ") + receipt) << "the company first";
    EXPECT_EQ(cups.pageCount(jobs[0].id), int(printing::lastReport()->pages()->pages.size()));

    // The stored queue refuses jobs (cupsreject): the box names the receipt and the reason.
    storePrinter("Closed");
    print(Kind::UnappliedCash, cash);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_TRUE(boxText().contains(receipt + " was not printed.")) << boxText().toStdString();
    EXPECT_TRUE(boxText().contains("\"Closed\" did not accept the print job")) << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(), receipt + " was not printed");
    messageBoxes().clear();
    EXPECT_EQ(cups.jobs().size(), 1u);

    // The scheduler down: the print service is not running, not a printer that is not installed.
    storePrinter("Front");
    cups.stop();
    print(Kind::UnappliedCash, cash);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_TRUE(boxText().contains("cannot be reached: the print service (CUPS) is not running")) << boxText().toStdString();
    EXPECT_FALSE(boxText().contains("not installed")) << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(), receipt + " was not printed");
}

TEST_F(RealPrinter, PrintBatchOnARefusingQueueNamesEveryReceiptThatDidNotPrint)
{
    QStringList receipts;
    for (const char* customer : {"1100", "1140"}) {
        const Keyed k = postUnappliedCash(customer, "15.00");
        receipts << QStringLiteral("Receipt UC-%1 (entry %1 of batch %2)").arg(k.entry, k.batch);
    }
    storePrinter("Closed");
    const auto result = printing::Print_Batch(demoBatch("Receipts - new").toInt(), "1", true, nullptr);
    EXPECT_EQ(result.entries, 2);
    EXPECT_EQ(result.printed, 0);
    EXPECT_EQ(result.notPrinted.size(), 2);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_EQ(messageBoxes().last().title, QStringLiteral("Print Batch"));
    for (const QString& r : receipts) EXPECT_TRUE(boxText().contains(r + ": The printer \"Closed\" did not accept")) << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(),
              "Print Batch of 2 receipts: 0 printed on paper, 0 written to PDF files, 2 not printed or not known");
    EXPECT_TRUE(boxText().startsWith("Print Batch of 2 receipts: 0 printed on paper, 0 written to PDF files, 2 not printed or "
                                     "not known.\r\n\r\nNot printed or not known:\r\n"))
        << boxText().toStdString();
    EXPECT_FALSE(boxText().contains("..")) << boxText().toStdString();
    EXPECT_TRUE(cups.jobs().empty());
}

TEST_F(RealPrinter, AReceiptAStoppedQueueKeepsIsSaidToWaitThere)
{
    const Keyed first = postUnappliedCash("1100", "20.00");
    const Keyed second = postUnappliedCash("1140", "30.00");
    cups.stopQueue("Front");

    print(Kind::UnappliedCash, first);
    EXPECT_EQ(takeBoxTitles(), QStringList());
    EXPECT_EQ(printing::printedMessage(),
              receiptOf(first) + " sent to Front, but the printer is stopped (paused): it prints once the printer is "
                                 "started again");

    const auto result = printing::Print_Batch(first.batch.toInt(), "1", true, nullptr);
    EXPECT_EQ(result.printed, 0);
    EXPECT_EQ(result.queued, 2);
    EXPECT_EQ(takeBoxTitles(), QStringList());
    EXPECT_EQ(printing::printedMessage(),
              "2 receipts sent to Front, but the printer is stopped (paused): they print once the printer is started again");
    EXPECT_EQ(second.batch, first.batch);
}

TEST_F(RealPrinter, WithTheDefaultPrinterAndNoPrintServiceTheReceiptGoesToAFileAndTheClerkIsToldWhy)
{
    const Keyed cash = postUnappliedCash("1100", "20.00");
    struct Case {
        const char* outage;
        std::function<void()> begin;
        const char* why;
    };
    const Case cases[] = {
        {"no default queue", [this] { cups.removeQueue("Front"); }, "The print service (CUPS) has no default printer."},
        {"hanging", [this] { cups.freeze(); }, "The print service (CUPS) does not answer."},
        {"down", [this] { cups.stop(); }, "The print service (CUPS) is not running."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outage);
        c.begin();
        print(Kind::UnappliedCash, cash);
        const QString file = newestPdf();
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(pdfText(file).contains("UC-" + cash.entry));
        ASSERT_EQ(messageBoxes().shown.size(), 1);
        EXPECT_EQ(messageBoxes().last().title, "No Printer Reached");
        EXPECT_EQ(boxText(), QString("No printer could be reached. ") + c.why + "\r\n\r\n" + receiptOf(cash) +
                                 " was written to the PDF file\r\n" + QDir::toNativeSeparators(file));
        messageBoxes().clear();
        EXPECT_EQ(printing::printedMessage(), "No printer could be reached: " + receiptOf(cash) + " was written to " +
                                                  QDir::toNativeSeparators(file));
        QFile::remove(file);
        cups.thaw();
    }
}

TEST_F(RealPrinterBatch, APrintServiceThatHangsStopsTheBatchWhileItsProgressKeepsPainting)
{
    const QStringList receipts = postFive();
    storePrinter("Front");
    int progressPaints = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QProgressDialog* p = progress(); p && p->isVisible()) {
            p->update();
            progressPaints += p->grab().isNull() ? 0 : 1;
        }
    });
    watch.start(100);
    cups.freeze();
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    watch.stop();
    cups.thaw();

    EXPECT_GT(progressPaints, 5);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.printed, 0);
    EXPECT_EQ(result.notTried, 4);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_EQ(boxText(), "Print Batch of 5 receipts: 0 printed on paper, 0 written to PDF files, 5 not printed or not known."
                         "\r\n\r\nNot printed or not known:\r\n" +
                             receipts[0] +
                             ": The printer \"Front\" cannot be reached: the print service (CUPS) does not answer."
                             "\r\nThe last 4 were not tried, since the print service does not answer.");
    EXPECT_EQ(printing::printedMessage(), "Print Batch of 5 receipts: 0 printed on paper, 0 written to PDF files, 5 not printed or not known");
    EXPECT_TRUE(cups.jobs().empty());
}

// The clerk presses Print, and again while the first waits for a print service that hangs: one
// receipt is written, one box tells it.
TEST_F(RealPrinterBatch, ASecondPressOfPrintWhileTheFirstWaitsDoesNothing)
{
    const Keyed cash = postUnappliedCash("1100", "20.00");
    auto* twbPrint = new QPushButton(QStringLiteral("Print"), &window);
    int presses = 0;
    QObject::connect(twbPrint, &QPushButton::clicked, [&] {
        ++presses;
        print(Kind::UnappliedCash, cash);
    });
    twbPrint->show();
    twbPrint->setFocus();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    bool pressedAgain = false;
    QTimer clerk;
    clerk.setSingleShot(true);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        pressedAgain = true;
    });
    const QFileInfoList before = QDir(report::pdfOutputFolder()).entryInfoList({"*.pdf"}, QDir::Files);
    cups.freeze();
    clerk.start(500);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::qWait(100);  // anything the second press left behind is served
    cups.thaw();

    ASSERT_TRUE(pressedAgain);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(QDir(report::pdfOutputFolder()).entryInfoList({"*.pdf"}, QDir::Files).size(), before.size() + 1);
    EXPECT_EQ(takeBoxTitles(), QStringList{"No Printer Reached"});
}

TEST_F(RealPrinterBatch, CancelEndsAWaitForAPrintServiceThatHangsAndTheCountSaysWhatPrinted)
{
    const QStringList receipts = postFive();
    // The clerk clicks Cancel once the progress has stood a while: while the first receipt
    // waits for the print service (nothing else lets that much time pass with the window served).
    bool clicked = false;
    int sightings = 0;
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QProgressDialog* p = progress();
        if (clicked || !p || !p->isVisible() || ++sightings < 2) return;
        auto* cancel = p->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
    });
    cups.freeze();
    clerk.start(200);
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    clerk.stop();
    cups.thaw();

    ASSERT_TRUE(clicked);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.printed, 0);
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_EQ(boxText(), "Print Batch of 5 receipts: 0 printed on paper, 0 written to PDF files, 5 not printed or not known."
                         "\r\n\r\nNot printed or not known:\r\n" +
                             receipts[0] + ": The print job was cancelled.\r\nPrint Batch was cancelled: the last 4 were not tried.");
    EXPECT_EQ(printing::printedMessage(), "Print Batch cancelled: 0 printed on paper, 0 written to PDF files, 5 not printed or not known");
}

// The report of a batch names what printed: as many receipts are counted printed on paper as the
// print service completed jobs for (`cameOut`: their titles), or, where a job's end may have gone
// unseen (its queue removed at any moment), no more; and none of those is named as not printed.
void expectReportMatchesWhatCameOut(const printing::BatchPrintResult& result, const QStringList& receipts,
                                    const QStringList& cameOut, bool everyEndSeen = true)
{
    if (everyEndSeen) {
        EXPECT_EQ(result.printed, cameOut.size()) << cameOut.join(", ").toStdString();
    } else {
        EXPECT_LE(result.printed, cameOut.size()) << cameOut.join(", ").toStdString();
    }
    for (const QString& receipt : receipts) {
        const bool named = std::any_of(result.notPrinted.begin(), result.notPrinted.end(),
                                       [&](const QString& line) { return line.startsWith(receipt + ":"); });
        if (cameOut.contains(receipt)) {
            EXPECT_FALSE(named) << receipt.toStdString() << " printed, yet named as not printed";
        }
    }
    EXPECT_EQ(result.printed + result.pdfFiles + result.queued + result.notPrinted.size() + result.notTried, result.entries);
}

// Receipts printed by Print Batch while the clerk's hand is on the keyboard and the mouse: a key
// typed ahead (Return, Space) lands on the progress window and cancels nothing; Cancel clicked
// while a receipt is being handed over stops the batch, and the receipt the service took counts
// as printed.
TEST_F(RealPrinterBatch, KeysTypedAheadCancelNothingAndCancelCountsTheReceiptTheServiceTook)
{
    struct Case {
        const char* hand;
        std::function<void(QProgressDialog&)> act;
        bool cancels;
    };
    const Case cases[] = {
        {"Return typed ahead", [](QProgressDialog& p) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p, Qt::Key_Return); }, false},
        {"Space typed ahead", [](QProgressDialog& p) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p, Qt::Key_Space); }, false},
        {"Enter typed ahead", [](QProgressDialog& p) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &p, Qt::Key_Enter); }, false},
        {"Cancel clicked", [](QProgressDialog& p) { QTest::mouseClick(p.findChild<QPushButton*>(), Qt::LeftButton); }, true},
    };
    const QStringList receipts = postFive();
    storePrinter("Front");
    QApplication::setActiveWindow(&window);
    int printedBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        // The hand acts once the progress window stands and a receipt is being handed over.
        bool acted = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            QProgressDialog* p = progress();
            if (acted || !p || !p->isVisible() || p->value() < 1) return;
            c.act(*p);
            acted = true;
        });
        clerk.start(5);
        const auto result = printing::Print_Batch(batch(), "1", true, &window);
        clerk.stop();
        ASSERT_TRUE(acted);
        cups.jobs();
        const QStringList cameOut = cups.completedTitles().mid(printedBefore);
        printedBefore += int(cameOut.size());
        EXPECT_EQ(result.cancelled, c.cancels);
        if (!c.cancels) {
            EXPECT_EQ(result.printed, 5);
            EXPECT_EQ(takeBoxTitles(), QStringList());
            EXPECT_EQ(printing::printedMessage(), "Printed 5 receipts on Front");
        } else {
            EXPECT_LT(result.printed, 5);
            EXPECT_EQ(printing::printedMessage(),
                      QStringLiteral("Print Batch cancelled: %1 printed on paper, 0 written to PDF files, %2 not printed or not known")
                          .arg(result.printed)
                          .arg(5 - result.printed));
            messageBoxes().clear();
        }
        expectReportMatchesWhatCameOut(result, receipts, cameOut);
    }
}

// The queue is removed while Print Batch runs, as the progress window first shows and after two
// receipts: the receipts whose pages came out are counted printed, and the report names the
// others.
TEST_F(RealPrinterBatch, AQueueRemovedDuringTheBatchLeavesThePrintedReceiptsCounted)
{
    QStringList receipts = postFive();
    receipts += postFive();
    struct Case {
        const char* queue;
        int removedAt;  // the progress shown when the queue is removed
    };
    const Case cases[] = {{"Wide", 0}, {"Front", 2}};
    int printedBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        storePrinter(c.queue);
        bool removed = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            QProgressDialog* p = progress();
            if (removed || !p || !p->isVisible() || p->value() < c.removedAt) return;
            cups.removeQueue(c.queue);
            removed = true;
        });
        clerk.start(1);
        const auto result = printing::Print_Batch(batch(), "1", true, &window);
        clerk.stop();

        ASSERT_TRUE(removed);
        EXPECT_FALSE(result.cancelled);
        EXPECT_LT(result.printed, 10);
        cups.jobs();
        QTest::qWait(500);  // a job the scheduler was printing as its queue went
        const QStringList cameOut = cups.completedTitles().mid(printedBefore);
        printedBefore += int(cameOut.size());
        expectReportMatchesWhatCameOut(result, receipts, cameOut, false);
        ASSERT_EQ(messageBoxes().shown.size(), 1);
        const QString counts = QStringLiteral("Print Batch of 10 receipts: %1 printed on paper, 0 written to PDF files, %2 not "
                                              "printed or not known")
                                   .arg(result.printed)
                                   .arg(10 - result.printed);
        EXPECT_TRUE(boxText().startsWith(counts + ".")) << boxText().toStdString();
        EXPECT_EQ(printing::printedMessage(), counts);
        messageBoxes().clear();
    }
}

// Print Batch on the default printer while the scheduler hangs: the service is waited for once,
// and every receipt goes to a PDF file at once after it, the clerk told why and where.
TEST_F(RealPrinterBatch, APrintServiceThatHangsIsWaitedForOnceInABatch)
{
    postFive();
    cups.freeze();
    QElapsedTimer took;
    took.start();
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    const qint64 elapsed = took.elapsed();
    cups.thaw();

    EXPECT_EQ(result.printed, 0);
    EXPECT_EQ(result.pdfFiles, 5);
    EXPECT_LT(elapsed, 2 * report::kServiceAnswerWait.count()) << elapsed << " ms for 5 receipts";
    EXPECT_EQ(takeBoxTitles(), QStringList{"No Printer Reached"});
    EXPECT_TRUE(printing::printedMessage().startsWith("No printer could be reached: 5 receipts were written to"))
        << printing::printedMessage().toStdString();
}

// Preview's Print while the scheduler hangs: its print box opens after one wait for the service,
// as File > Print waits once, says that only the PDF printer can print and why, and OK writes the
// receipt to a file and says so, as File > Print does.
TEST_F(RealPrinter, PreviewsPrintWithAHangingServiceSaysOnlyThePdfPrinterCouldBeReached)
{
    const Keyed cash = postUnappliedCash("1100", "20.00");
    print(Kind::UnappliedCash, cash, true);
    auto* viewer = [] () -> report::ReportViewer* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = top->findChild<report::ReportViewer*>(); v && top->isVisible()) return v;
        return nullptr;
    }();
    ASSERT_TRUE(viewer);
    QStringList listed;
    QString said;
    QElapsedTimer took;
    qint64 boxAfter = -1;
    ui::queueModalScript([&](QWidget& prompt) {
        boxAfter = took.elapsed();
        if (auto* printers = prompt.findChild<QComboBox*>("cboPrinter"))
            for (int i = 0; i < printers->count(); ++i) listed << printers->itemText(i);
        if (auto* why = prompt.findChild<QLabel*>("lblPrinterTrouble")) said = why->text();
        static_cast<QDialog&>(prompt).accept();
    });
    cups.freeze();
    took.start();
    viewer->findChild<QAction*>("actPrint")->trigger();
    cups.thaw();
    viewer->window()->close();

    EXPECT_GE(boxAfter, report::kServiceAnswerWait.count());
    EXPECT_LT(boxAfter, report::kServiceAnswerWait.count() * 3 / 2) << "the service is waited for once";
    EXPECT_EQ(listed, QStringList{"Print to PDF"});
    EXPECT_EQ(said, "No printer could be reached: the print service (CUPS) does not answer. Only the PDF printer can print.");
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    EXPECT_EQ(messageBoxes().last().title, "No Printer Reached");
    const QString file = newestPdf();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(pdfText(file).contains("UC-" + cash.entry));
    EXPECT_EQ(boxText(), "No printer could be reached. The print service (CUPS) does not answer.\r\n\r\n" + receiptOf(cash) +
                             " was written to the PDF file\r\n" + QDir::toNativeSeparators(file));
}

}  // namespace

namespace {

// The 4-inch roll asks a queue whose driver takes any size up to 17 x 11 inches for its own
// paper, 4 inches (288 points) wide and as long as the receipt, with Print and with Print Batch;
// a Letter style asks for Letter.
TEST_F(RealPrinter, TheRollStyleAsksTheQueueForItsOwnPaper)
{
    const Keyed first = postUnappliedCash("1100", "20.00");
    postUnappliedCash("1140", "30.00");
    storePrinter("Wide");
    core::g_lngReceiptStyle = 2;  // 4I
    print(Kind::UnappliedCash, first);
    const double rollLength = printing::lastReport()->pages()->pages.front().size.height();
    printing::Print_Batch(first.batch.toInt(), "1", true, nullptr);
    core::g_lngReceiptStyle = 0;  // 2P
    print(Kind::UnappliedCash, first);
    EXPECT_EQ(takeBoxTitles(), QStringList());

    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 4u) << cups.log().toStdString();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        const QString options = cups.options(jobs[i].id);
        const auto media = QRegularExpression(QStringLiteral("(?:^| )media=(\\S+)")).match(options);
        ASSERT_TRUE(media.hasMatch()) << options.toStdString();
        const pwg_media_t* paper = pwgMediaForPWG(media.captured(1).toUtf8().constData());
        ASSERT_TRUE(paper) << media.captured(1).toStdString();
        const bool roll = i < 3;
        EXPECT_NEAR(paper->width, (roll ? 288 : 612) * 2540 / 72, 30) << media.captured(1).toStdString();
        if (i == 0) {
            EXPECT_NEAR(paper->length, rollLength * 2540 / 72, 30) << media.captured(1).toStdString();
        }
        if (roll) {
            EXPECT_LT(paper->length, 612 * 2540 / 72) << media.captured(1).toStdString();
        } else {
            EXPECT_TRUE(media.captured(1).startsWith("na_letter_8.5x11in")) << media.captured(1).toStdString();
        }
    }
}

}  // namespace

namespace {

// What each command tells after a preview's print left its job waiting on a stopped queue: File >
// Print, Print Batch and another preview's Print each tell of their own jobs (printed on Wide),
// never of the preview's; the preview tells of its own job that waits. Read against the jobs the
// scheduler completed.
TEST_F(RealPrinter, EachCommandAfterAPreviewsPrintTellsOfItsOwnJobsOnly)
{
    const Keyed first = postUnappliedCash("1100", "20.00");
    const Keyed second = postUnappliedCash("1140", "30.00");
    cups.stopQueue("Front");
    struct Case {
        const char* command;
        std::function<QString()> run;  // prints on Wide and answers what it tells
        QStringList printed;           // the job titles the command printed
        const char* told;
    };
    const Case cases[] = {
        {"File > Print",
         [&] {
             print(Kind::UnappliedCash, second);
             return printing::printedMessage();
         },
         {titleOf(second)}, "Printed on Wide"},
        {"Print Batch",
         [&] {
             const auto result = printing::Print_Batch(first.batch.toInt(), "1", true, nullptr);
             EXPECT_EQ(result.printed, 2);
             return printing::printedMessage();
         },
         {titleOf(first), titleOf(second)}, "Printed 2 receipts on Wide"},
        {"Preview > Print",
         [&] {
             printing::frmPreview* preview = previewAndPrint(second, "Wide");
             return preview ? preview->lblPrinted->text() : QString();
         },
         {titleOf(second)}, "Printed on Wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        storePrinter("Front");
        printing::frmPreview* preview = previewAndPrint(first);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->lblPrinted->text(), receiptOf(first) + " sent to Front, but the printer is stopped (paused): it "
                                                                  "prints once the printer is started again");
        const QStringList before = cups.completedTitles();
        storePrinter("Wide");
        EXPECT_EQ(c.run(), c.told);
        EXPECT_EQ(takeBoxTitles(), QStringList());
        QStringList cameOut = completedOnceThere(c.printed);
        for (const QString& t : before) cameOut.removeOne(t);
        EXPECT_EQ(cameOut, c.printed) << "the preview's job waits on the stopped queue";
        closePreviews();
    }
}

// A preview's print comes out; then Print Batch sends the batch's receipts to a stopped queue,
// which is removed while their jobs wait (as the last receipt is handed over): no receipt of the
// batch is counted printed, and the box names every one of them as not printed or not known (the
// scheduler forgot their jobs with the queue), none left off for the preview's job.
TEST_F(RealPrinterBatch, AQueueRemovedWhileTheBatchsJobsWaitLeavesNoReceiptCountedAfterAPreview)
{
    const Keyed previewed = postUnappliedCash("1100", "20.00");
    QStringList receipts{receiptOf(previewed)};
    receipts += postFive();
    printing::frmPreview* preview = previewAndPrint(previewed);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->lblPrinted->text(), "Printed on Front");
    closePreviews();
    keys::showActive(window);
    ASSERT_EQ(completedOnceThere({titleOf(previewed)}), QStringList{titleOf(previewed)});

    cups.stopQueue("Wide");
    storePrinter("Wide");
    bool removed = false;
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QProgressDialog* p = progress();
        if (removed || !p || !p->isVisible() || p->value() < int(receipts.size()) - 1) return;
        cups.removeQueue("Wide");
        removed = true;
    });
    clerk.start(1);
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    clerk.stop();

    ASSERT_TRUE(removed);
    EXPECT_EQ(result.entries, 6);
    EXPECT_EQ(result.printed, 0);
    EXPECT_EQ(result.queued, 5);
    EXPECT_EQ(result.notPrinted.size(), 1);
    EXPECT_EQ(cups.completedTitles(), QStringList{titleOf(previewed)}) << "nothing of the batch came out";
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    const QString counts = "Print Batch of 6 receipts: 0 printed on paper, 0 written to PDF files, 6 not printed or not known";
    EXPECT_TRUE(boxText().startsWith(counts + ".\r\n\r\nNot printed or not known:\r\n" + receipts.last() + ": The printer \"Wide\""))
        << boxText().toStdString();
    EXPECT_TRUE(boxText().contains("5 receipts sent to Wide; whether they printed is not known: the printer \"Wide\" was removed "
                                   "from the print service (CUPS) before it was seen to print:\r\n" +
                                   receipts.mid(0, 5).join("\r\n")))
        << boxText().toStdString();
    EXPECT_EQ(printing::printedMessage(), counts);
}

// The scheduler hangs, or stops, as Print Batch hands over its fourth receipt, with the default
// printer: the receipts handed to the queue before are told as printed when they were seen to
// print, else as sent, what became of them not known; every other receipt went to a PDF file of
// its own, which the box names, and no PDF file is counted printed. Read against the files
// written and the jobs the scheduler had.
TEST_F(RealPrinterBatch, ASchedulerThatHangsOrStopsInTheMiddleOfABatchIsToldReceiptByReceipt)
{
    struct Case {
        const char* outage;
        std::function<void()> begin;
        const char* why;
    };
    const Case cases[] = {
        {"hangs", [this] { cups.freeze(); }, "the print service (CUPS) does not answer"},
        {"stops", [this] { cups.stop(); }, "the print service (CUPS) is not running"},
    };
    QStringList receipts = postFive();
    receipts << receiptOf(postUnappliedCash("1100", "12.00"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outage);
        const QStringList filesBefore = QDir(report::pdfOutputFolder()).entryList({"*.pdf"}, QDir::Files);
        bool happened = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            QProgressDialog* p = progress();
            if (happened || !p || !p->isVisible() || p->value() < 3) return;
            c.begin();
            happened = true;
        });
        clerk.start(1);
        const auto result = printing::Print_Batch(batch(), "1", true, &window);
        clerk.stop();
        ASSERT_TRUE(happened);

        // Which receipts have a file of their own, and which not.
        QStringList files = QDir(report::pdfOutputFolder()).entryList({"*.pdf"}, QDir::Files);
        for (const QString& f : filesBefore) files.removeOne(f);
        QStringList written, sent;
        for (const QString& r : receipts) {
            const auto file = std::find_if(files.begin(), files.end(), [&](const QString& f) { return f.contains(r); });
            (file == files.end() ? sent : written) << r;
        }
        EXPECT_EQ(files.size(), written.size());
        EXPECT_GE(sent.size(), 1);
        EXPECT_GE(written.size(), 1);
        EXPECT_EQ(result.printed + result.queued, sent.size());
        EXPECT_EQ(result.pdfFiles, written.size());
        EXPECT_TRUE(result.notPrinted.isEmpty()) << result.notPrinted.join("\n").toStdString();

        ASSERT_EQ(messageBoxes().shown.size(), 1);
        EXPECT_EQ(messageBoxes().last().title, "Print Batch");
        const QString counts = QStringLiteral("Print Batch of 6 receipts: %1 printed on paper, %2 written to PDF files, %3 not "
                                              "printed or not known")
                                   .arg(result.printed)
                                   .arg(written.size())
                                   .arg(result.queued);
        EXPECT_TRUE(boxText().startsWith(counts + ".\r\n\r\n")) << boxText().toStdString();
        // The receipts sent: those seen printed first, then those not known, in their order.
        const QStringList seenPrinted = sent.mid(0, result.printed), notKnown = sent.mid(result.printed);
        if (!seenPrinted.isEmpty()) {
            const QString printedOn = QStringLiteral("Printed %1 on Front:\r\n")
                                          .arg(seenPrinted.size() == 1 ? QStringLiteral("1 receipt")
                                                                       : QStringLiteral("%1 receipts").arg(seenPrinted.size()));
            EXPECT_TRUE(boxText().contains(printedOn + seenPrinted.join("\r\n"))) << boxText().toStdString();
        }
        if (!notKnown.isEmpty()) {
            const QString heading = QStringLiteral("%1 sent to Front; whether %2 printed is not known: %3:\r\n")
                                        .arg(notKnown.size() == 1 ? QStringLiteral("1 receipt")
                                                                  : QStringLiteral("%1 receipts").arg(notKnown.size()),
                                             notKnown.size() == 1 ? QStringLiteral("it") : QStringLiteral("they"), c.why);
            EXPECT_TRUE(boxText().contains(heading + notKnown.join("\r\n"))) << boxText().toStdString();
        }
        QStringList fileLines;
        for (const QString& r : written)
            fileLines << *std::find_if(files.begin(), files.end(), [&](const QString& f) { return f.contains(r); });
        const QString folder = QDir::toNativeSeparators(report::pdfOutputFolder());
        EXPECT_TRUE(boxText().contains(QStringLiteral("Written to PDF files in %1, since no printer could be reached (%2):\r\n")
                                           .arg(folder, c.why)))
            << boxText().toStdString();
        for (const QString& line : fileLines) EXPECT_TRUE(boxText().contains(line)) << line.toStdString();
        EXPECT_EQ(printing::printedMessage(), counts);
        messageBoxes().clear();

        // The jobs the scheduler had are the receipts told as sent, and those told printed
        // came out.
        if (std::string(c.outage) == "hangs") {
            cups.thaw();
            QStringList titles;
            for (const PrivateCups::Job& job : cups.jobs()) titles << job.title;
            QStringList expected;
            for (const QString& r : sent) expected << "SAMLTD " + r;
            EXPECT_EQ(titles, expected);
            for (const QString& r : seenPrinted) EXPECT_TRUE(cups.completedTitles().contains("SAMLTD " + r)) << r.toStdString();
        }
    }
}

}  // namespace

namespace {

// The receipts of the jobs the scheduler completed, in job order, from the `from`th completed job
// on (a receipt printed twice is there twice).
QStringList cameOutSince(const PrivateCups& cups, qsizetype from = 0)
{
    QStringList out;
    for (const QString& title : cups.completedTitles().mid(from))
        if (title.startsWith("SAMLTD ")) out << title.mid(7);
    return out;
}

// An office printer's queue, with 150 printed jobs in its history, is removed while Print Batch
// prints on it, once some of the batch's receipts printed: those count printed on paper, though
// the scheduler cancels and forgets every job of the queue as it goes (and tells so in more
// events than it keeps); the others are not printed or not known, each named. Read against the
// jobs the back end wrote. The clerk stops the queue before removing it, a moment after the
// receipts printed, so that no job ends unseen as the queue goes.
TEST_F(RealPrinterBatch, AQueueWithALongHistoryRemovedDuringTheBatchKeepsWhatPrintedCounted)
{
    struct Case {
        const char* queue;
        int receipts;
        int removedAfter;  // receipts printed when the queue is removed
    };
    const Case cases[] = {{"Wide", 5, 1}, {"Front", 154, 120}};
    QStringList receipts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receipts);
        cups.fillHistory(c.queue, 150);
        while (receipts.size() < c.receipts) receipts << receiptOf(postUnappliedCash(receipts.size() % 2 ? "1100" : "1140", "10.00"));
        storePrinter(c.queue);
        const qsizetype before = cups.completedTitles().size();
        bool removed = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            QProgressDialog* p = progress();
            if (removed || !p || !p->isVisible() || p->value() < c.removedAfter) return;
            removed = true;
            QDeadlineTimer printing(20000);
            while (cameOutSince(cups, before).size() < c.removedAfter && !printing.hasExpired()) QThread::msleep(20);
            cups.stopQueue(c.queue);
            QThread::msleep(300);
            cups.removeQueue(c.queue);
        });
        clerk.start(1);
        const auto result = printing::Print_Batch(batch(), "1", true, &window);
        clerk.stop();
        ASSERT_TRUE(removed);

        const QStringList cameOut = cameOutSince(cups, before);
        EXPECT_GE(cameOut.size(), c.removedAfter);
        EXPECT_LT(cameOut.size(), c.receipts);
        expectReportMatchesWhatCameOut(result, receipts, cameOut);
        const QString counts = QStringLiteral("Print Batch of %1 receipts: %2 printed on paper, 0 written to PDF files, %3 not "
                                              "printed or not known")
                                   .arg(c.receipts)
                                   .arg(cameOut.size())
                                   .arg(c.receipts - cameOut.size());
        ASSERT_EQ(messageBoxes().shown.size(), 1);
        const QString printedOn = cameOut.size() == 1 ? QStringLiteral("Printed 1 receipt on %1:\r\n").arg(c.queue)
                                                      : QStringLiteral("Printed %1 receipts on %2:\r\n").arg(cameOut.size()).arg(c.queue);
        EXPECT_TRUE(boxText().startsWith(counts + ".\r\n\r\n" + printedOn + cameOut.mid(0, 15).join("\r\n")))
            << boxText().toStdString();
        EXPECT_TRUE(boxText().contains("\r\n\r\nNot printed or not known:\r\n")) << boxText().toStdString();
        EXPECT_EQ(printing::printedMessage(), counts);
        messageBoxes().clear();
    }
}

// The scheduler stops after the second receipt printed and starts again after the fourth was
// handed over: the two printed before count printed on paper, the two the PDF printer wrote
// meanwhile are written to PDF files (named, not called printed), and the last prints on paper.
TEST_F(RealPrinterBatch, ASchedulerRestartedDuringTheBatchKeepsPaperAndFilesApart)
{
    const QStringList receipts = postFive();
    bool stopped = false, started = false;
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QProgressDialog* p = progress();
        if (!p || !p->isVisible()) return;
        if (!stopped && p->value() >= 2) {
            stopped = true;
            QDeadlineTimer printing(10000);
            while (cameOutSince(cups).size() < 2 && !printing.hasExpired()) QThread::msleep(20);
            QThread::msleep(300);
            cups.stop();
        } else if (stopped && !started && p->value() >= 4) {
            started = true;
            cups.restart();
        }
    });
    clerk.start(1);
    const QStringList filesBefore = QDir(report::pdfOutputFolder()).entryList({"*.pdf"}, QDir::Files);
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    clerk.stop();
    ASSERT_TRUE(started);

    QStringList files = QDir(report::pdfOutputFolder()).entryList({"*.pdf"}, QDir::Files);
    for (const QString& f : filesBefore) files.removeOne(f);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].contains(receipts[2]) && files[1].contains(receipts[3])) << files.join(", ").toStdString();
    cups.jobs();
    EXPECT_EQ(cameOutSince(cups), (QStringList{receipts[0], receipts[1], receipts[4]}));
    EXPECT_EQ(result.printed, 3);
    EXPECT_EQ(result.pdfFiles, 2);
    const QString counts = "Print Batch of 5 receipts: 3 printed on paper, 2 written to PDF files, 0 not printed or not known";
    ASSERT_EQ(messageBoxes().shown.size(), 1);
    const QString folder = QDir::toNativeSeparators(report::pdfOutputFolder());
    EXPECT_EQ(boxText(), counts + ".\r\n\r\nPrinted 3 receipts on Front:\r\n" + receipts[0] + "\r\n" + receipts[1] + "\r\n" +
                             receipts[4] + "\r\n\r\nWritten to PDF files in " + folder +
                             ", since no printer could be reached (the print service (CUPS) is not running):\r\n" +
                             files.join("\r\n"));
    EXPECT_EQ(printing::printedMessage(), counts);
}

// A device that fails (the scheduler stops the queue and keeps the job) and a device that cannot
// be opened (the scheduler stops the job): File > Print and Print Batch say why, in the
// printer's own words, and what the clerk is to do; nothing came out.
TEST_F(RealPrinterBatch, AFailingDeviceOrOneThatCannotBeOpenedSaysWhyAndWhatToDo)
{
    const Keyed first = postUnappliedCash("1100", "20.00");
    const Keyed second = postUnappliedCash("1140", "30.00");
    struct Case {
        const char* queue;
        const char* single;  // what follows "<receipt> sent to <queue>"
        const char* batch;   // what follows "2 receipts sent to <queue>"
        bool box;            // the batch shows a box: the clerk must act
    };
    const Case cases[] = {
        {"Jammed",
         ", but the printer is stopped (paused; The printer does not respond: cable unplugged): it prints once the printer "
         "is started again",
         ", but the printer is stopped (paused; The printer does not respond: cable unplugged): they print once the "
         "printer is started again",
         false},
        {"Nowhere",
         ", but the print service stopped its job without saying why: it does not print by itself; print it again, on "
         "another printer if this one cannot print",
         ", but the print service stopped their jobs without saying why: they do not print by themselves; print them "
         "again, on another printer if this one cannot print",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        storePrinter(c.queue);
        print(Kind::UnappliedCash, first);
        EXPECT_EQ(takeBoxTitles(), QStringList());
        EXPECT_EQ(printing::printedMessage(), receiptOf(first) + " sent to " + c.queue + c.single);

        const auto result = printing::Print_Batch(first.batch.toInt(), "1", true, nullptr);
        EXPECT_EQ(result.printed, 0);
        EXPECT_EQ(result.queued, 2);
        const QString batchTold = QStringLiteral("2 receipts sent to %1").arg(c.queue) + c.batch;
        EXPECT_EQ(printing::printedMessage(), batchTold);
        if (c.box) {
            ASSERT_EQ(messageBoxes().shown.size(), 1);
            EXPECT_EQ(boxText(), "Print Batch of 2 receipts: 0 printed on paper, 0 written to PDF files, 2 not printed or not "
                                 "known.\r\n\r\nNot printed or not known:\r\n" +
                                     batchTold + ":\r\n" + receiptOf(first) + "\r\n" + receiptOf(second));
        } else {
            EXPECT_EQ(takeBoxTitles(), QStringList());
        }
        messageBoxes().clear();
    }
    EXPECT_TRUE(cups.completedTitles().isEmpty()) << "nothing came out";
}

}  // namespace

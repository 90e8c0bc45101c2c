// Print Batch: the progress window over the entry window while a batch of more than a few
// receipts prints, Cancel by the clerk's click, and what the status line is told.

#include "PrintTestSupport.h"

#include "printing/BatchPrint.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

using namespace vq;
using namespace vq::test;

namespace {

class BatchPrint : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        signOn("SAMLTD");
        window.resize(640, 480);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void postReceipts(int count)
    {
        for (int i = 0; i < count; ++i) postUnappliedCash(i % 2 ? "1100" : "1140", "10.00");
    }
    int batch() { return demoBatch("Receipts - new").toInt(); }
    QProgressDialog* progress() const { return window.findChild<QProgressDialog*>("frmBatchProgress"); }

    QMainWindow window;
    PaintCounter paints{window};  // the entry window's paint events
};

TEST_F(BatchPrint, AProgressWindowShowsAndTheClerksCancelStopsBeforeTheNextReceipt)
{
    postReceipts(6);
    // While it prints: the entry window is asked to repaint, and once two receipts are out the
    // clerk clicks Cancel.
    bool clicked = false;
    int paintsWhilePrinting = 0;
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        window.update();
        paintsWhilePrinting = paints.count;
        QProgressDialog* p = progress();
        if (clicked || !p || !p->isVisible() || p->value() < 2) return;
        auto* cancel = p->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(p->labelText().startsWith(QStringLiteral("Printing receipt 3 of 6"))) << p->labelText().toStdString();
        // $VQ_SCREENSHOTS names a folder for a picture of the window and its progress, to look at.
        if (const QString folder = qEnvironmentVariable("VQ_SCREENSHOTS"); !folder.isEmpty())
            p->grab().save(QDir(folder).filePath(QStringLiteral("batch-progress.png")));
        QTest::mouseClick(cancel, Qt::LeftButton);
        clicked = true;
    });
    clerk.start(0);
    paints.count = 0;
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    clerk.stop();

    EXPECT_TRUE(clicked);
    EXPECT_GT(paintsWhilePrinting, 0);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.entries, 6);
    EXPECT_EQ(result.printed, 2);
    EXPECT_EQ(printers.jobs.size(), 2u);
    EXPECT_TRUE(result.notPrinted.isEmpty());
    EXPECT_EQ(takeBoxTitles(), QStringList());
    EXPECT_EQ(printing::printedMessage(), QStringLiteral("Print Batch cancelled: 2 printed on paper, 0 written to PDF files, 4 not printed or not known"));
    EXPECT_TRUE(!progress() || !progress()->isVisible());
}

TEST_F(BatchPrint, AFewReceiptsPrintWithoutAProgressWindow)
{
    postReceipts(3);
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || (progress() && progress()->isVisible()); });
    watch.start(0);
    const auto result = printing::Print_Batch(batch(), "1", true, &window);
    watch.stop();
    EXPECT_FALSE(shown);
    EXPECT_EQ(result.printed, 3);
    EXPECT_EQ(printers.jobs.size(), 3u);
    EXPECT_EQ(printing::printedMessage(), QStringLiteral("Printed 3 receipts on Office"));
}

// Print Batch prints the batch by its number whatever the batch list shows (Open Batches Only,
// as delivered): a posted batch prints every receipt it holds; a batch without receipts and one
// that is not there say so.
TEST_F(BatchPrint, TheBatchShownPrintsWhateverTheListShows)
{
    const int posted = demoBatch("Receipts - posted").toInt();
    int postedReceipts = 0;
    {
        auto entries = session->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
        entries->browse(QStringLiteral("CNTBTCH = %1").arg(posted), true);
        while (entries->fetch())
            if (QList<int>{1, 2, 3, 5}.contains(entries->get(QStringLiteral("RMITTYPE")).toInt())) ++postedReceipts;
    }
    ASSERT_GT(postedReceipts, 0);
    struct Case {
        const char* name;
        int batch;
        int printed;
        QStringList boxes;
        const char* says;
    };
    const Case cases[] = {
        {"listed, no receipts", batch(), 0, {"Print Batch"}, "has no receipts to print"},
        {"posted while open batches are listed", posted, postedReceipts, {}, nullptr},
        {"no such batch", posted + 1000, 0, {"Print Batch"}, "could not be found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printers.jobs.clear();
        const auto result = printing::Print_Batch(c.batch, "1", true, &window);
        EXPECT_EQ(result.printed, c.printed);
        EXPECT_EQ(int(printers.jobs.size()), c.printed);
        if (c.says) {
            ASSERT_FALSE(messageBoxes().shown.empty());
            EXPECT_TRUE(messageBoxes().last().text.contains(QLatin1String(c.says))) << messageBoxes().last().text.toStdString();
        }
        EXPECT_EQ(takeBoxTitles(), c.boxes);
    }
}

// Escape while the batch prints, also typed ahead as the progress window first stands: it asks
// whether to cancel, and the answer decides (No, the box's default, goes on and every receipt
// prints). Each receipt's own job is followed, once.
TEST_F(BatchPrint, EscapeAsksBeforeItCancels)
{
    postReceipts(6);
    struct Case {
        const char* name;
        int pressAt;  // the receipt being printed when Escape is pressed
        ui::Answer answer;
        bool cancels;
    };
    const Case cases[] = {
        {"typed ahead, answered by default", 0, ui::Answer::No, false},
        {"while printing, No", 2, ui::Answer::No, false},
        {"while printing, Yes", 2, ui::Answer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printers.jobs.clear();
        printers.followed.clear();
        if (c.answer == ui::Answer::Yes) messageBoxes().answerNext(c.answer);
        bool pressed = false;
        QTimer clerk;
        QObject::connect(&clerk, &QTimer::timeout, [&] {
            QProgressDialog* p = progress();
            if (pressed || !p || !p->isVisible() || p->value() < c.pressAt) return;
            pressed = true;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : p, Qt::Key_Escape);
        });
        clerk.start(0);
        const auto result = printing::Print_Batch(batch(), "1", true, &window);
        clerk.stop();

        ASSERT_TRUE(pressed);
        ASSERT_FALSE(messageBoxes().shown.empty());
        EXPECT_EQ(messageBoxes().shown.front().title, "Print Batch");
        EXPECT_TRUE(messageBoxes().shown.front().text.startsWith("Cancel Print Batch?")) << messageBoxes().shown.front().text.toStdString();
        EXPECT_EQ(messageBoxes().shown.front().defaultAnswer(), ui::Answer::No);
        EXPECT_EQ(result.cancelled, c.cancels);
        EXPECT_EQ(result.printed, c.cancels ? c.pressAt : 6);
        EXPECT_EQ(int(printers.jobs.size()), result.printed);
        EXPECT_EQ(int(printers.followed.size()), result.printed) << "each job followed once";
        EXPECT_EQ(takeBoxTitles(), QStringList{"Print Batch"}) << "the question only";
        EXPECT_EQ(printing::printedMessage(), c.cancels ? QStringLiteral("Print Batch cancelled: %1 printed on paper, 0 written to PDF files, %2 not printed or not known").arg(c.pressAt).arg(6 - c.pressAt)
                                                        : QStringLiteral("Printed 6 receipts on Office"));
    }
}

}  // namespace

// Print Batch: the progress window over the entry window while a batch of more than a few
// receipts prints, Cancel by the clerk's click, and what the status line is told.

#include "PrintTestSupport.h"

#include "printing/BatchPrint.h"
#include "support/PaintCounter.h"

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
    EXPECT_EQ(printing::printedMessage(), QStringLiteral("Print Batch cancelled: 2 of 6 receipts printed"));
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

TEST_F(BatchPrint, ABatchTheListDoesNotShowPrintsNothingAndShowsNothingAnEmptyOneSaysSo)
{
    struct Case {
        const char* name;
        int batch;
        QStringList boxes;
    };
    const Case cases[] = {
        {"listed, no receipts", batch(), {"Print Batch"}},
        {"posted while open batches are listed", demoBatch("Receipts - posted").toInt(), {}},
        {"no such batch", demoBatch("Receipts - posted").toInt() + 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = printing::Print_Batch(c.batch, "1", true, &window);
        EXPECT_EQ(result.printed, 0);
        EXPECT_EQ(printers.jobs.size(), 0u);
        EXPECT_EQ(takeBoxTitles(), c.boxes);
    }
}

}  // namespace

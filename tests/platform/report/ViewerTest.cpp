// The viewer control and the preview window that hosts it.

#include "ReceiptSamples.h"
#include "ReportTestSupport.h"

#include "platform/report/ReportErrors.h"
#include "platform/report/ReportViewer.h"
#include "printing/frmPreview.h"
#include "support/TestEnvironment.h"

#include "support/CloseKeyPresses.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vq::report;
using vq::VbError;

namespace {

// A receipt of `lines` lines on the full-page custom style (about 30 lines a page).
std::shared_ptr<Report> receipt(int lines)
{
    // The template comes from the build's Reports folder, not the machine home. A fresh recordset
    // gets the receipt columns and `lines` sample lines, then is bound to the report and its
    // subreports.
    auto report = Application().openReport(QDir(test::templatesFolder()).filePath(QStringLiteral("Receipt_C1.rpt")));
    Recordset t;
    samples::createTable(t, samples::TransactionType::Receipt);
    samples::addSampleReceipt(t, samples::TransactionType::Receipt, lines);
    test::bindEverywhere(*report, t);
    return report;
}

// Only every second pixel in each direction is checked, a quarter of the image. A 900x700 grab
// gives 450 x 350 = 157,500 samples, and those with gray below 60 count as dark.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 60) ++dark;
    return dark;
}

TEST(ReportViewer, ShowsPagesAtItsZoomAndMovesBetweenThem)
{
    ReportViewer viewer;
    viewer.resize(900, 700);
    try {
        // With no report source set, viewing raises ObjectMissing instead of showing an empty
        // page.
        viewer.viewReport();
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::ObjectMissing);
    }

    viewer.setReportSource(receipt(70));
    viewer.setZoom(100);
    viewer.viewReport();
    // At about 30 lines a page, 70 lines take 3 pages.
    ASSERT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.showNextPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.showLastPage();
    // Next on the last page stays at 3, and page 0 below shows page 1, so moves are held within
    // 1..pageCount.
    viewer.showNextPage();
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.showPreviousPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.showNthPage(0);
    EXPECT_EQ(viewer.currentPage(), 1);

    viewer.show();
    const int atFull = darkPixels(viewer.grab().toImage());
    EXPECT_GT(atFull, 100);  // the page's text is drawn
    // Numeric zoom is held between 25 and 400: 1000 gives 400 and 5 gives 25.
    viewer.setZoom(1000);
    EXPECT_EQ(viewer.zoom(), 400);
    viewer.setZoom(5);
    EXPECT_EQ(viewer.zoom(), 25);
    viewer.setZoom(ReportViewer::ZoomPageWidth);
    // In page-width mode, zoom() keeps returning the mode value. effectiveZoom() gives the percent
    // actually used for the 900-pixel width.
    EXPECT_EQ(viewer.zoom(), ReportViewer::ZoomPageWidth);
    EXPECT_GT(viewer.effectiveZoom(), 90);  // a Letter page across 900 pixels

    int closes = 0;
    // The slot takes a bool by reference, but this test only counts how often the signal fires.
    QObject::connect(&viewer, &ReportViewer::closeButtonClicked, [&](bool&) { ++closes; });
    viewer.findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    EXPECT_EQ(closes, 1);

    // Exported, the receipt is the user's alone, as a printed one is, whatever the process's mask.
    const QString pdf = QDir(vq::test::machineHome()).filePath(QStringLiteral("export.pdf"));
    // A mask of 022 would leave group and others able to read. The export must still end
    // owner-only, and the process mask is restored right after.
    const mode_t savedMask = ::umask(022);
    EXPECT_TRUE(viewer.exportReport(pdf));
    ::umask(savedMask);
    EXPECT_EQ(QFile::permissions(pdf), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("Page 3 of 3")));
    // A failed export returns false and shows exactly one message box, not an exception.
    EXPECT_FALSE(viewer.exportReport(QStringLiteral("/nonexistent-folder/x.pdf")));
    EXPECT_EQ(vq::test::messageBoxes().shown.size(), 1u);
}

TEST(PreviewWindow, ShowsEachReportMaximisedInAWindowOfItsOwn)
{
    using vq::printing::frmPreview;
    QPointer<frmPreview> first = new frmPreview;
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Preview"));
    // InitializeForm shows the form maximised with the given title, so each preview is a top-level
    // window with no parent.
    first->InitializeForm(receipt(2), QStringLiteral("Vequant - Receipt Preview"));
    QPointer<frmPreview> second = new frmPreview;
    second->InitializeForm(receipt(70), QStringLiteral("Vequant - Misc. Receipt Preview"));

    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->isWindow());
    EXPECT_FALSE(first->parentWidget());
    EXPECT_TRUE(first->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Vequant - Receipt Preview"));
    EXPECT_EQ(first->caxrViewer->zoom(), 100);
    // The viewer fills the whole form, and after a resize it still matches the form's new rect.
    EXPECT_EQ(first->caxrViewer->geometry(), first->rect());
    first->showNormal();
    first->resize(500, 400);
    EXPECT_EQ(first->caxrViewer->geometry(), QRect(0, 0, 500, 400));

    // The viewer's Close closes its own window only.
    first->caxrViewer->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    // Closing deletes the form through a deferred delete, so posted DeferredDelete events are
    // flushed before the QPointer can read null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->caxrViewer->pageCount(), 3);
    second->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

// By keyboard alone: the preview opens with its page focused; the usual keys close it, and Tab
// reaches the Close button, which Space or Enter presses.
TEST(PreviewWindow, ClosesByTheUsualKeysAndTabReachesItsButtons)
{
    using vq::printing::frmPreview;
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    // Each key press flushes deferred deletes so a closing key's effect shows up at once in the
    // QPointer.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const auto open = [&] {
        QPointer<frmPreview> preview = new frmPreview;
        preview->InitializeForm(receipt(70), QStringLiteral("Vequant - Receipt Preview"));
        QApplication::setActiveWindow(preview);
        // The page widget, scrPage, must hold focus as soon as the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(preview));
        EXPECT_EQ(focusedName(), QStringLiteral("scrPage"));
        return preview;
    };
    for (const auto& k : vq::test::kUsualCloseKeys) {
        SCOPED_TRACE(k.name);
        QPointer<frmPreview> preview = open();
        press(k.key, k.modifiers);
        EXPECT_TRUE(preview.isNull());
    }

    // Tab goes round the page and the tool bar: Close first; the buttons of pages before the
    // first are passed over.
    QPointer<frmPreview> preview = open();
    QStringList stops;
    // Starting from page 1, six Tabs pass Close, Print, Export, Next, Last and Zoom. The buttons
    // for earlier pages are skipped, and a seventh Tab wraps back to the page.
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        stops << focusedName();
    }
    EXPECT_EQ(stops, (QStringList{"btnClose", "btnPrint", "btnExport", "btnNextPage", "btnLastPage", "cboZoom"}));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), QStringLiteral("scrPage"));
    // Two Backtabs from the page go to the zoom box, then to Last.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), QStringLiteral("btnLastPage"));
    // Return on Last moves to page 3 and leaves the window open.
    press(Qt::Key_Return);
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview->caxrViewer->currentPage(), 3);
    preview->close();

    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QPointer<frmPreview> another = open();
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), QStringLiteral("btnClose"));
        press(key);
        EXPECT_TRUE(another.isNull()) << key;
    }
}

}  // namespace

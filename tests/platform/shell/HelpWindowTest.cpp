// The help viewer's window opens whole on the screen, whatever the screen's size: title bar,
// edges and all inside the screen's free area. Its title is the page's own.

#include "HelpWindow.h"

#include "platform/runtime/MachineFolder.h"
#include "support/CloseKeyPresses.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A help file holding `html`, in `dir`.
QString helpFile(const QTemporaryDir& dir, const char* html)
{
    QFile page(dir.filePath(QStringLiteral("Vequant Help.html")));
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(html);
    return page.fileName();
}

TEST(HelpWindow, OpensWhollyOnTheScreenWithTheHelpFile)
{
    QTemporaryDir dir;
    auto window = vq::shell::makeHelpWindow(helpFile(dir, "<html><body><h1>Entering receipts</h1></body></html>"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect free = window->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window->frameGeometry())) << "frame " << window->frameGeometry().width() << "x"
                                                        << window->frameGeometry().height() << " on a screen of "
                                                        << free.width() << "x" << free.height();
    // Room is left for a frame and a title bar the window system may add.
    EXPECT_LE(window->height(), free.height() * 0.85 + 1);

    // On a large screen it keeps its own size, centred.
    window->setGeometry(QRect(free.bottomRight() - QPoint(50, 50), QSize(1500, 1500)));
    vq::shell::fitOnScreen(*window);
    EXPECT_TRUE(free.contains(window->frameGeometry()));
    EXPECT_LE(window->width(), 800);
}

TEST(HelpWindow, IsTitledAsThePageSaysWhatItCovers)
{
    QTemporaryDir dir;
    const struct {
        const char* page;
        QString title;
    } cases[] = {
        {"<html><head><title>Vequant Help (AR 5.4A and 5.5A)</title></head><body></body></html>",
         "Vequant Help (AR 5.4A and 5.5A)"},
        // A page without a title is named by its file.
        {"<html><body><h1>Entering receipts</h1></body></html>", "Vequant Help - Vequant 54 Help"},
    };
    for (const auto& c : cases) {
        QFile page(dir.filePath(QStringLiteral("Vequant 54 Help.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write(c.page);
        page.close();
        EXPECT_EQ(vq::shell::makeHelpWindow(page.fileName())->windowTitle(), c.title) << c.page;
    }

    // The help of the newer entry window, opened for AR 5.4A and 5.5A companies alike, says both.
    const auto shipped = vq::shell::makeHelpWindow(vq::programFolder() + QStringLiteral("/Vequant 54 Help.html"));
    EXPECT_EQ(shipped->windowTitle(), QStringLiteral("Vequant Help (AR 5.4A and 5.5A)"));
}

// By keyboard alone: Tab goes over the page's links to Close, which Space presses; Escape,
// Ctrl+W and Ctrl+Q close the viewer too.
TEST(HelpWindow, ClosesByItsButtonAndTheUsualKeys)
{
    QTemporaryDir dir;
    const QString file = helpFile(dir, "<html><body><p><a href=\"#one\">One</a> <a href=\"#two\">Two</a></p></body></html>");
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    const auto open = [&] {
        auto window = vq::shell::makeHelpWindow(file);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    };
    for (const auto& k : vq::test::kUsualCloseKeys) {
        SCOPED_TRACE(k.name);
        auto window = open();
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
        EXPECT_FALSE(window->isVisible());
    }

    auto window = open();
    EXPECT_EQ(focusedName(), QStringLiteral("txtHelp"));
    QStringList stops;
    for (int i = 0; i < 3 && focusedName() != QLatin1String("btnClose"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << focusedName();
    }
    EXPECT_EQ(stops, (QStringList{"txtHelp", "txtHelp", "btnClose"}));  // the two links, then Close
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace

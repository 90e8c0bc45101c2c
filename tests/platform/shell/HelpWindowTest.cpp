// The help viewer's window opens whole on the screen, whatever the screen's size: title bar,
// edges and all inside the screen's free area.

#include "HelpWindow.h"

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
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vequant Help - Vequant Help"));

    // On a large screen it keeps its own size, centred.
    window->setGeometry(QRect(free.bottomRight() - QPoint(50, 50), QSize(1500, 1500)));
    vq::shell::fitOnScreen(*window);
    EXPECT_TRUE(free.contains(window->frameGeometry()));
    EXPECT_LE(window->width(), 800);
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

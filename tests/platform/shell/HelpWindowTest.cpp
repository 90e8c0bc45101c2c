// The help viewer's window opens whole on the screen, whatever the screen's size: title bar,
// edges and all inside the screen's free area.

#include "HelpWindow.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(HelpWindow, OpensWhollyOnTheScreenWithTheHelpFile)
{
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("Vequant Help.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Entering receipts</h1></body></html>");
    page.close();

    auto window = vq::shell::makeHelpWindow(page.fileName());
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

}  // namespace

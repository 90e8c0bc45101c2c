// The help viewer's window opens whole on the screen, whatever the screen's size: title bar,
// edges and all inside the screen's free area. Its title is the page's own.

#include "HelpWindow.h"

#include "platform/runtime/MachineFolder.h"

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

}  // namespace

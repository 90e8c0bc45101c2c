// The focus as a user on a real display meets it: keys that come from the window system (through
// the window's handle, as a display delivers them) and a focus mark that can be seen.

#include "platform/controls/ArrowButton.h"
#include "platform/controls/FocusController.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <cstdlib>

using namespace vq::controls;

namespace {

// Types `text` through the window's handle, key by key.
void typeThrough(QWindow* handle, const char* text)
{
    for (const char* c = text; *c; ++c) QTest::keyClick(handle, *c);
}

// A window of two boxes, the first validated: it refuses to be left while it holds "BAD".
struct ValidatedWindow {
    QWidget window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    FocusController* focus = new FocusController(window);
    int validations = 0;

    ValidatedWindow()
    {
        first->setGeometry(10, 10, 120, 24);
        second->setGeometry(10, 44, 120, 24);
        focus->setValidator(first, [this](bool& cancel) {
            ++validations;
            cancel = first->text() == QStringLiteral("BAD");
        });
        window.resize(200, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }
};

TEST(FocusController, KeysFromTheWindowSystemValidateAsKeysToTheWidgetDo)
{
    ValidatedWindow w;
    QWindow* handle = w.window.windowHandle();
    ASSERT_TRUE(handle);
    typeThrough(handle, "BAD");
    EXPECT_EQ(w.first->text(), "BAD");
    QTest::keyClick(handle, Qt::Key_Tab);
    EXPECT_EQ(w.validations, 1);
    EXPECT_TRUE(w.first->hasFocus()) << "a refused Validate keeps the focus";

    QTest::keyClick(handle, Qt::Key_Backspace);
    QTest::keyClick(handle, Qt::Key_Tab);
    EXPECT_EQ(w.validations, 2);
    EXPECT_TRUE(w.second->hasFocus());
    typeThrough(handle, "x");
    EXPECT_EQ(w.second->text(), "x");
}

// How many pixels of the two images differ strongly (by more than a third of the colour range
// in some channel).
int stronglyDifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 85 || std::abs(p.green() - q.green()) > 85 ||
                std::abs(p.blue() - q.blue()) > 85)
                ++count;
        }
    return count;
}

TEST(ArrowButton, TheFocusIsPlainToSeeOnASmallButtonInBothLooks)
{
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        QWidget window;
        auto* button = new ArrowButton(QStringLiteral("&Close"), &window);
        auto* other = new QLineEdit(&window);
        button->setButtonType(type);
        button->setGeometry(10, 10, 65, 25);  // 975 x 375 twips, the windows' small buttons
        other->setGeometry(10, 50, 65, 25);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        const QImage without = button->grab().toImage();
        QTest::keyClick(window.windowHandle(), Qt::Key_Backtab);  // as a user moves the focus
        ASSERT_TRUE(button->hasFocus());
        const QImage with = button->grab().toImage();
        // A frame all round the button, not a faint line.
        EXPECT_GE(stronglyDifferentPixels(without, with), 2 * (button->width() + button->height()));
    }
}

}  // namespace

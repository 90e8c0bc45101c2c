#pragma once
// The clerk's hands on a shown, active window: keys go to whichever widget has the focus, clicks
// go through the window as a mouse click does, so the focus moves the way it does on a desktop
// and every box being left runs its Validate first. Nothing here calls a window's handler or sets
// a text: what a test drives with these is what a clerk can do.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <vector>

namespace vq::test::keys {

// Lets the windows handle what the last input posted (and runs posted deletions).
inline void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Shows `window` and makes it the active window, as the clerk's window is.
inline void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << window.objectName().toStdString();
    settle();
}

// The widget that has the keyboard focus now (a failure when there is none).
inline QWidget* focused()
{
    QWidget* w = QApplication::focusWidget();
    EXPECT_TRUE(w) << "no widget has the focus";
    return w;
}

// The focused widget's object name ("" when nothing has the focus).
inline QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// One key pressed and released in the focused widget.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget* w = focused()) QTest::keyClick(w, key, modifiers);
    settle();
}

// Text typed key by key into the focused widget (the focus may move while typing).
inline void type(const QString& text)
{
    for (const QChar ch : text) {
        QWidget* w = focused();
        if (!w) return;
        QTest::keyClick(w, ch.toLatin1());
    }
    settle();
}

// A left click on the middle of `target` (or at `at` inside it), delivered through its window
// as the user's click is, so that the box being left validates before the focus moves.
inline void click(QWidget* target, QPoint at = QPoint(-1, -1))
{
    ASSERT_TRUE(target);
    QWidget* window = target->window();
    const QPoint inside = at.x() < 0 ? target->rect().center() : at;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(window, inside));
    settle();
}

// A double click on `target` (or at `at` inside it), through its window.
inline void doubleClick(QWidget* target, QPoint at = QPoint(-1, -1))
{
    ASSERT_TRUE(target);
    QWidget* window = target->window();
    const QPoint inside = at.x() < 0 ? target->rect().center() : at;
    const QPoint p = target->mapTo(window, inside);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
    settle();
}

// A drop-down list opened by a click on it and its item `text` picked by a click in the list
// shown, as the clerk picks with the mouse (the popup is a window of its own).
inline void pickByMouse(QComboBox* list, const QString& text)
{
    ASSERT_TRUE(list);
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    click(list);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000)) << "the list opens";
    const int shownIndex = list->findText(text);  // the list may be read again as it opens
    ASSERT_GE(shownIndex, 0) << text.toStdString();
    const QModelIndex at = view->model()->index(shownIndex, list->modelColumn(), view->rootIndex());
    view->scrollTo(at);
    const QRect item = view->visualRect(at);
    QTest::mouseMove(view->viewport(), item.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000)) << "the list closes";
    settle();
}

// Presses Tab until `target` has the focus (at most `limit` times); false when it never does.
inline bool tabTo(QWidget* target, int limit = 60)
{
    for (int i = 0; i < limit && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// The names of the widgets the focus visits on `count` presses of Tab from where it is now.
inline std::vector<QString> tabWalk(int count)
{
    std::vector<QString> names;
    for (int i = 0; i < count; ++i) {
        press(Qt::Key_Tab);
        names.push_back(focusedName());
    }
    return names;
}

// Presses Tab once for each name of `expected` and collects the names of the widgets the focus
// visits, typing the text `typing` gives for a box whenever the focus arrives in it (a customer
// number, an amount); stops at the first widget that is not the expected one.
inline std::vector<QString> tabWalkTyping(const std::vector<QString>& expected,
                                          const std::vector<std::pair<QString, QString>>& typing)
{
    std::vector<QString> names;
    for (const QString& name : expected) {
        press(Qt::Key_Tab);
        names.push_back(focusedName());
        for (const auto& [box, text] : typing)
            if (box == names.back()) type(text);
        if (names.back() != name) break;
    }
    return names;
}

// What typing leaves in an amount box (two decimals) whose shown amount it replaces: the
// amounts a clerk types, and the keys the box refuses (a third decimal, letters) left out.
struct TypedAmount {
    const char* keys;
    const char* holds;
};
inline const std::vector<TypedAmount>& typedAmounts()
{
    static const std::vector<TypedAmount> cases = {
        {"123.45", "123.45"}, {"1,562.50", "1,562.50"}, {"1.234", "1.23"}, {"-75", "-75"}, {"12ab3", "123"},
    };
    return cases;
}

}  // namespace vq::test::keys

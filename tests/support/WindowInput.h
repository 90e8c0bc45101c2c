#pragma once
// The user's hands on a window: text typed key by key into a box, a button clicked, a box left
// by clicking another control. Controls are found by their names in windows a test holds no
// typed pointer to (the setup library's wizard and gate, shown modally by a class created by its
// identity).

#include "platform/controls/ArrowButton.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace vq::test {

// Lets the window handle what the last input posted.
inline void settleEvents()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The window's control of type W named `name`; a failure when there is none.
template <class W>
W* child(QWidget& window, const char* name)
{
    auto* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// Types `text` into the box named `box`, key by key.
inline void typeInto(QWidget& window, const char* box, const QString& text)
{
    QTest::keyClicks(child<QLineEdit>(window, box), text);
}

// Clicks the button named `button`.
inline void click(QWidget& window, const char* button) { child<controls::ArrowButton>(window, button)->click(); }

// Gives `box` the focus and types `text` over what it holds.
inline void retype(QLineEdit* box, const QString& text)
{
    box->setFocus();
    settleEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A click on `target`, delivered through its (active) window as the user's click is, so that
// the box being left runs its Validate before the focus moves.
inline void clickThrough(QWidget& window, QWidget* target)
{
    const QPoint at = target->mapTo(&window, target->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    settleEvents();
}

}  // namespace vq::test

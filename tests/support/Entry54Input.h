#pragma once
// The clerk's keying in the 5.4 entry window, as tests drive it while another window is active:
// the customer box and the grid's floating editor get real key events (their key handlers and
// the customer box's Validate run as the box handles the keys); the amount is typed into its box
// with the window active for the while; cells are clicked through the grid's model.

#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "support/ClerkKeys.h"

#include <QApplication>
#include <QTest>
#include <QString>
#include <utility>
#include <vector>

namespace vq::test {

// No box keeps the focus to be validated again when a command moves the focus (the tests run
// the boxes' handlers themselves).
inline void dropFocus()
{
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    if (entry54::frmVQ54* w = entry54::frmVQ54::current())
        if (QWidget* f = w->focusWidget()) f->clearFocus();
}

// The customer typed into its box over what it held, key by key, and the box left by Tab (its
// Validate runs as the focus chain runs it).
inline void typeCustomer(entry54::frmVQ54& w, const QString& customer)
{
    w.txtCustomer->selectAll();
    QTest::keyClick(w.txtCustomer, Qt::Key_Backspace);
    QTest::keyClicks(w.txtCustomer, customer);
    QTest::keyClick(w.txtCustomer, Qt::Key_Tab);
    dropFocus();
}

// The receipt amount typed into its box as the clerk types it: the window is made active with the
// focus coming into the amount box (its GotFocus runs and the amount shown is selected, so that
// typing replaces it), the amount typed key by key, and the box left by Tab (its Validate runs
// through the window's focus chain, the focus goes on to the next control). The window that was
// active before is made active again; the entry window keeps its focus where the Tab left it, as
// a window the clerk left does, and gets it back there when it is next active.
inline void typeAmount(entry54::frmVQ54& w, const QString& amount)
{
    QWidget* before = QApplication::activeWindow();
    if (before != &w) w.kqeAmount->setFocus(Qt::OtherFocusReason);
    keys::showActive(w);
    if (QApplication::focusWidget() != w.kqeAmount) keys::click(w.kqeAmount);
    ASSERT_EQ(keys::focusedName(), w.kqeAmount->objectName());
    ASSERT_EQ(w.kqeAmount->selectedText(), w.kqeAmount->text());
    keys::type(amount);
    keys::press(Qt::Key_Tab);
    if (before && before != &w) {
        before->activateWindow();
        QApplication::setActiveWindow(before);
        keys::settle();
    }
}

inline controls::FlexGridModel& grid(entry54::frmVQ54& w) { return w.msfgVQ->grid(); }

// Moves to a cell as a click does (the cell being left is committed, the new one entered).
inline void clickCell(entry54::frmVQ54& w, int row, int col) { grid(w).clickCell(row, col); }

// Types `text` over what the editor over the current cell holds, key by key (each key's
// KeyDown, KeyPress and KeyUp handlers run as the box handles the key); an empty text erases it.
inline void typeInEditor(entry54::frmVQ54& w, const QString& text)
{
    w.kqeFloat->selectAll();
    if (text.isEmpty()) QTest::keyClick(w.kqeFloat, Qt::Key_Backspace);
    else QTest::keyClicks(w.kqeFloat, text);
}

// A key (Tab, Insert, Delete, F5) pressed and released in the editor.
inline void editorKey(entry54::frmVQ54& w, int keyCode, int shift = 0)
{
    const bool shifted = shift & controls::shift::Shift;
    const Qt::Key key = keyCode == controls::key::Tab      ? (shifted ? Qt::Key_Backtab : Qt::Key_Tab)
                        : keyCode == controls::key::Insert ? Qt::Key_Insert
                        : keyCode == controls::key::Delete ? Qt::Key_Delete
                        : keyCode == controls::key::F5     ? Qt::Key_F5
                                                           : Qt::Key(keyCode);
    Qt::KeyboardModifiers modifiers;
    if (shifted) modifiers |= Qt::ShiftModifier;
    if (shift & controls::shift::Ctrl) modifiers |= Qt::ControlModifier;
    QTest::keyClick(w.kqeFloat, key, modifiers);
}

// Types into cell (row, col) and leaves it for (nextRow, nextCol).
inline void enterValue(entry54::frmVQ54& w, int row, int col, const QString& text, int nextRow, int nextCol)
{
    clickCell(w, row, col);
    typeInEditor(w, text);
    clickCell(w, nextRow, nextCol);
}

// Distribution lines typed into the grid of a Misc. Receipt: the distribution code and the
// amount of each (the account follows the code); each line after the first is added with Insert.
inline void keyDistributionLines(entry54::frmVQ54& w, const std::vector<std::pair<QString, QString>>& lines)
{
    constexpr int code = 1, amount = 5, reference = 6;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = int(i) + 1;
        if (row > 1) {
            clickCell(w, row - 1, code);
            editorKey(w, controls::key::Insert);
        }
        enterValue(w, row, code, lines[i].first, row, amount);
        typeInEditor(w, lines[i].second);
        clickCell(w, row, reference);
    }
}

}  // namespace vq::test

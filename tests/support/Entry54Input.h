#pragma once
// The clerk's keying in the 5.4 entry window, as tests drive it: a box typed into and left (its
// Validate run by the test, as offscreen focus cannot be relied on to run it), the grid's cells
// clicked and typed into through the floating editor.

#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"

#include <QApplication>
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

// The customer typed into its box and the box left.
inline void typeCustomer(entry54::frmVQ54& w, const QString& customer)
{
    w.txtCustomer->setText(customer);
    w.m_bolTextChanged = true;
    bool cancel = false;
    w.txtCustomer_Validate(cancel);
    dropFocus();
}

// The receipt amount typed into its box and the box left (it then holds the amount as it would
// when it next gets the focus).
inline void typeAmount(entry54::frmVQ54& w, const QString& amount)
{
    w.kqeAmount_GotFocus();
    w.kqeAmount->setText(amount);
    w.m_bolTextChanged = true;
    bool cancel = false;
    w.kqeAmount_Validate(cancel);
    QString typed = w.kqeAmount->text();
    w.m_dblOldAmount = core::Return_Amount(typed);
    dropFocus();
}

inline controls::FlexGridModel& grid(entry54::frmVQ54& w) { return w.msfgVQ->grid(); }

// Moves to a cell as a click does (the cell being left is committed, the new one entered).
inline void clickCell(entry54::frmVQ54& w, int row, int col) { grid(w).clickCell(row, col); }

// Types `text` into the editor over the current cell: each key typed, then released.
inline void typeInEditor(entry54::frmVQ54& w, const QString& text)
{
    w.kqeFloat->setText(text);
    int ascii = text.isEmpty() ? 'x' : text.at(0).toLatin1();
    w.kqeFloat_KeyPress(ascii);
    int code = 'X';
    w.kqeFloat_KeyUp(code, 0);
}

// A key pressed and released in the editor.
inline void editorKey(entry54::frmVQ54& w, int keyCode, int shift = 0)
{
    int code = keyCode;
    w.kqeFloat_KeyDown(code, shift);
    if (keyCode == controls::key::Tab) {
        int ascii = controls::key::Tab;
        w.kqeFloat_KeyPress(ascii);
    }
    code = keyCode;
    w.kqeFloat_KeyUp(code, shift);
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

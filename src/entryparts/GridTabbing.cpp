/*
 * Helpers that tell how the focus and keys reach the document grid and its floating editor.
 * GridTabWatch records, per focus-in, whether Tab or Shift+Tab brought it, and takeTabbedIn reads
 * that once. The others move a tabbed-in grid onto its first line, hold Tab and arrow keys over an
 * unreadable amount, enter a cell clicked again, and leave the grid hiding the editor and finder.
 */
#include "entryparts/GridTabbing.h"

#include "core/utilities/AmountBoxes.h"

#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"

#include <QFocusEvent>

namespace vq::entryparts {

GridTabWatch::GridTabWatch(controls::FlexGrid& grid) : QObject(&grid) { grid.installEventFilter(this); }

bool GridTabWatch::takeTabbedIn()
{
    // Read and cleared: a second call without a new focus-in returns false.
    const bool tabbed = tabbedIn_;
    tabbedIn_ = false;
    return tabbed;
}

bool GridTabWatch::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the grid's own focus handling, which raises its GotFocus.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        tabbedIn_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    }
    return QObject::eventFilter(watched, event);
}

bool startTabbedGrid(controls::FlexGrid& grid)
{
    controls::FlexGridModel& model = grid.grid();
    // On a data row already, true; on header row 0 with lines below, the grid moves to row 1,
    // column 0 and returns false, as it also does for an empty grid.
    if (model.Row() > 0) return true;
    if (model.Rows() > 1) {
        model.setCol(0);
        model.setRow(1);
    }
    return false;
}

bool keyActsAsDoubleClick(int transType, int keyAscii)
{
    constexpr int receipt = 0, prepayment = 1;
    // Receipt opens only on Return, Prepayment on every key but Tab, and any other type never.
    if (transType == receipt) return keyAscii == controls::key::Return;
    return transType == prepayment && keyAscii != controls::key::Tab;
}

bool keepsUnreadAmount(controls::EditBox& editor, int& keyCode)
{
    using namespace controls::key;
    if (keyCode != Tab && keyCode != Up && keyCode != Down) return false;
    if (!core::refusesUnreadAmount(editor)) return false;
    // The key code set to 0 cancels the key for the caller's handler.
    keyCode = 0;
    return true;
}

void enterCurrentCellOnClick(controls::FlexGrid& grid, const QWidget& editor, std::function<void()> enterCell)
{
    controls::FlexGridModel& model = grid.grid();
    // Raised for the press before the grid moves its current cell: where it lands is still told
    // apart from where the grid is.
    QObject::connect(&model, &controls::FlexGridModel::MouseDown, &grid,
                     [&model, &editor, enterCell = std::move(enterCell)](int button, int shiftState, int, int) {
        constexpr int leftButton = 1;
        if (button != leftButton || (shiftState & controls::shift::Shift)) return;
        const int row = model.MouseRow();
        const int col = model.MouseCol();
        // Only a second click on the cell already current enters it; a click elsewhere just moves
        // the grid there.
        if (row != model.Row() || col != model.Col()) return;
        if (row < model.FixedRows() || col < model.FixedCols() || row >= model.Rows() || col >= model.Cols()) return;
        if (!editor.isHidden()) return;
        enterCell();
    });
}

void tabOutOfEditor(controls::FlexGrid& grid, QWidget& editor, QWidget& finder, bool back)
{
    grid.tabOut(back);
    editor.hide();
    finder.hide();
}

}  // namespace vq::entryparts

#pragma once
// How both entry windows walk their document grid by the keyboard. The window's Tab walk is the
// plain tab order of its controls (the document grid is one stop in it): Tab into the grid shows
// its current cell, Tab in the grid (or in its floating editor past the last cell that takes
// input) leaves it for the next control as it stands, and Tab back into it shows the cell it was
// left on with the editor over it.

#include <QObject>
#include <functional>

namespace vq::controls {
class EditBox;
class FlexGrid;
}

namespace vq::entryparts {

// Tells how the grid last got the focus: by Tab or Shift+Tab, or otherwise (a click, code).
class GridTabWatch : public QObject {
public:
    explicit GridTabWatch(controls::FlexGrid& grid);
    // Whether the focus the grid is getting came by Tab or Shift+Tab; asked once per focus.
    bool takeTabbedIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool tabbedIn_ = false;
};

// The grid got the focus by Tab or Shift+Tab: a grid still on its caption row starts on its
// first cell (row 1, column 0; the window's cell entry runs). True when the grid was on a data
// cell already: the window shows that cell's editor again, when the cell has one.
bool startTabbedGrid(controls::FlexGrid& grid);

// Whether a character typed in the grid of transaction type `transType` (0 Receipt, 1
// Prepayment) acts on the current row as a double-click does: Enter applies a Receipt's document,
// any key picks a Prepayment's, except Tab, which only leaves the grid.
bool keyActsAsDoubleClick(int transType, int keyAscii);

// A key in the floating editor that would leave its cell (Tab, Shift+Tab, Up, Down) while the
// editor holds no amount it could read (refusesUnreadAmount): the key is taken (`keyCode` 0), the editor
// keeps the focus and its cell, and the box says why (see core/utilities/AmountBoxes.h). True then.
bool keepsUnreadAmount(controls::EditBox& editor, int& keyCode);

// Tab (`back`: Shift+Tab) in the floating editor past the last cell that takes input: the focus
// leaves the grid for the next control; the window has committed the cell, which stays current.
// The editor and its finder button are hidden, the editor keeping its text.
void tabOutOfEditor(controls::FlexGrid& grid, QWidget& editor, QWidget& finder, bool back);

// A click on the grid's current cell while no editor is over it (the grid was left by Tab past
// its last cell that takes input, the editor put away by a scroll or a refusal) enters the cell
// again, as a click on any other cell enters it: `enterCell` (the window's EnterCell handler)
// lays the editor over a cell that takes input. The grid itself raises no EnterCell for the cell
// it is on.
void enterCurrentCellOnClick(controls::FlexGrid& grid, const QWidget& editor, std::function<void()> enterCell);

}  // namespace vq::entryparts

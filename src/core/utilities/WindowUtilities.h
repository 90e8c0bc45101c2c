#pragma once
// Window helpers: the Windows XP look of a window's buttons, the column layout of a grid and Tab
// from cell to cell, and the floating edit box laid over the current cell of a grid so that the
// cell is edited in place.

#include <vector>

class QWidget;

namespace vq::controls {
class EditBox;
class FlexGrid;
class FlexGridModel;
}  // namespace vq::controls

namespace vq::core {

// With g_bolWinXP set, gives every button of the window the XP look (style 2 becomes 3 with the
// button-text colour under the mouse, style 7 becomes 9); otherwise nothing changes.
void Set_ButtonStyle(QWidget& window);

// The columns of a grid: its format string (the captions, each led by its alignment sign and
// widened by trailing blanks) and the width of every column in twips.
struct GridColumns {
    const char* format;
    std::vector<int> widths;
};

// Gives the grid one column per width; each column takes the alignment its caption's sign gives
// (the general alignment without a sign), then its width.
void layOutColumns(controls::FlexGridModel& grid, const GridColumns& columns);

// Tab (forward) or Shift+Tab (`back`) in a grid: the next or previous cell of the row, else the
// first cell of the next row or the last cell of the previous one, between row 1 and `lastRow`.
// False, with the current cell unchanged, when the step would leave those rows.
bool tabToCell(controls::FlexGridModel& grid, bool back, int lastRow);

// Lays `box` (a sibling of `grid` on the same window) over the grid's current cell, scrolled
// into view, with the cell's text, brings it to the front and shows it; an enabled box also
// takes the focus. The box follows its cell while the cells scroll.
void Position_EditBox(controls::FlexGrid& grid, controls::EditBox& box);

// The same with a finder button (`picture`) at the right end of the cell: the box leaves room
// for it, and the button becomes a square of the cell's height in the box's colour.
void Position_EditBoxFinder(controls::FlexGrid& grid, controls::EditBox& box, QWidget& picture);

}  // namespace vq::core

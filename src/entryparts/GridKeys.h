#pragma once
// Keys both entry windows give their document grid (and its floating editor) besides moving
// between cells. Ctrl+Tab leaves the grid for the control after it and Ctrl+Shift+Tab for the
// one before it, in one key from any cell, where Tab walks a Misc. Receipt's lines cell by cell:
// the cell being edited is committed first, as a Tab past the last cell commits it, and an amount
// the editor cannot read keeps the editor as Tab does. The Menu key and Shift+F10 open the
// window's context menu at the current cell, as the right mouse button does over the window.

#include <functional>

class QMenu;
class QWidget;

namespace vq::controls {
class EditBox;
class FlexGrid;
}  // namespace vq::controls

namespace vq::entryparts {

// The grid's one-key way out. `commitCell` commits the editor's cell (the window's leave-cell
// procedure).
void leaveGridInOneKey(controls::FlexGrid& grid, controls::EditBox& editor, QWidget& finder,
                       std::function<void()> commitCell);

// The Menu key and Shift+F10 in the grid or its editor open `menu` at the grid's current cell.
void openContextMenuByKeys(QMenu& menu, controls::FlexGrid& grid, QWidget& editor);

}  // namespace vq::entryparts

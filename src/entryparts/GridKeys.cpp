// The document grid's one-key way out and its context-menu keys.

#include "entryparts/GridKeys.h"

#include "entryparts/GridTabbing.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <optional>

namespace vq::entryparts {

namespace {

// Ctrl+Tab (forward) or Ctrl+Shift+Tab (back); nothing for any other key.
std::optional<bool> ctrlTab(const QKeyEvent& key)
{
    // Without Ctrl this is plain Tab movement, left to the grid and editor; the value returned is
    // true for going back.
    if (!(key.modifiers() & Qt::ControlModifier)) return std::nullopt;
    // Qt reports Shift+Tab as Key_Backtab, so with Ctrl held that key always means back.
    if (key.key() == Qt::Key_Backtab) return true;
    if (key.key() == Qt::Key_Tab) return bool(key.modifiers() & Qt::ShiftModifier);
    return std::nullopt;
}

// Parented to the grid, so it lives as long as the grid; it watches both the grid and the floating
// editor.
class GridExit : public QObject {
public:
    GridExit(controls::FlexGrid& grid, controls::EditBox& editor, QWidget& finder, std::function<void()> commitCell)
        : QObject(&grid), grid_(grid), editor_(editor), finder_(finder), commitCell_(std::move(commitCell))
    {
        grid.installEventFilter(this);
        editor.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const std::optional<bool> back = ctrlTab(*static_cast<QKeyEvent*>(event));
        if (!back) return false;
        if (watched == &editor_) {
            int keyCode = controls::key::Tab;
            // An amount the editor cannot read swallows the key, and the focus stays in the
            // editor, as with plain Tab.
            if (keepsUnreadAmount(editor_, keyCode)) return true;
            // The cell is committed before the grid gives up the focus and the editor and finder
            // are hidden.
            commitCell_();
            tabOutOfEditor(grid_, editor_, finder_, *back);
        } else {
            grid_.tabOut(*back);
        }
        // Each Ctrl+Tab is consumed, so the watched widget's own handling never sees it as well.
        return true;
    }

private:
    controls::FlexGrid& grid_;
    controls::EditBox& editor_;
    QWidget& finder_;
    std::function<void()> commitCell_;
};

// Owned by the menu; Qt drops its filters from the grid and editor when the menu deletes it.
class MenuKeys : public QObject {
public:
    MenuKeys(QMenu& menu, controls::FlexGrid& grid, QWidget& editor) : QObject(&menu), menu_(menu), grid_(grid)
    {
        grid.installEventFilter(this);
        editor.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window system also sends a context-menu event for the Menu key: the key has
        // opened the menu already.
        if (event->type() == QEvent::ContextMenu)
            return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the bare Menu key or exactly Shift+F10 opens the menu; other modifiers pass the key
        // on.
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (!menuKey && !shiftF10) return false;
        QWidget& parent = *grid_.parentWidget();
        QRect cell = grid_.currentCellRect(parent);
        // With no current cell (an empty rectangle), the menu opens under the grid's lower-left
        // corner instead.
        if (cell.isEmpty()) cell = grid_.geometry();
        menu_.popup(parent.mapToGlobal(cell.bottomLeft()));
        return true;
    }

private:
    QMenu& menu_;
    controls::FlexGrid& grid_;
};

}  // namespace

void leaveGridInOneKey(controls::FlexGrid& grid, controls::EditBox& editor, QWidget& finder,
                       std::function<void()> commitCell)
{
    // The grid owns the filter through its parent, so the pointer need not be kept.
    new GridExit(grid, editor, finder, std::move(commitCell));
}

void openContextMenuByKeys(QMenu& menu, controls::FlexGrid& grid, QWidget& editor) { new MenuKeys(menu, grid, editor); }

}  // namespace vq::entryparts

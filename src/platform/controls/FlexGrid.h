#pragma once
// The flex grid control: a table widget that draws a FlexGridModel and turns the user's clicks,
// keys, scrolling and focus into the model's events. The fixed row (row 0) is drawn as the
// table's caption row and the fixed column as its row captions, so they stay in place while the
// cells scroll. Everything the windows read or set goes through grid(): the widget itself only
// draws and listens. A window's floating editor is laid over the current cell by
// placeOverCurrentCell, which scrolls the cell into view first and keeps the editor on its cell
// while the cells scroll.
//
// While the grid has the focus its current cell shows (a focus rectangle on a data cell; a
// caption that is the current cell drawn in the selection colours). Tab and Shift+Tab that no
// KeyDown handler takes move the focus to the next or previous control of the window's tab order
// (tabOut) without moving the current cell or scrolling.

#include "platform/controls/FlexGridModel.h"

#include <QPointer>
#include <QTableView>

namespace vq::controls {

class FlexGridItemModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel& grid() { return *grid_; }
    const FlexGridModel& grid() const { return *grid_; }

    // Scrolls the current cell into view; its rectangle in the coordinates of `parent` (a widget
    // of the grid's window).
    QRect showCurrentCell(const QWidget& parent);
    // Lays `editor` (a widget of the grid's window) over the current cell, scrolled into view,
    // `reserve` pixels short of its right end; `button`, when given, is laid as a square at the
    // cell's right end. Both follow the cell while the cells scroll.
    void placeOverCurrentCell(QWidget& editor, QWidget* button = nullptr, int reserve = 0);
    // The current cell's rectangle in `parent`'s coordinates, clipped to the cells shown (empty
    // when it is scrolled out of sight).
    QRect currentCellRect(const QWidget& parent) const;
    // Moves the focus to the control after the grid in its window's tab order (before it with
    // `back`), passing over the editor and button laid over its cells; false, with the focus left
    // where it is, when no other control takes Tab. A window's floating editor calls this for the
    // Tab that leaves the grid.
    bool tabOut(bool back);
    // The width in pixels a column needs to show `text` whole: as its caption (the header row,
    // drawn by the style's header section) or, with `caption` false, in one of its cells.
    int widthToShow(const QString& text, bool caption) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyStructure();
    // The captions' colours (BackColorFixed, ForeColorFixed) into the headers' palette.
    void applyCaptionColours();
    void applyScroll();
    // The model's first shown row (or column) follows the view's scroll bar.
    void followView(Qt::Orientation orientation, int value);
    void refresh();
    void layOverCell(QWidget& editor, QWidget* button, int reserve) const;
    void followCurrentCell();
    // The grid cell at a position of the cell area; nullopt outside the cells.
    std::optional<std::pair<int, int>> cellAt(const QPoint& viewportPos) const;

    FlexGridModel* grid_;
    FlexGridItemModel* items_;
    bool syncingScroll_ = false;
    QPointer<QWidget> editor_;
    QPointer<QWidget> editorButton_;
    int editorReserve_ = 0;
    bool dragging_ = false;
};

}  // namespace vq::controls

#pragma once
// What the clerk sees of a flex grid's current cell, read from the pixels the grid draws: whether
// it lies in the grid's visible area and whether it is marked (the focus rectangle along its
// edges, drawn while the grid has the focus).

#include "support/ClerkKeys.h"

#include "platform/controls/FlexGrid.h"

#include <QImage>

namespace vq::test::keys {

// The current cell's rectangle in the grid's viewport when the whole cell is in view; empty
// otherwise.
inline QRect currentCellInView(controls::FlexGrid& grid)
{
    const controls::FlexGridModel& g = grid.grid();
    const QModelIndex index = grid.model()->index(g.Row() - g.FixedRows(), g.Col() - g.FixedCols());
    if (!index.isValid()) return {};
    const QRect cell = grid.visualRect(index);
    return grid.viewport()->rect().contains(cell) ? cell : QRect();
}

// Whether the current cell is drawn marked: its top and left inner edges show pixels of another
// colour than the cell's fill (a cell drawn plain shows its fill there, its text lying inside).
inline bool currentCellMarked(controls::FlexGrid& grid)
{
    const QRect cell = currentCellInView(grid);
    if (cell.width() < 8 || cell.height() < 8) return false;
    const controls::FlexGridModel& g = grid.grid();
    const QModelIndex index = grid.model()->index(g.Row() - g.FixedRows(), g.Col() - g.FixedCols());
    const QRgb fill = index.data(Qt::BackgroundRole).value<QBrush>().color().rgb();
    settle();
    const QImage drawn = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    const auto differs = [&](int x, int y) {
        return (drawn.pixel(int(x * ratio), int(y * ratio)) & 0xffffff) != (fill & 0xffffff);
    };
    bool top = false;
    bool left = false;
    for (int x = cell.left() + 3; x < cell.right() - 3 && !top; ++x) top = differs(x, cell.top() + 1);
    for (int y = cell.top() + 3; y < cell.bottom() - 3 && !left; ++y) left = differs(cell.left() + 1, y);
    return top && left;
}

}  // namespace vq::test::keys

#pragma once
// The clerk's clicks on the cells of a flex grid, through the grid's window as the mouse does
// (see ClerkKeys.h): the cell is scrolled into view first, as the clerk scrolls to it.

#include "support/ClerkKeys.h"

#include "platform/controls/FlexGrid.h"

namespace vq::test::keys {

// The middle of grid cell (row, col), in the grid's viewport, scrolled into view.
inline QPoint cellCentre(controls::FlexGrid& grid, int row, int col)
{
    const controls::FlexGridModel& g = grid.grid();
    const QModelIndex index = grid.model()->index(row - g.FixedRows(), col - g.FixedCols());
    grid.scrollTo(index);
    settle();
    return grid.visualRect(index).center();
}

inline void clickCell(controls::FlexGrid& grid, int row, int col)
{
    const QPoint at = cellCentre(grid, row, col);
    click(grid.viewport(), at);
}

inline void doubleClickCell(controls::FlexGrid& grid, int row, int col)
{
    const QPoint at = cellCentre(grid, row, col);
    doubleClick(grid.viewport(), at);
}

}  // namespace vq::test::keys

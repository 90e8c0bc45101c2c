#include "core/utilities/WindowUtilities.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbError.h"

#include <QPalette>
#include <QWidget>

namespace vq::core {

namespace {

using namespace vq::controls;

// A step whose failure is an invalid call (5) or a missing object (91) is passed over; any other
// error ends the positioning.
template <class Step>
void step(Step&& body)
{
    resumeNextOn({err::InvalidCall, err::ObjectNotSet}, std::forward<Step>(body));
}

// The box's own enabled state (not that of the window it lies on).
bool ownEnabled(const QWidget& w) { return !w.testAttribute(Qt::WA_ForceDisabled); }

// Lays the box over the current cell, scrolled into view, with `picture` (when given) at the
// cell's right end and the box short of it.
void placeBox(FlexGridModel& cells, FlexGrid& grid, EditBox& box, QWidget* picture)
{
    step([&] { box.setText(cells.Text()); });
    step([&] { grid.placeOverCurrentCell(box, picture, picture ? picture->width() : 0); });
    step([&] { box.raise(); });
    step([&] { box.setVisible(true); });
}

// The enabled box gets the cell text once more and the focus.
void focusBox(FlexGridModel& cells, EditBox& box)
{
    if (!ownEnabled(box)) return;
    step([&] { box.setText(cells.Text()); });
    step([&] { box.setFocus(Qt::OtherFocusReason); });
}

}  // namespace

void Set_ButtonStyle(QWidget& window)
{
    if (!g_bolWinXP) return;
    switchToXpLook(window);
}

void layOutColumns(FlexGridModel& grid, const GridColumns& columns)
{
    grid.setCols(int(columns.widths.size()));
    for (int c = 0; c < grid.Cols(); ++c) grid.setColAlignment(c, align::General);
    grid.setFormatString(QString::fromLatin1(columns.format));
    for (int c = 0; c < grid.Cols(); ++c) grid.setColWidth(c, columns.widths[std::size_t(c)]);
}

bool tabToCell(FlexGridModel& grid, bool back, int lastRow)
{
    const int row = grid.Row();
    const int col = grid.Col();
    const int lastCol = grid.Cols() - 1;
    if (back) {
        if (col > 0) {
            grid.setCol(col - 1);
        } else if (row >= 2) {
            grid.setRow(row - 1);
            grid.setCol(lastCol);
        } else {
            return false;
        }
    } else if (col < lastCol) {
        grid.setCol(col + 1);
    } else if (row < lastRow) {
        grid.setRow(row + 1);
        grid.setCol(0);
    } else {
        return false;
    }
    return true;
}

void Position_EditBox(FlexGrid& grid, EditBox& box)
{
    try {
        FlexGridModel& cells = grid.grid();
        placeBox(cells, grid, box, nullptr);
        focusBox(cells, box);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("modGeneral.Position_EditBox"));
    }
}

void Position_EditBoxFinder(FlexGrid& grid, EditBox& box, QWidget& picture)
{
    try {
        FlexGridModel& cells = grid.grid();
        placeBox(cells, grid, box, &picture);
        step([&] {
            QPalette palette = picture.palette();
            palette.setColor(QPalette::Window, toQColor(box.BackColor()));
            picture.setPalette(palette);
            picture.setAutoFillBackground(true);
        });
        step([&] { picture.raise(); });
        step([&] { picture.setVisible(true); });
        focusBox(cells, box);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("modGeneral.Position_EditBoxFinder"));
    }
}

}  // namespace vq::core

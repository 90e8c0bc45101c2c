#include "entryparts/DocumentGrid.h"

#include "core/Globals.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/controls/OleColor.h"

namespace vq::entryparts {

const core::GridColumns kPrepaymentColumns{
    "<Document Number      |<Check/Receipt No. |<Sales Order No     |<PO Number       |<Due Date  |"
    "<Transaction Type           |<Document Type   |<Document Date   |<Discount Date  |>Cust. Currency Amount Due  |"
    ">Cust. Currency Discount Amount  |<Fully Paid|<Prepayment Number",
    {2000, 2000, 2000, 2000, 1500, 2000, 1500, 1500, 1500, 2500, 2500, 1000, 2000}};

void emptyGrid(controls::FlexGridModel& grid)
{
    grid.Clear();
    grid.setRows(10);
}

void formatDataCells(controls::FlexGridModel& grid, std::int32_t transType, const DataCellLook& look)
{
    using namespace controls::syscolor;
    if (grid.Rows() <= 1) return;
    grid.setRow(1);
    grid.setCol(0);
    grid.setRowSel(grid.Rows() - 1);
    grid.setColSel(grid.Cols() - 1);
    grid.setFillStyle(1);  // what follows colours every selected cell
    const auto paint = [&](bool editable) {
        if (look.captionColour) grid.setForeColorFixed(editable ? WindowText : GrayText);
        grid.setCellForeColor(editable ? ButtonText : GrayText);
        if (look.selectionMode) grid.setSelectionMode(editable ? 1 : 0);
        grid.setHighLight(editable ? 2 : 0);
        if (look.focusRect) grid.setFocusRect(editable ? 1 : 0);
    };
    switch (transType) {
    case 0: paint(core::g_bolReceiptDirty); break;
    case 1: paint(true); break;
    case 3:
        if (core::g_bolReceiptDirty) {
            if (look.captionColour) grid.setForeColorFixed(WindowText);
            grid.setCellForeColor(ButtonText);
        } else {
            paint(false);
        }
        break;
    default: break;
    }
    if (look.endOnOneCell) {
        grid.setFillStyle(0);
        grid.setRow(1);
    }
}

}  // namespace vq::entryparts

// The document grid's column layouts and the look of its data cells.

#include "entryparts/DocumentGrid.h"

#include "platform/controls/FlexGridModel.h"
#include "platform/controls/OleColor.h"

namespace vq::entryparts {

namespace {

// Twenty captions split at '|', matched in order by twenty widths; adding or moving a caption
// needs the same change to the widths and to figureColumns, which reads Apply 0, Pending Balance 3
// and Net Balance 8 here.
const core::GridColumns kOpenDocuments{
    "^Apply |<Document Type |<Document Number     |>Pending Balance |>Applied Amount |>Discount Available|"
    ">Discount Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment Total|"
    ">Pending Discount Amount|>Pending Adjustment Total|<PO Number |<Sales Order Number|<Document Date |<Due Date      |"
    "<Discount Date |<Payment Number",
    {600, 1500, 1500, 1500, 1500, 1500, 1500, 1620, 1500, 1500, 1500, 2000, 2000, 2000, 1500, 2000, 1500, 1500, 1500, 2000}};

// Payment Number at column 3 puts each figure column one to the right of kOpenDocuments: Pending
// Balance 4, Applied Amount 5, Net Balance 9.
const core::GridColumns kListedDocuments{
    "^Apply |<Document Type |<Document Number     |>Payment Number|>Pending Balance |>Applied Amount |>Discount "
    "Available|>Discount Taken |>Adjustment Amount|>Net Balance |>Current Balance |>Original Amount|>Pending Payment "
    "Total|>Pending Discount Amount|>Pending Adjustment Total|<PO Number |<Order Number|<Document Date |<Due Date      "
    "|<Discount Date ",
    {600, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1620, 1500, 1500, 2000, 2000, 2000, 2000, 2000, 2000, 1500, 1500, 2000}};

// There is no Apply or Pending Balance column here, so figureColumns leaves both at -1.
const core::GridColumns kKeyedDocuments{
    "<Document Number     |<Payment Number   |>Current Balance |>Net Balance |>Discount Available|>Applied Amount "
    "|>Discount Taken |>Adjustment Amount|>Pending Payment Total|>Pending Discount Amount|>Pending Adjustment Total",
    {2200, 1500, 1500, 1500, 1500, 1500, 1500, 1620, 2000, 2000, 2000}};

const core::GridColumns kPrepayment{
    "<Document Number      |<Check/Receipt No. |<Sales Order No     |<PO Number       |<Due Date  |"
    "<Transaction Type           |<Document Type   |<Document Date   |<Discount Date  |>Cust. Currency Amount Due  |"
    ">Cust. Currency Discount Amount  |<Fully Paid|<Prepayment Number",
    {2000, 2000, 2000, 2000, 1500, 2000, 1500, 1500, 1500, 2500, 2500, 1000, 2000}};

// The Amount column of the lines holds "99,999,999,999,999.99", the largest amount a line takes.
const core::GridColumns kShortLines{
    "<Distribution Code       |<Account                    |>Amount        |<Reference                      |"
    "<Description                                          ",
    {1600, 1600, 2100, 2000, 3500}};

const core::GridColumns kLines{
    "Line Number |<Distribution Code       |<Description                                          |<Account          "
    "          |<Account Description                                  |>Amount        |<Reference                      ",
    {1080, 1600, 3500, 1600, 3500, 2100, 3500}};

}  // namespace

const core::GridColumns& documentColumns(DocumentLayout layout)
{
    switch (layout) {
    case DocumentLayout::OpenDocuments: return kOpenDocuments;
    case DocumentLayout::ListedDocuments: return kListedDocuments;
    case DocumentLayout::KeyedDocuments: return kKeyedDocuments;
    case DocumentLayout::Prepayment: return kPrepayment;
    case DocumentLayout::ShortLines: return kShortLines;
    // These two, like any value outside the enumeration, get kLines from the return below.
    case DocumentLayout::AppliedDocuments:
    case DocumentLayout::Lines: break;
    }
    return kLines;
}

FigureColumns figureColumns(DocumentLayout layout)
{
    // Members are named in declaration order, as designated initializers require; any member left
    // out stays -1, and the default case gives every one -1.
    switch (layout) {
    case DocumentLayout::OpenDocuments:
        return {.apply = 0, .pendingBalance = 3, .applied = 4, .discountTaken = 6, .discountAvailable = 5, .netBalance = 8};
    case DocumentLayout::ListedDocuments:
        return {.apply = 0, .pendingBalance = 4, .applied = 5, .discountTaken = 7, .discountAvailable = 6, .netBalance = 9};
    case DocumentLayout::KeyedDocuments: return {.apply = -1, .applied = 5, .discountTaken = 6, .discountAvailable = 4, .netBalance = 3};
    default: return {};
    }
}

void emptyGrid(controls::FlexGridModel& grid)
{
    grid.Clear();
    // Rows are set after Clear, so the grid ends with ten rows whatever it held before.
    grid.setRows(10);
}

void formatDataCells(controls::FlexGridModel& grid, std::int32_t transType, bool keying, const DataCellLook& look)
{
    using namespace controls::syscolor;
    // With only the caption row there are no data cells, and the current cell stays where it was.
    if (grid.Rows() <= 1) return;
    // Row and column anchor the selection, which RowSel and ColSel then stretch to the last row
    // and column; for an emptied kLines grid that is rows 1 to 9 and columns 0 to 6.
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
    case 0: paint(keying); break;
    case 1: paint(true); break;
    // An editable Misc. Receipt grid keeps its selection mode, highlight and focus rectangle as
    // they were.
    case 3:
        if (keying) {
            if (look.captionColour) grid.setForeColorFixed(WindowText);
            grid.setCellForeColor(ButtonText);
        } else {
            paint(false);
        }
        break;
    // Other types keep their colours, but the selection and fill style set above stay.
    default: break;
    }
    // Without this the fill style stays 1 over all data cells, so later colour settings still
    // reach each of them.
    if (look.endOnOneCell) {
        grid.setFillStyle(0);
        grid.setRow(1);
    }
}

}  // namespace vq::entryparts

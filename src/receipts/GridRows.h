#pragma once
// The row writers: one row of values into an entry window's document grid, each cell formatted
// by the window's transaction type. The formatting is plain; the writers work on whatever grid
// the window hands them (Rows, setRows, setRow, setCol, setTextMatrix).

#include "platform/xapi/Value.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vq::receipts {

// The values of one grid row: element k for grid column k - 1 (element 0 is not read). Values
// are what the ERP's fields return, or texts the caller prepared.
using RowValues = std::vector<xapi::Value>;
// Rows of values for a grid: element r - 1 for grid row r.
using GridRowValues = std::vector<RowValues>;

// Layouts of the row writers.
constexpr std::int16_t DocumentListLayout = 0;
constexpr std::int16_t AppliedDocumentsLayout = 1;

// The columns of a saved entry's lines: a receipt's applied documents, the distribution lines of
// a Misc. Receipt in frmVQ and in frmVQ54.
constexpr std::int16_t AppliedDocumentsColumns = 8;
constexpr std::int16_t MiscReceiptColumns = 5;
constexpr std::int16_t MiscReceiptColumns54 = 7;

// The transaction types by their list index in cboTransType.
enum GridTransType { GridReceipt = 0, GridPrepayment = 1, GridUnappliedCash = 2, GridMiscReceipt = 3 };

// Element `index` of a row; error 9 when the row is shorter.
const xapi::Value& rowElement(const RowValues& values, int index);

// The text of column `column` for `value` under transaction type `transType`; none when the
// type writes no cell (Unapplied Cash shows no grid).
std::optional<QString> gridCellText(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                    bool paymentNumber);

// Writes columns 0 .. count - 1 of `row` of the window's grid from values[1 .. count], growing
// the grid to row + 1 rows when needed and making the row current. By the window's transaction
// type (`transType`, the list index of cboTransType):
//   Receipt: applied-documents layout: columns 0 and 1 as trimmed text, from 2 on as amounts
//            ("#,###,##0.00"); document-list layout: columns 3 to 13 as amounts (column 3 as
//            text when `paymentNumber` is set, which frmVQ never sets), the others as trimmed
//            text; each column becomes the current column as it is written.
//   Prepayment, Misc. Receipt: every value as its text, not trimmed, not formatted.
//   Unapplied Cash: no cell is written.
// A values array shorter than count + 1 raises error 9 after the columns it holds.
template <class Grid>
void Fill_GridRow54(Grid& grid, int transType, const RowValues& values, int row, std::int16_t count,
                    std::int16_t layout, bool paymentNumber)
{
    if (row >= grid.Rows()) grid.setRows(row + 1);
    grid.setRow(row);
    for (int column = 0; column < count; ++column) {
        const xapi::Value& value = rowElement(values, column + 1);
        if (transType == GridReceipt) grid.setCol(column);
        if (auto text = gridCellText(transType, value, column, layout, paymentNumber))
            grid.setTextMatrix(row, column, std::move(*text));
    }
}

template <class Grid>
void Fill_GridRow(Grid& grid, int transType, const RowValues& values, int row, std::int16_t count, std::int16_t layout)
{
    Fill_GridRow54(grid, transType, values, row, count, layout, false);
}

// Writes `rows` into the grid from row 1, each as Fill_GridRow54 writes it.
template <class Grid>
void Fill_GridRows(Grid& grid, int transType, const GridRowValues& rows, std::int16_t count, std::int16_t layout,
                   bool paymentNumber = false)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        Fill_GridRow54(grid, transType, rows[i], static_cast<int>(i) + 1, count, layout, paymentNumber);
}

// The older window's layout of a saved receipt's documents (the rows of Show_Receipts): the grid
// emptied, its columns with their captions in row 0.
template <class Grid>
void layOutAppliedDocuments(Grid& grid)
{
    grid.Clear();
    grid.setCols(AppliedDocumentsColumns);
    grid.setFormatString(QStringLiteral("<Document Number    |<Payment Number|>Net Balance |>Current Balance "
                                        "|>Discount Available|>Applied Amount|>Discount Taken|>Adjustment Amount"));
    for (int column = 0; column < AppliedDocumentsColumns; ++column) grid.setColWidth(column, column < 2 ? 2000 : 1500);
}

// A saved receipt's documents (the rows of Show_Receipts) into the grid in their own layout,
// drawn once they are all written.
template <class Grid>
void showAppliedDocuments(Grid& grid, int transType, const GridRowValues& rows)
{
    typename Grid::Fill fill(grid);
    layOutAppliedDocuments(grid);
    Fill_GridRows(grid, transType, rows, AppliedDocumentsColumns, AppliedDocumentsLayout);
}

// A document listing into the grid as laid out: the grid cut to the caption row and one data
// row, then `rows` written from row 1 in all its columns, drawn once they are all written.
template <class Grid>
void listGridRows(Grid& grid, int transType, const GridRowValues& rows, std::int16_t layout)
{
    typename Grid::Fill fill(grid);
    grid.setRows(2);
    Fill_GridRows(grid, transType, rows, static_cast<std::int16_t>(grid.Cols()), layout);
}

}  // namespace vq::receipts

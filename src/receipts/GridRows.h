#pragma once
// The row writers: one row of values into an entry window's document grid, each cell formatted
// by the window's transaction type. The formatting is plain; the writers work on whatever grid
// the window hands them (Rows, setRows, setRow, setCol, setCellText; a listing also
// beginFill, endFill).

#include "core/SharedTypes.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/Field.h"
#include "platform/xapi/Value.h"
#include "receipts/DocumentSearch.h"
#include "receipts/ListedDocument.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <functional>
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

// Whether the row writers trim the texts of that type's cells (a Receipt's do).
inline bool trimsTexts(int transType) { return transType == GridReceipt; }
// A field's value for a cell of that type: a text without the blanks that pad it to the field's
// width when the cell trims it anyway.
inline xapi::Value cellValue(const xapi::Field& field, int transType)
{
    return trimsTexts(transType) ? field.unpaddedValue() : field.value();
}

// The text of column `column` for `value` under transaction type `transType`; none when the
// type writes no cell (Unapplied Cash shows no grid).
std::optional<QString> gridCellText(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                    bool paymentNumber);

// Where gridCellView keeps a cell's text while the cell is written: a value's text, or the
// digits of a formatted amount.
struct CellScratch {
    QString text;
    char16_t digits[40];
};
// The same text as gridCellText, seen in place: in `value`, in `scratch` or in a constant; valid
// until `scratch` is used again.
std::optional<QStringView> gridCellView(int transType, const xapi::Value& value, int column, std::int16_t layout,
                                        bool paymentNumber, CellScratch& scratch);

// Writes the cells of columns 0 .. count - 1 of `row` from values[1 .. count] as the window's
// transaction type (`transType`, the list index of cboTransType) shows them; the grid holds the
// row already and the current cell stays where it is. Answers how many columns the values held
// (count, or fewer for a values array shorter than count + 1):
//   Receipt: applied-documents layout: columns 0 and 1 as trimmed text, from 2 on as amounts
//            ("#,###,##0.00"); document-list layout: columns 3 to 13 as amounts (column 3 as
//            text when `paymentNumber` is set, which frmVQ never sets), the others as trimmed
//            text.
//   Prepayment, Misc. Receipt: every value as its text, not trimmed, not formatted.
//   Unapplied Cash: no cell is written.
template <class Grid>
int writeGridCells(Grid& grid, int transType, const RowValues& values, int row, int count, std::int16_t layout,
                   bool paymentNumber)
{
    const int held = std::max(0, std::min(count, static_cast<int>(values.size()) - 1));
    CellScratch scratch;
    for (int column = 0; column < held; ++column)
        if (auto text = gridCellView(transType, values[static_cast<std::size_t>(column) + 1], column, layout,
                                     paymentNumber, scratch))
            grid.setCellText(row, column, *text);
    return held;
}

// Where a row writer leaves the current cell once `row` is written with `held` columns: on the
// row and, for a Receipt, on the last column written; the other types keep the column. Error 9
// when the values held fewer than `count` columns.
template <class Grid>
void endRowWrite(Grid& grid, int transType, int row, int held, int count)
{
    grid.setRow(row);
    if (transType == GridReceipt && held > 0) grid.setCol(held - 1);
    if (held < count) throw VbError::standard(err::SubscriptOutOfRange);
}

// Writes columns 0 .. count - 1 of `row` of the window's grid from values[1 .. count] as
// writeGridCells does, growing the grid to row + 1 rows when needed and making the row current
// (for a Receipt its last column too). A values array shorter than count + 1 raises error 9
// after the columns it holds.
template <class Grid>
void Fill_GridRow54(Grid& grid, int transType, const RowValues& values, int row, std::int16_t count,
                    std::int16_t layout, bool paymentNumber)
{
    if (row >= grid.Rows()) grid.setRows(row + 1);
    const int held = writeGridCells(grid, transType, values, row, count, layout, paymentNumber);
    endRowWrite(grid, transType, row, held, count);
}

template <class Grid>
void Fill_GridRow(Grid& grid, int transType, const RowValues& values, int row, std::int16_t count, std::int16_t layout)
{
    Fill_GridRow54(grid, transType, values, row, count, layout, false);
}

// Writes `rows` into the grid from row 1, each as Fill_GridRow54 writes it; the current cell
// moves once, to where the last row's write leaves it.
template <class Grid>
void Fill_GridRows(Grid& grid, int transType, const GridRowValues& rows, std::int16_t count, std::int16_t layout,
                   bool paymentNumber = false)
{
    if (rows.empty()) return;
    const int last = static_cast<int>(rows.size());
    if (last >= grid.Rows()) grid.setRows(last + 1);
    for (int row = 1; row <= last; ++row) {
        const int held = writeGridCells(grid, transType, rows[static_cast<std::size_t>(row) - 1], row, count, layout,
                                        paymentNumber);
        if (held < count || row == last) endRowWrite(grid, transType, row, held, count);
    }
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
    // The last caption, "Adjustment Amount", needs more room than the other amounts' to show whole
    // (as in the open documents' layout).
    grid.setColWidth(AppliedDocumentsColumns - 1, 1620);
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

// ---- The rows of the Receipt and Misc. Receipt layouts -----------------------------------------
// Each answers into `values` (21 elements, reused from row to row) the values of one row for the
// window's row writers, elements 1 on.

// A searched document in the older window's layout of the customer's open documents: Apply,
// type, number, pending balance, what this receipt pays (the composed detail's), available and
// taken discount, adjustment, net and current balance, original amount, the three pending
// totals, PO and order number, the three dates, payment number.
void openDocumentRow(const SearchFields& fields, const ListedDocument& document, RowValues& values);
// A searched document in the 5.4 window's Select Mode layout: Apply, type, number, payment
// number, pending balance, nothing applied yet ("0.00"), available and taken discount,
// adjustment, net and current balance, original amount, the pending payments and discounts, the
// pending adjustments ("#,###,##0.00"), PO and order number, the three dates.
void listedDocumentRow(const SearchFields& fields, const ListedDocument& document, RowValues& values);
// A document keyed by its number (Select Mode off) or applied by a saved receipt, in the 5.4
// window's layout of keyed documents, with what the receipt applies to it (`applied`, or none):
// number, payment number, current balance, net balance, the discount left to take (of what it
// offers a receipt of `receiptDate`), the payment, the discount taken, adjustment, and the pending
// totals (blank when not known), all formatted "#,###,##0.00".
void keyedDocumentRow(const ListedDocument& document, const core::ApplyAmountRecord* applied, const QDate& receiptDate,
                      RowValues& values);
// A saved receipt's document in the older window's layout of applied documents: number, payment
// number, the pending balance it was applied against, current balance, available discount,
// payment, discount taken, adjustment.
void appliedDocumentRow(const ListedDocument& document, const core::ApplyAmountRecord& applied, RowValues& values);
// A distribution line in the older window's layout (code, account, amount, reference,
// description) or the 5.4 window's (`window54`: line number, code, description, account, account
// description, amount, reference); the amount formatted "#,###,##0.00".
void distributionLineRow(const core::MiscLineRecord& line, bool window54, RowValues& values);
// A payment number as a row shows it ("#,##0").
QString paymentNumberText(std::int64_t number);

// Where a reader hands the rows of a listing as it reads them: `start` once the listing starts
// (its views are open), then `row` for each row, with its grid row number. The reader keeps no
// rows of its own.
struct GridRowSink {
    std::function<void()> start;
    std::function<void(int row, const RowValues& values)> row;
    bool textsTrimmed = false;  // the rows' texts are trimmed: they may come without their padding
};

// A document listing into the grid as laid out, written as its rows come: on start the grid cut
// to the caption row and one data row, then each row written in all its columns (the grid grown
// to hold it), the whole drawn once the listing ends. The current cell moves once, at the end, to
// where Fill_GridRow54 leaves it for the last row.
template <class Grid>
class GridListing {
public:
    // `paymentNumber`: column 3 holds the payment number as text (the 5.4 window's layout).
    GridListing(Grid& grid, int transType, std::int16_t layout, bool paymentNumber = false)
        : grid_(grid), transType_(transType), layout_(layout), paymentNumber_(paymentNumber)
    {
    }
    GridListing(const GridListing&) = delete;
    GridListing& operator=(const GridListing&) = delete;

    ~GridListing()
    {
        if (filling_) grid_.endFill();
    }

    void start()
    {
        if (!std::exchange(filling_, true)) grid_.beginFill();
        grid_.setRows(2);
    }
    void row(int row, const RowValues& values)
    {
        if (row >= grid_.Rows()) grid_.setRows(row + 1);
        const int count = grid_.Cols();
        held_ = writeGridCells(grid_, transType_, values, row, count, layout_, paymentNumber_);
        last_ = row;
        if (held_ < count) {
            last_ = 0;
            endRowWrite(grid_, transType_, row, held_, count);
        }
    }
    GridRowSink sink()
    {
        return {[this] { start(); }, [this](int r, const RowValues& values) { row(r, values); }, trimsTexts(transType_)};
    }
    // The current cell placed and the rows drawn.
    void finish()
    {
        if (last_ > 0) {
            grid_.setRow(last_);
            if (transType_ == GridReceipt && held_ > 0) grid_.setCol(held_ - 1);
            last_ = 0;
        }
        if (std::exchange(filling_, false)) grid_.endFill();
    }

private:
    Grid& grid_;
    int transType_;
    std::int16_t layout_;
    bool paymentNumber_ = false;
    bool filling_ = false;  // inside the grid's fill, from start to finish
    int last_ = 0;  // the last row written, until the current cell is placed
    int held_ = 0;  // the columns it held
};

// `rows` listed into the grid as GridListing lists them, from row 1.
template <class Grid>
void listGridRows(Grid& grid, int transType, const GridRowValues& rows, std::int16_t layout)
{
    GridListing<Grid> listing(grid, transType, layout);
    listing.start();
    for (std::size_t i = 0; i < rows.size(); ++i) listing.row(static_cast<int>(i) + 1, rows[i]);
    listing.finish();
}

}  // namespace vq::receipts

#pragma once
// The distribution lines of a Misc. Receipt as both receipt-entry windows keep them in their
// document grid: the lines are grid rows 1 to the entry's lineCount; the entry keeps every line as
// its cells were last committed (the grid only shows them), and the floating editor is laid over
// the line cell being entered, with the finder button over the look-up cells. The columns differ
// between the windows and are passed in.

#include "platform/runtime/Decimal.h"
#include "receipts/ReceiptEntry.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::controls {
class ArrowButton;
class EditBox;
class FlexGrid;
class FlexGridModel;
}  // namespace vq::controls

namespace vq::entryparts {

// The first cell entered in an empty distribution grid starts line 1 of the entry: one line,
// twenty grid rows; `zeroFirst` sets line 1's amount to 0 (else an amount kept from before stays).
void startFirstLine(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, bool zeroFirst);
// The start of entering a cell of the distribution grid: the first cell entered in an empty
// grid starts line 1 (see startFirstLine); after a refused commit (`returnToCol` raised, then
// lowered) the grid goes back to column `returnCol`; a row below the lines shows no selection.
// True when the cell is a line's: `editor` then holds its text.
bool enterLineCell(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, bool zeroFirst, bool& returnToCol,
                   int returnCol, controls::EditBox& editor);
// Adds a line after the last one (the grid grows to hold it) while `busy` is raised, then makes
// its cell in column `firstCol` current.
void appendLine(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, bool& busy, int firstCol);
// Removes line `row` (1 to the entry's lineCount) with its amount; the current row stays among
// the lines that are left.
void removeLine(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, int row);
// Keeps `amount` as the amount of the entry's line `line` (1 or more).
void keepLineAmount(receipts::ReceiptEntry& entry, int line, const Decimal& amount);
// The texts of a line that a cell commits.
enum class LineField { DistCode, Description, Account, AccountDesc, Reference };
// Keeps `text` as that field of the entry's line `line` (1 or more).
void keepLineText(receipts::ReceiptEntry& entry, int line, LineField field, const QString& text);
// The line takes distribution code `code`, typed or picked alike, with its description, and
// `revenueAccount` (the code's, as the window looks it up) with that account's description
// (receipts::takeDistCode).
void keepLineCode(receipts::ReceiptEntry& entry, int line, const QString& code, const QString& revenueAccount);
// The line takes `account`, typed or picked alike, with its description (receipts::takeAccount).
void keepLineAccount(receipts::ReceiptEntry& entry, int line, const QString& account);
// The text left in the Amount cell of line `line` taken by the one rule for a line's amount: an
// emptied cell is 0; a negative amount (receipts::lineAmountRefusal), or one that takes the lines
// beyond the receipt's amount, is refused with a box that says why, and the line then counts 0.
// True when the amount typed was kept.
bool takeLineAmount(receipts::ReceiptEntry& entry, int line, const QString& typed);

// How the editor is laid over a line cell.
struct LineCellEditing {
    int alignment = 0;                // 1 right-aligned (amounts), 0 left
    std::optional<int> editType;      // the editor's edit type; none keeps the one it has
    QString finderTip;                // the finder button's tip; empty: the cell has no finder
    bool raise = false;               // the editor is brought to the front too
};
// Lays `editor` over the grid's current cell and shows it (with `finder` at the cell's end, in
// the editor's colour, when the cell has a finder); a shown editor takes the focus.
void editLineCell(controls::FlexGrid& grid, controls::EditBox& editor, controls::ArrowButton& finder,
                  const LineCellEditing& how);
// A control of the batch row taking the focus while the floating editor is at work: with a key
// held down in the editor (`keyDown`) nothing happens; after a line was added or removed with
// the editor's keys (`lineEdit`) or its finder button was clicked (`finderUsed`, lowered), the
// focus goes back to the editor (`onlyWhenShown`: only to a shown editor). True when the control
// is to do nothing more.
bool keepFocusInEditor(bool keyDown, bool lineEdit, bool& finderUsed, controls::EditBox& editor, bool onlyWhenShown);
// The arrow keys in the floating editor over a line cell: Right and Left move between the
// columns, Down and Up between the lines (Down onto the row below the last line too). True when
// `keyCode` is one of them.
bool moveAmongLines(controls::FlexGridModel& grid, int lines, int keyCode);

}  // namespace vq::entryparts

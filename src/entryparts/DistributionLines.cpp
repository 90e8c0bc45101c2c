// The distribution lines' amounts and the floating editor over a line cell.

#include "entryparts/DistributionLines.h"

#include "core/utilities/TextUtilities.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/OleColor.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "receipts/DistributionLine.h"

#include <algorithm>

namespace vq::entryparts {

namespace {

// The floating editor's colour: RGB 249, 220, 123.
constexpr controls::OleColor kEditorColour = 8117497;

}  // namespace

namespace {

// The entry's line `line`, made when the list does not reach it yet.
core::MiscLineRecord& lineOf(receipts::ReceiptEntry& entry, int line)
{
    if (static_cast<int>(entry.lines.size()) <= line) entry.lines.resize(std::size_t(line) + 1);
    core::MiscLineRecord& l = entry.lines[std::size_t(line)];
    l.LineNumber = line;
    return l;
}

}  // namespace

void startFirstLine(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, bool zeroFirst)
{
    // The grid is given 20 rows whatever the line count.
    entry.lineCount = 1;
    core::MiscLineRecord& first = lineOf(entry, 1);
    if (zeroFirst) first.Amount = Decimal();
    grid.setRows(20);
}

bool enterLineCell(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, bool zeroFirst, bool& returnToCol,
                   int returnCol, controls::EditBox& editor)
{
    const int row = grid.Row();
    // Entering row 1 with no lines starts the first line, which puts row 1 within the lines for
    // the test below.
    if (row == 1 && entry.lineCount <= 0) startFirstLine(grid, entry, zeroFirst);
    // A one-shot request: it is cleared, the column is moved back and no editor is shown.
    if (returnToCol) {
        returnToCol = false;
        grid.setCol(returnCol);
        return false;
    }
    if (row > entry.lineCount) {
        // Below the lines: no editor, and no selection shown.
        grid.setBackColorSel(controls::syscolor::WindowBackground);
        return false;
    }
    // True tells the caller to show the editor, seeded with the cell's text.
    editor.setText(grid.Text());
    return true;
}

void appendLine(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, bool& busy, int firstCol)
{
    // busy is restored to its earlier value rather than to false, so an outer caller's busy state
    // survives this call.
    const bool before = busy;
    busy = true;
    ++entry.lineCount;
    // The grid only grows, keeping at least two rows beyond the last line: with 4 lines there are
    // at least 6 rows.
    if (grid.Rows() < entry.lineCount + 2) grid.setRows(entry.lineCount + 2);
    lineOf(entry, entry.lineCount).Amount = Decimal();
    busy = before;
    grid.setRow(entry.lineCount);
    grid.setCol(firstCol);
}

void removeLine(controls::FlexGridModel& grid, receipts::ReceiptEntry& entry, int row)
{
    auto& lines = entry.lines;
    // lines[row] is erased only when in range, and the rest are renumbered to match their index.
    // The grid row and the count drop regardless: with records 0 to 3, removing row 2 renumbers
    // the old 3 as 2.
    if (row >= 1 && row < static_cast<int>(lines.size())) lines.erase(lines.begin() + row);
    for (std::size_t n = 1; n < lines.size(); ++n) lines[n].LineNumber = std::int32_t(n);
    grid.RemoveItem(row);
    --entry.lineCount;
    // The cursor is pulled back onto the last line; with no lines left it is not moved.
    if (entry.lineCount > 0 && grid.Row() > entry.lineCount) grid.setRow(entry.lineCount);
}

void keepLineAmount(receipts::ReceiptEntry& entry, int line, const Decimal& amount)
{
    if (line < 1) return;
    lineOf(entry, line).Amount = amount;
}

// Line numbers below 1 are ignored here, as in the other keep functions.
void keepLineText(receipts::ReceiptEntry& entry, int line, LineField field, const QString& text)
{
    if (line < 1) return;
    core::MiscLineRecord& l = lineOf(entry, line);
    switch (field) {
    case LineField::DistCode: l.DistCode = text; break;
    case LineField::Description: l.Description = text; break;
    case LineField::Account: l.Account = text; break;
    case LineField::AccountDesc: l.AccountDesc = text; break;
    case LineField::Reference: l.Reference = text; break;
    }
}

void keepLineCode(receipts::ReceiptEntry& entry, int line, const QString& code, const QString& revenueAccount)
{
    if (line < 1) return;
    receipts::takeDistCode(lineOf(entry, line), code, revenueAccount);
}

void keepLineAccount(receipts::ReceiptEntry& entry, int line, const QString& account)
{
    if (line < 1) return;
    receipts::takeAccount(lineOf(entry, line), account);
}

bool takeLineAmount(receipts::ReceiptEntry& entry, int line, const QString& typed)
{
    if (line < 1) return false;
    // Text that is not a readable amount counts as zero.
    const Decimal amount = core::readAmount(typed).value_or(Decimal());
    // Each refusal shows its box, zeroes the line's amount and gives false.
    const auto refuse = [&](const QString& text, int icon, const QString& title) {
        ui::MsgBox(text, ui::style::OKOnly + icon, title);
        keepLineAmount(entry, line, Decimal());
        return false;
    };
    // As the Detail Accounts / Taxes dialog refuses it.
    if (const QString refusal = receipts::lineAmountRefusal(amount); !refusal.isEmpty())
        return refuse(refusal, ui::style::Exclamation, QStringLiteral("Invalid Amount"));
    // The amount is kept before the total is checked so that linesTotal includes it. With a
    // receipt of 100, other lines totalling 70 and 40 typed, the total of 110 is refused and the
    // line is reset to 0.
    keepLineAmount(entry, line, amount);
    if (entry.linesTotal() > entry.receiptAmount)
        return refuse(QStringLiteral("The Amount you entered is greater than the Undistributed Amount.\r\n"
                                     "Enter an Amount less than the Undistributed Amount."),
                      ui::style::Critical, QStringLiteral("Warning - Invalid Input"));
    return true;
}

void editLineCell(controls::FlexGrid& grid, controls::EditBox& editor, controls::ArrowButton& finder,
                  const LineCellEditing& how)
{
    editor.setAlignmentCode(how.alignment);
    if (how.editType) editor.setEditType(*how.editType);
    // The finder is placed and shown only when a tip is given.
    const bool hasFinder = !how.finderTip.isEmpty();
    grid.placeOverCurrentCell(editor, hasFinder ? &finder : nullptr);
    if (how.raise) editor.raise();
    editor.show();
    if (hasFinder) {
        finder.setBackColor(kEditorColour);
        finder.raise();
        // The finder is shown only while the editor is shown.
        finder.setVisible(editor.isVisible());
        finder.setToolTip(how.finderTip);
    }
    if (editor.isVisible()) editor.setFocus();
}

bool keepFocusInEditor(bool keyDown, bool lineEdit, bool& finderUsed, controls::EditBox& editor, bool onlyWhenShown)
{
    // A key held down keeps the focus where it is and reports it kept.
    if (keyDown) return true;
    // Focus goes back to the editor only after a line edit or a finder use; finderUsed is cleared
    // as it is taken.
    if (!(lineEdit || finderUsed) || (onlyWhenShown && editor.isHidden())) return false;
    finderUsed = false;
    editor.setFocus();
    return true;
}

// The four arrow keys report handled even when no move is possible; any other key gives false.
bool moveAmongLines(controls::FlexGridModel& grid, int lines, int keyCode)
{
    const int row = grid.Row();
    const int col = grid.Col();
    switch (keyCode) {
    case controls::key::Right:
        if (col < grid.Cols() - 1) grid.setCol(col + 1);
        return true;
    case controls::key::Left:
        if (col > 0) grid.setCol(col - 1);
        return true;
    case controls::key::Down:
        // Down moves only from a line row (1 to `lines`), and can reach the row just below the
        // last line but never past the grid.
        if (row >= 1 && row <= lines && row + 1 < grid.Rows()) grid.setRow(row + 1);
        return true;
    case controls::key::Up:
        // Up moves only from rows 2 to lines + 1, so it never leaves row 1 for the header.
        if (row >= 2 && row <= lines + 1) grid.setRow(row - 1);
        return true;
    default: return false;
    }
}

}  // namespace vq::entryparts

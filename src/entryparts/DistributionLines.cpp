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

#include <algorithm>
#include <numeric>

namespace vq::entryparts {

namespace {

// The floating editor's colour: RGB 249, 220, 123.
constexpr controls::OleColor kEditorColour = 8117497;

Decimal amountIn(QString text) { return core::Return_Amount(text); }

}  // namespace

void startFirstLine(controls::FlexGridModel& grid, LineAmounts& amounts, std::int16_t& lines, bool zeroFirst)
{
    lines = 1;
    if (zeroFirst) amounts.assign(1, Decimal());
    else amounts.resize(1);
    grid.setRows(20);
}

bool enterLineCell(controls::FlexGridModel& grid, LineAmounts& amounts, std::int16_t& lines, bool zeroFirst,
                   bool& returnToCol, int returnCol, controls::EditBox& editor)
{
    const int row = grid.Row();
    if (row == 1 && lines <= 0) startFirstLine(grid, amounts, lines, zeroFirst);
    if (returnToCol) {
        returnToCol = false;
        grid.setCol(returnCol);
        return false;
    }
    if (row > lines) {
        // Below the lines: no editor, and no selection shown.
        grid.setBackColorSel(controls::syscolor::WindowBackground);
        return false;
    }
    editor.setText(grid.Text());
    return true;
}

void appendLine(controls::FlexGridModel& grid, LineAmounts& amounts, std::int16_t& lines, bool& busy, int firstCol)
{
    const bool before = busy;
    busy = true;
    ++lines;
    if (grid.Rows() < lines + 2) grid.setRows(lines + 2);
    amounts.resize(std::size_t(lines));
    busy = before;
    grid.setRow(lines);
    grid.setCol(firstCol);
}

void removeLine(controls::FlexGridModel& grid, LineAmounts& amounts, std::int16_t& lines, int row)
{
    if (lines < 2) amounts.clear();
    else if (row - 1 < int(amounts.size())) amounts.erase(amounts.begin() + (row - 1));
    grid.RemoveItem(row);
    --lines;
    if (lines > 0 && grid.Row() > lines) grid.setRow(lines);
}

void keepLineAmount(LineAmounts& amounts, int line, const QString& amount)
{
    if (line < 1) return;
    if (int(amounts.size()) < line) amounts.resize(std::size_t(line));
    amounts[std::size_t(line - 1)] = amountIn(amount);
}

Decimal linesTotal(const LineAmounts& amounts, int lines)
{
    const std::size_t used = std::min(amounts.size(), std::size_t(std::max<int>(lines, 0)));
    return std::accumulate(amounts.begin(), amounts.begin() + std::ptrdiff_t(used), Decimal());
}

bool linesWithinReceipt(LineAmounts& amounts, int lines, int line, const QString& amount, const Decimal& receiptAmount)
{
    if (vb::Trim(amount).isEmpty() || line < 1) return false;
    keepLineAmount(amounts, line, amount);
    return linesTotal(amounts, lines) <= receiptAmount;
}

void refuseLineAmount()
{
    ui::MsgBox(QStringLiteral("The Amount you entered is greater than the Undistributed Amount.\r\n"
                              "Enter an Amount less than the Undistributed Amount."),
               ui::style::OKOnly + ui::style::Critical, QStringLiteral("Warning - Invalid Input"));
}

void editLineCell(controls::FlexGrid& grid, controls::EditBox& editor, controls::ArrowButton& finder,
                  const LineCellEditing& how)
{
    editor.setAlignmentCode(how.alignment);
    if (how.editType) editor.setEditType(*how.editType);
    const bool hasFinder = !how.finderTip.isEmpty();
    grid.placeOverCurrentCell(editor, hasFinder ? &finder : nullptr);
    if (how.raise) editor.raise();
    editor.show();
    if (hasFinder) {
        finder.setBackColor(kEditorColour);
        finder.raise();
        finder.setVisible(editor.isVisible());
        finder.setToolTip(how.finderTip);
    }
    if (editor.isVisible()) editor.setFocus();
}

bool keepFocusInEditor(bool keyDown, bool lineEdit, bool& finderUsed, controls::EditBox& editor, bool onlyWhenShown)
{
    if (keyDown) return true;
    if (!(lineEdit || finderUsed) || (onlyWhenShown && editor.isHidden())) return false;
    finderUsed = false;
    editor.setFocus();
    return true;
}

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
        if (row >= 1 && row <= lines && row + 1 < grid.Rows()) grid.setRow(row + 1);
        return true;
    case controls::key::Up:
        if (row >= 2 && row <= lines + 1) grid.setRow(row - 1);
        return true;
    default: return false;
    }
}

}  // namespace vq::entryparts

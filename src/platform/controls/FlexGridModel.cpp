/*
 * Holds the flex grid's state apart from any widget: a cell store for texts and colours,
 * per-column widths and alignments, per-row heights in twips, the current cell with its selection
 * anchor, the top row and left column shown, and the fixed row and column. Setters check their
 * indices and values and throw VbError on bad input. Each change ends in structureChanged or
 * lookChanged; while filling_ is above zero these are only noted and endFill sends one. Scrolling
 * limits come from Width and Height (sizeSource_ when set, else setSize) less the borders and
 * scrollBarSource_'s allowance. The user methods (mouseDownAt, pressKey, focusIn and the rest)
 * raise the grid's events first and then move the current cell or selection.
 */
#include "platform/controls/FlexGridModel.h"

#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbError.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <utility>

namespace vq::controls {

namespace {

// Widths and heights are kept as the screen shows them: whole pixels.
int snapX(int twips) { return twips::fromPixelsX(twips::toPixelsX(twips)); }
int snapY(int twips) { return twips::fromPixelsY(twips::toPixelsY(twips)); }

// Shared by the row and column checks, so every bad index raises the same error number and
// message.
[[noreturn]] void subscriptOutOfRange()
{
    throw VbError(griderr::InvalidIndex, QStringLiteral("Subscript out of range"));
}

int defaultMeasure(const QString& text)
{
    // Font metrics need a GUI application; without one a width of 7 pixels per character is
    // assumed, so "Hello" measures 35.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QFontMetrics(QGuiApplication::font()).horizontalAdvance(text);
    return 7 * int(text.size());
}

}  // namespace

FlexGridModel::FlexGridModel(QObject* parent) : QObject(parent)
{
    // Sizes the cell store and the per-row and per-column vectors to the initial counts, so they
    // match from the start.
    resize(rows_, cols_);
}

// --- size ------------------------------------------------------------------------------------

void FlexGridModel::resize(int rows, int cols)
{
    cells_.resize(rows, cols);
    rows_ = rows;
    cols_ = cols;
    colWidths_.resize(std::size_t(cols), -1);
    colAligns_.resize(std::size_t(cols), align::General);
    // Capacity at least doubles when it runs out, so growing a row at a time does not reallocate
    // every time: capacity 100 and 101 rows reserves 200.
    if (std::size_t(rows) > rowHeights_.capacity()) rowHeights_.reserve(std::max(std::size_t(rows), 2 * rowHeights_.capacity()));
    rowHeights_.resize(std::size_t(rows), -1);
    // Rows or columns just removed may have held the current cell or the scroll position.
    clampCurrent();
}

void FlexGridModel::endFill()
{
    // An endFill with no fill open does nothing; in nested fills only the outermost one reports.
    if (filling_ == 0 || --filling_ > 0) return;
    const bool structure = std::exchange(pendingStructure_, false);
    const bool look = std::exchange(pendingLook_, false);
    // A structure change also covers the look, so at most one signal is sent.
    if (structure) emit structureChanged();
    else if (look) emit lookChanged();
}

void FlexGridModel::clampCurrent()
{
    auto clampTo = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    // For an empty grid the last index stays 0, so the current cell becomes (0, 0).
    const int lastRow = std::max(0, rows_ - 1);
    const int lastCol = std::max(0, cols_ - 1);
    row_ = clampTo(row_, 0, lastRow);
    rowSel_ = clampTo(rowSel_, 0, lastRow);
    col_ = clampTo(col_, 0, lastCol);
    colSel_ = clampTo(colSel_, 0, lastCol);
    // A top row or left column at its lowest stays there whatever the highest is; the highest
    // (which walks the visible rows or columns) is worked out only for one scrolled further.
    const int lowestTop = std::min(fixedRows_, lastRow);
    // With one fixed row, a top row of 1 stays 1 without computing maxTopRow; a top row of 5 with
    // a maxTopRow of 3 becomes 3.
    topRow_ = topRow_ <= lowestTop ? lowestTop : clampTo(topRow_, lowestTop, std::max(lowestTop, maxTopRow()));
    const int lowestLeft = std::min(fixedCols_, lastCol);
    leftCol_ = leftCol_ <= lowestLeft ? lowestLeft : clampTo(leftCol_, lowestLeft, std::max(lowestLeft, maxLeftCol()));
}

void FlexGridModel::homeCurrent()
{
    // The current cell, anchor and scroll return to the first non-fixed cell; clampCurrent pulls
    // them back when only fixed rows or columns exist.
    row_ = rowSel_ = topRow_ = fixedRows_;
    col_ = colSel_ = leftCol_ = fixedCols_;
    clampCurrent();
}

void FlexGridModel::setRows(int rows)
{
    // Rows may equal the fixed rows, which leaves nothing to scroll.
    if (rows < fixedRows_) throw VbError(griderr::InvalidValue, QStringLiteral("Invalid Row value"));
    if (rows == rows_) return;
    resize(rows, cols_);
    changedStructure();
}

void FlexGridModel::setCols(int cols)
{
    if (cols < fixedCols_) throw VbError(griderr::InvalidValue, QStringLiteral("Invalid Col value"));
    if (cols == cols_) return;
    resize(rows_, cols);
    changedStructure();
}

void FlexGridModel::setFixedRows(int n)
{
    // At most one fixed row, and never more than the rows there are.
    if (n < 0 || n > 1 || n > rows_) throw VbError::standard(griderr::InvalidValue);
    if (n == fixedRows_) return;
    fixedRows_ = n;
    homeCurrent();
    changedStructure();
}

void FlexGridModel::setFixedCols(int n)
{
    if (n < 0 || n > 1 || n > cols_) throw VbError::standard(griderr::InvalidValue);
    if (n == fixedCols_) return;
    fixedCols_ = n;
    homeCurrent();
    changedStructure();
}

// --- texts -----------------------------------------------------------------------------------

void FlexGridModel::checkRow(int row) const
{
    if (row < 0 || row >= rows_) subscriptOutOfRange();
}

void FlexGridModel::checkCol(int col) const
{
    if (col < 0 || col >= cols_) subscriptOutOfRange();
}

QString FlexGridModel::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return cells_.text(row, col);
}

void FlexGridModel::setTextMatrix(int row, int col, const QString& text) { setCellText(row, col, text); }

void FlexGridModel::setCellText(int row, int col, QStringView text)
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) subscriptOutOfRange();
    cells_.setText(row, col, text);
    changedCells();
}

QString FlexGridModel::Text() const { return TextMatrix(row_, col_); }

// Writes every cell forEachTarget picks, which depends on fillStyle_.
void FlexGridModel::setText(const QString& text)
{
    forEachTarget([&](int r, int c) { cells_.setText(r, c, text); });
    changedCells();
}

void FlexGridModel::AddItem(const QString& item, std::optional<int> index)
{
    // Without an index the row is appended; an index equal to rows_ appends too.
    const int at = index.value_or(rows_);
    if (at < 0 || at > rows_) throw VbError(griderr::InvalidIndex, QStringLiteral("Subscript out of range"));
    cells_.insertRow(at);
    const QStringList parts = item.split(QLatin1Char('\t'));
    // Tab-separated parts fill the columns left to right; parts beyond the last column are
    // dropped, so "a\tb\tc" in a two-column grid writes "a" and "b".
    for (int c = 0; c < cols_ && c < int(parts.size()); ++c) cells_.setText(at, c, parts[c]);
    // The heights are kept in step with the cell store; the new row takes the default height.
    rowHeights_.insert(rowHeights_.begin() + at, -1);
    ++rows_;
    clampCurrent();
    changedStructure();
}

void FlexGridModel::RemoveItem(int index)
{
    checkRow(index);
    // A fixed row cannot be removed, nor the only non-fixed row left: with 2 rows and 1 fixed,
    // removing row 1 throws.
    if (index < fixedRows_ || rows_ - fixedRows_ <= 1)
        throw VbError(griderr::CannotRemoveLastRow, QStringLiteral("Cannot remove last non-fixed row"));
    cells_.removeRow(index);
    rowHeights_.erase(rowHeights_.begin() + index);
    --rows_;
    clampCurrent();
    changedStructure();
}

void FlexGridModel::Clear()
{
    // Only the cell store is cleared; counts, widths, heights and alignments stay.
    cells_.clear();
    changedCells();
}

void FlexGridModel::setFormatString(const QString& format)
{
    formatString_ = format;
    const QStringList fields = format.split(QLatin1Char('|'));
    // The column count follows the number of '|' fields but never drops below the fixed columns,
    // which setCols would reject.
    setCols(std::max(int(fields.size()), fixedCols_));
    auto measure = measure_ ? measure_ : std::function<int(const QString&)>(defaultMeasure);
    for (int c = 0; c < int(fields.size()); ++c) {
        QString caption = fields[c];
        if (!caption.isEmpty()) {
            const QChar lead = caption.at(0);
            int a = -1;
            // A leading '<', '^' or '>' sets the column's alignment and is stripped from the
            // caption: "<Name|>Qty" gives a left "Name" and a right "Qty".
            if (lead == QLatin1Char('<')) a = align::LeftCenter;
            else if (lead == QLatin1Char('^')) a = align::CenterCenter;
            else if (lead == QLatin1Char('>')) a = align::RightCenter;
            if (a >= 0) {
                colAligns_[std::size_t(c)] = a;
                caption.remove(0, 1);
            }
        }
        // The caption goes into row 0 only when there is a fixed row; the width is set either way.
        if (fixedRows_ > 0) cells_.setText(0, c, caption);
        // The caption's text plus a margin on either side.
        colWidths_[std::size_t(c)] = snapX(twips::fromPixelsX(measure(caption) + 8));
    }
    changedStructure();
}

// --- current cell and selection ------------------------------------------------------------------

void FlexGridModel::moveCurrent(int row, int col)
{
    // Staying on the same cell only collapses the selection to it; LeaveCell and EnterCell are not
    // raised.
    if (row == row_ && col == col_) {
        rowSel_ = row;
        colSel_ = col;
        changedLook();
        return;
    }
    // LeaveCell is raised before the fields change, so its handlers still see the old cell;
    // EnterCell sees the new one.
    emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    changedLook();
    emit EnterCell();
}

void FlexGridModel::setRow(int row)
{
    checkRow(row);
    moveCurrent(row, col_);
}

void FlexGridModel::setCol(int col)
{
    checkCol(col);
    moveCurrent(row_, col);
}

void FlexGridModel::setRowSel(int row)
{
    checkRow(row);
    setLook(rowSel_, row);
}

void FlexGridModel::setColSel(int col)
{
    checkCol(col);
    setLook(colSel_, col);
}

bool FlexGridModel::isSelected(int row, int col) const
{
    // The rows between row_ and rowSel_ in either order: row 5 with rowSel 2 covers rows 2 to 5.
    const bool inRows = row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_);
    // With selectionMode_ 1 every non-fixed column of those rows is selected.
    if (selectionMode_ == 1) return inRows && col >= fixedCols_;
    return inRows && col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
}

void FlexGridModel::extendSelection(int row, int col)
{
    rowSel_ = row;
    colSel_ = col;
    // Signals directly rather than through changedLook, so it is sent even inside a fill.
    emit lookChanged();
}

int FlexGridModel::maxTopRow() const
{
    // The highest top row that still fills the visible area from the bottom.
    int space = Height() - 2 * border_ - (scrollBarSource_ ? scrollBarSource_().second : 0);
    for (int r = 0; r < fixedRows_ && r < rows_; ++r) space -= RowHeight(r);
    int top = rows_ - 1;
    int used = 0;
    while (top >= fixedRows_ && used + RowHeight(top) <= space) used += RowHeight(top--);
    // With 1000 twips left after the fixed row and rows of 240, rows 9 to 6 of ten fit and the
    // result is 6.
    return std::max(0, std::min(rows_ - 1, std::max(fixedRows_, top + 1)));
}

int FlexGridModel::maxLeftCol() const
{
    int space = Width() - 2 * border_ - (scrollBarSource_ ? scrollBarSource_().first : 0);
    for (int c = 0; c < fixedCols_ && c < cols_; ++c) space -= ColWidth(c);
    int left = cols_ - 1;
    int used = 0;
    while (left >= fixedCols_ && used + ColWidth(left) <= space) used += ColWidth(left--);
    return std::max(0, std::min(cols_ - 1, std::max(fixedCols_, left + 1)));
}

void FlexGridModel::setTopRow(int row)
{
    checkRow(row);
    // Kept between the first non-fixed row and maxTopRow; an unchanged value raises nothing.
    const int clamped = std::max(std::min(fixedRows_, rows_ - 1), std::min(row, maxTopRow()));
    if (clamped == topRow_) return;
    topRow_ = clamped;
    emit lookChanged();
    emit Scroll();
}

void FlexGridModel::setLeftCol(int col)
{
    checkCol(col);
    const int clamped = std::max(std::min(fixedCols_, cols_ - 1), std::min(col, maxLeftCol()));
    if (clamped == leftCol_) return;
    leftCol_ = clamped;
    emit lookChanged();
    emit Scroll();
}

int FlexGridModel::visibleRowCount() const
{
    int space = Height() - 2 * border_ - (scrollBarSource_ ? scrollBarSource_().second : 0);
    for (int r = 0; r < fixedRows_ && r < rows_; ++r) space -= RowHeight(r);
    int n = 0;
    // Only whole rows count: 1000 twips with rows of 240 gives 4, the part-shown fifth row is left
    // out.
    for (int r = topRow_; r < rows_ && space >= RowHeight(r); ++r, ++n) space -= RowHeight(r);
    return n;
}

int FlexGridModel::visibleColCount() const
{
    int space = Width() - 2 * border_ - (scrollBarSource_ ? scrollBarSource_().first : 0);
    for (int c = 0; c < fixedCols_ && c < cols_; ++c) space -= ColWidth(c);
    int n = 0;
    for (int c = leftCol_; c < cols_ && space >= ColWidth(c); ++c, ++n) space -= ColWidth(c);
    return n;
}

void FlexGridModel::ensureVisible()
{
    // A fixed current row never scrolls the grid.
    if (row_ >= fixedRows_) {
        if (row_ < topRow_) setTopRow(row_);
        else {
            // At least 1, so a view too small for a whole row still brings the current row to the
            // top.
            const int shown = std::max(1, visibleRowCount());
            // With top row 1, 4 rows shown and current row 7, the top row becomes 4.
            if (row_ >= topRow_ + shown) setTopRow(row_ - shown + 1);
        }
    }
    if (col_ >= fixedCols_) {
        if (col_ < leftCol_) setLeftCol(col_);
        else {
            const int shown = std::max(1, visibleColCount());
            if (col_ >= leftCol_ + shown) setLeftCol(col_ - shown + 1);
        }
    }
}

// --- columns and rows ----------------------------------------------------------------------------

int FlexGridModel::ColWidth(int col) const
{
    checkCol(col);
    const int w = colWidths_[std::size_t(col)];
    // A stored -1 means the default width.
    return w < 0 ? DefaultColWidth : w;
}

void FlexGridModel::setColWidth(int col, int twipsWidth)
{
    checkCol(col);
    if (twipsWidth < -1) throw VbError::standard(griderr::InvalidValue);
    // -1 returns the column to the default width; other widths are snapped to whole pixels.
    colWidths_[std::size_t(col)] = twipsWidth < 0 ? -1 : snapX(twipsWidth);
    changedStructure();
}

int FlexGridModel::ColAlignment(int col) const
{
    checkCol(col);
    return colAligns_[std::size_t(col)];
}

void FlexGridModel::setColAlignment(int col, int alignment)
{
    checkCol(col);
    if (alignment < 0 || alignment > align::General) throw VbError::standard(griderr::InvalidValue);
    colAligns_[std::size_t(col)] = alignment;
    changedCells();
}

int FlexGridModel::RowHeight(int row) const
{
    checkRow(row);
    const int h = rowHeights_[std::size_t(row)];
    return h < 0 ? DefaultRowHeight : h;
}

void FlexGridModel::setRowHeight(int row, int twipsHeight)
{
    checkRow(row);
    if (twipsHeight < -1) throw VbError::standard(griderr::InvalidValue);
    rowHeights_[std::size_t(row)] = twipsHeight < 0 ? -1 : snapY(twipsHeight);
    changedStructure();
}

// --- geometry ------------------------------------------------------------------------------------

int FlexGridModel::Width() const { return sizeSource_ ? sizeSource_().first : width_; }
// When sizeSource_ is set it overrides width_ and height_.
int FlexGridModel::Height() const { return sizeSource_ ? sizeSource_().second : height_; }

void FlexGridModel::setSize(int widthTwips, int heightTwips)
{
    widthTwips = std::max(0, snapX(widthTwips));
    heightTwips = std::max(0, snapY(heightTwips));
    if (widthTwips == width_ && heightTwips == height_) return;
    width_ = widthTwips;
    height_ = heightTwips;
    // A new size changes maxTopRow and maxLeftCol, so the scroll position is clamped again.
    clampCurrent();
    emit lookChanged();
}

void FlexGridModel::setBorderTwips(int t)
{
    // A negative border counts as 0; the geometry subtracts it on both sides.
    border_ = std::max(0, t);
    emit lookChanged();
}

int FlexGridModel::CellLeft() const
{
    // Starts after the border and the fixed column, then adds the scrolled columns from leftCol_
    // to the current one.
    int x = border_;
    for (int c = 0; c < std::min(col_, fixedCols_); ++c) x += ColWidth(c);
    if (col_ < fixedCols_) return x;
    if (col_ >= leftCol_)
        for (int c = leftCol_; c < col_; ++c) x += ColWidth(c);
    else
        for (int c = col_; c < leftCol_; ++c) x -= ColWidth(c);
    return x;
}

int FlexGridModel::CellTop() const
{
    int y = border_;
    for (int r = 0; r < std::min(row_, fixedRows_); ++r) y += RowHeight(r);
    if (row_ < fixedRows_) return y;
    if (row_ >= topRow_)
        for (int r = topRow_; r < row_; ++r) y += RowHeight(r);
    else
        for (int r = row_; r < topRow_; ++r) y -= RowHeight(r);
    return y;
}

// --- colours -------------------------------------------------------------------------------------

template <class Apply>
void FlexGridModel::forEachTarget(Apply apply)
{
    // With fillStyle_ 1 every selected cell in the selection's rows is changed, whole rows under
    // selectionMode_ 1; otherwise only the current cell.
    if (fillStyle_ == 1) {
        for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
            for (int c = 0; c < cols_; ++c)
                if (isSelected(r, c)) apply(r, c);
    } else {
        apply(row_, col_);
    }
}

// A cell with no colour set reads as 0.
OleColor FlexGridModel::CellBackColor() const { return cells_.backColor(row_, col_).value_or(0); }
OleColor FlexGridModel::CellForeColor() const { return cells_.foreColor(row_, col_).value_or(0); }

void FlexGridModel::setCellBackColor(OleColor color)
{
    forEachTarget([&](int r, int c) { cells_.setBackColor(r, c, color); });
    changedCells();
}

void FlexGridModel::setCellForeColor(OleColor color)
{
    forEachTarget([&](int r, int c) { cells_.setForeColor(r, c, color); });
    changedCells();
}

std::optional<OleColor> FlexGridModel::cellBackColorAt(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    // Unlike CellBackColor, an unset colour comes back as nullopt, so it can be told apart from 0.
    return cells_.backColor(row, col);
}

std::optional<OleColor> FlexGridModel::cellForeColorAt(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return cells_.foreColor(row, col);
}

void FlexGridModel::setRedraw(bool on)
{
    // Only a real change raises redrawChanged.
    if (on == redraw_) return;
    redraw_ = on;
    emit redrawChanged(on);
}

// --- the user ------------------------------------------------------------------------------------

void FlexGridModel::mouseDownAt(int row, int col, int button, int shiftState, int x, int y)
{
    // The cell under the mouse is stored before MouseDown is raised, so its handlers can read it.
    mouseRow_ = row;
    mouseCol_ = col;
    emit MouseDown(button, shiftState, x, y);
    // MouseDown is raised for any click, but only button 1 on a non-fixed cell moves the current
    // cell; with Shift it extends the selection.
    if (button != 1 || row < fixedRows_ || col < fixedCols_ || row >= rows_ || col >= cols_) return;
    if (shiftState & shift::Shift) extendSelection(row, col);
    else moveCurrent(row, col);
}

void FlexGridModel::mouseUpAt(int row, int col, int button, int shiftState, int x, int y)
{
    mouseRow_ = row;
    mouseCol_ = col;
    emit MouseUp(button, shiftState, x, y);
    // Click follows each button-1 release, over a caption or a cell alike.
    if (button == 1) emit Click();
}

void FlexGridModel::doubleClickAt(int row, int col)
{
    mouseRow_ = row;
    mouseCol_ = col;
    emit DblClick();
}

void FlexGridModel::navigate(int keyCode, int shiftState)
{
    // With Shift the move starts from the selection's far end, so each Shift+Down grows the
    // selection by one row.
    int r = (shiftState & shift::Shift) ? rowSel_ : row_;
    int c = (shiftState & shift::Shift) ? colSel_ : col_;
    const int firstRow = std::min(fixedRows_, rows_ - 1);
    const int firstCol = std::min(fixedCols_, cols_ - 1);
    // A page is the number of whole rows shown, at least 1: with 4 shown, PageDown from row 2 goes
    // to row 6, or the last row if fewer.
    const int page = std::max(1, visibleRowCount());
    switch (keyCode) {
    case key::Up: r = std::max(firstRow, r - 1); break;
    case key::Down: r = std::min(rows_ - 1, r + 1); break;
    case key::Left: c = std::max(firstCol, c - 1); break;
    case key::Right: c = std::min(cols_ - 1, c + 1); break;
    case key::PageUp: r = std::max(firstRow, r - page); break;
    case key::PageDown: r = std::min(rows_ - 1, r + page); break;
    // Home and End go along the row; with Ctrl to the first cell and the last, as in a sheet.
    case key::Home:
        c = firstCol;
        if (shiftState & shift::Ctrl) r = firstRow;
        break;
    case key::End:
        c = cols_ - 1;
        if (shiftState & shift::Ctrl) r = rows_ - 1;
        break;
    default: return;
    }
    if (shiftState & shift::Shift) extendSelection(r, c);
    else moveCurrent(r, c);
    // ensureVisible follows row_ and col_, which a Shift move leaves where they were.
    ensureVisible();
}

bool FlexGridModel::pressKey(int keyCode, int shiftState, int keyAscii)
{
    if (keyCode != 0) {
        emit KeyDown(keyCode, shiftState);
        // The check after the signal lets a KeyDown handler that clears the code stop the key
        // here.
        if (keyCode == 0) return false;
    }
    switch (keyCode) {
    case key::Up:
    case key::Down:
    case key::Left:
    case key::Right:
    case key::PageUp:
    case key::PageDown:
    case key::Home:
    // Navigation keys are handled here, so false tells the caller there is nothing left to do.
    case key::End: navigate(keyCode, shiftState); return false;
    default: break;
    }
    if (keyAscii != 0) {
        emit KeyPress(keyAscii);
        if (keyAscii == 0) return false;
    }
    // Only Tab and Escape that got this far return true, leaving the caller to act on them.
    return keyCode == key::Tab || keyCode == key::Escape;
}

void FlexGridModel::releaseKey(int keyCode, int shiftState)
{
    if (keyCode != 0) emit KeyUp(keyCode, shiftState);
}

void FlexGridModel::focusIn()
{
    // A repeated focusIn is ignored, so GotFocus comes once for each change of focus.
    if (focus_) return;
    focus_ = true;
    emit lookChanged();
    emit GotFocus();
}

void FlexGridModel::focusOut()
{
    if (!focus_) return;
    focus_ = false;
    emit lookChanged();
    emit LostFocus();
}

// Inside a fill the change is only noted: endFill tells the widget once.
void FlexGridModel::changedStructure() { filling_ > 0 ? void(pendingStructure_ = true) : emit structureChanged(); }
void FlexGridModel::changedLook() { filling_ > 0 ? void(pendingLook_ = true) : emit lookChanged(); }

}  // namespace vq::controls

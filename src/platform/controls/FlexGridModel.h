#pragma once
// The flex grid's model: everything the windows read and set on a grid, and the events it raises,
// without any widget. `FlexGrid` draws it; tests and headless code drive it directly.
//
// Rows and columns are counted with the fixed ones: row 0 is the caption row when FixedRows is 1,
// and Rows counts it. TextMatrix addresses every cell, fixed ones included. Geometry is in twips.
// Moving the current cell, by code (setRow, setCol) or by the user (clicks, arrow keys), raises
// LeaveCell for the old cell and then EnterCell for the new one, synchronously; structural changes
// (Rows, AddItem, RemoveItem) keep the current row's number, clamped to the grid, and raise no cell
// events.
//
// A listing fills many rows inside a Fill scope: the grid's events are raised as always, but the
// widget that draws the grid is told of the new rows and texts once (structureChanged or
// lookChanged), when the outermost scope ends. Rows added one at a time cost constant time each,
// and a row costs little more than its texts (see GridCells).

#include "platform/controls/GridCells.h"
#include "platform/controls/OleColor.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vq::controls {

// Alignment codes of columns (ColAlignment): left, centre or right, each top, centre or bottom.
namespace align {
constexpr int LeftTop = 0;
constexpr int LeftCenter = 1;
constexpr int LeftBottom = 2;
constexpr int CenterTop = 3;
constexpr int CenterCenter = 4;
constexpr int CenterBottom = 5;
constexpr int RightTop = 6;
constexpr int RightCenter = 7;
constexpr int RightBottom = 8;
constexpr int General = 9;  // text left, numbers right
}  // namespace align

// Error numbers the grid raises (as VbError).
namespace griderr {
constexpr long InvalidIndex = 381;             // row or column out of range
constexpr long InvalidValue = 380;             // a property value out of range
constexpr long CannotRemoveLastRow = 30015;    // the last non-fixed row cannot be removed
}  // namespace griderr

class FlexGridModel : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 960;   // twips
    static constexpr int DefaultRowHeight = 240;  // twips
    static constexpr int DefaultBorder = 15;      // twips of frame around the cells

    explicit FlexGridModel(QObject* parent = nullptr);

    // --- size -----------------------------------------------------------------------------
    int Rows() const { return rows_; }
    void setRows(int rows);  // keeps the texts of the rows that stay; new rows are empty
    int Cols() const { return cols_; }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    // 0 or 1; a change puts the current cell on the first non-fixed cell.
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Fills the grid's rows: the drawing widget catches up when the outermost scope ends.
    class Fill {
    public:
        explicit Fill(FlexGridModel& grid) : grid_(grid) { grid_.beginFill(); }
        ~Fill() { grid_.endFill(); }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        FlexGridModel& grid_;
    };
    void beginFill() { ++filling_; }
    void endFill();
    bool filling() const { return filling_ > 0; }

    // --- texts ----------------------------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The same for a text seen in place (the grid keeps its own copy).
    void setCellText(int row, int col, QStringView text);
    // The current cell's text; setting it with FillStyle 1 sets every selected cell.
    QString Text() const;
    void setText(const QString& text);
    // Inserts a row at `index` (default: after the last row) whose cells take the tab-separated
    // texts from column 0 on.
    void AddItem(const QString& item, std::optional<int> index = std::nullopt);
    void RemoveItem(int index);
    // Empties every cell and drops all cell colours; Rows and Cols stay.
    void Clear();
    // "<Name|^Date|>Amount": one column per field, its caption in row 0, its alignment from the
    // leading "<" (left), "^" (centre) or ">" (right), its width from the caption's text.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    // --- current cell and selection ----------------------------------------------------------
    int Row() const { return row_; }
    void setRow(int row);  // collapses the selection to the new row
    int Col() const { return col_; }
    void setCol(int col);  // collapses the selection to the new column
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    // Cells between (Row, Col) and (RowSel, ColSel), whole rows in selection mode 1.
    bool isSelected(int row, int col) const;

    int TopRow() const { return topRow_; }  // first non-fixed row shown
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }  // first non-fixed column shown
    void setLeftCol(int col);
    int MouseRow() const { return mouseRow_; }  // cell under the mouse at its last press or click
    int MouseCol() const { return mouseCol_; }

    // --- columns and rows ----------------------------------------------------------------------
    // Widths in twips, read back as whole pixels; -1 restores the default width.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // --- geometry (twips) ------------------------------------------------------------------------
    // The grid's own size, and the current cell's place relative to the grid's top-left corner.
    int Width() const;
    int Height() const;
    void setSize(int widthTwips, int heightTwips);
    // A widget that draws the model reports its own size instead (in twips).
    void setSizeSource(std::function<std::pair<int, int>()> source) { sizeSource_ = std::move(source); }
    // The room its scroll bars take from the cells (twips: the vertical bar's width, the
    // horizontal bar's height; 0 for a bar not shown), so that the rows and columns counted as
    // shown are those the widget shows.
    void setScrollBarSource(std::function<std::pair<int, int>()> source) { scrollBarSource_ = std::move(source); }
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }
    int borderTwips() const { return border_; }
    void setBorderTwips(int twips);
    // Non-fixed rows that fit fully below the fixed rows from TopRow on.
    int visibleRowCount() const;

    // --- colours and look ---------------------------------------------------------------------
    // The current cell's own colours (0 when it has none); setting with FillStyle 1 colours every
    // selected cell.
    OleColor CellBackColor() const;
    void setCellBackColor(OleColor color);
    OleColor CellForeColor() const;
    void setCellForeColor(OleColor color);
    std::optional<OleColor> cellBackColorAt(int row, int col) const;
    std::optional<OleColor> cellForeColorAt(int row, int col) const;

    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor c) { setLook(foreColor_, c); }
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor c) { setLook(backColor_, c); }
    OleColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(OleColor c) { setLook(foreColorFixed_, c); }
    OleColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(OleColor c) { setLook(backColorFixed_, c); }
    OleColor ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(OleColor c) { setLook(foreColorSel_, c); }
    OleColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(OleColor c) { setLook(backColorSel_, c); }

    int FillStyle() const { return fillStyle_; }  // 0 the current cell, 1 the selection
    void setFillStyle(int style) { fillStyle_ = style; }
    int HighLight() const { return highLight_; }  // 0 never, 1 always, 2 while the grid has the focus
    void setHighLight(int mode) { setLook(highLight_, mode); }
    int FocusRect() const { return focusRect_; }  // 0 none, 1 light, 2 heavy
    void setFocusRect(int mode) { setLook(focusRect_, mode); }
    int SelectionMode() const { return selectionMode_; }  // 0 free, 1 by row
    void setSelectionMode(int mode) { setLook(selectionMode_, mode); }
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // --- what the user does (the widget calls these; tests may too) ------------------------------
    // A mouse press on a cell: a left press on a non-fixed cell makes it current (with Shift it
    // extends the selection instead).
    void mouseDownAt(int row, int col, int button, int shiftState, int x, int y);
    // The release: MouseUp, then Click for the left button.
    void mouseUpAt(int row, int col, int button, int shiftState, int x, int y);
    void clickCell(int row, int col) { mouseDownAt(row, col, 1, 0, 0, 0), mouseUpAt(row, col, 1, 0, 0, 0); }
    void doubleClickAt(int row, int col);
    // A pressed key: KeyDown, the grid's own movement for arrow and paging keys (Home and End
    // along the row, Ctrl+Home and Ctrl+End to the first and the last cell), then KeyPress for
    // a typed character. Returns false when the key was swallowed or moved the cell; true when it
    // is left to the widget (Tab moving the focus on, Escape going on to the window).
    bool pressKey(int keyCode, int shiftState, int keyAscii);
    void releaseKey(int keyCode, int shiftState);
    void focusIn();
    void focusOut();
    bool hasFocus() const { return focus_; }

    // The width of a text in pixels, used for the FormatString widths (the widget installs its
    // font's metrics).
    void setTextMeasure(std::function<int(const QString&)> measure) { measure_ = std::move(measure); }

signals:
    // The grid's events.
    void EnterCell();
    void LeaveCell();
    void Click();
    void DblClick();
    void KeyDown(int& keyCode, int shiftState);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shiftState);
    void MouseDown(int button, int shiftState, int x, int y);
    void MouseUp(int button, int shiftState, int x, int y);
    void Scroll();
    void GotFocus();
    void LostFocus();

    // For the widget that draws the model.
    void structureChanged();
    void cellsChanged();
    void lookChanged();
    void redrawChanged(bool on);

private:
    void checkRow(int row) const;
    void checkCol(int col) const;
    void resize(int rows, int cols);
    void clampCurrent();
    void homeCurrent();  // the first non-fixed cell, as a new grid has it
    void moveCurrent(int row, int col);  // leave / enter when the cell changes
    void extendSelection(int row, int col);
    void ensureVisible();
    int maxTopRow() const;
    int maxLeftCol() const;
    int visibleColCount() const;
    // Runs apply(row, col) on the current cell, or with FillStyle 1 on every selected cell.
    template <class Apply>
    void forEachTarget(Apply apply);
    void navigate(int keyCode, int shiftState);
    template <class T>
    void setLook(T& member, T value)
    {
        if (member == value) return;
        member = value;
        changedLook();
    }
    // Tell the widget, or note it for the end of the fill.
    void changedStructure();
    void changedCells()
    {
        if (filling_ > 0) pendingLook_ = true;
        else emit cellsChanged();
    }
    void changedLook();

    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    GridCells cells_{rows_, cols_};
    std::vector<int> colWidths_;   // -1: default
    std::vector<int> colAligns_;
    std::vector<int> rowHeights_;  // -1: default
    QString formatString_;

    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
    int mouseRow_ = 0;
    int mouseCol_ = 0;

    int width_ = 4800;
    int height_ = 3000;
    int border_ = DefaultBorder;

    OleColor foreColor_ = syscolor::WindowText;
    OleColor backColor_ = syscolor::WindowBackground;
    OleColor foreColorFixed_ = syscolor::ButtonText;
    OleColor backColorFixed_ = syscolor::ButtonFace;
    OleColor foreColorSel_ = syscolor::HighlightText;
    OleColor backColorSel_ = syscolor::Highlight;
    int fillStyle_ = 0;
    int highLight_ = 1;
    int focusRect_ = 1;
    int selectionMode_ = 0;
    bool redraw_ = true;
    bool focus_ = false;
    int filling_ = 0;
    bool pendingStructure_ = false;  // changes noted during a fill
    bool pendingLook_ = false;

    std::function<int(const QString&)> measure_;
    std::function<std::pair<int, int>()> sizeSource_;
    std::function<std::pair<int, int>()> scrollBarSource_;
};

}  // namespace vq::controls

/*
 * Shows a FlexGridModel in a table view: FlexGridItemModel hands the view the cells past the fixed
 * rows and columns, and the first fixed row and column become the header captions.
 * FlexGridDelegate paints each cell in the model's colours and frames the current cell while the
 * grid has the focus. The model's signals drive the view: structure changes reset the item model
 * and reapply sizes, and cell or look changes only repaint. Scrolling runs both ways under the
 * syncingScroll_ guard: the scroll bars set TopRow and LeftCol in followView, and applyScroll sets
 * the bars from them. An editor placed over the current cell is re-laid after each scroll and
 * resize, and keys, mouse presses and focus changes are handed to the model.
 */
#include "platform/controls/FlexGrid.h"

#include "platform/controls/KeyEvents.h"
#include "platform/ui/Twips.h"

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyleOption>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace vq::controls {

namespace {

// Turns a column alignment code into a Qt alignment: code / 3 gives the horizontal part (0 left, 1
// centre, anything higher right) and code % 3 the vertical part (0 top, 1 centre, 2 bottom); code
// 7, for example, gives 2 and 1, so right and vertically centred.
Qt::Alignment qtAlignment(int code, const QString& text)
{
    if (code == align::General) {
        bool number = false;
        // Text that reads as a number ("12.50", " -3 ") is aligned right; any other text, the
        // empty one included, is aligned left.
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    const int horizontal = code / 3;
    const int vertical = code % 3;
    Qt::Alignment a = horizontal == 0 ? Qt::AlignLeft : horizontal == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    a |= vertical == 0 ? Qt::AlignTop : vertical == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return a;
}

// Only the left, right and middle buttons get a code; any other button reports 0.
int mouseButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

}  // namespace

// The table model the view draws: the non-fixed cells, with the fixed row and column as captions.
class FlexGridItemModel : public QAbstractTableModel {
public:
    // Holds the grid model by reference; both it and the grid model are created with the FlexGrid
    // as their parent.
    explicit FlexGridItemModel(FlexGridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Model row 0 is grid row FixedRows: with Rows 10 and FixedRows 1 the view has 9 rows. A
        // valid parent gets no rows because the table is flat.
        return parent.isValid() ? 0 : grid_.Rows() - grid_.FixedRows();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : grid_.Cols() - grid_.FixedCols();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int r = index.row() + grid_.FixedRows();
        const int c = index.column() + grid_.FixedCols();
        switch (role) {
        case Qt::DisplayRole: return grid_.TextMatrix(r, c);
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(r, c));
        case Qt::BackgroundRole:
            // While a cell is highlighted, the selection colours take precedence over any colour
            // set on that cell.
            if (highlighted(r, c)) return QBrush(toQColor(grid_.BackColorSel()));
            // A cell with no colour of its own takes the grid's BackColor.
            return QBrush(toQColor(grid_.cellBackColorAt(r, c).value_or(grid_.BackColor())));
        case Qt::ForegroundRole:
            if (highlighted(r, c)) return QBrush(toQColor(grid_.ForeColorSel()));
            return QBrush(toQColor(grid_.cellForeColorAt(r, c).value_or(grid_.ForeColor())));
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool horizontal = orientation == Qt::Horizontal;
        // The top header always reads grid row 0, and the side header always reads grid column 0.
        // Only the first fixed row and column are shown as captions.
        const int r = horizontal ? 0 : section + grid_.FixedRows();
        const int c = horizontal ? section + grid_.FixedCols() : 0;
        // A grid with no rows or columns at all has nothing to caption, so nothing is returned.
        if (r >= grid_.Rows() || c >= grid_.Cols()) return {};
        // The current cell is a caption (code put the current row on the caption row): with the
        // focus, it is marked in the selection colours, so that the clerk sees where the grid is.
        if (grid_.hasFocus() && r == grid_.Row() && c == grid_.Col()) {
            if (role == Qt::BackgroundRole) return QBrush(toQColor(grid_.BackColorSel()));
            if (role == Qt::ForegroundRole) return QBrush(toQColor(grid_.ForeColorSel()));
        }
        // The captions' own colours come from the headers' palette (see applyCaptionColours): a
        // brush given here makes the header copy its palette for every section it paints, and the
        // style caches each copy's pixmaps anew. Only a caption cell coloured on its own says so.
        switch (role) {
        case Qt::DisplayRole: return grid_.TextMatrix(r, c);
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(r, c));
        case Qt::BackgroundRole:
            if (auto own = grid_.cellBackColorAt(r, c)) return QBrush(toQColor(*own));
            return {};
        case Qt::ForegroundRole:
            if (auto own = grid_.cellForeColorAt(r, c)) return QBrush(toQColor(*own));
            return {};
        default: return {};
        }
    }

    // The cell's alignment; only the general one looks at the text.
    Qt::Alignment alignmentOf(int r, int c) const
    {
        // Only a column with the general alignment reads the cell text, so the other columns never
        // fetch TextMatrix just to align it.
        const int code = grid_.ColAlignment(c);
        return qtAlignment(code, code == align::General ? grid_.TextMatrix(r, c) : QString());
    }

    // A selected cell is drawn in the selection colours when the highlight is on; with a focus
    // rectangle the current cell keeps its own colours and shows the rectangle instead.
    bool highlighted(int r, int c) const
    {
        const int mode = grid_.HighLight();
        // HighLight 0 never highlights and 2 highlights only while the grid has the focus. Any
        // other mode highlights the selected cells always.
        if (mode == 0 || (mode == 2 && !grid_.hasFocus())) return false;
        if (!grid_.isSelected(r, c)) return false;
        if (grid_.FocusRect() != 0 && r == grid_.Row() && c == grid_.Col()) return false;
        return true;
    }

    // An empty reset makes the view read the row and column counts and every cell again, after
    // Rows, Cols or the fixed counts change.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    FlexGridModel& grid_;
};

namespace {

// Draws cells with the model's colours (never Qt's own selection) and the focus rectangle on the
// current cell.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    FlexGridDelegate(FlexGridModel& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        // Qt's own selected and focus states are cleared so that its palette highlight never
        // covers the colours the model gives.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, opt, index);
        const int r = index.row() + grid_.FixedRows();
        const int c = index.column() + grid_.FixedCols();
        // While the grid has the focus its current cell always shows: solid with FocusRect 2,
        // dotted otherwise (FocusRect 0 included), in the cell's own text colour.
        if (grid_.hasFocus() && r == grid_.Row() && c == grid_.Col()) {
            painter->save();
            // The frame takes the cell's foreground brush: ForeColorSel if the cell is highlighted
            // (possible only with FocusRect 0), otherwise the cell's own text colour.
            QPen pen(index.data(Qt::ForegroundRole).value<QBrush>().color());
            // Two pixels wide either way, so that it shows on any cell colour.
            pen.setStyle(grid_.FocusRect() == 2 ? Qt::SolidLine : Qt::DotLine);
            pen.setWidth(2);
            painter->setPen(pen);
            // The rectangle is inset by a pixel because the 2-pixel pen is centred on the path;
            // this keeps the whole frame inside the cell.
            painter->drawRect(QRectF(opt.rect).adjusted(1, 1, -1, -1));  // along the cell's edges
            painter->restore();
        }
    }

private:
    FlexGridModel& grid_;
};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), grid_(new FlexGridModel(this))
{
    items_ = new FlexGridItemModel(*grid_, this);
    setModel(items_);
    setItemDelegate(new FlexGridDelegate(*grid_, this));
    // The view keeps no selection and does no editing of its own. The model holds the selection,
    // and editing is left to editors laid over the cell.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab is not used to move among cells here; event() hands it to the model and may move the
    // focus out through tabOut.
    setTabKeyNavigation(false);
    // Scrolling by whole items makes a scroll bar's value a count of rows or columns. This is what
    // lets followView and applyScroll map it to TopRow and LeftCol by adding or taking away the
    // fixed count.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // A minimum of 0 lets a column set to 0 twips really vanish instead of being held at the
    // header's default minimum.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setMinimumSectionSize(1);
    // The header viewports are filtered so that presses on the captions reach eventFilter and then
    // the model, not the header.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    grid_->setBorderTwips(twips::fromPixelsX(frameWidth()));
    // These sources are called whenever the model asks, so they always report the view's current
    // size and bar widths, converted to twips.
    grid_->setSizeSource([this] { return std::pair{twips::fromPixelsX(width()), twips::fromPixelsY(height())}; });
    grid_->setScrollBarSource([this] {
        const QScrollBar* across = horizontalScrollBar();
        const QScrollBar* down = verticalScrollBar();
        return std::pair{down->isVisible() ? twips::fromPixelsX(down->width()) : 0,
                         across->isVisible() ? twips::fromPixelsY(across->height()) : 0};
    });
    grid_->setTextMeasure([this](const QString& text) { return fontMetrics().horizontalAdvance(text); });

    connect(grid_, &FlexGridModel::structureChanged, this, [this] {
        // While Redraw is off, structure changes are skipped; the redrawChanged handler does the
        // same reset once Redraw comes back on.
        if (!grid_->Redraw()) return;
        items_->reset();
        applyStructure();
        applyScroll();
    });
    connect(grid_, &FlexGridModel::cellsChanged, this, [this] { refresh(); });
    connect(grid_, &FlexGridModel::lookChanged, this, [this] {
        applyCaptionColours();
        refresh();
        applyScroll();
    });
    connect(grid_, &FlexGridModel::redrawChanged, this, [this](bool on) {
        // Turning updates off while Redraw is off stops painting during batches of changes.
        setUpdatesEnabled(on);
        if (!on) return;
        items_->reset();
        applyStructure();
        applyScroll();
    });
    // The model follows the view's scrolling here (not the other way round), and so does the
    // editor laid over the current cell.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { followView(Qt::Vertical, v); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { followView(Qt::Horizontal, v); });
    // The initial layout is applied at once, because the model emits no signal for its starting
    // state.
    applyStructure();
}

FlexGrid::~FlexGrid() = default;

// A caption's width is the header section size that the style reports for that text, padding
// included.
int FlexGrid::widthToShow(const QString& text, bool caption) const
{
    if (caption) {
        const QHeaderView& header = *horizontalHeader();
        QStyleOptionHeader option;
        option.initFrom(&header);
        option.text = text;
        option.fontMetrics = header.fontMetrics();
        return header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
    }
    // The cell's text stands a focus frame's margin and a pixel in from either edge, and the
    // grid line takes one more.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // For example, with a focus-frame margin of 2 the margin is 3, so text 40 pixels wide needs 40
    // + 6 + 1 = 47 pixels.
    return fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

void FlexGrid::applyCaptionColours()
{
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        QPalette p = header->palette();
        const QColor back = toQColor(grid_->BackColorFixed());
        p.setColor(QPalette::Button, back);
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::ButtonText, toQColor(grid_->ForeColorFixed()));
        // The palette is set only when it differs, so a repeated look change does not make the
        // headers repaint or re-cache.
        if (p != header->palette()) header->setPalette(p);
    }
}

void FlexGrid::applyStructure()
{
    applyCaptionColours();
    const FlexGridModel& g = *grid_;
    horizontalHeader()->setVisible(g.FixedRows() > 0);
    // The caption row's height comes from RowHeight(0) only; the side header's width likewise
    // comes from ColWidth(0).
    if (g.FixedRows() > 0) horizontalHeader()->setFixedHeight(twips::toPixelsY(g.RowHeight(0)));
    verticalHeader()->setVisible(g.FixedCols() > 0);
    if (g.FixedCols() > 0) verticalHeader()->setFixedWidth(twips::toPixelsX(g.ColWidth(0)));
    verticalHeader()->setDefaultSectionSize(twips::toPixelsY(FlexGridModel::DefaultRowHeight));
    for (int c = g.FixedCols(); c < g.Cols(); ++c) setColumnWidth(c - g.FixedCols(), twips::toPixelsX(g.ColWidth(c)));
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
        const int px = twips::toPixelsY(g.RowHeight(r));
        // Only rows whose height differs are set again. Column widths, by contrast, are all set
        // each time.
        if (rowHeight(r - g.FixedRows()) != px) setRowHeight(r - g.FixedRows(), px);
    }
}

void FlexGrid::followView(Qt::Orientation orientation, int value)
{
    // The bars are being moved by applyScroll from the model's own values, so feeding them back
    // here would loop.
    if (syncingScroll_) return;
    FlexGridModel& g = *grid_;
    const bool rows = orientation == Qt::Vertical;
    const int count = rows ? g.Rows() : g.Cols();
    const int fixed = rows ? g.FixedRows() : g.FixedCols();
    if (count > fixed) {
        syncingScroll_ = true;
        // The bar value is offset by the fixed count and clamped to the last row or column: with
        // FixedRows 1 and value 3, TopRow becomes 4.
        const int first = std::min(count - 1, value + fixed);
        if (rows) g.setTopRow(first);
        else g.setLeftCol(first);
        syncingScroll_ = false;
    }
    // The editor is re-laid even when there are only fixed rows or columns, since the view moved
    // either way.
    followCurrentCell();
}

void FlexGrid::applyScroll()
{
    if (!grid_->Redraw() || syncingScroll_) return;
    // The bar values are compared before and after, so that the laid-over editor is moved only
    // when a bar really changed.
    const QPoint before(horizontalScrollBar()->value(), verticalScrollBar()->value());
    syncingScroll_ = true;
    // This is the reverse of followView: TopRow 4 with FixedRows 1 puts the vertical bar at 3.
    verticalScrollBar()->setValue(grid_->TopRow() - grid_->FixedRows());
    horizontalScrollBar()->setValue(grid_->LeftCol() - grid_->FixedCols());
    syncingScroll_ = false;
    if (before != QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())) followCurrentCell();
}

QRect FlexGrid::currentCellRect(const QWidget& parent) const
{
    const FlexGridModel& g = *grid_;
    const int row = g.Row() - g.FixedRows();
    const int col = g.Col() - g.FixedCols();
    // A current cell on a fixed row or column, or beyond the cells, has no rectangle, and an empty
    // one is returned.
    if (row < 0 || col < 0 || row >= items_->rowCount() || col >= items_->columnCount()) return {};
    // The whole cell with its grid lines, as far as it is shown.
    QRect cell(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col), rowHeight(row));
    // Clipping to the viewport is done only while the grid is shown; a hidden grid reports the
    // cell's full, unclipped rectangle.
    if (isVisible()) cell = cell.intersected(viewport()->rect());
    if (cell.isEmpty()) return {};
    // The cell is mapped through the window into `parent`'s coordinates, because the editor's
    // parent need not be the grid.
    return QRect(viewport()->mapTo(window(), cell.topLeft()) - parent.mapTo(window(), QPoint(0, 0)), cell.size());
}

QRect FlexGrid::showCurrentCell(const QWidget& parent)
{
    const FlexGridModel& g = *grid_;
    const QModelIndex index = items_->index(g.Row() - g.FixedRows(), g.Col() - g.FixedCols());
    if (index.isValid()) {
        // The scroll bars settle first (a bar that appears narrows the cells' area).
        executeDelayedItemsLayout();
        updateGeometries();
        // A scroll can make a bar appear that narrows the area again, so the check below scrolls a
        // second time if the cell is still not fully inside the viewport.
        scrollTo(index, QAbstractItemView::EnsureVisible);
        if (!viewport()->rect().contains(visualRect(index))) {
            updateGeometries();
            scrollTo(index, QAbstractItemView::EnsureVisible);
        }
    }
    return currentCellRect(parent);
}

void FlexGrid::layOverCell(QWidget& editor, QWidget* button, int reserve) const
{
    const QRect cell = currentCellRect(*editor.parentWidget());
    if (cell.isEmpty()) {
        // The cell is scrolled out of sight: so is its editor.
        editor.setGeometry(QRect(editor.pos(), QSize(0, 0)));
        if (button) button->setGeometry(QRect(button->pos(), QSize(0, 0)));
        return;
    }
    // The reserve is taken from the right and clamped to the cell's width: a cell 100 wide with a
    // reserve of 20 gives an editor 80 wide.
    editor.setGeometry(cell.adjusted(0, 0, -std::min(reserve, cell.width()), 0));
    if (button) {
        const int side = cell.height();
        // The button is a square as high as the cell and flush with its right edge: a cell
        // spanning x 10 to 109 and 18 high puts it at x 92.
        button->setGeometry(cell.right() + 1 - side, cell.top(), side, side);
    }
}

void FlexGrid::placeOverCurrentCell(QWidget& editor, QWidget* button, int reserve)
{
    // The editor, button and reserve are kept so that followCurrentCell can lay them over the cell
    // again after scrolling or resizing.
    editor_ = &editor;
    editorButton_ = button;
    editorReserve_ = reserve;
    showCurrentCell(*editor.parentWidget());
    layOverCell(editor, button, reserve);
}

bool FlexGrid::tabOut(bool back)
{
    const auto laidOver = [this](const QWidget* w) {
        for (const QWidget* over : {editor_.data(), editorButton_.data()})
            if (over && (w == over || over->isAncestorOf(w))) return true;
        return false;
    };
    // Walks the focus chain from the grid and gives the focus to the first widget that takes Tab
    // focus, is enabled and is visible in this window. It skips other windows, widgets with a
    // focus proxy, the laid-over editor and button, and the grid's own children. It returns false
    // if the walk comes back to the grid or runs out.
    for (QWidget* w = this;;) {
        w = back ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == this) return false;
        if (w->window() != window() || w->isWindow() || w->focusProxy() || laidOver(w) || isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window())) {
            w->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
}

void FlexGrid::followCurrentCell()
{
    // With no editor placed, or with it hidden, there is nothing to follow.
    if (!editor_ || editor_->isHidden()) return;
    layOverCell(*editor_, editorButton_ && !editorButton_->isHidden() ? editorButton_.data() : nullptr, editorReserve_);
}

void FlexGrid::refresh()
{
    if (!grid_->Redraw()) return;
    // The view asks the model for every cell it paints: repainting is all a change needs, at a
    // cost that does not grow with the rows.
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

std::optional<std::pair<int, int>> FlexGrid::cellAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return std::nullopt;
    // The view's row and column are turned back into grid coordinates by adding the fixed counts.
    return std::pair{index.row() + grid_->FixedRows(), index.column() + grid_->FixedCols()};
}

bool FlexGrid::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Every key press goes to the model first and is then accepted, so QTableView's own key
        // navigation never runs.
        const bool leftToWidget = grid_->pressKey(keyCodeOf(k->key()), shiftStateOf(k->modifiers()), keyAsciiOf(*k));
        // An Escape no handler took goes on to the window: a dialog closes as from its other
        // controls.
        if (leftToWidget && k->key() == Qt::Key_Escape) {
            e->ignore();
            return false;
        }
        // A Tab no handler took leaves the grid as it stands: no cell moves, nothing scrolls.
        if (leftToWidget) tabOut(k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier));
        e->accept();
        return true;
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Key releases likewise go only to the model and are accepted.
        grid_->releaseKey(keyCodeOf(k->key()), shiftStateOf(k->modifiers()));
        e->accept();
        return true;
    }
    return QTableView::event(e);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* e)
{
    // Presses on the captions: the fixed row (or column) under the mouse, the cell stays.
    const bool onTop = watched == horizontalHeader()->viewport();
    const bool onSide = watched == verticalHeader()->viewport();
    if ((onTop || onSide) &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease ||
         e->type() == QEvent::MouseButtonDblClick)) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = m->position().toPoint();
        // A press on the top captions reports row 0 and the column under the mouse; a press on the
        // side captions reports column 0 and the row.
        int row = 0;
        int col = 0;
        if (onTop) col = horizontalHeader()->logicalIndexAt(p.x()) + grid_->FixedCols();
        else row = verticalHeader()->logicalIndexAt(p.y()) + grid_->FixedRows();
        // Past the last column logicalIndexAt gives -1, so the column comes out below FixedCols
        // and is reported as column 0.
        if (onTop && col < grid_->FixedCols()) col = 0;
        const int button = mouseButtonOf(m->button());
        const int shiftState = shiftStateOf(m->modifiers());
        const int x = twips::fromPixelsX(p.x());
        const int y = twips::fromPixelsY(p.y());
        if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
        if (e->type() == QEvent::MouseButtonPress) grid_->mouseDownAt(row, col, button, shiftState, x, y);
        else if (e->type() == QEvent::MouseButtonRelease) grid_->mouseUpAt(row, col, button, shiftState, x, y);
        else grid_->doubleClickAt(row, col);
        // The press is consumed here so the header never acts on it.
        return true;
    }
    return QTableView::eventFilter(watched, e);
}

void FlexGrid::mousePressEvent(QMouseEvent* e)
{
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    const auto at = cellAt(e->position().toPoint());
    if (!at) return;
    // Only a left-button press starts a drag, and a drag extends the selection in mouseMoveEvent.
    dragging_ = e->button() == Qt::LeftButton;
    grid_->mouseDownAt(at->first, at->second, mouseButtonOf(e->button()), shiftStateOf(e->modifiers()),
                       twips::fromPixelsX(e->position().toPoint().x()), twips::fromPixelsY(e->position().toPoint().y()));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_) return;
    const auto at = cellAt(e->position().toPoint());
    // RowSel and ColSel are set only when the mouse reaches another cell, not on every move within
    // the same cell.
    if (at && (at->first != grid_->RowSel() || at->second != grid_->ColSel())) {
        grid_->setRowSel(at->first);
        grid_->setColSel(at->second);
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e)
{
    dragging_ = false;
    const auto at = cellAt(e->position().toPoint());
    // A release outside every cell reports the model's MouseRow and MouseCol instead.
    grid_->mouseUpAt(at ? at->first : grid_->MouseRow(), at ? at->second : grid_->MouseCol(),
                     mouseButtonOf(e->button()), shiftStateOf(e->modifiers()),
                     twips::fromPixelsX(e->position().toPoint().x()), twips::fromPixelsY(e->position().toPoint().y()));
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const auto at = cellAt(e->position().toPoint());
    if (at) grid_->doubleClickAt(at->first, at->second);
}

void FlexGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    grid_->focusIn();
}

void FlexGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    grid_->focusOut();
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    // A resize changes the scroll ranges and the cell positions, so the bars are set from the
    // model again and the editor is re-laid.
    applyScroll();
    followCurrentCell();
}

}  // namespace vq::controls

/*
 * Builds the finder dialog's controls and wires their signals to searching, selecting and paging,
 * each run through handle so that a VbError thrown inside becomes a report from the variant's
 * reportHandlerError instead of leaving the slot. A search reads the hidden cboFindby field name,
 * which follows cboFindDesc by index, along with the condition index and the search text. It puts
 * the scroll bar back at its minimum and hands these to finderInstance's FindNow. Paging keys
 * reach pagingKeyTable through the event filter on ScrollBar1, txtScroll and the grid: at the
 * page's first or last row they call the engine's line and batch moves, and elsewhere they only
 * move the selection. finderInstance must be set before any action runs, since every action
 * dereferences it.
 */
#include "finder/dialog/FinderDialog.h"

#include "finder/engine/FinderEngine.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace vq::finder {

using namespace controls;

FinderDialog::FinderDialog(QWidget* parent) : QDialog(parent)
{
    FindByLabel = new QLabel(QStringLiteral("Find By"), this);
    cboFindDesc = new QComboBox(this);
    cboFindby = new QComboBox(this);
    // Holds the field names behind cboFindDesc's descriptions at the same indexes; search reads
    // the field from here.
    cboFindby->hide();
    txtScroll = new QLineEdit(this);
    txtScroll->setFrame(false);
    twbFind = new ArrowButton(QStringLiteral("&Find"), this);
    cboCondition = new QComboBox(this);
    chkAuto = new QCheckBox(QStringLiteral("&Auto Search"), this);
    txtSearch = new QLineEdit(this);
    FinderGrid = new FlexGrid(this);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    twbSelect = new ArrowButton(QStringLiteral("&Select"), this);
    twbCancel = new ArrowButton(QStringLiteral("&Cancel"), this);

    // Names as the controls are known, so that scripts can find them.
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {FindByLabel, "FindByLabel"}, {cboFindDesc, "cboFindDesc"}, {cboFindby, "cboFindby"},
             {txtScroll, "txtScroll"},     {twbFind, "twbFind"},         {cboCondition, "cboCondition"},
             {chkAuto, "chkAuto"},         {txtSearch, "txtSearch"},     {FinderGrid, "FinderGrid"},
             {ScrollBar1, "ScrollBar1"},   {twbSelect, "twbSelect"},     {twbCancel, "twbCancel"}})
        w->setObjectName(QString::fromLatin1(name));

    // One fixed caption row; every column, column 0 too, holds data; whole rows are selected.
    FlexGridModel& g = grid();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setSelectionMode(1);
    // The grid holds one page only, so its own bar would scroll just that page; ScrollBar1 pages
    // the whole result instead.
    FinderGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // pageByScroll reads a change of one as a line and a larger change as a batch, so the single
    // step of 1 moves a line and the page step of 10 moves a batch. Without tracking, valueChanged
    // comes once when a drag ends rather than for every position passed.
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(10);
    ScrollBar1->setTracking(false);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    ScrollBar1->installEventFilter(this);
    // The list pages at its edge rows by its own keys: the focus stays where the clerk sees it
    // (and Enter still picks the row), never in the box hidden under Find.
    txtScroll->setFocusPolicy(Qt::NoFocus);
    txtScroll->installEventFilter(this);
    FinderGrid->installEventFilter(this);

    // The Find button covers txtScroll.
    twbFind->raise();

    // The buttons' design look: Find and Select light up green, Cancel red.
    for (ArrowButton* b : {twbFind, twbSelect, twbCancel}) {
        b->setButtonType(2);
        b->setBackColor(13160660);
        b->setForeColor(0);
        const OleColor highlight = b == twbCancel ? 192 : 32768;
        b->setMouseOver(highlight);
        b->setFocusColor(highlight);
    }

    // Keeps the hidden field list on the same index. selectListIndex raises cboFindby's change,
    // which clears the search text and may search. The range check skips an index that cboFindby
    // lacks instead of raising error 380.
    connect(cboFindDesc, &QComboBox::currentIndexChanged, this, [this](int index) {
        handle(QStringLiteral("cboFindDesc_Click"), [&] {
            if (index >= 0 && index < cboFindby->count()) selectListIndex(*cboFindby, index);
        });
    });
    connect(cboFindby, &QComboBox::currentIndexChanged, this, [this] {
        handle(QStringLiteral("cboFindby_Click"), [&] {
            // The old text was typed for the previous field, so it is cleared before any automatic
            // search.
            txtSearch->setText(QString());
            if (autoSearchOn()) search();
        });
    });
    connect(cboCondition, &QComboBox::currentIndexChanged, this, [this] {
        handle(QStringLiteral("cboCondition_Click"), [&] {
            if (autoSearchOn()) search();
        });
    });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        handle(QStringLiteral("txtSearch_Change"), [&] {
            if (autoSearchOn()) search();
        });
    });
    // Enter in the search box searches, as Find does.
    connect(txtSearch, &QLineEdit::returnPressed, this,
            [this] { handle(QStringLiteral("txtSearch_KeyPress"), [&] { search(); }); });
    connect(chkAuto, &QCheckBox::stateChanged, this, [this] { handle(QStringLiteral("chkAuto_Click"), [&] { onAutoClicked(); }); });
    connect(twbFind, &ArrowButton::Click, this, [this] { handle(QStringLiteral("twbFind_Click"), [&] { search(); }); });
    connect(twbSelect, &ArrowButton::Click, this,
            [this] { handle(QStringLiteral("twbSelect_Click"), [&] { Select_FinderRow(); }); });
    connect(twbCancel, &ArrowButton::Click, this, [this] { handle(QStringLiteral("twbCancel_Click"), [&] { cancel(); }); });

    connect(&g, &FlexGridModel::Click, this, [this] { twbSelect->setEnabled(true); });
    connect(&g, &FlexGridModel::GotFocus, this, [this] { FinderGrid_GotFocus(); });
    connect(&g, &FlexGridModel::KeyPress, this, [this](int& ascii) { FinderGrid_KeyPress(ascii); });
    // Row 0 is the caption row, so a double click there goes to the variant with the column; on
    // any data row it selects, as Select does.
    connect(&g, &FlexGridModel::DblClick, this, [this] {
        if (grid().MouseRow() != 0) handle(QStringLiteral("twbSelect_Click"), [&] { Select_FinderRow(); });
        else onCaptionDoubleClick(grid().MouseCol());
    });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) { onScrollChange(v); });
}

FinderDialog::~FinderDialog() = default;

void FinderDialog::FinderGrid_KeyPress(int& keyAscii)
{
    // Enter picks whatever row is current; other keys keep the grid's own handling.
    if (keyAscii == key::Return) handle(QStringLiteral("FinderGrid_KeyPress"), [&] { Select_FinderRow(); });
}

void FinderDialog::FinderGrid_GotFocus() { twbSelect->setEnabled(true); }

void FinderDialog::handle(const QString& handler, const std::function<void()>& body)
{
    // Only VbError is caught and reported; any other exception passes on to the caller.
    try {
        body();
    } catch (const VbError& e) {
        reportHandlerError(handler, e);
    }
}

void FinderDialog::setScrollBarHeight(int twips) { setHeightTwips(*ScrollBar1, twips); }

// --- lists ----------------------------------------------------------------------------------------

void FinderDialog::clearList(QComboBox& list)
{
    // Clears without raising currentIndexChanged, so the engine's filling of the lists starts no
    // search. The blocker lifts when the function returns.
    QSignalBlocker quiet(list);
    list.clear();
}

void FinderDialog::addToList(QComboBox& list, const QString& text)
{
    QSignalBlocker quiet(list);
    // QComboBox makes the first item current when it is added to an empty list. For example, on an
    // empty list before is -1 and addItem makes the current index 0; resetting it to -1 leaves
    // nothing selected, as the engine expects.
    const int before = list.currentIndex();
    list.addItem(text);
    // Adding to an empty list selects nothing.
    if (list.currentIndex() != before) list.setCurrentIndex(before);
}

void FinderDialog::selectListIndex(QComboBox& list, int index)
{
    // -1 is allowed and clears the selection. With 3 entries, index 3 raises 380. The list is not
    // blocked here, so a real change raises currentIndexChanged.
    if (index < -1 || index >= list.count()) throw VbError(380, QStringLiteral("Invalid property value"));
    list.setCurrentIndex(index);
}

// --- search and selection -------------------------------------------------------------------------

void FinderDialog::search()
{
    // With no field selected the field name is empty; an unselected condition passes -1.
    QString field = cboFindby->currentIndex() >= 0 ? cboFindby->currentText() : QString();
    Reset_ScrollBar();
    finderInstance->FindNow(field, std::int16_t(cboCondition->currentIndex()), txtSearch->text());
}

void FinderDialog::onAutoClicked()
{
    // Auto Search needs a selected, non-empty field. With both, Find is disabled because each
    // change searches by itself; otherwise Find is the only way to search.
    const bool field = cboFindby->currentIndex() >= 0 && !cboFindby->currentText().isEmpty();
    if (autoSearchOn() && field) {
        twbFind->setEnabled(false);
        Reset_ScrollBar();
        // No search is made while m_bolActivating is set.
        if (!m_bolActivating) search();
    } else {
        twbFind->setEnabled(true);
    }
}

void FinderDialog::Select_FinderRow()
{
    FlexGridModel& g = grid();
    FinderEngine& f = *finderInstance;
    // Row equal to RowSel means exactly one row is selected. The result columns come from the
    // engine's ResultField strings converted with CInt. Result3 is read only when ResultField3
    // names a column. The dialog closes in either case; after the message the results stay
    // unchanged.
    if (g.RowSel() == g.Row()) {
        f.FinderResult1 = g.TextMatrix(g.Row(), vb::CInt(f.ResultField1));
        f.FinderResult2 = g.TextMatrix(g.Row(), vb::CInt(f.ResultField2));
        if (!f.ResultField3.isEmpty()) f.FinderResult3 = g.TextMatrix(g.Row(), vb::CInt(f.ResultField3));
    } else {
        ui::MsgBox(QStringLiteral("Please make only one selection."), ui::style::Exclamation + ui::style::OKOnly,
                   QStringLiteral("Invalid Selection"));
    }
    Close_Finder();
}

void FinderDialog::cancel()
{
    // Empties the first two results before closing.
    finderInstance->FinderResult1.clear();
    finderInstance->FinderResult2.clear();
    Close_Finder();
}

void FinderDialog::Reset_ScrollBar()
{
    // The last value is set before setValue, because setValue may raise valueChanged, and
    // onScrollChange must measure from the minimum.
    m_intLastScroll = ScrollBar1->minimum();
    ScrollBar1->setValue(ScrollBar1->minimum());
}

// --- the page's edge rows and the paging keys ------------------------------------------------------------

void FinderDialog::Select_EdgeRow(bool first)
{
    FlexGridModel& g = grid();
    // Row 1 is the first data row because row 0 holds the captions; Rows() - 1 is the last.
    // Selecting columns 0 through Cols() - 1 highlights the whole row.
    const int row = first ? 1 : g.Rows() - 1;
    g.setRow(row);
    g.setCol(0);
    g.setRowSel(row);
    g.setColSel(g.Cols() - 1);
}

void FinderDialog::Move_RowSelection(bool up)
{
    FlexGridModel& g = grid();
    // Up stops at row 1 and Down at the last row; paging past the page's edges is left to
    // pagingKeyTable.
    if ((up && g.Row() < 2) || (!up && g.Row() >= g.Rows() - 1)) return;
    const int row = g.Row() + (up ? -1 : 1);
    g.setRow(row);
    g.setCol(0);
    g.setRowSel(row);
    g.setColSel(g.Cols() - 1);
    FinderGrid->setFocus();
}

bool FinderDialog::isPagingKey(int k) const
{
    return k == key::PageUp || k == key::PageDown || k == key::Up || k == key::Down;
}

void FinderDialog::pagingKeyTable(int k, bool edgeRowsOnly)
{
    // Keys at the page's edges move the engine. For example, Up on row 1 calls PREVLINE and then
    // selects row 1 again, so the selection stays on top while the page moves back a line. Page
    // Down on the last row calls NEXTBATCH. With a single data row, row 1 is also the last row,
    // and the row-1 branch wins. edgeRowsOnly leaves middle rows to the grid.
    FlexGridModel& g = grid();
    FinderEngine& f = *finderInstance;
    const int row = g.Row();
    if (row == 1) {
        if (k == key::PageDown) Select_EdgeRow(false);
        else if (k == key::PageUp) f.PREVBATCH();
        else if (k == key::Up) {
            f.PREVLINE();
            Select_EdgeRow(true);
        } else if (k == key::Down) Move_RowSelection(false);
    } else if (row == g.Rows() - 1) {
        if (k == key::PageDown) f.NEXTBATCH();
        else if (k == key::PageUp) Select_EdgeRow(true);
        else if (k == key::Up) Move_RowSelection(true);
        else if (k == key::Down) {
            f.NEXTLINE();
            Select_EdgeRow(false);
        }
    } else if (!edgeRowsOnly) {
        if (k == key::PageDown) Select_EdgeRow(false);
        else if (k == key::PageUp) Select_EdgeRow(true);
        else if (k == key::Up) Move_RowSelection(true);
        else if (k == key::Down) Move_RowSelection(false);
    }
}

void FinderDialog::scrollBarKeyDown(int keyCode)
{
    // scrollkey stays true while the key is handled, so that the engine can tell this paging
    // apart. handle swallows VbError, so the flag is always reset afterwards.
    scrollkey = true;
    handle(QStringLiteral("ScrollBar1_KeyDown"), [&] {
        pagingKeyTable(keyCode, false);
        // The focus goes back to the grid before the bar is placed again; the bar keeps the focus
        // only through the mouse.
        FinderGrid->setFocus();
        updateScroll();
    });
    scrollkey = false;
}

void FinderDialog::txtScrollKeyDown(int keyCode)
{
    handle(QStringLiteral("txtScroll_KeyDown"), [&] {
        // txtScroll and the grid page only at the edge rows; from a middle row the key does
        // nothing here.
        pagingKeyTable(keyCode, true);
        updateScroll();
    });
}

bool FinderDialog::atEdgeRow() const
{
    const FlexGridModel& g = FinderGrid->grid();
    // Rows() counts the caption row, so this needs at least 12 data rows. With fewer, paging keys
    // in the grid keep its own handling.
    return g.Rows() > 12 && (g.Row() == 1 || g.Row() == g.Rows() - 1);
}

bool FinderDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBar1) {
        // The engine reads scrollbarFocus to know whether the bar holds the focus.
        if (event->type() == QEvent::FocusIn) scrollbarFocus = true;
        else if (event->type() == QEvent::FocusOut) scrollbarFocus = false;
        else if (event->type() == QEvent::KeyPress) {
            // Every key on the scroll bar is the dialog's: the bar itself moves only by the mouse.
            scrollBarKeyDown(keyCodeOf(static_cast<QKeyEvent*>(event)->key()));
            // Consuming the key keeps QScrollBar from moving its value as well, which would page a
            // second time through onScrollChange.
            return true;
        }
    } else if (watched == txtScroll && event->type() == QEvent::KeyPress) {
        const int code = keyCodeOf(static_cast<QKeyEvent*>(event)->key());
        // Keys other than the four paging keys reach txtScroll as usual.
        if (isPagingKey(code)) {
            txtScrollKeyDown(code);
            return true;
        }
    } else if (watched == FinderGrid && event->type() == QEvent::KeyPress && atEdgeRow()) {
        // At the page's first or last row a paging key pages the result, as txtScroll's do.
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = keyCodeOf(key->key());
        // Only keys with no modifiers page; keys with Shift, Ctrl or similar keep the grid's own
        // handling.
        if (key->modifiers() == Qt::NoModifier && isPagingKey(code)) {
            txtScrollKeyDown(code);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}


bool FinderDialog::pageByScroll(int v)
{
    FinderEngine& f = *finderInstance;
    // At the minimum the engine goes to the top, and the last value is set directly without
    // placing the bar again. At the maximum it goes to the bottom and updateScroll places the bar.
    // Neither case counts as a step.
    if (v == ScrollBar1->minimum()) {
        f.GOTOTOP();
        m_intLastScroll = ScrollBar1->minimum();
        return false;
    }
    if (v == ScrollBar1->maximum()) {
        f.GOTOBOT();
        updateScroll();
        return false;
    }
    // With a last value of 5: v of 6 gives 1 and NEXTLINE; v of 4 gives -1 and PREVLINE; v of 15
    // gives 10 and NEXTBATCH; v of 2 gives -3 and PREVBATCH.
    const int d = v - m_intLastScroll;
    if (d == 1) f.NEXTLINE();
    else if (d == -1) f.PREVLINE();
    else if (d >= 2) f.NEXTBATCH();
    else f.PREVBATCH();
    updateScroll();
    return true;
}

}  // namespace vq::finder

/*
 * Builds and runs the program's own finder dialog over the shared finder engine. It opens at a
 * design size that is also its minimum. Every resize lays out the buttons, the grid, the scroll
 * bar and four painted frame lines, but only a visible dialog with a new size prepares the engine
 * again. The grid's Up, Down, PageUp and PageDown keys page through the engine at the page edges.
 * After each page change, updateScroll enables Select, widens cut columns and shows or hides the
 * bar. The Auto Search box is kept under one machine-wide key, read on every show and saved on
 * close.
 */
#include "finder/program/ProgramFinderDialog.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/settings/RegistryHelpers.h"
#include "finder/engine/FinderEngine.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QShortcut>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vq::finder {

using namespace controls;

namespace {

// Auto Search: one setting for every user of the machine.
QString autoFindKey() { return core::settingsSection(QStringLiteral("AutoFind")); }
const QString kCheckBox = QStringLiteral("CheckBox");

}  // namespace

ProgramFinderDialog::ProgramFinderDialog(QWidget* parent) : FinderDialog(parent)
{
    setObjectName(QStringLiteral("frmAPFinder"));
    setWindowTitle(QStringLiteral("Sage Accpac Finder Form"));
    // The title bar offers maximise and close but no minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    setTwipsGeometry(*FindByLabel, 120, 150, 705, 240);
    setTwipsGeometry(*cboFindDesc, 840, 120, 2895, 315);
    setTwipsGeometry(*cboFindby, 6360, 120, 2895, 315);
    setTwipsGeometry(*twbFind, 3960, 120, 975, 375);
    setTwipsGeometry(*txtScroll, 4560, 240, 255, 165);
    setTwipsGeometry(*cboCondition, 840, 600, 2895, 315);
    setTwipsGeometry(*chkAuto, 3960, 600, 1695, 255);
    setTwipsGeometry(*txtSearch, 840, 1080, 4575, 315);
    // The grid's design size, 9015 by 3135 twips, is the base from which ProgramFinder::fitRows
    // measures any extra room.
    setTwipsGeometry(*FinderGrid, 120, 1560, 9015, 3135);
    setTwipsGeometry(*ScrollBar1, 9120, 1560, 255, 3120);
    setTwipsGeometry(*twbSelect, 7320, 4800, 975, 375);
    setTwipsGeometry(*twbCancel, 8400, 4800, 975, 375);
    // It opens at its design size and may be made larger (never smaller).
    const QSize design(twips::toPixelsX(9510), twips::toPixelsY(5265));
    setMinimumSize(design);
    resize(design);
    // Marked as prepared, so the resize to the design size does not prepare the finder a second
    // time.
    preparedSize_ = design;

    // The list pages by its own keys; the helper box under the Find button and the scroll bar
    // never take the focus (the bar still pages by the mouse).
    txtScroll->setFocusPolicy(Qt::NoFocus);
    ScrollBar1->setFocusPolicy(Qt::NoFocus);
    // Each cell the grid enters re-checks whether Select may be enabled.
    connect(&grid(), &controls::FlexGridModel::EnterCell, this, [this] { enableSelect(); });
    // Both are filtered, but eventFilter acts only on the grid's keys and passes everything else
    // to the base class.
    FinderGrid->installEventFilter(this);
    txtSearch->installEventFilter(this);
    // Escape closes the finder as Cancel does, whichever control has the focus (the list keeps
    // every key it is given).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through reject, which cancels through the finder.
    connect(escape, &QShortcut::activated, this, [this] { reject(); });
    // Each pair links a control to the next: the Find-by list, the condition, the search box, Auto
    // Search, Find, the grid, Select, then Cancel.
    QWidget* order[] = {cboFindDesc, cboCondition, txtSearch, chkAuto, twbFind, FinderGrid, twbSelect, twbCancel};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// --- the keyboard -----------------------------------------------------------------------------------

bool ProgramFinderDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        // Only keys without modifiers are taken; with Shift or Ctrl the grid handles them itself.
        if (watched == FinderGrid && press->modifiers() == Qt::NoModifier) {
            const int code = keyCodeOf(press->key());
            if (code == key::Up || code == key::Down || code == key::PageUp || code == key::PageDown) {
                handle(QStringLiteral("FinderGrid_KeyDown"), [&] { pageByKey(code); });
                // Returning true consumes the key, so the grid does not also move its own row.
                return true;
            }
        }
    }
    return FinderDialog::eventFilter(watched, event);
}

void ProgramFinderDialog::pageByKey(int k)
{
    FlexGridModel& g = grid();
    FinderEngine& f = *finderInstance;
    // first and last bound the data rows. A grid holding only fixed rows ignores the key.
    const int first = g.FixedRows();
    const int last = g.Rows() - 1;
    if (last < first) return;
    // A current row above the data, such as a fixed row, counts as the first data row.
    const int row = std::max(g.Row(), first);
    if (k == key::Down) {
        // Inside the page the selection moves one row. On the last row the engine moves one line
        // on and the new last row is selected.
        if (row < last) Move_RowSelection(false);
        else {
            f.NEXTLINE();
            Select_EdgeRow(false);
        }
    } else if (k == key::Up) {
        if (row > first) Move_RowSelection(true);
        else {
            f.PREVLINE();
            Select_EdgeRow(true);
        }
    } else if (k == key::PageDown) {
        // Within a page PageDown first jumps to the last row. Only from the last row does it fetch
        // the next page, without moving the selection here.
        if (row < last) Select_EdgeRow(false);
        else f.NEXTBATCH();
    } else if (k == key::PageUp) {
        if (row > first) Select_EdgeRow(true);
        else {
            // From the first row PageUp fetches the previous page and then selects its first row.
            f.PREVBATCH();
            Select_EdgeRow(true);
        }
    }
    // After any key, the bar, the focus and Select follow the new page or row.
    updateScroll();
    FinderGrid->setFocus();
    enableSelect();
}

void ProgramFinderDialog::enableSelect()
{
    const FlexGridModel& g = grid();
    bool data = false;
    // Select is enabled only on a data row with at least one non-empty cell, so the blank rows of
    // a short page cannot be chosen.
    if (g.Row() >= g.FixedRows() && g.Row() < g.Rows())
        for (int c = 0; c < g.Cols() && !data; ++c) data = !g.TextMatrix(g.Row(), c).isEmpty();
    twbSelect->setEnabled(data);
}

void ProgramFinderDialog::reject()
{
    // Every reject, including the Escape shortcut, cancels through the finder, with errors
    // reported under Form_KeyDown.
    handle(QStringLiteral("Form_KeyDown"), [&] { cancel(); });
}

void ProgramFinderDialog::reportHandlerError(const QString& handler, const VbError& e)
{
    core::ErrorMessenger(e, QStringLiteral("frmAPFinder.") + handler);
}

// --- activation -------------------------------------------------------------------------------------

void ProgramFinderDialog::showEvent(QShowEvent* event)
{
    FinderDialog::showEvent(event);
    // Unlike the library's dialog, this one runs Form_Activate on every show, not just the first.
    Form_Activate();
}

void ProgramFinderDialog::Form_Activate()
{
    handle(QStringLiteral("Form_Activate"), [&] {
        m_bolActivating = true;
        // Read from the machine-wide AutoFind key. A missing value reads "0", so the box starts
        // unchecked.
        const QString stored = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, autoFindKey(), kCheckBox, QStringLiteral("0"));
        chkAuto->setChecked(vb::Val(stored) == Decimal(1));
        enableSelect();
        twbFind->raise();
        txtSearch->setFocus();
        m_bolActivating = false;
        if (core::g_bolWinXP) {
            setHeightTwips(*ScrollBar1, heightTwips(*ScrollBar1) - 15);
            setLeftTwips(*ScrollBar1, leftTwips(*ScrollBar1) + 15);
        }
    });
    m_bolActivating = false;
}

// --- the scroll bar and the frame ----------------------------------------------------------------------

void ProgramFinderDialog::onScrollChange(int v)
{
    handle(QStringLiteral("ScrollBar1_Change"), [&] {
        // Only a value that differs from the one updateScroll set pages. Unlike the library's
        // dialog, no columns are refitted here.
        if (v != m_intLastScroll) pageByScroll(v);
    });
}

// --- the size ------------------------------------------------------------------------------------------

void ProgramFinderDialog::resizeEvent(QResizeEvent* event)
{
    FinderDialog::resizeEvent(event);
    // Laid out on every resize, hidden or not, so the controls already fit before the first show.
    layOut();
    // A new size on the screen shows another page's worth: the finder starts afresh at the typed
    // text, as the lookup library's does.
    if (!isVisible() || event->size() == preparedSize_) return;
    preparedSize_ = event->size();
    if (finderInstance) handle(QStringLiteral("Form_Resize"), [&] { finderInstance->PrepareFinder(txtSearch->text(), 0); });
}

void ProgramFinderDialog::layOut()
{
    // The design's margins kept: Select and Cancel at the bottom right, the grid and its scroll
    // bar taking the rest.
    const int width = twips::fromPixelsX(this->width());
    const int height = twips::fromPixelsY(this->height());
    // At the design height, 5265 - 375 - 90 gives 4800, the buttons' designed top. Cancel's left
    // is 9510 - 975 - 135 = 8400 and Select's is 8400 - 1080 = 7320.
    const int buttonsTop = height - heightTwips(*twbCancel) - 90;
    setTopTwips(*twbCancel, buttonsTop);
    setLeftTwips(*twbCancel, width - widthTwips(*twbCancel) - 135);
    setTopTwips(*twbSelect, buttonsTop);
    setLeftTwips(*twbSelect, leftTwips(*twbCancel) - 1080);
    // At the design size the grid is 9510 - 495 = 9015 twips wide and 4800 - 1560 - 105 = 3135
    // high, its designed geometry.
    setWidthTwips(*FinderGrid, width - 495);
    setHeightTwips(*FinderGrid, buttonsTop - topTwips(*FinderGrid) - 105);
    const int gridRight = leftTwips(*FinderGrid) + widthTwips(*FinderGrid);
    const int gridBottom = topTwips(*FinderGrid) + heightTwips(*FinderGrid);
    // The bar's height is the fill's (fitRows), which follows the grid's.
    setLeftTwips(*ScrollBar1, gridRight - 15);
    Line1.y2 = Line2.y1 = Line2.y2 = gridBottom - 15;
    Line4.y2 = gridBottom;
    // With the bar 255 wide at gridRight - 15, its right edge is gridRight + 240. The frame at +
    // 245 clears it by 5 twips, the same margin as + 5 gives when the bar is hidden.
    setFrameRight(ScrollBar1->isHidden() ? gridRight + 5 : gridRight + 245);
}

void ProgramFinderDialog::widenCutColumns()
{
    FlexGridModel& g = grid();
    const QFontMetrics metrics(FinderGrid->font());
    int sum = 0;
    // One needed width per column. The max with 0 keeps the vector's size valid even for a
    // negative column count.
    std::vector<int> need(std::size_t(std::max(0, g.Cols())), 0);
    for (int c = 0; c < g.Cols(); ++c) {
        // The sum counts every column, hidden ones too, at its current width, to compare with the
        // grid's width.
        sum += g.ColWidth(c);
        if (g.ColWidth(c) <= 0) continue;  // a hidden column stays hidden
        // Only data rows are measured, so captions may still be cut. Each need is the drawn text's
        // width plus 120 twips.
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            need[std::size_t(c)] =
                std::max(need[std::size_t(c)], PixelsToTwipsX(metrics.horizontalAdvance(g.TextMatrix(r, c))) + 120);
    }
    // Columns that scroll sideways already grow as far as their texts need; else only into the
    // grid's spare width, so that no scroll bar comes to cover the page's last row.
    const bool scrolls = sum > g.Width();
    // Worked example: a 9015-twip grid with a 1-pixel frame (30 twips for both sides at 15 twips
    // per pixel) and columns summing to 8000 leaves 9015 - 30 - 60 - 8000 = 925 twips to share.
    int spare = std::max(0, g.Width() - twips::fromPixelsX(2 * FinderGrid->frameWidth()) - 60 - sum);
    for (int c = 0; c < g.Cols(); ++c) {
        const int lacking = need[std::size_t(c)] - g.ColWidth(c);
        if (lacking <= 0) continue;
        // Columns take the spare width from left to right, so an earlier column may use all of it
        // before a later one gets any.
        const int grow = scrolls ? lacking : std::min(lacking, spare);
        if (grow <= 0) continue;
        g.setColWidth(c, g.ColWidth(c) + grow);
        spare -= grow;
    }
}

void ProgramFinderDialog::updateScroll()
{
    enableSelect();
    // Runs before the bar is set, so every page change widens columns cut by the new page's texts.
    widenCutColumns();
    FinderEngine& f = *finderInstance;
    const int gridRight = leftTwips(*FinderGrid) + widthTwips(*FinderGrid);
    if (f.atTop() && f.atBot()) {
        // The whole result on one page: no bar, and the frame closes in on the grid.
        ScrollBar1->setVisible(false);
        setFrameRight(gridRight + 5);
        return;
    }
    ScrollBar1->setVisible(true);
    setFrameRight(gridRight + 245);
    int value = 50;
    if (f.atTop()) value = ScrollBar1->minimum();
    else if (f.atBot()) value = ScrollBar1->maximum();
    m_intLastScroll = value;  // first, so that the new value pages nothing
    ScrollBar1->setValue(value);
}

void ProgramFinderDialog::setFrameRight(int x)
{
    Line2.x2 = x;
    Line3.x2 = x;
    Line4.x1 = x;
    Line4.x2 = x;
    // The frame lines are drawn only in paintEvent, so moving them needs a repaint.
    update();
}

void ProgramFinderDialog::paintEvent(QPaintEvent* event)
{
    FinderDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Line coordinates stay in twips and become pixels only when drawn.
    for (const FrameLine& l : {Line1, Line2, Line3, Line4})
        painter.drawLine(twips::toPixelsX(l.x1), twips::toPixelsY(l.y1), twips::toPixelsX(l.x2), twips::toPixelsY(l.y2));
}

// --- column sizing ----------------------------------------------------------------------------------

int ProgramFinderDialog::PixelsToTwipsX(int Pixels) { return int(std::nearbyint(double(Pixels) * twips::perPixelX())); }

int ProgramFinderDialog::Get_TextWidth(const QString& text, std::int16_t fontSize, const QString& fontName,
                                       std::int16_t bold) const
{
    QFont font(fontName);
    font.setPointSize(fontSize);
    // Any non-zero bold value counts as bold.
    font.setBold(bold != 0);
    return QFontMetrics(font).horizontalAdvance(text);
}

void ProgramFinderDialog::onCaptionDoubleClick(int col)
{
    try {
        ui::Hourglass busy;
        FlexGridModel& g = grid();
        const QFont cellFont = FinderGrid->font();
        // Rounded to whole points because Get_TextWidth takes an integer size.
        const auto size = std::int16_t(std::nearbyint(cellFont.pointSizeF()));
        int widest = 0;
        // Every row, caption rows included, is measured as drawn rather than by character count.
        // The widest plus 120 twips becomes the column's width.
        for (int r = 0; r < g.Rows(); ++r)
            widest = std::max(widest, PixelsToTwipsX(Get_TextWidth(g.TextMatrix(r, col), size, cellFont.family(), 0)));
        g.setColWidth(col, widest + 120);
    } catch (const VbError& e) {
        reportHandlerError(QStringLiteral("FinderGrid_DblClick"), e);
    }
}

// --- closing -------------------------------------------------------------------------------------------

void ProgramFinderDialog::Close_Finder()
{
    // Unlike the library's dialog, closing sets no flag and stores only the Auto Search box,
    // machine-wide, as 1 or 0.
    Reset_ScrollBar();
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, autoFindKey(), kCheckBox, chkAuto->isChecked() ? QStringLiteral("1")
                                                                                                 : QStringLiteral("0"));
    hide();
}

}  // namespace vq::finder

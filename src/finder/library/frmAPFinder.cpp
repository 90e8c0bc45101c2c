/*
 * Lays out and runs the library's resizable finder dialog over the shared finder engine. Each new
 * on-screen size places the controls against the dialog's edges and asks the engine to prepare
 * again from the search text. The first show loads the two stored check boxes, and closing saves
 * them under the AutoFind section of g_strRegistryApp. Scroll-bar moves page the engine and may
 * refit columns, whose widths come from each column's longest text in the grid's non-bold font.
 */
#include "finder/library/frmAPFinder.h"

#include "finder/engine/FinderEngine.h"
#include "finder/library/LibraryState.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Twips.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace vq::finder {

using namespace controls;

namespace {

const QString kAutoFind = QStringLiteral("AutoFind");

bool storedFlag(const QString& key)
{
    // A flag counts as set only when its stored text has the value 1. A missing setting defaults
    // to "0", so the box starts unchecked.
    return vb::Val(reg::getSetting(g_strRegistryApp, kAutoFind, key, QStringLiteral("0"))) == Decimal(1);
}

}  // namespace

frmAPFinder::frmAPFinder(QWidget* parent) : FinderDialog(parent)
{
    setObjectName(QStringLiteral("frmAPFinder"));
    setWindowTitle(QStringLiteral("Sage Accpac Finder Form"));
    chkSize = new QCheckBox(QStringLiteral("Auto Size column widths"), this);
    chkSize->setObjectName(QStringLiteral("chkSize"));
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Lowered so that the frame, which surrounds the grid 15 twips outside it, is drawn behind the
    // grid.
    Shape1->lower();

    // Geometry is in twips as left, top, width, height. The grid, its scroll bar, the frame and
    // the bottom controls are moved again by Form_Resize.
    setTwipsGeometry(*FindByLabel, 120, 150, 705, 240);
    setTwipsGeometry(*cboFindDesc, 840, 120, 2895, 315);
    setTwipsGeometry(*cboFindby, 6480, 120, 2895, 315);
    setTwipsGeometry(*twbFind, 3960, 120, 975, 375);
    setTwipsGeometry(*txtScroll, 4560, 240, 255, 165);
    setTwipsGeometry(*cboCondition, 840, 600, 2895, 315);
    setTwipsGeometry(*chkAuto, 3960, 600, 1695, 255);
    setTwipsGeometry(*txtSearch, 840, 1080, 4575, 315);
    setTwipsGeometry(*FinderGrid, 120, 1560, 9255, 3300);
    setTwipsGeometry(*ScrollBar1, 9135, 1560, 240, 3015);
    setTwipsGeometry(*Shape1, 105, 1545, 9285, 3335);
    setTwipsGeometry(*chkSize, 120, 5040, 2655, 255);
    setTwipsGeometry(*twbSelect, 7320, 5040, 975, 375);
    setTwipsGeometry(*twbCancel, 8400, 5040, 975, 375);
    // The scroll bar lies over the grid's right edge and the Find button over txtScroll, so both
    // are raised to stay on top.
    ScrollBar1->raise();
    twbFind->raise();

    // The design size. Its resize reaches resizeEvent when the dialog is first shown, and that
    // Form_Resize is the first fill.
    resize(twips::toPixelsX(9510), twips::toPixelsY(5535));

    // Only ticking the box refits the columns; unticking keeps the current widths.
    connect(chkSize, &QCheckBox::stateChanged, this, [this] {
        if (chkSize->isChecked()) Size_GridColumns();
    });
}

void frmAPFinder::reportHandlerError(const QString& handler, const VbError& e)
{
    ErrorMessenger(e.number(), e.description(), QString(), QStringLiteral("frmAPFinder.") + handler);
}

// --- resize and activation -------------------------------------------------------------------------

void frmAPFinder::resizeEvent(QResizeEvent* event)
{
    FinderDialog::resizeEvent(event);
    // Only a new size of the dialog on the screen is a resize: the platform may report a size
    // again, or report its old one once the dialog has closed. (The first resize comes before
    // the dialog shows.)
    if (event->size() == preparedSize_ || (activated_ && !isVisible())) return;
    preparedSize_ = event->size();
    Form_Resize();
}

void frmAPFinder::Form_Resize()
{
    // Once Close_Finder has begun, a resize caused by hiding must neither lay out nor prepare the
    // finder again.
    if (m_bolClosing) return;
    try {
        const int innerWidth = twips::fromPixelsX(width());
        const int innerHeight = twips::fromPixelsY(height());
        // At the design height of 5535 twips, 5535 - 375 - 120 gives 5040, the buttons' designed
        // top. At a width of 9510, Cancel's left is 9510 - 975 - 120 = 8415 and Select's is 8415 -
        // 975 - 105 = 7335.
        const int cancelTop = innerHeight - heightTwips(*twbCancel) - 120;
        setTopTwips(*twbCancel, cancelTop);
        setLeftTwips(*twbCancel, innerWidth - widthTwips(*twbCancel) - 120);
        setTopTwips(*twbSelect, cancelTop);
        setTopTwips(*chkSize, cancelTop);
        setLeftTwips(*twbSelect, leftTwips(*twbCancel) - widthTwips(*twbSelect) - 105);
        // These guards stop a dialog narrower than 240 or 210 twips from asking for a negative
        // width; the old width then stays.
        if (innerWidth >= 240) setWidthTwips(*FinderGrid, innerWidth - 240);
        if (innerWidth >= 210) setWidthTwips(*Shape1, innerWidth - 210);
        setHeightTwips(*FinderGrid, cancelTop - topTwips(*FinderGrid) - 120);
        setHeightTwips(*Shape1, cancelTop - topTwips(*Shape1) - 105);
        setTopTwips(*ScrollBar1, topTwips(*FinderGrid));
        // The bar stays flush with the grid's right edge and as tall as the grid.
        setLeftTwips(*ScrollBar1, leftTwips(*FinderGrid) + widthTwips(*FinderGrid) - widthTwips(*ScrollBar1));
        setHeightTwips(*ScrollBar1, heightTwips(*FinderGrid));
        // The engine prepares again from the current search text, filling a page for the new grid
        // size.
        if (finderInstance) finderInstance->PrepareFinder(txtSearch->text(), 0);
    } catch (const VbError& e) {
        // Error 380 passes without a box; any other failure is reported under Form_Resize.
        if (e.number() != 380) reportHandlerError(QStringLiteral("Form_Resize"), e);
    }
}

void frmAPFinder::showEvent(QShowEvent* event)
{
    FinderDialog::showEvent(event);
    // Guarded so the stored boxes load only on the first show, not each time the dialog reappears.
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frmAPFinder::Form_Activate()
{
    handle(QStringLiteral("Form_Activate"), [&] {
        m_bolActivating = true;
        chkAuto->setChecked(storedFlag(QStringLiteral("CheckBox")));
        chkSize->setChecked(storedFlag(QStringLiteral("AutoSize")));
        twbSelect->setEnabled(false);
        txtSearch->setFocus();
        m_bolActivating = false;
    });
    // Cleared again outside handle, so a failure inside the lambda cannot leave the flag set.
    m_bolActivating = false;
}

// --- the scroll bar ----------------------------------------------------------------------------------

void frmAPFinder::onScrollChange(int v)
{
    try {
        // A value equal to the one updateScroll last set pages nothing. When pageByScroll returns
        // false, the refit and the focus change are skipped.
        if (v != m_intLastScroll && !pageByScroll(v)) return;
        if (chkSize->isChecked()) Size_GridColumns();
        if (txtSearch->isEnabled()) txtSearch->setFocus();
    } catch (const VbError& e) {
        // Error 5 passes without a box.
        if (e.number() != 5) reportHandlerError(QStringLiteral("ScrollBar1_Change"), e);
    }
}

void frmAPFinder::updateScroll()
{
    FinderEngine& f = *finderInstance;
    // atTop and atBot together mean the whole result fits on one page.
    if (f.atTop() && f.atBot()) {
        // The whole result on one page: the bar does nothing (and its clamped value pages nothing).
        QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setMaximum(0);
        return;
    }
    // Set back to 100 only when it changed, with signals blocked, so leaving a one-page result
    // triggers no paging.
    if (ScrollBar1->maximum() != 100) {
        QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setMaximum(100);
    }
    // The thumb sits at 50 in mid-result, at the minimum on the first page and at the maximum on
    // the last. A drag in either direction from the middle therefore differs from m_intLastScroll
    // and pages.
    int value = 50;
    if (f.atTop()) value = ScrollBar1->minimum();
    else if (f.atBot()) value = ScrollBar1->maximum();
    // Stored before the value is set, so onScrollChange compares the next user move with this
    // value.
    m_intLastScroll = value;
    {
        // The thumb follows the page quietly: a change made here pages nothing and leaves the
        // focus where the clerk has it (on the list paging by its keys).
        QSignalBlocker quiet(ScrollBar1);
        ScrollBar1->setValue(value);
    }
    // With Auto Size ticked, every new page refits the columns to its texts.
    if (chkSize->isChecked()) Size_GridColumns();
}

// --- column sizing ----------------------------------------------------------------------------------

int frmAPFinder::PixelsToTwipsX(int pixels) { return int(std::nearbyint(double(pixels) * twips::perPixelX())); }

int frmAPFinder::widthFor(const QString& text) const
{
    // Bold is forced off, so every cell is measured in the plain face of the grid's font.
    QFont font = FinderGrid->font();
    font.setBold(false);
    // Worked example: a text 100 pixels wide at 15 twips per pixel gives 1500 + 150 = 1650 twips.
    return PixelsToTwipsX(QFontMetrics(font).horizontalAdvance(text)) + 150;
}

void frmAPFinder::onCaptionDoubleClick(int col)
{
    try {
        ui::Hourglass busy;
        FlexGridModel& g = grid();
        QString longest;
        // Every row is scanned, caption rows included. The longest text by character count wins,
        // which need not be the widest when drawn.
        for (int r = 0; r < g.Rows(); ++r) {
            const QString t = g.TextMatrix(r, col);
            if (t.size() > longest.size()) longest = t;
        }
        // The text is trimmed before measuring here, unlike in Size_GridColumns.
        g.setColWidth(col, widthFor(vb::Trim(longest)));
    } catch (const VbError& e) {
        reportHandlerError(QStringLiteral("FinderGrid_DblClick"), e);
    }
}

void frmAPFinder::Size_GridColumns()
{
    try {
        ui::Hourglass busy;
        FlexGridModel& g = grid();
        for (int c = 0; c < g.Cols(); ++c) {
            // Only column 0 at width 0 is skipped. Any other column, even one at zero width, is
            // refitted.
            if (c == 0 && g.ColWidth(0) == 0) continue;  // a hidden column stays hidden
            QString longest;
            for (int r = 0; r < g.Rows(); ++r) {
                const QString t = g.TextMatrix(r, c);
                if (t.size() > longest.size()) longest = t;
            }
            g.setColWidth(c, widthFor(longest));
        }
    } catch (const VbError& e) {
        reportHandlerError(QStringLiteral("Size_GridColumns"), e);
    }
}

// --- closing -------------------------------------------------------------------------------------------

void frmAPFinder::Close_Finder()
{
    // Set first, so that the resize that hiding may cause neither lays out nor prepares the
    // finder.
    m_bolClosing = true;
    Reset_ScrollBar();
    // The dialog closes whatever becomes of the settings.
    handle(QStringLiteral("Close_Finder"), [&] {
        // Saved as 1 or 0, the form storedFlag reads back as checked or not.
        reg::saveSetting(g_strRegistryApp, kAutoFind, QStringLiteral("CheckBox"),
                         QString::number(chkAuto->isChecked() ? 1 : 0));
        reg::saveSetting(g_strRegistryApp, kAutoFind, QStringLiteral("AutoSize"),
                         QString::number(chkSize->isChecked() ? 1 : 0));
    });
    // Hidden, not destroyed; Finder::ShowFinder drops the dialog after the modal call returns.
    hide();
}

}  // namespace vq::finder

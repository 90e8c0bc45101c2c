/*
 * Supplies the base for the modal dialogs and the pieces they share. ModalDialog runs Form_Load
 * once, either before its modal loop or on first show. It gates every ArrowButton through the
 * focused box's check before Form_Activate, and it sends every close (Escape, the Close button)
 * through Form_QueryUnload, which can cancel it. The other helpers place labels in twips, fit a
 * grid's columns to its visible width, and switch tab stops or the enabled look of a window's
 * direct children. They also make the finder object.
 */
#include "dialogs/DialogSupport.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <numeric>
#include <vector>

namespace vq::dialogs {

using namespace vq::controls;

// ---- ModalDialog ----------------------------------------------------------------------------

ModalDialog::ModalDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
}

int ModalDialog::Show()
{
    // Form_Load runs before the modal loop starts, so the controls are filled before the dialog
    // appears. The call in showEvent then does nothing.
    ensureLoaded();
    return ui::showModal(*this);
}

void ModalDialog::ensureLoaded()
{
    if (loaded_) return;
    // The flag is set before Form_Load so that a Show or show inside Form_Load does not run it a
    // second time.
    loaded_ = true;
    Form_Load();
}

void ModalDialog::setFixedTwipsSize(int width, int height)
{
    widthTwips_ = width;
    heightTwips_ = height;
    // The twips size is the outer size, so the frame's share is taken off before converting to
    // pixels for the dialog's own area.
    setFixedSize(twips::toPixelsX(width - kFrameWidth), twips::toPixelsY(height - kFrameHeight));
}

void ModalDialog::setHeight(int height)
{
    // heightTwips_ keeps the outer height, frame included, as setFixedTwipsSize does.
    heightTwips_ = height;
    setFixedHeight(twips::toPixelsY(height - kFrameHeight));
}

void ModalDialog::showEvent(QShowEvent* event)
{
    ensureLoaded();
    QDialog::showEvent(event);
    // The gate and Form_Activate run on the first show only, even if the dialog is hidden and
    // shown again.
    if (!activated_) {
        activated_ = true;
        // Only buttons that exist at first show are gated; a button created later raises its click
        // unchecked.
        gateButtons();
        Form_Activate();
    }
}

void ModalDialog::gateButtons()
{
    // A button given by its mnemonic or its key leaves the focus where it is: the box holding it
    // is taken as leaving it takes it, and a refusal there stops the button.
    for (ArrowButton* button : findChildren<ArrowButton*>())
        button->setClickGate([this](const std::function<void()>& raise) {
            // Only a FocusController that is a direct child of the dialog counts. Without one,
            // every click is raised.
            auto* focus = findChild<FocusController*>(QString(), Qt::FindDirectChildrenOnly);
            if (!focus || focus->validateFocused()) raise();
        });
}

void ModalDialog::closeEvent(QCloseEvent* event)
{
    // A close asked for while Form_QueryUnload is running (for example, one it calls itself) is
    // ignored, so the query never nests.
    if (unloading_) {
        event->ignore();
        return;
    }
    unloading_ = true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    // The flag is cleared before acting on cancel, so a later close is queried again.
    unloading_ = false;
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    // Every accepted close ends the modal loop with Rejected.
    QDialog::done(QDialog::Rejected);
}

// Left to QDialog, Escape would end the dialog without Form_QueryUnload having the chance to
// cancel it.
void ModalDialog::reject()
{
    // Escape closes the dialog as its Close button does, through closeEvent.
    close();
}

// ---- FinderPicture --------------------------------------------------------------------------

FinderPicture::FinderPicture(QWidget* parent) : QLabel(parent)
{
    // NoFocus keeps the picture out of the tab order, and a click on it does not take the focus
    // from the edit box beside it.
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 12));
    // It stays hidden until it is placed beside a cell's edit box and shown.
    setVisible(false);
}

void FinderPicture::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the left button is released inside the picture, so dragging off it
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

// ---- placement --------------------------------------------------------------------------------

QLabel* autoLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The label is sized to its caption, so only the position is given, in twips.
    label->adjustSize();
    label->move(twips::toPixelsX(left), twips::toPixelsY(top));
    return label;
}

QLabel* borderedLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                      Qt::Alignment alignment)
{
    auto* label = placed(new QLabel(parent), name, left, top, width, height);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Vertical centring is always added to the horizontal alignment passed in.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

void widenToShow(QLineEdit& box, const QString& figure)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    // The text area is what remains inside the frame, the style's own margins and the box's text
    // margins.
    const QRect area = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box).marginsRemoved(box.textMargins());
    constexpr int kSideMargins = 2 * 2;  // the line edit's own margin beside its text, on both sides
    // For example, with a figure 60 px wide in a box 80 wide whose text area is 70, the box needs
    // 60 + 4 + 10 = 74 and keeps its width. The box is only ever widened.
    const int needed = box.fontMetrics().horizontalAdvance(figure) + kSideMargins + (box.width() - area.width());
    if (box.width() < needed) box.resize(needed, box.height());
}

// ---- grids ---------------------------------------------------------------------------------------

namespace {

// Cuts `excess` pixels from `widths`, from each column in proportion to what it may give
// (`giving`), rounded up so that the cuts add up to the excess at least.
void cutInProportion(std::vector<int>& widths, const std::vector<int>& giving, int excess)
{
    const int total = std::accumulate(giving.begin(), giving.end(), 0);
    // With nothing to give or nothing to cut, the widths stay as they are.
    if (total <= 0 || excess <= 0) return;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        // The ceiling division makes the cuts add up to at least the excess. With excess 5 and
        // giving {3,3}, each cut is (15 + 5) / 6 = 3. The min stops a column from losing more than
        // it may give.
        const int cut = std::min(giving[c], (excess * giving[c] + total - 1) / total);
        widths[c] -= cut;
    }
}

}  // namespace

void setFittedFormat(FlexGrid& grid, const QString& format, std::initializer_list<int> amounts,
                     std::initializer_list<int> narrowable, const QString& largestAmount)
{
    FlexGridModel& g = grid.grid();
    g.setFormatString(format);
    // The visible width leaves out both frames, and also the scroll bar's width whenever the bar
    // may appear.
    const bool scrolls = grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int shown = grid.width() - 2 * grid.frameWidth() -
                      (scrolls ? grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid) : 0);
    const auto cols = std::size_t(g.Cols());
    std::vector<int> widths(cols), least(cols), padding(cols), descriptions(cols);
    for (std::size_t c = 0; c < cols; ++c) {
        widths[c] = twips::toPixelsX(g.ColWidth(int(c)));
        // least is the pixel width the trimmed caption needs.
        least[c] = grid.widthToShow(g.TextMatrix(0, int(c)).trimmed(), true);
        if (std::find(amounts.begin(), amounts.end(), int(c)) != amounts.end()) {
            // An amount column must also fit largestAmount, and it is widened to that width before
            // any cutting.
            least[c] = std::max(least[c], grid.widthToShow(largestAmount, false));
            widths[c] = std::max(widths[c], least[c]);
        }
        // padding is what a column can give up before its caption or amount would be cut.
        padding[c] = std::max(0, widths[c] - least[c]);
    }
    const int excess = std::accumulate(widths.begin(), widths.end(), 0) - shown;
    // When the columns already fit, the widths and the padded captions are left untouched.
    if (excess <= 0) return;
    // The first cut takes padding from all columns in proportion.
    cutInProportion(widths, padding, excess);
    // The descriptions give way in their cells, down to their captions: every caption stays whole.
    const int left = std::accumulate(widths.begin(), widths.end(), 0) - shown;
    for (int c : narrowable) {
        const auto col = std::size_t(c);
        descriptions[col] = std::max(0, widths[col] - least[col]);
    }
    cutInProportion(widths, descriptions, left);
    // What the captions still lack (a larger font) widens the grid and its window.
    if (const int lacking = std::accumulate(widths.begin(), widths.end(), 0) - shown; lacking > 0) {
        QWidget& window = *grid.window();
        // A window whose minimum and maximum widths are equal has a fixed width, so it has to be
        // refixed; otherwise a resize is enough. The grid grows by the same amount.
        if (window.minimumWidth() == window.maximumWidth()) window.setFixedWidth(window.width() + lacking);
        else window.resize(window.width() + lacking, window.height());
        grid.resize(grid.width() + lacking, grid.height());
    }
    for (std::size_t c = 0; c < cols; ++c) {
        // Widths are stored back in twips.
        g.setColWidth(int(c), twips::fromPixelsX(widths[c]));
        // Without its padding, a right-aligned caption ends at the column's end.
        g.setTextMatrix(0, int(c), g.TextMatrix(0, int(c)).trimmed());
    }
}

// ---- tab stops and enabling ---------------------------------------------------------------------

namespace {

bool takesTabStops(const QWidget* w)
{
    // A finder picture never takes a tab stop.
    if (qobject_cast<const FinderPicture*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const FlexGrid*>(w);
}

}  // namespace

void setTabStop(QWidget& control, bool on)
{
    // Turning the tab stop off keeps click focus, so the control can still be clicked into.
    control.setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool tabStop(const QWidget& control)
{
    // A control has a tab stop when its focus policy includes tab focus.
    return (control.focusPolicy() & Qt::TabFocus) != 0;
}

void setTabStops(QWidget& window, bool on)
{
    // Only direct children are changed; controls inside a container keep their tab stops.
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (takesTabStops(w)) setTabStop(*w, on);
}

void enableControls(QWidget& window, bool enabled)
{
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Finder pictures keep their own enabled state.
        if (qobject_cast<FinderPicture*>(w)) continue;
        if (auto* box = qobject_cast<EditBox*>(w)) {
            box->setEnabled(enabled);
            // A disabled edit box also takes the button-face background so that it looks inactive.
            box->setBackColor(enabled ? syscolor::WindowBackground : syscolor::ButtonFace);
        } else if (auto* grid = qobject_cast<FlexGrid*>(w)) {
            grid->setEnabled(enabled);
            const OleColor text = enabled ? syscolor::WindowText : syscolor::GrayText;
            // A disabled grid shows grey text in both its fixed and its normal cells.
            grid->grid().setForeColorFixed(text);
            grid->grid().setForeColor(text);
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                   qobject_cast<QComboBox*>(w)) {
            w->setEnabled(enabled);
        }
    }
}

void DoEvents()
{
    // Handles pending events once; handlers can run from inside the caller.
    QCoreApplication::processEvents();
}

// ---- look-ups and the Calculate Tax option ------------------------------------------------------

QString finderRegistry()
{
    // Finders keep their settings under the program's settings key.
    return core::settingsKey();
}

std::shared_ptr<finder::APFinderInterface> newAPFinder()
{
    // The finder is created by its ProgID through CreateObjectAs.
    return com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kProgIdAPFinder));
}

}  // namespace vq::dialogs

#include "dialogs/DialogSupport.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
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
    ensureLoaded();
    return ui::showModal(*this);
}

void ModalDialog::ensureLoaded()
{
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void ModalDialog::setFixedTwipsSize(int width, int height)
{
    widthTwips_ = width;
    heightTwips_ = height;
    setFixedSize(twips::toPixelsX(width - kFrameWidth), twips::toPixelsY(height - kFrameHeight));
}

void ModalDialog::showEvent(QShowEvent* event)
{
    ensureLoaded();
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void ModalDialog::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->ignore();
        return;
    }
    unloading_ = true;
    bool cancel = false;
    Form_QueryUnload(cancel);
    unloading_ = false;
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::done(QDialog::Rejected);
}

void ModalDialog::reject()
{
    // Escape closes none of these dialogs; closing goes through closeEvent.
}

// ---- FinderPicture --------------------------------------------------------------------------

FinderPicture::FinderPicture(QWidget* parent) : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(12, 12));
    setVisible(false);
}

void FinderPicture::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

// ---- placement --------------------------------------------------------------------------------

QLabel* autoLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    label->move(twips::toPixelsX(left), twips::toPixelsY(top));
    return label;
}

QLabel* borderedLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                      Qt::Alignment alignment)
{
    auto* label = placed(new QLabel(parent), name, left, top, width, height);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// ---- tab stops and enabling ---------------------------------------------------------------------

namespace {

bool takesTabStops(const QWidget* w)
{
    if (qobject_cast<const FinderPicture*>(w)) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const FlexGrid*>(w);
}

}  // namespace

void setTabStop(QWidget& control, bool on)
{
    control.setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

bool tabStop(const QWidget& control)
{
    return (control.focusPolicy() & Qt::TabFocus) != 0;
}

void setTabStops(QWidget& window, bool on)
{
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (takesTabStops(w)) setTabStop(*w, on);
}

void enableControls(QWidget& window, bool enabled)
{
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<FinderPicture*>(w)) continue;
        if (auto* box = qobject_cast<EditBox*>(w)) {
            box->setEnabled(enabled);
            box->setBackColor(enabled ? syscolor::WindowBackground : syscolor::ButtonFace);
        } else if (auto* grid = qobject_cast<FlexGrid*>(w)) {
            grid->setEnabled(enabled);
            const OleColor text = enabled ? syscolor::WindowText : syscolor::GrayText;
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
    QCoreApplication::processEvents();
}

// ---- look-ups and the Calculate Tax option ------------------------------------------------------

QString finderRegistry()
{
    return core::settingsKey();
}

std::shared_ptr<finder::APFinderInterface> newAPFinder()
{
    return com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kProgIdAPFinder));
}

namespace {
const QString kTaxes = QStringLiteral("Taxes");
const QString kCalcTaxes = QStringLiteral("CalcTaxes");
}  // namespace

QString calcTaxesText()
{
    return vb::Trim(reg::getSetting(core::perUserApplication(), kTaxes, kCalcTaxes, QStringLiteral("1")));
}

bool calcTaxesOn()
{
    const QString text = calcTaxesText();
    if (text.isEmpty()) return true;
    const auto number = Decimal::parse(text);
    if (!number) return true;  // only "0" and "1" are ever written; anything else keeps the default
    return !number->isZero();
}

void saveCalcTaxes(bool on)
{
    reg::saveSetting(core::perUserApplication(), kTaxes, kCalcTaxes, on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace vq::dialogs

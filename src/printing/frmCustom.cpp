/*
 * Builds the custom-styles dialog's three rows, each a check box and a name box placed in twips,
 * and keeps the styles settings in step with them as the clerk edits. The constructor loads every
 * row from the settings, then runs chkCustom_Click on each row, so each name box's colour, enabled
 * state and name follow the stored use flag. A toggle saves the flag and, when the box is cleared,
 * puts back and saves the default name; a name edit saves its trimmed text. OK only accepts.
 */
#include "printing/frmCustom.h"

#include "core/utilities/WindowUtilities.h"
#include "platform/controls/OleColor.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"
#include "printing/DialogParts.h"
#include "printing/ReceiptStyleSettings.h"

namespace vq::printing {

frmCustom::frmCustom(QWidget* owner) : QDialog(owner)
{
    setFixedDialog(*this, QStringLiteral("frmCustom"), QStringLiteral("Custom Receipt Styles"), 5085, 3015);
    lblInfo = makeLabel(this, QStringLiteral("lblInfo"), QStringLiteral("Decide to use and name a custom Receipt style."),
                        120, 120);
    QFont big = lblInfo->font();
    big.setPointSizeF(9.75);
    lblInfo->setFont(big);
    lblInfo->adjustSize();
    lblCustom1 = makeLabel(this, QStringLiteral("lblCustom1"), QStringLiteral("Name"), 1920, 600);
    for (int k = 1; k <= 3; ++k) {
        // Rows stand 480 twips apart: row 1 at 960, row 3 at 1920.
        const int top = 960 + 480 * (k - 1);
        auto* check = new QCheckBox(QStringLiteral("Use Custom %1").arg(k), this);
        check->setObjectName(QStringLiteral("chkCustom%1").arg(k));
        controls::setTwipsGeometry(*check, 240, top, 1665, 255);
        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("txtCustom%1").arg(k));
        controls::setTwipsGeometry(*name, 1920, top, 2895, 315);
        checks_[std::size_t(k - 1)] = check;
        names_[std::size_t(k - 1)] = name;
        connect(check, &QCheckBox::toggled, this, [this, k] { chkCustom_Click(k); });
        connect(name, &QLineEdit::textChanged, this, [this, k] { txtCustom_Change(k); });
    }
    chkCustom1 = checks_[0];
    chkCustom2 = checks_[1];
    chkCustom3 = checks_[2];
    txtCustom1 = names_[0];
    txtCustom2 = names_[1];
    txtCustom3 = names_[2];
    twbOK = makeButton(this, QStringLiteral("twbOK"), QStringLiteral("O&K"), kAcceptAccent, 3960, 2520);
    connect(twbOK, &controls::ArrowButton::Click, this, [this] { accept(); });

    core::Set_ButtonStyle(*this);
    // The connections above are already live here: checking a box emits toggled and saves the
    // flag, and setting a name below emits textChanged and saves that name.
    for (int k = 1; k <= 3; ++k) checkBox(k)->setChecked(styles::useCustom(k));
    for (int k = 1; k <= 3; ++k) nameBox(k)->setText(styles::customName(k));
    // Run by hand for every row, since setChecked(false) on a box that starts unchecked emits
    // nothing; this is what greys out the unused rows and resets their names.
    for (int k = 1; k <= 3; ++k) chkCustom_Click(k);
}

void frmCustom::chkCustom_Click(int k)
{
    QLineEdit& name = *nameBox(k);
    const bool inUse = checkBox(k)->isChecked();
    QPalette colours = name.palette();
    colours.setColor(QPalette::Base, controls::toQColor(inUse ? controls::syscolor::WindowBackground
                                                              : controls::syscolor::ButtonFace));
    name.setPalette(colours);
    name.setEnabled(inUse);
    if (!inUse) {
        name.setText(styles::defaultCustomName(k));
        styles::saveCustomName(k, styles::defaultCustomName(k));
    }
    styles::saveUseCustom(k, inUse);
}

void frmCustom::txtCustom_Change(int k)
{
    // An emptied box keeps the last name it held.
    const QString name = vb::Trim(nameBox(k)->text());
    if (!name.isEmpty()) styles::saveCustomName(k, name);
}

}  // namespace vq::printing

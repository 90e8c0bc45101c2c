// The receipt-style menu checks and the style number, kept in the ReceiptStyle settings, and
// the custom styles that the Receipt Style submenu offers.

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/ReceiptStyleChecks.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>

namespace vq::entry54 {


void CommandBar::Load_ReceiptStyle()
{
    // An unreadable check value raises an error instead of being passed over. The global style
    // number then follows the checks as loaded.
    entryparts::loadStyleChecks(*this, entryparts::UnreadableCheck::Raises);
    core::g_lngReceiptStyle = entryparts::menuReceiptStyle(*this);
}

void CommandBar::Save_ReceiptStyle() { entryparts::saveStyleChecks(*this); }

void CommandBar::Load_CustomStyles()
{
    const std::array<QAction*, 3> items{mnuFileReceiptC1, mnuFileReceiptC2, mnuFileReceiptC3};
    // fh4 and all three custom items start hidden. fh4 is shown again only when at least one
    // custom style is enabled.
    fh4->setVisible(false);
    for (QAction* item : items) item->setVisible(false);
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(n);
        const QString use = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, settings::receiptStyleKey(),
                                               QStringLiteral("UseCustom") + number, QStringLiteral("0"));
        // A style is offered only when its UseCustom value reads 1; a missing value defaults to
        // "0". The name defaults to "Custom " plus the number.
        if (vb::CInt(use) != 1) continue;
        QAction* item = items[std::size_t(n - 1)];
        item->setText(vb::Trim(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, settings::receiptStyleKey(),
                                                  QStringLiteral("NameCustom") + number, QStringLiteral("Custom ") + number)));
        item->setVisible(true);
        fh4->setVisible(true);
    }
    // A checked custom style whose item is now hidden falls back to mnuFileReceipt3V. That check
    // is saved, and the global style number becomes 1.
    for (QAction* item : items) {
        if (item->isChecked() && !item->isVisible()) {
            item->setChecked(false);
            mnuFileReceipt3V->setChecked(true);
            Save_ReceiptStyle();
            core::g_lngReceiptStyle = 1;
        }
    }
}

}  // namespace vq::entry54

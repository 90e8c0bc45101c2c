// The receipt-style menu checks and the style number, kept in the ReceiptStyle settings, and
// the custom styles that the Receipt Style submenu offers.

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CommandEnabling.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>

namespace vq::entry54 {

namespace {

// The stored checks in the order they are read and written, with their defaults.
struct StyleCheck {
    QAction* entryparts::EntryMenus::*item;
    const char* value;
    const char* defaultValue;
};
constexpr StyleCheck kStyleChecks[] = {
    {&entryparts::EntryMenus::mnuFileReceipt2V, "2panel", "False"},  {&entryparts::EntryMenus::mnuFileReceipt3V, "3panel", "True"},
    {&entryparts::EntryMenus::mnuFileReceipt4I, "4inch", "False"},   {&entryparts::EntryMenus::mnuFileSkip, "SkipDesc", "False"},
    {&entryparts::EntryMenus::mnuFileReceiptC1, "Custom1", "False"}, {&entryparts::EntryMenus::mnuFileReceiptC2, "Custom2", "False"},
    {&entryparts::EntryMenus::mnuFileReceiptC3, "Custom3", "False"}, {&entryparts::EntryMenus::mnuFileReceiptVerify, "RecVerify", "False"},
};

}  // namespace

void CommandBar::Load_ReceiptStyle()
{
    for (const StyleCheck& c : kStyleChecks)
        (this->*c.item)->setChecked(settings::flag(settings::receiptStyleKey(), QString::fromLatin1(c.value),
                                                   QString::fromLatin1(c.defaultValue)));
    core::g_lngReceiptStyle = entryparts::menuReceiptStyle(*this);
}

void CommandBar::Save_ReceiptStyle()
{
    for (const StyleCheck& c : kStyleChecks)
        settings::saveFlag(settings::receiptStyleKey(), QString::fromLatin1(c.value), (this->*c.item)->isChecked());
}

void CommandBar::Load_CustomStyles()
{
    const std::array<QAction*, 3> items{mnuFileReceiptC1, mnuFileReceiptC2, mnuFileReceiptC3};
    fh4->setVisible(false);
    for (QAction* item : items) item->setVisible(false);
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(n);
        const QString use = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, settings::receiptStyleKey(),
                                               QStringLiteral("UseCustom") + number, QStringLiteral("0"));
        if (vb::CInt(use) != 1) continue;
        QAction* item = items[std::size_t(n - 1)];
        item->setText(vb::Trim(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, settings::receiptStyleKey(),
                                                  QStringLiteral("NameCustom") + number, QStringLiteral("Custom ") + number)));
        item->setVisible(true);
        fh4->setVisible(true);
    }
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

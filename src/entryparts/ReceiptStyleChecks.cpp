// Reading and writing the File menu's receipt-style check marks.

#include "entryparts/ReceiptStyleChecks.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <QAction>
#include <algorithm>
#include <iterator>

namespace vq::entryparts {

namespace {

// Each entry ties a File menu item, reached through a member pointer, to its stored value name and
// to the text read when nothing is stored.
struct StyleCheck {
    QAction* EntryMenus::*item;
    const char* value;
    const char* defaultValue;
};
// The array order is the order of reading and writing; 3panel is the only entry whose default is
// "True".
constexpr StyleCheck kStyleChecks[] = {
    {&EntryMenus::mnuFileReceipt2V, "2panel", "False"},  {&EntryMenus::mnuFileReceipt3V, "3panel", "True"},
    {&EntryMenus::mnuFileReceipt4I, "4inch", "False"},   {&EntryMenus::mnuFileSkip, "SkipDesc", "False"},
    {&EntryMenus::mnuFileReceiptC1, "Custom1", "False"}, {&EntryMenus::mnuFileReceiptC2, "Custom2", "False"},
    {&EntryMenus::mnuFileReceiptC3, "Custom3", "False"}, {&EntryMenus::mnuFileReceiptVerify, "RecVerify", "False"},
};

// The section is rebuilt on every read and write.
QString styleSection() { return core::settingsSection(QStringLiteral("ReceiptStyle")); }

bool storedCheck(const StyleCheck& check)
{
    // The stored text, or the default when none is stored, goes through vb::CBool; text that is
    // not a yes or no raises, as loadStyleChecks expects.
    return vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, styleSection(), QString::fromLatin1(check.value),
                                        QString::fromLatin1(check.defaultValue)));
}

}  // namespace

void loadStyleChecks(const EntryMenus& menus, UnreadableCheck unreadable)
{
    for (const StyleCheck& check : kStyleChecks) {
        bool ticked = false;
        // With Raises, an error stops the loop: earlier items keep their new ticks, later ones
        // keep their old ones, and the default-style tick below is skipped.
        if (unreadable == UnreadableCheck::Raises) {
            ticked = storedCheck(check);
        } else {
            try {
                ticked = storedCheck(check);
            } catch (const VbError&) {
                // An unreadable mark is left unticked and the loop goes on to the next item.
                ticked = false;
            }
        }
        (menus.*check.item)->setChecked(ticked);
    }
    // This runs after every item is read, so a store in which every style is false still prints
    // with 3 panel.
    tickDefaultStyleIfNone(menus);
}

void tickDefaultStyleIfNone(const EntryMenus& menus)
{
    // The six receipt styles are checked here; Skip Description and Receipt Verify do not count as
    // a style.
    const QAction* styles[] = {menus.mnuFileReceipt2V, menus.mnuFileReceipt3V, menus.mnuFileReceipt4I,
                               menus.mnuFileReceiptC1,  menus.mnuFileReceiptC2, menus.mnuFileReceiptC3};
    if (std::none_of(std::begin(styles), std::end(styles), [](const QAction* a) { return a->isChecked(); }))
        menus.mnuFileReceipt3V->setChecked(true);
}

void saveStyleChecks(const EntryMenus& menus)
{
    // Each tick is written as the vb::CStr text of a bool, which storedCheck reads back through
    // vb::CBool.
    for (const StyleCheck& check : kStyleChecks)
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, styleSection(), QString::fromLatin1(check.value),
                            vb::CStr((menus.*check.item)->isChecked()));
}

}  // namespace vq::entryparts

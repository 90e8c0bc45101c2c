// The File menu's Calculator and Generate Receipt Number, and the Help menu: the help viewer,
// the maker's web site and the About box.

#include "app/ProgramResources.h"
#include "core/Globals.h"
#include "core/about/frmAbout.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/HelperPrograms.h"
#include "platform/ui/MessageBox.h"

#include <QAction>

namespace vq::entry54 {

void CommandBar::mnuFileCalculator_Click()
{
    try {
        core::g_objCalculator = shell::startCalculator();
    } catch (const VbError&) {
        ui::MsgBox(QStringLiteral("An error has occured. The Windows Calculator cannot\r\nbe displayed through Vequant."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Calculator"));
        mnuFileCalculator->setEnabled(false);
    }
}

void CommandBar::mnuHelpContents_Click()
{
    try {
        core::g_objHelpViewer = shell::startHelpViewer(QStringLiteral("Vequant 54 Help.chm"));
    } catch (const VbError&) {
        ui::MsgBox(QStringLiteral("An error has occured. The help files cannot\r\nbe displayed through Vequant."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Help Files"));
        mnuHelpContents->setEnabled(false);
    }
}

void CommandBar::mnuHelpWebsite_Click() { shell::openWebAddress(makerWebAddress()); }

void CommandBar::mnuHelpAbout_Click() { core::frmAbout::Show(&w_); }

void CommandBar::mnuFileGenerate_Click()
{
    mnuFileGenerate->setChecked(!mnuFileGenerate->isChecked());
    settings::saveFlag(settings::connectInfoKey(), QStringLiteral("ReceiptNumber"), mnuFileGenerate->isChecked());
}

}  // namespace vq::entry54

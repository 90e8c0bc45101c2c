// The File menu's Calculator and Generate Receipt Number, and the Help menu: the help viewer,
// the maker's web site and the About box.

#include "core/program/ProgramResources.h"
#include "core/Globals.h"
#include "about/frmAbout.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/HelperPrograms.h"
#include "platform/ui/MessageBox.h"

#include <QAction>

namespace vq::entry54 {

void frmVQ54::mnuFileCalculator_Click()
{
    try {
        core::g_objCalculator = shell::startCalculator();
    } catch (const VbError&) {
        ui::MsgBox(QStringLiteral("An error has occured. The Windows Calculator cannot\r\nbe displayed through Vequant."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Calculator"));
        mnuFileCalculator->setEnabled(false);
    }
}

void frmVQ54::mnuHelpContents_Click()
{
    try {
        core::g_objHelpViewer = shell::startHelpViewer(QStringLiteral("Vequant 54 Help.chm"));
    } catch (const VbError&) {
        ui::MsgBox(QStringLiteral("An error has occured. The help files cannot\r\nbe displayed through Vequant."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Help Files"));
        mnuHelpContents->setEnabled(false);
    }
}

void frmVQ54::mnuHelpWebsite_Click() { shell::openWebAddress(makerWebAddress()); }

void frmVQ54::mnuHelpAbout_Click() { core::frmAbout::Show(this); }

void frmVQ54::mnuFileGenerate_Click()
{
    mnuFileGenerate->setChecked(!mnuFileGenerate->isChecked());
    settings::saveFlag(settings::connectInfoKey(), QStringLiteral("ReceiptNumber"), mnuFileGenerate->isChecked());
}

}  // namespace vq::entry54

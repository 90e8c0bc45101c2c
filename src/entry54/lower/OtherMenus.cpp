// The File menu's Calculator and Generate Receipt Number, and the Help menu: the help viewer,
// the maker's web site and the About box.

#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "entryparts/HelperCommands.h"

#include <QAction>

namespace vq::entry54 {

void CommandBar::mnuFileCalculator_Click() { entryparts::openCalculator(*mnuFileCalculator); }

void CommandBar::mnuHelpContents_Click() { entryparts::openHelp(QStringLiteral("Vequant 54 Help.chm"), *mnuHelpContents); }

void CommandBar::mnuHelpWebsite_Click() { entryparts::openMakerWebsite(); }

void CommandBar::mnuHelpAbout_Click() { entryparts::showAbout(w_); }

void CommandBar::mnuFileGenerate_Click()
{
    mnuFileGenerate->setChecked(!mnuFileGenerate->isChecked());
    settings::saveFlag(settings::connectInfoKey(), QStringLiteral("ReceiptNumber"), mnuFileGenerate->isChecked());
}

}  // namespace vq::entry54

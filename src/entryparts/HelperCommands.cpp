// The entry windows' Calculator and Help commands.

#include "entryparts/HelperCommands.h"

#include "core/Globals.h"
#include "about/frmAbout.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/HelperPrograms.h"
#include "platform/ui/MessageBox.h"

#include <QAction>

namespace vq::entryparts {

// The started calculator goes into the shared g_objCalculator.
void openCalculator(QAction& item)
{
    try {
        core::g_objCalculator = shell::startCalculator();
    } catch (const VbError& e) {
        // The box shows the error's own description followed by the remedy text the shell layer
        // supplies.
        ui::MsgBox(QStringLiteral("The calculator cannot be displayed through Vequant. %1\r\n\r\n%2")
                       .arg(e.description(), shell::calculatorRemedy()),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Calculator"));
        // The menu item stays off so the failing start is not offered again.
        item.setEnabled(false);
    }
}

void openHelp(const QString& helpFile, QAction& item)
{
    try {
        core::g_objHelpViewer = shell::startHelpViewer(helpFile);
    } catch (const VbError&) {
        // Unlike the calculator box, this one leaves out the error's description.
        ui::MsgBox(QStringLiteral("An error has occured. The help files cannot\r\nbe displayed through Vequant."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Help Files"));
        item.setEnabled(false);
    }
}

// The window is passed so the About box opens over it.
void showAbout(QWidget& window) { core::frmAbout::Show(&window); }

}  // namespace vq::entryparts

/*
 * Opens the maker's web address through the desktop shell; when the shell cannot, it shows a
 * warning box that gives the address instead.
 */
#include "core/program/MakerWebsite.h"

#include "core/program/ProgramResources.h"
#include "platform/shell/HelperPrograms.h"
#include "platform/ui/MessageBox.h"

namespace vq::core {

void visitMakerWebsite()
{
    const QString address = makerWebAddress();
    if (shell::openWebAddress(address)) return;
    ui::MsgBox(QStringLiteral("No web browser could be opened on this computer.\r\nThe web site is %1").arg(address),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Cannot Display Website"));
}

}  // namespace vq::core

/*
 * Holds the setup library's Windows XP flag and shows its error box with the number, description
 * and procedure label. It switches a window's buttons to the XP look only while that flag is set.
 */
#include "setup/DBSetup.h"

#include "platform/controls/ArrowButton.h"
#include "platform/ui/MessageBox.h"

namespace vq::setup {

bool g_bolWinXP = false;

void ErrorMessenger(long number, const QString& description, const QString& label)
{
    const QString paragraph = QStringLiteral("\r\n\n");
    ui::MsgBox(QString::number(number) + QStringLiteral("; ") + description + paragraph +
                   QStringLiteral("In Procedure: VQDBSetup.") + label + QStringLiteral(".") + paragraph +
                   QStringLiteral("Please contact Sorbex if this error occurs frequently."),
               ui::style::OKOnly, QStringLiteral("Company Setup Error"));
}

void Set_ButtonStyle(QWidget& window)
{
    if (!g_bolWinXP) return;
    controls::switchToXpLook(window);
}

}  // namespace vq::setup

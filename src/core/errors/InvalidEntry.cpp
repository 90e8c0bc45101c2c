#include "core/errors/InvalidEntry.h"

#include "platform/ui/MessageBox.h"

namespace vq::core {

QString unknownCodeText(const QString& what)
{
    return QStringLiteral("The %1 that was entered is not a valid\r\n"
                          "Sage Accpac %1. Please re-enter the %1\r\n"
                          "or use the finder.")
        .arg(what);
}

void showInvalidEntry(const QString& text)
{
    ui::MsgBox(text, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Entry"));
}

void showUnknownCode(const QString& what) { showInvalidEntry(unknownCodeText(what)); }

}  // namespace vq::core

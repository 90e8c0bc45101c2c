#include "setup/StringTable.h"

#include <QHash>

namespace vq::setup {

QString LoadResString(int id)
{
    static const QHash<int, QString> table = {
        {text::CompanyAdded, QStringLiteral("Success - New Company Added")},
        {text::UserAdded, QStringLiteral("Success - New User Added")},
        {text::CompanyRemoved, QStringLiteral("Success - Company Removed")},
        {text::UserRemoved, QStringLiteral("Success - User Removed")},
        {text::ClickFinish, QStringLiteral("Click 'Finish' to return to Vequant.")},
        {text::ClickDoAgain, QStringLiteral("Click 'Do Again' to start the Wizard again.")},
        {text::CompanyNotAdded, QStringLiteral("Failure - Company Not Added")},
        {text::UserNotAdded, QStringLiteral("Failure - User Not Added")},
        {text::CompanyNotRemoved, QStringLiteral("Failure - Company Not Removed")},
        {text::UserNotRemoved, QStringLiteral("Failure - User Not Removed")},
        {text::ErrorLabel, QStringLiteral("Error:")},
        {text::ClickTryAgain, QStringLiteral("Click 'Try Again' to start the wizard again.")},
        {text::ContactSorbex, QStringLiteral("If the problem persists contact Sorbex for Technical Help.")},
    };
    return table.value(id);
}

}  // namespace vq::setup

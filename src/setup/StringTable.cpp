/*
 * Maps the text numbers declared in text:: to the wizard's fixed English messages, through one
 * hash held inside the lookup function.
 */
#include "setup/StringTable.h"

#include <QHash>

namespace vq::setup {

QString LoadResString(int id)
{
    // The hash is built once, on the first call (C++ makes this initialisation of a function-local
    // static thread-safe), and every later call reads the same table.
    static const QHash<int, QString> table = {
        {text::CompanyAdded, QStringLiteral("Success - New Company Added")},
        {text::UserAdded, QStringLiteral("Success - New User Added")},
        {text::CompanyRemoved, QStringLiteral("Success - Company Removed")},
        {text::UserRemoved, QStringLiteral("Success - User Removed")},
        {text::ClickFinish, QStringLiteral("Click 'Finish' to return to Vequant.")},
        {text::ClickDoAgain, QStringLiteral("Click 'Do Again' to start the Wizard again.")},
        {text::ProgramPasswordSet, QStringLiteral("Success - Vequant Password Set")},
        {text::AdminPasswordTaken,
         QStringLiteral("The ADMIN password you entered is the Vequant ADMIN password from now on.")},
        {text::CompanyNotAdded, QStringLiteral("Failure - Company Not Added")},
        {text::UserNotAdded, QStringLiteral("Failure - User Not Added")},
        {text::CompanyNotRemoved, QStringLiteral("Failure - Company Not Removed")},
        {text::UserNotRemoved, QStringLiteral("Failure - User Not Removed")},
        {text::ErrorLabel, QStringLiteral("Error:")},
        {text::ClickTryAgain, QStringLiteral("Click 'Try Again' to start the wizard again.")},
        {text::ContactSorbex, QStringLiteral("If the problem persists contact Sorbex for Technical Help.")},
        {text::ProgramPasswordNotSet, QStringLiteral("Failure - Vequant Password Not Set")},
    };
    // QHash::value returns an empty QString for a key it does not hold, so an id such as 118 or
    // 119, which fall in the gap of the numbering, yields an empty text rather than an error.
    return table.value(id);
}

}  // namespace vq::setup

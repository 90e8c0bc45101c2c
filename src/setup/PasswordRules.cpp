/*
 * Holds the setup library's password messages and its wrong-password rule. Each prompt counts its
 * wrong tries under an account of its own, and once the count reaches kPasswordTries a message is
 * shown and the program ends. The other functions only show messages, except mayMakeMachineKey,
 * which asks the administrator only when a new machine key would strand sealed values.
 */
#include "setup/PasswordRules.h"

#include "core/passwords/StoredPassword.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"

namespace vq::setup {

// Prefixing the prompt keeps each setup prompt's count apart from any sign-on count: prompt P is
// counted as "Company Setup: P".
QString setupAccount(const QString& prompt) { return QStringLiteral("Company Setup: ") + prompt; }

bool wrongPasswordEndsProgram(const QString& prompt, const PasswordWaitNotice& announce, int* triesSoFar)
{
    int tries = 0;
    {
        // The hourglass lives only for noteWrongPassword's call, which may wait, and is gone
        // before any message box is shown.
        ui::Hourglass busy;
        tries = noteWrongPassword(prompt, setupAccount(prompt), announce);
    }
    // The count is handed back whether or not the limit was reached, so a page can show it through
    // wrongPasswordTriesText.
    if (triesSoFar) *triesSoFar = tries;
    // Below the limit the caller keeps its prompt open. With the three tries the header states,
    // tries 1 and 2 return false and the third ends the program.
    if (tries < kPasswordTries) return false;
    ui::MsgBox(QStringLiteral("You have reached the maximum login attempts.\r\n"
                              "Contact your System Administrator to comfirm your password.\r\n\n"
                              "Contact Sorbex if the problem persists. The program will now be terminated."),
               ui::style::OKOnly + ui::style::Critical, QStringLiteral("Termination - Invalid Password"));
    ui::endProgram(0);
    // True tells the caller to close its prompt.
    return true;
}

QString wrongPasswordTriesText(int tries)
{
    return QStringLiteral("Wrong password %1 of %2: the last ends Vequant.").arg(tries).arg(kPasswordTries);
}

void sayNewPasswordNotVerified()
{
    ui::MsgBox(QStringLiteral("The new password you entered could not be verified\r\n"
                              "correctly. Please re-enter yout new password."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Password"));
}

void sayNoProgramPassword(const QString& user)
{
    ui::MsgBox(user.trimmed() + QStringLiteral(" does not have a Vequant password yet.\r\n"
                                               "Only the administrator can set it: in Company Setup, "
                                               "\"Set a User's Vequant Password\"."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - No Password"));
}

bool mayMakeMachineKey()
{
    // When a new key would strand no sealed values, no question is asked and sealing may go on.
    if (!passwords::newKeyWouldStrandSealedValues()) return true;
    const QString text =
        QStringLiteral("The machine key %1 is missing, and passwords sealed under it are stored for "
                       "users of Vequant.\r\n\n"
                       "A new machine key can be made now, but those passwords cannot be read under it: "
                       "each of those users is told so at sign-on until their password is entered again "
                       "here.\r\n\n"
                       "If the key file can be restored, answer No and restore it first.\r\n\n"
                       "Make a new machine key?")
            .arg(passwords::machineKeyFile());
    // The second button, No, is the default, so pressing Enter keeps the missing key for a
    // restore. Only an explicit Yes allows the new key.
    return ui::MsgBox(text, ui::style::YesNo + ui::style::Exclamation + ui::style::DefaultButton2,
                      QStringLiteral("Vequant - Machine Key")) == ui::Answer::Yes;
}

}  // namespace vq::setup

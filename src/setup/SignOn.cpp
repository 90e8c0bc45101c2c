/*
 * Runs the ERP test sign-on behind the machine's password turn and records each outcome against
 * the setup account of the prompt. awaitSetupTurn turns a refused turn into a VbError numbered
 * kPasswordTurnRefused. proveSignOn takes that turn first, then opens and closes an xapi::Session,
 * and notes the password as accepted, or as not checked when the refusal is not about the user and
 * password. refusesUserOrPassword is the test that tells those two cases apart.
 */
#include "setup/SignOn.h"

#include "platform/com/CreateObject.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/runtime/WrongPasswords.h"
#include "setup/PasswordRules.h"
#include "platform/xapi/SessionClass.h"

namespace vq::setup {

void awaitSetupTurn(const QString& prompt, const PasswordWaitNotice& announce)
{
    const QString refused = awaitPasswordTurn(setupAccount(prompt), announce);
    // An empty text means the turn was granted; any other text is the refusal and becomes the
    // error's description.
    if (!refused.isEmpty()) throw VbError(kPasswordTurnRefused, refused);
}

void proveSignOn(const QString& user, const QString& password, const QString& companyId, const QString& prompt,
                 const PasswordWaitNotice& announce)
{
    awaitSetupTurn(prompt, announce);
    try {
        auto session = com::CreateObjectAs<xapi::Session>(QString::fromLatin1(xapi::kSessionProgId));
        session->open(vb::Trim(user), vb::Trim(password), vb::Trim(companyId), clock::today(), 0);
        session->close();
    } catch (const VbError& e) {
        // Refused for another reason than the user and password (no such company, an ERP that
        // cannot be used): no password was compared.
        if (!refusesUserOrPassword(e.description())) notePasswordNotChecked(setupAccount(prompt));
        // A user-or-password refusal is left unnoted here, so the caller can count it as a wrong
        // password, as Test_Connection in frmPassword does.
        throw;
    } catch (...) {
        notePasswordNotChecked(setupAccount(prompt));
        throw;
    }
    // Reached only when both open and close returned without throwing.
    notePasswordAccepted(setupAccount(prompt));
}

bool refusesUserOrPassword(const QString& reason)
{
    // The text is compared exactly after trimming, so any other wording or letter case counts as
    // another reason.
    return reason.trimmed() == QLatin1String("Invalid sign-on information.");
}

}  // namespace vq::setup

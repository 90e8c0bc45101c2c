#pragma once
// The test sessions of the setup library: before a company, a user or an ERP password is
// stored, the ERP must accept it.

#include "platform/runtime/WrongPasswords.h"

#include <QString>

namespace vq::setup {

// The error number of a turn refused ("Permission denied").
inline constexpr long kPasswordTurnRefused = 70;

// Signs on to the ERP as `user` with `password` on the company `companyId` (each trimmed) for
// today, and signs off again, at its turn among the password checks of the machine (a password
// typed at the setup prompt `prompt`; the wait for it told to `announce` first). Raises the
// refusal as a VbError (the ERP's E_FAIL, the failure to create its session, or the turn refused).
void proveSignOn(const QString& user, const QString& password, const QString& companyId, const QString& prompt,
                 const PasswordWaitNotice& announce = nullptr);

// Waits for the turn of a password typed at the setup prompt `prompt` (told to `announce` first);
// raises a refused turn as a VbError, which is no wrong password.
void awaitSetupTurn(const QString& prompt, const PasswordWaitNotice& announce = nullptr);

// Whether `reason`, the ERP's refusal of a sign-on, refuses the user and password ("Invalid
// sign-on information.": the ERP does not say which of the two). Typed at a password prompt, such
// a refusal is a wrong password (see PasswordRules.h); a missing company or an ERP that cannot
// be used is not.
bool refusesUserOrPassword(const QString& reason);

}  // namespace vq::setup

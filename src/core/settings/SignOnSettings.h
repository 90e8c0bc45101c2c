#pragma once
// What signing on decides from the settings: the security switches and the remembered login
// password. Each is read from the settings store at the call, never kept: another program's
// Company Setup may change them at any moment. The login window, Change Password and Company
// Setup read and write them here alone (the program and the setup library each compile their
// own copy of this module, as of the registry helpers).
//
// The login remembers its last sign-on in ConnectInfo: `Database` (the company slot), `User`
// (the user's place in the login's list: 0 ADMIN, then the company's users in slot order),
// `Save` (the clerk ticked File > Save Password) and `SavedPWD` (the password typed, sealed under
// the machine key; see core/passwords/StoredPassword.h).

#include <QString>

namespace vq::core {

// A switch's text as a flag: "True" or a number other than 0 is on; "False", 0, any other text
// and a missing value are off.
bool switchOn(const QString& text);
// The security switch `securityValue` (security::OwnSecurity, ...) as stored now.
bool securitySwitchOn(const QString& securityValue);
// Users other than ADMIN sign on with their Vequant password (value 008).
bool ownSecurityOn();
// Users may change their password with File > Change Password (value 009).
bool usersMayChangePassword();
// Users may have the login remember their password (value 010).
bool usersMaySavePassword();

// The remembered sign-on's company slot and user place; -1 each when none is remembered.
struct RememberedSignOn {
    int companySlot = -1;
    int userPlace = -1;
};
RememberedSignOn rememberedSignOn();

// The remembered password in clear, to be filled in at the login: "" when none is remembered,
// when users may not save their password now, or when the stored value is not one. Raises the
// machine key's VbError 75 when the key that sealed it is missing or another.
QString rememberedPassword();

// At sign-on: remembers `clear` as the password of the sign-on when the clerk asked for it and
// users may save their password, read in the write's own transaction; otherwise forgets it. A
// password that cannot be sealed is forgotten, and the failure raised. Raises the settings
// store's VbError when it cannot be written.
void rememberPassword(bool clerkAsked, const QString& clear);
// Forgets the remembered password, and the clerk's wish to have it remembered.
void forgetRememberedPassword();

// The password that the login compares for the user at place `userPlace` of company slot
// `companySlot` (0: ADMIN, whose password is every company's) became `clear`: the remembered
// password of that user follows it, or is forgotten when users may not save their password now
// or it cannot be sealed. With `clear` empty it is forgotten. Meant for the change's own
// transaction; raises the settings store's VbError.
void followPasswordChange(int companySlot, int userPlace, const QString& clear);

}  // namespace vq::core

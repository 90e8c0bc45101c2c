#pragma once
// The program's own table of companies and users, as the setup library keeps it in the settings
// key: ten company slots (Database1 to Database10) and, in each, nine user slots besides ADMIN
// (Users\User<j>, Password<j>, VQPwd<j>, UserID<j>). A slot is free while its ID or user name is blank.
// The users of a company fill the slots 1 to k without gaps, in the order they were added.
//
// Passwords travel in their stored forms (see core/passwords/StoredPassword.h): the program
// password and the ADMIN password are only compared, so their clear text is never at hand.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace vq::setup {

inline constexpr int kCompanySlots = 10;
inline constexpr int kUserSlots = 9;

struct CompanyRecord {
    QString DatabaseID;       // the ERP company ID of the slot; blank: the slot is free
    std::int16_t Number = 0;  // the slot number
};

struct UserRecord {
    QString Name;
    QString Password;  // the user's ERP password, stored form
    QString VQPwd;     // the user's program password, stored form
    // Who the user is: made when the user is added and moved with them, so that a user removed and
    // added again under the same name is another user. "" for ADMIN and for users added by
    // earlier versions (each of those is the only such user of their name).
    QString Id;
};

// Element i holds slot i + 1.
using CompanyTable = std::array<CompanyRecord, kCompanySlots>;
// Row 0 is ADMIN with the ADMIN password (security value 007); rows 1 to 9 the user slots.
using UserTable = std::array<UserRecord, kUserSlots + 1>;

bool isBlank(const QString& text);

// Reads the ten company slots into `companies`; returns how many hold a company. A slot's
// Number is its stored value; a missing one reads as the count so far plus one, one that is not
// a slot number (not a number, or outside 1 to 10) as the slot itself.
int loadCompanies(CompanyTable& companies);
// Whether any company slot holds a company, read from the settings.
bool anyCompanyConfigured();
// The company of the lowest slot that holds one, read from the settings; "" when none does.
QString firstConfiguredCompany();

// The users of company slot `slot`, stored texts as they are.
UserTable loadUsers(int slot);

// The slot (1 to 10) that holds the company `databaseId` (case and blanks aside), 0 when none does.
int slotOfCompany(const CompanyTable& companies, const QString& databaseId);
// The first free company slot (1 to 10), 0 when all are taken.
int firstFreeCompanySlot(const CompanyTable& companies);
// The first free user slot (1 to 9), 0 when all are taken.
int firstFreeUserSlot(const UserTable& users);

// Writes a new company into the free slot `slot`: its ID and number, a fresh batch memory, and
// ConnectInfo Configured "True".
void writeNewCompany(int slot, const QString& databaseId);
// Writes a new user into user slot `userSlot` of company slot `companySlot`. The ERP password is
// stored so that it can be read again; the program password only in the comparable form.
void writeNewUser(int companySlot, int userSlot, const QString& name, const QString& erpPassword,
                  const QString& programPassword);
// Frees company slot `slot`: its ID, its batch memory and all its users are blanked; the slot's
// Number is written as the slot's own.
void clearCompany(int slot);
// Writes rows 1 to 9 of `users` into the user slots of company slot `companySlot`. Stored texts
// are moved as they are; a password still in an older stored form is written in today's form.
void writeUsers(int companySlot, const UserTable& users);

// The users that remain when the user slots `removed` (1 to 9) are dropped, packed from slot 1
// in their order; row 0 is kept.
UserTable withoutUsers(const UserTable& users, const std::vector<int>& removed);

// The writes of the wizard, each one transaction that first reads the settings as they are now
// (another program's Company Setup may have changed them since the wizard read them) and
// decides on that. What was done, or why nothing was (`refusal`, "" when done).
struct CompanyAdded {
    int slot = 0;        // the slot the company went to
    bool first = false;  // no other company was set up
    QString refusal;
};
// Adds `databaseId` in the first slot free now; refused when it has a slot already or none is
// free. When it is the first company, `adminPassword` (stored form) becomes the ADMIN password.
CompanyAdded addCompanyNow(const QString& databaseId, const QString& adminPassword);

struct UserAdded {
    int companySlot = 0;
    int userSlot = 0;
    QString refusal;
};
// Why `name` cannot be added to the company `databaseId` now ("" when it can): the company is
// set up no more, already has a user of that name (ADMIN included), no user slot is free, or
// the program's own security is on and `programPassword` is blank (the user could not sign on).
QString refusalOfNewUser(const QString& databaseId, const QString& name, const QString& programPassword);
// Adds the user to the company `databaseId`, in the slot that holds that company now.
UserAdded addUserNow(const QString& databaseId, const QString& name, const QString& erpPassword,
                     const QString& programPassword);

struct UsersRemoved {
    QStringList removed;  // in slot order
    QStringList gone;     // chosen, but no user of the company any more
    QString refusal;
};
// Removes the users `names` of company `databaseId` (slot `slot`) as they are now; refused when
// the slot holds that company no more or none of them is still its user. With `ids` (one per
// name, as the page showed them), a user removed and added again under the name meanwhile is
// not the one chosen: that one is gone, and the new one stays.
UsersRemoved removeUsersNow(int slot, const QString& databaseId, const QStringList& names,
                            const QStringList& ids = {});

// Removes company `databaseId` from slot `slot` with its users; refused when the slot holds it no
// more, or its users are no longer `usersNamed` (the ones the administrator was told of).
QString removeCompanyNow(int slot, const QString& databaseId, const QStringList& usersNamed);

// A user as stored now, found by the company's ID and the user's name (case and blanks aside):
// never by a slot number read earlier, since removing a user moves the ones after it. ADMIN is
// row 0, with the ADMIN password.
struct StoredUser {
    int companySlot = 0;
    int userSlot = -1;  // 0 for ADMIN
    UserRecord record;
    QString refusal;  // why the user is not there now; "" when found
};
StoredUser findUserNow(const QString& databaseId, const QString& name);

// The password a write sets.
enum class PasswordValue {
    Program,  // VQPwd<j>: the program password, in the comparable form
    Erp,      // Password<j>: the user's ERP password, in the recoverable form
};
// Writes `storedForm` as that password of user `name` of company `databaseId`, found as stored
// now in the same transaction. Refused, with the reason, when the company or the user is there
// no more, or the user is another than the one with identity `userId` that the page showed
// (removed and added again under the name meanwhile): no other user is written then. ADMIN's
// password is not one of these. A program password set while Vequant Security is on makes the
// login forget the user's remembered password.
QString writePasswordNow(const QString& databaseId, const QString& name, PasswordValue which,
                         const QString& storedForm, const QString& userId);

// Writes `storedForm` as the ADMIN password when the one stored now is still `expected` (read in
// the write's own transaction); false, with nothing written, when another program set it
// meanwhile.
bool replaceAdminPasswordNow(const QString& expected, const QString& storedForm);

// The password the login compares for a user, as the switches decide it.
enum class ComparedPassword {
    Admin,    // ADMIN: the ADMIN password (security value 007), whatever the switches
    Program,  // Vequant Security on: the user's program password (VQPwd<j>)
    Erp,      // Vequant Security off: the stored copy of the user's ERP password (Password<j>)
};
// The password compared for user slot `userSlot` (0 for ADMIN), with the switches as stored now.
ComparedPassword comparedPasswordNow(int userSlot);

// The password a user proved by typing it: which one the login compared, for which user, and its
// stored form when it was checked.
struct ProvenPassword {
    ComparedPassword compared = ComparedPassword::Admin;
    QString userId;  // UserRecord::Id of the user it was proven for
    QString stored;  // the stored form it matched
};

// What became of a user's change of their own password.
struct OwnPasswordChange {
    enum Outcome {
        Changed,
        UserGone,         // the company or the user is set up no more (or was removed and added again)
        NotAllowed,       // users may no longer change their password
        SecurityChanged,  // the login compares another password now than the one checked
        PasswordChanged,  // the password proven is no longer the one stored
    };
    Outcome outcome = Changed;
    QString reason;  // what is said when nothing was changed
};
// Change Password's write: in one transaction that reads, as stored now, whether users may change
// their password, the user `name` of company `databaseId`, and which password the login
// compares for them, `storedForm` becomes that password when it is still the one `proven`: the
// same password of the same user, stored as it was when its old value was checked (an
// administrator's reset meanwhile is never written over). Nothing is written otherwise. A
// remembered login password of the user follows the change (`clear`, the new password).
OwnPasswordChange changeOwnPasswordNow(const QString& databaseId, const QString& name, const ProvenPassword& proven,
                                       const QString& storedForm, const QString& clear);

// The names of the users of company slot `slot` (rows 1 to 9 that hold one), read now.
QStringList userNamesOf(int slot);
// The company in slot `slot` as stored now, trimmed ("" when free).
QString companyInSlot(int slot);

// The login's memory of the last sign-on is a company slot and a position in the login's user
// list (0 ADMIN, then the company's users in slot order). When that company is removed, or that
// user, it is forgotten, with a remembered password; a user who stays is remembered at the
// position the removal gives them.
void forgetSignOnOfCompany(int companySlot);
void followRemovedUsersInSignOn(int companySlot, const UserTable& before, const std::vector<int>& removed);

}  // namespace vq::setup

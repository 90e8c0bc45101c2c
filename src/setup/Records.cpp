/*
 * Reads and writes the company and user tables kept in the settings store under
 * HKEY_LOCAL_MACHINE. There are kCompanySlots company slots; each has user slots 1..kUserSlots
 * beside an ADMIN entry at index 0, whose password sits under the security key. The writing
 * functions ending in Now open a reg::WriteBatch, read the store again inside it, and check that
 * the company, user, user id or stored password is still what the caller saw. If not, they return
 * a refusal text before anything is written; otherwise they write and commit, throwing storeError
 * when the batch cannot start or commit. Removing users packs the rest down and moves the
 * remembered sign-on user to match; removing a company clears its slot and forgets its sign-on.
 */
#include "setup/Records.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "core/settings/SignOnSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/registry/Registry.h"

#include <QUuid>
#include <algorithm>

namespace vq::setup {

using core::Get_RegValue;
using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

namespace {

QString number(int n) { return QString::number(n); }

// Each user value is named by its kind plus the user slot, e.g. "User3" or "Password3" for slot 3,
// in the company slot's users section. A missing value reads as empty.
QString readUsers(int companySlot, const QString& name, int userSlot)
{
    return Get_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(companySlot), name + number(userSlot), QString());
}

void saveUsers(int companySlot, const QString& name, int userSlot, const QString& text)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(companySlot), name + number(userSlot), text);
}

// A new or cleared company starts with no remembered batch: Batch empty and Index "-1".
void resetBatchMemory(int slot)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::batchInfoSection(slot), QStringLiteral("Batch"), QString());
    Save_RegValue(HKEY_LOCAL_MACHINE, core::batchInfoSection(slot), QStringLiteral("Index"), QStringLiteral("-1"));
}

// The settings store's failure, as Save_RegValue raises it.
VbError storeError()
{
    // The store's own failure text is preferred. Only when it gives none does the message name the
    // store file.
    const QString text = reg::storeFailureText(QStringLiteral("written"));
    return VbError(core::kSettingsStoreError,
                   text.isEmpty() ? QStringLiteral("The settings store %1 cannot be written.").arg(reg::registryFile()) : text);
}

QString databaseIdOf(int slot)
{
    // The id is stored as "DB" plus the slot number in that slot's section; a blank id marks the
    // slot as free.
    return Get_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB") + number(slot), QString());
}

}  // namespace

// Blank means empty after trimming, so a name or id of spaces counts as a free slot.
bool isBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

int loadCompanies(CompanyTable& companies)
{
    // Counts the configured slots, those with a non-blank database id.
    int count = 0;
    for (int n = 1; n <= kCompanySlots; ++n) {
        CompanyRecord& record = companies[n - 1];
        record.DatabaseID = databaseIdOf(n);
        // A missing Number defaults to the configured slots seen so far plus one. E.g. slot 3
        // after configured slots 1 and 2 defaults to "3"; after a blank slot 1 and a configured
        // slot 2 it defaults to "2".
        const QString stored =
            Get_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(n), QStringLiteral("Number"), number(count + 1));
        // A Number that is no slot number (not a number, or outside 1 to 10: damaged settings)
        // is taken as the slot's own, so that the company can be looked at and removed.
        try {
            record.Number = vb::CInt(stored);
        } catch (const VbError&) {
            record.Number = 0;
        }
        // E.g. a stored "12" in slot 4 becomes 4, and so does text that CInt rejects, since that
        // was set to 0 above.
        if (record.Number < 1 || record.Number > kCompanySlots) record.Number = static_cast<std::int16_t>(n);
        if (!isBlank(record.DatabaseID)) ++count;
    }
    return count;
}

bool anyCompanyConfigured() { return !firstConfiguredCompany().isEmpty(); }

QString firstConfiguredCompany()
{
    for (int n = 1; n <= kCompanySlots; ++n) {
        const QString id = vb::Trim(databaseIdOf(n));
        if (!id.isEmpty()) return id;
    }
    return {};
}

UserTable loadUsers(int slot)
{
    UserTable users;
    users[0].Name = QStringLiteral("ADMIN");
    users[0].Password = Get_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AdminPassword, QString());
    for (int j = 1; j <= kUserSlots; ++j) {
        users[j].Name = readUsers(slot, QStringLiteral("User"), j);
        users[j].Password = readUsers(slot, QStringLiteral("Password"), j);
        users[j].VQPwd = readUsers(slot, QStringLiteral("VQPwd"), j);
        users[j].Id = readUsers(slot, QStringLiteral("UserID"), j);
    }
    return users;
}

// Compares trimmed ids case-insensitively and skips blank slots, so a blank databaseId never
// matches; 0 means no slot holds it.
int slotOfCompany(const CompanyTable& companies, const QString& databaseId)
{
    for (int n = 1; n <= kCompanySlots; ++n)
        if (!isBlank(companies[n - 1].DatabaseID) &&
            vb::Trim(companies[n - 1].DatabaseID).compare(vb::Trim(databaseId), Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

// Returns a 1-based slot number, or 0 when every company slot is taken.
int firstFreeCompanySlot(const CompanyTable& companies)
{
    for (int n = 1; n <= kCompanySlots; ++n)
        if (isBlank(companies[n - 1].DatabaseID)) return n;
    return 0;
}

// Index 0 (ADMIN) is never offered; 0 means every user slot is taken.
int firstFreeUserSlot(const UserTable& users)
{
    for (int j = 1; j <= kUserSlots; ++j)
        if (isBlank(users[j].Name)) return j;
    return 0;
}

// Writes the id, sets Number to the slot's own number, resets the batch memory and marks the store
// as configured. In addCompanyNow all of this runs inside the caller's batch.
void writeNewCompany(int slot, const QString& databaseId)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB") + number(slot),
                  vb::Trim(databaseId));
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("Number"), number(slot));
    resetBatchMemory(slot);
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ConnectInfo")), QStringLiteral("Configured"),
                  QStringLiteral("True"));
}

namespace {

// The three values of a new user, written in the transaction the caller holds.
void writeUserValues(int companySlot, int userSlot, const QString& name, const QString& erpPassword,
                     const QString& programPassword)
{
    // Both stored forms are made before anything is written.
    const QString password = passwords::storeRecoverable(vb::Trim(erpPassword), passwords::KeyUse::SealInSetup);
    const QString programPwd = passwords::storeComparable(programPassword);
    saveUsers(companySlot, QStringLiteral("User"), userSlot, vb::Trim(name));
    saveUsers(companySlot, QStringLiteral("Password"), userSlot, password);
    saveUsers(companySlot, QStringLiteral("VQPwd"), userSlot, programPwd);
    // Every new user gets a fresh UUID. Later writes compare it with the id the caller saw, which
    // tells a user removed and added again under the same name apart.
    saveUsers(companySlot, QStringLiteral("UserID"), userSlot, QUuid::createUuid().toString(QUuid::WithoutBraces));
}

}  // namespace

void writeNewUser(int companySlot, int userSlot, const QString& name, const QString& erpPassword,
                  const QString& programPassword)
{
    // The three values are written in one transaction: a failure, or the program ended on the
    // way, leaves the slot free.
    reg::WriteBatch batch;
    if (!batch.active()) throw storeError();
    writeUserValues(companySlot, userSlot, name, erpPassword, programPassword);
    if (!batch.commit()) throw storeError();
}

// Users are blanked slot by slot. A UserID is written empty only where one is stored, so slots
// without an id get no value written.
void clearCompany(int slot)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB") + number(slot), QString());
    // Number goes back to the slot's own number, the same value writeNewCompany puts.
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("Number"), number(slot));
    resetBatchMemory(slot);
    for (int j = 1; j <= kUserSlots; ++j) {
        saveUsers(slot, QStringLiteral("User"), j, QString());
        saveUsers(slot, QStringLiteral("Password"), j, QString());
        saveUsers(slot, QStringLiteral("VQPwd"), j, QString());
        if (!readUsers(slot, QStringLiteral("UserID"), j).isEmpty()) saveUsers(slot, QStringLiteral("UserID"), j, QString());
    }
}

// Writes every slot 1..kUserSlots, blank ones included, so a packed table also clears the slots
// left behind its last user. Passwords pass through the upgrade functions; UserID is written only
// where it differs from the stored one.
void writeUsers(int companySlot, const UserTable& users)
{
    for (int j = 1; j <= kUserSlots; ++j) {
        saveUsers(companySlot, QStringLiteral("User"), j, users[j].Name);
        saveUsers(companySlot, QStringLiteral("Password"), j, passwords::upgradeRecoverable(users[j].Password));
        saveUsers(companySlot, QStringLiteral("VQPwd"), j, passwords::upgradeComparable(users[j].VQPwd));
        if (users[j].Id != readUsers(companySlot, QStringLiteral("UserID"), j))
            saveUsers(companySlot, QStringLiteral("UserID"), j, users[j].Id);
    }
}

namespace {

const QString kConnectInfo = QStringLiteral("ConnectInfo");

bool remembersCompany(int companySlot)
{
    bool ok = false;
    // The remembered Database is read as a slot number; text that is not a number matches no slot.
    const int remembered =
        vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("Database"), QString()))
            .toInt(&ok);
    return ok && remembered == companySlot;
}

void forgetUserInSignOn()
{
    // User becomes "-1", which followRemovedUsersInSignOn reads as no user, and the saved password
    // is cleared.
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("User"), QStringLiteral("-1"));
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("SavedPWD"), QString());
}

}  // namespace

void forgetSignOnOfCompany(int companySlot)
{
    // Only a sign-on that remembers this slot is touched; another company's remembered user stays.
    if (!remembersCompany(companySlot)) return;
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("Database"), QString());
    forgetUserInSignOn();
}

// The remembered User is a place in the login list (0 for ADMIN, then the non-blank users in slot
// order), counted over the table as it was before the removal.
void followRemovedUsersInSignOn(int companySlot, const UserTable& before, const std::vector<int>& removed)
{
    if (!remembersCompany(companySlot)) return;
    bool ok = false;
    const int position =
        vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("User"), QString()))
            .toInt(&ok);
    if (!ok || position < 1) return;  // ADMIN, or no user: nobody was removed
    int listed = 0;
    int removedBefore = 0;
    for (int j = 1; j <= kUserSlots; ++j) {
        if (isBlank(before[j].Name)) continue;
        const bool dropped = std::find(removed.begin(), removed.end(), j) != removed.end();
        // Walks the non-blank users in slot order up to the remembered place, counting the removed
        // users ahead of it. E.g. users in slots 1, 2 and 4 with place 3 (slot 4) and slot 2
        // removed give removedBefore 1, so User becomes 2, slot 4's place after packing.
        if (++listed < position) {
            if (dropped) ++removedBefore;
            continue;
        }
        // If the remembered user was itself removed, the sign-on forgets the user. If nobody ahead
        // of it was removed, nothing is written.
        if (dropped) forgetUserInSignOn();
        else if (removedBefore > 0)
            Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("User"),
                          number(position - removedBefore));
        // Stops at the remembered place; a place beyond the listed users changes nothing.
        return;
    }
}

QString companyInSlot(int slot) { return vb::Trim(databaseIdOf(slot)); }

// Gives the trimmed names of the non-blank users in slot order, leaving out ADMIN.
// removeCompanyNow compares this list with the caller's.
QStringList userNamesOf(int slot)
{
    const UserTable users = loadUsers(slot);
    QStringList names;
    for (int j = 1; j <= kUserSlots; ++j)
        if (!isBlank(users[j].Name)) names << vb::Trim(users[j].Name);
    return names;
}

namespace {

bool sameName(const QString& a, const QString& b) { return vb::Trim(a).compare(vb::Trim(b), Qt::CaseInsensitive) == 0; }

// The slot that holds `databaseId` now, 0 when none does.
int slotHoldingNow(const QString& databaseId)
{
    // Reads all companies afresh from the store rather than from a caller's table, so a slot
    // changed by another Company Setup is seen.
    CompanyTable now;
    loadCompanies(now);
    return slotOfCompany(now, databaseId);
}

QString addedAgain(const QString& databaseId, const QString& name)
{
    return QStringLiteral("%1 of %2 was removed meanwhile and added again (by another Company Setup): the user "
                          "now stored is another.")
        .arg(vb::Trim(name).toUpper(), vb::Trim(databaseId));
}

QString noLongerSetUp(const QString& databaseId)
{
    return QStringLiteral("Company %1 is no longer set up in Vequant: it was removed meanwhile (by another Company "
                          "Setup).")
        .arg(vb::Trim(databaseId));
}

// One transaction over what follows, the settings read in it as they are now: no other program
// writes between the reads and the writes.
void begin(const reg::WriteBatch& batch)
{
    if (!batch.active()) throw storeError();
}

void end(reg::WriteBatch& batch)
{
    if (!batch.commit()) throw storeError();
}

}  // namespace

// The admin password is written only for the first company (none configured before) and only when
// one is given. The result's second field tells the caller it was the first.
CompanyAdded addCompanyNow(const QString& databaseId, const QString& adminPassword)
{
    const QString id = vb::Trim(databaseId);
    reg::WriteBatch batch;
    begin(batch);
    CompanyTable now;
    const int count = loadCompanies(now);
    // An id already held is refused before the free-slot check, so a duplicate reports its slot
    // even when every slot is taken.
    if (const int taken = slotOfCompany(now, id))
        return {0, false,
                QStringLiteral("Company %1 is set up in Vequant already (slot %2). Its users are added to it with "
                               "\"Add a new User\".")
                    .arg(id.toUpper())
                    .arg(taken)};
    const int slot = firstFreeCompanySlot(now);
    if (slot == 0)
        return {0, false,
                QStringLiteral("Every company slot is taken: Vequant keeps at most %1 companies.").arg(kCompanySlots)};
    writeNewCompany(slot, id);
    if (count == 0 && !adminPassword.isEmpty())
        Save_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AdminPassword, adminPassword);
    end(batch);
    return {slot, count == 0, {}};
}

// Checks in order that the company is still held, that the name is not used yet, that a user slot
// is free, and, with own security on, that a program password was given. Returns the first
// failure's text, or empty when all checks pass.
QString refusalOfNewUser(const QString& databaseId, const QString& name, const QString& programPassword)
{
    const int slot = slotHoldingNow(databaseId);
    if (slot == 0) return noLongerSetUp(databaseId);
    const UserTable users = loadUsers(slot);
    // Starts at 0 so that a user named ADMIN, in any case, cannot be added.
    for (int j = 0; j <= kUserSlots; ++j)
        if (!isBlank(users[j].Name) && sameName(users[j].Name, name))
            return QStringLiteral("%1 is a user of %2 already.").arg(vb::Trim(name).toUpper(), vb::Trim(databaseId));
    if (firstFreeUserSlot(users) == 0)
        return QStringLiteral("Every user slot of the company is taken: a company has at most %1 users besides ADMIN.")
            .arg(kUserSlots);
    if (core::ownSecurityOn() && isBlank(programPassword))
        return QStringLiteral("Vequant Security is on: %1 could not sign on without a Vequant password. Enter the "
                              "user's Vequant password.")
            .arg(vb::Trim(name).toUpper());
    return {};
}

UserAdded addUserNow(const QString& databaseId, const QString& name, const QString& erpPassword,
                     const QString& programPassword)
{
    reg::WriteBatch batch;
    begin(batch);
    if (QString refusal = refusalOfNewUser(databaseId, name, programPassword); !refusal.isEmpty())
        return {0, 0, refusal};
    // Read again after the refusal check, inside the same batch, so this is the slot the check
    // passed and firstFreeUserSlot cannot return 0 here.
    const int slot = slotHoldingNow(databaseId);
    const int userSlot = firstFreeUserSlot(loadUsers(slot));
    writeUserValues(slot, userSlot, name, erpPassword, programPassword);
    end(batch);
    return {slot, userSlot, {}};
}

// Opens no transaction of its own; the writing callers call it inside theirs. The name ADMIN
// matches index 0 with the security key's password.
StoredUser findUserNow(const QString& databaseId, const QString& name)
{
    StoredUser found;
    found.companySlot = slotHoldingNow(databaseId);
    if (found.companySlot == 0) {
        found.refusal = noLongerSetUp(databaseId);
        return found;
    }
    const UserTable users = loadUsers(found.companySlot);
    for (int j = 0; j <= kUserSlots; ++j)
        if (!isBlank(users[j].Name) && sameName(users[j].Name, name)) {
            found.userSlot = j;
            found.record = users[j];
            return found;
        }
    found.refusal = QStringLiteral("%1 is no longer a user of %2: the user was removed meanwhile (by another Company "
                                   "Setup).")
                        .arg(vb::Trim(name).toUpper(), vb::Trim(databaseId));
    return found;
}

namespace {

// The user's place in the login's list: 0 for ADMIN, then the company's users in slot order.
int placeInLoginList(int companySlot, int userSlot)
{
    // E.g. with users in slots 1 and 3 and slot 2 blank, slot 3 is place 2.
    if (userSlot == 0) return 0;
    const UserTable users = loadUsers(companySlot);
    int place = 0;
    for (int j = 1; j <= userSlot && j <= kUserSlots; ++j)
        if (!isBlank(users[j].Name)) ++place;
    return place;
}

QString valueName(PasswordValue which)
{
    return which == PasswordValue::Program ? QStringLiteral("VQPwd") : QStringLiteral("Password");
}

}  // namespace

// Refuses, with nothing changed, when the company or user is gone, when the stored id differs from
// userId (the user was removed and added again), or for ADMIN. Otherwise it writes the chosen
// value's stored form.
QString writePasswordNow(const QString& databaseId, const QString& name, PasswordValue which,
                         const QString& storedForm, const QString& userId)
{
    reg::WriteBatch batch;
    begin(batch);
    const StoredUser user = findUserNow(databaseId, name);
    if (!user.refusal.isEmpty()) return user.refusal + QStringLiteral(" No password was changed.");
    if (user.record.Id != userId) return addedAgain(databaseId, name) + QStringLiteral(" No password was changed.");
    if (user.userSlot == 0)
        return QStringLiteral("The ADMIN password is not set here: no password was changed.");
    saveUsers(user.companySlot, valueName(which), user.userSlot, storedForm);
    // The password the user's remembered one was typed for is no more: it would spend a try.
    if (which == PasswordValue::Program && core::ownSecurityOn())
        core::followPasswordChange(user.companySlot, placeInLoginList(user.companySlot, user.userSlot), QString());
    end(batch);
    return {};
}

// Replaces the stored form only when it still equals `expected`. Returns false with nothing
// written when another writer changed it meanwhile.
bool replaceAdminPasswordNow(const QString& expected, const QString& storedForm)
{
    reg::WriteBatch batch;
    begin(batch);
    if (Get_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AdminPassword, QString()) != expected)
        return false;
    Save_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AdminPassword, storedForm);
    end(batch);
    return true;
}

// ADMIN always compares its own password. Other users compare the program password while own
// security is on, else the ERP password.
ComparedPassword comparedPasswordNow(int userSlot)
{
    if (userSlot == 0) return ComparedPassword::Admin;
    return core::ownSecurityOn() ? ComparedPassword::Program : ComparedPassword::Erp;
}

// Writes only after four checks, in order: users may still change passwords, the user exists with
// the same id, the kind of password compared is unchanged, and the stored form is still the one
// the user proved. Each failed check returns its own outcome code and text.
OwnPasswordChange changeOwnPasswordNow(const QString& databaseId, const QString& name, const ProvenPassword& proven,
                                       const QString& storedForm, const QString& clear)
{
    const ComparedPassword compared = proven.compared;
    const QString nothingChanged = QStringLiteral(" No password was changed.");
    reg::WriteBatch batch;
    begin(batch);
    if (!core::usersMayChangePassword())
        return {OwnPasswordChange::NotAllowed,
                QStringLiteral("Users may no longer change their password: Company Setup switched it off meanwhile.") +
                    nothingChanged};
    const StoredUser user = findUserNow(databaseId, name);
    if (!user.refusal.isEmpty()) return {OwnPasswordChange::UserGone, user.refusal + nothingChanged};
    if (user.record.Id != proven.userId)
        return {OwnPasswordChange::UserGone, addedAgain(databaseId, name) + nothingChanged};
    const ComparedPassword now = comparedPasswordNow(user.userSlot);
    if (now != compared)
        return {OwnPasswordChange::SecurityChanged,
                (now == ComparedPassword::Program
                     ? QStringLiteral("Vequant Security was turned on meanwhile (by Company Setup): %1 signs on with "
                                      "the Vequant password now.")
                     : QStringLiteral("Vequant Security was turned off meanwhile (by Company Setup): %1 signs on with "
                                      "the Sage Accpac password now."))
                        .arg(vb::Trim(name).toUpper()) +
                    nothingChanged + QStringLiteral(" Enter the old password again.")};
    // For ADMIN, record.Password holds the security key's password, because loadUsers puts it
    // there.
    const QString& storedNow = now == ComparedPassword::Program ? user.record.VQPwd : user.record.Password;
    if (storedNow != proven.stored)
        return {OwnPasswordChange::PasswordChanged,
                QStringLiteral("Your password was changed by the administrator meanwhile (in Company Setup, or by "
                               "Change Password in another program): the old password you entered is no longer the "
                               "one stored.") +
                    nothingChanged + QStringLiteral(" Sign on with the password you were given, and change it then.")};
    switch (now) {
    case ComparedPassword::Admin:
        Save_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AdminPassword, storedForm);
        break;
    case ComparedPassword::Program:
        saveUsers(user.companySlot, valueName(PasswordValue::Program), user.userSlot, storedForm);
        break;
    case ComparedPassword::Erp:
        saveUsers(user.companySlot, valueName(PasswordValue::Erp), user.userSlot, storedForm);
        break;
    }
    // Unlike writePasswordNow, this passes on the clear password, for every kind including ADMIN
    // at place 0.
    core::followPasswordChange(user.companySlot, placeInLoginList(user.companySlot, user.userSlot), clear);
    end(batch);
    return {};
}

// Names and ids pair by index, and a name with no id at its index matches any id. Each name takes
// one slot not already taken, so a name given twice removes two slots only if two slots hold it.
UsersRemoved removeUsersNow(int slot, const QString& databaseId, const QStringList& names, const QStringList& ids)
{
    UsersRemoved result;
    if (names.isEmpty()) {
        result.refusal = QStringLiteral("No user was selected: nothing was removed.");
        return result;
    }
    reg::WriteBatch batch;
    begin(batch);
    // The slot must still hold the same company id (trimmed, case-insensitive).
    if (!sameName(companyInSlot(slot), databaseId)) {
        result.refusal = noLongerSetUp(databaseId) + QStringLiteral(" Nothing was removed.");
        return result;
    }
    const UserTable before = loadUsers(slot);
    std::vector<int> removed;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        bool found = false;
        for (int j = 1; j <= kUserSlots; ++j)
            if (!isBlank(before[j].Name) && sameName(before[j].Name, name) && (i >= ids.size() || before[j].Id == ids[i]) &&
                std::find(removed.begin(), removed.end(), j) == removed.end()) {
                removed.push_back(j);
                found = true;
                break;
            }
        if (!found) result.gone << vb::Trim(name);
    }
    // Nothing is written when no name matched. When some matched, those are removed and the rest
    // are listed in gone.
    if (removed.empty()) {
        result.refusal = QStringLiteral("%1 is no longer a user of %2 (removed meanwhile): nothing was removed.")
                             .arg(result.gone.join(QStringLiteral(", ")), vb::Trim(databaseId));
        return result;
    }
    // Sorted so that the removed names are reported in slot order.
    std::sort(removed.begin(), removed.end());
    for (int j : removed) result.removed << vb::Trim(before[j].Name);
    // The packed table is written first; followRemovedUsersInSignOn then works from before, the
    // table as it was.
    writeUsers(slot, withoutUsers(before, removed));
    followRemovedUsersInSignOn(slot, before, removed);
    end(batch);
    return result;
}

QString removeCompanyNow(int slot, const QString& databaseId, const QStringList& usersNamed)
{
    reg::WriteBatch batch;
    begin(batch);
    if (!sameName(companyInSlot(slot), databaseId)) return noLongerSetUp(databaseId) + QStringLiteral(" Nothing was removed.");
    const QStringList users = userNamesOf(slot);
    // usersNamed must equal the current list exactly, in order and trimmed, so only the users the
    // caller showed are removed.
    if (users != usersNamed)
        return QStringLiteral("The users of %1 changed meanwhile (now: %2): nothing was removed. Choose the company "
                              "again to see what would go.")
            .arg(vb::Trim(databaseId), users.isEmpty() ? QStringLiteral("none besides ADMIN")
                                                       : users.join(QStringLiteral(", ")));
    clearCompany(slot);
    // Configured goes to "False" only when the cleared slot was the last configured company.
    if (!anyCompanyConfigured())
        Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ConnectInfo")),
                      QStringLiteral("Configured"), QStringLiteral("False"));
    forgetSignOnOfCompany(slot);
    end(batch);
    return {};
}

// Keeps ADMIN at 0 and moves the kept users down without gaps. E.g. users in slots 1, 3 and 4 with
// 3 removed end up in slots 1 and 2; later slots stay as a fresh UserTable holds them.
UserTable withoutUsers(const UserTable& users, const std::vector<int>& removed)
{
    UserTable packed;
    packed[0] = users[0];
    int next = 1;
    for (int j = 1; j <= kUserSlots; ++j) {
        const bool dropped = std::find(removed.begin(), removed.end(), j) != removed.end();
        if (dropped || isBlank(users[j].Name)) continue;
        packed[next++] = users[j];
    }
    return packed;
}

}  // namespace vq::setup

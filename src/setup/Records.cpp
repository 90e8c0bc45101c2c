#include "setup/Records.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::setup {

using core::Get_RegValue;
using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

namespace {

QString number(int n) { return QString::number(n); }

QString readUsers(int companySlot, const QString& name, int userSlot)
{
    return Get_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(companySlot), name + number(userSlot), QString());
}

void saveUsers(int companySlot, const QString& name, int userSlot, const QString& text)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(companySlot), name + number(userSlot), text);
}

void resetBatchMemory(int slot)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::batchInfoSection(slot), QStringLiteral("Batch"), QString());
    Save_RegValue(HKEY_LOCAL_MACHINE, core::batchInfoSection(slot), QStringLiteral("Index"), QStringLiteral("-1"));
}

// The settings store's failure, as Save_RegValue raises it.
VbError storeError()
{
    const QString text = reg::storeFailureText(QStringLiteral("written"));
    return VbError(core::kSettingsStoreError,
                   text.isEmpty() ? QStringLiteral("The settings store %1 cannot be written.").arg(reg::registryFile()) : text);
}

QString databaseIdOf(int slot)
{
    return Get_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB") + number(slot), QString());
}

}  // namespace

bool isBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

int loadCompanies(CompanyTable& companies)
{
    int count = 0;
    for (int n = 1; n <= kCompanySlots; ++n) {
        CompanyRecord& record = companies[n - 1];
        record.DatabaseID = databaseIdOf(n);
        const QString stored =
            Get_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(n), QStringLiteral("Number"), number(count + 1));
        // A Number that is no slot number (not a number, or outside 1 to 10: damaged settings)
        // is taken as the slot's own, so that the company can be looked at and removed.
        try {
            record.Number = vb::CInt(stored);
        } catch (const VbError&) {
            record.Number = 0;
        }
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
    }
    return users;
}

int slotOfCompany(const CompanyTable& companies, const QString& databaseId)
{
    for (int n = 1; n <= kCompanySlots; ++n)
        if (!isBlank(companies[n - 1].DatabaseID) &&
            vb::Trim(companies[n - 1].DatabaseID).compare(vb::Trim(databaseId), Qt::CaseInsensitive) == 0)
            return n;
    return 0;
}

int firstFreeCompanySlot(const CompanyTable& companies)
{
    for (int n = 1; n <= kCompanySlots; ++n)
        if (isBlank(companies[n - 1].DatabaseID)) return n;
    return 0;
}

int firstFreeUserSlot(const UserTable& users)
{
    for (int j = 1; j <= kUserSlots; ++j)
        if (isBlank(users[j].Name)) return j;
    return 0;
}

void writeNewCompany(int slot, const QString& databaseId)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB") + number(slot),
                  vb::Trim(databaseId));
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("Number"), number(slot));
    resetBatchMemory(slot);
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ConnectInfo")), QStringLiteral("Configured"),
                  QStringLiteral("True"));
}

void writeNewUser(int companySlot, int userSlot, const QString& name, const QString& erpPassword,
                  const QString& programPassword)
{
    // Both stored forms are made before anything is written, and the three values are written
    // in one transaction: a failure, or the program ended on the way, leaves the slot free.
    const QString password = passwords::storeRecoverable(vb::Trim(erpPassword), passwords::KeyUse::SealInSetup);
    const QString programPwd = passwords::storeComparable(programPassword);
    reg::WriteBatch batch;
    if (!batch.active()) throw storeError();
    saveUsers(companySlot, QStringLiteral("User"), userSlot, vb::Trim(name));
    saveUsers(companySlot, QStringLiteral("Password"), userSlot, password);
    saveUsers(companySlot, QStringLiteral("VQPwd"), userSlot, programPwd);
    if (!batch.commit()) throw storeError();
}

void writeProgramPassword(int companySlot, int userSlot, const QString& programPassword)
{
    saveUsers(companySlot, QStringLiteral("VQPwd"), userSlot, passwords::storeComparable(programPassword));
}

void clearCompany(int slot)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB") + number(slot), QString());
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("Number"), number(slot));
    resetBatchMemory(slot);
    for (int j = 1; j <= kUserSlots; ++j) {
        saveUsers(slot, QStringLiteral("User"), j, QString());
        saveUsers(slot, QStringLiteral("Password"), j, QString());
        saveUsers(slot, QStringLiteral("VQPwd"), j, QString());
    }
}

void writeUsers(int companySlot, const UserTable& users)
{
    for (int j = 1; j <= kUserSlots; ++j) {
        saveUsers(companySlot, QStringLiteral("User"), j, users[j].Name);
        saveUsers(companySlot, QStringLiteral("Password"), j, passwords::upgradeRecoverable(users[j].Password));
        saveUsers(companySlot, QStringLiteral("VQPwd"), j, passwords::upgradeComparable(users[j].VQPwd));
    }
}

namespace {

const QString kConnectInfo = QStringLiteral("ConnectInfo");

bool remembersCompany(int companySlot)
{
    bool ok = false;
    const int remembered =
        vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("Database"), QString()))
            .toInt(&ok);
    return ok && remembered == companySlot;
}

void forgetUserInSignOn()
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("User"), QStringLiteral("-1"));
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("SavedPWD"), QString());
}

}  // namespace

void forgetSignOnOfCompany(int companySlot)
{
    if (!remembersCompany(companySlot)) return;
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("Database"), QString());
    forgetUserInSignOn();
}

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
        if (++listed < position) {
            if (dropped) ++removedBefore;
            continue;
        }
        if (dropped) forgetUserInSignOn();
        else if (removedBefore > 0)
            Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection(kConnectInfo), QStringLiteral("User"),
                          number(position - removedBefore));
        return;
    }
}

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

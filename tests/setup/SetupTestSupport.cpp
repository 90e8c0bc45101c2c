#include "SetupTestSupport.h"

#include "core/passwords/StoredPassword.h"
#include "platform/xapi/site/Site.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <algorithm>
#include <sqlite3.h>

namespace vq::setup::test {

using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

void useDemoErp()
{
    vq::test::installServerLibraries();
    xapi::demo::DemoSite::create();
}

void setErpUser(const QString& id, const QString& password)
{
    xapi::site::Site site(xapi::site::Site::defaultFolder());
    const auto users = site.users();
    if (std::find(users.begin(), users.end(), id) != users.end())
        site.setPassword(id, password, xapi::site::HashCost::Minimal);
    else
        site.addUser(id, id, password, xapi::site::HashCost::Minimal);
}

void configureCompany(int slot, const QString& databaseId)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), "DB" + QString::number(slot), databaseId);
    Save_RegValue(HKEY_LOCAL_MACHINE, core::databaseSection(slot), "Number", QString::number(slot));
    Save_RegValue(HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), "Configured", "True");
}

void configureUsers(int slot, const std::vector<ClearUser>& users)
{
    int j = 1;
    for (const ClearUser& u : users) {
        const QString n = QString::number(j++);
        Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(slot), "User" + n, u.name);
        Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(slot), "Password" + n,
                      passwords::storeRecoverable(u.erpPassword));
        Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(slot), "VQPwd" + n,
                      passwords::storeComparable(u.programPassword));
    }
}

void setSecurityValue(const QString& name, const QString& value)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), name, value);
}

void setAdminPassword(const QString& clear)
{
    setSecurityValue(core::security::AdminPassword, passwords::storeComparable(clear));
}

QString value(const QString& keyPath, const QString& name)
{
    return core::Get_RegValue(HKEY_LOCAL_MACHINE, keyPath, name, QStringLiteral("<none>"));
}
QString securityValue(const QString& name) { return value(core::securityKey(), name); }
QString connectInfo(const QString& name) { return value(core::settingsSection("ConnectInfo"), name); }
QString userValue(int slot, const QString& name) { return value(core::usersSection(slot), name); }

QString seenByAnotherProgram(const QString& keyPath, const QString& name)
{
    sqlite3* db = nullptr;
    QString seen = QStringLiteral("<none>");
    if (sqlite3_open(reg::registryFile().toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT data FROM reg_values WHERE root = ?1 AND key_folded = ?2 AND folded = ?3", -1,
                               &q, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(q, 1, HKEY_LOCAL_MACHINE);
            const QByteArray key = keyPath.toUpper().toUtf8();
            const QByteArray folded = name.toUpper().toUtf8();
            sqlite3_bind_text(q, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(q, 3, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW)
                seen = QString::fromLatin1(static_cast<const char*>(sqlite3_column_blob(q, 0)), sqlite3_column_bytes(q, 0));
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return seen;
}

}  // namespace vq::setup::test

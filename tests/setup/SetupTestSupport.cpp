#include "SetupTestSupport.h"

#include "core/passwords/StoredPassword.h"
#include "platform/xapi/site/Site.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <algorithm>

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

}  // namespace vq::setup::test

#include "SetupTestSupport.h"

#include "core/passwords/StoredPassword.h"
#include "platform/runtime/VbError.h"
#include "setup/SignOn.h"
#include "support/TestEnvironment.h"

#include <algorithm>

namespace vq::setup::test {

using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

namespace {

const bool installed = [] {
    vq::test::addFreshMachineHook([] {
        erp() = Erp{};
        setSignOnForTesting([](const QString& user, const QString& password, const QString& company) {
            const SignOn attempt{user, password, company};
            erp().attempts.push_back(attempt);
            const auto& ok = erp().accepted;
            if (std::find(ok.begin(), ok.end(), attempt) == ok.end())
                throw VbError(err::EFail, QStringLiteral("The sign-on was refused."));
        });
    });
    return true;
}();

}  // namespace

Erp& erp()
{
    static Erp e;
    return e;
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

#include "setup/Setup.h"

#include "core/settings/RegistryHelpers.h"
#include "core/settings/SignOnSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "setup/DBSetup.h"
#include "setup/Records.h"
#include "setup/frmAdmin.h"
#include "setup/frmPassword.h"
#include "setup/frmSetup.h"

#include <QDialog>

namespace vq::setup {

void* Setup::QueryInterface(const QString& iid)
{
    if (iid.compare(QLatin1String(com::IID_IUnknown), Qt::CaseInsensitive) == 0) return static_cast<com::Unknown*>(this);
    if (iid.compare(QLatin1String(SetupInterface::IID), Qt::CaseInsensitive) == 0)
        return static_cast<SetupInterface*>(this);
    return nullptr;
}

namespace {

// Why Change Password cannot be done for the user `user` of the company `companyId` in slot
// `slot`; "" when the settings hold that user there and users may change their password.
QString changePasswordRefusal(int slot, const QString& companyId, const QString& user)
{
    if (slot < 1 || slot > kCompanySlots)
        return QStringLiteral("There is no company slot %1: the companies of Vequant are in slots 1 to %2.")
            .arg(slot)
            .arg(kCompanySlots);
    CompanyTable companies;
    loadCompanies(companies);
    const QString held = vb::Trim(companies[slot - 1].DatabaseID);
    if (held.isEmpty()) return QStringLiteral("Company slot %1 holds no company.").arg(slot);
    if (held.compare(vb::Trim(companyId), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Company slot %1 holds company %2, not \"%3\".").arg(slot).arg(held, vb::Trim(companyId));
    const QString name = vb::Trim(user);
    if (name.isEmpty()) return QStringLiteral("No user was named.");
    bool found = name == QLatin1String("ADMIN");
    const UserTable users = loadUsers(slot);
    for (int j = 1; j <= kUserSlots && !found; ++j) found = vb::Trim(users[j].Name) == name;
    if (!found) return QStringLiteral("%1 is not a user of company %2.").arg(name, held);
    if (!core::usersMayChangePassword())
        return QStringLiteral("Users may not change their password: Company Setup switched it off.");
    return {};
}

}  // namespace

void Setup::Change_Password(bool pWinXP, std::int16_t pDB, const QString& pDatabase, const QString& pUser)
{
    g_bolWinXP = pWinXP;
    // A call for a slot or a user the settings do not hold changes nobody's password.
    const QString refusal = changePasswordRefusal(pDB, pDatabase, pUser);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal + QStringLiteral("\r\n\nNo password was changed."), ui::style::OKOnly + ui::style::Exclamation,
                   QStringLiteral("Vequant - Change Password"));
        return;
    }
    frmPassword dialog(pDB, pDatabase, pUser);
    ui::showModal(dialog);
}

bool Setup::gateNeeded()
{
    if (anyCompanyConfigured()) return true;
    const QString configured = core::Get_RegValue(core::HKEY_LOCAL_MACHINE,
                                                  core::settingsSection(QStringLiteral("ConnectInfo")),
                                                  QStringLiteral("Configured"), QStringLiteral("False"));
    return vb::Trim(configured).compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

void Setup::Database_Setup(bool pWinXP, bool /*pConfigured*/)
{
    g_bolWinXP = pWinXP;
    // Whether the setup is guarded is decided here from the settings, never by the caller.
    const bool configured = gateNeeded();
    if (configured) {
        frmAdmin gate;
        if (ui::showModal(gate) != QDialog::Accepted) return;
    }
    frmSetup wizard(configured);
    ui::showModal(wizard);
}

}  // namespace vq::setup

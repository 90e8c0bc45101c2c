#include "setup/Setup.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"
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

void Setup::Change_Password(bool pWinXP, std::int16_t pDB, const QString& pDatabase, const QString& pUser)
{
    g_bolWinXP = pWinXP;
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

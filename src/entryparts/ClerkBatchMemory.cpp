// The batch each clerk last worked in.

#include "entryparts/ClerkBatchMemory.h"

#include "core/settings/RegistryHelpers.h"

namespace vq::entryparts {

namespace {

QString clerkSection(int slot, const QString& user)
{
    return core::batchInfoSection(slot) + QStringLiteral("\\Clerks\\") + user.trimmed().toUpper();
}

QString companyInSlot(int slot)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(slot), QStringLiteral("DB%1").arg(slot),
                              QString())
        .trimmed();
}

}  // namespace

QString rememberedBatch(int slot, const QString& user)
{
    if (user.trimmed().isEmpty()) return {};
    const QString section = clerkSection(slot, user);
    const QString company = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Company"), QString());
    if (company.trimmed().isEmpty() || company.trimmed() != companyInSlot(slot)) return {};
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), QString()).trimmed();
}

void rememberBatch(int slot, const QString& user, const QString& batch)
{
    if (user.trimmed().isEmpty()) return;
    const QString section = clerkSection(slot, user);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Company"), companyInSlot(slot));
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), batch.trimmed());
}

}  // namespace vq::entryparts

// The batch each clerk last worked in.

#include "entryparts/ClerkBatchMemory.h"

#include "core/settings/RegistryHelpers.h"

namespace vq::entryparts {

namespace {

// Shared by every clerk of the slot; it also carries the "Company" that clerksRememberBatches
// compares.
QString clerksSection(int slot) { return core::batchInfoSection(slot) + QStringLiteral("\\Clerks"); }

// The user is trimmed and upper-cased, so " jo" and "JO" share one memory.
QString clerkSection(int slot, const QString& user)
{
    return clerksSection(slot) + QStringLiteral("\\") + user.trimmed().toUpper();
}

// Read from the value "DB<slot>" of the slot's database section (slot 2 reads "DB2"); missing
// gives empty.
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
    // A memory written for a company other than the slot's current one counts as none.
    if (company.trimmed().isEmpty() || company.trimmed() != companyInSlot(slot)) return {};
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), QString()).trimmed();
}

bool clerksRememberBatches(int slot)
{
    const QString company = companyInSlot(slot);
    // An empty slot company gives false even when the Clerks section's company is empty too.
    return !company.isEmpty() &&
           core::Get_RegValue(core::HKEY_LOCAL_MACHINE, clerksSection(slot), QStringLiteral("Company"), QString()).trimmed() ==
               company;
}

// The company is written with the batch so rememberedBatch can reject the memory once the slot
// holds another company. The Clerks section is stamped as well, which clerksRememberBatches tests.
// A blank user writes nothing.
void rememberBatch(int slot, const QString& user, const QString& batch)
{
    if (user.trimmed().isEmpty()) return;
    const QString section = clerkSection(slot, user);
    const QString company = companyInSlot(slot);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Company"), company);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), batch.trimmed());
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, clerksSection(slot), QStringLiteral("Company"), company);
}

}  // namespace vq::entryparts

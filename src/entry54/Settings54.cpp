/*
 * Builds the registry key paths the entry window keeps its settings under, and reads and writes
 * its true/false flags under HKEY_LOCAL_MACHINE through the core registry helpers.
 */
#include "entry54/Settings54.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"

namespace vq::entry54::settings {

QString connectInfoKey() { return core::settingsSection(QStringLiteral("ConnectInfo")); }

QString batchInfoKey(const QString& companySlot)
{
    // The slot is trimmed before it is joined, so a slot of " 2 " gives "...\Database2\BatchInfo".
    return core::settingsKey() + QStringLiteral("\\Database") + vb::Trim(companySlot) + QStringLiteral("\\BatchInfo");
}

QString receiptStyleKey() { return core::settingsSection(QStringLiteral("ReceiptStyle")); }

bool flag(const QString& keyPath, const QString& name, const QString& defaultValue)
{
    // A missing value takes `defaultValue` before the text is converted to true or false.
    return vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, keyPath, name, defaultValue));
}

void saveFlag(const QString& keyPath, const QString& name, bool value)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, keyPath, name, vb::CStr(value));
}

// When no value is stored, this reads as on.
bool receiptNumberOn() { return flag(connectInfoKey(), QStringLiteral("ReceiptNumber"), QStringLiteral("True")); }

}  // namespace vq::entry54::settings

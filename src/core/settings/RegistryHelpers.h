#pragma once
// The registry helpers of the settings store: every machine-wide setting is read and written one
// value at a time through these, as text, with nothing cached. The program and the setup library
// each compile their own copy of this module.

#include "platform/registry/Registry.h"

#include <QString>

namespace vq::core {

using reg::HKEY;
using reg::HKEY_CURRENT_USER;
using reg::HKEY_LOCAL_MACHINE;

// The settings key under HKEY_LOCAL_MACHINE, and its sections.
QString settingsKey();                              // "Software\Sorbex\Vequant"
QString settingsSection(const QString& section);    // settingsKey() + "\" + section
QString databaseSection(int slot);                  // "...\Database<slot>"
QString batchInfoSection(int slot);                 // "...\Database<slot>\BatchInfo"
QString usersSection(int slot);                     // "...\Database<slot>\Users"

// The security values key under HKEY_LOCAL_MACHINE and its four values.
QString securityKey();  // "System\CurrentControlSet\Services\Class\System\10201"
namespace security {
inline const QString AdminPassword = QStringLiteral("007");  // the stored ADMIN password
inline const QString OwnSecurity = QStringLiteral("008");    // "1": the program's own security is on
inline const QString AllowChange = QStringLiteral("009");    // "1": users may change their password
inline const QString AllowSave = QStringLiteral("010");      // "1": users may save their password
}  // namespace security

// The application name of the program's entries in the per-user settings store.
QString perUserApplication();  // "Software\Sorbex\Vequant"

// The value's text; `defaultValue` when the key or the value is missing or the value is not
// text. The text ends before its first NUL character; an existing empty value gives "".
// Raises VbError 75 (with the store's path and the reason) when the store cannot be read.
QString Get_RegValue(HKEY root, const QString& keyPath, const QString& valueName, const QString& defaultValue);
// Writes the value as text, creating the key path first. Raises VbError 75 (with the store's
// path and the reason) when the store cannot be written: the value then keeps what it held. A
// path that cannot be a key is no store failure: such a write does nothing.
void Save_RegValue(HKEY root, const QString& keyPath, const QString& valueName, const QString& text);
// Creates the key path with every missing level. Raises VbError 75 as Save_RegValue.
void Create_RegKey(HKEY root, const QString& keyPath);

// The error number of a settings store that cannot be read or written.
inline constexpr long kSettingsStoreError = reg::kStoreErrorNumber;
// What start-up says about a settings store it cannot use (the reason comes from the store);
// `locked`: another program held it locked past the wait, which no repair mends.
QString settingsStoreProblemText(const QString& reason, bool locked = false);

}  // namespace vq::core

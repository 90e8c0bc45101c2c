#pragma once
// The About box's System Information command: the program's location is read from the registry
// and started; when it is not there, the user is told it is unavailable.

#include "core/settings/RegistryHelpers.h"

#include <QString>

namespace vq::core {

// Reads one value as text into `value`: a REG_SZ value as stored (a trailing NUL dropped), a
// REG_DWORD as "&h" and its hexadecimal digits; any other type leaves `value` as passed. False,
// with `value` emptied, when the key or value is missing or the value holds over 1024 bytes.
// The key is opened for reading only.
bool GetKeyValue(HKEY root, const QString& keyName, const QString& valueName, QString& value);

// Starts System Information from its registered location, or shows "System Information Is
// Unavailable At This Time".
void StartSysInfo();

}  // namespace vq::core

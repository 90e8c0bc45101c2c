#pragma once
// Settings of the installation: the file vequant-defaults.ini beside the program. It holds what
// an administrator chooses when installing (the first ADMIN password, the calculator and help
// viewer programs). The program only reads it.

#include <QString>

namespace vq::shell {

// The file's path: "vequant-defaults.ini" in the program folder.
QString installSettingsFile();

// The setting "Group/Key" of the file; `defaultValue` when the file or the setting is missing.
QString installSetting(const QString& key, const QString& defaultValue = {});

}  // namespace vq::shell

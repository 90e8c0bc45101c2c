/*
 * Reads single values from the ini file in the program folder, building the file's path afresh on
 * each call.
 */
#include "platform/shell/InstallSettings.h"

#include "platform/runtime/MachineFolder.h"

#include <QDir>
#include <QSettings>

namespace vq::shell {

QString installSettingsFile() { return QDir(programFolder()).filePath(QStringLiteral("vequant-defaults.ini")); }

QString installSetting(const QString& key, const QString& defaultValue)
{
    // A new QSettings object is made for each call; none is kept between calls.
    const QSettings file(installSettingsFile(), QSettings::IniFormat);
    return file.value(key, defaultValue).toString();
}

}  // namespace vq::shell

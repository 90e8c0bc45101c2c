#include "platform/runtime/MachineFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vq {

QString machineFolder()
{
    QString path = qEnvironmentVariable("VEQUANT_HOME");
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.local/share/vequant");
    if (!QDir(path).exists() && QDir().mkpath(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);  // this user's only
    return QDir(path).absolutePath();
}

QString machinePath(const QString& relative)
{
    return QDir(machineFolder()).filePath(relative);
}

QString programFolder()
{
    QString env = qEnvironmentVariable("VEQUANT_PROGRAM_DIR");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

}  // namespace vq

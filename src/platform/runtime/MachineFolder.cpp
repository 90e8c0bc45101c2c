/*
 * Finds where this machine's state lives and where the program sits, taking an environment
 * variable first and a fallback after. machinePath builds on machineFolder, so asking for any path
 * inside it creates the machine folder when it is missing. setUpTraces uses machinePath to look
 * for the key file and for a batch file that carries the first-start mark.
 */
#include "platform/runtime/MachineFolder.h"

#include "platform/runtime/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vq {

QString machineFolder()
{
    QString path = qEnvironmentVariable("VEQUANT_HOME");
    if (path.isEmpty())
        path = QDir::homePath() + QStringLiteral("/.local/share/vequant");
    // Folder creation is attempted only when the folder is missing; its result is not used here.
    if (!QDir(path).exists()) makePrivateFolder(path);  // start-up says what cannot be done
    return QDir(path).absolutePath();
}

QString machinePath(const QString& relative)
{
    return QDir(machineFolder()).filePath(relative);
}

QStringList setUpTraces()
{
    QStringList traces;
    const QString key = machinePath(QStringLiteral("machine.key"));
    if (QFileInfo::exists(key)) traces << key;
    QFile batch(machinePath(QStringLiteral("drive_c/autoexec.bat")));
    // A batch file that cannot be opened counts as no trace, the same as one without the mark.
    if (batch.open(QIODevice::ReadOnly) && batch.readAll().contains(kFirstStartBatchMark)) traces << batch.fileName();
    return traces;
}

QString programFolder()
{
    QString env = qEnvironmentVariable("VEQUANT_PROGRAM_DIR");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

}  // namespace vq

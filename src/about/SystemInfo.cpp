#include "about/SystemInfo.h"

#include "core/program/ProgramInfo.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/DrivePath.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBox.h"

#include <QFileInfo>

namespace vq::core {

namespace {

// A registered location as a path of this system: "c:\..." lies in the drive folder, anything
// else is taken as it is.
QString hostPath(const QString& registered)
{
    return shell::mapDrivePath(registered).value_or(registered);
}

// The registered command: the full path of the first location, started as it is; else the
// folder of the second location with "\MSINFO32.EXE", when that file exists; else "".
QString registeredSystemInfo()
{
    QString command;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), command))
        return command;
    QString folder;
    if (!GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                     QStringLiteral("MSINFO"), folder))
        return {};
    const QString program = folder + QStringLiteral("\\MSINFO32.EXE");
    return QFileInfo(hostPath(program)).isFile() ? program : QString();
}

}  // namespace

bool GetKeyValue(HKEY root, const QString& keyName, const QString& valueName, QString& value)
{
    const auto key = reg::openKey(root, keyName, reg::Access::Read);
    if (!key) {
        value.clear();
        return false;
    }
    const auto stored = key->queryValue(valueName);
    if (!stored || stored->data.size() > 1024) {
        value.clear();
        return false;
    }
    switch (stored->type) {
    case reg::ValueType::String: {
        QString text = stored->text();
        if (text.endsWith(QChar(0))) text.chop(1);
        value = text;
        break;
    }
    case reg::ValueType::DWord:
        value = QStringLiteral("&h") + QString::number(stored->dwordValue(), 16).toUpper();
        break;
    default:
        break;
    }
    return true;
}

void StartSysInfo()
{
    try {
        const QString command = registeredSystemInfo();
        if (!command.isEmpty()) {
            shell::shell().startProgram(hostPath(command), {});
            return;
        }
    } catch (const VbError&) {
        // Not startable: the same message as when it is not registered.
    }
    ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), ui::style::OKOnly, programName());
}

}  // namespace vq::core

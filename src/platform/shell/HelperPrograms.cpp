#include "platform/shell/HelperPrograms.h"

#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/InstallSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vq::shell {

namespace {

// An absolute path as it is, a bare name looked up on PATH.
QString resolveProgram(const QString& configured)
{
    if (configured.isEmpty()) return {};
    if (QFileInfo(configured).isAbsolute()) return configured;
    if (configured.contains(u'/')) return {};  // relative paths are not looked up
    return QStandardPaths::findExecutable(configured);
}

[[noreturn]] void notFound(const QString& what) { throw VbError::standard(err::FileNotFound, what); }

}  // namespace

QString helpFilePath(const QString& helpFileName)
{
    QString name = helpFileName;
    if (name.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) name.chop(4);
    return QDir(programFolder()).filePath(name + QStringLiteral(".html"));
}

QString helpViewerProgram()
{
    const QString configured = installSetting(QStringLiteral("Programs/HelpViewer")).trimmed();
    if (!configured.isEmpty()) return resolveProgram(configured);
    return QDir(programFolder()).filePath(QStringLiteral("vqhelp"));
}

std::shared_ptr<StartedProcess> startHelpViewer(const QString& helpFileName)
{
    const QString viewer = helpViewerProgram();
    if (viewer.isEmpty()) notFound(QStringLiteral("help viewer"));
    return shell().startProgram(viewer, {helpFilePath(helpFileName)});
}

QString calculatorProgram()
{
    const QString configured = installSetting(QStringLiteral("Programs/Calculator")).trimmed();
    if (!configured.isEmpty()) return resolveProgram(configured);
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

std::shared_ptr<StartedProcess> startCalculator()
{
    const QString calculator = calculatorProgram();
    if (calculator.isEmpty()) notFound(QStringLiteral("calculator"));
    return shell().startProgram(calculator, {});
}

bool openWebAddress(const QString& address) { return shell().openAddress(QUrl(address)); }

}  // namespace vq::shell

/*
 * Finds and starts the two helper programs, the help viewer and the calculator. Each program's
 * path comes from its install setting when that is set, resolved by resolveProgram, and otherwise
 * from a default: "vqhelp" in the program folder, or the first of the usual calculators found on
 * PATH. Each start goes through shell(), so a test shell installed with setShell sees the call in
 * place of a real start. An empty path ends in a FileNotFound VbError before the shell is asked at
 * all.
 */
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
    // A relative path such as "tools/calc" gives empty rather than being resolved against the
    // working folder; only bare names are searched on PATH.
    if (configured.contains(u'/')) return {};  // relative paths are not looked up
    return QStandardPaths::findExecutable(configured);
}

[[noreturn]] void notFound(const QString& what) { throw VbError::standard(err::FileNotFound, what); }

}  // namespace

QString helpFilePath(const QString& helpFileName)
{
    QString name = helpFileName;
    // The suffix is matched in any case: "Vequant Help.CHM" becomes "Vequant Help.html", and
    // "guide" with no suffix becomes "guide.html".
    if (name.endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)) name.chop(4);
    return QDir(programFolder()).filePath(name + QStringLiteral(".html"));
}

QString helpViewerProgram()
{
    const QString configured = installSetting(QStringLiteral("Programs/HelpViewer")).trimmed();
    // A setting that cannot be resolved gives empty, and startHelpViewer then raises; the default
    // "vqhelp" is not tried in that case.
    if (!configured.isEmpty()) return resolveProgram(configured);
    return QDir(programFolder()).filePath(QStringLiteral("vqhelp"));
}

std::shared_ptr<StartedProcess> startHelpViewer(const QString& helpFileName)
{
    const QString viewer = helpViewerProgram();
    if (viewer.isEmpty()) notFound(QStringLiteral("help viewer"));
    return shell().startProgram(viewer, {helpFilePath(helpFileName)});
}

namespace {

// The order is the search order: the first name found on PATH wins.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"};
const QString kCalculatorSetting = QStringLiteral("Programs/Calculator");

}  // namespace

QString calculatorProgram()
{
    const QString configured = installSetting(kCalculatorSetting).trimmed();
    // As with the viewer, a setting that is set but not found is never replaced by a search of the
    // list below.
    if (!configured.isEmpty()) return resolveProgram(configured);
    for (const char* name : kCalculators) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

std::shared_ptr<StartedProcess> startCalculator()
{
    const QString calculator = calculatorProgram();
    if (calculator.isEmpty()) {
        // The setting is read again only to choose the message: no calculator set, or the one set
        // was not found.
        const QString configured = installSetting(kCalculatorSetting).trimmed();
        QStringList names;
        for (const char* name : kCalculators) names << QString::fromLatin1(name);
        throw VbError(err::FileNotFound,
                      configured.isEmpty()
                          ? QStringLiteral("No calculator was found: none of %1 is installed.").arg(names.join(QStringLiteral(", ")))
                          : QStringLiteral("The calculator \"%1\" that %2 names in %3 was not found.")
                                .arg(configured, kCalculatorSetting, installSettingsFile()),
                      QStringLiteral("calculator"));
    }
    try {
        return shell().startProgram(calculator, {});
    } catch (const VbError& e) {
        throw VbError(e.number(), QStringLiteral("The calculator \"%1\" could not be started.").arg(calculator),
                      QStringLiteral("calculator"));
    }
}

QString calculatorRemedy()
{
    return QStringLiteral("Install a calculator (xcalc comes with the package x11-apps: sudo apt-get install x11-apps), "
                          "or name the calculator to start under %1 in %2, then restart Vequant.")
        .arg(kCalculatorSetting, installSettingsFile());
}

// The text is passed to QUrl as it is, and the result is whatever the installed shell reports.
bool openWebAddress(const QString& address) { return shell().openAddress(QUrl(address)); }

}  // namespace vq::shell

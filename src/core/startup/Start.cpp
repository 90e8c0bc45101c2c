#include "core/startup/Start.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/passwords/StoredPassword.h"
#include "core/settings/DefaultSettings.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/registry/AnsiText.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/PrivateFiles.h"
#include "platform/runtime/VbError.h"
#include "platform/shell/DrivePath.h"
#include "platform/shell/InstallSettings.h"
#include "platform/shell/Shell.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"

#include <QFile>
#include <QFileInfo>

namespace vq::core {

namespace {

std::function<void()>& loginLauncher()
{
    static std::function<void()> launcher;
    return launcher;
}

// The ADMIN password of a new machine, in its stored form: the installation's setting (there
// is no password built into the program). Empty when the setting is missing.
QString defaultAdminPassword()
{
    return passwords::storeComparable(shell::installSetting(QStringLiteral("FirstRun/AdminPassword")));
}

// What the program keeps on this machine, made its user's alone (an older installation or an
// installer may have left it readable by others). "" when done, else what cannot be done.
QString makeLocalStatePrivate()
{
    for (const QString& folder : {machineFolder(), machinePath(QStringLiteral("site")),
                                  machinePath(QStringLiteral("PDF Receipts"))}) {
        if (!QFileInfo(folder).isDir() && folder != machineFolder()) continue;
        const QString problem = makePrivateFolder(folder);
        if (!problem.isEmpty()) return problem;
    }
    const QString store = reg::registryFile();
    for (const QString& file : {store, store + QStringLiteral("-wal"), store + QStringLiteral("-shm"),
                                passwords::machineKeyFile()}) {
        const QString problem = makePrivateFile(file);
        if (!problem.isEmpty()) return problem;
    }
    return {};
}

// Adds the ERP runtime folder to the search path of "c:\autoexec.bat", after what it holds. A
// batch file that cannot be written is left as it is: start-up goes on without it.
void appendBatchFileLines()
{
    const auto path = shell::mapDrivePath(QStringLiteral("c:\\autoexec.bat"));
    if (!path) return;
    QFile file(*path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    for (const char* line : {" ", kFirstStartBatchMark, "SET PATH=C:\\PROGRA~1\\ACCPAC\\RUNTIME;%PATH%"})
        file.write(reg::toAnsi(QString::fromLatin1(line) + QStringLiteral("\r\n")));
}

// A settings store missing where Vequant was set up before: made anew, it would be a first start
// that nobody is told of (no company, and the installation's ADMIN password). "" when the store
// is there, or nothing says the machine was set up.
QString missingStoreProblem()
{
    const QString store = reg::registryFile();
    if (QFileInfo::exists(store)) return {};
    const QStringList traces = setUpTraces();
    if (traces.isEmpty()) return {};
    return QStringLiteral("The settings store %1 is missing, but Vequant was set up on this machine before (%2 %3 "
                          "there).\r\n\n"
                          "Restore %4 from a backup and start Vequant again. To set Vequant up anew instead, with its "
                          "companies, users and passwords entered again, move %2 away first.\r\n\n"
                          "The program will now be terminated.")
        .arg(store, traces.join(QStringLiteral(" and ")), traces.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             QFileInfo(store).fileName());
}

bool firstStart()
{
    return Get_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), QStringLiteral("Version"), QString()).isEmpty();
}

// The first start on a machine: security defaults, batch file, default settings tree.
void doFirstRunWork()
{
    // The hash is made before the store is locked: it takes a while.
    QString admin;
    try {
        admin = defaultAdminPassword();
    } catch (const VbError&) {
        // Without its hash the value stays absent, as any value that could not be written.
    }
    reg::WriteBatch batch;  // the whole first setup flushed once
    // Two copies started together on a new machine: the one that waited for the other's batch
    // finds the work done.
    if (batch.active() && !firstStart()) return;
    Create_RegKey(HKEY_LOCAL_MACHINE, securityKey());
    if (!admin.isEmpty()) Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AdminPassword, admin);
    Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::OwnSecurity, QStringLiteral("0"));
    Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AllowChange, QStringLiteral("0"));
    Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AllowSave, QStringLiteral("0"));
    appendBatchFileLines();
    Write_DefaultSettings();
}

}  // namespace

void setLoginWindowLauncher(std::function<void()> launcher) { loginLauncher() = std::move(launcher); }

void Main()
{
    const QString privacyProblem = makeLocalStatePrivate();
    if (!privacyProblem.isEmpty()) {
        ui::MsgBox(QStringLiteral("Vequant keeps its settings, passwords and receipts for this user alone, but %1.\r\n\n"
                                  "The program will now be terminated.")
                       .arg(privacyProblem),
                   ui::style::OKOnly + ui::style::Critical, QStringLiteral("Private Files Error"));
        ui::endProgram(1);
        return;
    }

    if (const QString missing = missingStoreProblem(); !missing.isEmpty()) {
        ui::MsgBox(missing, ui::style::OKOnly + ui::style::Critical, QStringLiteral("Settings Store Missing"));
        ui::endProgram(1);
        return;
    }

    // A settings store that cannot be used is said at once: every setting would read as its
    // default and every write would be lost.
    const QString storeProblem = reg::checkRegistry();
    if (!storeProblem.isEmpty()) {
        ui::MsgBox(settingsStoreProblemText(storeProblem, reg::lastFailureIsLock()), ui::style::OKOnly + ui::style::Critical,
                   QStringLiteral("Settings Store Error"));
        ui::endProgram(1);
        return;
    }

    Move_OldSettings();
    Offer_OldSettings();

    if (Get_WindowsVersion() == QStringLiteral("Windows XP")) {
        g_bolWinXP = true;
        Init_CommonControls();
    }

    // A machine where the program never ran has no Version; the migration writes one, so moved
    // settings are never overwritten by the defaults.
    try {
        if (firstStart()) doFirstRunWork();
    } catch (const VbError& e) {
        if (e.number() != kSettingsStoreError) throw;
        ErrorMessenger(e, QStringLiteral("modStart.Main"));
        ui::endProgram(1);
        return;
    }

    if (loginLauncher()) loginLauncher()();
}

QString Get_WindowsVersion()
{
    shell::OsVersionInfo info;
    info.size = 148;
    shell::shell().queryVersion(info);  // a failed query leaves the record zero: platform 0

    const auto major = info.majorVersion;
    const auto minor = info.minorVersion;
    switch (info.platformId) {
    case shell::platform::Win32s:
        return QStringLiteral("Microsoft Win32s");
    case shell::platform::Windows:
        if (major != 4) return {};
        if (minor == 0) return QStringLiteral("Windows 95");
        if (minor == 10) return QStringLiteral("Windows 98");
        if (minor == 90) return QStringLiteral("Windows Millennium Edition");
        return {};
    case shell::platform::WindowsNT:
        if (major == 6) return QStringLiteral("Vista/Server 2008");
        if (major == 5) {
            if (minor == 0) return QStringLiteral("Windows 2000");
            if (minor == 1) return QStringLiteral("Windows XP");
            if (minor == 2) return QStringLiteral("Windows Server 2003 Family");
            return {};
        }
        if (major <= 4) return QStringLiteral("Windows NT");
        return {};
    default:
        return {};
    }
}

bool Init_CommonControls()
{
    try {
        shell::shell().initCommonControls({8, 0x200});  // its own answer is not looked at
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace vq::core

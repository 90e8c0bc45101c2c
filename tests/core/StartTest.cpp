/*
 * Drives Main, the start-up sequence, against a recording shell, message box and registry
 * observer. The fixture logs each registry write as "path|name", together with the batch file's
 * content at that moment. It logs the login window's showing as "login". With these logs the tests
 * check the order of first-start work (security values, then the batch lines, then the default
 * tree, then login) and that later starts write nothing. Other tests cover version names, the XP
 * flag, moving older settings in and tightening file modes. They also cover the cases where Main
 * shows a critical box and exits with 1 instead of showing the login window.
 */
#include "CoreTestSupport.h"
#include "core/Globals.h"
#include "core/passwords/StoredPassword.h"
#include "core/startup/Start.h"
#include "platform/registry/UserSettings.h"
#include "platform/shell/DrivePath.h"
#include "platform/shell/InstallSettings.h"

#include "platform/runtime/MachineFolder.h"
#include "support/StoreTroubles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vq::core;
using vq::shell::RecordingShell;
using vq::test::machineValue;

namespace {

// The lines the first start appends to the batch file, in CR LF form; a second start must not
// append them again.
const QByteArray kBatchLines = " \r\nREM Added by the Vequant Installation program:\r\n"
                               "SET PATH=C:\\PROGRA~1\\ACCPAC\\RUNTIME;%PATH%\r\n";

QString batchFile() { return vq::shell::driveFolder() + "/autoexec.bat"; }

QByteArray batchContent()
{
    QFile f(batchFile());
    // Gives an empty array when the file is missing or cannot be opened, as before the first
    // start.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records the registry writes and the login window's showing, in order.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bolWinXP = false;
        // Hooked before Main runs, so the login and every registry write land in one ordered list.
        setLoginWindowLauncher([this] { events.push_back("login"); });
        vq::reg::setWriteObserver([this](vq::reg::HKEY, const QString& path, const QString& name) {
            events.push_back(path + "|" + name);
            // A snapshot per write lets a test see whether the batch lines were already added when
            // that write happened.
            batchAtWrite.push_back(batchContent());
        });
    }
    void TearDown() override
    {
        // Unhooked because the callbacks capture this fixture and must not run after it is gone.
        vq::reg::setWriteObserver(nullptr);
        setLoginWindowLauncher(nullptr);
        g_bolWinXP = false;
    }
    void clearEvents()
    {
        events.clear();
        batchAtWrite.clear();
    }

    std::vector<QString> events;
    std::vector<QByteArray> batchAtWrite;
};

TEST_F(StartTest, WindowsVersionNames)
{
    struct Case {
        std::uint32_t platform, major, minor;
        const char* name;
    };
    // Only the listed triples have names; other minors, majors above 6 and other platforms give
    // empty text, while minors 0 and 3 under major 6 share one name.
    const Case cases[] = {
        {0, 3, 1, "Microsoft Win32s"},
        {1, 4, 0, "Windows 95"},
        {1, 4, 10, "Windows 98"},
        {1, 4, 90, "Windows Millennium Edition"},
        {1, 4, 3, ""},
        {1, 5, 0, ""},
        {2, 6, 0, "Vista/Server 2008"},
        {2, 6, 3, "Vista/Server 2008"},
        {2, 5, 0, "Windows 2000"},
        {2, 5, 1, "Windows XP"},
        {2, 5, 2, "Windows Server 2003 Family"},
        {2, 5, 3, ""},
        {2, 4, 0, "Windows NT"},
        {2, 3, 51, "Windows NT"},
        {2, 7, 0, ""},
        {2, 10, 0, ""},
        {3, 5, 1, ""},
        {vq::shell::platform::Linux, 6, 1, ""},
    };
    auto& shell = vq::test::shellCalls();
    for (const auto& c : cases) {
        shell.version = RecordingShell::windowsVersion(c.platform, c.major, c.minor);
        EXPECT_EQ(Get_WindowsVersion(), QString::fromLatin1(c.name)) << c.platform << " " << c.major << "." << c.minor;
    }
    // A failed query leaves the record zero: platform 0.
    shell.version.reset();
    EXPECT_EQ(Get_WindowsVersion(), "Microsoft Win32s");
    // The size passed to the last version query is checked as well.
    EXPECT_EQ(shell.versionQuerySizes.back(), 148u);
}

TEST_F(StartTest, OnlyWindowsXpSetsTheFlagAndPreparesTheCommonControls)
{
    auto& shell = vq::test::shellCalls();
    // Only platform 2 with version 5.1 counts; 5.2 leaves the flag off and the controls untouched.
    shell.version = RecordingShell::windowsVersion(2, 5, 2);
    Main();
    EXPECT_FALSE(g_bolWinXP);
    EXPECT_TRUE(shell.controlInits.empty());

    shell.version = RecordingShell::windowsVersion(2, 5, 1);
    shell.failCommonControls = true;  // its answer is not looked at
    Main();
    EXPECT_TRUE(g_bolWinXP);
    ASSERT_EQ(shell.controlInits.size(), 1u);
    EXPECT_EQ(shell.controlInits[0].size, 8u);
    EXPECT_EQ(shell.controlInits[0].classes, 0x200u);
    // Still returns true, though the shell was set to fail.
    EXPECT_TRUE(Init_CommonControls());
}

TEST_F(StartTest, FirstStartWritesSecurityValuesThenBatchFileThenSettingsTree)
{
    // A one-line batch file exists before the first start, so the lines must be appended after it,
    // not replace it.
    QDir().mkpath(vq::shell::driveFolder());
    {
        QFile f(batchFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("@ECHO OFF\r\n");
    }
    Main();

    ASSERT_GE(events.size(), 5u);
    const QString sec = securityKey();
    EXPECT_EQ(events[0], sec + "|007");
    EXPECT_EQ(events[1], sec + "|008");
    EXPECT_EQ(events[2], sec + "|009");
    EXPECT_EQ(events[3], sec + "|010");
    EXPECT_EQ(events[4], settingsKey() + "|Version");
    // The snapshot at the fourth write, "010", shows the file untouched, and the one at the
    // Version write shows the lines added, so the batch work falls between the security values and
    // the tree.
    EXPECT_EQ(batchAtWrite[3], "@ECHO OFF\r\n") << "no batch lines before the security values";
    EXPECT_EQ(batchAtWrite[4], "@ECHO OFF\r\n" + kBatchLines) << "batch lines before the settings tree";
    EXPECT_EQ(events.back(), "login");
    // 4 security values, the 336 default values and the login: nothing else happens.
    EXPECT_EQ(events.size(), 4u + 336u + 1u);

    for (const char* name : {"008", "009", "010"}) EXPECT_EQ(machineValue(sec, name), "0") << name;
    // The ADMIN password is the installation's setting, stored as a hash only.
    const QString admin = vq::shell::installSetting("FirstRun/AdminPassword");
    // The length is checked so that the contains test below looks for a real text.
    EXPECT_EQ(admin.size(), 5);
    const QString stored = machineValue(sec, "007");
    EXPECT_FALSE(stored.contains(admin));
    // The stored value does not contain the password, yet verifies against it.
    EXPECT_TRUE(vq::passwords::verify(admin, stored));
    // Nothing configured yet.
    EXPECT_EQ(machineValue(settingsSection("ConnectInfo"), "Configured"), "False");
    EXPECT_EQ(machineValue(databaseSection(1), "DB1"), "");
}

TEST_F(StartTest, SecondStartRewritesNothing)
{
    Main();
    clearEvents();
    Main();
    // The second start finds its earlier work and writes nothing; the batch file, made by the
    // first start because none existed, holds the lines once.
    EXPECT_EQ(events, std::vector<QString>{"login"});
    EXPECT_EQ(batchContent(), kBatchLines);
}

TEST_F(StartTest, UnwritableBatchFileDoesNotStopStartUp)
{
    // A folder at the file's path makes the batch write fail, yet the tree is written in full and
    // login follows.
    QDir().mkpath(batchFile());  // a folder where the file should be
    Main();
    EXPECT_EQ(machineValue(settingsKey(), "Version"), "4.1.2");
    EXPECT_EQ(vq::test::countValues(HKEY_LOCAL_MACHINE, settingsKey()), 336);
    EXPECT_EQ(events.back(), "login");
    // The next start finds the tree and does not try again.
    clearEvents();
    Main();
    EXPECT_EQ(events, std::vector<QString>{"login"});
}

TEST_F(StartTest, WithoutTheInstallationSettingNoAdminPasswordIsStored)
{
    QTemporaryDir programFolder;
    const QByteArray saved = qgetenv("VEQUANT_PROGRAM_DIR");
    // An empty program folder holds no installation setting. The variable is restored after Main,
    // and unset when it had been empty, because qputenv would leave it set to nothing.
    qputenv("VEQUANT_PROGRAM_DIR", programFolder.path().toLocal8Bit());
    Main();
    qputenv("VEQUANT_PROGRAM_DIR", saved);
    if (saved.isEmpty()) qunsetenv("VEQUANT_PROGRAM_DIR");
    EXPECT_EQ(machineValue(securityKey(), "007"), "<none>");
    EXPECT_EQ(machineValue(securityKey(), "008"), "0");
    EXPECT_EQ(machineValue(settingsKey(), "Version"), "4.1.2");
}

TEST_F(StartTest, MovedOlderSettingsAreNotOverwrittenByTheDefaults)
{
    const QString app = "Sorbex\\Vequant";
    // An older tree in the user settings, version 3.0.1, is present before the first start; Main
    // moves its values in and writes the current version without laying the defaults over them.
    vq::reg::saveSetting("Sorbex", "Vequant", "Version", "3.0.1");
    vq::reg::saveSetting(app, "Database1", "DB1", "SAMLTD");
    vq::reg::saveSetting(app, "ReceiptStyle", "3panel", "False");
    Main();
    EXPECT_EQ(machineValue(databaseSection(1), "DB1"), "SAMLTD");
    EXPECT_EQ(machineValue(settingsSection("ReceiptStyle"), "3panel"), "False");
    EXPECT_EQ(machineValue(settingsKey(), "Version"), "4.1.2");
    // The first-run work did not run.
    EXPECT_FALSE(vq::reg::openKey(HKEY_LOCAL_MACHINE, securityKey()));
    EXPECT_FALSE(QFile::exists(batchFile()));
    EXPECT_EQ(events.back(), "login");
}

// The permission bits of a path, or -1 when stat fails.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

TEST_F(StartTest, WhatOthersCouldReadIsMadeTheUsersAloneAtStart)
{
    // A machine an older installation left readable by everyone.
    Main();
    // Seals a value so that the machine key file exists and its mode can be loosened too.
    vq::passwords::storeRecoverable("SECRET");  // the machine key
    const QString home = vq::test::machineHome();
    const QString site = vq::machinePath("site");
    const QString receipts = vq::machinePath("PDF Receipts");
    for (const QString& folder : {site, receipts}) ASSERT_TRUE(QDir().mkpath(folder));
    // Closed so that the next Main opens the store again.
    vq::reg::closeRegistry();
    // 0755 and 0644 leave folders and files readable by everyone.
    for (const QString& folder : {home, site, receipts}) ::chmod(QFile::encodeName(folder).constData(), 0755);
    for (const QString& file : {vq::reg::registryFile(), vq::passwords::machineKeyFile()})
        ::chmod(QFile::encodeName(file).constData(), 0644);

    clearEvents();
    // The second start tightens every folder to 0700 and every file to 0600 without a message, and
    // the key still works afterwards.
    Main();
    EXPECT_EQ(events.back(), "login");
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    for (const QString& folder : {home, site, receipts}) EXPECT_EQ(modeOf(folder), 0700) << folder.toStdString();
    for (const QString& file : {vq::reg::registryFile(), vq::passwords::machineKeyFile()})
        EXPECT_EQ(modeOf(file), 0600) << file.toStdString();
    EXPECT_EQ(vq::passwords::recover(vq::passwords::storeRecoverable("AGAIN")), "AGAIN") << "the key is used again";
}

TEST_F(StartTest, AMachineFolderDeepDownIsMadeWithEveryNewLevelPrivate)
{
    const QByteArray saved = qgetenv("VEQUANT_HOME");
    const QString top = vq::test::machineHome() + "/a";
    qputenv("VEQUANT_HOME", QFile::encodeName(top + "/b/c"));
    // With 022, new folders would come out 0755; each level made must still be 0700 and the store
    // 0600.
    const mode_t savedMask = ::umask(022);  // the usual mask, which leaves new folders readable
    Main();
    ::umask(savedMask);
    EXPECT_EQ(events.back(), "login");
    for (const QString& level : {top, top + "/b", top + "/b/c"}) EXPECT_EQ(modeOf(level), 0700) << level.toStdString();
    EXPECT_EQ(modeOf(top + "/b/c/registry.db"), 0600);
    // Closed before the home is restored, so the next test does not keep the deep store open.
    vq::reg::closeRegistry();
    qputenv("VEQUANT_HOME", saved);
}

TEST_F(StartTest, WhatCannotBeMadePrivateIsSaidAndTheProgramEnds)
{
    Main();
    // The ERP site belongs to another user, who left it readable by everyone.
    const QString site = vq::machinePath("site");
    ASSERT_TRUE(QDir().mkpath(site));
    ::chmod(QFile::encodeName(site).constData(), 0755);
    // With the folder given to another uid, Main cannot change its mode; chown needs root, so
    // other runs skip.
    if (::chown(QFile::encodeName(site).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only a test run as root can give a folder to another user";
    clearEvents();
    vq::test::messageBoxes().clear();
    {
        vq::test::ModesBind modes;
        Main();
    }
    ::chown(QFile::encodeName(site).constData(), ::getuid(), ::getgid());
    // No login: Main shows one critical box naming the folder and the chmod command, then exits
    // with 1.
    EXPECT_TRUE(std::find(events.begin(), events.end(), "login") == events.end());
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    const auto& box = vq::test::messageBoxes().last();
    EXPECT_EQ(box.title, "Private Files Error");
    EXPECT_EQ(box.icon, vq::ui::Icon::Critical);
    EXPECT_TRUE(box.text.contains("the folder " + site + " can be read by other users of this computer"))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("chmod 700 \"" + site + "\"")) << box.text.toStdString();
    EXPECT_EQ(vq::test::exitCalls().back(), 1);
}

// A settings store deleted before start where Vequant was set up (its machine key, the lines its
// first start wrote) is told, with what to restore, and not made anew: a new one would be a first
// start nobody is told of, with no company and the installation's ADMIN password.
TEST_F(StartTest, AMissingSettingsStoreWhereVequantWasSetUpIsToldAndNotMadeAnew)
{
    Main();
    vq::passwords::storeRecoverable("SECRET");  // a sealed password: the machine key is made
    const QString store = vq::reg::registryFile();
    const QString key = vq::passwords::machineKeyFile();
    struct Case {
        const char* what;
        bool keyThere;
        bool batchThere;
    };
    // The first case keeps the key; the second also removes it, leaving only the batch lines as a
    // sign of an earlier set-up.
    for (const Case& c : {Case{"key and batch lines", true, true}, Case{"batch lines alone", false, true}}) {
        SCOPED_TRACE(c.what);
        vq::reg::closeRegistry();
        // The store and its side files with the -wal and -shm suffixes are removed, so nothing of
        // it remains.
        for (const char* part : {"", "-wal", "-shm"}) QFile::remove(store + part);
        if (!c.keyThere) QFile::remove(key);
        clearEvents();
        vq::test::messageBoxes().clear();
        Main();
        EXPECT_TRUE(std::find(events.begin(), events.end(), "login") == events.end());
        EXPECT_FALSE(QFile::exists(store)) << "no store made";
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        const auto& box = vq::test::messageBoxes().last();
        EXPECT_EQ(box.title, "Settings Store Missing");
        EXPECT_EQ(box.icon, vq::ui::Icon::Critical);
        // The box lists what was found, the key and the batch file or the batch file alone, with
        // "are" or "is" to match.
        const QString traces = c.keyThere ? key + " and " + batchFile() + " are" : batchFile() + " is";
        EXPECT_EQ(box.text, QString("The settings store %1 is missing, but Vequant was set up on this machine before "
                                    "(%2 there).\r\n\n"
                                    "Restore registry.db from a backup and start Vequant again. To set Vequant up anew "
                                    "instead, with its companies, users and passwords entered again, move %3 away "
                                    "first.\r\n\n"
                                    "The program will now be terminated.")
                                .arg(store, traces, c.keyThere ? key + " and " + batchFile() : batchFile()));
        EXPECT_EQ(vq::test::exitCalls().back(), 1);
    }
    // Moved away as the box says: a first start.
    QFile::remove(batchFile());
    clearEvents();
    Main();
    EXPECT_EQ(events.back(), "login");
    EXPECT_EQ(machineValue(settingsKey(), "Version"), "4.1.2");
}

// Settings of an older version that came after the first start (another user of the machine used
// it) are said at start-up. While no company is set up here they are moved in when the
// administrator agrees; with companies here, what to do is said.
TEST_F(StartTest, OlderSettingsThatCameAfterTheFirstStartAreSaidAndMovedInWhenAgreed)
{
    Main();  // the first start: nothing configured
    // Saves an older tree with version 3.0.1 and two companies in the user settings.
    const auto olderTree = [] {
        vq::reg::saveSetting("Sorbex", "Vequant", "Version", "3.0.1");
        vq::reg::saveSetting("Sorbex\\Vequant", "Database1", "DB1", "SAMLTD");
        vq::reg::saveSetting("Sorbex\\Vequant", "Database2", "DB2", "SAMINC");
    };
    olderTree();
    const QString found = "Settings of an older version of Vequant (3.0.1, companies SAMLTD, SAMINC) were found for "
                          "this user. They came after Vequant was set up here, so they were not moved in.";
    // No comes first, so the tree stays and the next pass meets it again; Yes then moves it in,
    // filling DB1.
    for (const vq::ui::Answer answer : {vq::ui::Answer::No, vq::ui::Answer::Yes}) {
        clearEvents();
        vq::test::messageBoxes().clear();
        vq::test::messageBoxes().answerNext(answer);
        Main();
        EXPECT_EQ(events.back(), "login");
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        const auto& box = vq::test::messageBoxes().last();
        EXPECT_EQ(box.title, "Vequant - Older Settings");
        EXPECT_EQ(box.buttons, vq::ui::Buttons::YesNo);
        EXPECT_EQ(box.text, found + "\r\n\nNo company is set up here yet. Move them in now? They take the place of "
                                    "this machine's settings (the ADMIN password stays).");
        EXPECT_EQ(machineValue(databaseSection(1), "DB1"), answer == vq::ui::Answer::Yes ? "SAMLTD" : "");
    }
    // Moving in removes the older tree, so the following start has nothing to report.
    EXPECT_EQ(vq::reg::getSetting("Sorbex", "Vequant", "Version"), "") << "the older tree is gone";
    clearEvents();
    vq::test::messageBoxes().clear();
    Main();
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty()) << "nothing left to say";

    // Another older tree, with companies here: said, with how to bring it over.
    olderTree();
    Main();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(vq::test::messageBoxes().last().text,
              found + "\r\n\nThey would take the place of the companies set up here (SAMLTD, SAMINC). To bring them "
                      "over, remove those companies in Company Setup and start Vequant again: the older settings are "
                      "then offered again.");
    EXPECT_EQ(vq::test::messageBoxes().last().buttons, vq::ui::Buttons::OKOnly);
}

}  // namespace

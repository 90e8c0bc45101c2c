// A settings store that cannot be used: start-up says so with the file and the reason and ends
// without touching the file; a read or write that fails later raises the settings store error.

#include "CoreTestSupport.h"
#include "core/settings/DefaultSettings.h"
#include "core/startup/Start.h"
#include "platform/com/CreateObject.h"
#include "platform/registry/UserSettings.h"

#include "support/StoreTroubles.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vq::core;
using vq::test::fileBytes;

namespace {

// A machine where the program ran before: the default tree, checkpointed into the file.
void usedMachine()
{
    // Writing a value and then the default tree leaves a populated store. Closing the registry
    // afterwards means the next use reopens the file, so each case starts from what is on disk and
    // not from a connection the test still holds.
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "4.1.2");
    Write_DefaultSettings();
    vq::reg::closeRegistry();
}

// Replaces the login window with a flag, so a test can tell whether start-up got as far as the
// login. TearDown puts the launcher back and gives the owner read, write and execute on the
// machine home again, because the read-only case takes write away.
class StoreAtStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        setLoginWindowLauncher([this] { loginShown = true; });
    }
    void TearDown() override
    {
        setLoginWindowLauncher(nullptr);
        // This runs even when a case fails partway through. Without it, a home left read-only
        // would stop later tests from writing their store.
        QFile::setPermissions(vq::test::machineHome(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool loginShown = false;
};

TEST_F(StoreAtStart, AStoreThatCannotBeUsedIsReportedAndLeftAlone)
{
    const QString file = vq::reg::registryFile();
    struct Case {
        const char* name;
        std::function<bool()> spoil;  // false: the case could not be set up
        const char* reason;           // part of what the box says
    };
    // Each case spoils a freshly written store in one way and names words the error box must
    // contain. The fourth case builds a valid SQLite file whose tables are not the expected ones.
    // The fifth takes write away from both the file and its directory, so SQLite cannot create a
    // journal beside the file.
    const Case cases[] = {
        {"damaged", [&] { return vq::test::damageFile(file, 0, 100); }, "not a database"},
        {"cut short", [&] { return vq::test::damageFile(file, 0, 0, QFileInfo(file).size() / 2); }, "malformed"},
        {"cut to nothing", [&] { return vq::test::damageFile(file, 0, 0, 0); }, "the file is empty"},
        {"another program's tables", [&] {
             // A sound SQLite file in the rollback-journal mode, with tables of its own.
             QFile::remove(file);
             // Removing the file first makes sqlite3_open create a new one. The lambda is true
             // only if both CREATE statements ran, so the ASSERT below stops the case when setup
             // failed.
             sqlite3* db = nullptr;
             sqlite3_open(QFile::encodeName(file).constData(), &db);
             const bool made = sqlite3_exec(db, "CREATE TABLE reg_keys (x); CREATE TABLE notes (y)", nullptr,
                                            nullptr, nullptr) == SQLITE_OK;
             sqlite3_close(db);
             return made;
         }, "not a Vequant settings store"},
        {"read-only", [&] {
             return QFile::setPermissions(file, QFile::ReadOwner) &&
                    QFile::setPermissions(vq::test::machineHome(), QFile::ReadOwner | QFile::ExeOwner);
         }, "readonly"},
    };
    // Each pass starts from the same state. It restores the home's permissions, which the
    // read-only case removed, closes the registry, deletes and rewrites the store, and then spoils
    // it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::setPermissions(vq::test::machineHome(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        vq::reg::closeRegistry();
        QFile::remove(file);
        usedMachine();
        ASSERT_TRUE(c.spoil());
        // The snapshot is taken after spoiling, so the comparison at the end shows that start-up
        // wrote nothing to the file, not even a repair.
        const QByteArray before = fileBytes(file);
        vq::test::messageBoxes().clear();
        loginShown = false;
        // Exit calls are recorded rather than carried out. Counting from the current size lets the
        // checks below find exactly one new exit from this run.
        const std::size_t exits = vq::test::exitCalls().size();
        {
            vq::test::ModesBind modes;
            Main();
        }
        // Exactly one box is allowed. None would mean the failure went unreported; more than one
        // would mean start-up carried on past it.
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        const auto& box = vq::test::messageBoxes().last();
        EXPECT_EQ(box.title, "Settings Store Error");
        EXPECT_EQ(box.icon, vq::ui::Icon::Critical);
        EXPECT_TRUE(box.text.contains(file)) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
        EXPECT_FALSE(loginShown);
        ASSERT_EQ(vq::test::exitCalls().size(), exits + 1);
        EXPECT_EQ(vq::test::exitCalls().back(), 1);
        EXPECT_EQ(fileBytes(file), before);
        // A -wal file beside the store would mean start-up had switched it into write-ahead-log
        // mode.
        EXPECT_FALSE(QFile::exists(file + "-wal")) << "the file's journal mode was not changed";
    }
}

// The lock is held for the whole of Main, so start-up's wait runs out. The text must name the lock
// and tell the user to close the other program, and it must not suggest repair, which is the
// advice for a damaged file.
TEST_F(StoreAtStart, AStoreLockedLongerThanTheWaitIsReportedAsALock)
{
    usedMachine();
    vq::test::HeldLock lock(vq::reg::registryFile());
    ASSERT_TRUE(lock.locked());
    Main();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    const QString text = vq::test::messageBoxes().last().text;
    EXPECT_TRUE(text.contains("another program holds it locked (database is locked)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Close the other program")) << text.toStdString();
    EXPECT_FALSE(text.contains("Repair or restore")) << text.toStdString();
    EXPECT_FALSE(loginShown);
}

TEST_F(StoreAtStart, StartUpWaitsForALockHeldLessThanTheWait)
{
    usedMachine();
    // Another program's write lock, given up after a while (well within the five seconds).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(vq::reg::registryFile()).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the store is already locked when Main
    // starts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The connection is handed to the thread, which commits and closes it after 300 ms. The join
    // after Main makes sure the handle is closed before the test ends.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    Main();
    release.join();
    // gtest streams the message only when the check fails, so last() is called only when a box was
    // actually shown.
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty()) << vq::test::messageBoxes().last().text.toStdString();
    EXPECT_TRUE(loginShown);
}

// Start-up run by another process at the same moment as others: its exit code is 0 when the
// login window would show.
pid_t startInAnotherProcess(int startSignal)
{
    // In the parent, fork returns the child's pid (or -1 on failure), and the function returns it
    // at once. Only the child goes on.
    const pid_t child = ::fork();
    if (child != 0) return child;
    char go = 0;
    // The child blocks until the parent writes to the pipe. Each child reads one of the two bytes
    // written, so both are released together. A failed read exits with 3, which the parent counts
    // as a failure.
    if (::read(startSignal, &go, 1) != 1) ::_exit(3);
    bool shown = false;
    setLoginWindowLauncher([&] { shown = true; });
    Main();
    // Boxes are printed to stderr because the child's record of them is lost when the process
    // ends. _exit skips the atexit handlers and static destructors inherited from the parent.
    for (const auto& box : vq::test::messageBoxes().shown) std::fprintf(stderr, "%s\n", qPrintable(box.text));
    ::_exit(shown ? 0 : 1);
}

// There are eight rounds, each with a new home directory, so both children find no store and race
// to create it. The registry is closed before the forks so that no open connection is inherited.
TEST_F(StoreAtStart, TwoProgramsStartedTogetherOnANewMachineBothStart)
{
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const QString home = vq::test::machineHome() + QString("/machine%1").arg(round);
        qputenv("VEQUANT_HOME", QFile::encodeName(home));
        vq::reg::closeRegistry();
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t first = startInAnotherProcess(pipeEnds[0]);
        const pid_t second = startInAnotherProcess(pipeEnds[0]);
        // The two bytes are written only after both forks, one for each child.
        ASSERT_EQ(::write(pipeEnds[1], "go", 2), 2);  // both set off at once
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        for (pid_t child : {first, second}) {
            int status = -1;
            ::waitpid(child, &status, 0);
            // status stays -1 if waitpid fails. The check passes only on a normal exit with code
            // 0.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        EXPECT_EQ(vq::test::machineValue(securityKey(), "008"), "0");
        EXPECT_EQ(vq::test::machineValue(settingsKey(), "Version"), "4.1.2");
    }
    // The usual home is restored and the registry closed, so later tests use the shared store
    // again.
    qputenv("VEQUANT_HOME", QFile::encodeName(vq::test::machineHome()));
    vq::reg::closeRegistry();
}

// There is no spoiling here: the environment's own store must start normally, show no box, and
// keep its version.
TEST_F(StoreAtStart, ASoundStoreStartsAsBefore)
{
    Main();
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    EXPECT_EQ(vq::test::machineValue(settingsKey(), "Version"), "4.1.2");
}

// This is not a StoreAtStart test, so no login launcher is set. A write under a held lock must
// throw the store error, and its description must carry both the file path and SQLite's lock
// message.
TEST(StoreWhileRunning, AWriteThatFailsRaisesTheStoreErrorAndKeepsTheValue)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "4.1.2");
    {
        vq::test::HeldLock lock(vq::reg::registryFile());
        ASSERT_TRUE(lock.locked());
        try {
            Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "9.9.9");
            // This is reached only if Save_RegValue returned without throwing.
            ADD_FAILURE() << "the write reported nothing";
        } catch (const vq::VbError& e) {
            EXPECT_EQ(e.number(), kSettingsStoreError);
            EXPECT_TRUE(e.description().contains(vq::reg::registryFile()));
            EXPECT_TRUE(e.description().contains("database is locked"));
        }
        EXPECT_EQ(vq::test::errorOf([] { Create_RegKey(HKEY_LOCAL_MACHINE, settingsSection("New")); }),
                  kSettingsStoreError);
    }
    EXPECT_EQ(vq::test::machineValue(settingsKey(), "Version"), "4.1.2");
    EXPECT_EQ(vq::test::machineValue(settingsSection("New"), "X"), "<none>");
}

// The program starts on a good store, and then the file is deleted or emptied. Every later read,
// write, per-user setting and object creation must throw the store error rather than quietly start
// a new store.
TEST_F(StoreAtStart, AStoreDeletedOrEmptiedWhileRunningIsSaidAndNeverMadeAgain)
{
    const QString file = vq::reg::registryFile();
    const std::function<void()> spoilers[] = {
        [&] { QFile::remove(file); },
        [&] { vq::test::damageFile(file, 0, 0, 0); },
    };
    for (const auto& spoil : spoilers) {
        vq::reg::closeRegistry();
        QFile::remove(file);
        usedMachine();
        Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), "008", "1");
        Main();
        ASSERT_TRUE(loginShown);
        spoil();
        // Presence and bytes are captured after spoiling, so the checks at the end show that no
        // use recreated the file or wrote to it.
        const bool present = QFile::exists(file);
        const QByteArray left = fileBytes(file);
        // What the login window reads next, what Company Setup writes, and what a finder or the
        // taxes dialog keeps of the user's choices.
        for (const auto& use : std::vector<std::function<void()>>{
                 [] { Get_RegValue(HKEY_LOCAL_MACHINE, settingsSection("ConnectInfo"), "Configured", "False"); },
                 [] { Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), "008", "0"); },
                 [] { vq::reg::saveSetting(perUserApplication(), "AutoFind", "CheckBox", "1"); },
                 [] { vq::reg::deleteSetting(perUserApplication(), "AutoFind", "CheckBox"); },
                 // and a library object a command makes (Company Setup's, the finders')
                 [] { vq::com::CreateObject(QStringLiteral("VQDBSetupxAPI.Setup")); }}) {
            try {
                use();
                ADD_FAILURE() << "the store was used as if new";
            } catch (const vq::VbError& e) {
                EXPECT_EQ(e.number(), kSettingsStoreError);
                EXPECT_TRUE(e.description().contains(file));
                // Either text is accepted, because the deleted and the emptied file are reported
                // differently.
                EXPECT_TRUE(e.description().contains("deleted while Vequant was running") ||
                            e.description().contains("the file is empty"))
                    << e.description().toStdString();
            }
        }
        EXPECT_EQ(QFile::exists(file), present);
        EXPECT_EQ(fileBytes(file), left) << "nothing was written over it";
    }
}

// A read that is given a default must not hide damage by returning that default. It must raise the
// store error instead.
TEST(StoreWhileRunning, AReadOfADamagedStoreRaisesTheStoreErrorInsteadOfTheDefault)
{
    usedMachine();
    ASSERT_TRUE(vq::test::damageFile(vq::reg::registryFile(), 0, 100));
    EXPECT_EQ(vq::test::errorOf([] { Get_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), "Version", "default"); }),
              kSettingsStoreError);
}

}  // namespace

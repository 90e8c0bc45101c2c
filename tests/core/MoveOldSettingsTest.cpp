/*
 * Tests Move_OldSettings, which copies an older per-user settings tree into the machine-wide
 * settings key. It fills in and resets defaults, rewrites stored passwords in the current forms,
 * and deletes the tree it moved. The fixture's write observer counts every registry write, so a
 * test can prove that a run writes nothing. The crash tests fork children that run the move and
 * die by SIGKILL at a chosen write or at a random moment. They then check that the store holds
 * either the whole older tree or every setting moved, and that the next run completes the move.
 */
#include "CoreTestSupport.h"
#include "core/passwords/PasswordScramble.h"
#include "core/passwords/StoredPassword.h"
#include "core/startup/Start.h"
#include "platform/registry/UserSettings.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace vq::core;
using vq::reg::getSetting;
using vq::reg::saveSetting;
using vq::test::machineValue;

namespace {

// Each tree is an application, then a backslash, then its section.
const QString kDorrel = "Dorrel\\Dorrel Vequant";
const QString kSorbex = "Sorbex\\Vequant";

void writeVersion(const QString& tree, const QString& version)
{
    // section(0) is the application and section(1) is everything after the first backslash, so the
    // section may hold spaces.
    saveSetting(tree.section('\\', 0, 0), tree.section('\\', 1), "Version", version);
}

bool treeExists(const QString& application)
{
    // A tree exists when its application's per-user settings key opens.
    return vq::reg::openKey(HKEY_CURRENT_USER, vq::reg::userSettingsPath(application)).has_value();
}

class MoveOldSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts every registry write made in this process.
        vq::reg::setWriteObserver([this](vq::reg::HKEY, const QString&, const QString&) { ++writes; });
    }
    void TearDown() override { vq::reg::setWriteObserver(nullptr); }
    int writes = 0;
};

TEST_F(MoveOldSettingsTest, TreesWithoutAVersionAreLeftAlone)
{
    // An empty or blank Version means there is no tree to move: nothing is written, the tree keeps
    // its values, and no settings key is made.
    for (const char* version : {"", "   "}) {
        writeVersion(kDorrel, version);
        saveSetting(kDorrel, "Database1", "DB1", "SAMLTD");
        writes = 0;
        Move_OldSettings();
        EXPECT_EQ(writes, 0) << "'" << version << "'";
        EXPECT_EQ(getSetting(kDorrel, "Database1", "DB1"), "SAMLTD");
    }
    EXPECT_FALSE(vq::reg::openKey(HKEY_LOCAL_MACHINE, settingsKey()));
}

TEST_F(MoveOldSettingsTest, TheOlderBrandsTreeIsMovedAndDeletedAndTheMakersTreeStays)
{
    writeVersion(kDorrel, "2.5");
    saveSetting(kDorrel, "ConnectInfo", "User", "3");
    saveSetting(kDorrel, "Printer", "Name", "HP LaserJet");
    saveSetting(kDorrel, "Database4", "DB4", "SAMINC");
    saveSetting(kDorrel, "Database4\\BatchInfo", "Index", "7");
    saveSetting(kDorrel, "Database4\\Users", "User1", "JANE");
    writeVersion(kSorbex, "3.0");
    saveSetting(kSorbex, "Printer", "Name", "Other");

    Move_OldSettings();

    // The settings key gets its own Version and Name, not the tree's "2.5".
    EXPECT_EQ(machineValue(settingsKey(), "Version"), "4.1.2");
    EXPECT_EQ(machineValue(settingsKey(), "Name"), "Vequant");
    EXPECT_EQ(machineValue(settingsSection("ConnectInfo"), "User"), "3");
    EXPECT_EQ(machineValue(settingsSection("Printer"), "Name"), "HP LaserJet");
    EXPECT_EQ(machineValue(databaseSection(4), "DB4"), "SAMINC");
    EXPECT_EQ(machineValue(batchInfoSection(4), "Index"), "7");
    EXPECT_EQ(machineValue(usersSection(4), "User1"), "JANE");
    // Only the moved tree is deleted; the maker's tree keeps its Printer value and its Version.
    EXPECT_FALSE(treeExists("Dorrel"));
    EXPECT_EQ(getSetting(kSorbex, "Printer", "Name"), "Other");
    EXPECT_EQ(getSetting("Sorbex", "Vequant", "Version"), "3.0");

    // The next start finds settings living in the settings key: the maker's tree is not moved
    // over them, though its Version is still there.
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsSection("Printer"), "Name", "Set since");
    // Counting from here proves that the second run writes nothing once the settings key holds
    // settings.
    writes = 0;
    Move_OldSettings();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(machineValue(settingsSection("Printer"), "Name"), "Set since");
    EXPECT_EQ(getSetting(kSorbex, "Printer", "Name"), "Other");
}

TEST_F(MoveOldSettingsTest, MissingEntriesGetDefaultsAndSomeValuesAreAlwaysReset)
{
    writeVersion(kSorbex, "3.0");
    saveSetting(kSorbex, "ReceiptStyle", "Custom2", "True");
    saveSetting(kSorbex, "ReceiptStyle", "UseCustom2", "1");
    saveSetting(kSorbex, "ReceiptStyle", "NameCustom2", "Big");
    saveSetting(kSorbex, "ReceiptStyle", "RecVerify", "True");
    saveSetting(kSorbex, "ReceiptStyle", "SkipDesc", "True");
    saveSetting(kSorbex, "Database2", "Number", "9");
    saveSetting(kSorbex, "Database2\\BatchInfo", "Open", "False");
    // Set before the move so that the case list shows the default overwriting it.
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsSection("Printer"), "Default", "False");

    Move_OldSettings();

    struct Case {
        QString key;
        const char* name;
        const char* expected;
    };
    // Database sections get defaults with Number equal to their index, e.g. 3 and 10, while the
    // tree's Database2 keeps its 9. The tree's BatchInfo under database 2 is not copied.
    const Case cases[] = {
        {settingsSection("ConnectInfo"), "Database", ""},
        {settingsSection("ConnectInfo"), "Save", "False"},
        {settingsSection("ConnectInfo"), "Configured", "False"},
        {settingsSection("ConnectInfo"), "ReceiptNumber", "True"},
        {settingsSection("Printer"), "Default", "True"},  // overwritten with the default
        {settingsSection("ReceiptStyle"), "3panel", "True"},
        {settingsSection("ReceiptStyle"), "SkipDesc", "True"},  // copied
        {settingsSection("ReceiptStyle"), "Custom2", "False"},
        {settingsSection("ReceiptStyle"), "UseCustom2", "0"},
        {settingsSection("ReceiptStyle"), "NameCustom2", "Custom 2"},
        {settingsSection("ReceiptStyle"), "RecVerify", "False"},
        {settingsSection("AutoFind"), "CheckBox", "0"},
        {databaseSection(2), "Number", "9"},
        {databaseSection(3), "Number", "3"},
        {databaseSection(10), "Number", "10"},
        {batchInfoSection(3), "Index", "-1"},
        {batchInfoSection(2), "Open", "<none>"},  // not moved
        {usersSection(10), "VQPwd9", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machineValue(c.key, c.name), QString::fromLatin1(c.expected)) << c.key.toStdString() << " " << c.name;
    EXPECT_FALSE(vq::reg::openKey(HKEY_LOCAL_MACHINE, securityKey())) << "the security values are not touched";
    EXPECT_FALSE(treeExists("Sorbex"));
}

TEST_F(MoveOldSettingsTest, MovedPasswordsAreStoredInTheCurrentForms)
{
    // The saved password is stored plain in the tree, and the two user passwords in the older
    // scrambled form.
    QString accpac = "ACCPAC1";
    QString own = "MINE";
    writeVersion(kDorrel, "2.5");
    saveSetting(kDorrel, "ConnectInfo", "SavedPWD", "TYPED");
    saveSetting(kDorrel, "Database1\\Users", "Password1", vq::passwords::Scramble_Password(accpac));
    saveSetting(kDorrel, "Database1\\Users", "VQPwd1", vq::passwords::Scramble_Password(own));

    Move_OldSettings();

    const QString saved = machineValue(settingsSection("ConnectInfo"), "SavedPWD");
    const QString password = machineValue(usersSection(1), "Password1");
    const QString vqPwd = machineValue(usersSection(1), "VQPwd1");
    // Every stored form is current: needsRewrite is false for all three.
    for (const QString& stored : {saved, password, vqPwd}) EXPECT_FALSE(vq::passwords::needsRewrite(stored)) << stored.toStdString();
    EXPECT_EQ(vq::passwords::recover(saved), "TYPED");
    EXPECT_EQ(vq::passwords::recover(password), "ACCPAC1");
    // The program's own password can only be checked with verify, not recovered, unlike the other
    // two.
    EXPECT_TRUE(vq::passwords::verify("MINE", vqPwd));
    EXPECT_TRUE(vqPwd.startsWith("$vq2h$"));
    // An absent user entry is filled with an empty default rather than left missing.
    EXPECT_EQ(machineValue(usersSection(1), "Password2"), "");
}

// An older tree of three companies with two users each, passwords in the older scrambled form.
void olderTreeOfThreeCompanies()
{
    // Values are named after company n and user j; for example, company 2 user 1 gets U21, with
    // passwords ERP21 and OWN21.
    writeVersion(kDorrel, "2.5");
    saveSetting(kDorrel, "ConnectInfo", "Configured", "True");
    for (int n = 1; n <= 3; ++n) {
        const QString database = QString("Database%1").arg(n);
        saveSetting(kDorrel, database, QString("DB%1").arg(n), QString("CO%1").arg(n));
        for (int j = 1; j <= 2; ++j) {
            QString erp = QString("ERP%1%2").arg(n).arg(j);
            QString own = QString("OWN%1%2").arg(n).arg(j);
            saveSetting(kDorrel, database + "\\Users", QString("User%1").arg(j), QString("U%1%2").arg(n).arg(j));
            saveSetting(kDorrel, database + "\\Users", QString("Password%1").arg(j), vq::passwords::Scramble_Password(erp));
            saveSetting(kDorrel, database + "\\Users", QString("VQPwd%1").arg(j), vq::passwords::Scramble_Password(own));
        }
    }
}

// The move run by another process that is killed right after its `write`-th registry write
// (before anything is committed when the move is one transaction). True when it was killed.
bool moveKilledAtWrite(int write)
{
    // Closed before the fork so that parent and child don't share one open connection to the
    // registry file.
    vq::reg::closeRegistry();  // the child opens the file on its own connection
    const pid_t child = ::fork();
    if (child == 0) {
        int seen = 0;
        vq::reg::setWriteObserver([&](vq::reg::HKEY, const QString&, const QString&) {
            // The child kills itself inside the observer, right after it sees the `write`-th
            // write.
            if (++seen == write) ::raise(SIGKILL);
        });
        // A move that ends before that write leaves through _exit, which skips cleanup in the
        // forked copy.
        Move_OldSettings();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that finished before reaching `write` exits normally and gives false, which fails
    // the assertion that every kill point was reached.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(MoveOldSettingsTest, AMoveKilledAtAnyMomentLeavesTheOlderTreeToMoveAgain)
{
    olderTreeOfThreeCompanies();
    // Kill points range from the very first write to well into the move.
    for (int write : {1, 5, 40, 120}) {
        SCOPED_TRACE(write);
        ASSERT_TRUE(moveKilledAtWrite(write));
        // Each kill leaves nothing in the settings key and the older tree intact, so every
        // iteration starts from the same store.
        EXPECT_EQ(machineValue(settingsKey(), "Version"), "<none>");
        EXPECT_EQ(vq::test::countValues(HKEY_LOCAL_MACHINE, settingsKey()), 0);
        EXPECT_EQ(getSetting("Dorrel", "Dorrel Vequant", "Version"), "2.5");
        EXPECT_EQ(getSetting(kDorrel, "Database3\\Users", "User2"), "U32");
    }

    // An uninterrupted run afterwards completes the move.
    Move_OldSettings();
    EXPECT_FALSE(treeExists("Dorrel"));
    EXPECT_EQ(machineValue(settingsSection("ConnectInfo"), "Configured"), "True");
    for (int n = 1; n <= 3; ++n)
        for (int j = 1; j <= 2; ++j) {
            SCOPED_TRACE(QString("company %1 user %2").arg(n).arg(j).toStdString());
            EXPECT_EQ(machineValue(databaseSection(n), QString("DB%1").arg(n)), QString("CO%1").arg(n));
            EXPECT_EQ(machineValue(usersSection(n), QString("User%1").arg(j)), QString("U%1%2").arg(n).arg(j));
            EXPECT_EQ(vq::passwords::recover(machineValue(usersSection(n), QString("Password%1").arg(j))),
                      QString("ERP%1%2").arg(n).arg(j));
            EXPECT_TRUE(vq::passwords::verify(QString("OWN%1%2").arg(n).arg(j),
                                              machineValue(usersSection(n), QString("VQPwd%1").arg(j))));
        }
}

// What the store holds after a move that may have been cut short: the whole older tree and no
// moved settings, or every setting moved and the older tree gone. Anything else is a loss.
enum class Found { OlderTree, Moved, Mixed };
Found whatTheStoreHolds()
{
    // Closed so that the reads open the file afresh and see what the killed child committed.
    vq::reg::closeRegistry();
    const bool older = getSetting("Dorrel", "Dorrel Vequant", "Version") == "2.5"
        && getSetting(kDorrel, "Database3\\Users", "User2") == "U32"
        && vq::test::countValues(HKEY_LOCAL_MACHINE, settingsKey()) == 0;
    if (older) return Found::OlderTree;
    // Moved needs four things: the older tree gone, a Version in the settings key, and all six
    // users present, each with a recoverable ERP password. The outer loop stops at the first
    // mismatch.
    bool moved = !treeExists("Dorrel") && machineValue(settingsKey(), "Version") != "<none>";
    for (int n = 1; n <= 3 && moved; ++n)
        for (int j = 1; j <= 2; ++j)
            moved = moved && machineValue(usersSection(n), QString("User%1").arg(j)) == QString("U%1%2").arg(n).arg(j)
                && vq::passwords::recover(machineValue(usersSection(n), QString("Password%1").arg(j)))
                    == QString("ERP%1%2").arg(n).arg(j);
    return moved ? Found::Moved : Found::Mixed;
}

// The move killed by the clock rather than at a chosen write: at random moments over the time its
// writes take (from its first write to its end), the store holds the older tree or everything
// moved.
TEST_F(MoveOldSettingsTest, AMoveKilledAtRandomMomentsLeavesTheOlderTreeOrEverythingMoved)
{
    olderTreeOfThreeCompanies();
    vq::reg::closeRegistry();
    const QString store = vq::reg::registryFile();
    const QString kept = store + ".before";
    // Stale copies are removed first because QFile::copy does not overwrite an existing file.
    for (const char* part : {"", "-wal", "-shm"}) QFile::remove(kept + part);
    ASSERT_TRUE(QFile::copy(store, kept));
    // The side files are copied only when present, so restore leaves them absent when they were
    // absent.
    for (const char* part : {"-wal", "-shm"})
        if (QFile::exists(store + part)) {
            ASSERT_TRUE(QFile::copy(store + part, kept + part));
        }
    // Puts back the store and whichever side files were kept, after removing any that the child
    // created.
    auto restore = [&] {
        for (const char* part : {"", "-wal", "-shm"}) {
            QFile::remove(store + part);
            if (QFile::exists(kept + part)) QFile::copy(kept + part, store + part);
        }
    };
    // The move in a child process, which says on `writing` when it makes its first write.
    struct Child {
        pid_t pid = -1;
        int writing = -1;
    };
    auto moveInAChild = [] {
        int channel[2];
        // A failed pipe gives pid -1 and descriptor -1; the read in firstWrite then fails, and the
        // assertion stops the test.
        if (::pipe(channel) != 0) return Child{};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            // The lambda is mutable so that setting fd to -1 persists: only the first write sends
            // a byte and closes the pipe.
            vq::reg::setWriteObserver([fd = channel[1]](vq::reg::HKEY, const QString&, const QString&) mutable {
                if (fd >= 0 && ::write(fd, "w", 1) == 1) ::close(fd);
                fd = -1;
            });
            Move_OldSettings();
            // Closed before _exit, which runs no destructors.
            vq::reg::closeRegistry();
            ::_exit(0);
        }
        ::close(channel[1]);
        // The parent's write end is closed above, so firstWrite's read sees end-of-file if the
        // child exits without writing.
        return Child{pid, channel[0]};
    };
    auto firstWrite = [](const Child& child) {
        char c = 0;
        // Blocks until the child's first write or its exit.
        const bool seen = ::read(child.writing, &c, 1) == 1;
        ::close(child.writing);
        return seen;
    };

    int status = 0;
    // A full run measures how long its writes take, from the first write to exit, and must end
    // with everything moved.
    Child whole = moveInAChild();
    ASSERT_TRUE(firstWrite(whole));
    QElapsedTimer writes;
    writes.start();
    ::waitpid(whole.pid, &status, 0);
    // The duration is in microseconds, with a floor of 100; for example, 8.2 ms of writes gives
    // 8200.
    const qint64 took = std::max<qint64>(writes.nsecsElapsed() / 1000, 100);
    ASSERT_EQ(whatTheStoreHolds(), Found::Moved);

    // A fixed seed repeats the same kill moments on every run.
    std::mt19937 random(20261215);
    int olderTree = 0, moved = 0;
    for (int run = 0; run < 12; ++run) {
        restore();
        // Draws up to a quarter past the measured time: with took at 8000, after falls between 0
        // and 10000, so some kills may land after the move has ended.
        const auto after = std::uniform_int_distribution<qint64>(0, took + took / 4)(random);
        SCOPED_TRACE(QString("killed %1 microseconds after the first write of %2").arg(after).arg(took).toStdString());
        const Child child = moveInAChild();
        ASSERT_TRUE(firstWrite(child));
        ::usleep(useconds_t(after));
        ::kill(child.pid, SIGKILL);
        ::waitpid(child.pid, &status, 0);
        const Found found = whatTheStoreHolds();
        EXPECT_NE(found, Found::Mixed);
        olderTree += found == Found::OlderTree ? 1 : 0;
        moved += found == Found::Moved ? 1 : 0;
        // A run cut short must be completed by the next call.
        if (found == Found::OlderTree) {
            Move_OldSettings();
            EXPECT_EQ(whatTheStoreHolds(), Found::Moved) << "moved again at the next start";
        }
    }
    // Records in the test report how many runs ended each way.
    RecordProperty("cutShortThenMoved", QString("%1, %2").arg(olderTree).arg(moved).toStdString());
    // Leaves the store as it was before the test and deletes the copies.
    restore();
    for (const char* part : {"", "-wal", "-shm"}) QFile::remove(kept + part);
}

}  // namespace

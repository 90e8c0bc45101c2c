// Clerks saving receipts, each in a process of its own (the clerk program beside this test), while
// the disk under their SQLite files misbehaves (FaultyDisk.h) where it hurts most: inside a
// checkpoint, when SQLite copies the log back into the company's file. The program dies at a
// write of a checkpoint or is killed while one runs, a write of a checkpoint fails, the disk fills
// for a moment, writes into the file are slow while another clerk saves and signs on.
//
// The file alone may then be shorter than its header's page count, or hold pages older than its
// log: that is an ordinary state of a database in WAL mode, which SQLite reads through its log and
// finishes writing back. So afterwards, every time: a fresh process signs on and saves; every
// receipt a clerk was told saved is in the company's file, once; SQLite finds the file sound; and
// no file was renamed or removed, nor another name left beside it.

#include "FaultClerks.h"
#include "FaultyDisk.h"

#include "core/QStringPrinter.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vq;
using namespace vq::test::faults;

namespace {

// The names beside the company's file that were not there before, and those gone, apart from
// its log and index (which SQLite makes and removes).
QString strayNames(const Company& company)
{
    const QString name = QFileInfo(company.file).fileName();
    const QSet<QString> own = {name + "-wal", name + "-shm"};
    const QStringList now = QDir(QFileInfo(company.file).path()).entryList(QDir::Files | QDir::Hidden);
    QStringList stray;
    for (const QString& n : now)
        if (!company.namesBefore.contains(n) && !own.contains(n)) stray << "new " + n;
    for (const QString& n : company.namesBefore)
        if (!now.contains(n) && !own.contains(n)) stray << "gone " + n;
    return stray.join(u' ');
}

// What must hold after every case: the next sign-on works and saves; every receipt told saved
// is in the file, none twice; SQLite finds the file sound; no name changed beside it. And the
// figures of the case, for the record.
void expectEverythingKept(const Company& company, const Told& told, const std::string& name,
                          const QStringList& signOns = {})
{
    {
        Clerk next(company);
        EXPECT_EQ(next.ask("signon"), "signedon") << "the next sign-on";
        EXPECT_EQ(next.ask("receipt NEXT1"), "saved NEXT1") << "the next sign-on's save";
        EXPECT_EQ(next.ask("signoff"), "signedoff");
    }
    EXPECT_EQ(strayNames(company).toStdString(), "") << "names beside the company's file";
    const InFile in = readBack(company.file);
    EXPECT_EQ(in.integrity, "ok");
    QStringList missing, twice;
    for (const QString& receipt : told.saved)
        if (!in.receipts.contains(receipt)) missing << receipt;
    for (auto it = in.receipts.begin(); it != in.receipts.end(); ++it)
        if (it.value() > 1) twice << it.key();
    EXPECT_EQ(missing.join(u' ').toStdString(), "") << "told saved, and not in the file";
    EXPECT_EQ(twice.join(u' ').toStdString(), "") << "stored twice";
    EXPECT_TRUE(in.receipts.contains("NEXT1")) << "the next sign-on's save";
    int stored = 0;
    for (const QString& receipt : told.saved) stored += in.receipts.contains(receipt) ? 1 : 0;
    std::printf("[ figures ] %s: runs %d, acknowledged %lld, stored %d of them, refused %lld, fate unknown %lld, "
                "unanswered %lld; integrity %s\n",
                name.c_str(), told.runs, static_cast<long long>(told.saved.size()), stored,
                static_cast<long long>(told.refused.size()), static_cast<long long>(told.unknown.size()),
                static_cast<long long>(told.unanswered.size()), in.integrity.c_str());
    if (!signOns.isEmpty())
        std::printf("[ figures ]   signing on and off: %lld times, refused %lld\n", static_cast<long long>(signOns.size()),
                    static_cast<long long>(signOns.size() - signOns.filter(QRegularExpression("^signed(on|off)$")).size()));
    if (!told.refusals.isEmpty()) std::printf("[ figures ]   first refusal: %s\n", qPrintable(told.refusals.first()));
}

// ---------------------------------------------------------------------------------------------
// The clerk's program dies at a write of a checkpoint: its own, once its log grew long enough,
// or the one of signing off.

// Enough saves for the log to reach SQLite's automatic checkpoint, and more.
constexpr int kMostSaves = 1500;
// Saves before signing off: far fewer than a checkpoint of its own needs.
constexpr int kSavesBeforeSignOff = 30;

struct DeathCase {
    const char* name;
    int atWrite;
    bool atSignOff;
};

class DiesInACheckpoint : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DiesInACheckpoint, EverySaveToldSavedIsKeptAndTheNextSignOnSaves)
{
    const DeathCase c = GetParam();
    const Company company;
    Told told;
    {
        Clerk clerk(company);
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        bool died = false;
        if (c.atSignOff) {
            EXPECT_FALSE(saveEach(clerk, told, "A", 1, kSavesBeforeSignOff));
            EXPECT_EQ(clerk.ask(QString("faults die-at=%1").arg(c.atWrite)), QString("faults die-at=%1").arg(c.atWrite));
            died = clerk.ask("signoff") == "(ended)";
        } else {
            EXPECT_EQ(clerk.ask(QString("faults die-at=%1").arg(c.atWrite)), QString("faults die-at=%1").arg(c.atWrite));
            died = saveEach(clerk, told, "A", 1, kMostSaves);
        }
        ASSERT_TRUE(died) << "the checkpoint never came to write " << c.atWrite;
    }
    expectEverythingKept(company, told, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    AtAWrite, DiesInACheckpoint,
    ::testing::Values(DeathCase{"ItsOwnAtWrite3", 3, false}, DeathCase{"ItsOwnAtWrite20", 20, false},
                      DeathCase{"ItsOwnAtWrite40", 40, false}, DeathCase{"SigningOffAtWrite3", 3, true},
                      DeathCase{"SigningOffAtWrite10", 10, true}),
    [](const ::testing::TestParamInfo<DeathCase>& c) { return std::string(c.param.name); });

// The same killed from outside (kill -9) while a checkpoint runs, its writes slow (as on a slow
// disk) so that it is caught in the middle.
class KilledInACheckpoint : public ::testing::TestWithParam<bool> {};

TEST_P(KilledInACheckpoint, EverySaveToldSavedIsKeptAndTheNextSignOnSaves)
{
    const bool atSignOff = GetParam();
    const Company company;
    Told told;
    {
        Clerk clerk(company, "slow=4-6,note-at=6");
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        if (atSignOff) {
            EXPECT_FALSE(saveEach(clerk, told, "A", 1, kSavesBeforeSignOff));
        }
        bool killed = false;
        for (int i = 1; i <= kMostSaves && !killed; ++i) {
            const QString receipt = "K" + QString::number(i);
            clerk.send(atSignOff ? QStringLiteral("signoff") : "receipt " + receipt);
            while (!clerk.answered(2) && !killed)
                if (clerk.noted("[disk] database write 6")) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 5));
                    clerk.kill();
                    killed = true;
                }
            const QString answer = clerk.answer();
            if (atSignOff) break;
            told.take(receipt, answer);
        }
        ASSERT_TRUE(killed) << "no checkpoint ran";
    }
    expectEverythingKept(company, told, atSignOff ? "KilledWhileSigningOff" : "KilledInItsOwnCheckpoint");
}

INSTANTIATE_TEST_SUITE_P(Kill9, KilledInACheckpoint, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& c) {
                             return std::string(c.param ? "WhileSigningOff" : "InItsOwnCheckpoint");
                         });

// ---------------------------------------------------------------------------------------------
// One write of a checkpoint fails (EIO), nothing crashes: the clerk goes on saving.

class ACheckpointWriteFails : public ::testing::TestWithParam<int> {};

TEST_P(ACheckpointWriteFails, TheClerkGoesOnSavingAndEverySaveIsKept)
{
    const int atWrite = GetParam();
    const Company company;
    Told told;
    {
        Clerk clerk(company, QString("fail-at=%1").arg(atWrite));
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        int i = 0;
        while (i < kMostSaves && !clerk.ask("counts").contains("failed-writes=1")) {
            saveEach(clerk, told, "F", i + 1, i + 10);
            i += 10;
        }
        ASSERT_TRUE(clerk.ask("counts").contains("failed-writes=1")) << "no checkpoint came to write " << atWrite;
        const int failedAt = i;
        saveEach(clerk, told, "F", i + 1, i + 40);  // after it
        EXPECT_EQ(told.refusals.join(u'\n').toStdString(), "") << "the saves after the failed write (at about " << failedAt << ")";
        EXPECT_EQ(clerk.ask("signoff"), "signedoff");
    }
    expectEverythingKept(company, told, "AtWrite" + std::to_string(atWrite));
}

INSTANTIATE_TEST_SUITE_P(AtWrite, ACheckpointWriteFails, ::testing::Values(3, 20),
                         [](const ::testing::TestParamInfo<int>& c) { return "AtWrite" + std::to_string(c.param); });

// ---------------------------------------------------------------------------------------------
// The disk fills for a moment (every write of every file answers "full"), from a write inside a
// checkpoint on: while clerks save, and while one of them signs off. Saves refused meanwhile may
// be missing; every one told saved is kept, and the clerks save again once there is room.

struct FullCase {
    const char* name;
    int clerks;
    bool atSignOff;  // the disk fills as the last clerk signs off, not while they save
};

class DiskFillsForAMoment : public ::testing::TestWithParam<FullCase> {
protected:
    // Whether the disk filled (FaultyDisk.h: its flag file stays).
    bool filled() const { return QFile::exists(company.fullFlag); }
    // Whether the disk has room (full while the flag file says a moment ahead).
    bool hasRoom() const
    {
        QFile flag(company.fullFlag);
        if (!flag.open(QIODevice::ReadOnly)) return true;
        const qint64 until = flag.readAll().toLongLong();
        return until > 0 && QDateTime::currentMSecsSinceEpoch() >= until;
    }
    // One receipt of each clerk, saved at once: "<clerk's letter><i>"; a moment apart while the disk
    // is full (a clerk told so does not save again at once).
    void round(int i)
    {
        if (!hasRoom()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (auto& [letter, clerk] : clerks) clerk->send(QString("receipt %1%2").arg(letter).arg(i));
        for (auto& [letter, clerk] : clerks) told.take(QString("%1%2").arg(letter).arg(i), clerk->answer());
    }

    const Company company;
    std::vector<std::pair<QChar, std::unique_ptr<Clerk>>> clerks;  // by their letters
    Told told;
};

TEST_P(DiskFillsForAMoment, EverySaveToldSavedIsKeptAndTheClerksSaveAgain)
{
    const FullCase c = GetParam();
    constexpr const char* kFills = "faults full-at=3,full-ms=1000";  // at the 3rd write of a checkpoint, for 1 s
    QStringList signOns;
    for (int k = 0; k < c.clerks; ++k) {
        clerks.emplace_back(QChar('A' + k), std::make_unique<Clerk>(company));
        ASSERT_EQ(clerks.back().second->ask("signon"), "signedon");
    }
    int i = 1;
    if (!c.atSignOff) {
        // Whichever's checkpoint comes first fills the disk, for all of them.
        for (auto& [letter, clerk] : clerks) clerk->ask(kFills);
        for (; i <= kMostSaves && !filled(); ++i) round(i);
        ASSERT_TRUE(filled()) << "no checkpoint came to fill the disk";
    } else {
        for (; i <= kSavesBeforeSignOff; ++i) round(i);
        // The others sign off first: the last one's signing off writes the log back.
        for (std::size_t k = 1; k < clerks.size(); ++k) signOns << clerks[k].second->ask("signoff");
        clerks.front().second->ask(kFills);
        signOns << clerks.front().second->ask("signoff");
        ASSERT_TRUE(filled()) << "signing off wrote nothing into the file";
        clerks.erase(clerks.begin());
        // The others sign on again at once, the disk still full (a sign-on refused then is tried
        // again a moment later).
        for (auto& [letter, clerk] : clerks) {
            QString answer;
            for (int attempt = 0; attempt < 40 && answer != "signedon"; ++attempt) {
                if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                answer = clerk->ask("signon");
            }
            signOns << answer;
        }
    }
    // While it is full (a save refused then may be missing), and for 20 rounds once it has room.
    QElapsedTimer time;
    time.start();
    for (int after = 0; after < 20 && time.elapsed() < 30000; ++i) {
        if (hasRoom()) ++after;
        if (!clerks.empty()) round(i);
        else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& [letter, clerk] : clerks) {
        EXPECT_TRUE(told.saved.contains(QString("%1%2").arg(letter).arg(i - 1)))
            << "the clerks save again once there is room: " << told.refusals.join(u'\n').toStdString();
        signOns << clerk->ask("signoff");
    }
    clerks.clear();
    EXPECT_EQ(signOns.filter(QRegularExpression("^signed(on|off)$")).size(), signOns.size()) << signOns.join(u'\n').toStdString();
    QFile::remove(company.fullFlag);  // (the full disk's flag file)
    expectEverythingKept(company, told, c.name, signOns);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DiskFillsForAMoment,
    ::testing::Values(FullCase{"WhileOneClerkSaves", 1, false}, FullCase{"WhileTwoClerksSave", 2, false},
                      FullCase{"AsTheClerkSignsOff", 1, true}, FullCase{"AsTheLastOfTwoClerksSignsOff", 2, true}),
    [](const ::testing::TestParamInfo<FullCase>& c) { return std::string(c.param.name); });

// ---------------------------------------------------------------------------------------------
// Nothing fails at all: one clerk's writes into the file are slow (a slow or network disk), so its
// checkpoints take a while; during each, another clerk saves, signing off and on again, and a third
// merely signs on and off again and again. Nobody is refused, and nothing told saved is lost.

TEST(SlowCheckpoint, TheOtherClerksSaveAndSignOnMeanwhile)
{
    const Company company;
    constexpr const char* kSlowDisk = "faults slow=10-20,note-at=1";
    Told told;
    told.runs = 2;  // checkpoints caught
    QStringList signOns;
    {
        Clerk slow(company);
        Clerk other(company);
        Clerk signingOn(company);
        ASSERT_EQ(slow.ask("signon"), "signedon");
        ASSERT_EQ(other.ask("signon"), "signedon");
        int during = 0;
        slow.ask(kSlowDisk);
        // (Until it is refused: then no checkpoint of its own comes any more.)
        for (int i = 1; i <= kMostSaves && during < told.runs && told.refusals.isEmpty(); ++i) {
            const QString receipt = "S" + QString::number(i);
            slow.send("receipt " + receipt);
            bool caught = false;
            while (!slow.answered(2) && !caught)
                if (slow.noted("[disk] database write 1")) {
                    // Its checkpoint has begun.
                    other.send(QString("receipts O%1- 30 10").arg(during + 1));
                    signingOn.send("signons 10");
                    told.takeAll(other.untilDone(), signOns);
                    signOns += signingOn.untilDone();
                    caught = true;
                }
            told.take(receipt, slow.answer());
            if (caught) {
                ++during;
                slow.ask(kSlowDisk);  // its next checkpoint
            }
        }
        ASSERT_GT(during, 0) << "no checkpoint ran";
        EXPECT_EQ(during, told.runs) << "checkpoints caught: the clerk's saves were " << told.refusals.join(u'\n').toStdString();
        told.runs = during;
        saveEach(slow, told, "T", 1, 5);
        saveEach(other, told, "P", 1, 5);
        signOns << other.ask("signoff") << slow.ask("signoff");
    }
    EXPECT_EQ(told.refusals.join(u'\n').toStdString(), "");
    EXPECT_EQ(signOns.filter(QRegularExpression("^signed(on|off)$")).size(), signOns.size()) << signOns.join(u'\n').toStdString();
    expectEverythingKept(company, told, "TwoClerksOneSlowAndOneSigningOn", signOns);
}

}  // namespace

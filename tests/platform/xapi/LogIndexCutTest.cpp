// A company file's log index (-shm) cut or written over in place under signed-on clerks, each
// saving receipts in a process of its own (the saver program beside this test): between saves,
// and again and again while they save. SQLite reads the index through a mapping; read beyond the
// end of a file cut shorter, it ends the process (SIGBUS), and with it the receipt being saved.
// That is SQLite's answer, and nothing overrules it: the log is whole, so every receipt a clerk
// was told is saved is in the company's file as SQLite opens it afterwards (or the clerk was told
// which may be missing), what a clerk was told was not saved is not there, and the file is sound.

#include "platform/xapi/engine/Sqlite.h"
#include "support/DemoSite.h"
#include "support/LineProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace vq;
using namespace vq::xapi;

namespace {

// How the index is touched.
enum class Damage {
    CutToNothing,  // truncate -s 0
    CutShort,      // truncated within its first region: its header kept, its page lists lost
    ShorterCopy,   // cp of an earlier, shorter copy over it (cut to nothing, then written)
    Garbage,       // written over in place, at its length
};

void damage(Damage how, const QString& shm, const QByteArray& earlierCopy)
{
    QFile f(shm);
    if (!f.open(QIODevice::ReadWrite)) return;  // (a clerk may be opening the file anew)
    switch (how) {
    case Damage::CutToNothing: f.resize(0); break;
    case Damage::CutShort: f.resize(std::min<qint64>(f.size(), 20000)); break;
    case Damage::ShorterCopy:
        f.resize(0);
        f.write(earlierCopy.left(4096));
        break;
    case Damage::Garbage: f.write(QByteArray(int(f.size()), '\x5a')); break;
    }
}

// One clerk: one line out for each line in; "(no answer)" when its program ended.
class Clerk {
public:
    Clerk() : program_("vq_file_swap_saver", {"SAMLTD"}) {}
    void send(const QString& receipt) { program_.send("receipt " + receipt); }
    QString answer() { return program_.answerLine(); }
    QString signOff() { return program_.ask("signoff"); }
    bool endedBySignal() { return program_.endedBySignal(); }

private:
    test::LineProgram program_;
};

// What the clerks were told.
struct Told {
    QStringList saved;
    QStringList mayBeMissing;
    QStringList notSaved;
    QStringList refusals;
    QStringList crashes;  // the receipts being saved when the clerk's program ended

    void take(const QString& receipt, const QString& answer)
    {
        if (answer == "saved " + receipt) {
            saved << receipt;
        } else if (!answer.startsWith("refused " + receipt + " ")) {
            crashes << receipt + ": " + answer;
        } else {
            refusals << answer;
            if (answer.contains("Nothing was saved") || answer.contains("nothing of it was kept")) notSaved << receipt;
            takeMissing(answer);
        }
    }
    void takeMissing(const QString& text)
    {
        static const QRegularExpression named("receipt (LD[0-9A-Z]+)");
        for (auto m = named.globalMatch(text); m.hasNext();) mayBeMissing << m.next().captured(1);
    }
};

QStringList stored(const QString& file)
{
    sql::Database db(file, sql::Database::Mode::ReadWrite);
    QStringList out;
    auto q = db.query("SELECT IDRMIT FROM ar_receipt_entries WHERE IDRMIT LIKE 'LD%' ORDER BY IDRMIT");
    while (q.step()) out << q.text(0).trimmed();
    return out;
}

std::string integrityOf(const QString& file)
{
    sql::Database db(file, sql::Database::Mode::ReadWrite);
    auto q = db.query("PRAGMA integrity_check");
    return q.step() ? q.text(0).toStdString() : "(no answer)";
}

struct CutCase {
    Damage damage;
    bool whileSaving;  // else once, between saves
    int clerks;
    const char* name;
};

class LogIndexCut : public ::testing::TestWithParam<CutCase> {};

// Each clerk saves `count` receipts "LD<prefix><clerk><NN>", the clerks at once; `during`, when
// given, is done once while each round of saves runs (at a moment a little later each round).
void saveRound(std::vector<std::unique_ptr<Clerk>>& clerks, const QString& prefix, int count, Told& told,
               const std::function<void()>& during = {})
{
    for (int i = 1; i <= count; ++i) {
        QStringList receipts;
        for (std::size_t c = 0; c < clerks.size(); ++c) {
            receipts << QString("LD%1%2%3").arg(prefix).arg(c + 1).arg(i, 2, 10, QChar('0'));
            clerks[c]->send(receipts.back());
        }
        if (during) {
            std::this_thread::sleep_for(std::chrono::microseconds(250 * (i % 12)));
            during();
        }
        for (std::size_t c = 0; c < clerks.size(); ++c) told.take(receipts[int(c)], clerks[c]->answer());
    }
}

TEST_P(LogIndexCut, TheClerksGoOnAndNothingAcknowledgedIsMissingUntold)
{
    const CutCase c = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    const QString shm = file + "-shm";
    Told told;
    int ended = 0;
    {
        std::vector<std::unique_ptr<Clerk>> clerks;
        for (int i = 0; i < c.clerks; ++i) clerks.push_back(std::make_unique<Clerk>());
        QFile copy(shm);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        const QByteArray earlier = copy.readAll();
        saveRound(clerks, "A", 4, told);
        ASSERT_EQ(told.saved.size(), 4 * c.clerks) << told.refusals.join('\n').toStdString();
        if (c.whileSaving) {
            saveRound(clerks, "B", 24, told, [&] { damage(c.damage, shm, earlier); });
        } else {
            damage(c.damage, shm, earlier);
            saveRound(clerks, "B", 4, told);
        }
        saveRound(clerks, "C", 3, told);  // and after it
        for (auto& clerk : clerks) {
            // A program the cut ended, ended by a signal (SIGBUS): nothing of it is signed off.
            if (clerk->endedBySignal()) {
                ++ended;
                continue;
            }
            const QString signOff = clerk->signOff();
            EXPECT_TRUE(signOff.startsWith("missing")) << signOff.toStdString();
            told.takeMissing(signOff);
        }
    }
    EXPECT_EQ(told.crashes.size() > 0, ended > 0) << "a clerk's program ended otherwise than by a signal: "
                                                  << told.crashes.join('\n').toStdString();
    const QStringList inFile = stored(file);
    for (const QString& receipt : told.saved)
        EXPECT_TRUE(inFile.contains(receipt) || told.mayBeMissing.contains(receipt))
            << receipt.toStdString() << " was acknowledged, is not in the file, and nobody was told";
    for (const QString& receipt : told.notSaved)
        EXPECT_FALSE(inFile.contains(receipt)) << receipt.toStdString() << " was said not saved, and is in the file";
    EXPECT_EQ(integrityOf(file), "ok");
    std::printf("[ figures ] %s: %lld acknowledged, %lld of them stored, %lld refused, %lld named as perhaps missing, "
                "%d of %d programs ended by a signal\n",
                c.name, static_cast<long long>(told.saved.size()),
                static_cast<long long>(std::count_if(told.saved.begin(), told.saved.end(),
                                                     [&](const QString& r) { return inFile.contains(r); })),
                static_cast<long long>(told.refusals.size()), static_cast<long long>(told.mayBeMissing.size()), ended,
                c.clerks);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LogIndexCut,
    ::testing::Values(CutCase{Damage::CutToNothing, false, 1, "CutToNothingBetweenSaves"},
                      CutCase{Damage::CutShort, false, 1, "CutShortBetweenSaves"},
                      CutCase{Damage::ShorterCopy, false, 1, "ShorterCopyBetweenSaves"},
                      CutCase{Damage::Garbage, false, 1, "GarbageBetweenSaves"},
                      CutCase{Damage::CutToNothing, false, 2, "CutToNothingBetweenSavesOfTwoClerks"},
                      CutCase{Damage::ShorterCopy, false, 2, "ShorterCopyBetweenSavesOfTwoClerks"},
                      CutCase{Damage::CutToNothing, true, 1, "CutToNothingWhileSaving"},
                      CutCase{Damage::CutShort, true, 1, "CutShortWhileSaving"},
                      CutCase{Damage::ShorterCopy, true, 1, "ShorterCopyWhileSaving"},
                      CutCase{Damage::Garbage, true, 1, "GarbageWhileSaving"}),
    [](const ::testing::TestParamInfo<CutCase>& c) { return std::string(c.param.name); });

// While two clerks save, one's SQLite may read a header the damage left valid (an earlier one, of a
// shorter copy) or publish its own over page lists the cut emptied.
INSTANTIATE_TEST_SUITE_P(
    WhileTwoClerksSave, LogIndexCut,
    ::testing::Values(CutCase{Damage::ShorterCopy, true, 2, "ShorterCopyWhileTwoClerksSave"},
                      CutCase{Damage::CutToNothing, true, 2, "CutToNothingWhileTwoClerksSave"}),
    [](const ::testing::TestParamInfo<CutCase>& c) { return std::string(c.param.name); });

// The index cut in the middle of a statement, in a process of its own: SQLite's own function
// cut() empties the -shm while the statement reads the table's pages through it. SQLite ends the
// process (SIGBUS), or the statement goes on (what it read is not relied on); either way the unit
// committed before is in the file opened anew, and nothing overrules SQLite meanwhile. Also with
// the file unable to grow (a full quota).
enum class Disk { AsItIs, CannotGrow };

// How the child ended: its exit code, or 100 + the signal that ended it.
int runInChild(const std::function<int()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            ::_exit(body());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ::_exit(99);
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// 0 when the statement went on and a unit saved after it is in the file; 1 when the process went
// on and its session refused what came next (it let go of the file); it may also end by SIGBUS.
int cutUnderAStatement(const QString& path, Disk disk)
{
    sql::Database db(path, sql::Database::Mode::ReadWriteCreate);
    db.exec("CREATE TABLE t (x BLOB)");
    {
        sql::Transaction unit(db);
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO t SELECT randomblob(600) FROM n");
        unit.commit("receipt R1");
    }
    static QByteArray shm;
    static bool cannotGrow = false;
    shm = QFile::encodeName(path + "-shm");
    cannotGrow = disk == Disk::CannotGrow;
    const auto cut = [](sqlite3_context* context, int, sqlite3_value**) {
        static bool done = false;
        if (!done && cannotGrow) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit tiny{1, 1};
            ::setrlimit(RLIMIT_FSIZE, &tiny);
        }
        if (!done) ::truncate(shm.constData(), 0);
        done = true;
        sqlite3_result_int(context, 1);
    };
    sqlite3_create_function(db.handle(), "cut", 0, SQLITE_UTF8, nullptr, cut, nullptr, nullptr);
    try {
        auto q = db.query("SELECT count(*) FROM t WHERE cut() = 1");
        q.step();  // what it counts, read through an index lost under it, is not relied on
        sql::Transaction unit(db);
        db.exec("INSERT INTO t VALUES (zeroblob(10))");
        unit.commit("receipt R2");
    } catch (const sql::Error&) {
        return 1;
    }
    return 0;
}

class LogIndexCutUnderAStatement : public ::testing::TestWithParam<Disk> {};

TEST_P(LogIndexCutUnderAStatement, NothingCommittedIsLostHoweverTheProcessEnds)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath("company.db");
    const int ended = runInChild([&] { return cutUnderAStatement(path, GetParam()); });
    EXPECT_TRUE(ended == 0 || ended == 1 || ended == 100 + SIGBUS) << "ended with " << ended;
    // Nothing was removed: the log still holds the unit, and the file opened anew has it.
    sql::Database db(path, sql::Database::Mode::ReadWrite);
    auto q = db.query("SELECT count(*) FROM t");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.integer(0), ended == 0 ? 401 : 400);
    auto check = db.query("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
    std::printf("[ figures ] the index cut under a statement%s: the process %s\n",
                GetParam() == Disk::CannotGrow ? ", the file unable to grow" : "",
                ended == 100 + SIGBUS ? "ended by SIGBUS" : ended == 0 ? "went on and saved again" : "went on");
}

INSTANTIATE_TEST_SUITE_P(Disks, LogIndexCutUnderAStatement, ::testing::Values(Disk::AsItIs, Disk::CannotGrow),
                         [](const ::testing::TestParamInfo<Disk>& c) {
                             return std::string(c.param == Disk::AsItIs ? "AsItIs" : "CannotGrow");
                         });

}  // namespace

// A company's file touched under a signed-on clerk, the clerk saving receipts in a process of its
// own (the saver program beside this test): its log index (-shm) removed, with one clerk and with a
// second one signing on after it; its log (-wal) removed, emptied or written over; its index cut
// or written over; a backup restored in place through SQLite's backup while the clerk saves.
// Every receipt the clerk was told is saved is in the company's file, or the clerk was told it may
// be missing (by the refusal that found the damage, or at sign-off); a receipt whose save was
// refused with "Nothing was saved" is not in the file. Where the log is whole, nothing is lost and
// the clerk goes on saving.

#include "platform/xapi/engine/Sqlite.h"
#include "support/DemoSite.h"
#include "support/LineProgram.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

using namespace vq;
using namespace vq::xapi;

namespace {

// The clerk: one line out for each line in.
class Clerk {
public:
    Clerk() : program_("vq_file_swap_saver", {"SAMLTD"}) {}
    QString save(const QString& receipt) { return program_.ask("receipt " + receipt); }
    // Signs off: what the session says may be missing.
    QString signOff() { return program_.ask("signoff"); }
    bool endedBySignal() { return program_.endedBySignal(); }

private:
    test::LineProgram program_;
};

// What the clerks were told: the receipts acknowledged, those said to be perhaps missing, those
// refused as not saved.
struct Told {
    QStringList saved;
    QStringList mayBeMissing;
    QStringList notSaved;
    QStringList refusals;
    QStringList unanswered;  // the clerk's program had ended

    void take(const QString& receipt, const QString& answer)
    {
        if (answer == "saved " + receipt) {
            saved << receipt;
            return;
        }
        if (answer == "(no answer)") {
            unanswered << receipt;
            return;
        }
        refusals << answer;
        EXPECT_TRUE(answer.startsWith("refused " + receipt + " ")) << answer.toStdString();
        if (answer.contains("Nothing was saved")) notSaved << receipt;
        takeMissing(answer);
    }
    void takeMissing(const QString& text)
    {
        static const QRegularExpression named("receipt (LD[0-9A-Z]+)");
        for (auto m = named.globalMatch(text); m.hasNext();) mayBeMissing << m.next().captured(1);
    }
    // Saves `count` receipts "<prefix>NN".
    void saveEach(Clerk& clerk, const QString& prefix, int count)
    {
        for (int i = 1; i <= count; ++i) {
            const QString receipt = QString("LD%1%2").arg(prefix).arg(i, 2, 10, QChar('0'));
            take(receipt, clerk.save(receipt));
        }
    }
};

QString companyFile(const demo::DemoSite& site) { return site.databasePath("SAMLTD"); }

// The receipts of the test the company's file holds, read by a connection of its own.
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

// Nothing acknowledged is missing from the file without the clerk told which; nothing refused as
// not saved is in it.
void expectNothingLostUntold(const Told& told, const QStringList& inFile)
{
    for (const QString& receipt : told.saved)
        EXPECT_TRUE(inFile.contains(receipt) || told.mayBeMissing.contains(receipt))
            << receipt.toStdString() << " was acknowledged, is not in the file, and nobody was told";
    for (const QString& receipt : told.notSaved)
        EXPECT_FALSE(inFile.contains(receipt)) << receipt.toStdString() << " was said not saved, and is in the file";
}

// `backup` written over `file` through SQLite's backup (`pages` at a step, -1 all at once), as a
// restore in place does, and the log written back as far as no reader holds it.
void restoreThroughSqlite(const QString& backup, const QString& file, int pages)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    sqlite3_open(backup.toUtf8().constData(), &from);
    sqlite3_open(file.toUtf8().constData(), &to);
    sqlite3_busy_timeout(to, 10000);
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    EXPECT_TRUE(b) << sqlite3_errmsg(to);
    while (b && sqlite3_backup_step(b, pages) != SQLITE_DONE) std::this_thread::yield();
    sqlite3_backup_finish(b);
    sqlite3_wal_checkpoint_v2(to, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_close(to);
    sqlite3_close(from);
}

void writeFile(const QString& path, const QByteArray& bytes, bool truncate)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite | (truncate ? QIODevice::Truncate : QIODevice::OpenModeFlag{})));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// What is done to the log of the company's file while the clerk is signed on, the log holding
// receipts not yet written back into the file.
enum class Touch { IndexRemoved, LogRemoved, LogAndIndexRemoved, IndexCut, IndexZeroed, LogEmptied, LogWrittenOver };

struct TouchCase {
    Touch touch;
    const char* name;
    bool lossless;  // the log stays whole: the clerk goes on saving, and nothing is missing
    // SQLite, reading its index where the cut left nothing, ends the clerk's program (SIGBUS): the
    // log is whole, and nothing acknowledged is missing.
    bool mayEnd = false;
};

class LogTouched : public ::testing::TestWithParam<TouchCase> {};

void touch(Touch how, const QString& file)
{
    const QString wal = file + "-wal";
    const QString shm = file + "-shm";
    switch (how) {
    case Touch::IndexRemoved: ASSERT_TRUE(QFile::remove(shm)); break;
    case Touch::LogRemoved: ASSERT_TRUE(QFile::remove(wal)); break;
    case Touch::LogAndIndexRemoved:
        ASSERT_TRUE(QFile::remove(wal));
        ASSERT_TRUE(QFile::remove(shm));
        break;
    case Touch::IndexCut: ASSERT_TRUE(QFile::resize(shm, 0)); break;
    case Touch::IndexZeroed: writeFile(shm, QByteArray(int(QFileInfo(shm).size()), '\0'), false); break;
    case Touch::LogEmptied: ASSERT_TRUE(QFile::resize(wal, 0)); break;
    case Touch::LogWrittenOver: writeFile(wal, QByteArray(int(QFileInfo(wal).size()), '\x5a'), false); break;
    }
}

TEST_P(LogTouched, NothingAcknowledgedIsMissingWithoutTheClerkToldWhich)
{
    const TouchCase c = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    Told told;
    {
        Clerk clerk;
        told.saveEach(clerk, "A", 6);
        ASSERT_EQ(told.saved.size(), 6) << told.refusals.join('\n').toStdString();
        ASSERT_GT(QFileInfo(file + "-wal").size(), 0) << "the receipts are in the log";
        touch(c.touch, file);
        told.saveEach(clerk, "B", 6);
        if (!told.unanswered.isEmpty()) {
            EXPECT_TRUE(c.mayEnd && clerk.endedBySignal()) << "the clerk's program ended";
        } else {
            const QString signOff = clerk.signOff();
            ASSERT_TRUE(signOff.startsWith("missing")) << signOff.toStdString() << " (the clerk's program ended?)";
            told.takeMissing(signOff);
        }
    }
    const QStringList inFile = stored(file);
    expectNothingLostUntold(told, inFile);
    EXPECT_EQ(integrityOf(file), "ok");
    if (c.lossless) {
        EXPECT_EQ(told.refusals.join('\n').toStdString(), "");
        EXPECT_EQ(told.mayBeMissing.join(' ').toStdString(), "");
        EXPECT_EQ(inFile.size(), told.saved.size());
        if (told.unanswered.isEmpty()) {
            EXPECT_EQ(inFile.size(), 12);
        }
    } else {
        EXPECT_FALSE(told.refusals.isEmpty()) << "the damage is told";
    }
    // The log was not cleared away: whatever of it is left, is at its path.
    EXPECT_TRUE(QDir(QFileInfo(file).absolutePath()).entryList({"*.of-replaced-file-*"}).isEmpty()) << told.refusals.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, LogTouched,
                         ::testing::Values(TouchCase{Touch::IndexRemoved, "ItsIndexRemoved", true},
                                           TouchCase{Touch::LogRemoved, "ItsLogRemoved", true},
                                           TouchCase{Touch::LogAndIndexRemoved, "ItsLogAndIndexRemoved", true},
                                           TouchCase{Touch::IndexCut, "ItsIndexCutToNothing", true, true},
                                           TouchCase{Touch::IndexZeroed, "ItsIndexWrittenOverWithZeros", true},
                                           TouchCase{Touch::LogEmptied, "ItsLogEmptied", false},
                                           TouchCase{Touch::LogWrittenOver, "ItsLogWrittenOver", false}),
                         [](const ::testing::TestParamInfo<TouchCase>& c) { return std::string(c.param.name); });

// The index removed, and a second clerk signs on after it (making a new index) and saves through
// the same log: the first clerk's next save finds another index, and neither clerk loses a
// receipt.
TEST(LogIndexRemoved, ASecondClerkSigningOnAfterItLosesNothingNorDoesTheFirst)
{
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    Told told;
    {
        Clerk first;
        told.saveEach(first, "A", 6);
        ASSERT_TRUE(QFile::remove(file + "-shm"));
        std::optional<Clerk> second(std::in_place);
        told.saveEach(*second, "S", 20);
        told.saveEach(first, "B", 6);
        told.saveEach(*second, "T", 4);
        told.takeMissing(first.signOff());
        told.takeMissing(second->signOff());
    }
    EXPECT_EQ(told.refusals.join('\n').toStdString(), "");
    EXPECT_EQ(told.mayBeMissing.join(' ').toStdString(), "");
    EXPECT_EQ(stored(file).size(), 36);
    EXPECT_EQ(integrityOf(file), "ok");
}

// A backup of the company's file restored over it through SQLite's backup, while the clerk saves:
// the receipts saved since the backup was taken are gone from the file, and the clerk is told
// which may be; a save whose commit met the restore is told as perhaps kept, never as not saved
// when it is in the file.
TEST(BackupRestoredInPlace, WhileTheClerkSavesNothingAcknowledgedIsMissingUntold)
{
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    const QString backup = file + ".backup";
    Told told;
    {
        Clerk clerk;
        told.saveEach(clerk, "A", 3);
        {
            sql::Database db(file, sql::Database::Mode::ReadWrite);
            db.exec("VACUUM INTO '" + backup.toStdString() + "'");
        }
        told.saveEach(clerk, "B", 5);  // after the backup: gone once it is restored
        std::atomic<bool> restored{false};
        std::thread restore([&] {
            restoreThroughSqlite(backup, file, 5);
            restored = true;
        });
        for (int i = 1; i <= 40 && !restored; ++i)
            told.take(QString("LDC%1").arg(i, 2, 10, QChar('0')), clerk.save(QString("LDC%1").arg(i, 2, 10, QChar('0'))));
        restore.join();
        told.saveEach(clerk, "D", 3);
        told.takeMissing(clerk.signOff());
    }
    const QStringList inFile = stored(file);
    expectNothingLostUntold(told, inFile);
    EXPECT_EQ(integrityOf(file), "ok");
    for (const char* receipt : {"LDA01", "LDA02", "LDA03"}) EXPECT_TRUE(inFile.contains(receipt)) << receipt;
    // Those saved after the backup was taken are gone, and named; the clerk goes on saving into the
    // file as it now is.
    for (const char* receipt : {"LDB01", "LDB05"}) {
        EXPECT_FALSE(inFile.contains(receipt)) << receipt;
        EXPECT_TRUE(told.mayBeMissing.contains(receipt)) << receipt;
    }
    EXPECT_TRUE(told.saved.contains("LDD03") && inFile.contains("LDD03")) << told.refusals.join('\n').toStdString();
}

// Smaller things done to a signed-on clerk's file, each once: whatever the clerk was told saved
// is in the file or named as perhaps missing, the file is sound, and the clerk goes on saving.
enum class Smaller { LogRemovedThenAnotherClerkSignsOn, BackupFromBeforeTheFirstSignOnRestored };

class SmallerCase : public ::testing::TestWithParam<Smaller> {};

TEST_P(SmallerCase, NothingAcknowledgedIsLostUntoldAndTheClerkGoesOn)
{
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    const QString backup = file + ".backup";
    if (GetParam() == Smaller::BackupFromBeforeTheFirstSignOnRestored) {
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        db.exec("VACUUM INTO '" + backup.toStdString() + "'");
    }
    Told told;
    {
        Clerk clerk;
        told.saveEach(clerk, "A", 3);
        ASSERT_EQ(told.saved.size(), 3) << told.refusals.join('\n').toStdString();
        switch (GetParam()) {
        case Smaller::LogRemovedThenAnotherClerkSignsOn: {
            // The log holds the three receipts; another program opens the file (making a log of
            // its own at the path, through which it cannot read what the index lists) and reads.
            ASSERT_TRUE(QFile::remove(file + "-wal"));
            sqlite3* other = nullptr;
            sqlite3_open(file.toUtf8().constData(), &other);
            sqlite3_exec(other, "SELECT count(*) FROM ar_receipt_entries", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            ASSERT_TRUE(QFileInfo::exists(file + "-wal"));
            break;
        }
        case Smaller::BackupFromBeforeTheFirstSignOnRestored: {
            // (Its copy holds none of what the sessions keep of their own.)
            restoreThroughSqlite(backup, file, -1);
            break;
        }
        }
        told.saveEach(clerk, "B", 3);
        told.takeMissing(clerk.signOff());
    }
    const QStringList inFile = stored(file);
    expectNothingLostUntold(told, inFile);
    EXPECT_EQ(integrityOf(file), "ok");
    // Only the one Save that found the file gone back is refused; the next ones are kept.
    EXPECT_LE(told.refusals.size(), 1) << told.refusals.join('\n').toStdString();
    for (const char* receipt : {"LDB02", "LDB03"}) EXPECT_TRUE(inFile.contains(receipt)) << receipt;
    if (GetParam() == Smaller::LogRemovedThenAnotherClerkSignsOn) {
        EXPECT_EQ(inFile.join(' ').toStdString(), "LDA01 LDA02 LDA03 LDB01 LDB02 LDB03");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SmallerCase,
                         ::testing::Values(Smaller::LogRemovedThenAnotherClerkSignsOn,
                                           Smaller::BackupFromBeforeTheFirstSignOnRestored),
                         [](const ::testing::TestParamInfo<Smaller>& c) {
                             return c.param == Smaller::LogRemovedThenAnotherClerkSignsOn
                                        ? std::string("LogRemovedThenAnotherClerkSignsOn")
                                        : std::string("BackupFromBeforeTheFirstSignOnRestored");
                         });

// Another program's VACUUM makes the file shorter: it is the same database, and the clerk goes on.
TEST(VacuumByAnotherProgram, IsNoReplacedFile)
{
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    Told told;
    {
        Clerk clerk;
        told.saveEach(clerk, "A", 3);
        {
            sql::Database db(file, sql::Database::Mode::ReadWrite);
            db.exec("DELETE FROM ar_customers WHERE IDCUST NOT IN (SELECT IDCUST FROM ar_receipt_entries) AND IDCUST > '1300'");
            db.exec("VACUUM");
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        told.saveEach(clerk, "B", 3);
        told.takeMissing(clerk.signOff());
    }
    EXPECT_EQ(told.refusals.join('\n').toStdString(), "");
    EXPECT_EQ(stored(file).size(), 6);
}

// The log removed while a clerk is signed on, the receipts in it (or only what its sign-on wrote):
// a second clerk signing on is told why it cannot (another session's log is gone), not a bare disk
// error, and writes nothing; the first clerk's next save writes the log into the file, and the
// second clerk signs on then. Every receipt stays.
class LogRemoved : public ::testing::TestWithParam<int> {};

TEST_P(LogRemoved, ASecondClerkIsToldWhyAndSignsOnOnceTheFirstWroteTheLogBack)
{
    const int savesBefore = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    Told told;
    {
        Clerk first;
        told.saveEach(first, "A", savesBefore);
        ASSERT_TRUE(QFile::remove(file + "-wal"));
        const QString refusal = test::LineProgram::firstAnswer("vq_file_swap_saver", {"SAMLTD"});
        EXPECT_TRUE(refusal.startsWith("refused ") && refusal.contains(file + "-wal was removed while another session has "
                                                                              "the file open"))
            << refusal.toStdString();
        told.saveEach(first, "B", 2);
        Clerk second;
        told.saveEach(second, "S", 3);
        told.takeMissing(first.signOff());
        told.takeMissing(second.signOff());
    }
    EXPECT_EQ(told.refusals.join('\n').toStdString(), "");
    EXPECT_EQ(told.mayBeMissing.join(' ').toStdString(), "");
    EXPECT_EQ(stored(file).size(), savesBefore + 5);
    EXPECT_EQ(integrityOf(file), "ok");
}

INSTANTIATE_TEST_SUITE_P(SavesBefore, LogRemoved, ::testing::Values(4, 0),
                         [](const ::testing::TestParamInfo<int>& c) { return "Saved" + std::to_string(c.param); });

// Outside copies, which SQLite's model of the file does not cover: the file cut by its last page,
// and a copy of the file alone (taken with cp while the log held commits) written back over it in
// place with cp, between saves or while two clerks save. SQLite reads the mixture: where a read or
// a checkpoint meets what the copy broke, the save is refused and the session's receipts named;
// where it reads it as sound, the clerks are told "saved". What each clerk was told and what the
// file holds afterwards are counted (the README's figures); what the program can be sure of is
// checked: every save is answered, and nothing told "Nothing was saved" is in the file.
enum class OutsideCopy { CutByItsLastPage, CopiedBackBetweenSaves, CopiedBackWhileTwoClerksSave };

class OutsideCopyOverTheFile : public ::testing::TestWithParam<OutsideCopy> {};

// `bytes` written over `file` in place, as cp does (the same file, cut and written anew).
void copyOver(const QString& file, const QByteArray& bytes) { writeFile(file, bytes, true); }

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(OutsideCopyOverTheFile, TheClerksAreToldAsSQLiteReadsTheMixture)
{
    const OutsideCopy how = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = companyFile(site);
    Told told;
    {
        Clerk first;
        std::optional<Clerk> second;
        if (how == OutsideCopy::CopiedBackWhileTwoClerksSave) second.emplace();
        const auto round = [&](const QString& prefix, int count) {
            told.saveEach(first, prefix + "X", count);
            if (second) told.saveEach(*second, prefix + "Y", count);
        };
        round("A", 6);
        const QByteArray copy = bytesOf(file);  // the file alone, its log holding the receipts
        round("B", 6);
        // Another program writes the log back into the file (as a report's or a clerk's
        // checkpoint does); the log then begins anew with the next saves.
        {
            sqlite3* other = nullptr;
            sqlite3_open(file.toUtf8().constData(), &other);
            sqlite3_exec(other, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            sqlite3_wal_checkpoint_v2(other, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            sqlite3_close(other);
        }
        round("B2", 3);
        switch (how) {
        case OutsideCopy::CutByItsLastPage: {
            const QByteArray header = copy.left(18);
            const int pageSize = (std::uint8_t(header[16]) << 8 | std::uint8_t(header[17])) == 1
                                     ? 65536
                                     : (std::uint8_t(header[16]) << 8 | std::uint8_t(header[17]));
            ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() - pageSize));
            round("C", 20);
            break;
        }
        case OutsideCopy::CopiedBackBetweenSaves:
            copyOver(file, copy);
            round("C", 20);
            break;
        case OutsideCopy::CopiedBackWhileTwoClerksSave: {
            std::thread cp([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                copyOver(file, copy);
            });
            round("C", 20);
            cp.join();
            break;
        }
        }
        told.takeMissing(first.signOff());
        if (second) told.takeMissing(second->signOff());
    }
    EXPECT_EQ(told.unanswered.join(' ').toStdString(), "");
    QStringList inFile;
    std::string integrity;
    try {
        inFile = stored(file);
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        auto q = db.query("PRAGMA integrity_check(3)");
        QStringList rows;
        while (q.step()) rows << q.text(0).simplified();
        integrity = rows.join(" / ").toStdString();
    } catch (const sql::Error& e) {
        integrity = e.what();
    }
    for (const QString& receipt : told.notSaved)
        EXPECT_FALSE(inFile.contains(receipt)) << receipt.toStdString() << " was said not saved, and is in the file";
    const auto count = [](const QStringList& receipts, const std::function<bool(const QString&)>& which) {
        return static_cast<long long>(std::count_if(receipts.begin(), receipts.end(), which));
    };
    std::printf("[ figures ] %s: %lld acknowledged, %lld of them stored, %lld named as perhaps missing, %lld missing "
                "and never named; %lld refused; integrity_check: %s\n",
                how == OutsideCopy::CutByItsLastPage         ? "cut by its last page"
                : how == OutsideCopy::CopiedBackBetweenSaves ? "copied back between saves"
                                                             : "copied back while two clerks save",
                static_cast<long long>(told.saved.size()), count(told.saved, [&](const QString& r) { return inFile.contains(r); }),
                count(told.saved, [&](const QString& r) { return told.mayBeMissing.contains(r); }),
                count(told.saved, [&](const QString& r) { return !inFile.contains(r) && !told.mayBeMissing.contains(r); }),
                static_cast<long long>(told.refusals.size()), integrity.substr(0, 240).c_str());
}

INSTANTIATE_TEST_SUITE_P(Ways, OutsideCopyOverTheFile,
                         ::testing::Values(OutsideCopy::CutByItsLastPage, OutsideCopy::CopiedBackBetweenSaves,
                                           OutsideCopy::CopiedBackWhileTwoClerksSave),
                         [](const ::testing::TestParamInfo<OutsideCopy>& c) {
                             return std::string(c.param == OutsideCopy::CutByItsLastPage         ? "CutByItsLastPage"
                                                : c.param == OutsideCopy::CopiedBackBetweenSaves ? "CopiedBackBetweenSaves"
                                                                                                 : "CopiedBackWhileTwoClerksSave");
                         });

}  // namespace

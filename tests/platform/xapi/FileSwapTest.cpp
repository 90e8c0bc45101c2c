// A company's database removed, or replaced by an earlier backup (moved into place or copied over
// it), while a clerk is signed on, the clerk saving in a process of its own (the saver program
// beside this test): no save is acknowledged that is not in the file the company names. The saves
// after the swap are refused with a plain message; the file now at the company's path is left
// sound, holding what the backup held. The same for a file changed in place: its log removed
// (another clerk signing on meanwhile), the file cut short, another company's database copied
// over it.

#include "platform/xapi/engine/Sqlite.h"
#include "support/DemoSite.h"
#include "support/LineProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

using namespace vq;
using namespace vq::xapi;

namespace {

// The saver: one line out for each line in.
class Saver {
public:
    explicit Saver(const QString& company) : program_("vq_file_swap_saver", {company}) {}
    QString save(const QString& number) { return program_.ask("save " + number); }

private:
    test::LineProgram program_;
};

// The saver's customers the file at `path` holds.
QStringList stored(const QString& path)
{
    if (!QFile::exists(path)) return {};
    sql::Database db(path, sql::Database::Mode::ReadWrite);
    QStringList out;
    auto q = db.query("SELECT IDCUST FROM ar_customers WHERE NAMECUST = 'Saved while swapped' ORDER BY IDCUST");
    while (q.step()) out << q.text(0);
    return out;
}

// The same, read from the file alone, as it was put there (its log beside it not read).
QStringList storedInFileAlone(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList out;
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?immutable=1";
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT IDCUST FROM ar_customers WHERE NAMECUST = 'Saved while swapped'", -1, &q,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return out;
}

void writeBack(sql::Database& db) { db.exec("PRAGMA wal_checkpoint(TRUNCATE)"); }

// SQLite's verdict on the database at `path`: "ok" when sound.
std::string integrityOf(const QString& path)
{
    sql::Database db(path, sql::Database::Mode::ReadWrite);
    auto q = db.query("PRAGMA integrity_check");
    return q.step() ? q.text(0).toStdString() : "(no answer)";
}

enum class Swap { Removed, MovedIntoPlace, CopiedOver };

class FileSwap : public ::testing::TestWithParam<Swap> {};

// The file at `file` swapped the way `swap` says for `backup`, taken before the saves.
void swapIn(Swap swap, const QString& file, const QString& backup)
{
    switch (swap) {
    case Swap::Removed: ASSERT_TRUE(QFile::remove(file)); break;
    case Swap::MovedIntoPlace: ASSERT_EQ(std::rename(qPrintable(backup), qPrintable(file)), 0); break;
    case Swap::CopiedOver: {
        QFile in(backup), out(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadWrite | QIODevice::Truncate));
        ASSERT_EQ(out.write(in.readAll()), in.size());
        break;
    }
    }
}

// A backup older than a day's work, the file holding that work.
QString backupBeforeADaysWork(const QString& file)
{
    const QString copy = file + ".copy";
    QFile::remove(copy);
    {
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        writeBack(db);
    }
    EXPECT_TRUE(QFile::copy(file, copy));
    sql::Database db(file, sql::Database::Mode::ReadWrite);
    db.exec("BEGIN");
    for (int i = 0; i < 300; ++i)
        db.query("INSERT INTO ar_customers (IDCUST, NAMECUST) VALUES (?, 'A day''s work')").bind(1, QString("DW%1").arg(i)).run();
    db.exec("COMMIT");
    writeBack(db);
    return copy;
}

TEST_P(FileSwap, NoSaveIsAcknowledgedThatIsNotInTheFileTheCompanyNames)
{
    const Swap swap = GetParam();
    {
        const auto site = demo::DemoSite::create();
        const QString file = site.databasePath("SAMLTD");
        const QString copy = backupBeforeADaysWork(file);

        Saver clerk("SAMLTD");
        QStringList before, after;
        for (int i = 1; i <= 10; ++i) before << clerk.save(QString("SW%1").arg(i, 2, 10, QChar('0')));
        EXPECT_EQ(before.filter(QRegularExpression("^saved ")).size(), 10) << before.join('\n').toStdString();
        EXPECT_EQ(stored(file).size(), 10);

        swapIn(swap, file, copy);
        for (int i = 11; i <= 20; ++i) after << clerk.save(QString("SW%1").arg(i));
        const QStringList acknowledged = after.filter(QRegularExpression("^saved "));
        EXPECT_EQ(acknowledged.join(u'\n').toStdString(), "") << "acknowledged after the swap";
        // The refusal names what became of the file, as far as the file tells it.
        const QString cause =
            swap == Swap::MovedIntoPlace ? "another file was put in its place" : "the file was removed or moved away";
        for (const QString& line : after)
            EXPECT_TRUE(line.contains(QString("The database of company SAMLTD was removed or replaced while you were "
                                              "signed on (file %1: %2). Nothing was saved in it; sign on again to go on.")
                                          .arg(file, cause)))
                << line.toStdString();
        // The session's log stays beside whatever is at the path now, never renamed: SQLite's and
        // the administrator's to answer for (whoever opens the file next reads it with that log).
        EXPECT_TRUE(QFileInfo::exists(file + "-wal"));
        EXPECT_TRUE(QDir(QFileInfo(file).absolutePath()).entryList({"*.of-replaced-file-*"}).isEmpty());
        const QStringList now = storedInFileAlone(file);
        EXPECT_EQ(now.join(u' ').toStdString(), "") << "nothing was written into the file now there";
    }
}

// A backup copied over the file in place, the saves written back into the file first: the file is
// this company's database gone back to an earlier state of itself, found by the generation number
// it holds. The Save that finds it is refused, naming the saves it no longer holds; the clerk goes
// on saving into the file as it now is.
TEST(FileCopiedOver, IsTheFileGoneBackAndTheSavesAfterItAreKept)
{
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    const QString copy = backupBeforeADaysWork(file);
    Saver clerk("SAMLTD");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(clerk.save(QString("SB%1").arg(i)), QString("saved SB%1").arg(i));
    {
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        writeBack(db);  // the saves are in the file itself, its log empty
    }
    swapIn(Swap::CopiedOver, file, copy);
    const QString refusal = clerk.save("SB4");
    EXPECT_TRUE(refusal.contains(QString("The database of company SAMLTD went back to an earlier state of itself while you "
                                         "were signed on (file %1: it went back to an earlier state of itself")
                                     .arg(file)))
        << refusal.toStdString();
    EXPECT_EQ(clerk.save("SB5"), "saved SB5");
    EXPECT_EQ(stored(file), QStringList{"SB5"});
    EXPECT_EQ(integrityOf(file), "ok");
}

// The clerk signs off right after the swap, the saves still in the database's log: closing writes
// none of them into the file now at the path, and leaves every file where it is (the log beside
// the file now there is SQLite's, and an administrator's, to deal with: nothing renames it).
TEST_P(FileSwap, SigningOffAfterTheSwapWritesNothingIntoTheFileNowThere)
{
    const Swap swap = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    const QString backup = backupBeforeADaysWork(file);
    QByteArray put;
    {
        QFile in(backup);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        put = in.readAll();
    }
    {
        Saver clerk("SAMLTD");
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(clerk.save(QString("SO%1").arg(i)), QString("saved SO%1").arg(i));
        swapIn(swap, file, backup);
    }
    EXPECT_TRUE(QFileInfo::exists(file + "-wal")) << "the log stays where it was";
    EXPECT_TRUE(QDir(QFileInfo(file).absolutePath()).entryList({"*.of-replaced-file-*"}).isEmpty());
    if (swap == Swap::Removed) {
        EXPECT_FALSE(QFileInfo::exists(file));
        return;
    }
    QFile now(file);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_TRUE(now.readAll() == put) << "the file holds what was put there, byte for byte";
}

// A write made on its own, outside a transaction of the ERP (as a tool of the site makes one), is
// refused the same way.
TEST_P(FileSwap, AWriteOnItsOwnIsRefusedToo)
{
    const Swap swap = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    const QString backup = backupBeforeADaysWork(file);
    sql::Database db(file, sql::Database::Mode::ReadWrite);
    db.query("INSERT INTO ar_customers (IDCUST, NAMECUST) VALUES ('ON1', 'Saved while swapped')").run();
    swapIn(swap, file, backup);
    EXPECT_THROW(db.query("INSERT INTO ar_customers (IDCUST, NAMECUST) VALUES ('ON2', 'Saved while swapped')").run(),
                 sql::FileReplaced);
    EXPECT_THROW(db.query("SELECT 1").step(), sql::FileReplaced) << "the connection is closed";
    EXPECT_EQ(stored(file).join(u' ').toStdString(), "");
}

// (A copy put over the file in place, byte by byte, is the same file to every sure look: a session
// finds it only by the generation number, as the file gone back, which the first test shows. A
// connection of its own, or at sign-off with its commits still in the log, sees nothing.)
INSTANTIATE_TEST_SUITE_P(Ways, FileSwap, ::testing::Values(Swap::Removed, Swap::MovedIntoPlace),
                         [](const ::testing::TestParamInfo<Swap>& way) {
                             switch (way.param) {
                             case Swap::Removed: return "Removed";
                             case Swap::MovedIntoPlace: return "ACopyMovedIntoPlace";
                             case Swap::CopiedOver: return "ACopyCopiedOverIt";
                             }
                             return "";
                         });

// What is done to the company's file while the clerk is signed on.
enum class Change { LogRemoved, CutShort, AnotherCompanyCopiedOver };

class ChangedInPlace : public ::testing::TestWithParam<Change> {};

// The refusal, naming what became of the file (its start: the cut names sizes).
const QString kRefusal = "The database of company SAMLTD was removed or replaced while you were signed on (file %1: %2";

// Sets the change counter in the header of the database file at `path` (and the number that
// says the header's page count is valid with it) to `counter`.
void setChangeCounter(const QString& path, quint32 counter)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char((counter >> (8 * (3 - i))) & 0xff);
    for (qint64 offset : {24, 92}) {
        ASSERT_TRUE(f.seek(offset));
        ASSERT_EQ(f.write(bytes), 4);
    }
}

QStringList saveEach(Saver& clerk, const QString& prefix, int count)
{
    QStringList answers;
    for (int i = 1; i <= count; ++i) answers << clerk.save(QString("%1%2").arg(prefix).arg(i, 2, 10, QChar('0')));
    return answers;
}

QStringList numbersSaved(const QStringList& answers)
{
    QStringList numbers;
    for (const QString& line : answers.filter(QRegularExpression("^saved "))) numbers << line.section(' ', 1, 1);
    return numbers;
}

TEST_P(ChangedInPlace, NothingIsAcknowledgedIntoItAndNothingOfTheSessionWrittenIntoItAfterwards)
{
    const Change change = GetParam();
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    QStringList before;
    QStringList after;
    QStringList other;  // what a second clerk saves, signed on after the change
    {
        std::optional<Saver> clerk(std::in_place, "SAMLTD");
        before = numbersSaved(saveEach(*clerk, "CB", 10));
        EXPECT_EQ(before.size(), 10);
        {
            sql::Database db(file, sql::Database::Mode::ReadWrite);
            writeBack(db);  // the saves so far are in the file itself
        }
        switch (change) {
        case Change::LogRemoved:
            for (const char* part : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(file + part));
            break;
        case Change::CutShort:
            ASSERT_TRUE(QFile::resize(file, QFileInfo(file).size() / 2));
            break;
        case Change::AnotherCompanyCopiedOver: {
            const QString copy = file + ".other";
            {
                sql::Database saminc(site.databasePath("SAMINC"), sql::Database::Mode::ReadWrite);
                writeBack(saminc);
            }
            ASSERT_TRUE(QFile::copy(site.databasePath("SAMINC"), copy));
            setChangeCounter(copy, 0x7fffffff);  // no older copy: its counter is far ahead
            QFile in(copy), out(file);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadWrite | QIODevice::Truncate));
            ASSERT_EQ(out.write(in.readAll()), in.size());
            break;
        }
        }
        std::optional<Saver> second;
        if (change == Change::LogRemoved) {
            // Another clerk signing on is refused while the first clerk's log is gone (a log of its
            // own would go without what that log holds).
            const QString refusal = test::LineProgram::firstAnswer("vq_file_swap_saver", {"SAMLTD"});
            EXPECT_TRUE(refusal.startsWith("refused ") && refusal.contains("-wal was removed while another session has "
                                                                            "the file open"))
                << refusal.toStdString();
        }
        const QStringList answers = saveEach(*clerk, "CA", 10);
        after = numbersSaved(answers);
        if (change == Change::LogRemoved) {
            // The first clerk's save wrote its log into the file: the other clerk signs on now,
            // writing through a log of its own.
            second.emplace("SAMLTD");
            other = numbersSaved(saveEach(*second, "CO", 5));
            EXPECT_EQ(other.size(), 5);
        }
        if (change == Change::LogRemoved) {
            // Its log is whole: the clerk goes on.
            EXPECT_EQ(after.size(), 10) << answers.join('\n').toStdString();
        } else {
            EXPECT_EQ(after.join(' ').toStdString(), "") << "acknowledged after the change";
            for (const QString& line : answers) {
                if (change == Change::CutShort) {
                    // SQLite's own verdict on what it reads: the file alone is not judged.
                    EXPECT_TRUE(line.contains("database disk image is malformed")) << line.toStdString();
                    continue;
                }
                EXPECT_TRUE(line.contains(kRefusal.arg(file, "it holds the database of company SAMINC (file number ")))
                    << line.toStdString();
                EXPECT_TRUE(line.contains("). Nothing was saved in it; sign on again to go on.")) << line.toStdString();
            }
        }
        clerk.reset();  // signs off
        if (second) {
            // The first clerk's sign-off left the second's log alone.
            other += numbersSaved(saveEach(*second, "CP", 5));
            EXPECT_EQ(other.size(), 10);
        }
    }
    if (change == Change::CutShort) return;  // nothing more is to be read from a cut file
    EXPECT_EQ(integrityOf(file), "ok");
    const QStringList now = stored(file);
    if (change == Change::AnotherCompanyCopiedOver) {
        EXPECT_EQ(now.join(' ').toStdString(), "") << "the other company's data, as copied";
        return;
    }
    QStringList expected = before + other + after;
    expected.sort();
    EXPECT_EQ(now, expected) << "every acknowledged save, and no other";
}

INSTANTIATE_TEST_SUITE_P(Ways, ChangedInPlace,
                         ::testing::Values(Change::LogRemoved, Change::CutShort, Change::AnotherCompanyCopiedOver),
                         [](const ::testing::TestParamInfo<Change>& way) {
                             switch (way.param) {
                             case Change::LogRemoved: return "ItsLogRemoved";
                             case Change::CutShort: return "CutShort";
                             case Change::AnotherCompanyCopiedOver: return "AnotherCompanysDatabaseCopiedOverIt";
                             }
                             return "";
                         });

}  // namespace

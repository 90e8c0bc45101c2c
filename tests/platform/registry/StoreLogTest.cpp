// The settings store's log (registry.db-wal and -shm) removed while two programs have the store
// open: no write is acknowledged that is not in the store's file. The first call of each program
// after the removal fails with the reason; the next one opens the file anew and works. What the
// removed log still held when it was removed is lost with it, so the test writes it back first.

#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"

#include "platform/xapi/FaultyDisk.h"
#include "support/LineProgram.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

using namespace vq::reg;

namespace {

const QString kKey = QStringLiteral("Software\\Writer");

// The second program: one line out for each line in.
class Writer {
public:
    Writer() : program_("vq_settings_writer", {}) {}
    QString write(const QString& name) { return program_.ask("write " + name); }

private:
    vq::test::LineProgram program_;
};

bool writeHere(const QString& name)
{
    auto key = createKey(HKEY_LOCAL_MACHINE, kKey);
    return key && key->setValue(name, RegValue::string("1"));
}

// Runs `sql` on the store's file through a connection of its own; the first column of each row.
QStringList onTheFile(const char* sql)
{
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open(vq::machinePath("registry.db").toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW) rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return rows;
}

// Both log files removed (a clean-up tool) while two programs write: the log each has open is
// whole, so the first to find it gone writes it back into the file through its connection and
// goes on with a new log; the other finds that new log in its place and, holding nothing not yet
// in the file, goes on too. A write refused says why; none acknowledged is lost, and the store
// stays writable for both.
TEST(StoreLog, RemovedWhileTwoProgramsWriteNothingAcknowledgedIsLost)
{
    ASSERT_TRUE(writeHere("HERE1"));
    QStringList acknowledged{"HERE1"};
    const QString store = vq::machinePath("registry.db");
    {
        Writer other;
        for (const char* name : {"OTHER1", "OTHER2"}) {
            ASSERT_EQ(other.write(name), QString("written %1").arg(name));
            acknowledged << name;
        }
        for (const char* part : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(store + part));

        // A refusal names what happened, and only files that are there: a removed log is not
        // "cut short", and its index is "registry.db-shm".
        const auto expectTold = [](const QString& why) {
            EXPECT_TRUE(why.contains("while Vequant was running")) << why.toStdString();
            EXPECT_FALSE(why.contains("cut short")) << why.toStdString();
            EXPECT_FALSE(why.contains("-wal-shm")) << why.toStdString();
        };
        const auto writeOther = [&](const QString& name) {
            const QString answer = other.write(name);
            if (answer == "written " + name) acknowledged << name;
            else expectTold(answer);
        };
        const auto writeHereToo = [&](const QString& name) {
            if (writeHere(name)) acknowledged << name;
            else expectTold(lastFailure());
        };
        writeOther("OTHER3");
        writeHereToo("HERE2");
        for (const char* name : {"HERE3", "HERE4"}) {
            ASSERT_TRUE(writeHere(name)) << lastFailure().toStdString();
            acknowledged << name;
        }
        for (const char* name : {"OTHER4", "OTHER5"}) {
            ASSERT_EQ(other.write(name), QString("written %1").arg(name));
            acknowledged << name;
        }
    }
    closeRegistry();
    EXPECT_EQ(onTheFile("PRAGMA integrity_check"), QStringList{"ok"});
    QStringList inTheFile = onTheFile("SELECT name FROM reg_values WHERE key_folded = 'SOFTWARE\\WRITER'");
    inTheFile.sort();
    acknowledged.sort();
    EXPECT_EQ(inTheFile, acknowledged);
}

// The log cut to nothing, or written over in place, while the program writes. What the log holds
// is SQLite's to judge: the log cut, its read of a page the index lists is cut short, and the write
// that meets it is refused as a damaged log (settings written shortly before may be lost); written
// over once all of it was written back, SQLite begins the log anew over the garbage and the write
// goes on. Either way the store is written again at the next call, opens at the next start, and
// holds every write acknowledged after the damage.
TEST(StoreLog, CutOrWrittenOverIsAsSQLiteReadsItAndTheStoreGoesOn)
{
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "written over");
        ASSERT_TRUE(writeHere(cut ? "BEFORECUT" : "BEFOREOVER"));
        const QString wal = vq::machinePath("registry.db") + "-wal";
        ASSERT_GT(QFileInfo(wal).size(), 0);
        if (cut) {
            ASSERT_TRUE(QFile::resize(wal, 0));
        } else {
            QFile f(wal);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(int(f.size()), '\x5a'));
        }
        const bool after = writeHere(cut ? "AFTERCUT" : "AFTEROVER");
        if (cut) {
            EXPECT_FALSE(after);
            EXPECT_TRUE(lastFailure().contains("its log was damaged")) << lastFailure().toStdString();
            EXPECT_TRUE(lastFailure().contains("may be lost")) << lastFailure().toStdString();
        } else {
            EXPECT_TRUE(after) << lastFailure().toStdString();
        }
        ASSERT_TRUE(writeHere(cut ? "NEXTCUT" : "NEXTOVER")) << lastFailure().toStdString();
        closeRegistry();
        EXPECT_EQ(onTheFile("PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(checkRegistry(), "");
        const QStringList inTheFile = onTheFile("SELECT name FROM reg_values WHERE key_folded = 'SOFTWARE\\WRITER'");
        EXPECT_TRUE(inTheFile.contains(cut ? "NEXTCUT" : "NEXTOVER"));
        if (!cut) {
            EXPECT_TRUE(inTheFile.contains("BEFOREOVER"));
            EXPECT_TRUE(inTheFile.contains("AFTEROVER"));
        }
    }
}

// The store's file cut to half in place while the program has it open, its log holding the last
// writes: the next write is refused with SQLite's verdict (before its commit, the store is read
// whole, every page read anew), so are the writes after it, and the log is not written into the
// cut file as the store closes. Writes acknowledged before the cut that the cut took are named
// as perhaps lost, in the refusal.
TEST(StoreLog, CutInPlaceIsRefusedAtTheNextWriteAndItsLogIsNotWrittenIntoIt)
{
    {
        // A store of some pages, in the file itself.
        auto key = createKey(HKEY_LOCAL_MACHINE, kKey);
        ASSERT_TRUE(key);
        for (int i = 1; i <= 200; ++i)
            ASSERT_TRUE(key->setValue(QString("FILL%1").arg(i), RegValue::string(QString(200, u'x'))));
    }
    closeRegistry();
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(writeHere(QString("BEFORE%1").arg(i))) << lastFailure().toStdString();
    const QString store = vq::machinePath("registry.db");
    ASSERT_GT(QFileInfo(store + "-wal").size(), 0) << "the last writes are in the log";
    const qint64 cutTo = QFileInfo(store).size() / 2;
    ASSERT_TRUE(QFile::resize(store, cutTo));
    for (const char* name : {"AFTER1", "AFTER2"}) {
        EXPECT_FALSE(writeHere(name)) << name << " was written into a cut store";
        EXPECT_TRUE(lastFailure().contains("the file reads as damaged")) << lastFailure().toStdString();
        EXPECT_TRUE(lastFailure().contains("settings written shortly before may be lost")) << lastFailure().toStdString();
    }
    closeRegistry();
    EXPECT_EQ(QFileInfo(store).size(), cutTo) << "the log was written into the cut store";
    EXPECT_TRUE(QFileInfo::exists(store + "-wal")) << "the log is left where it was";
}

// A write whose commit meets a failing sync of the store's log (one, or also the sync of the
// checkpoint that would drop it): SQLite rolled it back, but its frames may be in the log. Told
// "cannot be written" only once they are dropped; else told that it may have been written all
// the same. Read back by a connection of its own after the next write: a setting told not written
// is not in the store.
TEST(StoreLog, AFailedSyncIsToldAsTheStoreSettlesIt)
{
    vq::test::disk::install(QString());
    struct Case {
        int syncs;
        bool unknown;  // told that it may have been written
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(std::to_string(c.syncs) + " failing syncs");
        const QString name = QString("SYNC%1").arg(c.syncs);
        ASSERT_TRUE(writeHere("BEFORE" + name)) << lastFailure().toStdString();
        ASSERT_TRUE(vq::test::disk::apply(QString("log-syncs-fail=%1").arg(c.syncs)));
        EXPECT_FALSE(writeHere(name));
        const QString told = lastFailure();
        vq::test::disk::apply(QStringLiteral("none"));
        EXPECT_TRUE(told.contains("disk I/O error")) << told.toStdString();
        EXPECT_EQ(told.contains("it may have been written all the same"), c.unknown) << told.toStdString();
        ASSERT_TRUE(writeHere("AFTER" + name)) << lastFailure().toStdString();
        closeRegistry();
        const QStringList inTheFile = onTheFile("SELECT name FROM reg_values WHERE key_folded = 'SOFTWARE\\WRITER'");
        EXPECT_TRUE(inTheFile.contains("AFTER" + name));
        if (!c.unknown) {
            EXPECT_FALSE(inTheFile.contains(name)) << "told not written, and it is in the store";
        }
        EXPECT_EQ(onTheFile("PRAGMA integrity_check"), QStringList{"ok"});
    }
}

// Garbage written over the store's log while another program has the store open (so that its
// index stays, and a new connection reads the garbage as pages): the call that meets it is refused
// as a damaged log, never as a damaged file; the file is sound, and once the other program lets go
// the store is written again.
TEST(StoreLog, GarbageOverItsLogIsNoDamagedFile)
{
    ASSERT_TRUE(writeHere("BEFOREGARBAGE"));
    const QString wal = vq::machinePath("registry.db") + "-wal";
    QStringList told;
    {
        Writer other;
        ASSERT_EQ(other.write("OTHERS"), "written OTHERS");
        closeRegistry();
        ASSERT_GT(QFileInfo(wal).size(), 0);
        QFile f(wal);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(32);
        f.write(QByteArray(int(f.size()) - 32, '\x5a'));
        f.close();
        for (const char* name : {"GARBAGE1", "GARBAGE2"})
            if (!writeHere(name)) told << lastFailure();
    }
    for (const QString& text : told) {
        EXPECT_FALSE(text.contains("reads as damaged")) << text.toStdString();
        EXPECT_TRUE(text.contains("its log")) << text.toStdString();
    }
    std::printf("[ figures ] garbage over the store's log: %lld writes refused: %s\n", static_cast<long long>(told.size()),
                qPrintable(told.join(QStringLiteral(" / "))));
    // Not let go of for good: the next write, the other program gone, opens the file anew.
    ASSERT_TRUE(writeHere("AFTERGARBAGE")) << lastFailure().toStdString();
    closeRegistry();
    EXPECT_EQ(onTheFile("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(checkRegistry(), "");
}

}  // namespace

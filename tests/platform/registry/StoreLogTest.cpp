// The settings store's log (registry.db-wal and -shm) removed while two programs have the store
// open: no write is acknowledged that is not in the store's file. The first call of each program
// after the removal fails with the reason; the next one opens the file anew and works. What the
// removed log still held when it was removed is lost with it, so the test writes it back first.

#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"

#include "support/LineProgram.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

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

TEST(StoreLog, RemovedWhileTwoProgramsWriteNothingIsAcknowledgedThatIsNotInTheFile)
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
        onTheFile("PRAGMA wal_checkpoint(TRUNCATE)");  // what was written so far is in the file
        for (const char* part : {"-wal", "-shm"}) ASSERT_TRUE(QFile::remove(store + part));

        const QString reason = QString("its log %1-wal was removed while Vequant was running").arg(store);
        EXPECT_EQ(other.write("OTHER3"), "refused OTHER3 " + reason) << "the other program's first write after it";
        EXPECT_FALSE(writeHere("HERE2")) << "this program's first write after it";
        EXPECT_EQ(lastFailure(), reason);
        EXPECT_EQ(storeFailureText("written"), QString("The settings store %1 cannot be written: %2.").arg(store, reason));
        // Then each opens the file anew, with a log of its own.
        ASSERT_TRUE(writeHere("HERE3"));
        acknowledged << "HERE3";
        for (const char* name : {"OTHER4", "OTHER5"}) {
            ASSERT_EQ(other.write(name), QString("written %1").arg(name));
            acknowledged << name;
        }
        ASSERT_TRUE(writeHere("HERE4"));
        acknowledged << "HERE4";
    }
    closeRegistry();
    EXPECT_EQ(onTheFile("PRAGMA integrity_check"), QStringList{"ok"});
    QStringList inTheFile = onTheFile("SELECT name FROM reg_values WHERE key_folded = 'SOFTWARE\\WRITER'");
    inTheFile.sort();
    acknowledged.sort();
    EXPECT_EQ(inTheFile, acknowledged);
}

}  // namespace

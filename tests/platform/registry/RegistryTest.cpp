/*
 * Tests the registry emulation: keys and values under the two roots, matched without regard to
 * case, stored with their type and bytes, deleted, and refused when a path is malformed or a key
 * was opened for reading. The store is the SQLite file "registry.db" in the machine folder.
 * Several tests open that file through a second connection of their own to check what is
 * committed. Those checks show that a single write is committed at once, while writes inside a
 * WriteBatch become visible only when the outermost batch ends. The ANSI text conversion that
 * string values pass through is checked for each of the 256 codes.
 */
#include "platform/registry/AnsiText.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"

#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vq::reg;

namespace {

// The key path most tests write under; the case-folding test spells it in other letters to reach
// the same key.
const QString kKey = QStringLiteral("Software\\Sorbex\\Vequant");

// Returns distinct markers for a missing key and a missing value, so a failed comparison shows
// which one was absent.
QString readText(HKEY root, const QString& path, const QString& name)
{
    auto key = openKey(root, path);
    if (!key) return QStringLiteral("<no key>");
    auto value = key->queryValue(name);
    return value ? value->text() : QStringLiteral("<no value>");
}

TEST(Registry, KeyAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    auto key = createKey(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\ConnectInfo"));
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->setValue(QStringLiteral("SavedPWD"), RegValue::string(QStringLiteral("one"))));
    // The second name differs from the first only in case, so it overwrites the same value: the
    // data becomes "two" while the listed name keeps the first spelling.
    ASSERT_TRUE(key->setValue(QStringLiteral("SAVEDpwd"), RegValue::string(QStringLiteral("two"))));

    EXPECT_EQ(readText(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\sorbex\\VEQUANT\\connectinfo"),
                       QStringLiteral("savedpwd")),
              QStringLiteral("two"));
    // A single entry proves the second setValue did not add a value of its own.
    EXPECT_EQ(key->valueNames(), QStringList{QStringLiteral("SavedPWD")});
    // Creating an existing key in other letters opens it; its spelling stays.
    ASSERT_TRUE(createKey(HKEY_LOCAL_MACHINE, QStringLiteral("software\\SORBEX\\vequant\\Printer")));
    // The lower-case create must not have added a second "Vequant" next to the one spelled first.
    EXPECT_EQ(openKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Sorbex"))->subkeyNames(),
              QStringList{QStringLiteral("Vequant")});
    EXPECT_EQ(openKey(HKEY_LOCAL_MACHINE, kKey)->subkeyNames(),
              (QStringList{QStringLiteral("ConnectInfo"), QStringLiteral("Printer")}));
    // The two roots are apart.
    EXPECT_FALSE(openKey(HKEY_CURRENT_USER, kKey));
}

TEST(Registry, ValuesKeepTheirTypeAndBytes)
{
    auto key = createKey(HKEY_LOCAL_MACHINE, QStringLiteral("Typed"));
    ASSERT_TRUE(key);
    // Bytes 0 to 255 in order, so the string built from them holds every character of the code
    // page, NUL included.
    QByteArray every(256, '\0');
    for (int i = 0; i < 256; ++i) every[i] = static_cast<char>(i);
    const QString everyChar = fromAnsi(every);

    struct Case {
        const char* name;
        RegValue value;
    };
    const Case cases[] = {
        {"text", RegValue::string(QStringLiteral("Custom 1"))},
        {"empty", RegValue::string(QString())},
        {"every code", RegValue::string(everyChar)},
        {"dword", RegValue::dword(0xDEADBEEF)},
        {"expand", RegValue::raw(ValueType::ExpandString, QByteArray("%PATH%"))},
        {"binary", RegValue::raw(ValueType::Binary, QByteArray("\x00\x01\xff", 3))},
    };
    for (const auto& c : cases) ASSERT_TRUE(key->setValue(QString::fromLatin1(c.name), c.value)) << c.name;
    // Every check after this point goes through a fresh open, so type and bytes must survive
    // storage rather than a handle's memory.
    closeRegistry();  // read back from the file
    auto again = openKey(HKEY_LOCAL_MACHINE, QStringLiteral("Typed"));
    ASSERT_TRUE(again);
    for (const auto& c : cases) {
        auto v = again->queryValue(QString::fromLatin1(c.name));
        ASSERT_TRUE(v) << c.name;
        // Type and raw bytes are compared, not just the text, so an expand-string or binary value
        // cannot come back as a plain string.
        EXPECT_EQ(v->type, c.value.type) << c.name;
        EXPECT_EQ(v->data, c.value.data) << c.name;
    }
    EXPECT_EQ(again->queryValue(QStringLiteral("every code"))->text(), everyChar);
    EXPECT_EQ(again->queryValue(QStringLiteral("dword"))->dwordValue(), 0xDEADBEEFu);
    EXPECT_FALSE(again->queryValue(QStringLiteral("missing")));
}

TEST(AnsiText, EveryByteRoundTripsAndForeignCharactersBecomeQuestionMarks)
{
    // If each code survives ansiChar then ansiCode, no two bytes share a character, which is what
    // lets the "every code" value round-trip.
    for (int code = 0; code < 256; ++code) EXPECT_EQ(ansiCode(ansiChar(code)), code) << code;
    EXPECT_EQ(ansiChar(0x80), QChar(0x20AC));  // the euro sign of the code page
    EXPECT_EQ(ansiChar(0xE9), QChar(0xE9));
    // A character with no byte in the code page is written as '?', and the characters around it
    // are kept.
    EXPECT_EQ(toAnsi(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

TEST(Registry, DeletingValuesAndKeys)
{
    auto users = createKey(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Database1\\Users"));
    ASSERT_TRUE(users);
    ASSERT_TRUE(users->setValue(QStringLiteral("User1"), RegValue::string(QStringLiteral("JANE"))));

    // Deleting matches value names without regard to case, like reading; a second delete of the
    // same value reports false.
    EXPECT_TRUE(users->deleteValue(QStringLiteral("USER1")));
    EXPECT_FALSE(users->deleteValue(QStringLiteral("User1")));  // already gone
    EXPECT_FALSE(users->queryValue(QStringLiteral("User1")));

    const QString db1 = kKey + QStringLiteral("\\Database1");
    ASSERT_TRUE(createKey(HKEY_LOCAL_MACHINE, db1)->setValue(QStringLiteral("DB1"), RegValue::string("SAMLTD")));
    // deleteKey does not delete recursively, so Users has to go first; afterwards Database1 can be
    // deleted.
    EXPECT_FALSE(deleteKey(HKEY_LOCAL_MACHINE, db1)) << "a key with subkeys stays";
    EXPECT_TRUE(deleteKey(HKEY_LOCAL_MACHINE, db1 + QStringLiteral("\\users")));
    EXPECT_FALSE(deleteKey(HKEY_LOCAL_MACHINE, db1 + QStringLiteral("\\Users"))) << "already gone";
    EXPECT_TRUE(deleteKey(HKEY_LOCAL_MACHINE, db1));
    EXPECT_FALSE(openKey(HKEY_LOCAL_MACHINE, db1));
    // The empty path names the root, and a root cannot be deleted.
    EXPECT_FALSE(deleteKey(HKEY_LOCAL_MACHINE, QString())) << "a root stays";

    // The handle of a deleted key answers like a missing key and takes no values.
    EXPECT_FALSE(users->exists());
    // The handle outlives its key: once Database1 is deleted it reports the key as gone and
    // refuses writes instead of recreating it.
    EXPECT_FALSE(users->setValue(QStringLiteral("User1"), RegValue::string("X")));
    // A new key of the same name starts empty.
    auto fresh = createKey(HKEY_LOCAL_MACHINE, db1);
    // The values the old key held under this name did not come back with the new key.
    EXPECT_TRUE(fresh->valueNames().isEmpty());
}

TEST(Registry, KeysOpenedForReadingRefuseChanges)
{
    ASSERT_TRUE(createKey(HKEY_LOCAL_MACHINE, kKey)->setValue(QStringLiteral("Version"), RegValue::string("4.1.2")));
    auto key = openKey(HKEY_LOCAL_MACHINE, kKey);
    ASSERT_TRUE(key);
    // A key reached by openKey is read-only, so the setValue and deleteValue below must fail and
    // the value must stay.
    EXPECT_EQ(key->access(), Access::Read);
    EXPECT_FALSE(key->setValue(QStringLiteral("Version"), RegValue::string("9")));
    EXPECT_FALSE(key->deleteValue(QStringLiteral("Version")));
    EXPECT_EQ(readText(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Version")), QStringLiteral("4.1.2"));
}

TEST(Registry, MalformedPathsAndUnknownRootsAreRefused)
{
    // Each path has an empty segment (leading, trailing or doubled backslash), and both create and
    // open refuse it.
    for (const char* path : {"\\Software", "Software\\", "Software\\\\Sorbex"}) {
        EXPECT_FALSE(createKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(path))) << path;
        EXPECT_FALSE(openKey(HKEY_LOCAL_MACHINE, QString::fromLatin1(path))) << path;
    }
    // A root handle that is neither of the two known roots is refused even with a valid path.
    EXPECT_FALSE(createKey(0x80000000u, QStringLiteral("Software")));
    // The empty path is the root itself, which always exists.
    auto root = openKey(HKEY_CURRENT_USER, QString());
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->subkeyNames().isEmpty());
}

TEST(Registry, EveryWriteIsCommittedAtOnceAndSeenByAnotherConnection)
{
    auto key = createKey(HKEY_LOCAL_MACHINE, kKey);
    ASSERT_TRUE(key->setValue(QStringLiteral("Version"), RegValue::string("4.1.2")));

    // A second copy of the program (a connection of its own) sees the value and may write too.
    sqlite3* other = nullptr;
    // A separate SQLite connection to the same file, as another running copy would hold; the value
    // row is found by its upper-case folded name.
    ASSERT_EQ(sqlite3_open(vq::machinePath("registry.db").toUtf8().constData(), &other), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT data FROM reg_values WHERE folded = 'VERSION'", -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(QByteArray(static_cast<const char*>(sqlite3_column_blob(q, 0)), sqlite3_column_bytes(q, 0)),
              QByteArray("4.1.2"));
    sqlite3_finalize(q);
    // ... and what it writes is seen by our next read.
    ASSERT_EQ(sqlite3_exec(other, "UPDATE reg_values SET data = CAST('4.1.3' AS BLOB) WHERE folded = 'VERSION'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(readText(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Version")), QStringLiteral("4.1.3"));
}

TEST(Registry, EachMachineFolderHasItsOwnRegistry)
{
    ASSERT_TRUE(createKey(HKEY_LOCAL_MACHINE, kKey)->setValue(QStringLiteral("Version"), RegValue::string("4.1.2")));
    // VEQUANT_HOME picks the machine folder. Pointed at an empty temporary directory, the key is
    // gone; after the old value is restored, the first registry answers again.
    const QByteArray first = qgetenv("VEQUANT_HOME");
    QTemporaryDir other;
    qputenv("VEQUANT_HOME", other.path().toLocal8Bit());
    EXPECT_FALSE(openKey(HKEY_LOCAL_MACHINE, kKey));
    qputenv("VEQUANT_HOME", first);
    EXPECT_EQ(readText(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("Version")), QStringLiteral("4.1.2"));
}

// What another copy of the program (a connection of its own) reads for a value name: its
// text, or "<none>".
QString seenByAnotherCopy(const char* folded)
{
    sqlite3* other = nullptr;
    if (sqlite3_open(vq::machinePath("registry.db").toUtf8().constData(), &other) != SQLITE_OK) return "<no file>";
    sqlite3_stmt* q = nullptr;
    QString out = QStringLiteral("<none>");
    if (sqlite3_prepare_v2(other, "SELECT data FROM reg_values WHERE folded = ?1", -1, &q, nullptr) == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite copy the name before the step, so the caller's buffer need
        // not outlive the bind.
        sqlite3_bind_text(q, 1, folded, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW)
            out = QString::fromLatin1(static_cast<const char*>(sqlite3_column_blob(q, 0)), sqlite3_column_bytes(q, 0));
    }
    sqlite3_finalize(q);
    sqlite3_close(other);
    return out;
}

TEST(Registry, ABatchOfWritesIsCommittedOnceWhenItEnds)
{
    auto doomed = createKey(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Doomed"));
    ASSERT_TRUE(doomed);
    {
        // The outer batch; its commit happens when this scope closes, not at each setValue.
        WriteBatch batch;
        auto key = createKey(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Batch"));
        ASSERT_TRUE(key);
        ASSERT_TRUE(key->setValue(QStringLiteral("First"), RegValue::string("1")));
        {
            WriteBatch inner;  // joins the outer batch
            EXPECT_TRUE(inner.active());
            ASSERT_TRUE(key->setValue(QStringLiteral("Second"), RegValue::string("2")));
        }
        {
            WriteBatch again;  // a second nested batch still finds the outer one open
            EXPECT_TRUE(again.active());
        }
        // Closing the nested batches did not end the outer one.
        EXPECT_TRUE(batch.active());
        // A write that fails takes nothing else with it.
        ASSERT_TRUE(deleteKey(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Doomed")));
        // Writing to a key deleted within the same batch fails, but the batch goes on, and "LOST"
        // is checked absent after the commit.
        EXPECT_FALSE(doomed->setValue(QStringLiteral("Lost"), RegValue::string("x")));
        ASSERT_TRUE(key->setValue(QStringLiteral("Third"), RegValue::string("3")));
        // This copy reads its own writes at once; another copy sees none of them yet.
        EXPECT_EQ(readText(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Batch"), QStringLiteral("Second")), "2");
        // Nothing in the batch has been committed, so a second connection finds no row yet.
        EXPECT_EQ(seenByAnotherCopy("FIRST"), "<none>");
    }
    // Leaving the outer scope commits the three values written inside it, including the one
    // written inside the nested batch.
    for (const char* name : {"FIRST", "SECOND", "THIRD"}) EXPECT_NE(seenByAnotherCopy(name), "<none>") << name;
    EXPECT_EQ(seenByAnotherCopy("LOST"), "<none>");
    // The key deletion made inside the batch was committed with the rest.
    EXPECT_FALSE(openKey(HKEY_LOCAL_MACHINE, kKey + QStringLiteral("\\Doomed")));
    // After the batch every write is its own transaction again.
    ASSERT_TRUE(createKey(HKEY_LOCAL_MACHINE, kKey)->setValue(QStringLiteral("After"), RegValue::string("4")));
    // Outside any batch, another connection sees the write immediately.
    EXPECT_EQ(seenByAnotherCopy("AFTER"), "4");
}

}  // namespace

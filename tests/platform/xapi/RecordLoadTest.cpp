// Bulk loads (engine::RecordLoad) keep the text index themselves: customers and documents loaded
// with their triggers off leave the same key numbers, short texts and trigrams as the same
// records written through the triggers (added at the end, at the start, many into one place so
// that they take loose numbers, across blocks, texts of every kind); the connection's triggers
// are off only while the load lasts, statements it prepared before included; a load not
// committed keeps nothing, and one whose index could not be written keeps nothing either.

#include "XapiTestSupport.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/RecordLoad.h"
#include "platform/xapi/engine/SearchIndex.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/engine/Storage.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace vq;
using namespace vq::xapi;

namespace {

namespace ts = engine::textsearch;
using Fields = std::vector<std::pair<QString, QString>>;

struct Row {
    QString view;
    Fields fields;
};

// The records both ways write: customers added after every other, before every other, many
// into the room between two (loose numbers) and past the end of a block; documents (keyed by two
// fields) into the room between a customer's documents and for a customer of their own. Their
// texts hold digits, NULs, blanks, accents, emoji and letters in either case.
std::vector<Row> rows()
{
    std::mt19937 rng(47);
    const QStringList pieces = {"0", "1", "9", "5", "a", "Z", "e", " ", "-", "\xf0\x9f\x98\x80", "%", "\xc3\xa9", "Ltd."};
    // Up to `most` pieces, within `width`.
    const auto text = [&](int most, int width) {
        QString t;
        for (int n = int(rng() % unsigned(most)); n > 0; --n) {
            const QString& piece = pieces[int(rng() % pieces.size())];
            if (t.size() + piece.size() <= width) t += piece;
        }
        return t.trimmed();
    };
    std::vector<Row> out;
    const auto customer = [&](const QString& id) {
        out.push_back({"AR0024",
                       {{"IDCUST", id}, {"NAMECUST", text(12, 60)}, {"NAMECITY", text(5, 30)}, {"TEXTPHON1", text(8, 30)},
                        {"TEXTSNAM", text(3, 4) + QChar(0) + text(3, 4)}, {"IDGRP", text(3, 6)}}});
    };
    for (int n = 1; n <= 600; ++n) customer(QString("C%1").arg(n, 7, 10, QChar('0')));
    for (int n = 1; n <= 5; ++n) customer(QString("0%1").arg(n));
    for (int n = 1; n <= 40; ++n) customer(QString("1100-%1").arg(n, 2, 10, QChar('0')));
    const auto document = [&](const QString& customerId, int n) {
        out.push_back({"AR0036",
                       {{"IDCUST", customerId}, {"IDINVC", QString("D%1").arg(n, 7, 10, QChar('0'))},
                        {"IDORDERNBR", text(6, 22)}, {"IDCUSTPO", text(6, 22)}}});
    };
    for (int n = 1; n <= 60; ++n) document("1100", n);
    for (int n = 1; n <= 20; ++n) document("C0000007", n);
    return out;
}

engine::Record recordOf(const engine::ViewDef& def, const Fields& fields)
{
    engine::Record r = engine::storage::defaultRecord(def);
    for (const auto& [name, value] : fields) r[size_t(def.indexOf(name))] = *engine::convertToField(def.field(def.indexOf(name)), value);
    return r;
}

const engine::ViewDef& viewDef(const QString& id) { return *engine::Catalog::instance().find(id); }

// Everything the text index of `table` holds, one line per key number, short text and trigram
// (with its record's number, column and place).
std::set<QByteArray> indexOf(sql::Database& db, const QString& table)
{
    std::set<QByteArray> out;
    const auto cell = [](const sql::Query& q, int c) { return QByteArray(q.rawText(c), q.rawTextSize(c)).toHex(); };
    {
        auto q = db.query("SELECT num__, * FROM " + ts::keysTable(table));
        while (q.step()) {
            QByteArray line = "key " + QByteArray::number(qlonglong(q.integer(0)));
            for (int c = 2; c < q.columnCount(); ++c) line += ' ' + cell(q, c);
            out.insert(line);
        }
    }
    {
        auto q = db.query("SELECT col__, gram__, block__ FROM " + ts::gramsTable(table));
        while (q.step()) out.insert("gram " + QByteArray::number(qlonglong(q.integer(0))) + ' ' + cell(q, 1) + ' '
                                    + QByteArray::number(qlonglong(q.integer(2))));
    }
    for (const QString& column : ts::layoutOf(engine::Catalog::instance(), table).columns) {
        const std::string index = ts::trigramTable(table, column);
        db.exec("DROP TABLE IF EXISTS temp.trigrams");
        db.exec("CREATE VIRTUAL TABLE temp.trigrams USING fts5vocab(main, '" + index.substr(1, index.size() - 2)
                + "', 'instance')");
        auto q = db.query("SELECT term, doc, offset FROM temp.trigrams");
        while (q.step())
            out.insert("trigram " + column.toUtf8() + ' ' + cell(q, 0) + ' ' + QByteArray::number(qlonglong(q.integer(1)))
                       + ' ' + QByteArray::number(qlonglong(q.integer(2))));
    }
    db.exec("DROP TABLE IF EXISTS temp.trigrams");
    return out;
}

// What one index holds that the other does not, a few lines of each.
std::string differences(const std::set<QByteArray>& a, const std::set<QByteArray>& b)
{
    std::vector<QByteArray> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string out = std::to_string(onlyA.size()) + " only loaded, " + std::to_string(onlyB.size()) + " only by triggers";
    for (std::size_t i = 0; i < std::min<std::size_t>(onlyA.size(), 5); ++i) out += "\n  loaded: " + onlyA[i].toStdString();
    for (std::size_t i = 0; i < std::min<std::size_t>(onlyB.size(), 5); ++i) out += "\n  triggers: " + onlyB[i].toStdString();
    return out;
}

// The demo company's database, copied under `name` in the test's machine folder.
QString companyCopy(const demo::DemoSite& site, const QString& name)
{
    const QString path = QDir(test::machineHome()).filePath(name);
    EXPECT_TRUE(QFile::copy(site.databasePath("SAMLTD"), path));
    return path;
}

TEST(RecordLoadTest, ALoadKeepsTheTextIndexAsTheTriggersDo)
{
    const auto site = demo::DemoSite::create();
    sql::Database loaded(companyCopy(site, "loaded.db"), sql::Database::Mode::ReadWrite);
    sql::Database triggered(companyCopy(site, "triggered.db"), sql::Database::Mode::ReadWrite);
    const std::vector<Row> all = rows();
    {
        engine::RecordLoad load(loaded);
        for (const Row& row : all) {
            auto& writer = load.view(row.view);
            for (const auto& [name, value] : row.fields) writer.set(name, value);
            writer.insert();
        }
        load.commit();
    }
    {
        sql::Transaction tx(triggered);
        for (const Row& row : all) engine::storage::insertRecord(triggered, viewDef(row.view), recordOf(viewDef(row.view), row.fields));
        tx.commit();
    }
    for (const char* table : {"ar_customers", "ar_documents"}) {
        const std::set<QByteArray> fromLoad = indexOf(loaded, table), fromTriggers = indexOf(triggered, table);
        EXPECT_TRUE(fromLoad == fromTriggers) << table << ": " << differences(fromLoad, fromTriggers);
    }
    // The keys took every kind of number, and the customers filled more than one block.
    auto q = loaded.query("SELECT count(*) FILTER (WHERE num__ >= ?), count(DISTINCT num__ >> ?) FROM "
                          + ts::keysTable("ar_customers"));
    q.bind(1, ts::kLoose).bind(2, std::int64_t(ts::kBlockShift));
    ASSERT_TRUE(q.step());
    EXPECT_GT(q.integer(0), 10);
    EXPECT_GT(q.integer(1), 2);
}

// Customers whose name holds "Zyxw", as a search through the index finds them.
QStringList foundByName(Session& session)
{
    auto customers = session.openView("AR0024", "AR");
    return support::fetchAll(*customers, "IDCUST", "NAMECUST LIKE \"%Zyxw%\"");
}

TEST(RecordLoadTest, OnlyTheLoadsOwnWritesGoWithoutTriggersAndWhatItDoesNotCommitIsNotKept)
{
    const auto site = demo::DemoSite::create();
    auto session = site.open("SAMLTD");
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    const engine::ViewDef& customers = viewDef("AR0024");
    const auto insertWithTriggers = [&](const QString& id) {
        engine::storage::insertRecord(db, customers, recordOf(customers, {{"IDCUST", id}, {"NAMECUST", "Zyxw " + id}}));
    };
    const auto load = [&](const QString& id, bool commit) {
        engine::RecordLoad records(db);
        records.view("AR0024").set("IDCUST", id).set("NAMECUST", "Zyxw " + id).insert();
        if (commit) records.commit();
    };
    // The insert statement the connection prepared with its triggers is not the load's, and the
    // load's is not the one after it.
    insertWithTriggers("A0001");
    load("A0002", true);
    insertWithTriggers("A0003");
    EXPECT_EQ(foundByName(*session), QStringList({"A0001", "A0002", "A0003"}));

    load("A0004", false);
    // A record already numbered in the index (as by a faulty copy): the load cannot index it.
    db.exec("INSERT INTO " + ts::keysTable("ar_customers") + " (num__, key0__) VALUES (" + std::to_string(ts::kLoose + 99)
            + ", 'A0005')");
    {
        engine::RecordLoad faulty(db);
        auto& writer = faulty.view("AR0024");
        writer.set("IDCUST", "A0005").set("NAMECUST", "Zyxw A0005");
        EXPECT_THROW(writer.insert(), sql::Error);
        EXPECT_THROW(writer.set("IDCUST", "A0006").set("NAMECUST", "Zyxw A0006").insert(), sql::Error);
        EXPECT_THROW(faulty.commit(), sql::Error);
    }
    EXPECT_EQ(foundByName(*session), QStringList({"A0001", "A0002", "A0003"}));
    auto q = db.query("SELECT count(*) FROM ar_customers WHERE IDCUST >= 'A0004' AND IDCUST < 'A1'");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.integer(0), 0);
}

}  // namespace

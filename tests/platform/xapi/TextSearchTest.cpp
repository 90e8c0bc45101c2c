// The text index's runs of digits: the triggers keep them in step with added, changed and
// removed customers exactly as the index is built when a database with an earlier index is
// opened, and a "contains" search finds its customers through the index built that way, and
// documents (keyed by two fields) by their numbers.

#include "XapiTestSupport.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Sqlite.h"
#include "support/DemoSite.h"

#include <gtest/gtest.h>

#include <random>

using namespace vq;
using namespace vq::xapi;

namespace {

// The digit runs of the company's customers, by field name, run and customer (none for a run
// left behind by a removed customer).
QStringList digitRuns(sql::Database& db)
{
    QStringList out;
    auto q = db.query(
        "SELECT f.name, d.digits, k.IDCUST FROM ar_customers__search_digits d"
        " LEFT JOIN ar_customers__search_keys k ON k.rowid = d.ref"
        " JOIN pragma_table_info('ar_customers__search') f ON f.cid = d.col ORDER BY 1, 2, 3");
    while (q.step()) out << q.text(0) + u' ' + q.text(1) + u' ' + q.text(2);
    return out;
}

TEST(TextSearchTest, AnOlderDatabaseGetsTheDigitRunsTheTriggersKeep)
{
    const auto site = demo::DemoSite::create();
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    const auto run = [&](const char* sql, const QStringList& values) {
        auto q = db.query(sql);
        for (int i = 0; i < values.size(); ++i) q.bind(i + 1, values[i]);
        q.run();
    };
    // Texts of digits, letters, blanks, punctuation and emoji, with runs of every length (but
    // no 3 or 4, which only the customer TU1 has).
    std::mt19937 rng(7);
    const QStringList pieces = {"0", "1", "2", "9", "5", "a", "Z", " ", "-", "\xf0\x9f\x98\x80", "%", "_"};
    const auto text = [&](int longest) {
        QString t;
        for (int n = int(rng() % unsigned(longest)); n > 0; --n) t += pieces[int(rng() % pieces.size())];
        return t;
    };
    db.exec("BEGIN");
    for (int i = 0; i < 300; ++i)
        run("INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY, TEXTPHON1) VALUES (?, ?, ?, ?)",
            {QString("T%1.%2").arg(i).arg(text(8)), text(60), text(30), text(30)});
    run("INSERT INTO ar_customers (IDCUST, NAMECUST) VALUES (?, ?)", {"TU1", "Unit 12345 Tower"});
    for (int i = 0; i < 300; i += 3)
        run("UPDATE ar_customers SET NAMECUST = ? WHERE IDCUST LIKE ?", {text(60), QString("T%1.%").arg(i)});
    for (int i = 1; i < 300; i += 7) run("DELETE FROM ar_customers WHERE IDCUST LIKE ?", {QString("T%1.%").arg(i)});
    db.exec("COMMIT");

    const QStringList kept = digitRuns(db);
    EXPECT_GT(kept.size(), 200);
    // From every place where four digits start, the digits to the end of their run.
    for (const char* entry : {"NAMECUST 12345 TU1", "NAMECUST 2345 TU1"}) EXPECT_TRUE(kept.contains(entry)) << entry;
    EXPECT_FALSE(kept.contains("NAMECUST 345 TU1"));

    // A database whose index has no runs of digits yet, stamped as an earlier program left it.
    db.exec("DROP TABLE ar_customers__search_digits");
    db.exec("PRAGMA user_version = " + std::to_string(engine::Catalog::instance().schemaStamp()));
    auto session = site.open("SAMLTD");
    EXPECT_EQ(digitRuns(db), kept);
    auto customers = session->openView("AR0024", "AR");
    EXPECT_EQ(support::fetchAll(*customers, "IDCUST", "NAMECUST LIKE \"%2345%\""), QStringList{"TU1"});
}

// Documents are keyed by customer and number: a "contains" on their numbers finds the documents
// whose number holds the text, also after a document is renumbered and another removed.
TEST(TextSearchTest, ContainsOnDocumentNumbersFindsTheDocumentsThatHoldTheDigits)
{
    const auto site = demo::DemoSite::create();
    auto session = site.open("SAMLTD");
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    const auto check = [&] {
        for (const char* field : {"IDINVC", "IDORDERNBR", "IDCUSTPO"})
            for (const char* text : {"1001", "01001", "5003", "1100-1", "0000", "99999"}) {
                QStringList expected;
                auto q = db.query(std::string("SELECT IDCUST, IDINVC FROM ar_documents WHERE ") + field
                                  + " LIKE ? ORDER BY IDCUST, IDINVC");
                q.bind(1, QString("%%1%").arg(text));
                while (q.step()) expected << q.text(0) + u'/' + q.text(1);
                auto documents = session->openView("AR0036", "AR");
                QStringList got;
                documents->browse(QString("%1 LIKE \"%%2%\"").arg(field, text), true);
                while (documents->fetch())
                    got << documents->get("IDCUST").toString().trimmed() + u'/'
                            + documents->get("IDINVC").toString().trimmed();
                EXPECT_EQ(got, expected) << field << " " << text;
            }
    };
    check();
    db.exec("UPDATE ar_documents SET IDINVC = 'IN099999' WHERE IDINVC = 'IN001001'");
    db.exec("DELETE FROM ar_documents WHERE IDINVC = 'IN001003'");
    check();
}

}  // namespace

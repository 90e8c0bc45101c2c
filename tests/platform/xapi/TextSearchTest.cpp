// The text index: a database with an earlier index gets the current one when it is opened; the
// triggers keep it exact through added, changed and removed records, written by any connection,
// also when added keys run out of room between their neighbours (loose numbers); searches through
// it ("contains" and "starts with") select the records a read without it selects, in the same
// order, both ways, page after page; and documents (keyed by two fields) are found by their
// numbers.

#include "XapiTestSupport.h"

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/DigitPairs.h"
#include "platform/xapi/engine/SearchIndex.h"
#include "platform/xapi/engine/ShortTexts.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/engine/Storage.h"
#include "support/DemoSite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace vq;
using namespace vq::xapi;

namespace {

namespace ts = engine::textsearch;

const QStringList kIndexed = {"IDCUST", "TEXTSNAM", "IDGRP", "NAMECUST", "NAMECITY", "CODECTRY", "TEXTPHON1"};

void exec(sql::Database& db, const char* sql, const QStringList& values)
{
    auto q = db.query(sql);
    for (int i = 0; i < values.size(); ++i) q.bind(i + 1, values[i]);
    q.run();
}

// The customers' keys as the index numbers them: in key order (and the loose ones apart).
struct Numbers {
    QList<QByteArray> ordered;  // keys of the numbers below the loose ones, by number
    int loose = 0;
    std::map<QByteArray, std::int64_t> numberOf;
};

Numbers numbers(sql::Database& db)
{
    Numbers out;
    auto q = db.query("SELECT num__, key0__ FROM ar_customers__text__keys ORDER BY num__");
    while (q.step()) {
        const QByteArray key(q.rawText(1), q.rawTextSize(1));
        out.numberOf[key] = q.integer(0);
        if (q.integer(0) < ts::kLoose) out.ordered << key;
        else ++out.loose;
    }
    return out;
}

// Each customer's texts have their characters and pairs, and what they start with, kept in the
// block of its number.
void expectShortTextsKept(sql::Database& db, const Numbers& numbers)
{
    const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
    auto q = db.query("SELECT " + def.selectList() + " FROM ar_customers");
    auto kept = db.query("SELECT 1 FROM ar_customers__text__grams WHERE col__ = ? AND gram__ = ? AND block__ = ?");
    int checked = 0;
    while (q.step()) {
        const engine::Record r = engine::storage::readRecord(def, q);
        const QByteArray key = r[size_t(def.indexOf("IDCUST"))].toString().toUtf8();
        const std::int64_t block = numbers.numberOf.at(key) >> ts::kBlockShift;
        for (int c = 0; c < kIndexed.size(); ++c) {
            const QByteArray value = r[size_t(def.indexOf(kIndexed[c]))].toString().toUtf8();
            const auto expectKept = [&](int column, const std::vector<QByteArray>& grams) {
                for (const QByteArray& gram : grams) {
                    kept.bind(1, std::int64_t(column)).bind(2, gram).bind(3, block);
                    EXPECT_TRUE(kept.step()) << key.toStdString() << " " << kIndexed[c].toStdString() << " column "
                                             << column << " " << gram.toHex().toStdString();
                    kept.reset();
                    ++checked;
                }
            };
            expectKept(c, ts::shortTexts(value.constData(), int(value.size())));
            expectKept(ts::startsColumn(c), ts::shortTextStarts(value.constData(), int(value.size())));
        }
    }
    EXPECT_GT(checked, 2000);
}

// The customers each column's trigram index finds for each trigram of `texts`.
std::map<QString, QStringList> trigramMatches(sql::Database& db, const QStringList& texts)
{
    std::set<QString> trigrams;
    for (const QString& t : texts) {
        const std::u32string chars = t.toStdU32String();
        for (std::size_t i = 0; i + 3 <= chars.size(); ++i)
            if (chars.substr(i, 3).find(U'\0') == std::u32string::npos)  // never looked up
                trigrams.insert(QString::fromStdU32String(chars.substr(i, 3)));
    }
    std::map<QString, QStringList> out;
    for (const QString& column : kIndexed)
        for (const QString& trigram : trigrams) {
            const std::string index = "ar_customers__text_" + column.toStdString();
            auto q = db.query("SELECT k.key0__ FROM " + index + " JOIN ar_customers__text__keys k ON k.num__ = " + index
                              + ".rowid WHERE " + index + " MATCH ? ORDER BY 1");
            q.bind(1, QString(trigram).replace("\"", "\"\"").prepend('"').append('"'));
            QStringList& found = out[column + ' ' + trigram];
            while (q.step()) found << q.text(0);
        }
    return out;
}

// Every trigram each column's index holds, with the key of its record and its place there.
std::set<QByteArray> indexedTrigrams(sql::Database& db)
{
    std::set<QByteArray> out;
    for (const QString& column : kIndexed) {
        const std::string index = "ar_customers__text_" + column.toStdString();
        db.exec("DROP TABLE IF EXISTS temp.trigrams");
        db.exec("CREATE VIRTUAL TABLE temp.trigrams USING fts5vocab(main, '" + index + "', 'instance')");
        auto q = db.query("SELECT k.key0__, t.term, t.offset FROM temp.trigrams AS t JOIN ar_customers__text__keys AS k"
                          " ON k.num__ = t.doc");
        while (q.step())
            out.insert(column.toUtf8() + ' ' + QByteArray(q.rawText(0), q.rawTextSize(0)) + ' '
                       + QByteArray(q.rawText(1), q.rawTextSize(1)) + ' ' + QByteArray::number(q.integer(2)));
    }
    db.exec("DROP TABLE IF EXISTS temp.trigrams");
    return out;
}

// The customers the view finds with `filter` in `order` (0: number, 1: name), both ways, against
// the in-memory evaluation over every record.
void expectSearch(Session& session, sql::Database& db, const QString& filter, int order)
{
    const engine::ViewDef& def = *engine::Catalog::instance().find("AR0024");
    const int id = def.indexOf("IDCUST"), name = def.indexOf("NAMECUST");
    std::vector<engine::Record> all;
    {
        auto q = db.query("SELECT " + def.selectList() + " FROM ar_customers");
        while (q.step()) all.push_back(engine::storage::readRecord(def, q));
    }
    auto tree = engine::parseFilter(filter, def);
    std::vector<const engine::Record*> found;
    for (const auto& r : all)
        if (engine::matches(tree.get(), def, r)) found.push_back(&r);
    const auto bytes = [](const engine::Record& r, int f) { return r[size_t(f)].toString().toUtf8(); };
    std::sort(found.begin(), found.end(), [&](const engine::Record* a, const engine::Record* b) {
        if (order == 1 && bytes(*a, name) != bytes(*b, name)) return bytes(*a, name) < bytes(*b, name);
        return bytes(*a, id) < bytes(*b, id);
    });
    QStringList expected;
    for (const auto* r : found) expected << (*r)[size_t(id)].toString().trimmed();
    auto customers = session.openView("AR0024", "AR");
    customers->setOrder(short(order));
    for (bool ascending : {true, false}) {
        const QStringList got = support::fetchAll(*customers, "IDCUST", filter, ascending);
        qsizetype d = 0;
        while (d < got.size() && d < expected.size() && got[d] == expected[d]) ++d;
        EXPECT_EQ(got, expected) << filter.toStdString() << " order " << order << (ascending ? "" : " descending")
                                 << " first difference at " << d << ": "
                                 << (d < got.size() ? got[d].toUtf8().toHex().toStdString() : "(end)") << " against "
                                 << (d < expected.size() ? expected[d].toUtf8().toHex().toStdString() : "(end)");
        std::reverse(expected.begin(), expected.end());
    }
}

TEST(TextSearchTest, TheIndexOfAnOlderDatabaseIsBuiltAnewAndTheTriggersKeepItExact)
{
    const auto site = demo::DemoSite::create();
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    // What an earlier program left: its index under other names, stamped with its layout.
    db.exec("CREATE VIRTUAL TABLE ar_customers__search USING fts5(NAMECUST, tokenize = 'trigram')");
    db.exec("CREATE TABLE ar_customers__search_digits (col, digits, ref)");
    db.exec("PRAGMA user_version = " + std::to_string(engine::Catalog::instance().schemaStamp() ^ 2));
    auto session = site.open("SAMLTD");
    {
        auto q = db.query("SELECT count(*) FROM sqlite_schema WHERE name GLOB '*__search*'");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.integer(0), 0) << "the earlier index is gone";
    }

    // Written by another connection: texts of digits, letters, blanks, punctuation and emoji
    // (short names with NULs too); keys added at the end, at the start and many into one place,
    // so that they run out of room and take loose numbers; then changed texts, changed keys and
    // removed records.
    std::mt19937 rng(7);
    const QStringList pieces = {"0", "1", "2", "9", "5", "a", "Z", "e", " ", "-", "\xf0\x9f\x98\x80", "%", "_", "\xc3\xa9"};
    const auto text = [&](int longest) {
        QString t;
        for (int n = int(rng() % unsigned(longest)); n > 0; --n) t += pieces[int(rng() % pieces.size())];
        return t;
    };
    const char* insert = "INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY, TEXTPHON1) VALUES (?, ?, ?, ?)";
    db.exec("BEGIN");
    for (int i = 0; i < 200; ++i)
        exec(db, "INSERT INTO ar_customers (IDCUST, NAMECUST, NAMECITY, TEXTPHON1, TEXTSNAM) VALUES (?, ?, ?, ?, ?)",
             {QString("T%1.%2").arg(i, 3, 10, QChar('0')).arg(text(6)), text(40), text(20), text(20),
              text(5) + QChar(0) + text(5)});
    for (int i = 0; i < 40; ++i) exec(db, insert, {QString("T050:%1").arg(i, 2, 10, QChar('0')), text(40), text(20), "555"});
    for (int i = 0; i < 10; ++i) exec(db, insert, {QString("0%1").arg(i), "Zed " + text(10), "", ""});
    for (int i = 0; i < 10; ++i) exec(db, insert, {QString("ZZ%1").arg(i), "Unit 12345 Tower", "Oslo", ""});
    for (int i = 0; i < 200; i += 3)
        exec(db, "UPDATE ar_customers SET NAMECUST = ?, NAMECITY = ? WHERE IDCUST LIKE ?",
             {text(40), text(20), QString("T%1.%").arg(i, 3, 10, QChar('0'))});
    for (int i = 1; i < 200; i += 7)
        exec(db, "UPDATE ar_customers SET IDCUST = ? WHERE IDCUST LIKE ?",
             {QString("R%1").arg(i), QString("T%1.%").arg(i, 3, 10, QChar('0'))});
    for (int i = 2; i < 200; i += 11) exec(db, "DELETE FROM ar_customers WHERE IDCUST LIKE ?", {QString("T%1.%").arg(i, 3, 10, QChar('0'))});
    db.exec("COMMIT");

    // Every customer has one number; those below the loose ones follow the key order.
    const Numbers live = numbers(db);
    {
        auto q = db.query("SELECT count(*) FROM ar_customers");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(qint64(live.numberOf.size()), q.integer(0));
    }
    EXPECT_TRUE(std::is_sorted(live.ordered.begin(), live.ordered.end()));
    EXPECT_GT(live.loose, 10) << "keys added into one place ran out of room";

    expectShortTextsKept(db, live);

    // The trigrams find what they find when the index is built anew from the records.
    QStringList texts;
    {
        auto q = db.query("SELECT NAMECUST || ' ' || NAMECITY || ' ' || IDCUST || ' ' || TEXTPHON1 FROM ar_customers");
        while (q.step()) texts << q.text(0);
    }
    const auto matchesLive = trigramMatches(db, texts);
    const std::set<QByteArray> trigramsLive = indexedTrigrams(db);
    db.exec("PRAGMA user_version = 0");
    session = site.open("SAMLTD");
    EXPECT_EQ(numbers(db).loose, 0) << "a rebuild numbers every key in order";
    EXPECT_EQ(trigramMatches(db, texts), matchesLive);
    EXPECT_EQ(indexedTrigrams(db), trigramsLive);
    expectShortTextsKept(db, numbers(db));
    // Again keys added into one place, till they are loose.
    for (int i = 0; i < 30; ++i)
        exec(db, insert, {QString("T050:07.%1").arg(i, 2, 10, QChar('0')), "Zed " + text(30), text(20), "5-55"});
    EXPECT_GT(numbers(db).loose, 10);

    // Searches of one, two and more characters, alone, within key bounds and in the name's
    // order, find what a read without the index finds.
    for (const char* search : {"e", "Z", "5", "\xf0\x9f\x98\x80", "\xc3\xa9", "a-", "9 ", "ze", "555", "123", "2345",
                               "Unit 1", "a%9", "Zed", "zzz", "-5"}) {
        for (const char* field : {"NAMECUST", "NAMECITY", "TEXTPHON1"})
            expectSearch(*session, db, QString("%1 LIKE \"%%2%\"").arg(field, search), 0);
        expectSearch(*session, db, QString("NAMECUST LIKE \"%1%\"").arg(search), 0);
        expectSearch(*session, db, QString("IDCUST >= \"T040\" AND IDCUST < \"T060\" AND NAMECUST LIKE \"%%1%\"").arg(search), 0);
        expectSearch(*session, db, QString("IDCUST = \"T050:07\" AND NAMECITY LIKE \"%%1%\"").arg(search), 0);
        expectSearch(*session, db, QString("NAMECUST LIKE \"%%1%\"").arg(search), 1);
    }
}

// What a text starts with: its first character and its first two, up to a NUL.
TEST(TextSearchTest, TheStartsOfATextAreItsFirstCharacterAndItsFirstTwo)
{
    const struct {
        QByteArray text;
        QStringList starts;  // sorted
    } cases[] = {
        {"", {}},
        {"9", {"9"}},
        {"99 Main", {"9", "99"}},
        {"Customer", {"c", "cu"}},
        {"\xc3\x89""cole", {"\xc3\x89", "\xc3\x89""c"}},  // only ASCII letters are lowered
        {QByteArray("a\0b", 3), {"a"}},
        {QByteArray("\0ab", 3), {}},
        {"\xf0\x9f\x98\x80!", {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80!"}},
    };
    for (const auto& c : cases) {
        QStringList got;
        for (const QByteArray& start : ts::shortTextStarts(c.text.constData(), int(c.text.size()))) got << QString::fromUtf8(start);
        got.sort();
        QStringList expected = c.starts;
        expected.sort();
        EXPECT_EQ(got, expected) << c.text.toHex().toStdString();
    }
}

// "Starts with" one or two characters reads the blocks that hold a text starting so, and three or
// more the trigrams at the start of the texts: texts that begin no name but are in every one,
// letters in either case, digits, none, and matches only at the end of the key order find what
// a read without the index finds, in the same order, both ways, within key bounds and with a
// further run, through the triggers' index and through a rebuilt one.
TEST(TextSearchTest, StartsWithFindsWhatAReadWithoutTheIndexFinds)
{
    const auto site = demo::DemoSite::create();
    auto session = site.open("SAMLTD");
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    db.exec("BEGIN");
    for (int n = 1; n <= 3000; ++n)
        exec(db, "INSERT INTO ar_customers (IDCUST, NAMECUST, TEXTPHON1) VALUES (?, ?, ?)",
             {QString("C%1").arg(n, 7, 10, QChar('0')), QString("Customer %1 Ltd.").arg(n, 7, 10, QChar('0')),
              QString("604-555-%1").arg(n % 10000, 4, 10, QChar('0'))});
    // The last keys alone start with digits.
    for (int n = 0; n < 3; ++n)
        exec(db, "INSERT INTO ar_customers (IDCUST, NAMECUST, TEXTPHON1) VALUES (?, ?, ?)",
             {QString("ZZ%1").arg(n), QString("99%1 Zed Road").arg(n), QString("9%1-555").arg(n)});
    db.exec("COMMIT");
    const auto searchAll = [&] {
        for (const char* text : {"9", "99", "992", "99 ", "9z", "0", "6", "C", "c", "cU", "q", "qx", "\xc3\xa9", "999",
                                 "Cus", "customer 0002", "604-555-1", "Zed"}) {
            for (const char* field : {"NAMECUST", "TEXTPHON1"}) {
                expectSearch(*session, db, QString("%1 LIKE \"%2%\"").arg(field, text), 0);
                expectSearch(*session, db, QString("IDCUST >= \"C0002000\" AND %1 LIKE \"%2%\"").arg(field, text), 0);
                expectSearch(*session, db, QString("%1 LIKE \"%2%5%\"").arg(field, text), 0);
            }
            expectSearch(*session, db, QString("TEXTPHON1 LIKE \"%1%\"").arg(text), 1);
        }
    };
    searchAll();
    db.exec("PRAGMA user_version = 0");
    session = site.open("SAMLTD");
    searchAll();
}

// The index holds a text with each digit that a digit follows written as one character for the
// pair (U+E000 + the two digits as a number): the triggers' SQL, a rebuild's SQL function and C++
// write the same bytes for texts of every kind, NULs, blobs and the pair characters included.
TEST(TextSearchTest, TriggersAndRebuildWriteTheSameTextsIntoTheIndex)
{
    const auto site = demo::DemoSite::create();
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    ts::addPairedDigitsFunction(db);
    const struct {
        const char* stored;  // the value's bytes in hex
        bool blob;           // stored as a blob (by another program), else as a text
        const char* written;
    } cases[] = {
        {"", false, ""},
        {"37", false, "37"},
        {"3132", false, "EE808C32"},                                        // "12"
        {"613132623334353663", false, "61EE808C3262EE80A2EE80ADEE80B83663"},  // "a12b3456c"
        {"30353030", false, "EE8085EE80B2EE808030"},                        // "0500"
        {"3100323300", false, "3100EE80973300"},                            // NULs part the digits
        {"0039393900", false, "00EE81A3EE81A33900"},
        {"39F09F988039", false, "39F09F988039"},                            // "9", an emoji, "9"
        {"EFBC91EFBC92", false, "EFBC91EFBC92"},                            // full-width digits stay
        {"EE808C3132", false, "EE808CEE808C32"},                            // a pair character stays
        {"3132616233", true, "EE808C32616233"},
        {"61626339", true, "61626339"},
    };
    for (const auto& c : cases) {
        const std::string value = c.blob ? "X'" + std::string(c.stored) + "'" : "CAST(X'" + std::string(c.stored) + "' AS TEXT)";
        auto q = db.query("SELECT hex(" + ts::pairedDigitsSql(value) + "), hex(" + ts::kPairedDigits + "(" + value + "))");
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.text(0), c.written) << c.stored << " in SQL";
        EXPECT_EQ(q.text(1), c.written) << c.stored << " by the function";
        const QByteArray bytes = QByteArray::fromHex(c.stored);
        EXPECT_EQ(QByteArray::fromStdString(ts::pairedDigits(bytes.constData(), int(bytes.size()))).toHex().toUpper(),
                  c.written)
            << c.stored << " in C++";
    }
    auto q = db.query("SELECT " + ts::pairedDigitsSql("NULL") + " IS NULL, " + ts::kPairedDigits + "(NULL) IS NULL");
    ASSERT_TRUE(q.step());
    EXPECT_TRUE(q.integer(0) && q.integer(1));
}

// Searches on digits read the pairs of pairs the index holds: runs of digits of any length (the
// one the search ends with, and runs longer than the index looks up), next to letters, wildcards,
// full-width digits and the pair characters themselves find what a read without the index finds.
TEST(TextSearchTest, SearchesOnDigitsFindWhatAReadWithoutTheIndexFinds)
{
    const auto site = demo::DemoSite::create();
    auto session = site.open("SAMLTD");
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    const QString longRun = "0123456789012345678901234567890123456789";
    const QStringList names = {"Customer 0500000 Ltd.", "Customer 0050000 Ltd.", "Customer 0000500 Ltd.",
                               "Customer 5000000 Ltd.", "Unit " + longRun, "Suite \uE00C345", "Room \uFF10\uFF15\uFF10\uFF10",
                               "99 Main", "A-9", "2012-2013", "12 34"};
    for (int i = 0; i < names.size(); ++i)
        exec(db, "INSERT INTO ar_customers (IDCUST, NAMECUST) VALUES (?, ?)", {QString("D%1").arg(i, 2, 10, QChar('0')), names[i]});
    for (const QString& search : {QString("0500000"), QString("00500"), QString("5000000"), QString("0000"), QString("000"),
                                  QString("05"), longRun, longRun.mid(5), QString("\uE00C34"), QString("\uE00C"),
                                  QString("\uFF10\uFF15\uFF10"), QString("9 M"), QString("99"), QString("2012-20"), QString("-2013"),
                                  QString("013"), QString("345"),
                                  QString("0_00"), QString("0%5"), QString("2 3"), QString("r 0")}) {
        expectSearch(*session, db, QString("NAMECUST LIKE \"%%1%\"").arg(search), 0);
        expectSearch(*session, db, QString("NAMECUST LIKE \"%%1%\"").arg(search), 1);
        expectSearch(*session, db, QString("NAMECUST LIKE \"Customer %1%\"").arg(search), 0);
    }
}

// Documents are keyed by customer and number: a "contains" on their numbers finds the documents
// whose number holds the text, also within one customer, after a document is renumbered and
// another removed.
TEST(TextSearchTest, ContainsOnDocumentNumbersFindsTheDocumentsThatHoldTheDigits)
{
    const auto site = demo::DemoSite::create();
    auto session = site.open("SAMLTD");
    sql::Database db(site.databasePath("SAMLTD"), sql::Database::Mode::ReadWrite);
    const auto check = [&] {
        for (const char* field : {"IDINVC", "IDORDERNBR", "IDCUSTPO"})
            for (const char* text : {"1001", "01001", "5003", "1100-1", "0000", "99999", "1", "0", "-"})
                for (const char* customer : {"", "1100"}) {
                    QStringList expected;
                    auto q = db.query(std::string("SELECT IDCUST, IDINVC FROM ar_documents WHERE ") + field
                                      + " LIKE ? AND IDCUST LIKE ? ORDER BY IDCUST, IDINVC");
                    q.bind(1, QString("%%1%").arg(text)).bind(2, QString("%1%").arg(customer));
                    while (q.step()) expected << q.text(0) + u'/' + q.text(1);
                    auto documents = session->openView("AR0036", "AR");
                    QStringList got;
                    QString filter = QString("%1 LIKE \"%%2%\"").arg(field, text);
                    if (*customer) filter = QString("IDCUST = \"%1\" AND ").arg(customer) + filter;
                    documents->browse(filter, true);
                    while (documents->fetch())
                        got << documents->get("IDCUST").toString().trimmed() + u'/'
                                + documents->get("IDINVC").toString().trimmed();
                    EXPECT_EQ(got, expected) << filter.toStdString();
                }
    };
    check();
    db.exec("UPDATE ar_documents SET IDINVC = 'IN099999' WHERE IDINVC = 'IN001001'");
    db.exec("DELETE FROM ar_documents WHERE IDINVC = 'IN001003'");
    check();
}

}  // namespace

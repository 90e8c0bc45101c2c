// Bulk loads at size, each beside its floor in the same run: InsertCustomers/N adds N generated
// customers (vqadmin load-demo COMPANY --customers N) to the demo company holding N of them
// already; InsertDocumentsFor/N adds N documents with their scheduled payments for customer 1105
// (--documents-for 1105 N) to the demo company holding N for customer 1100, both into the room
// between the demo's documents. FloorInsertCustomers/N and FloorInsertDocumentsFor/N write the
// same rows with bare SQLite, each insert prepared once, into the same tables with the same
// indexes holding the same rows before, with the ERP's journal settings. Every round starts from
// a copy of the company as it was (copied outside the time) and includes opening and committing.
// The cost per row (per_row) must not grow with N, and stay within a small multiple of the
// floor's. The companies are built once into build/bench-cache/xapi-inserts (or $VQ_BENCH_CACHE).

#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace vq;
using namespace vq::xapi;

namespace {

const char* const kCacheStamp = "insert-bench-v1";
const QDate kToday(2026, 1, 15);
const int kSizes[] = {1000, 16000, 64000};
const QString kHeldFor = QStringLiteral("1100");   // the customer whose documents the company holds
const QString kAddedFor = QStringLiteral("1105");  // the customer the load adds documents for

enum class Kind { Customers, Documents };

QString cacheFolder()
{
    const QString env = qEnvironmentVariable("VQ_BENCH_CACHE");
    return QDir(env.isEmpty() ? QString(VQ_BENCH_CACHE) : env).filePath("xapi-inserts");
}

QString fileIn(const QString& name) { return QDir(cacheFolder()).filePath(name); }
QString kindName(Kind kind) { return kind == Kind::Customers ? QStringLiteral("customers") : QStringLiteral("documents"); }
// The company holding `size` customers or documents; the same once the load added as many.
QString heldFile(Kind kind, int size) { return fileIn(QString("%1-%2.db").arg(kindName(kind)).arg(size)); }
QString loadedFile(Kind kind, int size) { return fileIn(QString("%1-%2-loaded.db").arg(kindName(kind)).arg(size)); }
QString workFile() { return fileIn(QStringLiteral("work.db")); }

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::remove(to + "-wal");
    QFile::remove(to + "-shm");
    if (!QFile::copy(from, to)) std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(from), qPrintable(to));
}

// What the load adds, as vqadmin adds it.
void load(Kind kind, const QString& database, int size)
{
    if (kind == Kind::Customers) demo::addCustomers(database, size, kToday);
    else demo::addDocuments(database, kAddedFor, size, kToday);
}

// Builds the companies once; later runs find them ready.
void prepareCompanies()
{
    static bool ready = false;
    if (ready) return;
    ready = true;
    QFile stamp(fileIn("ready"));
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp) return;
    std::fprintf(stderr, "Generating the insert benchmark companies in %s (once) ...\n", qPrintable(cacheFolder()));
    QDir(cacheFolder()).removeRecursively();
    QDir().mkpath(cacheFolder());
    const QString site = fileIn("site");
    demo::createDemoSite(site, site::HashCost::Minimal, kToday);
    const QString demoCompany = site::Site(site).databasePath(*site::Site(site).company("SAMLTD"));
    for (int size : kSizes) {
        copyFile(demoCompany, heldFile(Kind::Customers, size));
        demo::addCustomers(heldFile(Kind::Customers, size), size, kToday);
        copyFile(demoCompany, heldFile(Kind::Documents, size));
        demo::addDocuments(heldFile(Kind::Documents, size), kHeldFor, size, kToday);
        for (Kind kind : {Kind::Customers, Kind::Documents}) {
            copyFile(heldFile(kind, size), loadedFile(kind, size));
            load(kind, loadedFile(kind, size), size);
        }
    }
    stamp.close();
    stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    stamp.write(kCacheStamp);
}

// The time per row written (CPU time, as the counters' rates go).
benchmark::Counter perRow(int rows)
{
    return benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- The ERP's load --------------------------------------------------------------------------

void runLoad(benchmark::State& state, Kind kind)
{
    prepareCompanies();
    const int size = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        copyFile(heldFile(kind, size), workFile());
        state.ResumeTiming();
        load(kind, workFile(), size);
    }
    state.counters["per_row"] = perRow(size);
}

void BM_InsertCustomers(benchmark::State& state) { runLoad(state, Kind::Customers); }
void BM_InsertDocumentsFor(benchmark::State& state) { runLoad(state, Kind::Documents); }

// ---- The floor: the same rows with bare SQLite -----------------------------------------------

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) { check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db, "exec"); }

// A row's values as stored: integers and texts.
struct StoredValue {
    bool integer = false;
    sqlite3_int64 number = 0;
    std::string text;
};

struct FloorTable {
    std::string name;
    std::string insert;
    std::vector<std::vector<StoredValue>> rows;
};

// The tables a load writes, with the rows it added (in key order, as it adds them), and a
// database holding the same tables, indexes and rows before the load.
struct Floor {
    QString before;  // the database file
    std::vector<FloorTable> tables;
};

std::vector<std::string> tablesWritten(Kind kind)
{
    if (kind == Kind::Customers) return {"ar_customers"};
    return {"ar_documents", "ar_scheduled_payments"};
}

Floor makeFloor(Kind kind, int size)
{
    Floor f;
    f.before = fileIn(QString("floor-%1-%2.db").arg(kindName(kind)).arg(size));
    QFile::remove(f.before);
    sqlite3* db = nullptr;
    sqlite3_open_v2(f.before.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    exec(db, "ATTACH '" + heldFile(kind, size).toStdString() + "' AS held");
    exec(db, "ATTACH '" + loadedFile(kind, size).toStdString() + "' AS loaded");
    exec(db, "PRAGMA journal_mode=WAL");
    for (const std::string& table : tablesWritten(kind)) {
        // The table and its own indexes (not the text index's tables), as the company has them.
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT sql FROM held.sqlite_schema WHERE tbl_name = ? AND type IN ('table', 'index') "
                           "AND sql IS NOT NULL ORDER BY type DESC",
                           -1, &q, nullptr);
        sqlite3_bind_text(q, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW) exec(db, reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
        exec(db, "INSERT INTO main.\"" + table + "\" SELECT * FROM held.\"" + table + "\"");
        FloorTable t;
        t.name = table;
        const std::string added =
            "SELECT * FROM loaded.\"" + table + "\" EXCEPT SELECT * FROM held.\"" + table + "\" ORDER BY 1, 2, 3";
        sqlite3_prepare_v2(db, added.c_str(), -1, &q, nullptr);
        const int columns = sqlite3_column_count(q);
        while (sqlite3_step(q) == SQLITE_ROW) {
            std::vector<StoredValue> row(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                StoredValue& v = row[std::size_t(c)];
                v.integer = sqlite3_column_type(q, c) == SQLITE_INTEGER;
                if (v.integer) v.number = sqlite3_column_int64(q, c);
                else v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(q, c)), std::size_t(sqlite3_column_bytes(q, c)));
            }
            t.rows.push_back(std::move(row));
        }
        sqlite3_finalize(q);
        t.insert = "INSERT INTO \"" + table + "\" VALUES (?";
        for (int c = 1; c < columns; ++c) t.insert += ", ?";
        t.insert += ")";
        f.tables.push_back(std::move(t));
    }
    exec(db, "DETACH held");
    exec(db, "DETACH loaded");
    sqlite3_close(db);
    return f;
}

const Floor& floorOf(Kind kind, int size)
{
    static std::map<std::pair<Kind, int>, Floor> floors;
    auto it = floors.find({kind, size});
    if (it == floors.end()) it = floors.emplace(std::make_pair(kind, size), makeFloor(kind, size)).first;
    return it->second;
}

// The rows of every table, a row of each in turn (a document, then its scheduled payment), with
// the ERP's journal settings, in one transaction.
void writeFloor(const Floor& f, const QString& database)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;");
    std::vector<sqlite3_stmt*> inserts;
    for (const FloorTable& t : f.tables) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db, t.insert.c_str(), -1, &s, nullptr), db, "prepare");
        inserts.push_back(s);
    }
    exec(db, "BEGIN IMMEDIATE");
    const std::size_t rows = f.tables.front().rows.size();
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t t = 0; t < f.tables.size(); ++t) {
            sqlite3_stmt* s = inserts[t];
            const std::vector<StoredValue>& row = f.tables[t].rows[r];
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c].integer) sqlite3_bind_int64(s, int(c) + 1, row[c].number);
                else sqlite3_bind_text(s, int(c) + 1, row[c].text.data(), int(row[c].text.size()), SQLITE_STATIC);
            }
            check(sqlite3_step(s), db, "insert");
            sqlite3_reset(s);
        }
    exec(db, "COMMIT");
    for (sqlite3_stmt* s : inserts) sqlite3_finalize(s);
    sqlite3_close(db);
}

void runFloor(benchmark::State& state, Kind kind)
{
    prepareCompanies();
    const int size = int(state.range(0));
    const Floor& f = floorOf(kind, size);
    for (const FloorTable& t : f.tables)
        if (int(t.rows.size()) != size) state.SkipWithError("the load did not add a row of each table per record");
    for (auto _ : state) {
        state.PauseTiming();
        copyFile(f.before, workFile());
        state.ResumeTiming();
        writeFloor(f, workFile());
    }
    state.counters["per_row"] = perRow(size);
}

void BM_FloorInsertCustomers(benchmark::State& state) { runFloor(state, Kind::Customers); }
void BM_FloorInsertDocumentsFor(benchmark::State& state) { runFloor(state, Kind::Documents); }

void sizes(benchmark::internal::Benchmark* b)
{
    for (int size : kSizes) b->Arg(size);
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_InsertCustomers)->Name("InsertCustomers")->Apply(sizes);
BENCHMARK(BM_FloorInsertCustomers)->Name("FloorInsertCustomers")->Apply(sizes);
BENCHMARK(BM_InsertDocumentsFor)->Name("InsertDocumentsFor")->Apply(sizes);
BENCHMARK(BM_FloorInsertDocumentsFor)->Name("FloorInsertDocumentsFor")->Apply(sizes);

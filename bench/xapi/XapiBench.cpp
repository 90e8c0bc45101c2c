// Browse + Fetch through the view engine against the bare keyset query on SQLite, at depths
// from the first to the last of 1,000,000 customers, both directions; and the first documents
// of a customer with 50,000 open documents.

#include "platform/runtime/Clock.h"
#include "platform/xapi/Session.h"
#include "vqadmin/demo/DemoData.h"
#include "platform/xapi/site/Site.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <chrono>
#include <sqlite3.h>

using namespace vq;
using namespace vq::xapi;

namespace {

constexpr int kCustomers = 1000000;
constexpr int kDocuments = 50000;
const char* const kCacheStamp = "bench-site-v1";

QString cacheFolder()
{
    QString env = qEnvironmentVariable("VQ_BENCH_CACHE");
    return QDir(env.isEmpty() ? QString(VQ_BENCH_CACHE) : env).filePath("xapi");
}

// Builds the big site once; later runs find it ready.
void prepareSite()
{
    static bool ready = false;
    if (ready) return;
    ready = true;
    const QString home = cacheFolder();
    qputenv("VEQUANT_HOME", home.toLocal8Bit());
    QFile stamp(QDir(home).filePath("ready"));
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp) return;
    std::fprintf(stderr, "Generating the benchmark company in %s (once) ...\n", qPrintable(home));
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    site::Site s(site::Site::defaultFolder());
    s.create();
    s.addUser("BENCH", "Benchmark", "BENCH", site::HashCost::Minimal);
    CompanyInfo info;
    info.id = "BIGCO";
    info.name = "Big Company";
    info.functionalCurrency = "CAD";
    info.rateType = "SP";
    s.addCompany(info, {{"CS", "55A"}, {"AR", "55A"}});
    const QString path = s.databasePath(*s.company("BIGCO"));
    demo::addCustomers(path, kCustomers, QDate(2026, 1, 15));
    demo::addDocuments(path, "C0000001", kDocuments, QDate(2026, 1, 15));
    stamp.close();
    stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    stamp.write(kCacheStamp);
}

std::shared_ptr<Session> session()
{
    static std::shared_ptr<Session> s = [] {
        prepareSite();
        auto opened = createSession();
        opened->open("BENCH", "BENCH", "BIGCO", QDate(2026, 1, 15));
        return opened;
    }();
    return s;
}

QString customerAt(int depth) { return QString("C%1").arg(depth + 1, 7, 10, QLatin1Char('0')); }

// ---- Browse + 50 Fetches, paired with the same keyset query straight on SQLite ----------------

// The bare query: every column of the customer record, read as the engine reads it.
class RawKeyset {
public:
    explicit RawKeyset(bool ascending)
    {
        site::Site s(site::Site::defaultFolder());
        sqlite3_open_v2(s.databasePath(*s.company("BIGCO")).toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        std::string columns;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('ar_customers')", -1, &info, nullptr);
        while (sqlite3_step(info) == SQLITE_ROW)
            columns += (columns.empty() ? "\"" : ", \"") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(info, 0))) + "\"";
        sqlite3_finalize(info);
        const std::string sql = "SELECT " + columns + " FROM ar_customers WHERE IDCUST " + (ascending ? ">=" : "<=")
            + " ? ORDER BY IDCUST " + (ascending ? "ASC" : "DESC") + " LIMIT 50";
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr);
    }
    ~RawKeyset()
    {
        sqlite3_finalize(stmt_);
        sqlite3_close(db_);
    }
    int run(const QByteArray& key)
    {
        int rows = 0;
        const int count = sqlite3_column_count(stmt_);
        sqlite3_bind_text(stmt_, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt_) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < count; ++c) {
                if (sqlite3_column_type(stmt_, c) == SQLITE_INTEGER) benchmark::DoNotOptimize(sqlite3_column_int64(stmt_, c));
                else benchmark::DoNotOptimize(sqlite3_column_text(stmt_, c));
            }
        }
        sqlite3_reset(stmt_);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// Each iteration runs Browse + 50 Fetches through the engine and then the bare query, from the
// same key; the iteration time is the engine's, and the counters give both averages and their
// ratio (the engine's cost as a multiple of the bare query's).
void BM_BrowseFetch50(benchmark::State& state)
{
    const int depth = int(state.range(0));
    const bool ascending = state.range(1) != 0;
    auto customers = session()->openView("AR0024", "AR");
    RawKeyset raw(ascending);
    const QByteArray key = customerAt(depth).toUtf8();
    const QString filter = QString("IDCUST %1 \"%2\"").arg(ascending ? ">=" : "<=", QString::fromUtf8(key));
    double engineTotal = 0, rawTotal = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        customers->browse(filter, ascending);
        int n = 0;
        while (n < 50 && customers->fetch()) {
            benchmark::DoNotOptimize(customers->get("NAMECUST"));
            ++n;
        }
        auto t1 = std::chrono::steady_clock::now();
        int rows = raw.run(key);
        auto t2 = std::chrono::steady_clock::now();
        if (n != rows) state.SkipWithError("the engine and the bare query disagree");
        const double e = std::chrono::duration<double>(t1 - t0).count();
        engineTotal += e;
        rawTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(e);
    }
    const double iterations = double(state.iterations());
    state.counters["engine_us"] = engineTotal / iterations * 1e6;
    state.counters["sqlite_us"] = rawTotal / iterations * 1e6;
    state.counters["ratio"] = rawTotal > 0 ? engineTotal / rawTotal : 0;
}

// ---- A long fetch loop costs the same per record at any depth ----------------------------------

void BM_EngineFetch1000(benchmark::State& state)
{
    auto customers = session()->openView("AR0024", "AR");
    const QString filter = QString("IDCUST >= \"%1\"").arg(customerAt(int(state.range(0))));
    for (auto _ : state) {
        customers->browse(filter, true);
        for (int n = 0; n < 1000 && customers->fetch(); ++n) benchmark::DoNotOptimize(customers->get("IDCUST"));
    }
}

// ---- The first documents of a customer with 50,000 open documents ------------------------------

void BM_FirstDocumentsOfBigCustomer(benchmark::State& state)
{
    const char* view = state.range(0) == 0 ? "AR0036" : "AR0037";
    auto docs = session()->openView(view, "AR");
    for (auto _ : state) {
        docs->browse("IDCUST=C0000001 AND SWPAID=0", true);
        int n = 0;
        while (n < 50 && docs->fetch()) {
            benchmark::DoNotOptimize(docs->get("AMTDUETC"));
            ++n;
        }
        if (n != 50) state.SkipWithError("fewer than 50 documents");
    }
    state.SetLabel(view);
}

// The documents of that customer from any position (the finder's next page), and a Fetch loop
// over all of them: the cost per record stays the same however deep the loop goes.
void BM_DocumentsFromAnyPosition(benchmark::State& state)
{
    auto docs = session()->openView("AR0036", "AR");
    const QString filter = QString("IDCUST=C0000001 AND SWPAID=0 AND IDINVC >= \"D%1\"")
                               .arg(state.range(0) + 1, 7, 10, QLatin1Char('0'));
    for (auto _ : state) {
        docs->browse(filter, true);
        for (int n = 0; n < 50 && docs->fetch(); ++n) benchmark::DoNotOptimize(docs->get("AMTDUETC"));
    }
}

void BM_FetchAllDocumentsOfBigCustomer(benchmark::State& state)
{
    auto docs = session()->openView("AR0036", "AR");
    for (auto _ : state) {
        docs->browse("IDCUST=C0000001 AND SWPAID=0", true);
        int n = 0;
        while (docs->fetch()) ++n;
        if (n != kDocuments) state.SkipWithError("not every document fetched");
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}

void depths(benchmark::internal::Benchmark* b)
{
    for (int ascending : {1, 0})
        for (int d : {0, 1000, 250000, 500000, 750000, 999000}) b->Args({d, ascending});
    b->ArgNames({"depth", "ascending"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_BrowseFetch50)->Apply(depths);
BENCHMARK(BM_EngineFetch1000)->Arg(0)->Arg(500000)->Arg(998000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstDocumentsOfBigCustomer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DocumentsFromAnyPosition)->Arg(0)->Arg(25000)->Arg(49900)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FetchAllDocumentsOfBigCustomer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

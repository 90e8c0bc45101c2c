// Sign-on at the largest company: 10,000 customers and 200,000 open documents (four customers of
// 50,000). SignOn times what a clerk waits for, the session opened (the file judged as before
// every save: its identity read through SQLite, the inode, its generation, the write lock taken a
// moment) and closed again; OpenAndReadIdentity is the floor, the same file opened straight on
// SQLite and its identity row read. QuickCheck is what a whole read of the file (SQLite's
// quick_check) would add to each sign-on, the rule not taken.

#include "platform/xapi/Session.h"
#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

using namespace vq;
using namespace vq::xapi;

namespace {

constexpr int kCustomers = 10000;
constexpr int kDocumentCustomers = 4;
constexpr int kDocumentsEach = 50000;
const char* const kCacheStamp = "signon-site-v1";
const QDate kToday(2026, 1, 15);

// Builds the site once into the bench cache; later runs find it ready. The company's file.
QString prepareSite()
{
    static const QString file = [] {
        const QString env = qEnvironmentVariable("VQ_BENCH_CACHE");
        const QString home = QDir(env.isEmpty() ? QString(VQ_BENCH_CACHE) : env).filePath("xapi-signon");
        qputenv("VEQUANT_HOME", home.toLocal8Bit());
        site::Site s(site::Site::defaultFolder());
        QFile stamp(QDir(home).filePath("ready"));
        if (!(stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp)) {
            std::fprintf(stderr, "Generating the sign-on company in %s (once) ...\n", qPrintable(home));
            stamp.close();
            QDir(home).removeRecursively();
            QDir().mkpath(home);
            s.create();
            s.addUser("BENCH", "Benchmark", "BENCH", site::HashCost::Minimal);
            CompanyInfo info;
            info.id = "BIGGST";
            info.name = "Biggest Company";
            info.functionalCurrency = "CAD";
            info.rateType = "SP";
            s.addCompany(info, {{"CS", "55A"}, {"AR", "55A"}});
            const QString path = s.databasePath(*s.company("BIGGST"));
            demo::addCustomers(path, kCustomers, kToday);
            for (int c = 1; c <= kDocumentCustomers; ++c)
                demo::addDocuments(path, QString("C%1").arg(c, 7, 10, QLatin1Char('0')), kDocumentsEach, kToday);
            // The first sign-on builds the search index: done here, not timed.
            auto first = createSession();
            first->open("BENCH", "BENCH", "BIGGST", kToday);
            first->close();
            stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
            stamp.write(kCacheStamp);
        }
        return s.databasePath(*s.company("BIGGST"));
    }();
    return file;
}

void BM_SignOn(benchmark::State& state)
{
    prepareSite();
    for (auto _ : state) {
        auto session = createSession();
        session->open("BENCH", "BENCH", "BIGGST", kToday);
        session->close();
    }
    state.counters["documents"] = kDocumentCustomers * kDocumentsEach;
}

void BM_OpenAndReadIdentity(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(prepareSite());
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM sqlite_master LIMIT 1", -1, &q, nullptr);
        benchmark::DoNotOptimize(sqlite3_step(q));
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
}

void BM_QuickCheck(benchmark::State& state)
{
    const QByteArray file = QFile::encodeName(prepareSite());
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr);
        if (sqlite3_step(q) != SQLITE_ROW) state.SkipWithError("quick_check did not run");
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
}

BENCHMARK(BM_SignOn)->Name("SignOn")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadIdentity)->Name("OpenAndReadIdentity")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickCheck)->Name("QuickCheck")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

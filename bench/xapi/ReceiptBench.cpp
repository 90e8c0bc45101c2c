// The receipt views at size: listing a customer with 10,000 open documents through the
// apply-document process (Process, then a Read of every key), and inserting a receipt applied
// to 1,000 of them (each applied with APPLY "Y" and Update, then the entry's Insert). The demo
// site with that customer is built once into the benchmark cache.

#include "platform/xapi/Session.h"
#include "platform/xapi/demo/DemoData.h"
#include "platform/xapi/site/Site.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vq;
using namespace vq::xapi;

namespace {

constexpr int kOpenDocuments = 10000;
constexpr int kApplied = 1000;
const char* const kCacheStamp = "receipt-bench-v1";
const QDate kToday(2026, 1, 15);

QString cacheFolder()
{
    QString env = qEnvironmentVariable("VQ_BENCH_CACHE");
    return QDir(env.isEmpty() ? QString(VQ_BENCH_CACHE) : env).filePath("xapi-receipts");
}

QString prepareSite()
{
    const QString home = cacheFolder();
    qputenv("VEQUANT_HOME", home.toLocal8Bit());
    QFile stamp(QDir(home).filePath("ready"));
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp) return home;
    std::fprintf(stderr, "Generating the receipt benchmark site in %s (once) ...\n", qPrintable(home));
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    demo::createDemoSite(site::Site::defaultFolder(), site::HashCost::Minimal, kToday);
    site::Site s(site::Site::defaultFolder());
    const QString path = s.databasePath(*s.company("SAMINC"));
    const int first = demo::addCustomers(path, 1, kToday);
    demo::addDocuments(path, QString("C%1").arg(first, 7, 10, QLatin1Char('0')), kOpenDocuments, kToday);
    stamp.close();
    stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    stamp.write(kCacheStamp);
    return home;
}

struct Fixture {
    std::shared_ptr<Session> session;
    QString customer = "C0000001";
    QString batch;
};

Fixture& fixture()
{
    static Fixture f = [] {
        prepareSite();
        Fixture x;
        x.session = createSession();
        x.session->open("ADMIN", "ADMIN", "SAMINC", kToday);
        auto b = x.session->openView("AR0041", "AR");
        b->browse("BATCHDESC = \"Receipts - new\"", true);
        b->fetch();
        x.batch = b->get("CNTBTCH").toString().trimmed();
        return x;
    }();
    return f;
}

void BM_ListOpenDocuments(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto p = f.session->openView("AR0061", "AR");
        p->put("IDCUST", f.customer);
        p->put("CNTBTCH", f.batch);
        p->putWithoutVerification("PROTYPE", "1");
        p->process();
        int n = 0;
        p->putWithoutVerification("CNTKEY", "-1");
        while (p->read()) {
            benchmark::DoNotOptimize(p->get("IDINVC"));
            benchmark::DoNotOptimize(p->get("PENDNGBAL"));
            p->putWithoutVerification("CNTKEY", -(++n + 1));
        }
        if (n != kOpenDocuments) state.SkipWithError("not every document listed");
    }
    state.SetItemsProcessed(state.iterations() * kOpenDocuments);
}

void BM_InsertReceiptApplied1000(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto batches = f.session->openView("AR0041", "AR");
        auto entries = f.session->openView("AR0042", "AR");
        auto details = f.session->openView("AR0044", "AR");
        auto apply = f.session->openView("AR0061", "AR");
        batches->compose({entries});
        entries->compose({batches, nullptr, details});
        details->compose({entries, nullptr, apply});
        apply->compose({batches, entries, nullptr, details, nullptr});
        batches->browse("CNTBTCH = " + f.batch, true);
        batches->fetch();
        entries->init();
        entries->put("IDCUST", f.customer);
        entries->put("AMTRMIT", "10000000.00");
        apply->put("IDCUST", f.customer);
        apply->put("CNTBTCH", f.batch);
        apply->process();
        for (int k = 1; k <= kApplied; ++k) {
            apply->putWithoutVerification("CNTKEY", -k);
            apply->read();
            apply->put("APPLY", "Y");
            apply->update();
        }
        entries->insert();
        state.PauseTiming();
        entries->remove();  // the next round applies the same documents again
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kApplied);
}

}  // namespace

BENCHMARK(BM_ListOpenDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertReceiptApplied1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

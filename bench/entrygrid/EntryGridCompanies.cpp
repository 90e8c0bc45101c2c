/*
 * Sets up and names the cached companies that the entry grid benchmarks read. prepareMachine
 * points VEQUANT_HOME at the cache folder and regenerates both companies unless the folder's ready
 * stamp holds the current cache stamp. customerFor and companyDatabase then find a size's customer
 * and a company's file there.
 */
#include "EntryGridCompanies.h"

#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace vq::bench {

namespace {
const char* const kCacheStamp = "entry-grid-v2";
}

QString customerFor(int documents)
{
    // Uses the 1-based position of `documents` in kSizes: 10000 gives C0000002, and a size not
    // listed gives one past the last, C0000005.
    int i = 1;
    for (int n : kSizes) {
        if (n == documents) break;
        ++i;
    }
    return QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0'));
}

void prepareMachine()
{
    QString cache = qEnvironmentVariable("VQ_BENCH_CACHE");
    if (cache.isEmpty()) cache = QStringLiteral(VQ_BENCH_CACHE);
    const QString home = QDir(cache).filePath(QStringLiteral("entry-grid"));
    qputenv("VEQUANT_HOME", QFile::encodeName(home));
    QFile stamp(QDir(home).filePath(QStringLiteral("ready")));
    // The stamp is written last, so a run cut off while generating leaves no stamp and the next
    // run starts over from an emptied folder.
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp) return;
    stamp.close();
    std::fprintf(stderr, "Generating the entry grid companies in %s (once) ...\n", qPrintable(home));
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    xapi::demo::createDemoSite(xapi::site::Site::defaultFolder(), xapi::site::HashCost::Minimal, kToday);
    xapi::site::Site site(xapi::site::Site::defaultFolder());
    for (const char* company : {"SAMLTD", "OLDLTD"}) {
        const QString path = site.databasePath(*site.company(QLatin1String(company)));
        xapi::demo::addCustomers(path, int(std::size(kSizes)), kToday);
        for (int n : kSizes) xapi::demo::addDocuments(path, customerFor(n), n, kToday);
    }
    stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    stamp.write(kCacheStamp);
}

QString companyDatabase(const QString& company)
{
    xapi::site::Site site(xapi::site::Site::defaultFolder());
    return site.databasePath(*site.company(company));
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

void memorySizes(benchmark::internal::Benchmark* b)
{
    sizes(b);
    b->Iterations(1);
}

}  // namespace vq::bench

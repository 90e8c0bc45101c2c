/*
 * Builds the receipt benchmarks' site once into a cache folder and names its company database.
 * prepareReceiptSite points VEQUANT_HOME at the folder and returns early when the "ready" stamp
 * matches; otherwise it wipes the folder, creates the demo site, adds three customers with their
 * documents, and writes the stamp last. receiptsDatabase looks the company's file up in the site
 * at Site::defaultFolder().
 */
#include "ReceiptSite.h"

#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace vq::bench {

namespace {

// The "ready" file must hold exactly this text; any other content makes the next run rebuild the
// site.
const char* const kCacheStamp = "receipt-bench-v3";

QString cacheFolder()
{
    QString env = qEnvironmentVariable("VQ_BENCH_CACHE");
    return QDir(env.isEmpty() ? QString(VQ_BENCH_CACHE) : env).filePath("xapi-receipts");
}

}  // namespace

void prepareReceiptSite()
{
    using namespace xapi;
    const QString home = cacheFolder();
    qputenv("VEQUANT_HOME", home.toLocal8Bit());
    QFile stamp(QDir(home).filePath("ready"));
    // The stamp is written only after generation finishes, so a run stopped midway leaves no stamp
    // and the next run rebuilds from scratch.
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp) return;
    std::fprintf(stderr, "Generating the receipt benchmark site in %s (once) ...\n", qPrintable(home));
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    demo::createDemoSite(site::Site::defaultFolder(), site::HashCost::Minimal, kReceiptsToday);
    const QString path = receiptsDatabase();
    for (int documents : {kOpenDocuments, kManyDocuments, kMostApplied}) {
        const int customer = demo::addCustomers(path, 1, kReceiptsToday);
        // The returned number is zero-padded to seven digits, so customer 3 becomes "C0000003".
        demo::addDocuments(path, QString("C%1").arg(customer, 7, 10, QLatin1Char('0')), documents, kReceiptsToday);
    }
    // The read-only open above may have succeeded on a stale stamp, so it is closed before
    // reopening for writing.
    stamp.close();
    stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    stamp.write(kCacheStamp);
}

QString receiptsDatabase()
{
    xapi::site::Site s(xapi::site::Site::defaultFolder());
    return s.databasePath(*s.company(kReceiptsCompany));
}

}  // namespace vq::bench

// The finder's paging on a view of 1,000,000 customers: each of the six paging operations, the
// first page from a typed start value and a search, at the top, in the middle and at the end of
// the data. Every operation must cost the same at any depth (well under 10 ms).
//
// The big company is generated once into build/bench-cache/finder (a minute or so) and reused.

#include "finder/dialog/FinderDialog.h"
#include "finder/library/Finder.h"
#include "finder/library/LibraryState.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScriptedMessageBoxes.h"
#include "platform/xapi/demo/DemoData.h"
#include "platform/xapi/site/Site.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace vq;
using namespace vq::finder;

constexpr int kCustomers = 1000000;
const QString kCompany = QStringLiteral("SAMINC");

// The machine folder with the big company, made when missing.
void prepareMachine()
{
    const QString home = QDir(programFolder()).absoluteFilePath(QStringLiteral("../bench-cache/finder"));
    qputenv("VEQUANT_HOME", QFile::encodeName(home));
    const QString ready = QDir(home).filePath(QStringLiteral("ready"));
    if (QFile::exists(ready)) return;
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    std::fprintf(stderr, "Generating %d customers into %s ...\n", kCustomers, qPrintable(home));
    const QString siteFolder = xapi::site::Site::defaultFolder();
    xapi::demo::createDemoSite(siteFolder, xapi::site::HashCost::Minimal, clock::today());
    xapi::site::Site site(siteFolder);
    xapi::demo::addCustomers(site.databasePath(*site.company(kCompany)), kCustomers, clock::today());
    QFile marker(ready);
    marker.open(QIODevice::WriteOnly);
}

struct Bench {
    Bench()
    {
        ui::setMessageBoxService(&boxes);
        session = xapi::createSession();
        session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), kCompany, clock::today());
        g_objSession = session;
        g_strRegistryApp = QStringLiteral("Vequant Bench");
        finder.SetFinderView(session, session->openView(QStringLiteral("AR0024"), QStringLiteral("AR")),
                             QStringLiteral("ZZZZZZZZZZZZ"), 0);
        finder.AddFinderCol(QStringLiteral("IDCUST"), 0, 1500, 1);
        finder.AddFinderCol(QStringLiteral("NAMECUST"), 1, 2500, 1);
        finder.AddFinderCol(QStringLiteral("NAMECITY"), 2, 1500, 1);
        finder.ResultField1 = QStringLiteral("0");
        finder.ResultField2 = QStringLiteral("1");
        // The dialog's grid at its design size: thirteen rows a page.
        controls::setTwipsGeometry(*finder.myFinderForm().FinderGrid, 120, 1560, 9270, 3360);
    }
    // A page that starts at the customer `depth` records into the data.
    void placeAt(int depth) { finder.PrepareFinder(QStringLiteral("C%1").arg(depth, 7, 10, QLatin1Char('0')), 0); }

    ui::ScriptedMessageBoxes boxes;
    std::shared_ptr<xapi::Session> session;
    Finder finder;
};

Bench& bench()
{
    static Bench b;
    return b;
}

// range(0): the depth in customers; the operation runs on a page placed there.
template <class Op>
void run(benchmark::State& state, Op op)
{
    Bench& b = bench();
    const int depth = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        b.placeAt(depth);
        state.ResumeTiming();
        op(b.finder);
    }
    if (!b.boxes.shown.empty()) state.SkipWithError(qPrintable(b.boxes.last().text));
    // What the last operation showed: its first and last rows.
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

void BM_NEXTBATCH(benchmark::State& s) { run(s, [](Finder& f) { f.NEXTBATCH(); }); }
void BM_PREVBATCH(benchmark::State& s) { run(s, [](Finder& f) { f.PREVBATCH(); }); }
void BM_NEXTLINE(benchmark::State& s) { run(s, [](Finder& f) { f.NEXTLINE(); }); }
void BM_PREVLINE(benchmark::State& s) { run(s, [](Finder& f) { f.PREVLINE(); }); }
void BM_GOTOTOP(benchmark::State& s) { run(s, [](Finder& f) { f.GOTOTOP(); }); }
void BM_GOTOBOT(benchmark::State& s) { run(s, [](Finder& f) { f.GOTOBOT(); }); }

// The first page from a typed start value at that depth (what a resize or a start does).
void BM_StartValue(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) b.placeAt(int(state.range(0)));
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

// A search whose first match lies that deep.
void BM_FindNow(benchmark::State& state)
{
    Bench& b = bench();
    const QString text = QStringLiteral("C%1").arg(state.range(0), 7, 10, QLatin1Char('0'));
    for (auto _ : state) {
        QString field = QStringLiteral("IDCUST");
        b.finder.FindNow(field, 0, text);
    }
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

void depths(benchmark::internal::Benchmark* b)
{
    for (int d : {100, kCustomers / 2, kCustomers - 100}) b->Arg(d);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_NEXTBATCH)->Apply(depths);
BENCHMARK(BM_PREVBATCH)->Apply(depths);
BENCHMARK(BM_NEXTLINE)->Apply(depths);
BENCHMARK(BM_PREVLINE)->Apply(depths);
BENCHMARK(BM_GOTOTOP)->Apply(depths);
BENCHMARK(BM_GOTOBOT)->Apply(depths);
BENCHMARK(BM_StartValue)->Apply(depths);
BENCHMARK(BM_FindNow)->Apply(depths);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepareMachine();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

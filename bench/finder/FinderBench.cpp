// The finder's paging on a view of 1,000,000 customers: each of the six paging operations, the
// first page from a typed start value and a search, at the top, in the middle and at the end of
// the data. Every operation must cost the same at any depth (well under 10 ms). The same on the
// 200,000 open documents of one customer, where pages are anchored on two key fields (customer
// and document number). The searches ("starts with" on the number, "contains" on the name)
// also run on a company of 10,000 customers, the baseline the big company's are held to.
//
// The big company is generated once into build/bench-cache/finder (a minute or so) and reused.

#include "finder/dialog/FinderDialog.h"
#include "finder/library/Finder.h"
#include "finder/library/LibraryState.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/ui/MessageBox.h"
#include "support/ScriptedMessageBoxes.h"
#include "vqadmin/demo/DemoData.h"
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
constexpr int kDocuments = 200000;
constexpr int kFewCustomers = 10000;
const QString kCompany = QStringLiteral("SAMINC");
const QString kSmallCompany = QStringLiteral("SAMLTD");
const QString kBigCustomer = QStringLiteral("C0000001");

// range(1) of a case: what the finder looks up.
enum Data { Customers = 0, Documents = 1, FewCustomers = 2 };

// The machine folder with the big company, made when missing.
void prepareMachine()
{
    const QString home = QDir(programFolder()).absoluteFilePath(QStringLiteral("../bench-cache/finder"));
    qputenv("VEQUANT_HOME", QFile::encodeName(home));
    const QString ready = QDir(home).filePath(QStringLiteral("ready-3"));
    if (QFile::exists(ready)) return;
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    std::fprintf(stderr, "Generating %d customers into %s ...\n", kCustomers, qPrintable(home));
    const QString siteFolder = xapi::site::Site::defaultFolder();
    xapi::demo::createDemoSite(siteFolder, xapi::site::HashCost::Minimal, clock::today());
    xapi::site::Site site(siteFolder);
    const QString database = site.databasePath(*site.company(kCompany));
    xapi::demo::addCustomers(database, kCustomers, clock::today());
    xapi::demo::addDocuments(database, kBigCustomer, kDocuments, clock::today());
    xapi::demo::addCustomers(site.databasePath(*site.company(kSmallCompany)), kFewCustomers, clock::today());
    QFile marker(ready);
    marker.open(QIODevice::WriteOnly);
}

// A finder over the customers, the big customer's documents, or the small company's customers.
struct Bench {
    explicit Bench(Data data) : documents_(data == Documents)
    {
        const bool documents = documents_;
        ui::setMessageBoxService(&boxes);
        session = xapi::createSession();
        session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), data == FewCustomers ? kSmallCompany : kCompany,
                      clock::today());
        g_objSession = session;
        g_strRegistryApp = QStringLiteral("Vequant Bench");
        const QString view = documents ? QStringLiteral("AR0036") : QStringLiteral("AR0024");
        finder.SetFinderView(session, session->openView(view, QStringLiteral("AR")), QStringLiteral("ZZZZZZZZZZZZ"), 0);
        const QStringList fields = documents ? QStringList{"IDINVC", "DATEDUE", "AMTDUETC"}
                                             : QStringList{"IDCUST", "NAMECUST", "NAMECITY"};
        for (int i = 0; i < fields.size(); ++i) finder.AddFinderCol(fields[i], i, 2000, 1);
        if (documents) finder.FinderPrepare = QStringLiteral("IDCUST = \"%1\" AND SWPAID = 0").arg(kBigCustomer);
        finder.ResultField1 = QStringLiteral("0");
        finder.ResultField2 = QStringLiteral("1");
        // The dialog's grid at its design size: thirteen rows a page.
        controls::setTwipsGeometry(*finder.myFinderForm().FinderGrid, 120, 1560, 9270, 3360);
    }
    // A page that starts `depth` records into the data.
    void placeAt(int depth)
    {
        finder.PrepareFinder(QStringLiteral("%1%2").arg(documents_ ? 'D' : 'C').arg(depth, 7, 10, QLatin1Char('0')), 0);
    }

    bool documents_;
    ui::ScriptedMessageBoxes boxes;
    std::shared_ptr<xapi::Session> session;
    Finder finder;
};

Bench& bench(benchmark::State& state)
{
    static Bench customers(Customers);
    static Bench documents(Documents);
    static Bench fewCustomers(FewCustomers);
    return state.range(1) == Documents ? documents : state.range(1) == FewCustomers ? fewCustomers : customers;
}

// range(0): the depth in records; the operation runs on a page placed there.
template <class Op>
void run(benchmark::State& state, Op op)
{
    Bench& b = bench(state);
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
    Bench& b = bench(state);
    for (auto _ : state) b.placeAt(int(state.range(0)));
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

// A search whose first match lies that deep.
void BM_FindNow(benchmark::State& state)
{
    Bench& b = bench(state);
    const bool documents = state.range(1) == 1;
    const QString text = QStringLiteral("%1%2").arg(documents ? 'D' : 'C').arg(state.range(0), 7, 10, QLatin1Char('0'));
    for (auto _ : state) {
        QString field = documents ? QStringLiteral("IDINVC") : QStringLiteral("IDCUST");
        b.finder.FindNow(field, 0, text);
    }
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

// "Contains" on the customer name, whose first match lies that deep (the names hold the
// number's digits).
void BM_FindContains(benchmark::State& state)
{
    Bench& b = bench(state);
    const QString text = QStringLiteral("%1").arg(state.range(0), 7, 10, QLatin1Char('0'));
    for (auto _ : state) {
        QString field = QStringLiteral("NAMECUST");
        b.finder.FindNow(field, 1, text);
    }
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

// The searches on the small company, at the same relative depths.
void searchDepths(benchmark::internal::Benchmark* b)
{
    for (int d : {100, kCustomers / 2, kCustomers - 100}) b->Args({d, Customers});
    for (int d : {100, kFewCustomers / 2, kFewCustomers - 100}) b->Args({d, FewCustomers});
    b->Unit(benchmark::kMillisecond);
}

void depths(benchmark::internal::Benchmark* b)
{
    for (int d : {100, kCustomers / 2, kCustomers - 100}) b->Args({d, 0});
    for (int d : {100, kDocuments / 2, kDocuments - 100}) b->Args({d, 1});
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
BENCHMARK(BM_FindNow)->Name("BM_FindNow_StartsWith")->Apply(searchDepths);
BENCHMARK(BM_FindContains)->Apply(searchDepths);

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

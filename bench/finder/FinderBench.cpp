// The finder's paging on a view of 1,000,000 customers: each of the six paging operations, the
// first page from a typed start value and a search, at the top, in the middle and at the end of
// the data. Every operation must cost the same at any depth (well under 10 ms). The same on the
// 200,000 open documents of one customer, where pages are anchored on two key fields (customer
// and document number). The searches ("starts with" on the number, "contains" on the name)
// also run on a company of 10,000 customers, the baseline the big company's are held to.
//
// The searches a clerk types are named cases (FindStartsWithName/..., FindContainsShort/...), each
// with its text, on the big company and on the small one; SearchIndexSize reports the search
// structures' size against the customer table; FirstSignOnAfterUpgrade times the sign-on that
// rebuilds the search index of a big company made by an earlier program (a copy of that company's
// database named by $VQ_BENCH_OLDER_COMPANY; skipped without it).
//
// The big company is generated once into build/bench-cache/finder (or $VQ_BENCH_CACHE/finder; a
// few minutes) and reused.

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
#include <sqlite3.h>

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
    const QString cache = qEnvironmentVariable("VQ_BENCH_CACHE");
    const QString home = cache.isEmpty() ? QDir(programFolder()).absoluteFilePath(QStringLiteral("../bench-cache/finder"))
                                         : QDir(cache).absoluteFilePath(QStringLiteral("finder"));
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

// The boxes any finder raised in the running case.
ui::ScriptedMessageBoxes& boxes()
{
    static ui::ScriptedMessageBoxes shown;
    return shown;
}

// A finder over the customers, the big customer's documents, or the small company's customers.
struct Bench {
    explicit Bench(Data data) : documents_(data == Documents)
    {
        const bool documents = documents_;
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
    std::shared_ptr<xapi::Session> session;
    Finder finder;
};

namespace finders {
Bench& customers()
{
    static Bench b(Customers);
    return b;
}
Bench& documents()
{
    static Bench b(Documents);
    return b;
}
Bench& few()
{
    static Bench b(FewCustomers);
    return b;
}
}  // namespace finders

Bench& bench(benchmark::State& state)
{
    return state.range(1) == Documents ? finders::documents() : state.range(1) == FewCustomers ? finders::few() : finders::customers();
}

// What the last operation showed: its first and last rows; a box it raised fails the case.
void report(benchmark::State& state, Bench& b)
{
    if (!boxes().shown.empty()) state.SkipWithError(qPrintable(boxes().last().text));
    const auto& g = b.finder.myFinderForm().grid();
    state.SetLabel(qPrintable(g.TextMatrix(1, 0) + QStringLiteral("..") + g.TextMatrix(g.Rows() - 1, 0)));
}

// range(0): the depth in records; the operation runs on a page placed there.
template <class Op>
void run(benchmark::State& state, Op op)
{
    Bench& b = bench(state);
    const int depth = int(state.range(0));
    boxes().clear();
    for (auto _ : state) {
        state.PauseTiming();
        b.placeAt(depth);
        state.ResumeTiming();
        op(b.finder);
    }
    report(state, b);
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
    boxes().clear();
    for (auto _ : state) b.placeAt(int(state.range(0)));
    report(state, b);
}

// A search on a finder prepared as the dialog prepares it (the first page shown, the search
// controls filled), whatever ran on it before.
template <class Search>
void runSearch(benchmark::State& state, Bench& b, Search search)
{
    boxes().clear();
    b.placeAt(0);
    for (auto _ : state) search(b.finder);
    report(state, b);
}

// A search whose first match lies that deep.
void BM_FindNow(benchmark::State& state)
{
    const bool documents = state.range(1) == 1;
    const QString text = QStringLiteral("%1%2").arg(documents ? 'D' : 'C').arg(state.range(0), 7, 10, QLatin1Char('0'));
    runSearch(state, bench(state), [&](Finder& f) {
        QString field = documents ? QStringLiteral("IDINVC") : QStringLiteral("IDCUST");
        f.FindNow(field, 0, text);
    });
}

// "Contains" on the customer name, whose first match lies that deep (the names hold the
// number's digits).
void BM_FindContains(benchmark::State& state)
{
    const QString text = QStringLiteral("%1").arg(state.range(0), 7, 10, QLatin1Char('0'));
    runSearch(state, bench(state), [&](Finder& f) {
        QString field = QStringLiteral("NAMECUST");
        f.FindNow(field, 1, text);
    });
}

// --- the searches a clerk types, by name -------------------------------------------------------

// One search of the customer finder (ordered by number): a field, "starts with" (0) or "contains"
// (1), and the text.
struct NamedSearch {
    const char* name;
    const char* field;
    std::int16_t condition;
    const char* text;
};

const NamedSearch kNamedSearches[] = {
    // "Starts with" on the name, which is not the order's key: many matches late in the order, none.
    {"FindStartsWithName", "NAMECUST", 0, "Customer 09"},
    {"FindStartsWithName", "NAMECUST", 0, "Zed"},
    // One or two characters that begin no name but are in every one (as the first keystrokes of
    // an Auto Search type them), and the same on the telephone number.
    {"FindStartsWithName", "NAMECUST", 0, "9"},
    {"FindStartsWithName", "NAMECUST", 0, "99"},
    {"FindStartsWithPhone", "TEXTPHON1", 0, "9"},
    // "Contains" with one or two characters: none, and one in every name.
    {"FindContainsShort", "NAMECUST", 1, "z"},
    {"FindContainsShort", "NAMECUST", 1, "zz"},
    {"FindContainsShort", "NAMECUST", 1, "e"},
    // Texts in very many names.
    {"FindContainsFrequent", "NAMECUST", 1, "099"},
    {"FindContainsFrequent", "NAMECUST", 1, "9 L"},
    {"FindContainsFrequent", "NAMECUST", 1, "Ltd"},
    // Many matches, all late in the order.
    {"FindContainsLate", "NAMECUST", 1, "r 09"},
    // A text in every telephone number, searched in the city.
    {"FindContainsOtherColumns", "NAMECITY", 1, "555"},
};

void runNamedSearch(benchmark::State& state, Data data, const NamedSearch& search)
{
    runSearch(state, data == FewCustomers ? finders::few() : finders::customers(), [&](Finder& f) {
        QString field = QString::fromLatin1(search.field);
        f.FindNow(field, search.condition, QString::fromUtf8(search.text));
    });
}

// "Starts with" on the document number among the big customer's 200,000 documents, on a new
// finder, and on one that paged through the documents first: what ran before does not change
// what it costs.
void runDocumentSearch(benchmark::State& state, bool pagedFirst)
{
    Bench b(Documents);
    if (pagedFirst) {
        b.placeAt(kDocuments / 2);
        b.finder.NEXTBATCH();
        b.finder.GOTOBOT();
    }
    runSearch(state, b, [](Finder& f) {
        QString field = QStringLiteral("IDINVC");
        f.FindNow(field, 0, QStringLiteral("D0100000"));
    });
}

// "Contains" on the document number among the big customer's 200,000 documents: a text in one
// document of a hundred or so.
void runDocumentContains(benchmark::State& state)
{
    runSearch(state, finders::documents(), [](Finder& f) {
        QString field = QStringLiteral("IDINVC");
        f.FindNow(field, 1, QStringLiteral("99"));
    });
}

// What the search structures cost a write: a customer added through the view (and removed again,
// untimed), its number after the last ("end") or between two customers ("middle").
void runInsertCustomer(benchmark::State& state, bool atEnd)
{
    Bench& b = finders::customers();
    auto customers = b.session->openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
    int n = 0;
    for (auto _ : state) {
        const QString id = atEnd ? QStringLiteral("C9%1").arg(n % 1000, 6, 10, QLatin1Char('0'))
                                 : QStringLiteral("C0500000-%1").arg(n % 1000, 3, 10, QLatin1Char('0'));
        ++n;
        customers->init();
        customers->put(QStringLiteral("IDCUST"), id);
        customers->put(QStringLiteral("NAMECUST"), QStringLiteral("Customer %1 Ltd.").arg(id));
        customers->put(QStringLiteral("NAMECITY"), QStringLiteral("Vancouver"));
        customers->put(QStringLiteral("TEXTPHON1"), QStringLiteral("604-555-0199"));
        customers->insert();
        state.PauseTiming();
        customers->remove();
        state.ResumeTiming();
    }
}

// The customer table and the search structures of the big company, in MB, as counters.
void runIndexSize(benchmark::State& state)
{
    const QString file = xapi::site::Site(xapi::site::Site::defaultFolder()).databasePath(
        *xapi::site::Site(xapi::site::Site::defaultFolder()).company(kCompany));
    sqlite3* db = nullptr;
    double table = 0, search = 0;
    for (auto _ : state) {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT sum(CASE WHEN name = 'ar_customers' THEN pgsize END), sum(CASE WHEN name GLOB "
                           "'ar_customers__search*' OR name GLOB 'sqlite_autoindex_ar_customers__search*' OR name GLOB "
                           "'ar_customers__text*' OR name GLOB 'sqlite_autoindex_ar_customers__text*' THEN pgsize END) "
                           "FROM dbstat",
                           -1, &q, nullptr);
        if (q && sqlite3_step(q) == SQLITE_ROW) {
            table = sqlite3_column_double(q, 0) / 1e6;
            search = sqlite3_column_double(q, 1) / 1e6;
        }
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
    state.counters["customers_MB"] = table;
    state.counters["search_MB"] = search;
    state.counters["search_per_table"] = table > 0 ? search / table : 0;
}

// A sign-on to a copy of a big company made by an earlier program, whose search index is rebuilt.
void runFirstSignOnAfterUpgrade(benchmark::State& state)
{
    const QString older = qEnvironmentVariable("VQ_BENCH_OLDER_COMPANY");
    if (older.isEmpty() || !QFile::exists(older)) {
        state.SkipWithError("set VQ_BENCH_OLDER_COMPANY to a copy of a company database an earlier program made");
        for (auto _ : state) {
        }
        return;
    }
    xapi::site::Site site(xapi::site::Site::defaultFolder());
    const QString upgraded = QStringLiteral("OLDINC");
    if (!site.company(upgraded)) {
        xapi::CompanyInfo info = site.company(kCompany)->info;
        info.id = upgraded;
        site.addCompany(info, site.company(kCompany)->applications);
    }
    const QString file = site.databasePath(*site.company(upgraded));
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file + QLatin1String(suffix));
        QFile::copy(older, file);
        state.ResumeTiming();
        auto session = xapi::createSession();
        try {
            session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), upgraded, clock::today());
        } catch (const VbError& e) {
            state.SkipWithError(qPrintable(e.description()));
            break;
        }
        session->close();
    }
}

void registerNamedCases()
{
    for (const NamedSearch& s : kNamedSearches)
        for (Data data : {Customers, FewCustomers}) {
            const std::string name = std::string(s.name) + '/' + s.text + '/'
                + std::to_string(data == Customers ? kCustomers : kFewCustomers);
            benchmark::RegisterBenchmark(name.c_str(), runNamedSearch, data, s)->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("FindStartsWithDocument/D0100000/new-finder", runDocumentSearch, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FindStartsWithDocument/D0100000/after-paging", runDocumentSearch, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FindContainsDocument/99/200000", runDocumentContains)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InsertCustomer/end/1000000", runInsertCustomer, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InsertCustomer/middle/1000000", runInsertCustomer, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SearchIndexSize/1000000", runIndexSize)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstSignOnAfterUpgrade/1000000", runFirstSignOnAfterUpgrade)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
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
    ui::setMessageBoxService(&boxes());
    registerNamedCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

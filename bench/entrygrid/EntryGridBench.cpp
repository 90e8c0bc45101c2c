// One customer's open documents listed into the entry windows' grids at growing sizes: Go in the
// 5.4 window (WindowGo54), the older window's listing (WindowGoOlder), against the floor
// (FloorSqliteToTableView: one bare SQLite select of the same rows, the same cell texts, moved
// into a plain table model behind a shown QTableView and drawn once), and the same documents read
// through the apply-document process alone (EngineListing). The windows are the real ones, shown
// offscreen; a case ends when the grid holds every document and the window has drawn it. The
// *Memory cases count what each listing keeps (see measureListing).
//
// The companies are generated once into build/bench-cache/entry-grid (or $VQ_BENCH_CACHE): each
// case's customer is a generated one with that many documents, in the 5.4 company SAMLTD and in
// the older company OLDLTD.

#include "EntryGridCompanies.h"
#include "common/EntryWindows.h"
#include "FloorListing.h"
#include "ListingCases.h"
#include "platform/com/Install.h"
#include "core/Globals.h"
#include "core/lookups/CompanyLookups.h"
#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/MessageBox.h"
#include "support/ScriptedMessageBoxes.h"
#include "platform/xapi/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace vq;
using bench::customerFor;
using bench::kSizes;
using bench::kToday;
using bench::settle;
using bench::sizes;
using bench::measureListing;
using bench::memorySizes;
using bench::timeListing;

// The 5.4 window on SAMLTD with a new receipt of 1,000.00 for the customer that holds
// `documents` documents, Select Mode on, Auto Apply off: ready for Go.
class Window54 : public bench::Window54 {
public:
    explicit Window54(int documents) : bench::Window54(QStringLiteral("SAMLTD"), kToday)
    {
        keyReceipt(customerFor(documents), QStringLiteral("1,000.00"));
    }
};

// The older window on OLDLTD with a new receipt of 1,000.00 for the customer that holds
// `documents` documents: ready for its listing.
class WindowOlder : public bench::WindowOlder {
public:
    explicit WindowOlder(int documents) : bench::WindowOlder(QStringLiteral("OLDLTD"), kToday)
    {
        keyReceipt(customerFor(documents), QStringLiteral("1,000.00"));
    }
};

// The floor: the same documents from one bare select into a plain model behind a shown table.
class Floor {
public:
    explicit Floor(int documents)
        : db_(bench::companyDatabase(QStringLiteral("SAMLTD"))), customer_(customerFor(documents))
    {
        view_.setModel(&model_);
        view_.verticalHeader()->hide();
        view_.verticalHeader()->setDefaultSectionSize(16);
        view_.resize(675, 113);
        view_.show();
        settle();
    }
    void go()
    {
        model_.take(db_.listing(customer_));
        settle();
    }
    const bench::FloorModel& model() const { return model_; }

private:
    bench::FloorDatabase db_;
    QString customer_;
    bench::FloorModel model_;
    QTableView view_;
};

int gridRows(const controls::FlexGridModel& grid) { return grid.Rows() - grid.FixedRows(); }
int rows54(const Window54& w) { return gridRows(w.grid()); }
int rowsOlder(const WindowOlder& w) { return gridRows(w.grid()); }
int rowsFloor(const Floor& f) { return f.model().rowCount(); }

void BM_FloorSqliteToTableView(benchmark::State& state) { timeListing<Floor>(state, rowsFloor); }
void BM_WindowGo54(benchmark::State& state) { timeListing<Window54>(state, rows54); }
void BM_WindowGoOlder(benchmark::State& state) { timeListing<WindowOlder>(state, rowsOlder); }
void BM_FloorSqliteToTableViewMemory(benchmark::State& state) { measureListing<Floor>(state, rowsFloor); }
void BM_WindowGo54Memory(benchmark::State& state) { measureListing<Window54>(state, rows54); }
void BM_WindowGoOlderMemory(benchmark::State& state) { measureListing<WindowOlder>(state, rowsOlder); }

// The listing's reads alone, with the fields a row shows: Process, then a Read of every key,
// each key put by name as the windows put it. EngineListing resolves the fields once, as the
// windows do; EngineListingByName asks for each field by name on every row.
const char* const kListedFields[] = {"APPLY",     "TRXTYPE",   "IDINVC",    "PENDNGBAL", "AMTDISC",  "DISCAMT",
                                     "ADJAMT",    "AMTNET",    "AMTDUE",    "ORGDOCAMT", "PNDPAYTOT", "PNDDSCTOT",
                                     "PNDADJTOT", "CUSTPO",    "ORDRNBR",   "DATEINVC",  "DATEDUE",  "DATEDISC"};

// `rowReader(process)` gives what reads one row of that process view.
template <class RowReader>
void listThroughEngine(benchmark::State& state, RowReader&& rowReader)
{
    const int documents = int(state.range(0));
    auto session = xapi::createSession();
    session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("SAMLTD"), kToday);
    int listed = 0;
    for (auto _ : state) {
        auto process = session->openView(QStringLiteral("AR0061"), QStringLiteral("AR"));
        process->put(QStringLiteral("IDCUST"), customerFor(documents));
        process->putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
        process->process();
        auto readRow = rowReader(*process);
        process->putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
        for (listed = 0; process->read();) {
            readRow(*process);
            process->putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-(++listed + 1)));
        }
    }
    if (listed != documents) state.SkipWithError("not every document listed");
    session->close();
    state.SetItemsProcessed(state.iterations() * documents);
}

void BM_EngineListing(benchmark::State& state)
{
    listThroughEngine(state, [](xapi::View& process) {
        std::vector<xapi::Field*> fields;
        for (const char* f : kListedFields) fields.push_back(&process.field(QLatin1String(f)));
        return [fields](xapi::View&) {
            for (xapi::Field* f : fields) benchmark::DoNotOptimize(f->value());
        };
    });
}

void BM_EngineListingByName(benchmark::State& state)
{
    static const QStringList names = [] {
        QStringList n;
        for (const char* f : kListedFields) n << QLatin1String(f);
        return n;
    }();
    listThroughEngine(state, [](xapi::View&) {
        return [](xapi::View& process) {
            for (const QString& f : names) benchmark::DoNotOptimize(process.get(f));
        };
    });
}

BENCHMARK(BM_FloorSqliteToTableView)->Apply(sizes);
BENCHMARK(BM_EngineListing)->Apply(sizes);
BENCHMARK(BM_EngineListingByName)->Apply(sizes);
BENCHMARK(BM_WindowGo54)->Apply(sizes);
BENCHMARK(BM_WindowGoOlder)->Apply(sizes);
BENCHMARK(BM_FloorSqliteToTableViewMemory)->Apply(memorySizes);
BENCHMARK(BM_WindowGo54Memory)->Apply(memorySizes);
BENCHMARK(BM_WindowGoOlderMemory)->Apply(memorySizes);

// The floor lists what the 5.4 window lists: every cell text the same.
bool floorMatchesWindow()
{
    const int documents = kSizes[0];
    std::vector<QString> window;
    {
        Window54 w(documents);
        w.go();
        const controls::FlexGridModel& g = w.grid();
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) window.push_back(g.TextMatrix(r, c));
    }
    Floor floor(documents);
    floor.go();
    const bench::FloorModel& m = floor.model();
    if (std::size_t(m.rowCount()) * bench::FloorModel::Columns != window.size()) {
        std::fprintf(stderr, "The floor lists %d rows, the window %zu cells\n", m.rowCount(), window.size());
        return false;
    }
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < bench::FloorModel::Columns; ++c) {
            const QString& mine = window[std::size_t(r) * bench::FloorModel::Columns + std::size_t(c)];
            if (m.cell(r, c) != mine) {
                std::fprintf(stderr, "Row %d column %d: the floor shows \"%s\", the window \"%s\"\n", r + 1, c,
                             qPrintable(m.cell(r, c)), qPrintable(mine));
                return false;
            }
        }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    bench::prepareMachine();
    com::registerProgramLibraries();
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxService(&boxes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!floorMatchesWindow()) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!boxes.shown.empty()) std::fprintf(stderr, "Boxes shown: %s\n", qPrintable(boxes.last().text));
    return 0;
}

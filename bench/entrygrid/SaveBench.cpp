// What a Save costs, and what showing a saved entry costs, against the customer's open
// documents (N = 1,000, 50,000, 200,000): a receipt that applies one document saves and shows the
// same rows whatever N is.
//   SaveOneApplication54/N     the 5.4 window (SAMLTD): a receipt of 1,000.00 keyed, its documents
//                              listed (Go), the first row double-clicked, then Save (timed: the
//                              click on Save until the window shows the saved entry);
//   SaveOneApplicationOlder/N  the same in the older window (OLDLTD);
//   ShowSavedEntry54/N         the 5.4 window stepping to such a saved receipt (the last-entry
//                              button) from a new entry;
//   FloorSaveOneApplication    the floor: the rows that Save stored (the entry's header, its one
//                              detail and its batch's counts) written again with plain SQLite in
//                              one transaction, with the ERP's journal settings.
// Each saved receipt is deleted again (untimed), so that every round applies the same document.

#include "EntryGridCompanies.h"
#include "common/EntryRows.h"
#include "common/EntryWindows.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vq;
using bench::customerFor;
using bench::kToday;

constexpr int kSaveSizes[] = {1000, 50000, 200000};
const QString kAmount = QStringLiteral("1,000.00");

void saveSizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSaveSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

// Keys a receipt for the customer with `documents` documents, lists them and applies the first.
template <class Window>
void keyOneApplication(Window& w, int documents)
{
    w.keyReceipt(customerFor(documents), kAmount);
    w.go();
    bench::doubleClickRow(w.grid(), 1);
}

// Checks that the window saved one application, then deletes the entry.
template <class Window>
void checkAndDelete(benchmark::State& state, Window& w)
{
    if (w.window().currentEntryIsNew()) state.SkipWithError("the receipt was not saved");
    else if (bench::storedApplications(w.batch(), w.entryNumber()) != 1) state.SkipWithError("not one application saved");
    bench::deleteEntry(w.batch(), w.entryNumber());
}

template <class Window>
void saveOneApplication(benchmark::State& state, const QString& company)
{
    const int documents = int(state.range(0));
    Window w(company, kToday);
    for (auto _ : state) {
        state.PauseTiming();
        keyOneApplication(w, documents);
        if (w.applications() != 1) state.SkipWithError("the double-click applied no document");
        state.ResumeTiming();
        w.save();
        state.PauseTiming();
        checkAndDelete(state, w);
        state.ResumeTiming();
    }
}

void BM_SaveOneApplication54(benchmark::State& state)
{
    saveOneApplication<bench::Window54>(state, QStringLiteral("SAMLTD"));
}

void BM_SaveOneApplicationOlder(benchmark::State& state)
{
    saveOneApplication<bench::WindowOlder>(state, QStringLiteral("OLDLTD"));
}

void BM_ShowSavedEntry54(benchmark::State& state)
{
    const int documents = int(state.range(0));
    bench::Window54 w(QStringLiteral("SAMLTD"), kToday);
    keyOneApplication(w, documents);
    w.save();
    const QString saved = w.entryNumber();
    for (auto _ : state) {
        state.PauseTiming();
        w.window().twbEnNew_Click();
        bench::settle();
        state.ResumeTiming();
        w.window().twbEnMove_Click(3);
        bench::settle();
    }
    if (w.entryNumber() != saved || w.grid().Rows() != 2 || w.grid().TextMatrix(1, 0).trimmed().isEmpty())
        state.SkipWithError("the saved receipt and its one document are not shown");
    checkAndDelete(state, w);
}

void BM_FloorSaveOneApplication(benchmark::State& state)
{
    std::unique_ptr<bench::EntryRows> rows;
    {
        bench::Window54 w(QStringLiteral("SAMLTD"), kToday);
        keyOneApplication(w, kSaveSizes[0]);
        w.save();
        rows = std::make_unique<bench::EntryRows>(bench::companyDatabase(QStringLiteral("SAMLTD")),
                                                  w.batch().toLongLong(), w.entryNumber().toLongLong());
        checkAndDelete(state, w);
    }
    rows->timeWrites(state);
    state.counters["details"] = rows->details();
}

BENCHMARK(BM_FloorSaveOneApplication)->Name("FloorSaveOneApplication")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneApplication54)->Name("SaveOneApplication54")->Apply(saveSizes);
BENCHMARK(BM_SaveOneApplicationOlder)->Name("SaveOneApplicationOlder")->Apply(saveSizes);
BENCHMARK(BM_ShowSavedEntry54)->Name("ShowSavedEntry54")->Apply(saveSizes);

}  // namespace

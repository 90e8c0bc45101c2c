// Auto Apply in the 5.4 window on SAMINC, the customer with 50,000 open documents: a receipt for
// more than they all owe, Auto Apply on, the documents listed (Go, which applies each of them in
// the order listed), then Save, timed from the click on Save until the window shows the saved
// entry. AutoApplyDocumentOrder lists them by document number, AutoApplyCurrentBalance by current
// balance (Order By); both save the same 50,000 applications. The saved receipt is deleted again
// (untimed).

#include "ReceiptSite.h"
#include "common/EntryWindows.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vq;

// The Order By list's entries.
constexpr int kByDocumentNumber = 0;
constexpr int kByCurrentBalance = 5;

void autoApplyAndSave(benchmark::State& state, int orderBy)
{
    const int documents = int(state.range(0));
    bench::Window54 w(bench::kReceiptsCompany, bench::kReceiptsToday);
    for (auto _ : state) {
        state.PauseTiming();
        w.keyReceipt(bench::kManyDocumentsCustomer, QStringLiteral("900,000,000.00"), true, orderBy);
        w.go();
        if (w.applications() != documents) state.SkipWithError("Auto Apply did not apply every document");
        state.ResumeTiming();
        w.save();
        state.PauseTiming();
        if (w.window().currentEntryIsNew()) state.SkipWithError("the receipt was not saved");
        else if (bench::storedApplications(w.batch(), w.entryNumber()) != documents)
            state.SkipWithError("not every application saved");
        bench::deleteEntry(w.batch(), w.entryNumber());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * documents);
}

void BM_AutoApplyDocumentOrder(benchmark::State& state) { autoApplyAndSave(state, kByDocumentNumber); }
void BM_AutoApplyCurrentBalance(benchmark::State& state) { autoApplyAndSave(state, kByCurrentBalance); }

BENCHMARK(BM_AutoApplyDocumentOrder)->Name("AutoApplyDocumentOrder")->Arg(bench::kManyDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoApplyCurrentBalance)->Name("AutoApplyCurrentBalance")->Arg(bench::kManyDocuments)->Unit(benchmark::kMillisecond);

}  // namespace

// The receipt views at size: listing a customer with 10,000 open documents through the
// apply-document process (Process, then a Read of every key), inserting a receipt applied to K
// documents of a customer with 64,000 (each applied with APPLY "Y" and Update, then the entry's
// Insert), the same K applied to a receipt already saved (then the entry's Update), and the
// first 50 rows of a customer with 50,000 documents against the same rows read straight from
// SQLite, and 10,000 receipts entered into one new batch (the last thousand against the first).
// The applying cases run for K = 1,000, 4,000, 16,000 and 64,000: their cost per application
// (the inverse of items_per_second) must not grow with K. FloorInsertDetails/16000 writes the
// rows InsertReceiptApplied/16000 stores with plain SQLite, its floor. The site is ReceiptSite.h's.

#include "ReceiptSite.h"
#include "common/EntryRows.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/engine/Sqlite.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace vq;
using namespace vq::xapi;

namespace {

using bench::kManyDocuments;
using bench::kMostApplied;
using bench::kOpenDocuments;
constexpr int kFirstRows = 50;

struct Fixture {
    std::shared_ptr<Session> session;
    QString customer = bench::kOpenDocumentsCustomer;
    QString manyDocumentsCustomer = bench::kManyDocumentsCustomer;
    QString applyingCustomer = bench::kMostAppliedCustomer;
    QString batch;
    QString databasePath;
};

Fixture& fixture()
{
    static Fixture f = [] {
        Fixture x;
        x.session = createSession();
        x.session->open("ADMIN", "ADMIN", bench::kReceiptsCompany, bench::kReceiptsToday);
        auto b = x.session->openView("AR0041", "AR");
        b->browse("BATCHDESC = \"Receipts - new\"", true);
        b->fetch();
        x.batch = b->get("CNTBTCH").toString().trimmed();
        x.databasePath = bench::receiptsDatabase();
        return x;
    }();
    return f;
}

// The apply-document process run for a customer in the benchmark's batch.
std::shared_ptr<View> processedFor(Fixture& f, const QString& customer)
{
    auto p = f.session->openView("AR0061", "AR");
    p->put("IDCUST", customer);
    p->put("CNTBTCH", f.batch);
    p->putWithoutVerification("PROTYPE", "1");
    p->process();
    return p;
}

void BM_ListOpenDocuments(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto p = processedFor(f, f.customer);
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

// The receipt views composed as the window composes them, on the benchmark's batch, with a new
// receipt of the applying customer for more than all its documents.
struct ReceiptViews {
    std::shared_ptr<View> batches, entries, details, apply;
};

// After the process ran: the first `applied` documents it listed applied, one by one.
void applyFirst(View& apply, int applied)
{
    for (int k = 1; k <= applied; ++k) {
        apply.putWithoutVerification("CNTKEY", -k);
        apply.read();
        apply.put("APPLY", "Y");
        apply.update();
    }
}

ReceiptViews newReceipt(Fixture& f)
{
    ReceiptViews v{f.session->openView("AR0041", "AR"), f.session->openView("AR0042", "AR"),
                   f.session->openView("AR0044", "AR"), f.session->openView("AR0061", "AR")};
    v.batches->compose({v.entries});
    v.entries->compose({v.batches, nullptr, v.details});
    v.details->compose({v.entries, nullptr, v.apply});
    v.apply->compose({v.batches, v.entries, nullptr, v.details, nullptr});
    v.batches->browse("CNTBTCH = " + f.batch, true);
    v.batches->fetch();
    v.entries->init();
    v.entries->put("IDCUST", f.applyingCustomer);
    v.entries->put("AMTRMIT", "1000000000.00");
    return v;
}

// A new receipt with its first K documents applied one by one (APPLY "Y" and Update), not yet
// inserted.
ReceiptViews receiptApplied(Fixture& f, int applied)
{
    ReceiptViews v = newReceipt(f);
    auto& apply = v.apply;
    apply->put("IDCUST", f.applyingCustomer);
    apply->put("CNTBTCH", f.batch);
    apply->process();
    applyFirst(*apply, applied);
    return v;
}

// K documents applied one by one to a new receipt, then written with the entry's Insert. The
// receipt is deleted after each round.
void BM_InsertReceiptApplied(benchmark::State& state)
{
    Fixture& f = fixture();
    const int applied = int(state.range(0));
    for (auto _ : state) {
        ReceiptViews v = receiptApplied(f, applied);
        v.entries->insert();
        state.PauseTiming();
        if (v.entries->get("AMTPAYMTC").toDecimal().isZero()) state.SkipWithError("nothing applied");
        v.entries->remove();  // the next round applies the same documents again
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * applied);
}

// The floor of InsertReceiptApplied/K: the rows its Insert stored (the entry's header, its K
// details and the batch's counts), written again with plain SQLite in one transaction with the
// ERP's journal settings.
void BM_FloorInsertDetails(benchmark::State& state)
{
    Fixture& f = fixture();
    const int applied = int(state.range(0));
    std::unique_ptr<bench::EntryRows> rows;
    {
        ReceiptViews v = receiptApplied(f, applied);
        v.entries->insert();
        rows = std::make_unique<bench::EntryRows>(f.databasePath, f.batch.toLongLong(),
                                                  v.entries->get("CNTITEM").toInt());
        v.entries->remove();
    }
    if (rows->details() != applied) state.SkipWithError("not every application stored");
    rows->timeWrites(state);
    state.SetItemsProcessed(state.iterations() * applied);
}

// The same K documents applied one by one to a receipt already saved, then written with the
// entry's Update. The receipt is saved with nothing applied before each round and deleted after.
void BM_ApplyToSavedReceipt(benchmark::State& state)
{
    Fixture& f = fixture();
    const int applied = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ReceiptViews v = newReceipt(f);
        auto& entries = v.entries;
        auto& apply = v.apply;
        entries->insert();
        state.ResumeTiming();
        apply->put("IDCUST", f.applyingCustomer);
        apply->put("CNTBTCH", f.batch);
        apply->put("CNTITEM", entries->get("CNTITEM"));
        apply->process();
        applyFirst(*apply, applied);
        entries->update();
        state.PauseTiming();
        if (entries->get("AMTPAYMTC").toDecimal().isZero()) state.SkipWithError("nothing applied");
        entries->remove();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * applied);
}

// The first 50 rows the process lists for a customer with 50,000 open documents.
void BM_ApplyProcessFirstRows(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto p = processedFor(f, f.manyDocumentsCustomer);
        for (int k = 1; k <= kFirstRows; ++k) {
            p->putWithoutVerification("CNTKEY", -k);
            if (!p->read()) state.SkipWithError("fewer rows listed");
            benchmark::DoNotOptimize(p->get("IDINVC"));
            benchmark::DoNotOptimize(p->get("PENDNGBAL"));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFirstRows);
}

// The baseline: the same 50 scheduled payments read straight from SQLite by key.
void BM_SqliteFirstRows(benchmark::State& state)
{
    Fixture& f = fixture();
    sql::Database db(f.databasePath, sql::Database::Mode::ReadWrite);
    for (auto _ : state) {
        auto q = db.query("SELECT IDINVC, CNTPAYM, AMTPYMRMTC FROM ar_scheduled_payments WHERE IDCUST = ? AND "
                          "AMTPYMRMTC <> 0 ORDER BY IDINVC, CNTPAYM LIMIT ?");
        q.bind(1, f.manyDocumentsCustomer).bind(2, std::int64_t(kFirstRows));
        int n = 0;
        while (q.step()) {
            benchmark::DoNotOptimize(q.text(0));
            ++n;
        }
        if (n != kFirstRows) state.SkipWithError("fewer rows read");
    }
    state.SetItemsProcessed(state.iterations() * kFirstRows);
}

// 10,000 receipts entered one by one into a new batch; the time is the whole run, and the
// counters give the cost per receipt of the first and of the last thousand, and their ratio.
void BM_EnterReceiptsIntoOneBatch(benchmark::State& state)
{
    Fixture& f = fixture();
    constexpr int kReceipts = 10000;
    constexpr int kSlice = 1000;
    using Clock = std::chrono::steady_clock;
    double first = 0, last = 0;
    for (auto _ : state) {
        auto batches = f.session->openView("AR0041", "AR");
        auto entries = f.session->openView("AR0042", "AR");
        batches->compose({entries});
        entries->compose({batches, nullptr, nullptr});
        batches->putWithoutVerification("CODEPYMTYP", "CA");
        batches->putWithoutVerification("CNTBTCH", "0");
        batches->init();
        batches->put("BATCHDESC", "Ten thousand receipts");
        batches->update();
        const QString batch = batches->get("CNTBTCH").toString().trimmed();
        const auto start = Clock::now();
        auto sliceStart = start;
        for (int n = 1; n <= kReceipts; ++n) {
            entries->init();
            entries->put("IDCUST", f.customer);
            entries->put("AMTRMIT", "25.00");
            entries->insert();
            if (n % kSlice == 0) {
                const auto now = Clock::now();
                const double perReceipt = std::chrono::duration<double, std::milli>(now - sliceStart).count() / kSlice;
                if (n == kSlice) first = perReceipt;
                if (n == kReceipts) last = perReceipt;
                sliceStart = now;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        batches->read();
        if (batches->get("CNTENTER").toInt() != kReceipts) state.SkipWithError("the batch does not count every receipt");
        // The batch goes, so that the next run and the other cases find the company as it was.
        sql::Database db(f.databasePath, sql::Database::Mode::ReadWrite);
        for (const char* table : {"ar_receipt_entries", "ar_receipt_batches"}) {
            auto q = db.query(std::string("DELETE FROM ") + table + " WHERE CODEPYMTYP = 'CA' AND CNTBTCH = ?");
            q.bind(1, batch.toLongLong());
            q.run();
        }
    }
    state.counters["first1000_ms_each"] = first;
    state.counters["last1000_ms_each"] = last;
    state.counters["last_vs_first"] = first > 0 ? last / first : 0;
}

}  // namespace

BENCHMARK(BM_ListOpenDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertReceiptApplied)->Name("InsertReceiptApplied")->Arg(1000)->Arg(4000)->Arg(16000)->Arg(kMostApplied)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorInsertDetails)->Name("FloorInsertDetails")->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyToSavedReceipt)->Name("ApplyToSavedReceipt")->Arg(1000)->Arg(4000)->Arg(16000)->Arg(kMostApplied)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyProcessFirstRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteFirstRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnterReceiptsIntoOneBatch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

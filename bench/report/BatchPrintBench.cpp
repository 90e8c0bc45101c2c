// Print Batch of 500 receipts on the PDF printer (500 PDF files), through the program's own
// procedure: each entry read from the ERP, its table filled and bound, laid out, drawn and written
// to a new file. The floor, in the same run: the same number of receipts of the same shape (a
// 2-panel receipt of one line) drawn straight with QPainter, each into a PDF file of its own.
// Mark: PrintBatch within 1.3x the floor.

#include "DirectReceipt.h"
#include "ReceiptSamples.h"
#include "ReceiptSequences.h"

#include "core/Globals.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/report/Printers.h"
#include "platform/runtime/MachineFolder.h"
#include "printing/BatchPrint.h"
#include "printing/Printing.h"
#include "support/DemoSite.h"

#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vq;

namespace {

constexpr int kReceipts = 500;

// A machine folder of its own with the demo site, signed on to SAMLTD as the entry window
// signs on, receipts going to the PDF printer, and a batch of `kReceipts` receipts kept on
// account (one line each).
struct BatchSite {
    QTemporaryDir home;
    std::unique_ptr<xapi::demo::DemoSite> site;
    std::shared_ptr<xapi::Session> session;
    int batch = 0;

    BatchSite()
    {
        qputenv("VEQUANT_HOME", home.path().toLocal8Bit());
        site = std::make_unique<xapi::demo::DemoSite>(xapi::demo::DemoSite::create());
        session = site->open(QStringLiteral("SAMLTD"));
        core::vqSession = session;
        core::g_strUserID = QStringLiteral("ADMIN");
        core::g_strARVersion = QStringLiteral("55A");
        core::g_lngReceiptStyle = 0;
        auto codes = session->openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
        codes->browse(QString(), true);
        while (codes->fetch())
            core::g_arrPaymentCodes.push_back({codes->get(QStringLiteral("PAYMCODE")).toString(),
                                               codes->get(QStringLiteral("TEXTDESC")).toString().trimmed(),
                                               std::int16_t(codes->get(QStringLiteral("PAYMTYPE")).toInt())});
        const report::PrinterInfo pdf = report::pdfPrinter();
        const QString section = core::settingsSection(QStringLiteral("Printer"));
        for (auto [name, value] : {std::pair{"Default", QStringLiteral("False")}, {"Driver", pdf.driverName},
                                   {"Name", pdf.deviceName}, {"Port", pdf.port}})
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QLatin1String(name), value);

        auto batches = session->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->browse(QStringLiteral("BATCHDESC = \"Receipts - new\""), true);
        batches->fetch();
        batch = int(batches->get(QStringLiteral("CNTBTCH")).toInt());
        const QStringList customers = {"1100", "1110", "1120", "1130", "1140"};
        for (int i = 0; i < kReceipts; ++i) post(customers[i % customers.size()], i + 1);
    }

    void post(const QString& customer, int entry)
    {
        xapi::support::Keyed k;
        k.version = QStringLiteral("55A");
        k.batch = QString::number(batch);
        k.entry = QString::number(entry);
        k.customer = customer;
        k.customerCurrency = k.batchCurrency = QStringLiteral("CAD");
        k.multicurrency = true;
        k.amount = Decimal::fromUnits(10000 + entry, 2);
        k.entryDate = k.postingDate = site->today();
        k.year = QString::number(site->today().year());
        k.period = QStringLiteral("%1").arg(site->today().month(), 2, 10, QLatin1Char('0'));
        k.description = QStringLiteral("Batch entry");
        k.receiptNumber = QStringLiteral("BP-%1").arg(entry);
        k.paymentCode = QStringLiteral("CHECK");
        xapi::support::Steps steps;
        xapi::support::postReceipts55(*session, k, steps);
    }
};

BatchSite& batchSite()
{
    static BatchSite site;
    return site;
}

void emptyFolder(const QString& path)
{
    QDir dir(path);
    dir.removeRecursively();
    QDir().mkpath(path);
}

void BM_PrintBatch(benchmark::State& state)
{
    BatchSite& s = batchSite();
    for (auto _ : state) {
        state.PauseTiming();
        emptyFolder(report::pdfOutputFolder());
        state.ResumeTiming();
        const auto result = printing::Print_Batch(s.batch, QStringLiteral("1"), true, nullptr);
        if (result.pdfFiles != kReceipts) state.SkipWithError("not every receipt was written");
    }
    state.counters["receipts/s"] = benchmark::Counter(kReceipts, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PrintBatch)->Name("PrintBatch/500")->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_FloorPdfFiles(benchmark::State& state)
{
    const QString folder = QDir(batchSite().home.path()).filePath(QStringLiteral("floor"));
    for (auto _ : state) {
        state.PauseTiming();
        emptyFolder(folder);
        state.ResumeTiming();
        for (int receipt = 0; receipt < kReceipts; ++receipt) {
            report::Recordset table;
            report::samples::createTable(table, report::samples::TransactionType::Receipt);
            report::samples::addSampleReceipt(table, report::samples::TransactionType::Receipt, 1, receipt);
            QPdfWriter writer(QDir(folder).filePath(QStringLiteral("Receipt_2P %1.pdf").arg(receipt)));
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            bench::drawReceipt2P(painter, writer, table.data(), true);
            painter.end();
        }
    }
    state.counters["receipts/s"] = benchmark::Counter(kReceipts, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FloorPdfFiles)->Name("FloorPdfFiles/500")->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

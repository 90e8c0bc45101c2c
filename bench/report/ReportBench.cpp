// A batch of 500 receipts printed to one PDF: through the report engine (open the template,
// fill and bind the table, lay out, draw) and, as the yardstick, the same receipts drawn
// straight with QPainter from the same tables in the same run. The engine should cost at most
// twice the yardstick.

#include "DirectReceipt.h"
#include "ReceiptSamples.h"

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/runtime/MachineFolder.h"

#include <QBuffer>
#include <QDir>
#include <QApplication>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

using namespace vq::report;
using namespace vq::report::samples;

namespace {

constexpr int BatchSize = 500;
constexpr int LinesPerReceipt = 3;

// The line count cycles through 3, 4 and 5 by receipt % 3; for example, receipt 7 gets 4 lines.
void fill(Recordset& table, int receipt)
{
    createTable(table, TransactionType::Receipt);
    addSampleReceipt(table, TransactionType::Receipt, LinesPerReceipt + receipt % 3, receipt);
}

QString templatePath(int style)
{
    return QDir(vq::programFolder()).filePath(QStringLiteral("Reports/") + templateFileName(TransactionType::Receipt, style));
}

void BM_EngineBatchToOnePdf(benchmark::State& state)
{
    // range(0) selects the template style: 0 for Receipt_2P and 2 for Receipt_4I, as registered
    // below.
    const int style = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PagedOutput output(writer);
        // A fresh Application and output for each iteration; every receipt's pages are appended to
        // the one PDF in the buffer.
        Application app;
        for (int receipt = 0; receipt < BatchSize; ++receipt) {
            auto report = app.openReport(templatePath(style), 1);
            Recordset table;
            fill(table, receipt);
            // The same table is bound to the main report's first table and to the first table of
            // each kind-5 object's subreport, so all of them read the same rows. Indices here are
            // 1-based.
            report->database().tables().item(1).setDataSource(table, 3);
            for (int i = 1; i <= report->sections().count(); ++i) {
                ReportObjects& objects = report->sections().item(i).reportObjects();
                for (int j = 1; j <= objects.count(); ++j)
                    if (objects.item(j).kind() == 5)
                        objects.item(j).openSubreport().database().tables().item(1).setDataSource(table, 3);
            }
            report->setUseSavedData(false);
            output.addPages(*report->pages());
            // The table is closed only after its pages have been handed to the output.
            table.close();
        }
        output.finish();
        // pdf_kB reports the size of the last iteration's PDF.
        bytes = buffer.size();
    }
    // With an iteration-invariant rate, 500 × iterations divided by the time gives receipts per
    // second.
    state.counters["receipts/s"] = benchmark::Counter(BatchSize, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_EngineBatchToOnePdf)->Arg(0)->ArgName("Receipt_2P")->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_DirectPainterBatchToOnePdf(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int receipt = 0; receipt < BatchSize; ++receipt) {
            Recordset table;
            fill(table, receipt);
            vq::bench::drawReceipt2P(painter, writer, table.data(), receipt == 0);
            table.close();
        }
        // Ending the painter finishes the PDF, so the buffer size read next is complete.
        painter.end();
        bytes = buffer.size();
    }
    state.counters["receipts/s"] = benchmark::Counter(BatchSize, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pdf_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_DirectPainterBatchToOnePdf)->Unit(benchmark::kMillisecond)->MinTime(3);

// The roll for comparison of styles (no yardstick of its own).
BENCHMARK(BM_EngineBatchToOnePdf)->Arg(2)->ArgName("Receipt_4I")->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv)
{
    // Runs without a display by defaulting to the offscreen platform unless one is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // Print Batch shows its progress window
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

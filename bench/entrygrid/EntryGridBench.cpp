// One customer's open documents listed into the entry windows' grids at growing sizes: Go in the
// 5.4 window (WindowGo54), the older window's listing (WindowGoOlder), and the same documents
// read through the apply-document process alone (EngineListing), the baseline both windows are
// held to. The windows are the real ones, shown offscreen; a case ends when the grid holds every
// document and the window has drawn it.
//
// The companies are generated once into build/bench-cache/entry-grid (or $VQ_BENCH_CACHE): each
// case's customer is a generated one with that many documents, in the 5.4 company SAMLTD and in
// the older company OLDLTD.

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
#include "vqadmin/demo/DemoData.h"
#include "platform/xapi/site/Site.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace vq;

const QDate kToday(2026, 3, 16);
const char* const kCacheStamp = "entry-grid-v1";
constexpr int kSizes[] = {1000, 10000, 50000};

// The generated customer that holds `documents` documents.
QString customerFor(int documents)
{
    int i = 1;
    for (int n : kSizes) {
        if (n == documents) break;
        ++i;
    }
    return QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0'));
}

void prepareMachine()
{
    QString cache = qEnvironmentVariable("VQ_BENCH_CACHE");
    if (cache.isEmpty()) cache = QStringLiteral(VQ_BENCH_CACHE);
    const QString home = QDir(cache).filePath(QStringLiteral("entry-grid"));
    qputenv("VEQUANT_HOME", QFile::encodeName(home));
    QFile stamp(QDir(home).filePath(QStringLiteral("ready")));
    if (stamp.open(QIODevice::ReadOnly) && stamp.readAll() == kCacheStamp) return;
    stamp.close();
    std::fprintf(stderr, "Generating the entry grid companies in %s (once) ...\n", qPrintable(home));
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    xapi::demo::createDemoSite(xapi::site::Site::defaultFolder(), xapi::site::HashCost::Minimal, kToday);
    xapi::site::Site site(xapi::site::Site::defaultFolder());
    for (const char* company : {"SAMLTD", "OLDLTD"}) {
        const QString path = site.databasePath(*site.company(QLatin1String(company)));
        xapi::demo::addCustomers(path, int(std::size(kSizes)), kToday);
        for (int n : kSizes) xapi::demo::addDocuments(path, customerFor(n), n, kToday);
    }
    stamp.open(QIODevice::WriteOnly | QIODevice::Truncate);
    stamp.write(kCacheStamp);
}

void signOn(const QString& company)
{
    core::resetGlobals();
    core::vqSession = xapi::createSession();
    core::vqSession->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), company, kToday);
    core::g_strUserID = QStringLiteral("ADMIN");
    core::g_strARVersion = core::Version_AR();
}

void signOff()
{
    if (core::vqSession) core::vqSession->close();
    core::resetGlobals();
}

void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The grid holds a row for every document (the customer has none but the generated ones).
void checkRows(benchmark::State& state, const controls::FlexGridModel& grid, int documents)
{
    if (grid.Rows() - 1 != documents)
        state.SkipWithError(qPrintable(QStringLiteral("the grid holds %1 rows").arg(grid.Rows() - 1)));
}

void BM_WindowGo54(benchmark::State& state)
{
    const int documents = int(state.range(0));
    signOn(QStringLiteral("SAMLTD"));
    entry54::frmVQ54& w = entry54::frmVQ54::instance();
    w.m_strDB = QStringLiteral("1");
    w.show();
    settle();
    if (w.currentBatch().Description != QLatin1String("Receipts - new")) w.twbBaMove_Click(3);
    if (!w.currentEntryIsNew()) w.twbEnNew_Click();
    w.Select_TransType(0);
    bool cancel = false;
    w.txtCustomer->setText(customerFor(documents));
    w.m_bolTextChanged = true;
    w.txtCustomer_Validate(cancel);
    w.kqeAmount_GotFocus();
    w.kqeAmount->setText(QStringLiteral("1,000.00"));
    w.m_bolTextChanged = true;
    w.kqeAmount_Validate(cancel);
    w.chkApply->setChecked(false);
    for (auto _ : state) {
        w.twbGo_Click();
        settle();
    }
    checkRows(state, w.msfgVQ->grid(), documents);
    delete &w;
    signOff();
    state.SetItemsProcessed(state.iterations() * documents);
}

void BM_WindowGoOlder(benchmark::State& state)
{
    const int documents = int(state.range(0));
    signOn(QStringLiteral("OLDLTD"));
    entry::frmVQ& w = entry::frmVQ::instance();
    w.m_strDB = QStringLiteral("1");
    w.show();
    settle();
    w.twbEnNew_Click();
    bool cancel = false;
    w.ui.txtCustomer->setText(customerFor(documents));
    w.m_bolTextChanged = true;
    emit w.ui.txtCustomer->Validate(cancel);
    w.ui.kqeAmount->setText(QStringLiteral("1,000.00"));
    w.m_bolTextChanged = true;
    emit w.ui.kqeAmount->Validate(cancel);
    for (auto _ : state) {
        w.twbGo_Click();
        settle();
    }
    checkRows(state, w.ui.msfgVQ->grid(), documents);
    delete &w;
    signOff();
    state.SetItemsProcessed(state.iterations() * documents);
}

// The listing's reads alone: Process, then a Read of every key with the fields a row shows.
void BM_EngineListing(benchmark::State& state)
{
    const int documents = int(state.range(0));
    auto session = xapi::createSession();
    session->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("SAMLTD"), kToday);
    const char* const fields[] = {"APPLY",     "TRXTYPE",   "IDINVC",    "PENDNGBAL", "AMTDISC",  "DISCAMT",
                                  "ADJAMT",    "AMTNET",    "AMTDUE",    "ORGDOCAMT", "PNDPAYTOT", "PNDDSCTOT",
                                  "PNDADJTOT", "CUSTPO",    "ORDRNBR",   "DATEINVC",  "DATEDUE",  "DATEDISC"};
    int listed = 0;
    for (auto _ : state) {
        auto process = session->openView(QStringLiteral("AR0061"), QStringLiteral("AR"));
        process->put(QStringLiteral("IDCUST"), customerFor(documents));
        process->putWithoutVerification(QStringLiteral("PROTYPE"), QStringLiteral("1"));
        process->process();
        process->putWithoutVerification(QStringLiteral("CNTKEY"), QStringLiteral("-1"));
        for (listed = 0; process->read();) {
            for (const char* f : fields) benchmark::DoNotOptimize(process->get(QLatin1String(f)));
            process->putWithoutVerification(QStringLiteral("CNTKEY"), QString::number(-(++listed + 1)));
        }
    }
    if (listed != documents) state.SkipWithError("not every document listed");
    session->close();
    state.SetItemsProcessed(state.iterations() * documents);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_EngineListing)->Apply(sizes);
BENCHMARK(BM_WindowGo54)->Apply(sizes);
BENCHMARK(BM_WindowGoOlder)->Apply(sizes);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    prepareMachine();
    com::registerProgramLibraries();
    ui::ScriptedMessageBoxes boxes;
    ui::setMessageBoxService(&boxes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!boxes.shown.empty()) std::fprintf(stderr, "Boxes shown: %s\n", qPrintable(boxes.last().text));
    return 0;
}

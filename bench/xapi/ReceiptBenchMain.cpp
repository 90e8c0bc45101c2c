// The receipt benchmarks' program: the views' cases need only the site; the window's cases a
// (offscreen) application, the program's libraries registered and message boxes that answer
// themselves. A box any case raised is named at the end.

#include "ReceiptSite.h"
#include "platform/com/Install.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/MessageBox.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

int main(int argc, char** argv)
{
    using namespace vq;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    clock::setFixed(QDateTime(bench::kReceiptsToday, QTime(10, 0)));
    bench::prepareReceiptSite();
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

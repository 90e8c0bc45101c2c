// Cost of one settings read and one settings write: every reader of the program reads its value
// from the registry file when it needs it, and every write is flushed on its own. And the default
// settings of a first start written into a new registry, value by value (range 0) against one
// batch (range 1), as the first start writes them.

#include "core/settings/DefaultSettings.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/registry/Registry.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The benchmarks work in a machine folder of their own, never the user's.
struct BenchMachine {
    QTemporaryDir home;
    BenchMachine()
    {
        qputenv("VEQUANT_HOME", home.path().toLocal8Bit());
        vq::core::Write_DefaultSettings();
    }
};

BenchMachine& machine()
{
    static BenchMachine m;
    return m;
}

void BM_GetRegValue(benchmark::State& state)
{
    machine();
    const QString key = vq::core::usersSection(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(vq::core::Get_RegValue(vq::core::HKEY_LOCAL_MACHINE, key, "VQPwd9", "-"));
}
BENCHMARK(BM_GetRegValue);

void BM_SaveRegValue(benchmark::State& state)
{
    machine();
    const QString key = vq::core::batchInfoSection(3);
    int i = 0;
    for (auto _ : state)
        vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, key, "Index", QString::number(++i));
}
BENCHMARK(BM_SaveRegValue);

void BM_WriteDefaultSettings(benchmark::State& state)
{
    const QByteArray before = qgetenv("VEQUANT_HOME");
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir home;
        qputenv("VEQUANT_HOME", home.path().toLocal8Bit());
        state.ResumeTiming();
        if (state.range(0) == 1) {
            vq::reg::WriteBatch batch;
            vq::core::Write_DefaultSettings();
        } else {
            vq::core::Write_DefaultSettings();
        }
        state.PauseTiming();
        vq::reg::closeRegistry();
        state.ResumeTiming();
    }
    qputenv("VEQUANT_HOME", before);
}
BENCHMARK(BM_WriteDefaultSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

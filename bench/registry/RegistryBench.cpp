// Cost of one settings read and one settings write: every reader of the program reads its value
// from the registry file when it needs it, and every write is flushed on its own.

#include "core/settings/DefaultSettings.h"
#include "core/settings/RegistryHelpers.h"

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

}  // namespace

BENCHMARK_MAIN();

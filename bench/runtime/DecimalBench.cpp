// Cost of the money arithmetic that every grid refresh and posting runs.
#include "platform/runtime/Decimal.h"

#include <benchmark/benchmark.h>

static void BM_FormatAmount(benchmark::State& state)
{
    // format(2) renders the parsed amount with two decimals.
    vq::Decimal d = *vq::Decimal::parse(u"1,234,567.89");
    for (auto _ : state) benchmark::DoNotOptimize(d.format(2));
}
BENCHMARK(BM_FormatAmount);

static void BM_ParseAmount(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(vq::Decimal::parse(u"1,234,567.89"));
}
BENCHMARK(BM_ParseAmount);

static void BM_MultiplyByRate(benchmark::State& state)
{
    vq::Decimal amount = *vq::Decimal::parse(u"200000.01");
    vq::Decimal rate = *vq::Decimal::parse(u"1.3456789");
    // 200000.01 × 1.3456789 = 269135.793456789, which rounds half away from zero at two places to
    // 269135.79.
    for (auto _ : state) benchmark::DoNotOptimize(amount.multiply(rate, 2, vq::Rounding::HalfAwayFromZero));
}
BENCHMARK(BM_MultiplyByRate);

BENCHMARK_MAIN();

#pragma once
// The companies the entry grid benchmarks list from, generated once into
// build/bench-cache/entry-grid (or $VQ_BENCH_CACHE): in the 5.4 company SAMLTD and in the older
// company OLDLTD, one generated customer for each size, holding that many open documents.

#include "common/Settle.h"

#include <QDate>
#include <QString>
#include <benchmark/benchmark.h>

namespace vq::bench {

inline const QDate kToday(2026, 3, 16);
inline constexpr int kSizes[] = {1000, 10000, 50000, 200000};

// Points the machine folder at the cached companies, generating them when they are missing.
void prepareMachine();
// The generated customer that holds `documents` documents.
QString customerFor(int documents);
// The database file of a company of the cached site.
QString companyDatabase(const QString& company);

// The cases' sizes; the memory cases go ten times each in one iteration.
void sizes(benchmark::internal::Benchmark* b);
void memorySizes(benchmark::internal::Benchmark* b);

}  // namespace vq::bench

#pragma once
// The two ways every listing is measured. A Listing is made for a number of documents (signed
// on, shown, ready) and lists them on go(); rowsOf tells how many rows it shows.

#include "MemoryUse.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace vq::bench {

// The time of one listing.
template <class Listing>
void timeListing(benchmark::State& state, int (*rowsOf)(const Listing&))
{
    const int documents = int(state.range(0));
    Listing listing(documents);
    for (auto _ : state) listing.go();
    if (rowsOf(listing) != documents)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows listed").arg(rowsOf(listing))));
    state.SetItemsProcessed(state.iterations() * documents);
}

// What a listing keeps: the heap it holds after the first Go per row, the peak resident size
// the first Go reached over what the process held before it per row, and what ten repeated Go's
// of the same customer hold (heap and resident) beyond the first.
template <class Listing>
void measureListing(benchmark::State& state, int (*rowsOf)(const Listing&))
{
    const int documents = int(state.range(0));
    Listing listing(documents);
    for (auto _ : state) {
        const double heapBefore = heapInUse();
        resetPeakResident();
        const double residentBefore = residentBytes();
        listing.go();
        const double peak = peakResidentBytes();
        const double heapFirst = heapInUse();
        const double residentFirst = residentBytes();
        for (int i = 2; i <= 10; ++i) listing.go();
        using C = benchmark::Counter;
        state.counters["bytes_per_row"] = C((heapFirst - heapBefore) / documents);
        state.counters["peak_bytes_per_row"] = C((peak - residentBefore) / documents);
        state.counters["heap_growth_10_go"] = C(heapInUse() - heapFirst, C::kDefaults, C::OneK::kIs1024);
        state.counters["rss_growth_10_go"] = C(residentBytes() - residentFirst, C::kDefaults, C::OneK::kIs1024);
    }
    if (rowsOf(listing) != documents)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows listed").arg(rowsOf(listing))));
}

}  // namespace vq::bench

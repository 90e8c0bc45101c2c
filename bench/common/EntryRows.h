#pragma once
// The floor of a Save: what the ERP stored for one saved receipt entry (its header row, its
// detail rows and its batch's counts), read once with plain SQLite and written again under other
// entry numbers, each time in one transaction on a connection with the ERP's journal settings
// (WAL, synchronous FULL). No view, rule or trigger of the program's own runs; SQLite's do.

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

struct sqlite3;

namespace vq::bench {

class EntryRows {
public:
    // Reads the rows of entry `entry` of cash batch `batch` from the company database at `path`.
    EntryRows(const QString& path, std::int64_t batch, std::int64_t entry);
    ~EntryRows();
    EntryRows(const EntryRows&) = delete;
    EntryRows& operator=(const EntryRows&) = delete;

    // Writes the header and detail rows under entry number `entry` and adds the entry to the
    // batch's counts (CNTENTER, AMTENTER, CNTLASTITM), in one transaction.
    void write(std::int64_t entry);
    // Deletes what write(entry) wrote and puts the batch's counts back.
    void undo(std::int64_t entry);
    int details() const;
    // The timed loop of a floor case: each iteration writes the rows under one spare entry
    // number; taking them out again is not timed.
    void timeWrites(benchmark::State& state);

private:
    struct Rows;
    sqlite3* db_ = nullptr;
    std::int64_t batch_;
    std::unique_ptr<Rows> rows_;
};

}  // namespace vq::bench

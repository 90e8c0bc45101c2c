#pragma once
// The text index of a stored table whose views mark fields searchable, kept beside the table and
// in step with it by triggers written in plain SQL (so that any connection may write the table):
//
// - Key numbers (`<table>__text__keys`): every record's key with a number. Numbers below kLoose
//   follow the key order, kSpacing apart when the index is built; a record added later takes a
//   number between its neighbours' while there is room, else the next number from kLoose on
//   ("loose": not in key order). Reading the index by number is then reading in key order, but
//   for the few loose records. The keys numbered in key order have an index of their own, so that
//   a new key finds its neighbours among them in one step however many loose keys lie between.
// - Trigrams (`<table>__text_<COLUMN>`): one full-text index per searchable column (SQLite FTS5,
//   trigram tokens with their places, no copy of the texts), its rows numbered by the key
//   numbers. The texts are indexed with neighbouring digits written in pairs (DigitPairs.h), so
//   that a trigram of digits is as rare as four digits are. A text of three characters or more
//   is looked up as a phrase of its trigrams; the matches come in key order.
// - Short texts (`<table>__text__grams`): for each column, the blocks of 2^kBlockShift key numbers
//   that hold a text containing a character or a pair of characters (letters in lower case), and
//   under the column's startsColumn number those that hold a text starting with a character or
//   a pair. A text of one or two characters reads only the blocks that hold it, in key order;
//   "starts with" one or two reads only those that hold a text starting so.
//
// The index finds candidates; the filter itself still decides which records are read.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Sqlite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vq::xapi::engine::textsearch {

// Mixed into a database's schema stamp (an even number, so that the stamp stays odd): a database
// stamped with an earlier layout of the index has it built anew when it is opened.
inline constexpr std::uint32_t kLayoutStamp = 16;

// Key numbers: the first record's, the room between neighbours when built, the first loose one.
inline constexpr std::int64_t kFirstNumber = std::int64_t(1) << 40;
inline constexpr std::int64_t kSpacing = 16;
inline constexpr std::int64_t kLoose = std::int64_t(1) << 60;
// Key numbers per block of the short-text index (2^kBlockShift: 512 records as built, so that a
// character found in most records is kept once for every 512 of them).
inline constexpr int kBlockShift = 13;

// What a table's index covers: the key columns (of the first view that keys the table) and the
// searchable columns of every view stored in it, in the catalogue's order. Empty columns: the
// table has no index.
struct Layout {
    std::vector<QString> key;
    std::vector<QString> columns;
    // The column's number in the short-text index; -1 when it is not indexed.
    int columnNumber(const QString& column) const;
};
// The number under which the short-text index keeps the starts of the texts of the column
// numbered `columnNumber` (below every column's own number).
inline int startsColumn(int columnNumber) { return -1 - columnNumber; }
Layout layoutOf(const Catalog& catalog, const QString& table);

// The index's tables, quoted for SQL.
std::string keysTable(const QString& table);
std::string gramsTable(const QString& table);
std::string trigramTable(const QString& table, const QString& column);
// The key numbers' column names: "num__" and "key<i>__" (no stored column has a "_").
inline const char* const kNumber = "num__";
std::string keyColumn(std::size_t i);
// SQL: "SELECT <number>" of the number a new key takes (its values the SQL expressions `key`, in
// the layout's key order): between its neighbours in key order while there is room (kSpacing after
// the last, before the first), else the next loose number. The triggers and a load that keeps the
// index itself (IndexWriter.h) number keys by this one statement.
std::string newKeyNumber(const QString& table, const Layout& layout, const std::vector<std::string>& key);
// "<keys> AS k NOT INDEXED CROSS JOIN <table> ON <table>.<key> = k.key0__ AND ...": each key
// number with its record, the keys read by their numbers.
std::string keysWithRecords(const QString& table, const Layout& layout);

// How far the rebuilds of a database's indexes are, counted in records read: a rebuild reads
// each record of its table once to number it, once for each searchable column and once for the
// short texts. `tell(done, total)` is called at start(), each time another hundredth of `total`
// is read, and at finish(); `done` is never more than `total`.
class RebuildProgress {
public:
    using Tell = std::function<void(std::int64_t done, std::int64_t total)>;
    RebuildProgress(std::int64_t total, Tell tell) : total_(total), tell_(std::move(tell)) {}
    void start() { tellNow(); }
    void read(std::int64_t records = 1)
    {
        done_ += records;
        if (done_ >= next_) tellNow();
    }
    void finish()
    {
        done_ = total_;
        tellNow();
    }

private:
    void tellNow();

    std::int64_t total_;
    Tell tell_;
    std::int64_t done_ = 0;
    std::int64_t next_ = 0;
};

// The records a rebuild of `table` reads (RebuildProgress).
std::int64_t rebuildReads(sql::Database& db, const QString& table, const Layout& layout);

// Drops the index of `table` (of this layout or an earlier one) and builds it anew from the
// table, counting the records it reads into `progress` (when given); drops only when the layout
// has no columns.
void rebuild(sql::Database& db, const QString& table, const Layout& layout, RebuildProgress* progress = nullptr);

// Whether the table has records with loose numbers.
bool hasLooseNumbers(sql::Database& db, const QString& table);

}  // namespace vq::xapi::engine::textsearch

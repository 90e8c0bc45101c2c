#pragma once
// Keeps the text index of one table (SearchIndex.h) for the records a load writes through a
// connection that fires no triggers (RecordLoad.h): for each record inserted, what the insert
// trigger adds, by statements prepared once: its key's number (newKeyNumber, the triggers' own
// statement), its texts in their trigram indexes (written as DigitPairs.h writes them) and its
// short texts (ShortTexts.h, as a rebuild computes them). A record costs what it adds: the number
// is found from the key's two neighbours, and the short texts already kept in the block of the
// record before are known without being written again (a block holds hundreds of records, most of
// whose short texts its first records brought).
//
// What it knows of the blocks holds within one transaction that is never rolled back in part: the
// load's.

#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/SearchIndex.h"
#include "platform/xapi/engine/Sqlite.h"

#include <QByteArray>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace vq::xapi::engine::textsearch {

class IndexWriter {
public:
    // The index of `table`, whose layout has searchable columns.
    IndexWriter(sql::Database& db, const QString& table, Layout layout);

    // Adds the record just inserted into the table: its stored values of the layout's key columns
    // and the stored texts (UTF-8) of its searchable columns, each in the layout's order.
    void add(const std::vector<SqlValue>& key, const std::vector<QByteArray>& texts);

    const Layout& layout() const { return layout_; }

private:
    std::int64_t numberNewKey(const std::vector<SqlValue>& key);
    void addShortTexts(std::int64_t number, const std::vector<QByteArray>& texts);
    // Writes the short text `packed` under the index's column `column` for the current block,
    // unless it is known to be there.
    void keep(int column, std::uint64_t packed);

    sql::Database& db_;
    Layout layout_;
    std::string numberSql_;
    std::string keyInsertSql_;
    std::vector<std::string> trigramInsertSql_;  // by searchable column
    std::string shortTextInsertSql_;
    // The block the last record's number lies in, and the short texts known to be kept there, by
    // the index's column number (the starts' numbers below zero first).
    std::int64_t block_ = -1;
    std::vector<std::unordered_set<std::uint64_t>> kept_;
    std::vector<std::uint64_t> packed_;  // the short texts of one text, reused
};

}  // namespace vq::xapi::engine::textsearch

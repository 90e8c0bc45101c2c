#pragma once
// Browses whose filter requires `field LIKE "..."` (in its outermost chain of ANDs, "contains"
// or "starts with") on a searchable text read what the text index (SearchIndex.h) finds:
//
// - In the order of the view's key, the index is read by key number, so that the first records
//   that hold the text come first, wherever they lie and however many there are: through the
//   trigrams of a text of three characters or more, through the blocks that hold a text of one
//   or two. A pattern that starts with its text ("starts with") looks it up at the start of the
//   texts only: its trigrams at their first place, or the blocks that hold a text starting with
//   its one or two characters. A page starts at the number of its anchor and stays within the
//   key range the filter sets (a customer's documents); the few records with loose numbers are
//   read apart and merged.
// - In another order, the records the trigrams find narrow the read when they are few;
//   otherwise the order is read as it is.
//
// The filter itself still decides, so the records and their order are exactly those of a read
// without the index.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/SearchIndex.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/engine/Storage.h"

#include <optional>
#include <vector>

namespace vq::xapi::engine::textsearch {

struct Search {
    enum class Source { Trigrams, ShortTexts };
    Source source = Source::Trigrams;
    QString table;
    Layout layout;  // of the table's index
    QString column;
    // The full-text query of the trigrams, or the short text.
    QByteArray lookup;
    int columnNumber = -1;
    // Read by key number (the browse is in key order); else `narrowing` joins the browse's
    // conditions when there is one.
    bool byKeyNumber = false;
    std::optional<SqlCondition> narrowing;
    // The key prefixes (values of the first key fields) the records lie between, both included;
    // empty when the filter sets no bound.
    std::vector<SqlValue> lowestKey;
    std::vector<SqlValue> highestKey;
};

// How a browse of `view` in `order` with `filter` reads through the index; nothing when it does
// not. `rangedField`: the field whose "starts with" the browse reads as ranges of its own (-1:
// none); only another field's search may narrow those.
std::optional<Search> plan(sql::Database& db, const Catalog& catalog, const ViewDef& view, const FilterNode* filter,
                           const OrderDef& order, int rangedField);

// A page of a browse that reads by key number (`search.byKeyNumber`).
std::vector<Record> readPage(sql::Database& db, const ViewDef& view, const storage::PageRequest& request,
                             const Search& search);

}  // namespace vq::xapi::engine::textsearch

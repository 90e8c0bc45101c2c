#pragma once
// The tables behind the views of one company database: their creation from the view
// definitions, and the record reads and writes the engine and the view rules use. Records are
// canonical values by field index (Convert.h); the key of a stored record is its primary-key
// values.

#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/Sqlite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vq::xapi::engine::storage {

// Creates missing tables, columns and order indexes for every stored view of the catalogue and
// builds the text indexes anew; does nothing when the database already matches the catalogue's
// schema stamp. `tell(done, total)` hears how far the text indexes are built, in records read
// (textsearch::RebuildProgress); it is not called when nothing is to be done, or another
// connection did it meanwhile.
void ensureSchema(sql::Database& db, const Catalog& catalog,
                  const std::function<void(std::int64_t done, std::int64_t total)>& tell = {});

// Whether the database file at `path` may be taken for a company database of the catalogue: it
// holds no table yet, or one of the catalogue's. (Another program's database is not made into a
// company.) Read without writing anything.
bool mayHoldCompany(const QString& path, const Catalog& catalog);

// The quoted column list of a view's SELECT, in column order.
const std::string& selectList(const ViewDef& view);
// A record from the current row of `query`, whose columns start at `first` in selectList order.
Record readRecord(const ViewDef& view, const sql::Query& query, int first = 0);
// A record of blank values; of default values.
Record blankRecord(const ViewDef& view);
Record defaultRecord(const ViewDef& view);

void bindValue(sql::Query& query, int index, const FieldDef& field, const Value& value);
SqlValue sqlValue(const FieldDef& field, const Value& value);
void bindSqlValue(sql::Query& query, int index, const SqlValue& value);

// Field conditions "field = value" (canonical values), all of which must hold.
using Conditions = std::vector<std::pair<int, Value>>;

// The first record (in primary-key order) meeting every condition.
std::optional<Record> findFirst(sql::Database& db, const ViewDef& view, const Conditions& where);
bool anyRecord(sql::Database& db, const ViewDef& view, const Conditions& where);
// The highest value of a whole-number field among the records meeting the conditions; 0 when
// none.
std::int64_t maxOf(sql::Database& db, const ViewDef& view, int field, const Conditions& where);

// Conditions matching the fields of an order (or the primary key) to a record's values.
Conditions keyConditions(const ViewDef& view, const OrderDef& order, const Record& record);

void insertRecord(sql::Database& db, const ViewDef& view, const Record& record);
// Writes the fields marked in `changed` of the stored record whose primary key `key` holds;
// false when no record has that key.
bool updateRecord(sql::Database& db, const ViewDef& view, const Record& key, const Record& record,
                  const std::vector<bool>& changed);
bool deleteRecord(sql::Database& db, const ViewDef& view, const Record& key);

// A view's records from SQL: a page of a browse, in the order of `order`, after the `after`
// record's key (a Record holding at least the order's fields) when given.
struct PageRequest {
    const SqlCondition* filter = nullptr;
    const SqlCondition* extra = nullptr;  // e.g. the composed header's key
    // Ranges of the order's first field that is not pinned, which do not overlap and hold every
    // record of the result: the page is read from each and merged in order.
    const std::vector<SqlCondition>* ranges = nullptr;
    const OrderDef* order = nullptr;
    bool ascending = true;
    const Record* after = nullptr;
    // Leading fields of the order that every record of the result holds at one value (pinned
    // by the filter): the seek after `after` compares only the fields that follow them, so that
    // SQLite can combine it with the equalities in one index range.
    int pinnedLeading = 0;
    int limit = 64;
};
std::vector<Record> readPage(sql::Database& db, const ViewDef& view, const PageRequest& request);

// The records of the rows `query` returns (columns in selectList order), at most `limit`.
std::vector<Record> readRecords(const ViewDef& view, sql::Query& query, int limit);
// The conditions of a page (filter, extra and the seek after `after`) joined by AND, "" when
// there are none, with their values in order.
SqlCondition pageConditions(const ViewDef& view, const PageRequest& request);
// The ORDER BY list of a page: the order's columns, each DESC when descending.
std::string pageOrder(const ViewDef& view, const PageRequest& request);
// -1, 0 or 1 as record `a` comes before, with or after `b` in `order` (ascending), as SQLite
// compares their stored values.
int compareInOrder(const ViewDef& view, const OrderDef& order, const Record& a, const Record& b);

}  // namespace vq::xapi::engine::storage

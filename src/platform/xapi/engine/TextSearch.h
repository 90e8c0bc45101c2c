#pragma once
// The index that "contains" searches use: for every stored table with fields marked searchable,
// a trigram full-text index (SQLite FTS5) of those fields and a table of their runs of digits
// (DigitIndex.h), kept in step with the table by triggers, and a numbering of the table's keys
// that ties the index's rows to the table's.
//
// A browse whose filter requires `field LIKE "%...%"` (in its outermost chain of ANDs) on a
// searchable field narrows the records it reads to those the index finds when the browse starts;
// the LIKE itself still decides, so the records are the same as without the index. When the text
// is found in very many records the browse reads the table in its order instead: the matches
// then come soon anyway.

#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/Sqlite.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vq::xapi::engine::textsearch {

// Mixed into a database's schema stamp (an even number, so that the stamp stays odd): a database
// stamped with an earlier layout of the index has it built anew when it is opened.
inline constexpr std::uint32_t kLayoutStamp = 2;

// Creates the index, its key numbering and its triggers for `table` anew (dropping earlier ones)
// and fills them from the table; does nothing when the table has no searchable columns.
void rebuild(sql::Database& db, const QString& table, const std::vector<QString>& key,
             const std::vector<QString>& columns);

// The condition that narrows a browse of `view` to the records whose `field` the index finds
// for the LIKE pattern now (their keys); nothing when the field is not indexed, the pattern has no run of three
// characters to look up, or the text is found in too many records to be worth it.
std::optional<SqlCondition> narrowing(sql::Database& db, const ViewDef& view, int field, const QString& pattern);

// The LIKE conditions ("contains") of the filter's outermost chain of ANDs: field and pattern.
std::vector<std::pair<int, QString>> containsConditions(const FilterNode* filter);

}  // namespace vq::xapi::engine::textsearch

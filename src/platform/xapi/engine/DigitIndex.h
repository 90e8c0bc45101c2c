#pragma once
// The text index's table of digit runs, for "contains" searches whose text holds digits: for
// each searchable column of a record, every place where four or more digits (0-9) follow one
// another is entered with the digits from there to the end of their run (at most twelve of
// them). A search for a run of digits is then a look-up of its start in a sorted table, whose
// cost does not grow with the table: trigrams of digits are only a thousand, each of them in
// very many records of a large table, while a run as long as the one searched for is in few.
//
// The entries of a record are kept in step by the statements this file gives the index's
// triggers; the numbers of the records are those of the index's key numbering.

#include "platform/xapi/engine/Filter.h"
#include "platform/xapi/engine/Sqlite.h"

#include <string>
#include <vector>

namespace vq::xapi::engine::textsearch::digits {

// Drops the table of `table`'s digit runs; creates it anew and fills it from the table, whose
// records are numbered by `numbering` (the key table, joined to the records on `sameKey`).
void drop(sql::Database& db, const QString& table);
void rebuild(sql::Database& db, const QString& table, const std::vector<QString>& columns,
             const std::string& numbering, const std::string& sameKey);

// Trigger statements that enter or remove the runs of the record `row` ("new" or "old") whose
// number the SQL expression `number` gives.
std::string added(const QString& table, const std::vector<QString>& columns, const std::string& row,
                  const std::string& number);
std::string removed(const QString& table, const std::vector<QString>& columns, const std::string& row,
                    const std::string& number);

// A subquery of the numbers (column "ref") of at most `limit` records whose column `column`
// (of the indexed `columns`) holds the longest run of digits of the LIKE pattern, each once;
// no SQL when the pattern has no run of four digits.
SqlCondition holding(const QString& table, const QString& indexTable, const QString& column,
                     const QString& pattern, int limit);

}  // namespace vq::xapi::engine::textsearch::digits

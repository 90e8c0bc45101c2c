#include "platform/xapi/engine/DigitIndex.h"

namespace vq::xapi::engine::textsearch::digits {

namespace {

// Runs shorter than this are left to the trigrams: a trigram of digits is itself such a run.
constexpr int kShortest = 4;
// The digits entered from each place: a longer run is looked up by its first ones.
constexpr int kLongest = 12;

std::string quoted(const QString& name) { return '"' + name.toStdString() + '"'; }
std::string runsTable(const QString& table) { return quoted(table + QStringLiteral("__search_digits")); }

// The GLOB pattern of kShortest digits.
std::string shortestRun()
{
    std::string out;
    for (int i = 0; i < kShortest; ++i) out += "[0-9]";
    return out;
}

// Whether a text holds a run of kShortest digits.
std::string holdsRun(const std::string& text) { return text + " GLOB '*" + shortestRun() + "*'"; }

// The runs entered for the places of the subquery `places` (columns "txt", the text, and "n",
// the place in it; and the columns `with`, which go with the runs): from each place where a run
// of kShortest digits starts, the digits to the end of their run, at most kLongest.
std::string runsAt(const std::string& places, const std::string& with)
{
    return "SELECT DISTINCT substr(w, 1, length(w) - length(ltrim(w, '0123456789'))) AS run, " + with
        + " FROM (SELECT substr(txt, n, " + std::to_string(kLongest) + ") AS w, " + with + " FROM " + places
        + ") WHERE w GLOB '" + shortestRun() + "*'";
}

std::string columnNumber(std::size_t column) { return std::to_string(column); }

// The runs of the searchable columns of a trigger's record `row`, with their column numbers.
std::string runsOf(const std::vector<QString>& columns, const std::string& row)
{
    std::string texts;
    for (std::size_t c = 0; c < columns.size(); ++c)
        texts += (c ? ", (" : "(") + columnNumber(c) + ", " + row + "." + quoted(columns[c]) + ")";
    const std::string places = "(WITH RECURSIVE texts(col, txt) AS (VALUES " + texts
        + "), at(col, txt, n) AS (SELECT col, txt, 1 FROM texts WHERE " + holdsRun("txt")
        + " UNION ALL SELECT col, txt, n + 1 FROM at WHERE n < length(txt) - " + std::to_string(kShortest - 1)
        + ") SELECT col, txt, n FROM at)";
    return runsAt(places, "col");
}

// The longest run of ASCII digits in the pattern (the first of the longest).
QString longestRun(const QString& pattern)
{
    QString longest, run;
    for (qsizetype i = 0; i <= pattern.size(); ++i) {
        if (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9') {
            run += pattern[i];
            continue;
        }
        if (run.size() > longest.size()) longest = run;
        run.clear();
    }
    return longest;
}

}  // namespace

void drop(sql::Database& db, const QString& table) { db.exec("DROP TABLE IF EXISTS " + runsTable(table)); }

void rebuild(sql::Database& db, const QString& table, const std::vector<QString>& columns,
             const std::string& numbering, const std::string& sameKey)
{
    drop(db, table);
    const std::string runs = runsTable(table), t = quoted(table);
    db.exec("CREATE TABLE " + runs
            + " (col INTEGER NOT NULL, digits TEXT NOT NULL, ref INTEGER NOT NULL, PRIMARY KEY (col, digits, ref))"
              " WITHOUT ROWID");
    // Every place of every record (read once, record by record), up to the longest text; entered
    // in the table's order.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::string text = "t." + quoted(columns[c]);
        const std::string longest = "(SELECT max(length(" + quoted(columns[c]) + ")) FROM " + t + ")";
        const std::string places = "(SELECT k.rowid AS ref, " + text + " AS txt, n FROM " + numbering + " k CROSS JOIN "
            + t + " t ON " + sameKey + " CROSS JOIN (WITH RECURSIVE at(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM at"
            + " WHERE n < "
            + longest + ") SELECT n FROM at) WHERE n <= length(" + text + ") - " + std::to_string(kShortest - 1)
            + " AND " + holdsRun(text) + ")";
        db.exec("INSERT INTO " + runs + " (col, digits, ref) SELECT " + columnNumber(c) + ", run, ref FROM ("
                + runsAt(places, "ref") + ") ORDER BY run, ref");
    }
}

std::string added(const QString& table, const std::vector<QString>& columns, const std::string& row,
                  const std::string& number)
{
    return "INSERT INTO " + runsTable(table) + " (col, digits, ref) SELECT col, run, " + number + " FROM ("
        + runsOf(columns, row) + "); ";
}

std::string removed(const QString& table, const std::vector<QString>& columns, const std::string& row,
                    const std::string& number)
{
    // Every entry of the record goes: those of any of its columns for any of its runs.
    std::string numbers;
    for (std::size_t c = 0; c < columns.size(); ++c) numbers += (c ? ", " : "") + columnNumber(c);
    return "DELETE FROM " + runsTable(table) + " WHERE col IN (" + numbers + ") AND digits IN (SELECT run FROM ("
        + runsOf(columns, row) + ")) AND ref = " + number + "; ";
}

SqlCondition holding(const QString& table, const QString& indexTable, const QString& column, const QString& pattern,
                     int limit)
{
    const QString run = longestRun(pattern).left(kLongest);
    if (run.size() < kShortest) return {};
    SqlCondition out;
    out.sql = "SELECT DISTINCT ref FROM " + runsTable(table)
        + " WHERE col = (SELECT cid FROM pragma_table_info(?) WHERE name = ?) AND digits >= ? AND digits < ? LIMIT ?";
    out.binds = {indexTable.toUtf8(), column.toUtf8(), run.toUtf8(), (run + u':').toUtf8(), std::int64_t(limit)};
    return out;
}

}  // namespace vq::xapi::engine::textsearch::digits

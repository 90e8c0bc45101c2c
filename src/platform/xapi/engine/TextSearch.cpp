#include "platform/xapi/engine/TextSearch.h"

#include "platform/xapi/engine/DigitIndex.h"
#include "platform/xapi/engine/Storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace vq::xapi::engine::textsearch {

namespace {

// A search whose text the index finds in this many records or more reads the table instead.
constexpr int kNarrowAtMost = 2000;

std::string quoted(const QString& name) { return '"' + name.toStdString() + '"'; }
std::string keysTable(const QString& table) { return quoted(table + QStringLiteral("__search_keys")); }
QString indexName(const QString& table) { return table + QStringLiteral("__search"); }
std::string indexTable(const QString& table) { return quoted(indexName(table)); }

std::string joined(const std::vector<QString>& names, const std::string& prefix = {})
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + prefix + quoted(names[i]);
    return out;
}

// "a.k1 = b.k1 AND a.k2 = b.k2"
std::string sameKey(const std::vector<QString>& key, const std::string& left, const std::string& right)
{
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i)
        out += (i ? " AND " : "") + left + quoted(key[i]) + " = " + right + quoted(key[i]);
    return out;
}

// The index looks texts up by runs of three characters: a pattern needs one between its
// wildcards ("%", and "_", which the index takes as any one character).
std::vector<QString> lookupRuns(const QString& pattern)
{
    std::vector<QString> runs;
    QString run;
    for (qsizetype i = 0; i <= pattern.size(); ++i) {
        if (i < pattern.size() && pattern[i] != u'%' && pattern[i] != u'_') {
            run += pattern[i];
            continue;
        }
        if (run.toStdU32String().size() >= 3) runs.push_back(run);
        run.clear();
    }
    return runs;
}

// The index query that finds the runs anywhere in an indexed record, each run a quoted phrase
// (a quote inside doubled) so that no text can read as query syntax. Searching every column at
// once costs far less than searching one; the LIKE on the field then keeps only its matches.
QString matchingRuns(const std::vector<QString>& runs)
{
    QStringList phrases;
    for (QString run : runs) phrases << u'"' + run.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return phrases.join(QStringLiteral(" AND "));
}

}  // namespace

void rebuild(sql::Database& db, const QString& table, const std::vector<QString>& key,
             const std::vector<QString>& columns)
{
    for (const char* trigger : {"insert", "delete", "update"})
        db.exec("DROP TRIGGER IF EXISTS " + quoted(table + QStringLiteral("__search_") + QLatin1String(trigger)));
    db.exec("DROP TABLE IF EXISTS " + indexTable(table));
    digits::drop(db, table);
    db.exec("DROP TABLE IF EXISTS " + keysTable(table));
    if (columns.empty() || key.empty()) return;

    const std::string t = quoted(table), keys = keysTable(table), index = indexTable(table);
    db.exec("CREATE TABLE " + keys + " (" + joined(key) + ", UNIQUE (" + joined(key) + "))");
    db.exec("CREATE VIRTUAL TABLE " + index + " USING fts5(" + joined(columns) + ", tokenize = 'trigram')");
    db.exec("INSERT INTO " + keys + " (" + joined(key) + ") SELECT " + joined(key) + " FROM " + t);
    db.exec("INSERT INTO " + index + " (rowid, " + joined(columns) + ") SELECT k.rowid, " + joined(columns, "t.")
            + " FROM " + keys + " k JOIN " + t + " t ON " + sameKey(key, "t.", "k."));
    digits::rebuild(db, table, columns, keys, sameKey(key, "t.", "k."));

    const auto numberOf = [&](const char* row) {
        return "(SELECT rowid FROM " + keys + " WHERE " + sameKey(key, "", std::string(row) + ".") + ")";
    };
    const std::string add = "INSERT INTO " + keys + " (" + joined(key) + ") VALUES (" + joined(key, "new.") + "); "
        + "INSERT INTO " + index + " (rowid, " + joined(columns) + ") VALUES (last_insert_rowid(), "
        + joined(columns, "new.") + "); " + digits::added(table, columns, "new", numberOf("new"));
    const std::string drop = digits::removed(table, columns, "old", numberOf("old")) + "DELETE FROM " + index
        + " WHERE rowid = " + numberOf("old") + "; " + "DELETE FROM " + keys + " WHERE " + sameKey(key, "", "old.")
        + "; ";
    std::vector<QString> watched = key;
    for (const QString& c : columns)
        if (std::find(watched.begin(), watched.end(), c) == watched.end()) watched.push_back(c);
    db.exec("CREATE TRIGGER " + quoted(table + QStringLiteral("__search_insert")) + " AFTER INSERT ON " + t
            + " BEGIN " + add + "END");
    db.exec("CREATE TRIGGER " + quoted(table + QStringLiteral("__search_delete")) + " AFTER DELETE ON " + t
            + " BEGIN " + drop + "END");
    db.exec("CREATE TRIGGER " + quoted(table + QStringLiteral("__search_update")) + " AFTER UPDATE OF "
            + joined(watched) + " ON " + t + " BEGIN " + drop + add + "END");
}

std::optional<SqlCondition> narrowing(sql::Database& db, const ViewDef& view, int field, const QString& pattern)
{
    if (view.table().isEmpty() || field < 0 || field >= view.fieldCount()) return std::nullopt;
    const FieldDef& f = view.field(field);
    const std::vector<QString> runs = lookupRuns(pattern);
    if (!f.searchable || f.type != FieldType::Text || runs.empty()) return std::nullopt;
    std::vector<QString> key;
    std::vector<bool> textKey;
    for (int k : view.primaryKey().fields) {
        key.push_back(view.field(k).column);
        textKey.push_back(view.field(k).type == FieldType::Text);
    }
    // The keys of the records the index finds, looked up once: the browse reads those records.
    // First among the records whose field holds the pattern's longest run of digits; without
    // one, or when it is in too many records, among those holding the runs in any column,
    // cheapest to find by trigrams; when the runs are in too many records that way, among those
    // holding the pattern in the field itself.
    const std::string index = indexTable(view.table()), keys = keysTable(view.table());
    const std::string column = index + "." + quoted(f.column);
    QJsonArray found;
    const auto take = [&](const sql::Query& q) {
        QJsonArray values;
        for (std::size_t c = 0; c < key.size(); ++c)
            values.append(textKey[c] ? QJsonValue(q.text(int(c))) : QJsonValue(qint64(q.integer(int(c)))));
        found.append(key.size() == 1 ? values.first() : QJsonValue(values));
    };
    int candidates = kNarrowAtMost + 1;  // as many as not looked up
    // The records of a query of candidates' keys, each with whether the field is LIKE the pattern.
    const auto takeMatching = [&](sql::Query& q) {
        found = QJsonArray();
        candidates = 0;
        while (q.step())
            if (++candidates <= kNarrowAtMost && q.integer(int(key.size())) != 0) take(q);
    };
    const SqlCondition digitRun =
        digits::holding(view.table(), indexName(view.table()), f.column, pattern, kNarrowAtMost + 1);
    if (!digitRun.sql.empty()) {
        auto q = db.query("SELECT " + joined(key, keys + ".") + ", " + column + " LIKE ? FROM (" + digitRun.sql
                          + ") AS found CROSS JOIN " + keys + " ON " + keys + ".rowid = found.ref CROSS JOIN " + index
                          + " ON " + index + ".rowid = found.ref");
        q.bind(1, pattern.toUtf8());
        for (std::size_t i = 0; i < digitRun.binds.size(); ++i) storage::bindSqlValue(q, int(i) + 2, digitRun.binds[i]);
        takeMatching(q);
    }
    if (candidates > kNarrowAtMost) {
        auto q = db.query("SELECT " + joined(key, keys + ".") + ", " + column + " LIKE ? FROM " + index + " JOIN " + keys
                          + " ON " + keys + ".rowid = " + index + ".rowid WHERE " + index + " MATCH ? LIMIT ?");
        q.bind(1, pattern.toUtf8()).bind(2, matchingRuns(runs).toUtf8()).bind(3, std::int64_t(kNarrowAtMost) + 1);
        takeMatching(q);
    }
    if (candidates > kNarrowAtMost) {
        found = QJsonArray();
        auto q = db.query("SELECT " + joined(key) + " FROM " + keys + " WHERE rowid IN (SELECT rowid FROM " + index
                          + " WHERE " + quoted(f.column) + " LIKE ? LIMIT ?)");
        q.bind(1, pattern.toUtf8()).bind(2, std::int64_t(kNarrowAtMost));
        while (q.step()) take(q);
    }
    if (found.size() >= kNarrowAtMost - 1) return std::nullopt;
    SqlCondition out;
    if (key.size() == 1) {
        out.sql = "(" + quoted(key[0]) + " IN (SELECT value FROM json_each(?)))";
    } else {
        std::string items;
        for (std::size_t c = 0; c < key.size(); ++c)
            items += (c ? ", " : "") + std::string("json_extract(value, '$[") + std::to_string(c) + "]')";
        out.sql = "((" + joined(key) + ") IN (SELECT " + items + " FROM json_each(?)))";
    }
    out.binds.emplace_back(QJsonDocument(found).toJson(QJsonDocument::Compact));
    return out;
}

std::vector<std::pair<int, QString>> containsConditions(const FilterNode* filter)
{
    std::vector<std::pair<int, QString>> out;
    for (const FilterNode* n : chainedConditions(filter))
        if (n->op == CompareOp::Like && n->pattern.startsWith(u'%')) out.emplace_back(n->field, n->pattern);
    return out;
}

}  // namespace vq::xapi::engine::textsearch

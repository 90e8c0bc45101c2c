#include "platform/xapi/engine/TextSearch.h"

#include "platform/xapi/engine/DigitPairs.h"
#include "platform/xapi/engine/SearchIndex.h"
#include "platform/xapi/engine/ShortTexts.h"

#include <algorithm>

namespace vq::xapi::engine::textsearch {

namespace {

// In another order than the key's, the trigrams narrow the read when they find at most this
// many records.
constexpr int kNarrowAtMost = 2000;
// The runs of a text looked up at most, and of each its first characters: more add little.
constexpr qsizetype kMostRuns = 4;
constexpr std::size_t kLongestRun = 32;

std::string quoted(const QString& name) { return '"' + name.toStdString() + '"'; }

// The runs of characters a LIKE pattern requires, between its wildcards ("%", and "_", which
// the index takes as any one character) and NULs (which the index does not look up).
std::vector<std::u32string> literalRuns(const QString& pattern)
{
    std::vector<std::u32string> runs(1);
    for (char32_t c : pattern.toStdU32String()) {
        if (c == U'%' || c == U'_' || c == U'\0') {
            if (!runs.back().empty()) runs.emplace_back();
            continue;
        }
        runs.back() += c;
    }
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

std::size_t longest(const std::vector<std::u32string>& runs)
{
    std::size_t n = 0;
    for (const auto& r : runs) n = std::max(n, r.size());
    return n;
}

// Whether a LIKE pattern starts with its first run (no wildcard before it): every text it
// matches starts with that run.
bool anchored(const QString& pattern)
{
    return !pattern.isEmpty() && pattern.front() != u'%' && pattern.front() != u'_' && pattern.front() != QChar(0);
}

// The full-text query that finds every record holding the runs: each run (its first
// kLongestRun characters) as the index writes it, in quoted phrases, so that no text reads as
// query syntax; the first at the start of the text when the pattern is `anchored`.
QByteArray trigramQuery(const std::vector<std::u32string>& runs, bool anchored)
{
    std::string query;
    qsizetype looked = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::u32string& r = runs[i];
        if (r.size() < 3) continue;
        if (looked++ == kMostRuns) break;
        query += (query.empty() ? "" : " AND ") + pairedDigitsLookup(r.substr(0, kLongestRun), anchored && i == 0);
    }
    return QByteArray::fromStdString(query);
}

// The key prefixes the filter bounds the records to: the values its equalities fix on the first
// key fields, then its bounds on the next key field.
void keyBounds(const ViewDef& view, const FilterNode* filter, Search& search)
{
    const std::vector<const FilterNode*> chain = chainedConditions(filter);
    const auto on = [&](int keyField, std::initializer_list<CompareOp> ops) -> const FilterNode* {
        for (const FilterNode* n : chain)
            if (view.columnOf(n->field) == view.columnOf(keyField) && std::find(ops.begin(), ops.end(), n->op) != ops.end())
                return n;
        return nullptr;
    };
    std::vector<SqlValue> fixed;
    for (int f : view.primaryKey().fields) {
        if (const FilterNode* eq = on(f, {CompareOp::Eq})) {
            fixed.push_back(storage::sqlValue(view.field(f), eq->value));
            continue;
        }
        search.lowestKey = search.highestKey = fixed;
        if (const FilterNode* low = on(f, {CompareOp::Gt, CompareOp::Ge}))
            search.lowestKey.push_back(storage::sqlValue(view.field(f), low->value));
        if (const FilterNode* high = on(f, {CompareOp::Lt, CompareOp::Le}))
            search.highestKey.push_back(storage::sqlValue(view.field(f), high->value));
        return;
    }
    search.lowestKey = search.highestKey = fixed;
}

// "a, b"
std::string listed(const std::vector<std::string>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out;
}

// The number of the first (`first`) or last key in key order whose leading fields are at least
// (at most) `prefix`, among the numbers in key order; none when there is no such key.
std::optional<std::int64_t> numberAt(sql::Database& db, const QString& table, const std::vector<SqlValue>& prefix,
                                     bool first)
{
    std::string lhs, rhs, order;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        lhs += (i ? ", " : "") + keyColumn(i);
        rhs += i ? ", ?" : "?";
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) order += (i ? ", " : "") + keyColumn(i) + (first ? "" : " DESC");
    if (prefix.size() > 1) {
        lhs = "(" + lhs + ")";
        rhs = "(" + rhs + ")";
    }
    auto q = db.query("SELECT " + std::string(kNumber) + " FROM " + keysTable(table) + " WHERE " + lhs
                      + (first ? " >= " : " <= ") + rhs + " AND " + kNumber + " < " + std::to_string(kLoose)
                      + " ORDER BY " + order + " LIMIT 1");
    for (std::size_t i = 0; i < prefix.size(); ++i) storage::bindSqlValue(q, int(i) + 1, prefix[i]);
    if (!q.step()) return std::nullopt;
    return q.integer(0);
}

void bindAll(sql::Query& q, int& i, const std::vector<SqlValue>& values)
{
    for (const SqlValue& v : values) storage::bindSqlValue(q, i++, v);
}

// The records of a page's ordered part, through the trigrams: matches between the numbers
// `low` and `high`, in number order.
std::vector<Record> trigramsInOrder(sql::Database& db, const ViewDef& view, const storage::PageRequest& r,
                                    const Search& s, const SqlCondition& where,
                                    std::int64_t low, std::int64_t high)
{
    const std::string index = trigramTable(s.table, s.column);
    auto q = db.query("SELECT " + view.selectList() + " FROM " + index + " CROSS JOIN "
                      + keysWithRecords(s.table, s.layout) + " WHERE " + index + " MATCH ? AND " + index
                      + ".rowid BETWEEN ? AND ? AND k." + kNumber + " = " + index + ".rowid"
                      + (where.sql.empty() ? "" : " AND " + where.sql) + " ORDER BY " + index + ".rowid"
                      + (r.ascending ? "" : " DESC") + " LIMIT ?");
    q.bind(1, s.lookup).bind(2, low).bind(3, high);
    int i = 4;
    bindAll(q, i, where.binds);
    q.bind(i, std::int64_t(r.limit));
    return storage::readRecords(view, q, r.limit);
}

// The same through the blocks that hold the short text: block by block, in number order.
std::vector<Record> shortTextInOrder(sql::Database& db, const ViewDef& view, const storage::PageRequest& r,
                                     const Search& s, const SqlCondition& where,
                                     std::int64_t low, std::int64_t high)
{
    auto blocks = db.query("SELECT block__ FROM " + gramsTable(s.table)
                           + " WHERE col__ = ? AND gram__ = ? AND block__ BETWEEN ? AND ? ORDER BY block__"
                           + (r.ascending ? "" : " DESC"));
    blocks.bind(1, std::int64_t(s.columnNumber)).bind(2, s.lookup).bind(3, low >> kBlockShift).bind(4, high >> kBlockShift);
    const std::string inBlock = "SELECT " + view.selectList() + " FROM " + keysWithRecords(s.table, s.layout)
        + " WHERE k." + kNumber + " BETWEEN ? AND ?" + (where.sql.empty() ? "" : " AND " + where.sql) + " ORDER BY k."
        + kNumber + (r.ascending ? "" : " DESC") + " LIMIT ?";
    std::vector<Record> out;
    while (int(out.size()) < r.limit && blocks.step()) {
        const std::int64_t first = blocks.integer(0) << kBlockShift;
        auto q = db.query(inBlock);
        q.bind(1, std::max(low, first)).bind(2, std::min(high, first + (std::int64_t(1) << kBlockShift) - 1));
        int i = 3;
        bindAll(q, i, where.binds);
        q.bind(i, std::int64_t(r.limit) - std::int64_t(out.size()));
        for (Record& rec : storage::readRecords(view, q, r.limit)) out.push_back(std::move(rec));
    }
    return out;
}

// The records with loose numbers that meet the page's conditions, in the page's order.
std::vector<Record> looseRecords(sql::Database& db, const ViewDef& view, const storage::PageRequest& r,
                                 const Search& s, const SqlCondition& where)
{
    std::string sql = "SELECT " + view.selectList() + " FROM ";
    std::vector<SqlValue> lookup;
    if (s.source == Search::Source::Trigrams) {
        const std::string index = trigramTable(s.table, s.column);
        sql += index + " CROSS JOIN " + keysWithRecords(s.table, s.layout) + " WHERE " + index + " MATCH ? AND "
            + index + ".rowid >= " + std::to_string(kLoose) + " AND k." + kNumber + " = " + index + ".rowid";
        lookup = {s.lookup};
    } else {
        sql += gramsTable(s.table) + " AS g CROSS JOIN " + keysWithRecords(s.table, s.layout) + " WHERE g.col__ = ? AND "
            + "g.gram__ = ? AND g.block__ >= " + std::to_string(kLoose >> kBlockShift) + " AND k." + kNumber
            + " >= g.block__ * " + std::to_string(std::int64_t(1) << kBlockShift) + " AND k." + kNumber + " < (g.block__ + 1) * "
            + std::to_string(std::int64_t(1) << kBlockShift);
        lookup = {std::int64_t(s.columnNumber), s.lookup};
    }
    auto q = db.query(sql + (where.sql.empty() ? "" : " AND " + where.sql) + " ORDER BY "
                      + storage::pageOrder(view, r) + " LIMIT ?");
    int i = 1;
    bindAll(q, i, lookup);
    bindAll(q, i, where.binds);
    q.bind(i, std::int64_t(r.limit));
    return storage::readRecords(view, q, r.limit);
}

}  // namespace

std::optional<Search> plan(sql::Database& db, const Catalog& catalog, const ViewDef& view, const FilterNode* filter,
                           const OrderDef& order, int rangedField)
{
    if (view.table().isEmpty() || !filter) return std::nullopt;
    const Layout layout = layoutOf(catalog, view.table());
    if (layout.columns.empty()) return std::nullopt;
    // The LIKE on an indexed text with the longest run of characters to look up.
    const FilterNode* chosen = nullptr;
    std::vector<std::u32string> runs;
    for (const FilterNode* n : chainedConditions(filter)) {
        if (n->op != CompareOp::Like || n->field == rangedField) continue;
        const FieldDef& f = view.field(n->field);
        if (!f.searchable || f.type != FieldType::Text || layout.columnNumber(f.column) < 0) continue;
        std::vector<std::u32string> found = literalRuns(n->pattern);
        if (longest(found) > longest(runs)) {
            chosen = n;
            runs = std::move(found);
        }
    }
    if (!chosen) return std::nullopt;
    Search s;
    s.table = view.table();
    s.layout = layout;
    s.column = view.field(chosen->field).column;
    s.columnNumber = layout.columnNumber(s.column);
    std::vector<QString> orderColumns;
    for (int f : order.fields) orderColumns.push_back(view.field(f).column);
    s.byKeyNumber = rangedField < 0 && orderColumns == layout.key;
    const bool startsWithRun = anchored(chosen->pattern);
    if (longest(runs) >= 3) {
        s.lookup = trigramQuery(runs, startsWithRun);
    } else {
        // One or two characters: looked up by the blocks that hold them, in key order only; a
        // pattern that starts with them, by the blocks that hold a text starting so.
        if (!s.byKeyNumber) return std::nullopt;
        s.source = Search::Source::ShortTexts;
        if (startsWithRun) {
            s.lookup = shortTextKey(QString::fromStdU32String(runs.front()));
            s.columnNumber = startsColumn(s.columnNumber);
        } else {
            for (const auto& r : runs)
                if (r.size() == longest(runs)) {
                    s.lookup = shortTextKey(QString::fromStdU32String(r));
                    break;
                }
        }
    }
    if (s.byKeyNumber) {
        keyBounds(view, filter, s);
        return s;
    }
    // Narrowed to the records the trigrams find, when they are few.
    const std::string index = trigramTable(s.table, s.column);
    {
        auto q = db.query("SELECT count(*) FROM (SELECT 1 FROM " + index + " WHERE " + index + " MATCH ? LIMIT ?)");
        q.bind(1, s.lookup).bind(2, std::int64_t(kNarrowAtMost) + 1);
        if (!q.step() || q.integer(0) > kNarrowAtMost) return std::nullopt;
    }
    std::vector<std::string> stored, keys;
    for (std::size_t i = 0; i < layout.key.size(); ++i) {
        stored.push_back(quoted(layout.key[i]));
        keys.push_back(keyColumn(i));
    }
    SqlCondition narrowing;
    narrowing.sql = "((" + listed(stored) + ") IN (SELECT " + listed(keys) + " FROM " + keysTable(s.table) + " WHERE "
        + kNumber + " IN (SELECT rowid FROM " + index + " WHERE " + index + " MATCH ?)))";
    narrowing.binds.emplace_back(s.lookup);
    s.narrowing = std::move(narrowing);
    return s;
}

std::vector<Record> readPage(sql::Database& db, const ViewDef& view, const storage::PageRequest& r, const Search& s)
{
    const SqlCondition where = storage::pageConditions(view, r);
    // The numbers the page lies between: those of the filter's key bounds, from the anchor on.
    std::int64_t low = 0, high = kLoose - 1;
    bool none = false;
    const auto bound = [&](const std::vector<SqlValue>& prefix, bool first) {
        if (prefix.empty()) return;
        const auto n = numberAt(db, s.table, prefix, first);
        if (!n) none = true;
        else if (first) low = std::max(low, *n);
        else high = std::min(high, *n);
    };
    bound(s.lowestKey, true);
    bound(s.highestKey, false);
    if (r.after) {
        std::vector<SqlValue> anchor;
        for (int f : view.primaryKey().fields) anchor.push_back(storage::sqlValue(view.field(f), (*r.after)[size_t(f)]));
        bound(anchor, r.ascending);
    }
    std::vector<Record> page;
    if (!none && low <= high)
        page = s.source == Search::Source::Trigrams ? trigramsInOrder(db, view, r, s, where, low, high)
                                                    : shortTextInOrder(db, view, r, s, where, low, high);
    if (!hasLooseNumbers(db, s.table)) return page;
    // Merged with the loose records, in the page's order.
    std::vector<Record> loose = looseRecords(db, view, r, s, where);
    std::vector<Record> out;
    out.reserve(std::min<std::size_t>(page.size() + loose.size(), std::size_t(r.limit)));
    const auto before = [&](const Record& a, const Record& b) {
        const int c = storage::compareInOrder(view, *r.order, a, b);
        return r.ascending ? c < 0 : c > 0;
    };
    std::merge(std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()),
               std::make_move_iterator(loose.begin()), std::make_move_iterator(loose.end()), std::back_inserter(out),
               before);
    if (int(out.size()) > r.limit) out.resize(std::size_t(r.limit));
    return out;
}

}  // namespace vq::xapi::engine::textsearch

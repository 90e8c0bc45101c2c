/*
 * Maps the catalogue's view definitions onto SQLite tables and reads and writes records through
 * them. ensureSchema merges the columns, keys and order indexes of every view sharing a table,
 * creates or extends those tables, rebuilds the text indexes and writes the schema stamp, all in
 * one transaction. Reads go through selectList and readRecord, and writes turn each value into a
 * bound SqlValue through sqlValue. The condition helpers write "column = ?" clauses whose
 * placeholders are then bound in the order they were written. readPage joins the filter, the extra
 * condition and a seek past the previous page's last record, optionally as one UNION ALL arm per
 * range.
 */
#include "platform/xapi/engine/Storage.h"

#include "platform/xapi/engine/Convert.h"
#include "platform/xapi/engine/SearchIndex.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <set>

namespace vq::xapi::engine::storage {

namespace {

// Names reach SQL as double-quoted identifiers, so a column named like a keyword still parses.
std::string quoted(const QString& name) { return '"' + name.toStdString() + '"'; }

// Every field type other than Text is stored as INTEGER.
const char* sqlType(FieldType t) { return t == FieldType::Text ? "TEXT" : "INTEGER"; }

std::string whereClause(const ViewDef& view, const Conditions& where)
{
    std::string sql;
    for (const auto& [field, value] : where) {
        // The first condition opens with WHERE and each later one with AND; an empty list gives
        // "", so callers append the result unconditionally. Two conditions give ' WHERE "a" = ?
        // AND "b" = ?'.
        sql += sql.empty() ? " WHERE " : " AND ";
        sql += quoted(view.field(field).column) + " = ?";
    }
    return sql;
}

// Values are bound from placeholder `first` on, in the same order whereClause wrote them; callers
// pass the index that follows any placeholders earlier in the statement.
void bindConditions(sql::Query& q, int first, const ViewDef& view, const Conditions& where)
{
    int i = first;
    for (const auto& [field, value] : where) bindValue(q, i++, view.field(field), value);
}

Conditions primaryKeyOf(const ViewDef& view, const Record& key)
{
    return keyConditions(view, view.primaryKey(), key);
}

}  // namespace

namespace {

bool stamped(sql::Database& db, std::uint32_t stamp)
{
    auto q = db.query("PRAGMA user_version");
    // A missing row counts as not stamped; the cast lets the signed stored integer be compared
    // with the unsigned stamp.
    return q.step() && std::uint32_t(q.integer(0)) == stamp;
}

// Another connection bringing the database up to date holds its lock for as long as that takes
// (seconds on a big company): the update waits for it, then finds it done.
constexpr int kUpdateWait = 10 * 60 * 1000;

}  // namespace

void ensureSchema(sql::Database& db, const Catalog& catalog,
                  const std::function<void(std::int64_t done, std::int64_t total)>& tell)
{
    // Combining both stamps means a change to either the catalogue or the text index layout brings
    // the database up to date again.
    const std::uint32_t stamp = catalog.schemaStamp() ^ textsearch::kLayoutStamp;
    // The check without a lock keeps the common case, an already matching database, free of any
    // write transaction.
    if (stamped(db, stamp)) return;
    // The long wait applies only while the transaction is being opened; it is restored on both the
    // failing and the succeeding path, so later queries keep the normal timeout.
    db.setBusyTimeout(kUpdateWait);
    std::optional<sql::Transaction> begun;
    try {
        begun.emplace(db);
    } catch (const sql::Error&) {
        db.setBusyTimeout(sql::Database::kBusyTimeout);
        throw;
    }
    db.setBusyTimeout(sql::Database::kBusyTimeout);
    sql::Transaction& tx = *begun;
    // Checked again under the lock, because another connection may have finished the update while
    // this one waited; nothing is written then.
    if (stamped(db, stamp)) return;
    // The union of the columns of every view stored in one table, that table's key and the indexes
    // wanted for its orders.
    struct Table {
        std::vector<std::pair<QString, FieldType>> columns;
        std::vector<QString> key;
        bool keyed = false;
        std::vector<std::pair<std::string, std::vector<QString>>> indexes;
    };
    std::map<QString, Table> tables;
    for (const ViewDef* def : catalog.all()) {
        if (def->table().isEmpty()) continue;
        Table& t = tables[def->table()];
        for (int c = 0; c < int(def->columns().size()); ++c) {
            const QString& name = def->columns()[size_t(c)];
            bool known = false;
            // A column already brought in by an earlier view keeps that view's type.
            for (const auto& col : t.columns) known = known || col.first == name;
            if (!known) t.columns.emplace_back(name, def->columnField(c).type);
        }
        const OrderDef& pk = def->primaryKey();
        // The first view with several records and a non-empty primary key decides the table's key;
        // the keys of later views on the same table are not used.
        if (!def->singleRecord() && !pk.fields.empty() && !t.keyed) {
            t.keyed = true;
            for (int f : pk.fields) t.key.push_back(def->field(f).column);
        }
        for (const auto& [number, order] : def->orders()) {
            // Order 0 gets no index; the index name joins table, view id and order number, e.g.
            // "item_list_2".
            if (number == 0) continue;
            std::vector<QString> cols;
            for (int f : order.fields) cols.push_back(def->field(f).column);
            t.indexes.emplace_back(def->table().toStdString() + "_" + def->id().toStdString() + "_"
                                       + std::to_string(number),
                                   cols);
        }
    }
    for (const auto& [name, t] : tables) {
        std::set<QString> existing;
        {
            auto q = db.query("SELECT name FROM pragma_table_info(?)");
            q.bind(1, name);
            while (q.step()) existing.insert(q.text(0));
        }
        if (existing.empty()) {
            std::string sql = "CREATE TABLE " + quoted(name) + " (";
            for (size_t i = 0; i < t.columns.size(); ++i) {
                if (i) sql += ", ";
                const auto& [col, type] = t.columns[i];
                // Columns are NOT NULL with '' or 0 as default, so rows written before a column
                // existed read as blank values.
                sql += quoted(col) + ' ' + sqlType(type) + " NOT NULL DEFAULT "
                    + (type == FieldType::Text ? "''" : "0");
            }
            // Keyed tables are WITHOUT ROWID; unkeyed ones keep the implicit rowid that
            // orderColumns falls back on.
            if (t.keyed) {
                sql += ", PRIMARY KEY (";
                for (size_t i = 0; i < t.key.size(); ++i) sql += (i ? ", " : "") + quoted(t.key[i]);
                sql += ")) WITHOUT ROWID";
            } else {
                sql += ")";
            }
            db.exec(sql);
        } else {
            // An existing table only gains missing columns; existing columns, their types and the
            // key stay as they are.
            for (const auto& [col, type] : t.columns)
                if (!existing.count(col))
                    db.exec("ALTER TABLE " + quoted(name) + " ADD COLUMN " + quoted(col) + ' ' + sqlType(type)
                            + " NOT NULL DEFAULT " + (type == FieldType::Text ? "''" : "0"));
        }
        // Seeded with the key columns, so an order over exactly the key gets no second index, and
        // two orders over the same columns get one.
        std::set<std::vector<QString>> indexed{t.key};
        for (const auto& [index, cols] : t.indexes) {
            if (!indexed.insert(cols).second) continue;  // the same columns are indexed already
            std::string sql = "CREATE INDEX IF NOT EXISTS " + quoted(QString::fromStdString(index)) + " ON "
                + quoted(name) + " (";
            for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + quoted(cols[i]);
            db.exec(sql + ")");
        }
    }
    // Only keyed tables get text indexes; records to read are counted only when someone listens.
    std::vector<std::pair<QString, textsearch::Layout>> indexed;
    std::int64_t reads = 0;
    for (const auto& [name, t] : tables) {
        if (!t.keyed) continue;
        indexed.emplace_back(name, textsearch::layoutOf(catalog, name));
        if (tell) reads += textsearch::rebuildReads(db, name, indexed.back().second);
    }
    std::optional<textsearch::RebuildProgress> progress;
    if (tell) progress.emplace(reads, tell).start();
    for (const auto& [name, layout] : indexed) textsearch::rebuild(db, name, layout, progress ? &*progress : nullptr);
    if (progress) progress->finish();
    // The stamp is written last inside the transaction, so a failure anywhere before the commit
    // leaves the old stamp and the next call tries again.
    db.exec("PRAGMA user_version = " + std::to_string(stamp));
    tx.commit();
}

bool mayHoldCompany(const QString& path, const Catalog& catalog)
{
    const std::vector<QString> tables = sql::tablesIn(path);
    // An empty list means a new or empty file, which may become a company; otherwise one catalogue
    // table must be present.
    if (tables.empty()) return true;
    for (const ViewDef* def : catalog.all())
        if (!def->table().isEmpty() && std::find(tables.begin(), tables.end(), def->table()) != tables.end()) return true;
    return false;
}

const std::string& selectList(const ViewDef& view) { return view.selectList(); }

Record readRecord(const ViewDef& view, const sql::Query& q, int first)
{
    Record r;
    r.reserve(size_t(view.fieldCount()));
    for (int i = 0; i < view.fieldCount(); ++i) {
        const FieldDef& f = view.field(i);
        // Several fields may share one column, so the column is looked up per field and offset by
        // `first`.
        int col = first + view.columnOf(i);
        if (f.type == FieldType::Text) {
            const char* text = q.rawText(col);
            const int size = q.rawTextSize(col);
            // An empty text becomes a null QString rather than an empty one.
            r.emplace_back(size == 0 ? QString() : QString::fromUtf8(text, size));
        } else {
            r.push_back(fromStoredInteger(f, q.integer(col)));
        }
    }
    return r;
}

Record blankRecord(const ViewDef& view)
{
    Record r;
    r.reserve(size_t(view.fieldCount()));
    for (const FieldDef& f : view.fields()) r.push_back(blankValue(f));
    return r;
}

Record defaultRecord(const ViewDef& view)
{
    Record r;
    r.reserve(size_t(view.fieldCount()));
    for (const FieldDef& f : view.fields()) r.push_back(f.defaultValue);
    return r;
}

SqlValue sqlValue(const FieldDef& field, const Value& value)
{
    // Text is bound as UTF-8 bytes; every other type goes through storedInteger.
    if (field.type == FieldType::Text) return value.toString().toUtf8();
    return storedInteger(field, value);
}

void bindSqlValue(sql::Query& q, int index, const SqlValue& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v)) q.bind(index, *i);
    else q.bind(index, std::get<QByteArray>(v));
}

void bindValue(sql::Query& q, int index, const FieldDef& field, const Value& value)
{
    bindSqlValue(q, index, sqlValue(field, value));
}

std::optional<Record> findFirst(sql::Database& db, const ViewDef& view, const Conditions& where)
{
    auto q = db.query("SELECT " + selectList(view) + " FROM " + quoted(view.table()) + whereClause(view, where)
                      + " LIMIT 1");
    // The condition placeholders are the statement's only ones, so they start at 1.
    bindConditions(q, 1, view, where);
    if (!q.step()) return std::nullopt;
    return readRecord(view, q);
}

bool anyRecord(sql::Database& db, const ViewDef& view, const Conditions& where)
{
    auto q = db.query("SELECT 1 FROM " + quoted(view.table()) + whereClause(view, where) + " LIMIT 1");
    bindConditions(q, 1, view, where);
    return q.step();
}

std::int64_t maxOf(sql::Database& db, const ViewDef& view, int field, const Conditions& where)
{
    auto q = db.query("SELECT MAX(" + quoted(view.field(field).column) + ") FROM " + quoted(view.table())
                      + whereClause(view, where));
    bindConditions(q, 1, view, where);
    // MAX over no rows still yields one row holding NULL; that is read as 0, so "none" and a
    // stored 0 look the same.
    if (!q.step() || q.isNull(0)) return 0;
    return q.integer(0);
}

Conditions keyConditions(const ViewDef& view, const OrderDef& order, const Record& record)
{
    Conditions c;
    // `record` must hold a value at the index of every field of the order; `view` is not used.
    for (int f : order.fields) c.emplace_back(f, record[size_t(f)]);
    (void)view;
    return c;
}

void insertRecord(sql::Database& db, const ViewDef& view, const Record& record)
{
    auto q = db.query(view.insertSql());
    // A column shared by several fields is written from the first of them.
    for (int c = 0; c < int(view.columns().size()); ++c)
        bindValue(q, c + 1, view.columnField(c), record[size_t(view.columnOwner(c))]);
    q.run();
}

bool updateRecord(sql::Database& db, const ViewDef& view, const Record& key, const Record& record,
                  const std::vector<bool>& changed)
{
    std::string set;
    std::vector<int> fields;
    std::vector<bool> columnDone(view.columns().size(), false);
    // `changed` needs an entry per field; of several changed fields sharing a column, only the
    // first is written.
    for (int i = 0; i < view.fieldCount(); ++i) {
        if (!changed[size_t(i)] || columnDone[size_t(view.columnOf(i))]) continue;
        columnDone[size_t(view.columnOf(i))] = true;
        set += (set.empty() ? "" : ", ") + quoted(view.field(i).column) + " = ?";
        fields.push_back(i);
    }
    // A single-record view updates without any WHERE, touching every row of its table.
    Conditions where = view.singleRecord() ? Conditions{} : primaryKeyOf(view, key);
    // With nothing to write, the result still says whether the record exists, as the header's
    // false-when-missing rule requires.
    if (fields.empty()) return anyRecord(db, view, where);
    auto q = db.query("UPDATE " + quoted(view.table()) + " SET " + set + whereClause(view, where));
    int i = 1;
    for (int f : fields) bindValue(q, i++, view.field(f), record[size_t(f)]);
    bindConditions(q, i, view, where);
    q.run();
    // changes() counts the rows the UPDATE matched, even when their values were already equal.
    return db.changes() > 0;
}

bool deleteRecord(sql::Database& db, const ViewDef& view, const Record& key)
{
    Conditions where = view.singleRecord() ? Conditions{} : primaryKeyOf(view, key);
    auto q = db.query("DELETE FROM " + quoted(view.table()) + whereClause(view, where));
    bindConditions(q, 1, view, where);
    q.run();
    return db.changes() > 0;
}

namespace {

std::vector<std::string> orderColumns(const ViewDef& view, const PageRequest& r)
{
    std::vector<std::string> cols;
    if (r.order && !r.order->fields.empty()) {
        for (int f : r.order->fields) cols.push_back(quoted(view.field(f).column));
    } else {
        // Without an order the page is sorted by rowid.
        cols.push_back("rowid");
    }
    return cols;
}

// The leading fields of the order the seek leaves out; whether the page seeks after `after`.
std::size_t pinnedOf(const PageRequest& r, std::size_t columns)
{
    // A negative count clamps to 0 and one past the order's size clamps to it; e.g. pinnedLeading
    // 5 with 3 columns gives 3, which turns the seek off.
    return std::min(std::size_t(std::max(r.pinnedLeading, 0)), columns);
}
bool seeks(const PageRequest& r, std::size_t columns)
{
    return r.after && r.order && !r.order->fields.empty() && pinnedOf(r, columns) < columns;
}

}  // namespace

SqlCondition pageConditions(const ViewDef& view, const PageRequest& r)
{
    SqlCondition out;
    auto add = [&](const SqlCondition& c) {
        if (c.sql.empty()) return;
        out.sql += (out.sql.empty() ? "" : " AND ") + c.sql;
        out.binds.insert(out.binds.end(), c.binds.begin(), c.binds.end());
    };
    // Conditions are joined in the order filter, extra, seek, and their binds are appended in that
    // same order.
    if (r.filter) add(*r.filter);
    if (r.extra) add(*r.extra);
    const std::vector<std::string> cols = orderColumns(view, r);
    const std::size_t pinned = pinnedOf(r, cols.size());
    if (seeks(r, cols.size())) {
        SqlCondition seek;
        std::string lhs, rhs;
        // For order (a, b, c) with one pinned field, ascending, this writes "(b, c) > (?, ?)"
        // bound to the values of b and c in `after`; with one column left it is just "c > ?".
        for (std::size_t i = pinned; i < cols.size(); ++i) {
            lhs += (i > pinned ? ", " : "") + cols[i];
            rhs += i > pinned ? ", ?" : "?";
            const int f = r.order->fields[i];
            seek.binds.push_back(sqlValue(view.field(f), (*r.after)[size_t(f)]));
        }
        if (cols.size() - pinned > 1) seek.sql = "(" + lhs + ") " + (r.ascending ? ">" : "<") + " (" + rhs + ")";
        else seek.sql = lhs + (r.ascending ? " > " : " < ") + rhs;
        add(seek);
    }
    return out;
}

std::string pageOrder(const ViewDef& view, const PageRequest& r)
{
    std::string out;
    for (const std::string& c : orderColumns(view, r)) out += (out.empty() ? "" : ", ") + c + (r.ascending ? "" : " DESC");
    return out;
}

int compareInOrder(const ViewDef& view, const OrderDef& order, const Record& a, const Record& b)
{
    for (int f : order.fields) {
        const SqlValue x = sqlValue(view.field(f), a[size_t(f)]), y = sqlValue(view.field(f), b[size_t(f)]);
        // Within one field both values hold the same variant type, so the variant's < compares
        // integers by value and byte arrays byte by byte.
        if (x != y) return x < y ? -1 : 1;  // whole numbers by value, texts byte by byte
    }
    return 0;
}

std::vector<Record> readPage(sql::Database& db, const ViewDef& view, const PageRequest& r)
{
    const SqlCondition where = pageConditions(view, r);
    // One select, or one per range merged in order (each reads its range along the index).
    const bool ranged = r.ranges && !r.ranges->empty() && r.order && !r.order->fields.empty();
    const std::size_t arms = ranged ? r.ranges->size() : 1;
    std::string sql;
    for (std::size_t a = 0; a < arms; ++a) {
        if (a) sql += " UNION ALL ";
        sql += "SELECT " + selectList(view) + " FROM " + quoted(view.table());
        if (!where.sql.empty()) sql += " WHERE " + where.sql;
        // Every arm repeats the page conditions before its own range, and ORDER BY and LIMIT apply
        // to the whole UNION ALL.
        if (ranged) sql += (where.sql.empty() ? " WHERE " : " AND ") + (*r.ranges)[a].sql;
    }
    sql += " ORDER BY " + pageOrder(view, r) + " LIMIT ?";
    auto q = db.query(sql);
    int i = 1;
    for (std::size_t a = 0; a < arms; ++a) {
        // The binds follow the SQL exactly: per arm, the page condition values, then that arm's
        // range values; the LIMIT is bound last.
        for (const SqlValue& v : where.binds) bindSqlValue(q, i++, v);
        if (ranged)
            for (const SqlValue& v : (*r.ranges)[a].binds) bindSqlValue(q, i++, v);
    }
    q.bind(i, std::int64_t(r.limit));
    return readRecords(view, q, r.limit);
}

std::vector<Record> readRecords(const ViewDef& view, sql::Query& q, int limit)
{
    std::vector<Record> out;
    // A read without a key order asks for every record (a limit of millions): room is made as
    // records come, not for the limit.
    out.reserve(std::min<std::size_t>(std::size_t(limit), 256));
    while (q.step()) out.push_back(readRecord(view, q));
    return out;
}

}  // namespace vq::xapi::engine::storage

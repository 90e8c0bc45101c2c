#include "platform/xapi/engine/SearchIndex.h"

#include "platform/xapi/engine/DigitPairs.h"
#include "platform/xapi/engine/ShortTexts.h"

#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace vq::xapi::engine::textsearch {

namespace {

// The memory a trigram index gathers its new entries in before it writes them as a part: while
// filled, and for the writes that follow (SQLite's default).
constexpr std::int64_t kFillMemory = std::int64_t(64) << 20;
constexpr std::int64_t kWriteMemory = std::int64_t(1) << 20;

std::string quoted(const QString& name) { return '"' + name.toStdString() + '"'; }
std::string number(std::int64_t n) { return std::to_string(n); }

// The index of the keys numbered in key order (below kLoose).
std::string orderedKeysIndex(const QString& table) { return quoted(table + QStringLiteral("__text__keys_ordered")); }

// "(a, b)" for several names, "a" for one.
std::string tuple(const std::vector<std::string>& items)
{
    if (items.size() == 1) return items.front();
    std::string out = "(";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out + ")";
}

std::vector<std::string> keyColumns(const Layout& layout)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < layout.key.size(); ++i) out.push_back(keyColumn(i));
    return out;
}

// The stored key columns of a trigger's record `row` ("new" or "old").
std::vector<std::string> rowKey(const Layout& layout, const std::string& row)
{
    std::vector<std::string> out;
    for (const QString& k : layout.key) out.push_back(row + "." + quoted(k));
    return out;
}

std::string joined(const std::vector<std::string>& items, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

// "key0__ = row.K0 AND key1__ = row.K1"
std::string sameKey(const Layout& layout, const std::string& row)
{
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < layout.key.size(); ++i)
        parts.push_back(keyColumn(i) + " = " + row + "." + quoted(layout.key[i]));
    return joined(parts, " AND ");
}

std::string numberOf(const QString& table, const Layout& layout, const std::string& row)
{
    return "(SELECT " + std::string(kNumber) + " FROM " + keysTable(table) + " WHERE " + sameKey(layout, row) + ")";
}

std::string addKey(const QString& table, const Layout& layout, const std::string& row, const std::string& when)
{
    const std::vector<std::string> key = rowKey(layout, row);
    const std::string insert = "INSERT INTO " + keysTable(table) + " (" + kNumber + ", " + joined(keyColumns(layout), ", ") + ") ";
    // A row of values reads the keys' table without a copy of what it reads (INSERT ... SELECT
    // from the table it writes makes one).
    if (when.empty()) return insert + "VALUES ((" + newKeyNumber(table, layout, key) + "), " + joined(key, ", ") + "); ";
    return insert + "SELECT (" + newKeyNumber(table, layout, key) + "), " + joined(key, ", ") + when + "; ";
}

// Each column's text of `row` into its trigram index under `numberExpr`, or out of it.
std::string addTexts(const QString& table, const Layout& layout, const std::string& row, const std::string& numberExpr)
{
    std::string out;
    for (const QString& c : layout.columns)
        out += "INSERT INTO " + trigramTable(table, c) + " (rowid, text__) VALUES (" + numberExpr + ", "
            + pairedDigitsSql(row + "." + quoted(c)) + "); ";
    return out;
}

std::string removeTexts(const QString& table, const Layout& layout, const std::string& row, const std::string& numberExpr)
{
    std::string out;
    for (const QString& c : layout.columns) {
        const std::string index = trigramTable(table, c);
        out += "INSERT INTO " + index + " (" + index + ", rowid, text__) VALUES ('delete', " + numberExpr + ", "
            + pairedDigitsSql(row + "." + quoted(c)) + "); ";
    }
    return out;
}

void dropIndex(sql::Database& db, const QString& table)
{
    const QByteArray earlier = (table + QStringLiteral("__search*")).toUtf8();
    const QByteArray current = (table + QStringLiteral("__text*")).toUtf8();
    const auto names = [&](const char* kind) {
        std::vector<QString> out;
        auto q = db.query(std::string("SELECT name FROM sqlite_schema WHERE ") + kind
                          + " AND (name GLOB ? OR name GLOB ?) ORDER BY name");
        q.bind(1, earlier).bind(2, current);
        while (q.step()) out.push_back(q.text(0));
        return out;
    };
    for (const QString& t : names("type = 'trigger'")) db.exec("DROP TRIGGER IF EXISTS " + quoted(t));
    // Full-text indexes first: their own tables go with them.
    for (const QString& t : names("type = 'table' AND sql GLOB 'CREATE VIRTUAL TABLE*'"))
        db.exec("DROP TABLE IF EXISTS " + quoted(t));
    for (const QString& t : names("type = 'table'")) db.exec("DROP TABLE IF EXISTS " + quoted(t));
}

void createTables(sql::Database& db, const QString& table, const Layout& layout)
{
    std::string keys = "CREATE TABLE " + keysTable(table) + " (" + kNumber + " INTEGER PRIMARY KEY";
    for (std::size_t i = 0; i < layout.key.size(); ++i) keys += ", " + keyColumn(i);
    db.exec(keys + ")");
    for (const QString& c : layout.columns)
        db.exec("CREATE VIRTUAL TABLE " + trigramTable(table, c)
                + " USING fts5(text__, tokenize = 'trigram', content = '', columnsize = 0)");
    db.exec("CREATE TABLE " + gramsTable(table)
            + " (col__ INTEGER NOT NULL, gram__ TEXT NOT NULL, block__ INTEGER NOT NULL,"
              " PRIMARY KEY (col__, gram__, block__)) WITHOUT ROWID");
}

// A rebuild reads the table in key order (its primary key, not sorted) to number the keys and
// again to fill each column's index. The n-th record read takes the n-th number (kFirstNumber,
// then kSpacing apart) from the SQL function kNextNumber, so that no read looks a record's number
// up (seeking each record of each column cost more than the read itself). Were a read to be
// sorted, its records would be numbered before being ordered: such a read takes the numbers
// another way.
class KeyOrderReads {
public:
    KeyOrderReads(sql::Database& db, const QString& table, const Layout& layout, RebuildProgress* progress)
        : db_(db), table_(table), progress_(progress)
    {
        for (const QString& k : layout.key) keys_.push_back(quoted(table) + "." + quoted(k));
        if (sqlite3_create_function_v2(db.handle(), kNextNumber, 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, next,
                                       nullptr, nullptr, nullptr)
            != SQLITE_OK)
            throw sql::Error(std::string("adding ") + kNextNumber + ": " + sqlite3_errmsg(db.handle()));
    }
    ~KeyOrderReads()
    {
        sqlite3_create_function_v2(db_.handle(), kNextNumber, 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    KeyOrderReads(const KeyOrderReads&) = delete;
    KeyOrderReads& operator=(const KeyOrderReads&) = delete;

    const std::vector<std::string>& keys() const { return keys_; }
    // A read made without numbered(): its records are counted once it is done.
    void readUnnumbered()
    {
        if (!progress_) return;
        auto q = db_.query("SELECT count(*) FROM " + quoted(table_));
        if (q.step()) progress_->read(q.integer(0));
    }
    // "SELECT <number>, <values> FROM <table> ..." in key order, the numbers from the first on;
    // none when SQLite would sort the read.
    std::optional<std::string> numbered(const std::string& values)
    {
        next_ = kFirstNumber;
        const std::string read = "SELECT " + std::string(kNextNumber) + "(), " + values + " FROM " + quoted(table_)
            + " NOT INDEXED ORDER BY " + joined(keys_, ", ");
        auto plan = db_.query("EXPLAIN " + read);
        while (plan.step())
            if (plan.text(1) == QLatin1String("SorterOpen") || plan.text(1) == QLatin1String("OpenEphemeral"))
                return std::nullopt;
        return read;
    }

private:
    static constexpr const char* kNextNumber = "vq_next_key_number";
    static void next(sqlite3_context* context, int, sqlite3_value**)
    {
        auto* self = static_cast<KeyOrderReads*>(sqlite3_user_data(context));
        sqlite3_result_int64(context, self->next_);
        self->next_ += kSpacing;
        if (self->progress_) self->progress_->read();
    }

    sql::Database& db_;
    QString table_;
    std::vector<std::string> keys_;
    std::int64_t next_ = kFirstNumber;
    RebuildProgress* progress_;
};

// Numbers every record in key order, kSpacing apart.
void numberKeys(sql::Database& db, KeyOrderReads& reads, const QString& table, const Layout& layout)
{
    const std::string keys = joined(reads.keys(), ", ");
    const std::optional<std::string> numbered = reads.numbered(keys);
    const std::string read = numbered.value_or(
        "SELECT " + number(kFirstNumber) + " + (row_number() OVER (ORDER BY " + keys + ") - 1) * " + number(kSpacing)
        + ", " + keys + " FROM " + quoted(table));
    db.exec("INSERT INTO " + keysTable(table) + " (" + kNumber + ", " + joined(keyColumns(layout), ", ") + ") " + read);
    if (!numbered) reads.readUnnumbered();
    // Indexed once filled (faster than as they come).
    db.exec("CREATE UNIQUE INDEX " + quoted(table + QStringLiteral("__text__keys_key")) + " ON " + keysTable(table) + " ("
            + joined(keyColumns(layout), ", ") + ")");
    db.exec("CREATE INDEX " + orderedKeysIndex(table) + " ON " + keysTable(table) + " (" + joined(keyColumns(layout), ", ")
            + ") WHERE " + kNumber + " < " + number(kLoose));
}

// Each column's index, in as few parts as its memory while filled allows (one for a column of a
// million short texts): a lookup reads each part. The usual merging of parts goes on with the
// writes that follow.
void fillTrigrams(sql::Database& db, KeyOrderReads& reads, const QString& table, const Layout& layout)
{
    addPairedDigitsFunction(db);
    for (const QString& c : layout.columns) {
        const std::string index = trigramTable(table, c);
        const auto set = [&](const char* option, const std::string& value) {
            db.exec("INSERT INTO " + index + " (" + index + ", rank) VALUES ('" + option + "', " + value + ")");
        };
        set("automerge", "0");
        set("hashsize", std::to_string(kFillMemory));
        const std::string text = kPairedDigits + ("(" + quoted(table) + "." + quoted(c) + ")");
        const std::optional<std::string> numbered = reads.numbered(text);
        db.exec("INSERT INTO " + index + " (rowid, text__) "
                + numbered.value_or("SELECT k." + std::string(kNumber) + ", " + text + " FROM "
                                    + keysWithRecords(table, layout) + " ORDER BY k." + kNumber));
        if (!numbered) reads.readUnnumbered();
        set("hashsize", std::to_string(kWriteMemory));
        set("automerge", "4");
    }
}

void createTriggers(sql::Database& db, const QString& table, const Layout& layout)
{
    const std::string t = quoted(table);
    const auto trigger = [&](const char* name) { return quoted(table + QStringLiteral("__text_") + QLatin1String(name)); };
    const std::string newNumber = numberOf(table, layout, "new"), oldNumber = numberOf(table, layout, "old");
    const std::string add = addKey(table, layout, "new", "") + addTexts(table, layout, "new", newNumber)
        + shortTextsAdded(table, layout, "new", newNumber);
    db.exec("CREATE TRIGGER " + trigger("insert") + " AFTER INSERT ON " + t + " BEGIN " + add + "END");
    db.exec("CREATE TRIGGER " + trigger("delete") + " AFTER DELETE ON " + t + " BEGIN "
            + removeTexts(table, layout, "old", oldNumber) + "DELETE FROM " + keysTable(table) + " WHERE "
            + sameKey(layout, "old") + "; END");
    // A record keeps its number while its key stays; a new key is numbered like an added record.
    std::vector<std::string> unchanged, watched;
    for (const QString& k : layout.key) {
        unchanged.push_back("new." + quoted(k) + " IS old." + quoted(k));
        watched.push_back(quoted(k));
    }
    for (const QString& c : layout.columns)
        if (std::find(layout.key.begin(), layout.key.end(), c) == layout.key.end()) watched.push_back(quoted(c));
    const std::string keyChanged = "NOT (" + joined(unchanged, " AND ") + ")";
    db.exec("CREATE TRIGGER " + trigger("update") + " AFTER UPDATE OF " + joined(watched, ", ") + " ON " + t
            + " BEGIN " + removeTexts(table, layout, "old", oldNumber) + "DELETE FROM " + keysTable(table) + " WHERE "
            + sameKey(layout, "old") + " AND " + keyChanged + "; "
            + addKey(table, layout, "new", " WHERE " + keyChanged) + addTexts(table, layout, "new", newNumber)
            + shortTextsAdded(table, layout, "new", newNumber) + "END");
}

}  // namespace

int Layout::columnNumber(const QString& column) const
{
    const auto it = std::find(columns.begin(), columns.end(), column);
    return it == columns.end() ? -1 : int(it - columns.begin());
}

Layout layoutOf(const Catalog& catalog, const QString& table)
{
    Layout out;
    for (const ViewDef* def : catalog.all()) {
        if (def->table() != table) continue;
        for (int c = 0; c < int(def->columns().size()); ++c) {
            const QString& name = def->columns()[size_t(c)];
            if (def->columnField(c).searchable && out.columnNumber(name) < 0) out.columns.push_back(name);
        }
        if (out.key.empty() && !def->singleRecord())
            for (int f : def->primaryKey().fields) out.key.push_back(def->field(f).column);
    }
    if (out.key.empty()) out.columns.clear();
    return out;
}

std::string keysTable(const QString& table) { return quoted(table + QStringLiteral("__text__keys")); }
std::string gramsTable(const QString& table) { return quoted(table + QStringLiteral("__text__grams")); }
std::string trigramTable(const QString& table, const QString& column)
{
    return quoted(table + QStringLiteral("__text_") + column);
}
std::string keyColumn(std::size_t i) { return "key" + std::to_string(i) + "__"; }

std::string newKeyNumber(const QString& table, const Layout& layout, const std::vector<std::string>& key)
{
    const std::string keys = keysTable(table), mine = tuple(key), theirs = tuple(keyColumns(layout));
    std::vector<std::string> up, down;
    for (const std::string& k : keyColumns(layout)) {
        up.push_back(k);
        down.push_back(k + " DESC");
    }
    // The neighbours are read from the keys numbered in key order alone: however many loose keys
    // lie between them, a neighbour is one step away.
    const std::string ordered = keys + " INDEXED BY " + orderedKeysIndex(table) + " WHERE " + kNumber + " < "
        + number(kLoose) + " AND " + theirs;
    const std::string before = "(SELECT " + std::string(kNumber) + " FROM " + ordered + " < " + mine + " ORDER BY "
        + joined(down, ", ") + " LIMIT 1)";
    const std::string after = "(SELECT " + std::string(kNumber) + " FROM " + ordered + " > " + mine + " ORDER BY "
        + joined(up, ", ") + " LIMIT 1)";
    return "SELECT CASE WHEN p IS NULL AND q IS NULL THEN " + number(kFirstNumber) + " WHEN q IS NULL THEN p + "
        + number(kSpacing) + " WHEN p IS NULL THEN q - " + number(kSpacing)
        + " WHEN q - p > 1 THEN p + (q - p) / 2 ELSE max(" + number(kLoose) + ", (SELECT max(" + kNumber + ") FROM "
        + keys + ") + 1) END FROM (SELECT " + before + " AS p, " + after + " AS q)";
}

std::string keysWithRecords(const QString& table, const Layout& layout)
{
    std::vector<std::string> same;
    for (std::size_t i = 0; i < layout.key.size(); ++i)
        same.push_back(quoted(table) + "." + quoted(layout.key[i]) + " = k." + keyColumn(i));
    // The keys are read by number alone: a filter that fixes the leading key field would else
    // lead SQLite to read every key it fixes through the keys' own index, and sort them.
    return keysTable(table) + " AS k NOT INDEXED CROSS JOIN " + quoted(table) + " ON " + joined(same, " AND ");
}

void RebuildProgress::tellNow()
{
    if (tell_) tell_(std::min(done_, total_), total_);
    next_ = done_ + std::max<std::int64_t>(1, total_ / 100);
}

std::int64_t rebuildReads(sql::Database& db, const QString& table, const Layout& layout)
{
    if (layout.columns.empty()) return 0;
    auto q = db.query("SELECT count(*) FROM " + quoted(table));
    return q.step() ? q.integer(0) * std::int64_t(layout.columns.size() + 2) : 0;
}

void rebuild(sql::Database& db, const QString& table, const Layout& layout, RebuildProgress* progress)
{
    dropIndex(db, table);
    if (layout.columns.empty()) return;
    createTables(db, table, layout);
    KeyOrderReads reads(db, table, layout, progress);
    numberKeys(db, reads, table, layout);
    fillTrigrams(db, reads, table, layout);
    fillShortTexts(db, table, layout, progress);
    createTriggers(db, table, layout);
}

bool hasLooseNumbers(sql::Database& db, const QString& table)
{
    auto q = db.query("SELECT max(" + std::string(kNumber) + ") >= " + number(kLoose) + " FROM " + keysTable(table));
    return q.step() && q.integer(0) != 0;
}

}  // namespace vq::xapi::engine::textsearch

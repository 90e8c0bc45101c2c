/*
 * Copies one saved cash receipt entry's header and detail rows from the company database and
 * writes them back under other entry numbers. Each Table runs one keyed select, keeps every value
 * it returned and replays them through a matching INSERT with CNTITEM replaced. Rows also keeps
 * the header's amount and the batch's last entry number, so undo can restore the batch counts
 * after write.
 */
#include "common/EntryRows.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::bench {

namespace {

// Accepts the codes that a successful call or step returns, so row and done both pass. Any other
// code throws, prefixed with `what` (the SQL text or "open").
void check(sqlite3* db, int rc, const std::string& what)
{
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
}

// Owns one prepared statement; copying is deleted so it is finalized exactly once.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db)
    {
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr), sql);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        check(db_, rc, sqlite3_sql(stmt_));
        return rc == SQLITE_ROW;
    }
    // Steps once and then resets, keeping the bindings, so the same statement can be rebound and
    // run for the next row.
    void run()
    {
        step();
        sqlite3_reset(stmt_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, const std::string& sql) { check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql); }

// The rows a select returns, each value kept as SQLite gave it.
struct Table {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<sqlite3_value*>> rows;
    int entryColumn = -1;  // CNTITEM

    // `where` binds ?1 to the batch and ?2 to the entry. Values are duplicated because a column
    // value lasts only until the next step. Throws unless a CNTITEM column exists and at least one
    // row matched.
    Table(sqlite3* db, std::string table, const std::string& where, std::int64_t batch, std::int64_t entry)
        : name(std::move(table))
    {
        Statement q(db, "SELECT * FROM " + name + " WHERE " + where);
        sqlite3_bind_int64(q.get(), 1, batch);
        sqlite3_bind_int64(q.get(), 2, entry);
        for (int c = 0; c < sqlite3_column_count(q.get()); ++c) {
            columns.emplace_back(sqlite3_column_name(q.get(), c));
            if (columns.back() == "CNTITEM") entryColumn = c;
        }
        while (q.step()) {
            std::vector<sqlite3_value*> row;
            for (int c = 0; c < int(columns.size()); ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(q.get(), c)));
            rows.push_back(std::move(row));
        }
        if (entryColumn < 0 || rows.empty()) throw std::runtime_error("no rows of the entry in " + name);
    }
    ~Table()
    {
        for (auto& row : rows)
            for (sqlite3_value* v : row) sqlite3_value_free(v);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // For columns CNTBTCH and CNTITEM of t this gives INSERT INTO t ("CNTBTCH", "CNTITEM") VALUES
    // (?, ?), in select order so that row values bind by position.
    std::string insert() const
    {
        std::string names, marks;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            names += (c ? ", \"" : "\"") + columns[c] + '"';
            marks += c ? ", ?" : "?";
        }
        return "INSERT INTO " + name + " (" + names + ") VALUES (" + marks + ")";
    }
    void writeAll(sqlite3* db, std::int64_t entry) const
    {
        Statement q(db, insert());
        for (const auto& row : rows) {
            for (int c = 0; c < int(row.size()); ++c) {
                // Parameters are 1-based; CNTITEM takes the new entry number and every other
                // column its stored value.
                if (c == entryColumn) sqlite3_bind_int64(q.get(), c + 1, entry);
                else sqlite3_bind_value(q.get(), c + 1, row[std::size_t(c)]);
            }
            q.run();
        }
    }
};

// The two tables name the payment type in different columns.
const char* const kEntryKey = "CODEPYMTYP = 'CA' AND CNTBTCH = ?1 AND CNTITEM = ?2";
const char* const kDetailKey = "CODEPAYM = 'CA' AND CNTBTCH = ?1 AND CNTITEM = ?2";

}  // namespace

struct EntryRows::Rows {
    Rows(sqlite3* db, std::int64_t batch, std::int64_t entry)
        : header(db, "ar_receipt_entries", kEntryKey, batch, entry),
          details(db, "ar_receipt_details", kDetailKey + std::string(" ORDER BY CNTLINE"), batch, entry)
    {
        // Read before any write, so undo puts back exactly these values.
        Statement q(db, "SELECT AMTRMIT FROM ar_receipt_entries WHERE " + std::string(kEntryKey));
        sqlite3_bind_int64(q.get(), 1, batch);
        sqlite3_bind_int64(q.get(), 2, entry);
        q.step();
        amount = sqlite3_column_int64(q.get(), 0);
        Statement b(db, "SELECT CNTLASTITM FROM ar_receipt_batches WHERE CODEPYMTYP = 'CA' AND CNTBTCH = ?");
        sqlite3_bind_int64(b.get(), 1, batch);
        if (!b.step()) throw std::runtime_error("no such batch");
        lastEntry = sqlite3_column_int64(b.get(), 0);
    }
    Table header;
    Table details;
    std::int64_t amount = 0;     // the header's AMTRMIT as stored
    std::int64_t lastEntry = 0;  // the batch's CNTLASTITM when read
};

EntryRows::EntryRows(const QString& path, std::int64_t batch, std::int64_t entry) : batch_(batch)
{
    // Opened read-write without create, so a missing file fails here instead of making an empty
    // database.
    check(db_, sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), "open");
    sqlite3_busy_timeout(db_, 5000);
    exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    rows_ = std::make_unique<Rows>(db_, batch, entry);
}

EntryRows::~EntryRows()
{
    rows_.reset();
    sqlite3_close(db_);
}

int EntryRows::details() const { return int(rows_->details.rows.size()); }

void EntryRows::write(std::int64_t entry)
{
    // IMMEDIATE takes the write lock at once, so the inserts and the batch update commit together,
    // waiting up to the busy timeout for another writer.
    exec(db_, "BEGIN IMMEDIATE");
    rows_->header.writeAll(db_, entry);
    rows_->details.writeAll(db_, entry);
    // max keeps CNTLASTITM from going down: with 12 stored, write(900000) leaves 900000 and undo
    // sets 12 back.
    Statement batch(db_, "UPDATE ar_receipt_batches SET CNTENTER = CNTENTER + 1, AMTENTER = AMTENTER + ?, "
                         "CNTLASTITM = max(CNTLASTITM, ?) WHERE CODEPYMTYP = 'CA' AND CNTBTCH = ?");
    sqlite3_bind_int64(batch.get(), 1, rows_->amount);
    sqlite3_bind_int64(batch.get(), 2, entry);
    sqlite3_bind_int64(batch.get(), 3, batch_);
    batch.run();
    exec(db_, "COMMIT");
}

void EntryRows::undo(std::int64_t entry)
{
    exec(db_, "BEGIN IMMEDIATE");
    for (const Table* t : {&rows_->header, &rows_->details}) {
        Statement q(db_, "DELETE FROM " + t->name + " WHERE " + (t == &rows_->header ? kEntryKey : kDetailKey));
        sqlite3_bind_int64(q.get(), 1, batch_);
        sqlite3_bind_int64(q.get(), 2, entry);
        q.run();
    }
    Statement batch(db_, "UPDATE ar_receipt_batches SET CNTENTER = CNTENTER - 1, AMTENTER = AMTENTER - ?, "
                         "CNTLASTITM = ? WHERE CODEPYMTYP = 'CA' AND CNTBTCH = ?");
    sqlite3_bind_int64(batch.get(), 1, rows_->amount);
    sqlite3_bind_int64(batch.get(), 2, rows_->lastEntry);
    sqlite3_bind_int64(batch.get(), 3, batch_);
    batch.run();
    exec(db_, "COMMIT");
}

void EntryRows::timeWrites(benchmark::State& state)
{
    constexpr std::int64_t kFloorEntry = 900000;  // beyond every entry number a case makes
    // Only write is timed; undo runs with timing paused, so each iteration starts from the same
    // rows and counts.
    for (auto _ : state) {
        write(kFloorEntry);
        state.PauseTiming();
        undo(kFloorEntry);
        state.ResumeTiming();
    }
}

}  // namespace vq::bench

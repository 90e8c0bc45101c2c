#pragma once
// A thin RAII layer over SQLite for the emulated ERP: one connection per database, prepared
// statements cached by their SQL text and lent out one use at a time, and nested transactions
// (savepoints). Failures raise sql::Error, with the system's reason when there is one (a file
// that cannot be opened or written); the view layer turns them into ERP refusals.
//
// Writes go only into the file the path names: before a transaction begins and once it is
// committed, the connection checks that the file at its path is still the one it opened (not
// removed, moved away or replaced by another file), that the log it writes through (the "-wal"
// and "-shm" files beside it) is still the one at the path, and that the file still holds this
// database: not shorter than the connection saw it, not copied over by an older copy of itself
// (its change counter went back) nor by another database (the identity number its header
// carries, when the connection was told one, changed). When any of that fails, the transaction
// is refused or reported as failed with sql::FileReplaced, and the connection is closed; its own
// log of earlier writes is removed (beside the file now at the path, it would be taken for that
// file's), never a log another connection made since. The same check guards every commit, and
// the close, which writes the log back into the file.

#include "platform/runtime/DatabaseLog.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vq::xapi::sql {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The database's file was removed or replaced while the connection had it open; `what` says
// what became of it.
class FileReplaced : public Error {
public:
    FileReplaced(const QString& path, const QString& what);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// Why this user cannot use the existing database file at `path` ("" when nothing is in the way):
// its folder cannot be read, the file is missing or read-only, or the folder is read-only (SQLite
// keeps its journal beside each database, even to read it). In the user's words, with the file.
std::string accessProblem(const QString& path);

// The names of the tables in the database file at `path`, read without writing anything (a file
// SQLite cannot read as a database raises Error).
std::vector<QString> tablesIn(const QString& path);

class Database;

// One use of a prepared statement; returned to its connection's cache when destroyed.
class Query {
public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&&) = delete;
    ~Query();

    // Parameters are numbered from 1.
    Query& bind(int index, std::int64_t value);
    Query& bind(int index, const QString& text);
    Query& bind(int index, const QByteArray& utf8);
    Query& bindNull(int index);

    // Steps once; true when a row is available.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready to run again (bindings are kept until bound anew).
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    QString text(int column) const;
    // The column's text without conversion; valid until the next step.
    const char* rawText(int column) const;
    int rawTextSize(int column) const;

private:
    friend class Database;
    Query(Database& db, sqlite3_stmt* stmt, std::string sql);
    Database* db_;
    sqlite3_stmt* stmt_;
    std::string sql_;
};

class Database {
public:
    enum class Mode { ReadWrite, ReadWriteCreate };

    // Opens (or creates) the file, in WAL mode with synchronous FULL and a busy timeout. An
    // existing file that is empty, or that this user may only read, is refused (Error, saying why
    // and naming the file) before anything is written to it.
    Database(const QString& path, Mode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }

    // Runs one or more statements without parameters.
    void exec(const std::string& sql);
    Query query(const std::string& sql);
    std::int64_t lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const { return depth_ > 0; }
    // How long a statement waits for another connection's lock before it gives up.
    void setBusyTimeout(int milliseconds);
    static constexpr int kBusyTimeout = 5000;

    // Raises FileReplaced (and closes the connection) when the file at path() is no longer the
    // database this connection opened.
    void requireOwnFile();
    // The identity number the database's header must carry from now on (SQLite's application
    // id, which the ERP gives each company file): every check compares it. 0 checks nothing.
    void expectFileId(std::uint32_t id) { fileId_ = id; }
    // The identity number in the header of the file the connection has open, as it is now.
    std::uint32_t fileIdInHeader() const;

    // Closes the connection; later use raises Error.
    void close();

    sqlite3* handle() const { return db_; }

private:
    friend class Query;
    friend class Transaction;
    void giveBack(std::string sql, sqlite3_stmt* stmt);
    [[noreturn]] void fail(const std::string& what);
    // SQLite's message, with the system's reason when the failure came from the file system.
    std::string errorText(const std::string& message) const;
    void rememberFile();
    // "" while the file at path() is still the database this connection opened, else what became
    // of it.
    QString whatBecameOfFile();
    bool holdsOwnFile() { return (problem_ = whatBecameOfFile()).isEmpty(); }
    // Closes the connection without writing its log back and removes the log (see above).
    void letGoOfFile();
    static int refuseCommitElsewhere(void* database);

    QString path_;
    sqlite3* db_ = nullptr;
    // What this connection knows of its file: its identity, the log it writes through, the
    // highest change counter its header showed, the largest size it had, and the identity
    // number its header must carry.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    DatabaseLog log_;
    std::uint32_t changeCounter_ = 0;
    std::int64_t knownSize_ = 0;
    std::uint32_t fileId_ = 0;
    QString problem_;  // what the last check found
    bool replaced_ = false;
    bool commitRefused_ = false;
    bool watching_ = false;  // the file is known (the connection is open and set up)
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> cache_;
    int depth_ = 0;
    int savepointCounter_ = 0;
};

// A transaction, or a savepoint inside one; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    std::string savepoint_;  // empty at the outermost level
    bool done_ = false;
};

}  // namespace vq::xapi::sql

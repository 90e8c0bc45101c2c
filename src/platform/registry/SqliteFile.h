#pragma once
// A thin owner of one SQLite connection and its prepared statements, for the registry file.
// Errors come back as false results; the reason of the last one is kept (lastFailure()) so that
// the registry's callers can say why a read or write failed.

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace vq::reg::detail {

// The reason of the last failed SQLite call of this thread ("" after clearFailure()).
QString lastFailure();
// Whether that failure was SQLITE_BUSY: another connection held the lock past the wait.
bool lastFailureIsLock();
// What SQLite has found, reading through the connection `db` since it was opened: nothing amiss;
// a read of the log cut short (the log was cut under it); or the file as no sound database
// (SQLITE_CORRUPT, SQLITE_NOTADB). Either verdict is final: nothing of the connection's log goes
// into that file any more.
enum class Verdict { None, LogCut, Damaged };
Verdict verdictOn(sqlite3* db);
// SQLite's own words for the last verdict noted ("database disk image is malformed").
QString verdictWords();
void clearFailure();
void noteFailure(sqlite3* db);
void noteFailure(const QString& reason);

// How long a call waits for another program's lock on the file before it fails.
int lockWaitMilliseconds();
void setLockWaitMilliseconds(int milliseconds);

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    Statement& bind(int index, long long value);
    Statement& bind(int index, const QString& text);
    Statement& bind(int index, const QByteArray& blob);
    // Next row: true while a row is there; false at the end or on an error (see ok()).
    bool step();
    // Runs a statement that returns no rows.
    bool exec();
    bool ok() const { return ok_; }

    long long integer(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = true;
};

class SqliteFile {
public:
    // Opens (creating when missing, mode 0600) the database file; isOpen() tells whether that
    // worked. With `create` false a missing file is not created.
    explicit SqliteFile(const QString& path, bool create = true);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    bool execute(const char* sql);
    // Closes the connection without writing its log back into the file (the log is no longer
    // the one at the file's path, or the file is damaged): no checkpoint, the log left where it is.
    // A connection SQLite gave a verdict through (verdictOn()) closes so too.
    void closeWithoutWriteBack();

private:
    sqlite3* db_ = nullptr;
};

// One write transaction: committed by commit(), rolled back when left without it. Inside a
// transaction already open (a batch of writes) it is a savepoint of that transaction instead.
class WriteTransaction {
public:
    explicit WriteTransaction(SqliteFile& file);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    bool begun() const { return begun_; }
    bool commit();

private:
    SqliteFile& file_;
    bool nested_ = false;
    bool begun_ = false;
    bool done_ = false;
};

// Whether the failure of a COMMIT on `db` may have come once its frames were in the log (a failed
// write or sync of the log, a full disk): SQLite rolled it back, but a recovery could list it.
bool commitMayBeInLog(sqlite3* db);
// After such a failure, rolled back: the failed commit settled where it can be at once (the log
// emptied), else the failure noted as one whose fate is unknown until the next write.
void settleFailedCommit(SqliteFile& file);

}  // namespace vq::reg::detail

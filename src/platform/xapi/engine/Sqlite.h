#pragma once
// A thin RAII layer over SQLite for the emulated ERP: one connection per database, prepared
// statements cached by their SQL text and lent out one use at a time, and nested transactions
// (savepoints). Failures raise sql::Error, with the system's reason when there is one (a file
// that cannot be opened or written); the view layer turns them into ERP refusals.
//
// The database is the file together with its log (the "-wal" file and its "-shm" index): SQLite
// reads them together, and SQLite's answer is final. No code here renames, moves, removes or
// truncates any of them behind SQLite's back, nor makes SQLite list a commit it did not make. A
// checkpoint in progress, or one cut off (a crash, a failed or slow write, a full disk), leaves the
// file alone behind its log or shorter than its pages: an ordinary state, which the next
// connection reads through the log.
//
// SQLite's verdicts:
// - What it reads is no sound database (SQLITE_CORRUPT, SQLITE_NOTADB, a read of its log cut
//   short): the connection lets go of the file at once (FileReplaced::Cause::Damaged). Nothing
//   more goes into it, and its log is not written back into it as the connection closes.
// - The disk failed to read (an I/O error): the call is refused (ReadFailed); the file is kept.
// - A COMMIT that fails once its frames may have gone into the log (a failed write or sync of the
//   log, a full disk): SQLite rolled it back, and the caller gets CommitFateUnknown. Its frames
//   may still lie in the log beyond what the index lists, where a recovery (every connection
//   closed, then one opening) would list them again: its fate stays unknown until they are
//   dropped (a checkpoint that empties the log, tried at once for a moment) or written over (the
//   next commit, of any connection). settleFailedCommits() settles it when asked, with a commit
//   of its own where the log cannot be emptied now (a reader holds it); so does close().
// - A commit refused before anything was written (a lock, the checks below) is an Error. Once
//   COMMIT succeeded, nothing that fails after it makes it less committed.
//
// Before a read or a transaction, and once a transaction is committed, the connection looks at
// what it can be sure of (SqliteFileChecks.cpp):
// - The file at its path is still the one it opened (not removed, moved away or replaced by
//   another file). Else the call is refused with FileReplaced and the connection lets go of the
//   file.
// - Before a write, the caller may read what the file holds through a read-only connection of
//   its own (requireThisDatabaseInFile(): SQLite's reading, not pages this connection keeps) and
//   refuse a file that holds another database, or one SQLite reads as damaged. So too as the
//   connection closes, before its log is written back.
// - What became of its log (platform/runtime/DatabaseLog.h):
//   - Its index removed or replaced: nothing is lost. The connection writes its log back into
//     the file through the index it has (when no other index is there yet) and opens the file
//     anew; the caller does not notice.
//   - Its log removed (or another, empty one made in its place while nobody wrote since): the
//     connection still has it open, writes it back into the file through it and opens the file
//     anew.
//   - Another log in its place that someone wrote through: the call is refused with FileReplaced
//     and the connection lets go of the file.
//   What the log and its index hold is SQLite's to judge: a log cut or written over in place, or
//   the file cut shorter than its pages, is found where SQLite meets it (a read cut short, a page
//   read as damaged, its checkpoint after a long log refusing a file its log cannot make up for);
//   its verdicts are above.
// The refusal, and mayBeMissing() from then on, name the commits the connection acknowledged that
// may be missing from the file: every commit when the file itself was replaced or damaged, else
// those not yet known to be written back from the log into the file (a checkpoint of this
// connection wrote all of the log back, or SQLite began the log anew).
//
// A copy of the database written back over it through SQLite (its backup restored in place)
// leaves the file and its log in order: only what it holds went back. A connection that keeps
// generations (keepGenerations()) finds it by a number kept in the file, raised by each of its
// commits: lower than the one it last saw, the file went back. The number is read before a write
// and before the connection closes, holding the write lock, once the log was found in place. The
// file is still a whole database, so the connection keeps it: the commits it acknowledged with a
// higher number are the ones that may be missing, the write that finds it is refused
// (FileReplaced::wentBack()) and the next one goes on.

#include "platform/runtime/DatabaseLog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

// A COMMIT failed after its frames may have gone into the log: SQLite rolled it back, and whether
// the commit is in the database is for the file, read again, to say.
class CommitFateUnknown : public Error {
public:
    explicit CommitFateUnknown(const std::string& reason) : Error(reason) {}
};

// The disk failed to read the file or its log (an I/O error): nothing is said of what it holds.
class ReadFailed : public Error {
public:
    explicit ReadFailed(const std::string& reason) : Error(reason) {}
};

// The connection let go of the database's file: removed or replaced, its log damaged, or read as
// damaged by SQLite; or the file went back to an earlier state of itself. `what` says which.
class FileReplaced : public Error {
public:
    enum class Cause {
        Replaced,    // removed, another file in its place, another database in it
        LogDamaged,  // the file is the one opened; its log was damaged
        Damaged,     // SQLite reads the file (with its log) as no sound database
        WentBack,    // a whole database, at an earlier state of itself; the connection keeps it
    };
    // What became of the commit that was being made: not made (the usual case), or made into the
    // file, which is no longer as it was (it may be in it or not).
    enum class Commit { NotMade, FateUnknown };
    FileReplaced(const QString& path, Cause cause, const QString& what, QStringList mayBeMissing,
                 Commit commit = Commit::NotMade);
    const QString& path() const { return path_; }
    Cause cause() const { return cause_; }
    const QString& whatBecameOfIt() const { return what_; }
    // The commits the connection acknowledged (as named at their commit) that may be missing.
    const QStringList& mayBeMissing() const { return mayBeMissing_; }
    bool onlyTheLog() const { return cause_ == Cause::LogDamaged; }
    bool wentBack() const { return cause_ == Cause::WentBack; }
    bool damaged() const { return cause_ == Cause::Damaged; }
    Commit commit() const { return commit_; }
    // The same, for a commit whose fate it leaves unknown, naming `mayBeMissing`.
    FileReplaced withCommit(Commit commit, QStringList mayBeMissing) const
    {
        return FileReplaced(path_, cause_, what_, std::move(mayBeMissing), commit);
    }

private:
    QString path_;
    Cause cause_;
    QString what_;
    QStringList mayBeMissing_;
    Commit commit_;
};

// Whether SQLite's failure (its extended result code) is its verdict that what it read is no sound
// database: SQLITE_CORRUPT, SQLITE_NOTADB, or a read of the log cut short.
bool isDamage(int extendedCode);
// Whether it is the disk failing to read.
bool isReadFailure(int extendedCode);
// SQLite's failure on the connection `db` as the clerk is told it: SQLite answers a read the disk
// failed (EIO) with SQLITE_CORRUPT, which the file and its log then show as the last system error
// met reading them; that is the disk failing to read (SQLITE_IOERR_READ), not a damaged database.
int failureOf(sqlite3* db);

// Why this user cannot use the existing database file at `path` ("" when nothing is in the way):
// its folder cannot be read, the file is missing or read-only, or the folder is read-only (SQLite
// keeps its journal beside each database, even to read it). In the user's words, with the file.
std::string accessProblem(const QString& path);

// A read-only connection to the database file at `path`, apart from every other: it writes
// nothing into the file or its log, not even as it closes, and waits only `busyTimeout` ms for a
// lock. Nothing when the file cannot be opened.
struct LookConnection {
    sqlite3* db = nullptr;
    std::string failure;  // why it could not be opened ("" when it was)
    explicit LookConnection(const QString& path, int busyTimeout);
    ~LookConnection();
    LookConnection(const LookConnection&) = delete;
    LookConnection& operator=(const LookConnection&) = delete;
};

// Whether the log of the database file at `path` is gone while another program has the file open:
// no "-wal" beside it, and another process holding the shared lock SQLite holds on a database as
// long as it has it (and its log) open. That session's commits not yet in the file are in the log
// it still has open; a connection opened now would start another log beside it.
bool logGoneUnderAnotherSession(const QString& path);

// The names of the tables in the database file at `path`, read without writing anything (a file
// SQLite cannot read as a database raises Error, saying so when it reads it as damaged).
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
    unsigned connection_;  // the connection of the database it was prepared on (see reconnect)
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

    // Raises FileReplaced (and lets go of the file) when the file at path() is no longer the
    // database this connection opened, or its log was damaged (see above).
    void requireOwnFile();
    // Lets go of the file as when it is found replaced (see above), for a finding of the caller's
    // (`what`: the file holds another company's database, say); every commit acknowledged is
    // then named as perhaps missing. Raises FileReplaced; a later call raises it again.
    [[noreturn]] void refuseReplacedFile(const QString& what);
    // What the connection acknowledged that may be missing from the file (see above): filled when
    // it let go of the file, or found the file gone back; else empty.
    const QStringList& mayBeMissing() const { return mayBeMissing_; }
    // Why they may be missing, as a refusal says it ("file F: what became of it"); "" when none is.
    const QString& whyMayBeMissing() const { return whyMayBeMissing_; }

    // What a file holds, read by the caller through a connection of its own: `other` says what it
    // holds when that is not this database (another company's, say), "" when it is; `failure` is
    // SQLite's extended result code when what was needed could not be read (0 when it was).
    struct Holding {
        QString other;
        int failure = 0;
    };
    // How the file is told apart from other databases (see requireThisDatabaseInFile()).
    void nameWhatFileHolds(std::function<Holding(sqlite3*)> what) { whatFileHolds_ = std::move(what); }
    // Reads what the file at path() holds as SQLite reads it now (with its log), through a
    // read-only connection of its own, never from pages this connection keeps. Another database
    // there, or one SQLite reads as damaged: lets go of the file as replaced or damaged and raises
    // FileReplaced. What cannot be read now (a lock not had within a moment, the disk failing to
    // read) tells nothing.
    void requireThisDatabaseInFile();
    // From now on every commit of this connection raises the file's generation number (kept in
    // the table vq_file_generation, made here when the file has none), and every look compares it
    // with the highest this connection saw (see above). Once the database is set up.
    void keepGenerations();
    // Settles every commit that failed at its log's write or sync, this connection's or another
    // session's that ended first (see above): whether none of them can come back now, so that
    // what the file holds is its last word on them.
    bool settleFailedCommits();

    // Closes the connection, once it looked at its file as before a write (a commit it
    // acknowledged may be missing: mayBeMissing() says so); later use raises Error.
    void close();
    // Closes the connection without writing anything into the file: no checkpoint, the log and
    // its index left where they are. For a file refused as not the one wanted.
    void closeWithoutWriteBack();

    sqlite3* handle() const { return db_; }

private:
    friend class Query;
    friend class Transaction;
    // When the file is looked at: before a read, before a write (inside BEGIN IMMEDIATE: no other
    // connection writes meanwhile), after a commit, before the connection is closed.
    enum class Moment { BeforeRead, BeforeWrite, AfterCommit, Closing };

    void giveBack(std::string sql, sqlite3_stmt* stmt);
    [[noreturn]] void fail();
    [[noreturn]] void failWith(const std::string& prefix, const std::string& text);
    // SQLite's message, with the system's reason when the failure came from the file system.
    std::string errorText(const std::string& message) const;
    // Opens the connection on path() and sets it up; notes the file.
    void connect(int flags);
    void rememberFile();
    // "" while the file at path() is still the file this connection opened, else what became of
    // it (removed, or another file in its place, named for what it holds when that can be read).
    QString whatBecameOfFile();
    // What whatFileHolds_ finds at path() through the look connection; kept open from one look to
    // the next while the file at the path is the one opened.
    Holding lookAtFile() const;
    void closeLook() const;
    // Looks at the file and its log at `moment` and does what the finding asks (see above): goes
    // on, opens the file anew (true; before a write, the transaction begun is rolled back first),
    // or lets go of it and raises FileReplaced.
    bool keepOwnFile(Moment moment);
    // Whether the connection can be closed and opened again now (no statement lent out).
    bool mayReconnect() const { return queriesOut_ == 0 && depth_ == 0; }
    // Writes the log back into the file through this connection (a checkpoint of `mode`): whether
    // all of it is there now. SQLite's verdict that the file is damaged lets go of it (above).
    bool writeLogBack(int mode);
    // Closes the connection without writing its log back and opens the file anew.
    void reconnect();
    // Closes the connection (and the look's) without a checkpoint, its log kept where it is.
    void dropConnection();
    // Closes the connection without writing its log back; notes what may be missing: every commit
    // it acknowledged (`everything`), or those not yet written back from the log.
    void letGoOfFile(bool everything);
    // Lets go of the file SQLite read as damaged (`failure`, its extended result code, and
    // `message`, its words) and raises FileReplaced: a log cut short under a read loses what only
    // it held, any other damage every commit.
    [[noreturn]] void refuseDamaged(int failure, const std::string& message);
    // Commits the outermost transaction (see above for a COMMIT that fails).
    void commitOutermost();
    // The checkpoint that empties the log after a commit whose sync failed, waiting a moment
    // only for the log's readers: whether it succeeded.
    bool dropFailedCommitByCheckpoint();
    // Notes the commit just made under `name` (none: not named), of generation `generation`, as
    // acknowledged.
    void noteCommit(const QString& name, std::int64_t generation);
    // The file's generation number as it is now: 0 for a file without one (an earlier state of
    // it, from before they were kept); nothing when it cannot be read.
    std::optional<std::int64_t> generationInFile();
    // Raises the generation number inside the open transaction: the number the commit will have.
    std::int64_t raiseGeneration();
    // The file went back to generation `generation`: what this connection acknowledged after it
    // may be missing; before a write, the write begun is rolled back and refused so
    // (FileReplaced::wentBack()).
    void keepWentBack(Moment moment, std::int64_t generation);
    void noteWentBack(std::int64_t generation);
    static int refuseCommitElsewhere(void* database);
    static int afterCommitIntoLog(void* database, sqlite3* db, const char* name, int frames);

    QString path_;
    sqlite3* db_ = nullptr;
    // What this connection knows of its file: which file it opened, and the log it writes through.
    std::optional<FileIdentity> file_;
    DatabaseLog log_;
    std::function<Holding(sqlite3*)> whatFileHolds_;
    mutable std::unique_ptr<LookConnection> look_;  // lookAtFile()'s own read-only connection
    QString problem_;  // what the last look found
    bool generations_ = false;         // keepGenerations()
    std::int64_t generationSeen_ = 0;  // the highest generation number seen in the file
    bool replaced_ = false;
    FileReplaced::Cause cause_ = FileReplaced::Cause::Replaced;  // why, once replaced_
    bool commitRefused_ = false;
    bool watching_ = false;  // the file is known (the connection is open and set up)
    // A commit failed at its log's write or sync, and its frames were neither dropped nor written
    // over since (see above).
    bool failedCommitUnsettled_ = false;
    int busyTimeout_ = kBusyTimeout;
    // SQLite's verdict on the file met by a checkpoint of its own after a commit (0: none).
    int checkpointVerdict_ = 0;
    // The commits acknowledged so far (named ones), and those of them that may not yet be written
    // back from the log into the file.
    struct Acknowledged {
        QString name;
        std::int64_t generation = 0;
    };
    std::vector<Acknowledged> acknowledged_;
    std::vector<Acknowledged> inLogOnly_;
    int logFrames_ = 0;  // the log's length in frames after the last commit, as SQLite told it
    QString whyMayBeMissing_;
    QStringList mayBeMissing_;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> cache_;
    int queriesOut_ = 0;
    unsigned connection_ = 0;  // counts the connections opened, so that a statement knows its own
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
    // Commits; `name` says what the commit keeps, in the user's words, for the list of what may
    // be missing should the file be damaged later (an unnamed commit is not listed).
    void commit(const QString& name = QString());

private:
    Database& db_;
    std::string savepoint_;  // empty at the outermost level
    bool done_ = false;
};

}  // namespace vq::xapi::sql

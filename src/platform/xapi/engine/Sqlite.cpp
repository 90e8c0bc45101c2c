#include "platform/xapi/engine/Sqlite.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace vq::xapi::sql {

namespace {

bool allows(const QString& path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

}  // namespace

std::string accessProblem(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QString why;
    if (!allows(folder, R_OK | X_OK))
        why = QStringLiteral("the folder %1 cannot be read by this user").arg(folder);
    else if (!QFile::exists(path))
        why = QStringLiteral("the file does not exist");
    else if (!allows(path, R_OK | W_OK))
        why = QStringLiteral("the file is read-only for this user (the ERP writes to its databases, even to read them)");
    else if (!allows(folder, W_OK))
        why = QStringLiteral("the folder %1 is read-only for this user (the ERP keeps its journal beside each "
                             "database, even to read it)")
                  .arg(folder);
    return why.isEmpty() ? std::string() : "cannot open " + path.toStdString() + ": " + why.toStdString();
}

bool isDamage(int extendedCode)
{
    const int code = extendedCode & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || extendedCode == SQLITE_IOERR_SHORT_READ;
}

bool isReadFailure(int extendedCode) { return extendedCode == SQLITE_IOERR_READ; }

namespace {

// Whether the last system error met on `file` is one SQLite answers as a corrupt file system.
bool diskFailedToRead(sqlite3_file* file)
{
    int lastErrno = 0;
    if (!file || !file->pMethods ||
        file->pMethods->xFileControl(file, SQLITE_FCNTL_LAST_ERRNO, &lastErrno) != SQLITE_OK)
        return false;
    return lastErrno == EIO || lastErrno == ENXIO || lastErrno == ERANGE;
}

}  // namespace

int failureOf(sqlite3* db)
{
    if (!db) return SQLITE_OK;
    const int failure = sqlite3_extended_errcode(db);
    if ((failure & 0xff) != SQLITE_CORRUPT) return failure;
    for (const int op : {SQLITE_FCNTL_FILE_POINTER, SQLITE_FCNTL_JOURNAL_POINTER}) {
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(db, "main", op, &file) == SQLITE_OK && diskFailedToRead(file)) return SQLITE_IOERR_READ;
    }
    return failure;
}

LookConnection::LookConnection(const QString& path, int busyTimeout)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        failure = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        db = nullptr;
        return;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeout);
    // (Read only, it cannot write back its log; told so all the same.)
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    int keep = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
}

LookConnection::~LookConnection() { sqlite3_close_v2(db); }

bool logGoneUnderAnotherSession(const QString& path)
{
    // SQLite's locks on a database file (its documented locking protocol): a shared lock is a read
    // lock on the 510 bytes after the pending and reserved bytes at 1 GiB. (A connection opening
    // holds it a moment before it makes the log, and the last one closing holds the file
    // exclusively while it removes it: looked at again a few times.)
    constexpr off_t kPendingByte = 0x40000000;
    constexpr int kLooks = 6;
    for (int look = 0; look < kLooks; ++look) {
        if (look > 0) ::usleep(50000);
        if (QFileInfo::exists(path + QStringLiteral("-wal"))) return false;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct flock shared {};
        shared.l_type = F_WRLCK;
        shared.l_whence = SEEK_SET;
        shared.l_start = kPendingByte + 2;
        shared.l_len = 510;
        const bool readers = ::fcntl(fd, F_GETLK, &shared) == 0 && shared.l_type == F_RDLCK;
        ::close(fd);
        if (!readers) return false;
    }
    return true;
}

std::vector<QString> tablesIn(const QString& path)
{
    const LookConnection look(path, Database::kBusyTimeout);
    std::vector<QString> tables;
    int rc = look.db ? SQLITE_OK : SQLITE_CANTOPEN;
    sqlite3_stmt* q = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(look.db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &q, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(q)) == SQLITE_ROW)
            tables.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
    const std::string message = rc == SQLITE_DONE || !look.db ? std::string() : sqlite3_errmsg(look.db);
    const int failure = failureOf(look.db);
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
        if (isReadFailure(failure))
            throw Error("the disk failed to read the file (" + message + "); try again");
        if (failure == SQLITE_IOERR_SHORT_READ)
            throw Error("its log " + path.toStdString() + "-wal does not hold the commits its index lists (" + message +
                        "): it was cut, or removed while another session had it open");
        if (isDamage(failure))
            throw Error("the file reads as damaged (" + message + "): it is no sound database");
        const std::string problem = accessProblem(path);
        throw Error(problem.empty() ? "cannot open " + path.toStdString() + ": " + (look.db ? message : look.failure)
                                    : problem);
    }
    return tables;
}

Query::Query(Database& db, sqlite3_stmt* stmt, std::string sql)
    : db_(&db), stmt_(stmt), sql_(std::move(sql)), connection_(db.connection_)
{
    ++db_->queriesOut_;
}

Query::Query(Query&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)), connection_(other.connection_)
{
    other.stmt_ = nullptr;
}

Query::~Query()
{
    if (!stmt_) return;
    --db_->queriesOut_;
    if (connection_ == db_->connection_) db_->giveBack(std::move(sql_), stmt_);
    else sqlite3_finalize(stmt_);
}

Query& Query::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_->fail();
    return *this;
}

Query& Query::bind(int index, const QString& text)
{
    return bind(index, text.toUtf8());
}

Query& Query::bind(int index, const QByteArray& utf8)
{
    if (sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_->fail();
    return *this;
}

Query& Query::bindNull(int index)
{
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_->fail();
    return *this;
}

bool Query::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->fail();
}

void Query::run()
{
    while (step()) {
    }
}

void Query::reset() { sqlite3_reset(stmt_); }

int Query::columnCount() const { return sqlite3_column_count(stmt_); }
bool Query::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Query::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

QString Query::text(int column) const
{
    const char* p = rawText(column);
    return p ? QString::fromUtf8(p, rawTextSize(column)) : QString();
}

const char* Query::rawText(int column) const
{
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
}

int Query::rawTextSize(int column) const { return sqlite3_column_bytes(stmt_, column); }

Database::Database(const QString& path, Mode mode) : path_(path)
{
    if (mode == Mode::ReadWrite && !QFile::exists(path))
        throw Error("database file not found: " + path.toStdString());
    // A file cut to nothing is left as found: opened, it would take a new, empty database. (A new
    // database may be empty while its log holds it.)
    if (mode == Mode::ReadWrite && QFileInfo(path).size() == 0 && QFileInfo(path + QStringLiteral("-wal")).size() == 0)
        throw Error("cannot open " + path.toStdString() + ": the file is empty");
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::ReadWriteCreate) {
        flags |= SQLITE_OPEN_CREATE;
        // A new file is readable by its user only; SQLite gives its journal files the same mode.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    connect(flags);
}

void Database::connect(int flags)
{
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? errorText(sqlite3_errmsg(db_)) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        const std::string problem = accessProblem(path_);
        throw Error(problem.empty() ? "cannot open " + path_.toStdString() + ": " + message : problem);
    }
    ++connection_;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeout_);
    try {
        // SQLite opens a file this user may only read for reading alone; every write would fail.
        if (sqlite3_db_readonly(db_, "main") == 1)
            throw Error("cannot open " + path_.toStdString() + ": the file can only be read here (a read-only disk?)");
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;");
    } catch (const Error&) {
        dropConnection();  // a file that is no usable database is not left open, nor written into
        // SQLite's words for a file or folder this user may not write are not the cause's.
        const std::string problem = accessProblem(path_);
        if (!problem.empty()) throw Error(problem);
        throw;
    }
    rememberFile();
    // Every write, in a transaction or on its own, is refused at its commit when the file is no
    // longer this connection's, or its log no longer the one it writes through.
    sqlite3_commit_hook(db_, &Database::refuseCommitElsewhere, this);
    // SQLite's own checkpoint once the log is long, with its verdict kept (see afterCommitIntoLog).
    sqlite3_wal_hook(db_, &Database::afterCommitIntoLog, this);
    watching_ = true;
}

void Database::setBusyTimeout(int milliseconds)
{
    busyTimeout_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

std::string Database::errorText(const std::string& message) const
{
    const int system = db_ ? sqlite3_system_errno(db_) : 0;
    if (system == 0) return message;
    return message + " (" + std::strerror(system) + ")";
}

Database::~Database() { close(); }

void Database::close()
{
    if (!db_) {
        closeLook();
        return;
    }
    // Closing writes the log back into the file: never into one that is no longer this
    // connection's, nor from a log that is damaged.
    if (!replaced_ && watching_ && depth_ == 0) {
        try {
            // A commit that failed is settled before the session ends where it can be: else its
            // frames may come back for whoever opens the file next.
            if (failedCommitUnsettled_) settleFailedCommits();
            keepOwnFile(Moment::Closing);
        } catch (const FileReplaced&) {
            return;  // let go of already; what may be missing is noted
        } catch (const Error&) {  // NOLINT(bugprone-empty-catch): closed below as it is
        }
        if (!db_) return;
    }
    // (Its own reader first: the connection closing last in the process writes the log back.)
    closeLook();
    for (auto& [sql, list] : cache_)
        for (sqlite3_stmt* s : list) sqlite3_finalize(s);
    cache_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::closeWithoutWriteBack()
{
    replaced_ = true;
    dropConnection();
}

void Database::dropConnection()
{
    closeLook();
    if (!db_) return;
    // (A log nothing was ever written into is nothing to keep: SQLite, closing as usual, writes
    // nothing into the file from it, and removes it when no one else has the file open.)
    if (const QFileInfo log(path_ + QStringLiteral("-wal")); !log.exists() || log.size() > 0) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    for (auto& [sql, list] : cache_)
        for (sqlite3_stmt* s : list) sqlite3_finalize(s);
    cache_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    watching_ = false;
}

void Database::fail()
{
    failWith(std::string(), db_ ? errorText(sqlite3_errmsg(db_)) : "database is closed");
}

void Database::failWith(const std::string& prefix, const std::string& text)
{
    const int failure = failureOf(db_);
    // SQLite's verdict on what it read: nothing more of this connection's goes into the file.
    if (!replaced_ && db_ && watching_ && isDamage(failure)) refuseDamaged(failure, sqlite3_errmsg(db_));
    if (!replaced_ && db_ && watching_) {
        // A commit the look at the file refused, or a failure outside a transaction: what became
        // of the file, if anything, is why.
        const bool refused = commitRefused_;
        commitRefused_ = false;
        if (refused || depth_ == 0) keepOwnFile(Moment::BeforeRead);
        if (refused)
            throw Error(prefix + "the commit was refused, and nothing of it was kept: " + problem_.toStdString());
    }
    if (replaced_) throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    if (isReadFailure(failure)) throw ReadFailed(prefix + "disk I/O error");
    throw Error(prefix + text);
}

void Database::exec(const std::string& sql)
{
    if (!db_) fail();
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = errorText(message ? message : "error");
        sqlite3_free(message);
        failWith(std::string(), text);  // the statement itself is never shown to the user
    }
}

Query Database::query(const std::string& sql)
{
    if (!db_) fail();
    // A read, as a write, reads the database this connection opened or nothing.
    if (watching_ && depth_ == 0) keepOwnFile(Moment::BeforeRead);
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.empty()) {
        sqlite3_stmt* s = it->second.back();
        it->second.pop_back();
        return Query(*this, s, sql);
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        throw Error(errorText(sqlite3_errmsg(db_)));
    return Query(*this, s, sql);
}

void Database::giveBack(std::string sql, sqlite3_stmt* stmt)
{
    if (!db_) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto& list = cache_[std::move(sql)];
    if (list.size() < 4) list.push_back(stmt);
    else sqlite3_finalize(stmt);
}

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

Transaction::Transaction(Database& db) : db_(db)
{
    if (db_.depth_ == 0) {
        // The frames of a commit that failed are dropped first where that can be had at once;
        // else this transaction's commit is written over them.
        if (db_.failedCommitUnsettled_) db_.dropFailedCommitByCheckpoint();
        // Holding the write lock, the file and its log are looked at (no other connection writes
        // meanwhile); a look that opened the file anew begins again.
        do {
            db_.requireOwnFile();
            db_.exec("BEGIN IMMEDIATE");
        } while (db_.keepOwnFile(Database::Moment::BeforeWrite));
    } else {
        savepoint_ = "vq_sp" + std::to_string(++db_.savepointCounter_);
        db_.exec("SAVEPOINT " + savepoint_);
    }
    ++db_.depth_;
}

void Transaction::commit(const QString& name)
{
    if (done_) return;
    if (!savepoint_.empty()) {
        db_.exec("RELEASE " + savepoint_);
        done_ = true;
        --db_.depth_;
        return;
    }
    const std::int64_t generation = db_.generations_ ? db_.raiseGeneration() : 0;
    try {
        db_.commitOutermost();
    } catch (const CommitFateUnknown&) {
        done_ = true;  // rolled back already, as far as it could be
        --db_.depth_;
        throw;
    }
    done_ = true;
    --db_.depth_;
    // Written over the frames of an earlier commit that failed (a commit that raises the
    // generation writes at least one): that one can never come back.
    if (db_.generations_) db_.failedCommitUnsettled_ = false;
    db_.noteCommit(name, generation);
    // Committed into a file that is no longer as it was: its caller is told so. Anything else
    // that fails now is the next call's: the commit is made.
    try {
        db_.keepOwnFile(Database::Moment::AfterCommit);
    } catch (const FileReplaced& e) {
        throw e.withCommit(FileReplaced::Commit::FateUnknown, e.mayBeMissing());
    } catch (const Error&) {  // NOLINT(bugprone-empty-catch): told by the next call
    }
}

void Database::commitOutermost()
{
    commitRefused_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const int failure = failureOf(db_);
    const int code = failure & 0xff;
    // Refused before anything went into the log: by the look at the file (the commit hook), for a
    // lock or a deferred constraint; or SQLite's verdict on what it read. Told as such.
    if (commitRefused_ || code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_CONSTRAINT || isDamage(failure))
        failWith(std::string(), errorText(sqlite3_errmsg(db_)));
    // Any other failure may have come once the commit's frames were in the log (their sync, say):
    // SQLite rolled the commit back, and only a recovery could read those frames back.
    const std::string reason = errorText(sqlite3_errmsg(db_));
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Its frames may lie in the log beyond what the index lists, where a recovery would find them:
    // dropped now where that can be had at once, else written over by the next commit.
    failedCommitUnsettled_ = true;
    try {
        dropFailedCommitByCheckpoint();
    } catch (const FileReplaced&) {  // NOLINT(bugprone-empty-catch): let go of; the next call says so
    }
    throw CommitFateUnknown(reason);
}

bool Database::dropFailedCommitByCheckpoint()
{
    // Emptying the log waits for every reader of it: a moment only, as a report or a backup
    // reading the file may hold it for minutes.
    constexpr int kCheckpointWait = 250;
    sqlite3_busy_timeout(db_, kCheckpointWait);
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db_, busyTimeout_);
    if (rc == SQLITE_OK) {
        failedCommitUnsettled_ = false;
        inLogOnly_.clear();  // every commit is in the file itself now
        return true;
    }
    const int failure = failureOf(db_);
    if (isDamage(failure)) refuseDamaged(failure, sqlite3_errmsg(db_));
    return false;
}

bool Database::settleFailedCommits()
{
    if (!db_ || replaced_) return !failedCommitUnsettled_;
    // (Also with none known to this connection: another session's, ended before it could settle
    // its own, lies beyond the index just the same.)
    if (dropFailedCommitByCheckpoint()) return true;
    if (!generations_) return false;
    try {
        Transaction settling(*this);
        settling.commit();
        return true;
    } catch (const Error&) {
        return false;
    }
}

int Database::afterCommitIntoLog(void* database, sqlite3* db, const char* name, int frames)
{
    // A log shorter than at the last commit was begun anew, which SQLite does only once all of it
    // is written back into the file.
    auto* self = static_cast<Database*>(database);
    if (frames < self->logFrames_) self->inLogOnly_.clear();
    self->logFrames_ = frames;
    // As SQLite's own automatic checkpoint does, at the same length of the log; what it says of
    // the file is kept for the look after the commit.
    constexpr int kCheckpointFrames = 1000;
    if (frames < kCheckpointFrames) return SQLITE_OK;
    int logged = 0;
    int written = 0;
    if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &logged, &written) != SQLITE_OK) {
        if (isDamage(failureOf(db))) self->checkpointVerdict_ = failureOf(db);
    } else if (logged >= 0 && logged == written) {
        self->inLogOnly_.clear();
    }
    return SQLITE_OK;  // the commit is made whatever the checkpoint met
}

Transaction::~Transaction()
{
    if (done_) return;
    --db_.depth_;
    try {
        if (savepoint_.empty()) {
            db_.exec("ROLLBACK");
        } else {
            db_.exec("ROLLBACK TO " + savepoint_);
            db_.exec("RELEASE " + savepoint_);
        }
    } catch (const Error&) {
        // The connection is closing or broken; SQLite rolls back on close.
    }
}

}  // namespace vq::xapi::sql

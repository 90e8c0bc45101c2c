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

// What the header of the connection's database file says (its first 100 bytes): the change
// counter (bytes 24 to 27, big-endian), which grows whenever the file's first page is written,
// and the application id (bytes 68 to 71), which the ERP makes the file's identity number.
// Nothing when the file holds no database header. Read through the connection's own file handle:
// opening and closing the file here would drop the connection's locks on it.
struct Header {
    std::uint32_t changeCounter = 0;
    std::uint32_t applicationId = 0;
};

std::uint32_t bigEndian(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

std::optional<Header> headerOf(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return std::nullopt;
    unsigned char header[100];
    if (file->pMethods->xRead(file, header, sizeof header, 0) != SQLITE_OK) return std::nullopt;
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
    return Header{bigEndian(header + 24), bigEndian(header + 68)};
}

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

std::vector<QString> tablesIn(const QString& path)
{
    sqlite3* db = nullptr;
    std::vector<QString> tables;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* q = nullptr;
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, Database::kBusyTimeout);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &q, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(q)) == SQLITE_ROW)
            tables.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
    const std::string message = rc == SQLITE_DONE || !db ? std::string() : sqlite3_errmsg(db);
    sqlite3_finalize(q);
    sqlite3_close(db);
    if (rc != SQLITE_DONE) {
        const std::string problem = accessProblem(path);
        throw Error(problem.empty() ? "cannot open " + path.toStdString() + ": " + (db ? message : "out of memory")
                                    : problem);
    }
    return tables;
}

FileReplaced::FileReplaced(const QString& path, const QString& what)
    : Error("the file " + path.toStdString() + " was removed or replaced while it was open: " + what.toStdString()),
      path_(path)
{
}

Query::Query(Database& db, sqlite3_stmt* stmt, std::string sql)
    : db_(&db), stmt_(stmt), sql_(std::move(sql))
{
}

Query::Query(Query&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_))
{
    other.stmt_ = nullptr;
}

Query::~Query()
{
    if (stmt_) db_->giveBack(std::move(sql_), stmt_);
}

Query& Query::bind(int index, std::int64_t value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_->fail("bind");
    return *this;
}

Query& Query::bind(int index, const QString& text)
{
    return bind(index, text.toUtf8());
}

Query& Query::bind(int index, const QByteArray& utf8)
{
    if (sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_->fail("bind");
    return *this;
}

Query& Query::bindNull(int index)
{
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_->fail("bind");
    return *this;
}

bool Query::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->fail("step");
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
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? errorText(sqlite3_errmsg(db_)) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        const std::string problem = accessProblem(path);
        throw Error(problem.empty() ? "cannot open " + path.toStdString() + ": " + message : problem);
    }
    sqlite3_busy_timeout(db_, kBusyTimeout);
    try {
        // SQLite opens a file this user may only read for reading alone; every write would fail.
        if (sqlite3_db_readonly(db_, "main") == 1)
            throw Error("cannot open " + path.toStdString() + ": the file can only be read here (a read-only disk?)");
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32768;");
    } catch (const Error&) {
        close();  // a file that is no usable database is not left open
        // SQLite's words for a file or folder this user may not write are not the cause's.
        const std::string problem = accessProblem(path);
        if (!problem.empty()) throw Error(problem);
        throw;
    }
    rememberFile();
    // Every write, in a transaction or on its own, is refused at its commit when the file is no
    // longer this connection's.
    sqlite3_commit_hook(db_, &Database::refuseCommitElsewhere, this);
    watching_ = true;
}

int Database::refuseCommitElsewhere(void* database)
{
    auto* self = static_cast<Database*>(database);
    if (self->holdsOwnFile()) return 0;
    self->commitRefused_ = true;
    return 1;  // SQLite rolls the transaction back
}

void Database::rememberFile()
{
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) == 0) {
        device_ = std::uint64_t(st.st_dev);
        inode_ = std::uint64_t(st.st_ino);
        knownSize_ = std::int64_t(st.st_size);
    }
    log_.remember(path_);
    const std::optional<Header> header = headerOf(db_);
    changeCounter_ = header ? header->changeCounter : 0;
}

QString Database::whatBecameOfFile()
{
    int moved = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    struct stat st {};
    if (moved != 0 || ::stat(QFile::encodeName(path_).constData(), &st) != 0)
        return QStringLiteral("the file was removed or moved away");
    if (std::uint64_t(st.st_dev) != device_ || std::uint64_t(st.st_ino) != inode_)
        return QStringLiteral("another file was put in its place");
    if (const QString log = log_.whatChanged(); !log.isEmpty()) return log;
    // A database file never gets shorter (the ERP never shrinks one): one that did was cut.
    if (std::int64_t(st.st_size) < knownSize_)
        return QStringLiteral("the file was cut short (to %1 of the %2 bytes it held)").arg(st.st_size).arg(knownSize_);
    std::optional<Header> header = headerOf(db_);
    if (header && header->changeCounter < changeCounter_) header = headerOf(db_);  // not read while written
    // (A new database may be empty while its log holds it.)
    if (!header && (st.st_size > 0 || changeCounter_ != 0)) return QStringLiteral("the file holds no database any more");
    if (header && header->changeCounter < changeCounter_)
        return QStringLiteral("an older copy of the database was put over it");
    if (header && fileId_ != 0 && header->applicationId != fileId_)
        return QStringLiteral("another database was copied over it");
    if (header) changeCounter_ = std::max(changeCounter_, header->changeCounter);
    knownSize_ = std::max(knownSize_, std::int64_t(st.st_size));
    return {};
}

std::uint32_t Database::fileIdInHeader() const
{
    const std::optional<Header> header = headerOf(db_);
    return header ? header->applicationId : 0;
}

void Database::letGoOfFile()
{
    // Nothing more goes into any file, and the log of what was written before goes too: beside the
    // file now at the path it would be taken for that file's and written into it when that is
    // next opened. (SQLite writes nothing back into a file that moved; an overwritten one's log is
    // not written over the new content either.) A log at the path that is not this connection's
    // is another connection's, and stays.
    replaced_ = true;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::vector<QString> ownLog;
    for (const char* part : {"-wal", "-shm"})
        if (log_.isOwn(path_ + QLatin1String(part))) ownLog.push_back(path_ + QLatin1String(part));
    close();
    for (const QString& file : ownLog) QFile::remove(file);
}

void Database::requireOwnFile()
{
    if (replaced_) throw FileReplaced(path_, problem_);
    if (!db_) return;
    if (holdsOwnFile()) return;
    letGoOfFile();
    throw FileReplaced(path_, problem_);
}

void Database::setBusyTimeout(int milliseconds)
{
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
    if (!db_) return;
    // Closing writes the log back into the file: never into one that is no longer this
    // connection's.
    if (!replaced_ && watching_ && !holdsOwnFile()) {
        letGoOfFile();
        return;
    }
    for (auto& [sql, list] : cache_)
        for (sqlite3_stmt* s : list) sqlite3_finalize(s);
    cache_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::fail(const std::string& what)
{
    // A statement that failed on a file no longer this connection's (read half from a copy put
    // over it, say) failed for that reason.
    if (!replaced_ && db_ && (commitRefused_ || (watching_ && !holdsOwnFile()))) letGoOfFile();
    if (replaced_) throw FileReplaced(path_, problem_);
    throw Error(what + ": " + (db_ ? errorText(sqlite3_errmsg(db_)) : "database is closed"));
}

void Database::exec(const std::string& sql)
{
    if (!db_) fail("exec");
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = errorText(message ? message : "error");
        sqlite3_free(message);
        if (!replaced_ && (commitRefused_ || (watching_ && !holdsOwnFile()))) fail("exec");
        throw Error(text);  // the statement itself is never shown to the user
    }
}

Query Database::query(const std::string& sql)
{
    if (!db_) fail("prepare");
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.empty()) {
        sqlite3_stmt* s = it->second.back();
        it->second.pop_back();
        return Query(*this, s, sql);
    }
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        throw Error(std::string("prepare: ") + errorText(sqlite3_errmsg(db_)));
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
        db_.requireOwnFile();
        db_.exec("BEGIN IMMEDIATE");
    } else {
        savepoint_ = "vq_sp" + std::to_string(++db_.savepointCounter_);
        db_.exec("SAVEPOINT " + savepoint_);
    }
    ++db_.depth_;
}

void Transaction::commit()
{
    if (done_) return;
    if (savepoint_.empty()) db_.exec("COMMIT");
    else db_.exec("RELEASE " + savepoint_);
    done_ = true;
    --db_.depth_;
    // Committed into a file the path no longer names: not done as far as its caller can tell.
    if (savepoint_.empty()) db_.requireOwnFile();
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

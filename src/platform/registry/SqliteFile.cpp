#include "platform/registry/SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <map>
#include <mutex>
#include <unistd.h>

namespace vq::reg::detail {

namespace {

QString& failureText()
{
    thread_local QString text;
    return text;
}

QString& verdictWordsText()
{
    thread_local QString words;
    return words;
}

bool& failureIsLock()
{
    thread_local bool lock = false;
    return lock;
}

// The connections SQLite gave a verdict through (see verdictOn()).
std::mutex verdictsMutex;
std::map<sqlite3*, Verdict>& verdicts()
{
    static std::map<sqlite3*, Verdict> connections;
    return connections;
}

Verdict verdictOf(int extendedCode)
{
    if (extendedCode == SQLITE_IOERR_SHORT_READ) return Verdict::LogCut;
    const int code = extendedCode & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Verdict::Damaged : Verdict::None;
}

int& lockWait()
{
    static int milliseconds = 5000;
    return milliseconds;
}

// A new file is made readable by its owner only before SQLite opens it (SQLite gives its
// journal files the same mode).
// False (the reason noted) when the file neither exists nor can be made.
bool createPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno == EEXIST) return true;
    const int error = errno;
    // No such file or directory: the folder is what is missing, and the reason it is, is what to tell.
    QString folder = QFileInfo(path).absolutePath();
    if (error == ENOENT && !QFileInfo(folder).isDir()) {
        QString parent = folder;
        while (!QFileInfo(parent).isDir() && parent != QFileInfo(parent).absolutePath())
            parent = QFileInfo(parent).absolutePath();
        const bool writable = ::access(QFile::encodeName(parent).constData(), W_OK | X_OK) == 0;
        noteFailure(writable ? QStringLiteral("the folder %1 does not exist").arg(folder)
                             : QStringLiteral("the folder %1 does not exist, and %2 cannot be written by this user")
                                   .arg(folder, parent));
        return false;
    }
    noteFailure(QStringLiteral("the file cannot be created: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
    return false;
}

}  // namespace

QString lastFailure() { return failureText(); }
QString verdictWords() { return verdictWordsText(); }
bool lastFailureIsLock() { return failureIsLock(); }
void clearFailure()
{
    failureText().clear();
    failureIsLock() = false;
}
void noteFailure(sqlite3* db)
{
    failureText() = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    failureIsLock() = db && (sqlite3_errcode(db) & 0xFF) == SQLITE_BUSY;
    const Verdict verdict = db ? verdictOf(sqlite3_extended_errcode(db)) : Verdict::None;
    if (verdict == Verdict::None) return;
    verdictWordsText() = failureText();
    // (Whether the file itself or only its log is damaged is the store's to find: see Registry.cpp.)
    failureText() = (verdict == Verdict::LogCut
                         ? QStringLiteral("its log was cut short while Vequant was running (%1); settings written "
                                          "shortly before may be lost")
                         : QStringLiteral("SQLite reads it, with its log, as damaged (%1); settings written shortly "
                                          "before may be lost"))
                        .arg(failureText());
    const std::lock_guard lock(verdictsMutex);
    Verdict& noted = verdicts()[db];
    noted = std::max(noted, verdict);
}

Verdict verdictOn(sqlite3* db)
{
    const std::lock_guard lock(verdictsMutex);
    const auto it = db ? verdicts().find(db) : verdicts().end();
    return it == verdicts().end() ? Verdict::None : it->second;
}
void noteFailure(const QString& reason)
{
    failureText() = reason;
    failureIsLock() = false;
}
int lockWaitMilliseconds() { return lockWait(); }
void setLockWaitMilliseconds(int milliseconds) { lockWait() = milliseconds; }

Statement::Statement(sqlite3* db, const char* sql)
{
    if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        noteFailure(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        ok_ = false;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, long long value)
{
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) ok_ = false;
    return *this;
}

Statement& Statement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (stmt_ && sqlite3_bind_text(stmt_, index, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT) != SQLITE_OK)
        ok_ = false;
    return *this;
}

Statement& Statement::bind(int index, const QByteArray& blob)
{
    // An empty blob is still a blob, never NULL: an empty value is a value.
    static const char empty = 0;
    const char* data = blob.isEmpty() ? &empty : blob.constData();
    if (stmt_ && sqlite3_bind_blob(stmt_, index, data, static_cast<int>(blob.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        ok_ = false;
    return *this;
}

bool Statement::step()
{
    if (!stmt_ || !ok_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        ok_ = false;
        noteFailure(sqlite3_db_handle(stmt_));
    }
    return false;
}

bool Statement::exec()
{
    step();
    return ok_;
}

long long Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

QString Statement::text(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, column));
}

QByteArray Statement::blob(int column) const
{
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(p, sqlite3_column_bytes(stmt_, column));
}

SqliteFile::SqliteFile(const QString& path, bool create)
{
    if (create && !createPrivateFile(path)) return;
    const QByteArray name = path.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        noteFailure(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Two copies of the program may share the file: wait for the other writer a while.
    sqlite3_busy_timeout(db_, lockWait());
}

// Closed with sqlite3_close_v2: a statement of a caller still in scope (the write that found the
// log damaged) does not keep the connection, and with it the log's index, open behind the next
// connection, which would then read the index of a log that is no more.
SqliteFile::~SqliteFile()
{
    if (verdictOn(db_) != Verdict::None) closeWithoutWriteBack();
    sqlite3_close_v2(db_);
}

void SqliteFile::closeWithoutWriteBack()
{
    if (!db_) return;
    // (A log nothing was ever written into is nothing to keep: SQLite, closing as usual, writes
    // nothing into the file from it, and removes it when no one else has the file open.)
    const char* file = sqlite3_db_filename(db_, "main");
    if (const QFileInfo log(QString::fromUtf8(file ? file : "") + QStringLiteral("-wal"));
        !file || !log.exists() || log.size() > 0) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        int keep = 1;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    sqlite3_close_v2(db_);
    {
        const std::lock_guard lock(verdictsMutex);
        verdicts().erase(db_);
    }
    db_ = nullptr;
}

bool SqliteFile::execute(const char* sql)
{
    if (!db_) return false;  // the failure to open is the reason, and noted already
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteFailure(db_);
    return false;
}

WriteTransaction::WriteTransaction(SqliteFile& file) : file_(file)
{
    nested_ = file_.isOpen() && sqlite3_get_autocommit(file_.handle()) == 0;
    begun_ = file_.execute(nested_ ? "SAVEPOINT one_write" : "BEGIN IMMEDIATE");
}

// Rolls back the transaction (or, nested in another, its savepoint), keeping the reason of the
// failure that led here.
static void rollBack(SqliteFile& file, bool nested)
{
    const QString reason = lastFailure();
    const bool lock = lastFailureIsLock();
    file.execute(nested ? "ROLLBACK TO one_write; RELEASE one_write" : "ROLLBACK");
    noteFailure(reason);
    failureIsLock() = lock;
}

WriteTransaction::~WriteTransaction()
{
    if (begun_ && !done_) rollBack(file_, nested_);
}

bool WriteTransaction::commit()
{
    if (!begun_ || done_) return false;
    done_ = true;
    if (file_.execute(nested_ ? "RELEASE one_write" : "COMMIT")) return true;
    const bool mayBeInLog = !nested_ && commitMayBeInLog(file_.handle());
    rollBack(file_, nested_);
    if (mayBeInLog) settleFailedCommit(file_);
    return false;
}

bool commitMayBeInLog(sqlite3* db)
{
    const int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_OK;
    return (code == SQLITE_IOERR || code == SQLITE_FULL) && verdictOf(sqlite3_extended_errcode(db)) == Verdict::None;
}

void settleFailedCommit(SqliteFile& file)
{
    // Its frames may lie in the log beyond what the index lists, where a recovery would list them
    // again: dropped now by a checkpoint that empties the log (a moment's wait for readers), the
    // commit is not kept; else the next write goes over them, and until then its fate is unknown.
    const QString reason = lastFailure();
    sqlite3_busy_timeout(file.handle(), 250);
    const bool dropped = sqlite3_wal_checkpoint_v2(file.handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(file.handle(), lockWait());
    noteFailure(dropped ? reason
                        : QStringLiteral("%1; it may have been written all the same: whether it was is told by the store "
                                         "once it is written again")
                              .arg(reason));
}

}  // namespace vq::reg::detail

// How a connection of the ERP looks at its database file and its log, and what it does with what
// it finds (Sqlite.h says the rules): goes on, writes its log back and opens the file anew, or lets
// go of the file and names what may be missing from it. Nothing here renames, moves, removes or
// truncates a file.

#include "platform/xapi/engine/Sqlite.h"

#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace vq::xapi::sql {

namespace {

constexpr int kReopenAttempts = 20;
// How long the look at what the file holds waits for a lock it needs (an index being rebuilt,
// say) before it says it cannot tell.
constexpr int kLookTimeout = 200;

const QString kWentBack = QStringLiteral("it went back to an earlier state of itself (a copy of it was restored over it)");

// What SQLite's verdict says of the file, in the user's words.
QString verdictText(int failure, const std::string& message, const QString& walPath)
{
    const QString words = QString::fromStdString(message);
    if ((failure & 0xff) == SQLITE_NOTADB) return QStringLiteral("the file holds no database any more (%1)").arg(words);
    if (failure == SQLITE_IOERR_SHORT_READ)
        return QStringLiteral("its log %1 ends before the commits its index lists (%2)").arg(walPath, words);
    return QStringLiteral("it reads as damaged (%1)").arg(words);
}

}  // namespace

FileReplaced::FileReplaced(const QString& path, Cause cause, const QString& what, QStringList mayBeMissing, Commit commit)
    : Error((cause == Cause::LogDamaged ? "the log of the file " + path.toStdString() + " was damaged while it was open: "
             : cause == Cause::WentBack ? "the file " + path.toStdString() + " went back to an earlier state while it was open: "
             : cause == Cause::Damaged  ? "the file " + path.toStdString() + " was found damaged: "
                                        : "the file " + path.toStdString() + " was removed or replaced while it was open: ") +
            what.toStdString()),
      path_(path), cause_(cause), what_(what), mayBeMissing_(std::move(mayBeMissing)), commit_(commit)
{
}

void Database::refuseDamaged(int failure, const std::string& message)
{
    problem_ = verdictText(failure, message, log_.walPath());
    if (db_ && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A log cut short under a read: the file is the one opened; what only the log held is lost.
    const bool onlyTheLog = failure == SQLITE_IOERR_SHORT_READ;
    cause_ = onlyTheLog ? FileReplaced::Cause::LogDamaged : FileReplaced::Cause::Damaged;
    letGoOfFile(!onlyTheLog);
    throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
}

void Database::rememberFile()
{
    file_ = identityOf(path_);
    log_.remember(path_);
}

QString Database::whatBecameOfFile()
{
    // Only what is sure is told: the file at the path is not the one opened. What a file holds
    // is SQLite's to say, with its log (a file alone may be behind its log, or shorter than its
    // pages, while a checkpoint runs or after one was cut off).
    int moved = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    const std::optional<FileIdentity> now = identityOf(path_);
    if (!now) return QStringLiteral("the file was removed or moved away");
    if (moved == 0 && now == file_) return {};
    const QString other = lookAtFile().other;
    return QStringLiteral("another file was put in its place") + (other.isEmpty() ? QString() : "; " + other);
}

Database::Holding Database::lookAtFile() const
{
    if (!whatFileHolds_) return {};
    // Read as SQLite reads the database, with its log, through a connection of its own: never
    // from pages this connection keeps. Read only: it writes nothing, and it gives up (telling
    // nothing) rather than wait long for a lock. The connection is kept from one look to the next
    // (its schema read once) while the file at the path is the one it opened, and drops every page
    // it read before each look.
    if (look_ && identityOf(path_) != file_) closeLook();
    if (!look_) look_ = std::make_unique<LookConnection>(path_, kLookTimeout);
    if (!look_->db) {
        closeLook();
        return {{}, SQLITE_CANTOPEN};
    }
    sqlite3_db_release_memory(look_->db);
    Holding holding = whatFileHolds_(look_->db);
    if ((holding.failure & 0xff) == SQLITE_CORRUPT && failureOf(look_->db) == SQLITE_IOERR_READ)
        holding.failure = SQLITE_IOERR_READ;
    // (Another file at the path is looked at once, by a connection that does not stay; so is one
    // that failed, its last errors not carried into the next look.)
    if (holding.failure != 0 || identityOf(path_) != file_) closeLook();
    return holding;
}

void Database::closeLook() const { look_.reset(); }

void Database::requireThisDatabaseInFile()
{
    if (replaced_) throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    if (!db_ || !watching_) return;
    const Holding holding = lookAtFile();
    // (A reader opened since this connection's log was removed reads the index of a log it cannot
    // see: short, and that says nothing of the file. The log, still open here, is written back.)
    if (holding.failure == SQLITE_IOERR_SHORT_READ && log_.logGoneFromPath()) return;
    if (isDamage(holding.failure)) refuseDamaged(holding.failure, sqlite3_errstr(holding.failure));
    if (holding.other.isEmpty()) return;
    refuseReplacedFile(holding.other);
}

std::optional<std::int64_t> Database::generationInFile()
{
    static const std::string sql = "SELECT n FROM vq_file_generation";
    // A file without the table is at generation 0: an earlier state of it.
    const auto noTable = [&] { return std::string_view(sqlite3_errmsg(db_)).starts_with("no such table"); };
    sqlite3_stmt* s = nullptr;
    if (auto& list = cache_[sql]; !list.empty()) {
        s = list.back();
        list.pop_back();
    } else if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        return noTable() ? std::optional<std::int64_t>(0) : std::nullopt;
    }
    std::optional<std::int64_t> generation;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) generation = sqlite3_column_int64(s, 0);
    else if (rc == SQLITE_DONE || noTable()) generation = 0;
    sqlite3_reset(s);
    cache_[sql].push_back(s);
    return generation;
}

void Database::keepGenerations()
{
    bool there = false;
    {
        auto q = query("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'vq_file_generation'");
        there = q.step() && q.integer(0) > 0;
    }
    if (!there) {
        Transaction made(*this);
        exec("CREATE TABLE IF NOT EXISTS vq_file_generation (n INTEGER NOT NULL)");
        exec("INSERT INTO vq_file_generation (n) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM vq_file_generation)");
        made.commit();
    }
    generationSeen_ = generationInFile().value_or(0);
    generations_ = true;
}

std::int64_t Database::raiseGeneration()
{
    // (A copy of the file from before generations were kept, restored over it, has no table yet.)
    exec("CREATE TABLE IF NOT EXISTS vq_file_generation (n INTEGER NOT NULL)");
    {
        auto q = query("UPDATE vq_file_generation SET n = n + 1 RETURNING n");
        if (q.step()) return q.integer(0);
    }
    auto q = query("INSERT INTO vq_file_generation (n) VALUES (?) RETURNING n");
    q.bind(1, generationSeen_ + 1);
    if (!q.step()) fail();
    return q.integer(0);
}

void Database::keepWentBack(Moment moment, std::int64_t generation)
{
    // Another company's database put over the file with this file's header reads as this one gone
    // back: what the file holds is told, and the connection lets go of it as of a file replaced
    // (nothing of its log goes into it, at a write or as it closes).
    const Holding holding = lookAtFile();
    if (isDamage(holding.failure)) refuseDamaged(holding.failure, sqlite3_errstr(holding.failure));
    if (!holding.other.isEmpty()) {
        problem_ = holding.other;
        cause_ = FileReplaced::Cause::Replaced;
        if (moment == Moment::BeforeWrite) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        letGoOfFile(true);
        throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    }
    // The file is still a whole database, written through SQLite: the connection goes on with it
    // as it is now, and notes what of its commits may be missing; a write is refused so.
    noteWentBack(generation);
    if (moment != Moment::BeforeWrite) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw FileReplaced(path_, FileReplaced::Cause::WentBack, kWentBack, mayBeMissing_);
}

void Database::noteWentBack(std::int64_t generation)
{
    for (const Acknowledged& commit : acknowledged_) {
        if (commit.generation <= generation || mayBeMissing_.contains(commit.name)) continue;
        mayBeMissing_ << commit.name;
        whyMayBeMissing_ = QStringLiteral("file %1: %2").arg(path_, kWentBack);
    }
    std::erase_if(acknowledged_, [&](const Acknowledged& commit) { return commit.generation > generation; });
    std::erase_if(inLogOnly_, [&](const Acknowledged& commit) { return commit.generation > generation; });
    generationSeen_ = generation;
}

int Database::refuseCommitElsewhere(void* database)
{
    // Called holding the write lock, before the commit is written.
    auto* self = static_cast<Database*>(database);
    QString problem = self->whatBecameOfFile();
    if (problem.isEmpty()) {
        const DatabaseLog::Look look = self->log_.look();
        // Through a removed index, or into a removed log, the commit goes where this connection
        // writes it back from; through an index another connection does not use, it would be
        // written over.
        using F = DatabaseLog::Finding;
        if (look.finding == F::Sound || look.finding == F::IndexGone || look.finding == F::LogGone) return 0;
        problem = look.what;
    }
    self->problem_ = problem;
    self->commitRefused_ = true;
    return 1;  // SQLite rolls the transaction back
}

void Database::requireOwnFile()
{
    if (replaced_) throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    keepOwnFile(Moment::BeforeRead);
}

void Database::refuseReplacedFile(const QString& what)
{
    if (replaced_) throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    problem_ = what;
    cause_ = FileReplaced::Cause::Replaced;
    // The transaction open is dropped with the connection; nothing is written back.
    letGoOfFile(true);
    throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
}

bool Database::keepOwnFile(Moment moment)
{
    if (replaced_) throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    if (!db_ || !watching_) return false;
    const bool inTransaction = moment == Moment::BeforeWrite;
    const bool afterCommit = moment == Moment::AfterCommit;
    const auto rollBack = [&] {
        if (inTransaction) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    if (const QString problem = whatBecameOfFile(); !problem.isEmpty()) {
        problem_ = problem;
        cause_ = FileReplaced::Cause::Replaced;
        rollBack();
        // Nothing more goes into any file; the files at the path are left as they are.
        letGoOfFile(true);
        throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
    }
    // SQLite's verdict, met by its checkpoint after a commit.
    if (const int verdict = std::exchange(checkpointVerdict_, 0); verdict != 0) refuseDamaged(verdict, sqlite3_errstr(verdict));
    // Before the connection writes its log back into the file as it closes, the file is looked at
    // for the company it holds, as SQLite reads it apart from this connection: another company's
    // database there, or one SQLite reads as damaged, receives nothing.
    if (moment == Moment::Closing) requireThisDatabaseInFile();
    const DatabaseLog::Look look = log_.look();
    using F = DatabaseLog::Finding;
    if (look.finding == F::Sound) {
        // The file's generation number, read holding the write lock (before a write, and as the
        // connection closes).
        std::optional<std::int64_t> generation;
        if (generations_ && inTransaction) generation = generationInFile();
        if (generations_ && moment == Moment::Closing &&
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            generation = generationInFile();
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (generation) {
            if (*generation < generationSeen_) keepWentBack(moment, *generation);
            generationSeen_ = std::max(generationSeen_, *generation);
        }
        return false;
    }
    problem_ = look.what;
    rollBack();
    const bool logWhole = look.logWhole() || (look.finding == F::LogGone && !log_.indexAtPathIsOther()) ||
                          inLogOnly_.empty();
    if (!logWhole) {
        cause_ = FileReplaced::Cause::LogDamaged;
        letGoOfFile(false);
        if (moment == Moment::Closing) return false;
        throw FileReplaced(path_, cause_, problem_, mayBeMissing_,
                           afterCommit ? FileReplaced::Commit::FateUnknown : FileReplaced::Commit::NotMade);
    }
    // The log is whole: what it holds goes into the file through this connection, where no other
    // index has taken over (that one lists it already), and the file is opened anew.
    if (look.finding == F::IndexGone || look.finding == F::LogGone) writeLogBack(SQLITE_CHECKPOINT_FULL);
    if (moment == Moment::Closing) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return false;
    }
    if (!mayReconnect()) {
        if (inTransaction) throw Error("nothing was written: " + problem_.toStdString() + "; try again");
        return false;
    }
    reconnect();
    // A commit made through an index that another connection had replaced meanwhile is not in
    // the index that connection uses.
    if (afterCommit && look.finding == F::IndexReplaced)
        throw FileReplaced(path_, FileReplaced::Cause::LogDamaged, problem_, {}, FileReplaced::Commit::FateUnknown);
    return true;
}

bool Database::writeLogBack(int mode)
{
    int logged = 0;
    int written = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", mode, &logged, &written);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        const int failure = failureOf(db_);
        if (isDamage(failure)) refuseDamaged(failure, sqlite3_errmsg(db_));
        return false;
    }
    const bool whole = logged >= 0 && logged == written;
    if (whole) inLogOnly_.clear();  // every commit is in the file itself now
    return whole;
}

void Database::reconnect()
{
    dropConnection();
    // Opening reads the schema, which may meet the index while another connection has it rebuilt:
    // tried again for a moment before the session gives up.
    for (int attempt = 1;; ++attempt) {
        try {
            connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
            return;
        } catch (const Error& e) {
            if (attempt < kReopenAttempts) {
                QThread::msleep(25);
                continue;
            }
            // SQLite cannot read the file as a database now: the session says so at every call
            // from now on, and writes nothing.
            problem_ = QStringLiteral("it cannot be opened again: %1").arg(QString::fromStdString(e.what()));
            cause_ = FileReplaced::Cause::Replaced;
            replaced_ = true;
            throw FileReplaced(path_, cause_, problem_, mayBeMissing_);
        }
    }
}

void Database::letGoOfFile(bool everything)
{
    // Nothing more goes into any file, and nothing is written back from the log as the connection
    // closes: no checkpoint, the log and its index left where they are. The files at the path stay
    // as they are, whatever they now hold: SQLite's own recovery, or an administrator, takes it
    // from there.
    for (const Acknowledged& commit : everything ? acknowledged_ : inLogOnly_)
        if (!mayBeMissing_.contains(commit.name)) mayBeMissing_ << commit.name;
    // (What the file was found to be when the session let go of it is the last word on it.)
    if (!mayBeMissing_.isEmpty()) whyMayBeMissing_ = QStringLiteral("file %1: %2").arg(path_, problem_);
    closeWithoutWriteBack();
}

void Database::noteCommit(const QString& name, std::int64_t generation)
{
    generationSeen_ = std::max(generationSeen_, generation);
    if (name.isEmpty()) return;
    acknowledged_.push_back({name, generation});
    inLogOnly_.push_back({name, generation});
}

}  // namespace vq::xapi::sql

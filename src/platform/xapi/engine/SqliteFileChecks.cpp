// How a connection of the ERP looks at its database file and its log, and what it does with what
// it finds (Sqlite.h says the rules): goes on, writes its log back and opens the file anew, or lets
// go of the file and names what may be missing from it. Nothing here removes or truncates a file.

#include "platform/xapi/engine/Sqlite.h"

#include "platform/runtime/LogIndexGuard.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace vq::xapi::sql {

namespace {

constexpr int kReopenAttempts = 20;

const QString kWentBack = QStringLiteral("it went back to an earlier state of itself (a copy of it was restored over it)");


// What the header of the connection's database file says (its first 100 bytes): the page size
// (bytes 16 and 17), the change counter (bytes 24 to 27), which grows whenever the file's first
// page is written, the number of pages (bytes 28 to 31, valid while bytes 92 to 95 repeat the
// change counter), and the application id (bytes 68 to 71), which the ERP makes the file's
// identity number. Nothing when the file holds no database header. Read through the connection's
// own file handle: opening and closing the file here would drop the connection's locks on it.
struct Header {
    std::uint32_t changeCounter = 0;
    std::uint32_t applicationId = 0;
    std::int64_t bytes = 0;  // what the pages it counts take; 0 when the count is not valid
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
    const std::uint32_t pageSize = std::uint32_t(header[16]) << 8 | header[17];
    const std::uint32_t counter = bigEndian(header + 24);
    const bool countValid = bigEndian(header + 92) == counter;
    return Header{counter, bigEndian(header + 68),
                  countValid ? std::int64_t(pageSize == 1 ? 65536 : pageSize) * bigEndian(header + 28) : 0};
}

std::optional<struct stat> statOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return st;
}

constexpr std::uint32_t kNoFrame = std::numeric_limits<std::uint32_t>::max();

// The name a connection's own log is moved aside to, beside the file that replaced its database.
QString asideName(const QString& logFile)
{
    return logFile + QStringLiteral(".of-replaced-file-") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
}

}  // namespace

FileReplaced::FileReplaced(const QString& path, const QString& what, QStringList mayBeMissing, bool onlyTheLog,
                           Commit commit, bool wentBack)
    : Error((onlyTheLog ? "the log of the file " + path.toStdString() + " was damaged while it was open: "
             : wentBack ? "the file " + path.toStdString() + " went back to an earlier state while it was open: "
                        : "the file " + path.toStdString() + " was removed or replaced while it was open: ") +
            what.toStdString()),
      path_(path), what_(what), mayBeMissing_(std::move(mayBeMissing)), onlyTheLog_(onlyTheLog), commit_(commit),
      wentBack_(wentBack)
{
}

void Database::rememberFile()
{
    if (const auto st = statOf(path_)) {
        device_ = std::uint64_t(st->st_dev);
        inode_ = std::uint64_t(st->st_ino);
    }
    log_.remember(path_, db_);
    // (Grown back while the connection was being opened: what it read then is not relied on.)
    regrowthsSeen_ = 0;
    const std::optional<Header> header = headerOf(db_);
    changeCounter_ = header ? header->changeCounter : 0;
    readCounter_ = log_.firstPageCounter(db_).value_or(changeCounter_);
}

QString Database::whatBecameOfFile(bool underLock)
{
    int moved = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    std::optional<struct stat> st = statOf(path_);
    if (!st) return QStringLiteral("the file was removed or moved away");
    // (A file at the path once this one moved is another file, whatever it holds.)
    if (moved != 0 || std::uint64_t(st->st_dev) != device_ || std::uint64_t(st->st_ino) != inode_) {
        const QString other = otherDatabaseInFile();
        return QStringLiteral("another file was put in its place") + (other.isEmpty() ? QString() : "; " + other);
    }
    std::optional<Header> header = headerOf(db_);
    // Read again what may have been read while another connection wrote the file back from the
    // log: its first page first, with a new page count and counter, then the pages after it.
    for (int wait = 0; wait < 40 && header &&
                       (header->changeCounter < changeCounter_ || std::int64_t(st->st_size) < header->bytes);
         ++wait) {
        QThread::msleep(5);
        header = headerOf(db_);
        st = statOf(path_);
        if (!st) return QStringLiteral("the file was removed or moved away");
    }
    // (A new database may be empty while its log holds it.)
    if (!header && (st->st_size > 0 || changeCounter_ != 0)) return QStringLiteral("the file holds no database any more");
    if (!header) return {};
    // A database file never holds fewer bytes than its pages (another program's VACUUM makes it
    // shorter, and its header says so).
    if (std::int64_t(st->st_size) < header->bytes)
        return QStringLiteral("the file was cut short (to %1 of the %2 bytes of its pages)").arg(st->st_size).arg(header->bytes);
    // A header that went back, or carries another identity number, may be another database's:
    // what the file holds, when it can be read, is told rather than guessed.
    const auto namedOr = [&](const QString& guess) {
        const QString other = otherDatabaseInFile();
        return other.isEmpty() ? guess : other;
    };
    if (header->changeCounter < changeCounter_) return namedOr(QStringLiteral("an older copy of the database was put over it"));
    if (fileId_ != 0 && header->applicationId != fileId_) return namedOr(QStringLiteral("another database was copied over it"));
    changeCounter_ = std::max(changeCounter_, header->changeCounter);
    // (An index grown back under a statement, or being rebuilt, says nothing of the log: the look
    // at the log tells.)
    const std::optional<LogIndex> before = underLock && logindex::cutsSeen(db_) == regrowthsSeen_ ? log_.index(db_) : std::nullopt;
    if (before) {
        // (A log that cannot be read where its index says is damaged: the look at the log tells.)
        bool unreadable = false;
        const std::optional<std::uint32_t> logged = log_.firstPageCounter(db_, &unreadable);
        // Only an index read whole and unchanged says where the log holds the first page: one cut
        // or written over while it was read lists nothing, and the page is not in the file's
        // older state for that (the look at the log tells of the index).
        const std::optional<LogIndex> after = log_.index(db_);
        const bool steady = logindex::cutsSeen(db_) == regrowthsSeen_ && after && after->frames == before->frames &&
                            after->salts == before->salts && after->lastChecksum == before->lastChecksum;
        if (!steady || unreadable) return {};
        const std::uint32_t read = logged.value_or(header->changeCounter);
        if (read < readCounter_) return namedOr(QStringLiteral("an older copy of the database was put over it"));
        readCounter_ = read;
    }
    return {};
}

QString Database::otherDatabaseInFile() const
{
    if (!whatFileHolds_) return {};
    // Opened apart and immutable: no lock is taken, no log or index read or made, nothing
    // written; the connection's own locks on the file stay (SQLite shares them per file).
    const QByteArray uri = QUrl::fromLocalFile(path_).toEncoded() + "?immutable=1";
    sqlite3* file = nullptr;
    QString what;
    if (sqlite3_open_v2(uri.constData(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK)
        what = whatFileHolds_(file);
    sqlite3_close_v2(file);
    return what;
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
    {
        auto q = query("UPDATE vq_file_generation SET n = n + 1 RETURNING n");
        if (q.step()) return q.integer(0);
    }
    auto q = query("INSERT INTO vq_file_generation (n) VALUES (?) RETURNING n");
    q.bind(1, generationSeen_ + 1);
    if (!q.step()) fail("generation");
    return q.integer(0);
}

void Database::keepWentBack(Moment moment, std::int64_t generation)
{
    // Another company's database put over the file with this file's header reads as this one gone
    // back: what the file holds is told, and the connection lets go of it as of a file replaced
    // (nothing of its log goes into it, at a write or as it closes).
    if (const QString other = otherDatabaseInFile(); !other.isEmpty()) {
        problem_ = other;
        if (moment == Moment::BeforeWrite) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        letGoOfFile(true, true);
        throw FileReplaced(path_, problem_, mayBeMissing_, false);
    }
    // The file is still a whole database, written through SQLite: the connection goes on with it
    // as it is now, and notes what of its commits may be missing; a write is refused so.
    noteWentBack(generation);
    if (moment != Moment::BeforeWrite) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw FileReplaced(path_, kWentBack,
                       mayBeMissing_, false, FileReplaced::Commit::NotMade, true);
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

std::uint32_t Database::fileIdInHeader() const
{
    const std::optional<Header> header = headerOf(db_);
    return header ? header->applicationId : 0;
}

int Database::refuseCommitElsewhere(void* database)
{
    // Called holding the write lock, before the commit is written: the log is looked at whole.
    auto* self = static_cast<Database*>(database);
    // What the transaction read through an index grown back under it may be older than the log.
    if (logindex::cutsSeen(self->db_) != self->regrowthsSeen_) {
        self->problem_ = QStringLiteral("its log index %1 was cut while it was read").arg(self->log_.shmPath());
        self->commitRefused_ = true;
        return 1;
    }
    QString problem = self->whatBecameOfFile(true);
    if (problem.isEmpty()) {
        const DatabaseLog::Look look = self->log_.look(self->db_, true);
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
    if (replaced_) throw FileReplaced(path_, problem_, mayBeMissing_, false);
    keepOwnFile(Moment::BeforeRead);
}

void Database::refuseReplacedFile(const QString& what)
{
    if (replaced_) throw FileReplaced(path_, problem_, mayBeMissing_, false);
    problem_ = what;
    // The transaction open is dropped with the connection; nothing is written back.
    letGoOfFile(true, true);
    throw FileReplaced(path_, problem_, mayBeMissing_, false);
}

bool Database::keepOwnFile(Moment moment)
{
    if (replaced_) throw FileReplaced(path_, problem_, mayBeMissing_, false);
    if (!db_ || !watching_) return false;
    const bool inTransaction = moment == Moment::BeforeWrite;
    const bool afterCommit = moment == Moment::AfterCommit;
    const auto rollBack = [&] {
        if (inTransaction) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    if (const QString problem = whatBecameOfFile(inTransaction); !problem.isEmpty()) {
        problem_ = problem;
        rollBack();
        // A file changed in place is still the one the commit went into.
        const auto st = statOf(path_);
        const bool sameFile = st && std::uint64_t(st->st_ino) == inode_ && std::uint64_t(st->st_dev) == device_;
        // Its own log stays with the file it belongs to: moved aside, whole (the content now at the
        // path, put there by copying, is not what it was written for).
        letGoOfFile(true, true);
        throw FileReplaced(path_, problem_, mayBeMissing_, false,
                           afterCommit && sameFile ? FileReplaced::Commit::FateUnknown : FileReplaced::Commit::NotMade);
    }
    // Before the connection writes its log back into the file as it closes, the file alone (as
    // another program opening it reads it, without this log) is looked at for the company it
    // holds: another company's database there, even with this file's header, receives nothing.
    if (moment == Moment::Closing) {
        if (const QString other = otherDatabaseInFile(); !other.isEmpty()) {
            problem_ = other;
            letGoOfFile(true, true);
            throw FileReplaced(path_, problem_, mayBeMissing_, false);
        }
    }
    DatabaseLog::Look look = log_.look(db_, inTransaction);
    // An index grown back under a statement (its header cleared, SQLite rebuilds it from the log):
    // the connection opens the file anew, as for an index cut, rather than keep what it read.
    if (logindex::lost(db_))
        look = {DatabaseLog::Finding::LogDamaged,
                QStringLiteral("its log index %1 was cut while it was read, and could not be made whole again")
                    .arg(log_.shmPath())};
    else if (look.finding == DatabaseLog::Finding::Sound && logindex::cutsSeen(db_) != regrowthsSeen_)
        look = {DatabaseLog::Finding::IndexCut,
                QStringLiteral("its log index %1 was cut while it was read").arg(log_.shmPath())};
    else if (look.finding == DatabaseLog::Finding::Sound && readDamaged_ && !inTransaction)
        look = {DatabaseLog::Finding::IndexCut,
                QStringLiteral("a page of it read through its log index %1 was damaged").arg(log_.shmPath())};
    // Before the connection closes (and writes its log back into the file), the log is looked at
    // whole, holding the write lock.
    // The file's generation number, read only through a log found whole under the write lock (a
    // read through a damaged log would take what it holds for the database).
    std::optional<std::int64_t> generation;
    bool lookedInStep = inTransaction;
    if (moment == Moment::Closing && look.finding == DatabaseLog::Finding::Sound &&
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        look = log_.look(db_, true);
        lookedInStep = true;
        if (generations_ && look.finding == DatabaseLog::Finding::Sound) generation = generationInFile();
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    using F = DatabaseLog::Finding;
    if (look.finding == F::Sound) {
        forgetWrittenBack();
        if (generations_ && inTransaction) generation = generationInFile();
        if (generation && lookedInStep) {
            if (*generation < generationSeen_) keepWentBack(moment, *generation);
            generationSeen_ = std::max(generationSeen_, *generation);
        }
        return false;
    }
    problem_ = look.what;
    rollBack();
    // A log removed or replaced that held nothing of this connection's not written back yet loses
    // nothing of it either.
    if (look.finding == F::LogGone || look.finding == F::LogReplaced) forgetWrittenBack();
    // (Under the guard no writer appends to the log after an index behind it: SQLite rebuilds the
    // index from the log first. An index written over with an earlier state loses nothing then.)
    const bool logWhole = look.lossless() || (look.finding == F::IndexWrittenOver && logindex::guarded(db_)) ||
                          (look.finding == F::LogGone && !log_.indexAtPathIsOther()) ||
                          ((look.finding == F::LogGone || look.finding == F::LogReplaced) && inLogOnly_.empty());
    if (!logWhole) {
        if (look.finding != F::IndexWrittenOver) forgetWrittenBack();
        letGoOfFile(false, false);
        if (moment == Moment::Closing) return false;
        throw FileReplaced(path_, problem_, mayBeMissing_, true,
                           afterCommit ? FileReplaced::Commit::FateUnknown : FileReplaced::Commit::NotMade);
    }
    // The log is whole: what it holds goes into the file through this connection, where no other
    // index has taken over (that one lists it already), and the file is opened anew.
    if ((look.finding == F::IndexGone || look.finding == F::LogGone) && writeLogBack()) inLogOnly_.clear();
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
        throw FileReplaced(path_, problem_, {}, true, FileReplaced::Commit::FateUnknown);
    return true;
}

bool Database::writeLogBack()
{
    int logged = 0;
    int written = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_FULL, &logged, &written);
    return (rc == SQLITE_OK || rc == SQLITE_BUSY) && logged >= 0 && logged == written;
}

void Database::reconnect()
{
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    for (auto& [sql, list] : cache_)
        for (sqlite3_stmt* s : list) sqlite3_finalize(s);
    cache_.clear();
    sqlite3_close_v2(db_);
    readDamaged_ = false;
    db_ = nullptr;
    watching_ = false;
    // Opening reads the schema, which may meet the index while another connection has it rebuilt
    // (an earlier copy put over it, say): tried again for a moment before the session gives up.
    for (int attempt = 1;; ++attempt) {
        try {
            connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
            return;
        } catch (const Error&) {
            if (attempt == kReopenAttempts) throw;
            QThread::msleep(25);
        }
    }
}

void Database::letGoOfFile(bool moveLogAside, bool everything)
{
    // Nothing more goes into any file. A log of this connection still at the path, beside a file
    // that is no longer this database, would be taken for that file's log and written into it
    // when that is next opened: it is moved aside, whole. A log at the path that is not this
    // connection's is another connection's, and stays.
    replaced_ = true;
    for (const Acknowledged& commit : everything ? acknowledged_ : inLogOnly_)
        if (!mayBeMissing_.contains(commit.name)) mayBeMissing_ << commit.name;
    // (What the file was found to be when the session let go of it is the last word on it.)
    if (!mayBeMissing_.isEmpty()) whyMayBeMissing_ = QStringLiteral("file %1: %2").arg(path_, problem_);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::vector<QString> ownLog;
    if (moveLogAside)
        for (const QString& file : {log_.walPath(), log_.shmPath()})
            if (log_.isOwn(file)) ownLog.push_back(file);
    close();
    for (const QString& file : ownLog) QFile::rename(file, asideName(file));
}

void Database::noteCommit(const QString& name, std::int64_t generation)
{
    generationSeen_ = std::max(generationSeen_, generation);
    if (name.isEmpty()) return;
    const std::optional<LogIndex> index = log_.index(db_);
    // Without an index to read, the commit counts as in the log until the log is written back.
    const Acknowledged commit{name, index ? index->salts : std::array<unsigned char, 8>{},
                              index ? index->frames : kNoFrame, generation};
    acknowledged_.push_back(commit);
    inLogOnly_.push_back(commit);
}

void Database::forgetWrittenBack()
{
    if (inLogOnly_.empty()) return;
    const std::optional<LogIndex> index = log_.index(db_);
    if (!index) return;
    std::erase_if(inLogOnly_, [&](const Acknowledged& commit) {
        return commit.frame != kNoFrame && index->holdsWrittenBack(commit.salts, commit.frame);
    });
}

}  // namespace vq::xapi::sql

#include "platform/registry/Registry.h"

#include "platform/registry/AnsiText.h"
#include "platform/registry/SqliteFile.h"
#include "platform/runtime/DatabaseLog.h"
#include "platform/runtime/MachineFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string_view>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

namespace vq::reg {

namespace detail {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS reg_keys (
  root INTEGER NOT NULL,
  folded TEXT NOT NULL,
  path TEXT NOT NULL,
  PRIMARY KEY (root, folded)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS reg_values (
  root INTEGER NOT NULL,
  key_folded TEXT NOT NULL,
  folded TEXT NOT NULL,
  name TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  PRIMARY KEY (root, key_folded, folded)) WITHOUT ROWID;
INSERT OR IGNORE INTO reg_keys VALUES (2147483649, '', '');
INSERT OR IGNORE INTO reg_keys VALUES (2147483650, '', '');
)sql";

// The column names of a table, in order; empty when the table does not exist.
QStringList columnsOf(SqliteFile& db, const char* table)
{
    Statement q(db.handle(), "SELECT name FROM pragma_table_info(?1)");
    q.bind(1, QString::fromLatin1(table));
    QStringList names;
    while (q.step()) names << q.text(0);
    return names;
}

// Whether the file is a registry file, read without writing: it holds the two tables with their
// columns, or no table at all (an SQLite file nothing was kept in yet). Anything else is some
// other program's file and is refused (the reason noted).
bool holdsRegistryTables(SqliteFile& db)
{
    Statement count(db.handle(), "SELECT count(*) FROM sqlite_master");
    if (!count.step()) return false;
    if (count.integer(0) == 0) return true;
    const QStringList keys = columnsOf(db, "reg_keys");
    const QStringList values = columnsOf(db, "reg_values");
    if (keys == QStringList{QStringLiteral("root"), QStringLiteral("folded"), QStringLiteral("path")} &&
        values == QStringList{QStringLiteral("root"), QStringLiteral("key_folded"), QStringLiteral("folded"),
                              QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("data")})
        return true;
    if (lastFailure().isEmpty())
        noteFailure(QStringLiteral("the file is not a Vequant settings store (its tables are not the store's)"));
    return false;
}

// A new registry file: made whole under a temporary name beside it and then linked into place,
// so that the file is never seen half made, and two programs that start at once on a new
// machine end up with the one file that was first. False (the reason noted) when no file could
// be made.
bool makeNewStore(const QString& path)
{
    if (const QStringList traces = setUpTraces(); !traces.isEmpty()) {
        noteFailure(QStringLiteral("the file is missing, but Vequant was set up on this machine before (%1 %2 there): "
                                   "restore it from a backup")
                        .arg(traces.join(QStringLiteral(" and ")),
                             traces.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
        return false;
    }
    const QString temp = path + QStringLiteral(".new-") + QString::number(::getpid());
    QFile::remove(temp);
    bool made = false;
    {
        SqliteFile db(temp);
        if (!db.isOpen()) return false;  // the reason is noted
        WriteTransaction tx(db);
        made = tx.begun() && db.execute(kSchema) && tx.commit();
    }
    if (made && ::link(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0 &&
        errno != EEXIST) {
        noteFailure(QStringLiteral("the file cannot be created: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        made = false;
    }
    QFile::remove(temp);
    return made || QFileInfo::exists(path);
}

// Puts the store in write-ahead-log mode. Two programs opening a new store at the same moment both
// ask for it; SQLite then refuses one of them at once instead of waiting (waiting would deadlock
// the two), so that one asks again for as long as a lock is waited for elsewhere.
bool useWriteAheadLog(SqliteFile& db)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (sqlite3_exec(db.handle(), "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        if ((sqlite3_errcode(db.handle()) & 0xff) != SQLITE_BUSY || waited.elapsed() >= lockWaitMilliseconds()) {
            noteFailure(db.handle());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

// The registry file of one machine folder.
class RegistryStore {
public:
    // Opens the registry file `file`; a missing one is made first when `mayCreate` (see
    // makeNewStore). A file that is empty or holds other tables is refused before anything is
    // written to it. ok() tells whether the store can be used.
    RegistryStore(QString file, bool mayCreate) : path_(std::move(file))
    {
        if (!QFileInfo::exists(path_)) {
            if (!mayCreate) {
                noteFailure(QStringLiteral("the file was deleted while Vequant was running"));
                return;
            }
            if (!makeNewStore(path_)) return;
        }
        if (QFileInfo(path_).size() == 0) {
            noteFailure(QStringLiteral("the file is empty"));
            return;
        }
        ok_ = connect(true);
    }

    // The log goes into the file as the last connection closes: not into a file SQLite reads as
    // damaged (read again whole first).
    ~RegistryStore()
    {
        if (db_ && db_->isOpen() && !damaged()) readWhole();
    }
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const QString& path() const { return path_; }
    bool ok() const { return ok_; }
    // Closed for its log by the call that failed on it; the next call opens the file anew.
    bool closedForItsLog() const { return !db_->isOpen() && !damaged(); }
    // SQLite read the file as damaged: nothing more goes into it, and every call fails with the
    // reason (until the registry is closed and the file restored).
    bool damaged() const { return !damage_.isEmpty(); }

    // Whether the file this store has open is still the registry file: not deleted, replaced or
    // emptied since it was opened, and written through the log beside it. When not, lastFailure()
    // says what happened to it. What became of the log (platform/runtime/DatabaseLog.h):
    // - its index removed or replaced, or the log removed while no other took its place: the log
    //   is whole; what it holds is written back into the file through this connection (where no
    //   other index lists it already) and the file is opened anew, unnoticed;
    // - another log in its place: the store is closed without writing its log back and the call
    //   fails with the reason; the next call opens the file anew.
    // A log cut or written over in place is SQLite's to find, reading it (see readWhole()).
    bool stillInPlace()
    {
        if (!sound()) return false;
        // Closed for its log by an earlier call, which said so: opened anew.
        if (!db_->isOpen() && !connect(false)) return false;
        int moved = 0;
        if (sqlite3_file_control(db_->handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved) {
            noteFailure(QFileInfo::exists(path_) ? QStringLiteral("the file was replaced while Vequant was running")
                                                 : QStringLiteral("the file was deleted while Vequant was running"));
            return false;
        }
        if (QFileInfo(path_).size() == 0) {
            noteFailure(QStringLiteral("the file is empty"));
            return false;
        }
        const DatabaseLog::Look look = log_.look();
        if (look.finding == DatabaseLog::Finding::Sound) return true;
        return keptThrough(look);
    }

    bool keyExists(HKEY root, const QString& folded)
    {
        if (!sound()) return false;
        Statement q(db_->handle(), "SELECT 1 FROM reg_keys WHERE root = ?1 AND folded = ?2");
        q.bind(1, static_cast<long long>(root)).bind(2, folded);
        return q.step();
    }

    // Creates every missing level of `levels` (the path as the caller spelled it, split).
    bool createPath(HKEY root, const QStringList& levels)
    {
        if (!writable()) return false;
        WriteTransaction tx(*db_);
        if (!tx.begun()) return false;
        QString path;
        for (const QString& level : levels) {
            path = path.isEmpty() ? level : path + u'\\' + level;
            Statement ins(db_->handle(), "INSERT OR IGNORE INTO reg_keys (root, folded, path) VALUES (?1, ?2, ?3)");
            ins.bind(1, static_cast<long long>(root)).bind(2, path.toUpper()).bind(3, path);
            if (!ins.exec()) return false;
        }
        return committed(tx);
    }

    std::optional<RegValue> query(HKEY root, const QString& key, const QString& name)
    {
        if (!sound()) return std::nullopt;
        Statement q(db_->handle(),
                    "SELECT type, data FROM reg_values WHERE root = ?1 AND key_folded = ?2 AND folded = ?3");
        q.bind(1, static_cast<long long>(root)).bind(2, key).bind(3, name.toUpper());
        if (!q.step()) return std::nullopt;
        return RegValue::raw(static_cast<ValueType>(q.integer(0)), q.blob(1));
    }

    bool set(HKEY root, const QString& key, const QString& name, const RegValue& value)
    {
        if (!writable()) return false;
        WriteTransaction tx(*db_);
        if (!tx.begun() || !keyExists(root, key)) return false;
        // A value keeps the spelling of its name from when it was first written.
        Statement up(db_->handle(),
                     "INSERT INTO reg_values (root, key_folded, folded, name, type, data) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                     "ON CONFLICT (root, key_folded, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
        up.bind(1, static_cast<long long>(root)).bind(2, key).bind(3, name.toUpper()).bind(4, name);
        up.bind(5, static_cast<long long>(value.type)).bind(6, value.data);
        return up.exec() && committed(tx);
    }

    bool removeValue(HKEY root, const QString& key, const QString& name)
    {
        if (!writable()) return false;
        WriteTransaction tx(*db_);
        if (!tx.begun()) return false;
        Statement del(db_->handle(), "DELETE FROM reg_values WHERE root = ?1 AND key_folded = ?2 AND folded = ?3");
        del.bind(1, static_cast<long long>(root)).bind(2, key).bind(3, name.toUpper());
        if (!del.exec() || sqlite3_changes(db_->handle()) == 0) return false;
        return committed(tx);
    }

    bool hasSubkeys(HKEY root, const QString& key)
    {
        return !childKeys(root, key, true).isEmpty();
    }

    // The stored paths of the key's direct subkeys (or of one, when `firstOnly`).
    QStringList childKeys(HKEY root, const QString& key, bool firstOnly = false)
    {
        if (!sound()) return {};
        // Every descendant's folded path lies between "key\" and "key]" (']' follows '\').
        const QString low = key.isEmpty() ? QString() : key + u'\\';
        const QString high = key.isEmpty() ? QString() : key + u']';
        Statement q(db_->handle(),
                    key.isEmpty()
                        ? "SELECT folded, path FROM reg_keys WHERE root = ?1 AND folded > ''"
                        : "SELECT folded, path FROM reg_keys WHERE root = ?1 AND folded > ?2 AND folded < ?3");
        q.bind(1, static_cast<long long>(root));
        if (!key.isEmpty()) q.bind(2, low).bind(3, high);
        QStringList names;
        while (q.step()) {
            if (q.text(0).mid(low.size()).contains(u'\\')) continue;  // deeper than one level
            names.append(q.text(1).section(u'\\', -1));
            if (firstOnly) break;
        }
        return names;
    }

    QStringList valueNames(HKEY root, const QString& key)
    {
        if (!sound()) return {};
        Statement q(db_->handle(), "SELECT name FROM reg_values WHERE root = ?1 AND key_folded = ?2");
        q.bind(1, static_cast<long long>(root)).bind(2, key);
        QStringList names;
        while (q.step()) names.append(q.text(0));
        return names;
    }

    // A batch: one transaction around the writes until endBatch().
    // False when one is already open (its transaction holds the nested writes) or cannot begin.
    bool beginBatch()
    {
        if (inBatch_) return false;
        inBatch_ = sqlite3_get_autocommit(db_->handle()) != 0 && db_->execute("BEGIN IMMEDIATE");
        return inBatch_;
    }
    bool inBatch() const { return inBatch_; }
    void rollBackBatch()
    {
        inBatch_ = false;
        if (db_->isOpen() && sqlite3_get_autocommit(db_->handle()) == 0) db_->execute("ROLLBACK");
    }
    // Commits the batch; false (the reason noted) when nothing of it was written.
    bool endBatch()
    {
        inBatch_ = false;
        if (!db_->isOpen()) return false;
        if (sqlite3_get_autocommit(db_->handle()) != 0) {
            if (lastFailure().isEmpty()) noteFailure(QStringLiteral("the batch of writes was rolled back after a failure"));
            return false;
        }
        if (refuseCommitThroughDamagedLog(this) != 0) {
            noteFailure(commitRefusal_ + QStringLiteral(" while Vequant was running; the batch of writes was not written"));
            db_->closeWithoutWriteBack();
            return false;
        }
        if (!readWhole()) {
            if (db_->isOpen()) db_->execute("ROLLBACK");
            return false;
        }
        if (!db_->execute("COMMIT")) {
            const QString reason = lastFailure();
            const bool mayBeInLog = commitMayBeInLog(db_->handle());
            db_->execute("ROLLBACK");
            noteFailure(reason);
            if (mayBeInLog) settleFailedCommit(*db_);
            return false;
        }
        return stillInPlace();
    }

    bool removeKey(HKEY root, const QString& key)
    {
        if (!writable()) return false;
        WriteTransaction tx(*db_);
        if (!tx.begun() || !keyExists(root, key) || hasSubkeys(root, key)) return false;
        Statement values(db_->handle(), "DELETE FROM reg_values WHERE root = ?1 AND key_folded = ?2");
        values.bind(1, static_cast<long long>(root)).bind(2, key);
        Statement self(db_->handle(), "DELETE FROM reg_keys WHERE root = ?1 AND folded = ?2");
        self.bind(1, static_cast<long long>(root)).bind(2, key);
        return values.exec() && self.exec() && committed(tx);
    }

private:
    // Opens the file and sets the connection up (`first`: the first time, which makes the tables
    // of a new store).
    bool connect(bool first)
    {
        db_.emplace(path_, false);
        bool ok = db_->isOpen() && (!first || holdsRegistryTables(*db_)) && useWriteAheadLog(*db_) &&
                  db_->execute("PRAGMA synchronous=FULL");
        if (ok && first) {
            WriteTransaction tx(*db_);
            ok = tx.begun() && db_->execute(kSchema) && tx.commit();
        }
        if (!ok) {
            // A file refused receives nothing as the connection closes (the failure noted stays
            // as it was, a lock told as a lock).
            db_->closeWithoutWriteBack();
            return false;
        }
        log_.remember(path_);
        sqlite3_commit_hook(db_->handle(), &RegistryStore::refuseCommitThroughDamagedLog, this);
        return true;
    }

    // What stillInPlace() does with a log that is not as noted (see there): whether the call may
    // go on.
    bool keptThrough(const DatabaseLog::Look& look)
    {
        using F = DatabaseLog::Finding;
        const bool whole = look.logWhole() || (look.finding == F::LogGone && !log_.indexAtPathIsOther());
        if (whole && (look.finding == F::IndexGone || look.finding == F::LogGone) && !inBatch_)
            sqlite3_wal_checkpoint_v2(db_->handle(), "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (inBatch_) {
            // A batch's transaction is not carried over to another connection: it fails whole.
            noteFailure(look.what + QStringLiteral(" while Vequant was running"));
            db_->closeWithoutWriteBack();
            return false;
        }
        db_->closeWithoutWriteBack();
        if (whole) return connect(false);
        noteFailure(look.what + QStringLiteral(" while Vequant was running; settings written shortly before may be lost"));
        return false;
    }

    // Whether SQLite reads the store as a sound database, through its log, every page read anew
    // (the store is small): before each commit, and before the log goes into the file as the store
    // closes. Not: the reason is noted, and the store lets go of the file as damaged.
    bool readWhole()
    {
        sqlite3_db_release_memory(db_->handle());
        QString verdict;
        {
            Statement check(db_->handle(), "PRAGMA quick_check");
            if (!check.step()) {
                if (verdictOn(db_->handle()) == Verdict::None) return false;  // (not a verdict: the reason is noted)
                return sound();
            }
            if (check.text(0) != QStringLiteral("ok")) verdict = check.text(0);
        }
        if (verdict.isEmpty()) return true;
        letGoDamaged(verdict);
        return false;
    }

    // Whether the store may be used: SQLite gave no verdict on it, now or before (the reason noted
    // when it did). A log cut short under a read: the store is closed without writing its log
    // back, and the next call opens the file anew (its log lost); the file read as damaged: the
    // store lets go of it for good.
    bool sound()
    {
        const Verdict verdict = !damaged() && db_ && db_->isOpen() ? verdictOn(db_->handle()) : Verdict::None;
        if (verdict == Verdict::LogCut) {
            const QString reason = lastFailure();
            inBatch_ = false;
            db_->closeWithoutWriteBack();
            noteFailure(reason);
            return false;
        }
        if (verdict == Verdict::Damaged) {
            letGoDamaged(verdictWords());
            return false;
        }
        if (!damaged()) return true;
        noteFailure(damage_);
        return false;
    }

    // `words`: SQLite's, for what it read.
    void letGoDamaged(const QString& words)
    {
        inBatch_ = false;
        db_->closeWithoutWriteBack();
        // A damaged log is no damaged file: SQLite reads the file alone (a copy of it, the store is
        // small) as sound, so the store is closed for its log only, and the next call opens it anew.
        if (fileAloneReadsSound()) {
            noteFailure(QStringLiteral("its log was damaged while Vequant was running (SQLite reads the store with it "
                                       "as: %1); settings written shortly before may be lost")
                            .arg(words));
            return;
        }
        damage_ = QStringLiteral("the file reads as damaged (%1); settings written shortly before may be lost").arg(words);
        noteFailure(damage_);
    }

    // Whether SQLite reads a copy of the store's file, without its log, as a sound database.
    bool fileAloneReadsSound() const
    {
        const QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("store.db"));
        if (!folder.isValid() || !QFile::copy(path_, copy)) return false;
        sqlite3* db = nullptr;
        bool sound = false;
        if (sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* check = nullptr;
            sound = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                    sqlite3_step(check) == SQLITE_ROW &&
                    std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
            sqlite3_finalize(check);
        }
        sqlite3_close(db);
        return sound;
    }

    // Before a commit is written: a commit into a log no longer at its path, or through an index
    // another connection does not use, would be lost, and is refused.
    static int refuseCommitThroughDamagedLog(void* store)
    {
        auto* self = static_cast<RegistryStore*>(store);
        const DatabaseLog::Look look = self->log_.look();
        using F = DatabaseLog::Finding;
        if (look.finding == F::Sound || look.finding == F::IndexGone || look.finding == F::LogGone) return 0;
        self->commitRefusal_ = look.what;
        return 1;
    }

    // A write committed, and committed into the file at the path, through its log. A commit
    // refused for its log says why; the store is closed then, and opened anew by the next call.
    bool committed(WriteTransaction& tx)
    {
        commitRefusal_.clear();
        // A damaged log is told as what it is (the next call opens the file anew); then SQLite's
        // verdict on the store as a whole. Either way the write is rolled back as it ends.
        if (refuseCommitThroughDamagedLog(this) != 0) {
            noteFailure(commitRefusal_ + QStringLiteral(" while Vequant was running; this setting was not written"));
            db_->closeWithoutWriteBack();
            return false;
        }
        if (!readWhole()) return false;
        if (!tx.commit()) {
            if (!commitRefusal_.isEmpty()) {
                noteFailure(commitRefusal_ + QStringLiteral(" while Vequant was running; this setting was not written"));
                db_->closeWithoutWriteBack();
            }
            return false;
        }
        // After the commit, a log removed meanwhile is written back through this connection.
        return inBatch_ || stillInPlace();
    }

    // Writes may go on: outside a batch always; inside one only while its transaction lasts (a
    // transaction that SQLite rolled back after a failure must not let later writes of the batch
    // commit one by one).
    bool writable()
    {
        if (!sound()) return false;
        if (!db_->isOpen() && !stillInPlace()) return false;
        if (!inBatch_ || sqlite3_get_autocommit(db_->handle()) == 0) return true;
        noteFailure(QStringLiteral("the batch of writes was rolled back after a failure"));
        return false;
    }

    QString path_;
    std::optional<SqliteFile> db_;
    DatabaseLog log_;
    QString commitRefusal_;  // why the commit hook refused the last commit
    QString damage_;         // SQLite's verdict on the file, once it read it as damaged
    bool ok_ = false;
    bool inBatch_ = false;
};

}  // namespace detail

namespace {

using detail::RegistryStore;

struct Shared {
    std::shared_ptr<RegistryStore> store;
    // The registry files this process has had open: one of them that is missing was deleted
    // behind its back and is not made again (that would be a silent first start).
    std::set<QString> known;
    WriteObserver observer;
};

Shared& shared()
{
    static Shared s;
    return s;
}

// The store of the current machine folder, opened again when the folder changed or its file
// was replaced. A file deleted or emptied while it was in use is not made again: the calls fail
// with the reason until the file is restored. A store whose log could not be kept is closed, the
// call that found it fails with the reason, and the next call opens the file anew.
std::shared_ptr<RegistryStore> currentStore()
{
    Shared& s = shared();
    const QString file = machinePath(QStringLiteral("registry.db"));
    if (s.store && s.store->path() == file) {
        if (s.store->stillInPlace()) return s.store;
        const QString reason = detail::lastFailure();
        if (s.store->damaged()) return nullptr;  // (the reason noted)
        if (s.store->closedForItsLog()) {  // opened anew by the next call
            detail::noteFailure(reason);
            return nullptr;
        }
        if (!QFileInfo::exists(file) || QFileInfo(file).size() == 0) {
            s.store.reset();
            detail::noteFailure(reason);
            return nullptr;
        }
        s.store.reset();
        detail::clearFailure();  // replaced by another file: that one is opened
    }
    s.store.reset();
    auto store = std::make_shared<RegistryStore>(file, s.known.count(file) == 0);
    if (!store->ok()) return nullptr;
    s.known.insert(file);
    s.store = std::move(store);
    return s.store;
}

bool knownRoot(HKEY root) { return root == HKEY_LOCAL_MACHINE || root == HKEY_CURRENT_USER; }

// The levels of a key path; nullopt when a level is empty ("a\\b", "\a", "a\").
std::optional<QStringList> levelsOf(const QString& path)
{
    if (path.isEmpty()) return QStringList();
    QStringList levels = path.split(u'\\');
    if (std::any_of(levels.cbegin(), levels.cend(), [](const QString& l) { return l.isEmpty(); }))
        return std::nullopt;
    return levels;
}

void notifyWrite(HKEY root, const QString& path, const QString& name)
{
    if (shared().observer) shared().observer(root, path, name);
}

}  // namespace

RegValue RegValue::string(const QString& text) { return {ValueType::String, toAnsi(text)}; }

RegValue RegValue::dword(std::uint32_t number)
{
    QByteArray data(4, '\0');
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return {ValueType::DWord, data};
}

RegValue RegValue::raw(ValueType type, QByteArray data) { return {type, std::move(data)}; }

QString RegValue::text() const { return fromAnsi(data); }

std::uint32_t RegValue::dwordValue() const
{
    if (data.size() < 4) return 0;
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(data[i]);
    return n;
}

RegistryKey::RegistryKey(std::shared_ptr<detail::RegistryStore> store, HKEY root, QString path, QString folded,
                         Access access)
    : store_(std::move(store)), root_(root), path_(std::move(path)), folded_(std::move(folded)), access_(access)
{
}

bool RegistryKey::exists() const
{
    detail::clearFailure();
    return store_->keyExists(root_, folded_);
}

std::optional<RegValue> RegistryKey::queryValue(const QString& name) const
{
    detail::clearFailure();
    return store_->query(root_, folded_, name);
}

bool RegistryKey::setValue(const QString& name, const RegValue& value)
{
    detail::clearFailure();
    if (access_ != Access::ReadWrite || !store_->set(root_, folded_, name, value)) return false;
    notifyWrite(root_, path_, name);
    return true;
}

bool RegistryKey::deleteValue(const QString& name)
{
    detail::clearFailure();
    if (access_ != Access::ReadWrite || !store_->removeValue(root_, folded_, name)) return false;
    notifyWrite(root_, path_, name);
    return true;
}

QStringList RegistryKey::subkeyNames() const
{
    detail::clearFailure();
    QStringList names = store_->childKeys(root_, folded_);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList RegistryKey::valueNames() const
{
    detail::clearFailure();
    QStringList names = store_->valueNames(root_, folded_);
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::optional<RegistryKey> openKey(HKEY root, const QString& path, Access access)
{
    detail::clearFailure();
    if (!knownRoot(root) || !levelsOf(path)) return std::nullopt;
    auto store = currentStore();
    if (!store) return std::nullopt;
    const QString folded = path.toUpper();
    if (!store->keyExists(root, folded)) return std::nullopt;
    return RegistryKey(std::move(store), root, path, folded, access);
}

std::optional<RegistryKey> createKey(HKEY root, const QString& path)
{
    detail::clearFailure();
    const auto levels = levelsOf(path);
    if (!knownRoot(root) || !levels) return std::nullopt;
    auto store = currentStore();
    const QString folded = path.toUpper();
    if (!store || (!store->keyExists(root, folded) && !store->createPath(root, *levels))) return std::nullopt;
    return RegistryKey(std::move(store), root, path, folded, Access::ReadWrite);
}

bool deleteKey(HKEY root, const QString& path)
{
    detail::clearFailure();
    if (!knownRoot(root) || path.isEmpty() || !levelsOf(path)) return false;
    auto store = currentStore();
    return store && store->removeKey(root, path.toUpper());
}

WriteBatch::WriteBatch() : store_(currentStore()), unwinding_(std::uncaught_exceptions())
{
    begun_ = store_ && store_->beginBatch();
    outermost_ = begun_;
    // Nested in a batch of the same store: its transaction holds these writes too.
    if (!begun_ && store_) begun_ = store_->inBatch();
}

WriteBatch::~WriteBatch()
{
    // Left by an error: nothing of it is written.
    if (outermost_ && std::uncaught_exceptions() > unwinding_) {
        store_->rollBackBatch();
        return;
    }
    commit();
}

bool WriteBatch::commit()
{
    if (!outermost_) return true;  // nothing of its own to commit
    outermost_ = false;
    detail::clearFailure();
    return store_->endBatch();
}

void closeRegistry()
{
    shared().store.reset();
    shared().known.clear();
}

QString registryFile() { return machinePath(QStringLiteral("registry.db")); }

QString lastFailure() { return detail::lastFailure(); }

QString storeFailureText(const QString& action)
{
    const QString reason = detail::lastFailure();
    if (reason.isEmpty()) return {};
    return QStringLiteral("The settings store %1 cannot be %2: %3.").arg(registryFile(), action, reason);
}

QString checkRegistry()
{
    detail::clearFailure();
    closeRegistry();
    const QString file = registryFile();
    if (QFileInfo::exists(file)) {
        if (QFileInfo(file).size() == 0) return QStringLiteral("the file is empty");
        detail::SqliteFile db(file, false);
        if (!db.isOpen()) return detail::lastFailure();
        // A store refused receives nothing: its log is not written into it as the check closes.
        const auto refused = [&db](const QString& reason) {
            db.closeWithoutWriteBack();
            return reason;
        };
        QByteArray sameVersion;
        {
            // Read and finished before the trial write: a read still open would keep the write
            // from waiting for another program's lock.
            detail::Statement check(db.handle(), "PRAGMA quick_check");
            if (!check.step()) return refused(detail::lastFailure());
            if (check.text(0) != QStringLiteral("ok")) return refused(check.text(0));
            detail::Statement version(db.handle(), "PRAGMA user_version");
            if (!version.step()) return refused(detail::lastFailure());
            sameVersion = "PRAGMA user_version = " + QByteArray::number(version.integer(0));
        }
        detail::WriteTransaction trial(db);
        if (!trial.begun() || !db.execute(sameVersion.constData())) return refused(detail::lastFailure());
        // Left without commit: the trial write is rolled back.
    }
    if (!currentStore()) {
        const QString reason = detail::lastFailure();
        return reason.isEmpty() ? QStringLiteral("the file cannot be created") : reason;
    }
    return {};
}

bool lastFailureIsLock() { return detail::lastFailureIsLock(); }

void setLockWait(int milliseconds)
{
    detail::setLockWaitMilliseconds(milliseconds);
    closeRegistry();
}

void setWriteObserver(WriteObserver observer) { shared().observer = std::move(observer); }

}  // namespace vq::reg

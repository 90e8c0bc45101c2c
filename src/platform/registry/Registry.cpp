#include "platform/registry/Registry.h"

#include "platform/registry/AnsiText.h"
#include "platform/registry/SqliteFile.h"
#include "platform/runtime/MachineFolder.h"

#include <QFileInfo>
#include <algorithm>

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

}  // namespace

// The registry file of one machine folder.
class RegistryStore {
public:
    explicit RegistryStore(QString file) : path_(std::move(file)), db_(path_)
    {
        ok_ = db_.isOpen() && db_.execute("PRAGMA journal_mode=WAL") && db_.execute("PRAGMA synchronous=FULL");
        if (ok_) {
            WriteTransaction tx(db_);
            ok_ = tx.begun() && db_.execute(kSchema) && tx.commit();
        }
    }

    const QString& path() const { return path_; }
    bool ok() const { return ok_; }

    bool keyExists(HKEY root, const QString& folded)
    {
        Statement q(db_.handle(), "SELECT 1 FROM reg_keys WHERE root = ?1 AND folded = ?2");
        q.bind(1, static_cast<long long>(root)).bind(2, folded);
        return q.step();
    }

    // Creates every missing level of `levels` (the path as the caller spelled it, split).
    bool createPath(HKEY root, const QStringList& levels)
    {
        WriteTransaction tx(db_);
        if (!tx.begun()) return false;
        QString path;
        for (const QString& level : levels) {
            path = path.isEmpty() ? level : path + u'\\' + level;
            Statement ins(db_.handle(), "INSERT OR IGNORE INTO reg_keys (root, folded, path) VALUES (?1, ?2, ?3)");
            ins.bind(1, static_cast<long long>(root)).bind(2, path.toUpper()).bind(3, path);
            if (!ins.exec()) return false;
        }
        return tx.commit();
    }

    std::optional<RegValue> query(HKEY root, const QString& key, const QString& name)
    {
        Statement q(db_.handle(),
                    "SELECT type, data FROM reg_values WHERE root = ?1 AND key_folded = ?2 AND folded = ?3");
        q.bind(1, static_cast<long long>(root)).bind(2, key).bind(3, name.toUpper());
        if (!q.step()) return std::nullopt;
        return RegValue::raw(static_cast<ValueType>(q.integer(0)), q.blob(1));
    }

    bool set(HKEY root, const QString& key, const QString& name, const RegValue& value)
    {
        WriteTransaction tx(db_);
        if (!tx.begun() || !keyExists(root, key)) return false;
        // A value keeps the spelling of its name from when it was first written.
        Statement up(db_.handle(),
                     "INSERT INTO reg_values (root, key_folded, folded, name, type, data) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                     "ON CONFLICT (root, key_folded, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
        up.bind(1, static_cast<long long>(root)).bind(2, key).bind(3, name.toUpper()).bind(4, name);
        up.bind(5, static_cast<long long>(value.type)).bind(6, value.data);
        return up.exec() && tx.commit();
    }

    bool removeValue(HKEY root, const QString& key, const QString& name)
    {
        WriteTransaction tx(db_);
        if (!tx.begun()) return false;
        Statement del(db_.handle(), "DELETE FROM reg_values WHERE root = ?1 AND key_folded = ?2 AND folded = ?3");
        del.bind(1, static_cast<long long>(root)).bind(2, key).bind(3, name.toUpper());
        if (!del.exec() || sqlite3_changes(db_.handle()) == 0) return false;
        return tx.commit();
    }

    bool hasSubkeys(HKEY root, const QString& key)
    {
        return !childKeys(root, key, true).isEmpty();
    }

    // The stored paths of the key's direct subkeys (or of one, when `firstOnly`).
    QStringList childKeys(HKEY root, const QString& key, bool firstOnly = false)
    {
        // Every descendant's folded path lies between "key\" and "key]" (']' follows '\').
        const QString low = key.isEmpty() ? QString() : key + u'\\';
        const QString high = key.isEmpty() ? QString() : key + u']';
        Statement q(db_.handle(),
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
        Statement q(db_.handle(), "SELECT name FROM reg_values WHERE root = ?1 AND key_folded = ?2");
        q.bind(1, static_cast<long long>(root)).bind(2, key);
        QStringList names;
        while (q.step()) names.append(q.text(0));
        return names;
    }

    // A batch: one transaction around the writes until endBatch().
    bool beginBatch() { return sqlite3_get_autocommit(db_.handle()) != 0 && db_.execute("BEGIN IMMEDIATE"); }
    void endBatch()
    {
        if (!db_.execute("COMMIT")) db_.execute("ROLLBACK");
    }

    bool removeKey(HKEY root, const QString& key)
    {
        WriteTransaction tx(db_);
        if (!tx.begun() || !keyExists(root, key) || hasSubkeys(root, key)) return false;
        Statement values(db_.handle(), "DELETE FROM reg_values WHERE root = ?1 AND key_folded = ?2");
        values.bind(1, static_cast<long long>(root)).bind(2, key);
        Statement self(db_.handle(), "DELETE FROM reg_keys WHERE root = ?1 AND folded = ?2");
        self.bind(1, static_cast<long long>(root)).bind(2, key);
        return values.exec() && self.exec() && tx.commit();
    }

private:
    QString path_;
    SqliteFile db_;
    bool ok_ = false;
};

}  // namespace detail

namespace {

using detail::RegistryStore;

struct Shared {
    std::shared_ptr<RegistryStore> store;
    WriteObserver observer;
};

Shared& shared()
{
    static Shared s;
    return s;
}

// The store of the current machine folder, opened again when the folder changed or its file
// was removed.
std::shared_ptr<RegistryStore> currentStore()
{
    Shared& s = shared();
    const QString file = machinePath(QStringLiteral("registry.db"));
    if (!s.store || s.store->path() != file || !QFileInfo::exists(file)) {
        s.store.reset();
        auto store = std::make_shared<RegistryStore>(file);
        if (!store->ok()) return nullptr;
        s.store = std::move(store);
    }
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

WriteBatch::WriteBatch() : store_(currentStore())
{
    begun_ = store_ && store_->beginBatch();
}

WriteBatch::~WriteBatch()
{
    if (begun_) store_->endBatch();
}

void closeRegistry() { shared().store.reset(); }

QString registryFile() { return machinePath(QStringLiteral("registry.db")); }

QString lastFailure() { return detail::lastFailure(); }

QString checkRegistry()
{
    detail::clearFailure();
    closeRegistry();
    const QString file = registryFile();
    if (QFileInfo::exists(file)) {
        detail::SqliteFile db(file, false);
        if (!db.isOpen()) return detail::lastFailure();
        detail::Statement check(db.handle(), "PRAGMA quick_check");
        if (!check.step()) return detail::lastFailure();
        if (check.text(0) != QStringLiteral("ok")) return check.text(0);
        detail::Statement version(db.handle(), "PRAGMA user_version");
        if (!version.step()) return detail::lastFailure();
        const QByteArray sameVersion = "PRAGMA user_version = " + QByteArray::number(version.integer(0));
        detail::WriteTransaction trial(db);
        if (!trial.begun() || !db.execute(sameVersion.constData())) return detail::lastFailure();
        // Left without commit: the trial write is rolled back.
    }
    if (!currentStore()) {
        const QString reason = detail::lastFailure();
        return reason.isEmpty() ? QStringLiteral("the file cannot be created") : reason;
    }
    return {};
}

void setLockWait(int milliseconds)
{
    detail::setLockWaitMilliseconds(milliseconds);
    closeRegistry();
}

void setWriteObserver(WriteObserver observer) { shared().observer = std::move(observer); }

}  // namespace vq::reg

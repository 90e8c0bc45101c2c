#pragma once
// The registry of this machine: keys under two roots (HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER)
// with named, typed values, kept in the SQLite file "registry.db" of the machine folder.
//
// - Key paths are relative to their root, with backslashes between levels ("Software\Sorbex").
//   The empty path is the root itself; a path with an empty level is refused.
// - Key and value names compare without regard to case; a key keeps the spelling it was created
//   with. The value with the empty name is the key's default value.
// - Every write is one transaction, synchronously flushed: a value is either written whole or
//   not at all, and a second copy of the program sees it at once. A WriteBatch gathers the
//   writes made while it lives into one transaction, flushed once when it ends.
// - Nothing is cached across calls: each call works on the registry file of the current machine
//   folder, so a change of $VEQUANT_HOME takes effect at the next call. A registry file that was
//   in use and is then deleted or emptied is never made again behind the user's back: calls
//   fail with the reason until the file is restored (or closeRegistry() is called). A file whose
//   log (its -wal and -shm files) was removed or replaced meanwhile is let go without writing its
//   log back; the call that finds it, before it writes or once its write is committed, fails
//   with the reason, and the next one opens the file anew.
// - Failures are results (nullopt, false), never exceptions. After a call that failed because
//   the file could not be opened, read or written, lastFailure() says why; a missing key or
//   value is no such failure.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vq::reg {

// Predefined root handles, with the numbers the program passes around.
using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Value types, numbered as the registry numbers them.
enum class ValueType : std::uint32_t {
    None = 0,
    String = 1,        // REG_SZ
    ExpandString = 2,  // REG_EXPAND_SZ
    Binary = 3,        // REG_BINARY
    DWord = 4,         // REG_DWORD (four bytes, least significant first)
    MultiString = 7,   // REG_MULTI_SZ
    QWord = 11,        // REG_QWORD
};

struct RegValue {
    ValueType type = ValueType::None;
    QByteArray data;

    // A REG_SZ value: the text in the ANSI code page, without a terminating NUL.
    static RegValue string(const QString& text);
    static RegValue dword(std::uint32_t number);
    static RegValue raw(ValueType type, QByteArray data);

    // The data read as ANSI text, whole (NULs kept).
    QString text() const;
    // The data read as a DWORD (0 when shorter than four bytes).
    std::uint32_t dwordValue() const;
};

enum class Access { Read, ReadWrite };

namespace detail {
class RegistryStore;
}

// An open key. It stays usable while the key exists; a key deleted meanwhile answers like a
// missing one. A key opened for reading refuses every change.
class RegistryKey {
public:
    HKEY root() const { return root_; }
    const QString& path() const { return path_; }
    Access access() const { return access_; }

    bool exists() const;
    std::optional<RegValue> queryValue(const QString& name) const;
    bool setValue(const QString& name, const RegValue& value);
    bool deleteValue(const QString& name);
    // Names of the direct subkeys and of the values, in the spelling they were created with,
    // sorted without regard to case.
    QStringList subkeyNames() const;
    QStringList valueNames() const;

private:
    friend std::optional<RegistryKey> openKey(HKEY, const QString&, Access);
    friend std::optional<RegistryKey> createKey(HKEY, const QString&);
    RegistryKey(std::shared_ptr<detail::RegistryStore> store, HKEY root, QString path, QString folded, Access access);

    std::shared_ptr<detail::RegistryStore> store_;
    HKEY root_;
    QString path_;
    QString folded_;
    Access access_;
};

// Opens an existing key; nullopt when the root is unknown, the path is malformed, the key does
// not exist or the registry file cannot be opened.
std::optional<RegistryKey> openKey(HKEY root, const QString& path, Access access = Access::Read);
// Opens the key for reading and writing, creating it and every missing level above it first.
std::optional<RegistryKey> createKey(HKEY root, const QString& path);
// Deletes a key with its values. Refused (false) when the key is missing, still has subkeys, or
// is a root.
bool deleteKey(HKEY root, const QString& path);

// Writes made while a batch lives share one transaction of the current machine folder's
// registry, committed when the batch ends: a setup that writes many values flushes once. Each
// write still succeeds or fails whole; another copy of the program sees them when the batch
// ends. A batch left by an exception writes nothing. Batches may nest (the outermost one
// commits).
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Whether the writes made while the batch lives share one transaction. False when the store
    // could not be opened or its write lock not taken: the writes would then each stand alone.
    bool active() const { return begun_; }
    // Commits the writes now (the outermost batch; a nested one leaves that to the outermost):
    // false, with lastFailure() saying why, when none of them was written. The end of the
    // batch commits them when this was not called.
    bool commit();

private:
    std::shared_ptr<detail::RegistryStore> store_;
    bool begun_ = false;
    bool outermost_ = false;
    int unwinding_ = 0;  // the exceptions in flight when the batch began
};

// Closes the connection to the registry file (the next call opens it again, and makes it when
// it is missing).
void closeRegistry();

// The registry file of the current machine folder.
QString registryFile();
// Why the last call failed on the registry file itself (it could not be opened, read or
// written, or another program held it locked longer than the lock wait); "" when the last call
// did not fail that way.
QString lastFailure();
// The error number, and the text, of a call that failed on the registry file itself ("" when the
// last call did not): "The settings store FILE cannot be ACTION: REASON."
inline constexpr long kStoreErrorNumber = 75;  // "Path/File access error"
QString storeFailureText(const QString& action);
// Whether the registry file can be used: "" when it can be opened, is sound and can be written,
// else the reason. A missing file is created; an existing one is only read (a trial write is
// rolled back), so a damaged, empty or foreign file is left as it is.
QString checkRegistry();
// Whether the last failure was another program's lock, held longer than the lock wait (rather
// than a fault of the file).
bool lastFailureIsLock();
// How long a call waits for another program's lock on the file before it fails (5 seconds
// unless set).
void setLockWait(int milliseconds);

// Called after every successful value write (set or delete), with the key's path as the
// writer spelled it. Lets tests observe the order of writes; nullptr removes it.
using WriteObserver = std::function<void(HKEY root, const QString& path, const QString& valueName)>;
void setWriteObserver(WriteObserver observer);

}  // namespace vq::reg

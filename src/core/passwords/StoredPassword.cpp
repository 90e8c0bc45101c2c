#include "core/passwords/StoredPassword.h"

#include "core/passwords/PasswordScramble.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

namespace vq::passwords {

namespace {

const QString kHashPrefix = QStringLiteral("$vq2h");  // followed by the hash string's own "$argon2id$..."
const QString kSealPrefix = QStringLiteral("$vq2e$");

constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

bool isHash(const QString& stored) { return stored.startsWith(kHashPrefix + u'$'); }
bool isSealed(const QString& stored) { return stored.startsWith(kSealPrefix); }

[[noreturn]] void unreadable(const QString& what)
{
    throw VbError(err::InvalidCall, QStringLiteral("The stored password cannot be read (%1).").arg(what));
}

constexpr long kKeyFileError = 75;

[[noreturn]] void damaged()
{
    throw VbError(kDamagedPassword, QStringLiteral("The stored password cannot be read: it is damaged."));
}

[[noreturn]] void keyFileError(const QString& what)
{
    throw VbError(kKeyFileError, QStringLiteral("Path/File access error: %1 %2").arg(what, machineKeyFile()));
}

void ensureSodium()
{
    if (sodium_init() < 0) throw VbError(err::InvalidCall, QStringLiteral("The cryptography library cannot start."));
}

// Writes a new random key with mode 0600 under a temporary name and links it into place, so
// that two programs starting at once agree on one key. False when another one was first.
bool createKeyFile(const QString& path)
{
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<std::size_t>(key.size()));
    char suffix[9];
    for (char& c : suffix) c = "0123456789abcdef"[randombytes_uniform(16)];
    suffix[8] = '\0';
    const QByteArray temp = QFile::encodeName(path) + ".new-" + suffix;
    const QByteArray final = QFile::encodeName(path);

    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) keyFileError(QStringLiteral("cannot create"));
    const bool written = ::write(fd, key.constData(), static_cast<std::size_t>(key.size())) == key.size() &&
                         ::fsync(fd) == 0;
    ::close(fd);
    sodium_memzero(key.data(), static_cast<std::size_t>(key.size()));
    if (!written) {
        ::unlink(temp.constData());
        keyFileError(QStringLiteral("cannot write"));
    }
    const int linked = ::link(temp.constData(), final.constData());
    const int linkError = errno;
    ::unlink(temp.constData());
    if (linked != 0 && linkError != EEXIST) keyFileError(QStringLiteral("cannot create"));
    return linked == 0;
}

// Whether the settings hold a value sealed under a machine key: an ERP password of a company's
// user or the remembered login password.
bool sealedValuesStored()
{
    using namespace vq::core;
    if (isSealed(Get_RegValue(HKEY_LOCAL_MACHINE, settingsSection(QStringLiteral("ConnectInfo")),
                              QStringLiteral("SavedPWD"), QString())))
        return true;
    for (int n = 1; n <= 10; ++n)
        for (int j = 1; j <= 9; ++j)
            if (isSealed(Get_RegValue(HKEY_LOCAL_MACHINE, usersSection(n), QStringLiteral("Password%1").arg(j), QString())))
                return true;
    return false;
}

[[noreturn]] void keyLost()
{
    throw VbError(kKeyFileError,
                  QStringLiteral("The stored passwords were sealed on another machine, or this machine's key %1 was "
                                 "lost. The administrator re-enters them in Company Setup.")
                      .arg(machineKeyFile()));
}

// A well-formed sealed value that this machine's key does not open: it was sealed under another
// key (the key file was replaced, or the settings came from another machine). The value itself
// cannot tell that apart from one changed since; either way the key is what the administrator
// must see to.
[[noreturn]] void keyMismatch()
{
    throw VbError(kKeyFileError,
                  QStringLiteral("The stored passwords were sealed under another machine key than this machine's key "
                                 "%1 (the key file was replaced, or the settings came from another machine). The "
                                 "administrator re-enters them in Company Setup.")
                      .arg(machineKeyFile()));
}

// This machine's key, read anew on each use (the machine folder may change between calls). A
// missing key is made only for a new sealed value (`mayMake`); never when it is needed to read
// one, and never over values sealed under the lost one unless Company Setup asks for it.
QByteArray machineKey(KeyUse use)
{
    const QString path = machineKeyFile();
    for (int attempt = 0; attempt < 2; ++attempt) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const auto mode = file.permissions();
            if (mode & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
                throw VbError(kKeyFileError,
                              QStringLiteral("The machine key %1 can be read by other users of this computer. Set "
                                             "its mode to 0600 (chmod 600) and try again.")
                                  .arg(path));
            QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
            if (key.size() != crypto_secretbox_KEYBYTES) keyFileError(QStringLiteral("damaged key file"));
            return key;
        }
        if (file.exists()) keyFileError(QStringLiteral("cannot read"));
        if (use == KeyUse::Read) keyLost();
        if (use == KeyUse::Seal && sealedValuesStored()) keyLost();
        createKeyFile(path);  // ours or another program's: read it next
    }
    keyFileError(QStringLiteral("cannot read"));
}

// The text as the password boxes typed it before the rule of folded(): a to z in capitals, every
// other character as it came. Hashes of that time were made of it.
QString asTypedBeforeTheRule(const QString& clear)
{
    QString text = vb::Trim(clear);
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    return text;
}

bool matchesHash(const QByteArray& hash, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) ==
           0;
}

bool sameText(const QString& a, const QString& b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), static_cast<std::size_t>(x.size())) == 0;
}

QString unseal(const QString& stored)
{
    ensureSodium();
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kSealPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& box = decoded.decoded;
    if (!decoded || box.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        unreadable(QStringLiteral("damaged value"));
    QByteArray key = machineKey(KeyUse::Read);
    QByteArray clear(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    const auto* cipher = nonce + crypto_secretbox_NONCEBYTES;
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), cipher,
                                              static_cast<unsigned long long>(box.size()) - crypto_secretbox_NONCEBYTES,
                                              nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), static_cast<std::size_t>(key.size()));
    if (rc != 0) keyMismatch();
    return QString::fromUtf8(clear);
}

}  // namespace

QString machineKeyFile() { return machinePath(QStringLiteral("machine.key")); }

bool newKeyWouldStrandSealedValues() { return !QFile::exists(machineKeyFile()) && sealedValuesStored(); }

QString folded(const QString& clear) { return vb::Trim(clear).toUpper(); }

QString storeComparable(const QString& clear)
{
    const QByteArray text = folded(clear).toUtf8();
    if (text.isEmpty()) return {};
    ensureSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, text.constData(), static_cast<unsigned long long>(text.size()), kOpsLimit, kMemLimit) !=
        0)
        throw VbError::standard(7);  // out of memory: the hash needs its working memory
    return kHashPrefix + QString::fromLatin1(hash);
}

bool verify(const QString& typed, const QString& stored)
{
    const QString text = folded(typed);
    if (stored.isEmpty()) return text.isEmpty();
    if (isHash(stored)) {
        ensureSodium();
        const QByteArray hash = stored.mid(kHashPrefix.size()).toLatin1();
        // A hash string that is none (cut, written over) matches nothing that can be typed.
        if (crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) < 0) damaged();
        if (matchesHash(hash, text)) return true;
        const QString older = asTypedBeforeTheRule(typed);
        return older != text && matchesHash(hash, older);
    }
    QString clear;
    try {
        clear = recover(stored);
    } catch (const VbError& e) {
        if (e.number() == kKeyFileError) throw;  // the key, not the value, is at fault: say so
        damaged();
    }
    return sameText(folded(clear), text);
}

QString storeRecoverable(const QString& clear, KeyUse use)
{
    if (clear.isEmpty()) return {};
    ensureSodium();
    const QByteArray text = clear.toUtf8();
    QByteArray key = machineKey(use);
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.constData()),
                          static_cast<unsigned long long>(text.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), static_cast<std::size_t>(key.size()));
    return kSealPrefix + QString::fromLatin1(box.toBase64());
}

QString recover(const QString& stored, LegacyForm legacy)
{
    if (stored.isEmpty()) return {};
    if (isSealed(stored)) return unseal(stored);
    if (isHash(stored)) unreadable(QStringLiteral("kept as a hash"));
    if (legacy == LegacyForm::Clear) return stored;
    QString copy = stored;
    return Unscramble_Password(copy);
}

bool needsRewrite(const QString& stored)
{
    if (stored.isEmpty() || isSealed(stored)) return false;
    if (isHash(stored)) {
        ensureSodium();
        return crypto_pwhash_str_needs_rehash(stored.mid(kHashPrefix.size()).toLatin1().constData(), kOpsLimit,
                                              kMemLimit) != 0;
    }
    return true;
}

QString upgradeComparable(const QString& stored)
{
    if (stored.isEmpty() || isSealed(stored) || isHash(stored)) return stored;
    try {
        return storeComparable(recover(stored));
    } catch (const VbError&) {
        return stored;
    }
}

QString upgradeRecoverable(const QString& stored, LegacyForm legacy)
{
    if (stored.isEmpty() || isSealed(stored) || isHash(stored)) return stored;
    try {
        return storeRecoverable(recover(stored, legacy));
    } catch (const VbError&) {
        return stored;
    }
}

}  // namespace vq::passwords

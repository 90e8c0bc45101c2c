/*
 * Keeps folders and files owner-only through POSIX calls. makePrivateFolder creates each missing
 * level with mode 0700, and makePrivateFile checks an existing file; both then hand their stat
 * result to tighten, which clears the group and other bits when any are set. Success is reported
 * as an empty string and failure as a readable sentence. openPrivateFile does not use stat and
 * relies on the permissions Qt applies when it creates the file.
 */
#include "platform/runtime/PrivateFiles.h"

#include <QDir>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vq {

namespace {

constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Sets the mode to the owner's bits alone when others have any; "" when done or not needed.
QString tighten(const QString& path, const struct stat& st, const char* kind, const char* mode)
{
    if ((st.st_mode & kOthersBits) == 0) return {};
    // Keeps only the owner bits: a folder at 0755 becomes 0700, and a file at 0644 becomes 0600.
    if (::chmod(QFile::encodeName(path).constData(), st.st_mode & S_IRWXU) == 0) return {};
    return QStringLiteral("the %1 %2 can be read by other users of this computer, and its mode cannot be changed "
                          "(%3). Set it to %4 (chmod %4 \"%2\")")
        .arg(QString::fromLatin1(kind), path, systemReason(), QString::fromLatin1(mode));
}

}  // namespace

QString makePrivateFolder(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    struct stat st {};
    if (::stat(QFile::encodeName(absolute).constData(), &st) != 0) {
        // Made level by level, each new one for its owner alone.
        QString level;
        for (const QString& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
            level += u'/' + part;
            const QByteArray name = QFile::encodeName(level);
            if (::mkdir(name.constData(), S_IRWXU) == 0) {
                ::chmod(name.constData(), S_IRWXU);  // whatever the process's mask
                continue;
            }
            // An existing level (EEXIST) is passed over untouched, so existing parents keep their
            // modes and only the last level is tightened below.
            if (errno != EEXIST)
                return QStringLiteral("the folder %1 cannot be made (%2)").arg(level, systemReason());
        }
        // A second stat fills st for the checks below, because the first stat failed and left it
        // empty.
        if (::stat(QFile::encodeName(absolute).constData(), &st) != 0)
            return QStringLiteral("the folder %1 cannot be made (%2)").arg(absolute, systemReason());
    }
    // Something that exists but is not a directory is reported and left alone, never chmodded.
    if (!S_ISDIR(st.st_mode)) return QStringLiteral("%1 is not a folder").arg(absolute);
    return tighten(absolute, st, "folder", "700");
}

bool ensurePrivateFolder(const QString& path)
{
    // The message is dropped, and success means only that a folder exists afterwards, so a folder
    // that could not be tightened still counts.
    makePrivateFolder(path);
    return QFileInfo(path).isDir();
}

QString makePrivateFile(const QString& path)
{
    struct stat st {};
    // A missing or unstatable path gives an empty string, so callers take it as nothing to do.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return tighten(path, st, "file", "600");
}

bool openPrivateFile(QFile& file, QIODevice::OpenMode mode)
{
    return file.open(mode, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace vq

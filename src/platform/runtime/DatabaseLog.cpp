#include "platform/runtime/DatabaseLog.h"

#include <QFile>
#include <sys/stat.h>

namespace vq {

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

void DatabaseLog::remember(const QString& databasePath)
{
    wal_ = databasePath + QStringLiteral("-wal");
    shm_ = databasePath + QStringLiteral("-shm");
    walIdentity_ = identityOf(wal_);
    shmIdentity_ = identityOf(shm_);
}

QString DatabaseLog::whatChanged() const
{
    for (const auto& [path, noted] : {std::pair{wal_, walIdentity_}, std::pair{shm_, shmIdentity_}}) {
        if (!noted) continue;
        const std::optional<FileIdentity> now = identityOf(path);
        if (!now) return QStringLiteral("its log %1 was removed").arg(path);
        if (*now != *noted) return QStringLiteral("its log %1 was replaced").arg(path);
    }
    return {};
}

bool DatabaseLog::isOwn(const QString& path) const
{
    const std::optional<FileIdentity> noted = path == wal_ ? walIdentity_ : path == shm_ ? shmIdentity_ : std::nullopt;
    return noted && identityOf(path) == noted;
}

}  // namespace vq

#include "platform/runtime/DatabaseLog.h"

#include <QFile>
#include <QFileInfo>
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

DatabaseLog::Look DatabaseLog::look() const
{
    const std::optional<FileIdentity> walNow = identityOf(wal_);
    const std::optional<FileIdentity> shmNow = identityOf(shm_);
    if (walIdentity_ && !walNow) return {Finding::LogGone, QStringLiteral("its log %1 was removed").arg(wal_)};
    if (walIdentity_ && walNow != walIdentity_) {
        // A log made at the path after this one was removed (by a connection opening since) that
        // nobody wrote through yet (a write begins with the log's header): the removed log, still
        // open here, is the one the index lists.
        if (QFileInfo(wal_).size() == 0) return {Finding::LogGone, QStringLiteral("its log %1 was removed").arg(wal_)};
        return {Finding::LogReplaced, QStringLiteral("its log %1 was replaced").arg(wal_)};
    }
    if (shmIdentity_ && !shmNow) return {Finding::IndexGone, QStringLiteral("its log index %1 was removed").arg(shm_)};
    if (shmIdentity_ && shmNow != shmIdentity_)
        return {Finding::IndexReplaced, QStringLiteral("its log index %1 was replaced").arg(shm_)};
    return {};
}

bool DatabaseLog::logGoneFromPath() const { return walIdentity_ && identityOf(wal_) != walIdentity_; }

bool DatabaseLog::indexAtPathIsOther() const
{
    const std::optional<FileIdentity> now = identityOf(shm_);
    return now && now != shmIdentity_;
}

}  // namespace vq

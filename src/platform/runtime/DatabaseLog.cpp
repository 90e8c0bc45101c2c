#include "platform/runtime/DatabaseLog.h"

#include "platform/runtime/LogAgainstIndex.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace vq {

namespace {

// SQLite's wal-index header (two copies of 48 bytes, then the checkpoint information) and the
// log's file header and frame header, as its file format documents them. The index is in the
// machine's byte order; the log file's numbers are big-endian.
constexpr int kIndexHeader = 48;
constexpr int kIndexReadable = 2 * kIndexHeader + 4;  // both copies and the written-back count
constexpr int kLogHeader = 32;
constexpr int kFrameHeader = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;

using logindex::indexNumber;
using logindex::logNumber;

std::optional<std::int64_t> sizeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return std::int64_t(st.st_size);
}

sqlite3_file* fileOf(sqlite3* db, int op)
{
    sqlite3_file* file = nullptr;
    if (!db || sqlite3_file_control(db, "main", op, &file) != SQLITE_OK || !file || !file->pMethods) return nullptr;
    return file;
}

// "" when the log the connection writes holds what `index` says of it: long enough for its frames,
// with the index's salts in its header and in its last frame, whose checksum is the index's.
QString logAgainstIndex(sqlite3* db, const LogIndex& index, const QString& walPath, const QString& shmPath)
{
    if (index.frames == 0) return {};  // an empty (or restarted) log: nothing in it is relied on
    sqlite3_file* log = fileOf(db, SQLITE_FCNTL_JOURNAL_POINTER);
    if (!log) return {};
    const std::int64_t frameSize = std::int64_t(index.pageSize) + kFrameHeader;
    const std::int64_t needed = kLogHeader + std::int64_t(index.frames) * frameSize;
    sqlite3_int64 size = 0;
    if (log->pMethods->xFileSize(log, &size) != SQLITE_OK) return {};
    if (size < needed)
        return QStringLiteral("its log %1 was cut short (to %2 of the %3 bytes its commits take)")
            .arg(walPath)
            .arg(size)
            .arg(needed);
    unsigned char header[kLogHeader];
    unsigned char frame[kFrameHeader];
    const bool read = log->pMethods->xRead(log, header, kLogHeader, 0) == SQLITE_OK &&
                      log->pMethods->xRead(log, frame, kFrameHeader, needed - frameSize) == SQLITE_OK;
    const bool matches = read && (logNumber(header) & ~1u) == kLogMagic &&
                         std::memcmp(header + 16, index.salts.data(), 8) == 0 &&
                         std::memcmp(frame + 8, index.salts.data(), 8) == 0 &&
                         logNumber(frame + 16) == index.lastChecksum[0] && logNumber(frame + 20) == index.lastChecksum[1];
    if (matches) return {};
    return QStringLiteral("its log %1 was written over (it no longer holds the commits its index %2 lists)")
        .arg(walPath, shmPath);
}

}  // namespace

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

void DatabaseLog::remember(const QString& databasePath, sqlite3* db)
{
    wal_ = databasePath + QStringLiteral("-wal");
    shm_ = databasePath + QStringLiteral("-shm");
    walIdentity_ = identityOf(wal_);
    shmIdentity_ = identityOf(shm_);
    shmSize_ = sizeOf(shm_).value_or(0);
    last_ = index(db);
}

bool DatabaseLog::indexCut() const
{
    if (!shmIdentity_ || identityOf(shm_) != shmIdentity_) return false;  // a file not mapped here
    const std::optional<std::int64_t> size = sizeOf(shm_);
    return !size || *size < std::max<std::int64_t>(kIndexReadable, shmSize_);
}

std::optional<LogIndex> DatabaseLog::index(sqlite3* db) const
{
    // A removed or replaced -shm is still mapped here, whole; one cut in place is not read at all.
    if (indexCut()) return std::nullopt;
    sqlite3_file* file = fileOf(db, SQLITE_FCNTL_FILE_POINTER);
    if (!file || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap) return std::nullopt;
    void volatile* mapped = nullptr;
    if (file->pMethods->xShmMap(file, 0, 32768, 0, &mapped) != SQLITE_OK || !mapped) return std::nullopt;
    // The two copies of the header agree unless a writer is between them: read again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char copy[kIndexReadable];
        std::memcpy(copy, const_cast<const void*>(mapped), sizeof copy);
        if (std::memcmp(copy, copy + kIndexHeader, kIndexHeader) != 0 || !logindex::indexHeaderWhole(copy)) continue;
        LogIndex index;
        std::uint16_t pageSize = 0;
        std::memcpy(&pageSize, copy + 14, 2);
        index.pageSize = pageSize == 1 ? 65536u : pageSize;
        index.frames = indexNumber(copy + 16);
        index.lastChecksum = {indexNumber(copy + 24), indexNumber(copy + 28)};
        std::memcpy(index.salts.data(), copy + 32, 8);
        index.writtenBack = indexNumber(copy + 2 * kIndexHeader);
        return index;
    }
    return std::nullopt;
}

DatabaseLog::Look DatabaseLog::look(sqlite3* db, bool inStep)
{
    const std::optional<FileIdentity> walNow = identityOf(wal_);
    const std::optional<FileIdentity> shmNow = identityOf(shm_);
    if (walIdentity_ && !walNow) return {Finding::LogGone, QStringLiteral("its log %1 was removed").arg(wal_)};
    if (walIdentity_ && walNow != walIdentity_) {
        // A log made at the path after this one was removed (by a connection opening since),
        // through which nobody has written (the index is as this connection last found it): the
        // removed log, still open here, is the one the index lists.
        const std::optional<LogIndex> now = index(db);
        if (now && last_ && now->salts == last_->salts && now->frames == last_->frames &&
            now->lastChecksum == last_->lastChecksum)
            return {Finding::LogGone, QStringLiteral("its log %1 was removed").arg(wal_)};
        return {Finding::LogReplaced, QStringLiteral("its log %1 was replaced").arg(wal_)};
    }
    if (shmIdentity_ && !shmNow) return {Finding::IndexGone, QStringLiteral("its log index %1 was removed").arg(shm_)};
    if (shmIdentity_ && shmNow != shmIdentity_)
        return {Finding::IndexReplaced, QStringLiteral("its log index %1 was replaced").arg(shm_)};
    if (indexCut())
        return {Finding::IndexCut, QStringLiteral("its log index %1 was cut short").arg(shm_)};
    shmSize_ = std::max(shmSize_, sizeOf(shm_).value_or(0));
    const std::optional<LogIndex> now = index(db);
    if (!now) return {};  // never mapped, or being rebuilt: SQLite reads it anew itself
    if (last_ && now->salts == last_->salts && now->frames < last_->frames)
        return {Finding::IndexWrittenOver,
                QStringLiteral("its log index %1 was written over with an earlier state of the log").arg(shm_)};
    if (inStep) {
        if (const QString damage = logAgainstIndex(db, *now, wal_, shm_); !damage.isEmpty())
            return {Finding::LogDamaged, damage};
    }
    last_ = now;
    return {};
}

bool DatabaseLog::logAtPathIsOther() const
{
    const std::optional<FileIdentity> now = identityOf(wal_);
    return now && now != walIdentity_;
}

bool DatabaseLog::indexAtPathIsOther() const
{
    const std::optional<FileIdentity> now = identityOf(shm_);
    return now && now != shmIdentity_;
}

bool DatabaseLog::isOwn(const QString& path) const
{
    const std::optional<FileIdentity> noted = path == wal_ ? walIdentity_ : path == shm_ ? shmIdentity_ : std::nullopt;
    return noted && identityOf(path) == noted;
}

}  // namespace vq

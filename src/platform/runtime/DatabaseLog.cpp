#include "platform/runtime/DatabaseLog.h"

#include <QFile>
#include <sqlite3.h>
#include <sys/stat.h>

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

std::uint32_t logNumber(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

std::uint32_t indexNumber(const unsigned char* p)
{
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Whether an index header is one SQLite wrote: built, with the checksum of its fields (taken as
// pairs of 32-bit words in the machine's order).
bool indexHeaderWhole(const unsigned char* header)
{
    constexpr std::size_t kSummed = 40;  // the fields before the checksum
    if (header[12] == 0) return false;
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    for (std::size_t i = 0; i < kSummed; i += 8) {
        s0 += indexNumber(header + i) + s1;
        s1 += indexNumber(header + i + 4) + s0;
    }
    return s0 == indexNumber(header + kSummed) && s1 == indexNumber(header + kSummed + 4);
}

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
    // (A log that cannot be read now is no finding: the disk failing to read is told as such by
    // the reads that meet it.)
    if (log->pMethods->xRead(log, header, kLogHeader, 0) != SQLITE_OK ||
        log->pMethods->xRead(log, frame, kFrameHeader, needed - frameSize) != SQLITE_OK)
        return {};
    const bool matches = (logNumber(header) & ~1u) == kLogMagic && std::memcmp(header + 16, index.salts.data(), 8) == 0 &&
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
    database_ = databasePath;
    wal_ = databasePath + QStringLiteral("-wal");
    shm_ = databasePath + QStringLiteral("-shm");
    walIdentity_ = identityOf(wal_);
    shmIdentity_ = identityOf(shm_);
    last_ = index(db);
}

std::optional<LogIndex> DatabaseLog::index(sqlite3* db) const
{
    // A -shm cut in place shorter than its header is not read where it is mapped (that would end
    // the process); one removed or replaced is still mapped here, whole.
    if (shmIdentity_ && identityOf(shm_) == shmIdentity_ && sizeOf(shm_).value_or(0) < kIndexReadable)
        return std::nullopt;
    sqlite3_file* file = fileOf(db, SQLITE_FCNTL_FILE_POINTER);
    if (!file || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap) return std::nullopt;
    void volatile* mapped = nullptr;
    if (file->pMethods->xShmMap(file, 0, 32768, 0, &mapped) != SQLITE_OK || !mapped) return std::nullopt;
    // The two copies of the header agree unless a writer is between them: read again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char copy[kIndexReadable];
        std::memcpy(copy, const_cast<const void*>(mapped), sizeof copy);
        if (std::memcmp(copy, copy + kIndexHeader, kIndexHeader) != 0 || !indexHeaderWhole(copy)) continue;
        LogIndex index;
        std::uint16_t pageSize = 0;
        std::memcpy(&pageSize, copy + 14, 2);
        index.pageSize = pageSize == 1 ? 65536u : pageSize;
        index.frames = indexNumber(copy + 16);
        index.pages = indexNumber(copy + 20);
        index.lastChecksum = {indexNumber(copy + 24), indexNumber(copy + 28)};
        std::memcpy(index.salts.data(), copy + 32, 8);
        index.writtenBack = indexNumber(copy + 2 * kIndexHeader);
        return index;
    }
    return std::nullopt;
}

DatabaseLog::Look DatabaseLog::look(sqlite3* db, bool holdingWriteLock)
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
    const std::optional<LogIndex> now = index(db);
    if (!now) return {};  // not mapped, or being rebuilt: SQLite reads it anew itself
    // Within one log (the same salts) SQLite only ever adds frames to the index, and never writes
    // back more of the log than it holds.
    if (last_ && now->salts == last_->salts && now->frames < last_->frames)
        return {Finding::IndexWrittenOver,
                QStringLiteral("its log index %1 was written over with an earlier state of itself").arg(shm_)};
    if (now->writtenBack > now->frames)
        return {Finding::IndexWrittenOver,
                QStringLiteral("its log index %1 was written over (it says more of its log is in the file than the log "
                               "holds)")
                    .arg(shm_)};
    if (holdingWriteLock) {
        if (const QString damage = logAgainstIndex(db, *now, wal_, shm_); !damage.isEmpty())
            return {Finding::LogDamaged, damage};
        // SQLite's own rule, as its checkpoint applies it before it writes anything into the file;
        // while the log holds commits (an empty log leaves the file alone the database, whatever
        // size the index last gave it).
        constexpr std::int64_t kSpare = 65536;
        const std::int64_t needed = std::int64_t(now->pages) * now->pageSize;
        const std::int64_t size = sizeOf(database_).value_or(0);
        if (now->frames > 0 && size + kSpare + std::int64_t(now->frames) * now->pageSize < needed)
            return {Finding::FileCut, QStringLiteral("it was cut short (to %1 bytes: its database takes %2, and its log "
                                                     "holds %3 pages of it)")
                                          .arg(size)
                                          .arg(needed)
                                          .arg(now->frames)};
    }
    last_ = now;
    return {};
}

bool DatabaseLog::logGoneFromPath() const { return walIdentity_ && identityOf(wal_) != walIdentity_; }

bool DatabaseLog::indexAtPathIsOther() const
{
    const std::optional<FileIdentity> now = identityOf(shm_);
    return now && now != shmIdentity_;
}

}  // namespace vq

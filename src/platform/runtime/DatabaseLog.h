#pragma once
// The write-ahead log of an SQLite database, its "-wal" file and the "-shm" index SQLite keeps of
// it, as one connection found them once it had them open, and what became of them since.
//
// The -wal holds every commit not yet written back into the database file; the -shm is only an
// index of it, which SQLite rebuilds from the -wal when no connection has it open. A look says
// only what is sure, and changes nothing:
// - The -shm at the path removed, or another one there: the log it indexed is whole. (A
//   connection going on through its old index while another uses a new one would write over the
//   other's commits.)
// - The -wal removed: it is still open in every connection that had it open; another -wal at the
//   path, through which nobody wrote yet, is not yet the log anyone relies on.
// - Another -wal at the path that someone wrote through: the commits of the removed one that were
//   not yet written back are in no log the file is read with.
// - Holding the write lock (no other connection writes the log or its index's header), the log
//   shorter than the frames its index lists, or with another header or last frame than the index
//   says: it was cut or written over in place. An index that lists fewer frames of the same log
//   than it did before was written over with an earlier state of itself: a writer going on from
//   it would write over commits of the log; one that says more of the log is written back into the
//   file than the log holds was written over too (a reader would take the file alone for the
//   database, and the last connection to close would remove the log unwritten). And, the log holding commits, the database file
//   shorter than the pages of the database the log cannot hold (its size in pages, less every
//   frame of the log, with 64 KiB to spare): SQLite's own checkpoint calls that corruption, and
//   refuses to write the log into it.
//
// The index is read where SQLite keeps it, in the -shm the connection has mapped (its header's
// layout is SQLite's documented file format), and only as SQLite wrote it: both copies of its
// header alike, with their checksum. A -shm cut shorter than its header is not read.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

struct sqlite3;

namespace vq {

// Which file a path names now (device and inode); nothing when no file is there.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> identityOf(const QString& path);

// What the log's index says of the log at one moment.
struct LogIndex {
    std::uint32_t frames = 0;       // frames in the log (commits of every connection)
    std::uint32_t writtenBack = 0;  // of those, how many are written back into the database file
    std::uint32_t pageSize = 0;
    std::uint32_t pages = 0;  // the database's size in pages, with the log
    std::array<unsigned char, 8> salts{};  // a log started anew has new salts
    std::array<std::uint32_t, 2> lastChecksum{};
    // Whether a commit that ended at frame `frame` of a log with `salts` is in the database file
    // itself now (written back, or the log started anew since, which SQLite does only once all of
    // it is written back).
    bool holdsWrittenBack(const std::array<unsigned char, 8>& commitSalts, std::uint32_t frame) const
    {
        return commitSalts != salts || frame <= writtenBack;
    }
};

class DatabaseLog {
public:
    // What a look found; the first that applies.
    enum class Finding {
        Sound,
        IndexGone,         // the -shm was removed; the log is whole
        IndexReplaced,     // another -shm is at the path; the log is whole
        LogGone,           // the -wal was removed (the connection still has it open)
        LogReplaced,       // another -wal is at the path, written through
        IndexWrittenOver,  // the -shm lists fewer frames of the same log than it did, or more written back than it lists
        LogDamaged,        // the -wal was cut short or written over in place
        FileCut,           // the database file is shorter than the pages its log does not hold
    };
    struct Look {
        Finding finding = Finding::Sound;
        QString what;  // in the user's words ("its log F was removed"); "" when sound
        bool logWhole() const
        {
            return finding == Finding::Sound || finding == Finding::IndexGone || finding == Finding::IndexReplaced;
        }
    };

    // Notes the log files now beside the database file `databasePath` that `db` has open.
    void remember(const QString& databasePath, sqlite3* db);
    // Looks at the log of `db` (opened on the noted database). `holdingWriteLock`: the caller holds
    // the write lock, and the log is compared with its index.
    Look look(sqlite3* db, bool holdingWriteLock);
    // The index as the connection has it mapped now; nothing when it cannot be read as SQLite
    // wrote it (never mapped, being written, cut).
    std::optional<LogIndex> index(sqlite3* db) const;
    // Whether another -shm than the noted one is at the path now.
    bool indexAtPathIsOther() const;
    // Whether the noted -wal is no longer at the path (removed, or another in its place).
    bool logGoneFromPath() const;

    const QString& walPath() const { return wal_; }
    const QString& shmPath() const { return shm_; }

private:
    QString database_;
    QString wal_;
    QString shm_;
    std::optional<FileIdentity> walIdentity_;
    std::optional<FileIdentity> shmIdentity_;
    std::optional<LogIndex> last_;  // the index at the last sound look
};

}  // namespace vq

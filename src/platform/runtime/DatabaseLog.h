#pragma once
// The write-ahead log of an SQLite database, its "-wal" file and the "-shm" index SQLite keeps of
// it, as one connection found them once it had them open, and what became of them since.
//
// The -wal holds every commit not yet written back into the database file; the -shm is only an
// index of it (which page is in which frame of the log, how far the log was written back), which
// SQLite rebuilds from the -wal when no connection has it open. So:
// - A -shm removed or replaced loses nothing: the log it indexed is whole. A connection that
//   goes on through its old index while another uses a new one would write over the other's
//   commits, so it writes its log back through the old index (when no other index is there yet)
//   and opens the database anew.
// - A -wal removed is still open in every connection that had it open: written back through that
//   connection, nothing is lost, as long as no other log has taken its place.
// - A -wal cut short or written over in place, or a -shm cut or written over, can no longer be
//   read through: what the log held and the database file does not is lost. Found before the
//   next write, and told; nothing is written back from it.
// So the ERP's company files and the settings store look at the log before they write, and once
// a write is committed; this class says what a look finds. It never changes a file.
//
// The index is read where SQLite keeps it, in the -shm that the connection has mapped (its layout
// is SQLite's documented file format): the number of frames in the log, how many were written
// back into the database, the log's salts and its last frame's checksum. A -shm cut shorter than
// the connection has it mapped is never read (that would end the process with SIGBUS).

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
    std::uint32_t frames = 0;      // frames in the log (commits of every connection)
    std::uint32_t writtenBack = 0; // of those, how many are written back into the database file
    std::uint32_t pageSize = 0;
    std::array<unsigned char, 8> salts{};  // a new log (restarted from its start) has new salts
    std::array<std::uint32_t, 2> lastChecksum{};
    // Where a commit that ended at frame `frame` of a log with `salts` stands now: in the
    // database file itself (written back, or the log restarted since, which SQLite does only
    // once all of it is written back).
    bool holdsWrittenBack(const std::array<unsigned char, 8>& commitSalts, std::uint32_t frame) const
    {
        return commitSalts != salts || frame <= writtenBack;
    }
};

class DatabaseLog {
public:
    // What a look found; the first that applies.
    enum class Finding {
        Sound,          // the log and its index are the ones noted, whole and in step
        IndexGone,         // the -shm was removed; the log is whole
        IndexReplaced,     // another -shm is at the path (made by a connection that opened since)
        IndexCut,          // the -shm was cut shorter in place; SQLite rebuilds it from the log
        IndexWrittenOver,  // the -shm went back to an earlier state of the log
        LogGone,        // the -wal was removed; the connection still has it open
        LogReplaced,    // another -wal is at the path
        LogDamaged,     // the -wal was cut short or written over in place
    };
    struct Look {
        Finding finding = Finding::Sound;
        QString what;  // in the user's words ("its log F was removed"); "" when sound
        bool lossless() const
        {
            return finding == Finding::Sound || finding == Finding::IndexGone || finding == Finding::IndexReplaced ||
                   finding == Finding::IndexCut;
        }
    };

    // Notes the log files now beside the database file `databasePath` that `db` has open.
    void remember(const QString& databasePath, sqlite3* db);
    // Looks at the log of `db` (opened on the noted database). `inStep` compares the -wal with
    // its index, which only holds while no other connection is writing (the caller holds the
    // write lock, or asks again under it before it believes a finding of LogDamaged).
    Look look(sqlite3* db, bool inStep);
    // The index as the connection has it mapped now; nothing when it cannot be read safely (its
    // -shm cut, never mapped, or being written).
    std::optional<LogIndex> index(sqlite3* db) const;
    // Whether another -wal, or another -shm, than the noted one is at the path now.
    bool logAtPathIsOther() const;
    bool indexAtPathIsOther() const;

    // Whether the file at `path` (the log's "-wal" or "-shm") is the one noted: the connection
    // may move aside only its own log, never one another connection made since.
    bool isOwn(const QString& path) const;
    const QString& walPath() const { return wal_; }
    const QString& shmPath() const { return shm_; }

private:
    // The noted -shm is at the path, shorter than the connection has seen it: reading where it
    // was mapped would end the process.
    bool indexCut() const;

    QString wal_;
    QString shm_;
    std::optional<FileIdentity> walIdentity_;
    std::optional<FileIdentity> shmIdentity_;
    std::int64_t shmSize_ = 0;  // the largest size the noted -shm had
    std::optional<LogIndex> last_;  // the index at the last sound look
};

}  // namespace vq

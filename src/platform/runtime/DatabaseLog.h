#pragma once
// The write-ahead log of an SQLite database, its "-wal" file and the "-shm" index SQLite keeps of
// it, as one connection found them at their paths once it had them open, and which files are at
// those paths now (their inodes). Nothing here reads what the log or its index holds: what they
// hold is SQLite's to judge, and its answers (a read cut short, a damaged page, its checkpoint's
// verdict) decide. A look says only what is sure, and changes nothing:
// - The -shm at the path removed, or another one there: the log it indexed is whole. (A
//   connection going on through its old index while another uses a new one would write over the
//   other's commits.)
// - The -wal removed: it is still open in every connection that had it open; another, empty -wal
//   at the path, through which nobody wrote yet, is not yet the log anyone relies on.
// - Another -wal at the path that someone wrote through: the commits of the noted one that were not yet written back are in
//   no log the file is read with.

#include <QString>
#include <cstdint>
#include <optional>

namespace vq {

// Which file a path names now (device and inode); nothing when no file is there.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> identityOf(const QString& path);

class DatabaseLog {
public:
    // What a look found; the first that applies.
    enum class Finding {
        Sound,
        IndexGone,      // the -shm was removed; the log is whole
        IndexReplaced,  // another -shm is at the path; the log is whole
        LogGone,        // the -wal was removed (the connection still has it open)
        LogReplaced,    // another -wal is at the path
    };
    struct Look {
        Finding finding = Finding::Sound;
        QString what;  // in the user's words ("its log F was removed"); "" when sound
        bool logWhole() const { return finding != Finding::LogGone && finding != Finding::LogReplaced; }
    };

    // Notes the log files now beside the database file `databasePath`, once a connection has it open.
    void remember(const QString& databasePath);
    Look look() const;
    // Whether another -shm than the noted one is at the path now.
    bool indexAtPathIsOther() const;
    // Whether the noted -wal is no longer at the path (removed, or another in its place).
    bool logGoneFromPath() const;

    const QString& walPath() const { return wal_; }

private:
    QString wal_;
    QString shm_;
    std::optional<FileIdentity> walIdentity_;
    std::optional<FileIdentity> shmIdentity_;
};

}  // namespace vq

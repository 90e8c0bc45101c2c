#pragma once
// The write-ahead log of an SQLite database, its "-wal" and "-shm" files beside it, as one
// connection found them once it had them open. While any connection has the database open, SQLite
// keeps these two files in place; a connection that goes on writing through a log that was
// removed or replaced since writes where no other connection will ever read it, and the next one
// to write back its own log into the database damages it. So the ERP's company files and the
// settings store check, before they write and once a write is committed, that the log at the
// path is still the one they write through.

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
    // Notes the log files now beside the database file `databasePath`.
    void remember(const QString& databasePath);
    // "" while the log at the path is the one noted (or none was noted), else what became of
    // it, in the user's words ("its log F was removed", "... replaced").
    QString whatChanged() const;
    // Whether the file at `path` (the log's "-wal" or "-shm") is the one noted: the connection
    // may remove only its own log, never one another connection made since.
    bool isOwn(const QString& path) const;

private:
    QString wal_;
    QString shm_;
    std::optional<FileIdentity> walIdentity_;
    std::optional<FileIdentity> shmIdentity_;
};

}  // namespace vq

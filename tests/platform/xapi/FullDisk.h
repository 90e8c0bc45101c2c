#pragma once
// A disk that fills up and is given room again, for the SQLite files of this test process: while
// full, every write to a file ends "database or disk is full", as on a disk with no room left.
// The files are the real ones; only the answer to a write changes.

namespace vq::test {

class FullDisk {
public:
    // Every SQLite file this process opens from now on goes through the disk.
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void setFull(bool full);
    // Only the writes into a database's log (its "-wal" file) fail: in WAL mode those are made at
    // COMMIT, so that a transaction is refused at its commit, everything before it having gone well.
    void setLogFull(bool full);
    // Writes into a log go through, but making them durable fails (as on a file system that
    // finds out only then that it has no room for them): the commit is refused at its sync.
    void setLogSyncFails(bool fails);
};

}  // namespace vq::test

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
};

}  // namespace vq::test

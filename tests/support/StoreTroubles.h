#pragma once
// What can go wrong with a file the program keeps, made on purpose: another program holding an
// SQLite file locked, a file damaged or cut short, and file modes that bind even a test run as
// root (which otherwise may write anywhere).

#include "platform/registry/Registry.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vq::test {

// Another program's connection that holds the file's write lock while the object lives. The
// registry waits only briefly for it meanwhile.
class HeldLock {
public:
    explicit HeldLock(const QString& file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        reg::setLockWait(50);
    }
    ~HeldLock()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        reg::setLockWait(5000);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// Overwrites `count` bytes from `offset` with junk; with `keep` >= 0 cuts the file to that size
// instead.
inline bool damageFile(const QString& path, qint64 offset, qint64 count, qint64 keep = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    if (keep >= 0) return file.resize(keep);
    return file.seek(offset) && file.write(QByteArray(count, '\x5a')) == count;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While the object lives, file modes bind this thread also when it runs as root: the overrides
// of file permissions are taken out of its effective capabilities, and put back after.
class ModesBind {
public:
    ModesBind()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ModesBind()
    {
        if (changed_) ::syscall(SYS_capset, &header_, saved_);
    }
    ModesBind(const ModesBind&) = delete;
    ModesBind& operator=(const ModesBind&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

}  // namespace vq::test

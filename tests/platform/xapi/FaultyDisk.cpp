#include "FaultyDisk.h"

#include <QFile>
#include <QStringList>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace vq::test::disk {

namespace {

using OpenCall = int (*)(const char*, int, int);
using CloseCall = int (*)(int);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
using SyncCall = int (*)(int);

enum Kind : unsigned char { Other = 0, Database = 1, Log = 2 };

constexpr int kDescriptors = 4096;
std::atomic<unsigned char> kinds[kDescriptors];

std::string databaseFile;
std::string fullFlag;
sqlite3_vfs* unixFiles = nullptr;
OpenCall realOpen = nullptr;
CloseCall realClose = nullptr;
WriteCall realWrite = nullptr;
PwriteCall realPwrite = nullptr;
PwriteCall realPwrite64 = nullptr;

// The faults (apply()), and the writes counted since they were given.
std::atomic<long> writesSincePlan{0};
std::atomic<long> dieAt{0}, failAt{0}, noteAt{0}, fullAt{0};
std::atomic<int> fullMs{1000};
std::atomic<int> slowFrom{0}, slowTo{0};
std::atomic<int> logSyncsToFail{0};
std::atomic<long long> fullUntil{0};  // the process's own disk: ms since the epoch

std::atomic<long> databaseWrites{0}, failedWrites{0}, fullWrites{0}, failedSyncs{0};

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Kind kindOf(int fd) { return fd >= 0 && fd < kDescriptors ? Kind(kinds[fd].load()) : Other; }

// The disk fills now for that long, unless it filled before (the flag file is there).
void startFull(int milliseconds)
{
    const long long until = nowMs() + milliseconds;
    if (fullFlag.empty()) {
        fullUntil = until;
        return;
    }
    const std::string text = std::to_string(until);
    const int fd = ::open(fullFlag.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

bool diskFull()
{
    if (fullFlag.empty()) return nowMs() < fullUntil.load();
    const int fd = ::open(fullFlag.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return n <= 0 || nowMs() < std::atoll(text);  // (being written: full)
}

// What becomes of a write into `fd` that is about to be made: 0 (made), or the errno it answers.
int beforeWrite(int fd)
{
    if (kindOf(fd) == Database) {
        ++databaseWrites;
        const long n = ++writesSincePlan;
        if (n == noteAt) {
            char line[64];
            const int length = std::snprintf(line, sizeof line, "[disk] database write %ld\n", n);
            [[maybe_unused]] const ssize_t written = ::write(2, line, std::size_t(length));
        }
        if (n == dieAt) ::kill(::getpid(), SIGKILL);
        if (const int from = slowFrom, to = slowTo; to > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(from + (n * 7) % (to - from + 1)));
        if (n == fullAt) startFull(fullMs);
        if (n == failAt) {
            ++failedWrites;
            return EIO;
        }
    }
    if (diskFull()) {
        ++fullWrites;
        return ENOSPC;
    }
    return 0;
}

int faultyOpen(const char* path, int flags, int mode)
{
    const int fd = realOpen(path, flags, mode);
    if (fd >= 0 && fd < kDescriptors) {
        const std::string name = path ? path : "";
        const bool log = name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0;
        kinds[fd] = name == databaseFile ? Database : log ? Log : Other;
    }
    return fd;
}

int faultyClose(int fd)
{
    if (fd >= 0 && fd < kDescriptors) kinds[fd] = Other;
    return realClose(fd);
}

ssize_t faultyWrite(int fd, const void* data, size_t size)
{
    if (const int error = beforeWrite(fd)) {
        errno = error;
        return -1;
    }
    return realWrite(fd, data, size);
}

ssize_t faultyPwrite(int fd, const void* data, size_t size, off_t offset)
{
    if (const int error = beforeWrite(fd)) {
        errno = error;
        return -1;
    }
    return realPwrite(fd, data, size, offset);
}

ssize_t faultyPwrite64(int fd, const void* data, size_t size, off_t offset)
{
    if (const int error = beforeWrite(fd)) {
        errno = error;
        return -1;
    }
    return realPwrite64(fd, data, size, offset);
}

// Whether a sync of `fd` is to fail.
bool syncFails(int fd)
{
    if (kindOf(fd) != Log) return false;
    for (int left = logSyncsToFail; left > 0;)
        if (logSyncsToFail.compare_exchange_weak(left, left - 1)) {
            ++failedSyncs;
            return true;
        }
    return false;
}

int syncOrFail(int fd, SyncCall real)
{
    if (syncFails(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

template <class Call>
Call replace(const char* name, Call faulty)
{
    const auto real = reinterpret_cast<Call>(unixFiles->xGetSystemCall(unixFiles, name));
    if (real) unixFiles->xSetSystemCall(unixFiles, name, reinterpret_cast<sqlite3_syscall_ptr>(faulty));
    return real;
}

}  // namespace

void install(const QString& file, const QString& flag)
{
    static std::once_flag once;
    databaseFile = QFile::encodeName(file).toStdString();
    fullFlag = QFile::encodeName(flag).toStdString();
    std::call_once(once, [] {
        unixFiles = sqlite3_vfs_find("unix");
        if (!unixFiles || unixFiles->iVersion < 3) return;
        realOpen = replace("open", &faultyOpen);
        realClose = replace("close", &faultyClose);
        realWrite = replace("write", &faultyWrite);
        realPwrite = replace("pwrite", &faultyPwrite);
        realPwrite64 = replace("pwrite64", &faultyPwrite64);
    });
}

bool apply(const QString& faults)
{
    long die = 0, fail = 0, note = 0, full = 0;
    int ms = 1000, from = 0, to = 0, syncs = 0;
    for (const QString& part : faults.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0).trimmed();
        const QString value = part.section(u'=', 1);
        if (name == "none") continue;
        if (name == "die-at") die = value.toLong();
        else if (name == "fail-at") fail = value.toLong();
        else if (name == "note-at") note = value.toLong();
        else if (name == "full-at") full = value.toLong();
        else if (name == "full-ms") ms = value.toInt();
        else if (name == "log-syncs-fail") syncs = value.toInt();
        else if (name == "slow") {
            from = value.section(u'-', 0, 0).toInt();
            to = value.section(u'-', 1, 1).toInt();
        } else {
            return false;
        }
    }
    writesSincePlan = 0;
    dieAt = die;
    failAt = fail;
    noteAt = note;
    fullAt = full;
    fullMs = ms;
    slowFrom = from;
    slowTo = to;
    logSyncsToFail = syncs;
    return true;
}

Counts counts() { return {databaseWrites, failedWrites, fullWrites, failedSyncs}; }

QString countsText()
{
    const Counts c = counts();
    return QStringLiteral("database-writes=%1 failed-writes=%2 full-writes=%3 failed-syncs=%4")
        .arg(c.databaseWrites)
        .arg(c.failedWrites)
        .arg(c.fullWrites)
        .arg(c.failedSyncs);
}

}  // namespace vq::test::disk

// SQLite syncs a file by calling the C library itself: these take the call on its way there (the
// program's own definitions come before the library's), and fail the syncs of a log as asked.
extern "C" int fdatasync(int fd)
{
    static const auto real = reinterpret_cast<vq::test::disk::SyncCall>(::dlsym(RTLD_NEXT, "fdatasync"));
    return vq::test::disk::syncOrFail(fd, real);
}

extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<vq::test::disk::SyncCall>(::dlsym(RTLD_NEXT, "fsync"));
    return vq::test::disk::syncOrFail(fd, real);
}

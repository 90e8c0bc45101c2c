/*
 * Hooks the system calls of SQLite's "unix" file layer and the process's fdatasync and fsync, so
 * that writes, syncs and reads of chosen files can be failed, delayed or turned into the process's
 * death. faultyOpen records each descriptor's path and kind. beforeWrite, syncFails and readFails
 * then consult that kind together with the atomic fault settings that apply() stores. Each write
 * and sync of the database file and its log that goes ahead is listed in the journal, if one is
 * kept. copyAsTheDiskHolds() later replays that journal byte by byte and builds a copy that zeros
 * whatever no good sync confirmed.
 */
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
#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vq::test::disk {

namespace {

using OpenCall = int (*)(const char*, int, int);
using CloseCall = int (*)(int);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
using ReadCall = ssize_t (*)(int, void*, size_t);
using PreadCall = ssize_t (*)(int, void*, size_t, off_t);
using UnlinkCall = int (*)(const char*);
using SyncCall = int (*)(int);

// Database: the company's file; CompanyLog: its log; Log: another database's log.
enum Kind : unsigned char { Other = 0, Database = 1, Log = 2, CompanyLog = 3 };

bool isLog(unsigned char kind) { return kind == Log || kind == CompanyLog; }

// Descriptors at or above this bound are never tracked, so kindOf() treats them as Other: they are
// never faulted and never journaled.
constexpr int kDescriptors = 4096;
// These are atomic so that the write, read and sync paths can load a kind without taking
// pathsMutex; open, close and install write them under the lock.
std::atomic<unsigned char> kinds[kDescriptors];
std::string paths[kDescriptors];  // what each descriptor was opened on
std::mutex pathsMutex;

std::string databaseFile;
std::string companyLog;
std::string fullFlag;
// -1 keeps no journal; note() then drops every line.
int journalFd = -1;
sqlite3_vfs* unixFiles = nullptr;
OpenCall realOpen = nullptr;
CloseCall realClose = nullptr;
WriteCall realWrite = nullptr;
PwriteCall realPwrite = nullptr;
PwriteCall realPwrite64 = nullptr;
ReadCall realRead = nullptr;
PreadCall realPread = nullptr;
PreadCall realPread64 = nullptr;
UnlinkCall realUnlink = nullptr;

// The faults (apply()), and the writes counted since they were given.
std::atomic<long> writesSincePlan{0};
// A value of 0 never fires, because the first counted write makes writesSincePlan 1.
std::atomic<long> dieAt{0}, failAt{0}, noteAt{0}, fullAt{0};
std::atomic<int> fullMs{1000};
std::atomic<int> slowFrom{0}, slowTo{0};
std::atomic<int> logSyncsToFail{0};
std::atomic<int> companyLogSyncsToFail{0};
std::atomic<int> restartSyncsToFail{0};
// The company's log started anew (its header written) and frames written after it since: the
// sync of the commit that follows a checkpoint.
std::atomic<bool> logRestarted{false};
std::atomic<bool> framesAfterRestart{false};
std::atomic<int> logReadsToFail{0};
std::atomic<int> fileReadsToFail{0};
std::atomic<int> fileReadsAfterFailedSync{0};
// Only writes into the company's log are measured against it; the limit is the end offset of a
// write, not a total.
std::atomic<long long> logRoom{0};  // 0: as much as the disk has
// Used only when no flag file is given; otherwise the deadline lives in the flag file.
std::atomic<long long> fullUntil{0};  // the process's own disk: ms since the epoch

std::atomic<long> databaseWrites{0}, failedWrites{0}, fullWrites{0}, failedSyncs{0}, failedReads{0};

// A line of the journal: "W <D|L> <offset> <length>", "S <D|L>" (a sync that succeeded), "F <D|L>"
// (one that failed), "X L" (the log removed).
void note(const char* line)
{
    // Each line goes out in a single write on an O_APPEND descriptor, so lines from processes
    // sharing a journal do not interleave within a line.
    if (journalFd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(journalFd, line, std::strlen(line));
}

char letterOf(unsigned char kind) { return kind == Database ? 'D' : 'L'; }
bool journaled(unsigned char kind) { return kind == Database || kind == CompanyLog; }

void noteWrite(int fd, unsigned char kind, long long offset, std::size_t size)
{
    if (!journaled(kind)) return;
    // An offset of -1 comes from plain write(): the file position is read before the real write
    // moves it.
    if (offset < 0) offset = ::lseek(fd, 0, SEEK_CUR);
    char line[96];
    // For example, a 4096-byte write at offset 8192 of the database file gives "W D 8192 4096".
    std::snprintf(line, sizeof line, "W %c %lld %zu\n", letterOf(kind), offset, size);
    note(line);
}

void noteSync(unsigned char kind, bool succeeded)
{
    if (!journaled(kind)) return;
    // The longest line, such as "S D\n", is four characters plus the terminating zero, so it fits.
    char line[8];
    std::snprintf(line, sizeof line, "%c %c\n", succeeded ? 'S' : 'F', letterOf(kind));
    note(line);
}

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Kind kindOf(int fd) { return fd >= 0 && fd < kDescriptors ? Kind(kinds[fd].load()) : Other; }

// The disk fills now for that long, unless it filled before (the flag file is there).
void startFull(int milliseconds)
{
    // O_EXCL below lets only the first process to fill the disk write its deadline; a later fill
    // finds the file there and leaves the earlier moment.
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
    // A flag file that is empty or unreadable right after its creation counts as full, because its
    // creator has not yet written the moment.
    return n <= 0 || nowMs() < std::atoll(text);  // (being written: full)
}

// What becomes of a write into `fd` of `size` bytes at `offset` (-1: where the file is at) that is
// about to be made: 0 (made, and listed in the journal), or the errno it answers.
int beforeWrite(int fd, std::size_t size, long long offset)
{
    const Kind kind = kindOf(fd);
    if (kind == CompanyLog) {
        // A write at offset 0 rewrites the log header, which marks a restart; any later write at
        // another offset marks frames written after it.
        const long long at = offset < 0 ? ::lseek(fd, 0, SEEK_CUR) : offset;
        if (at == 0) {
            logRestarted = true;
            framesAfterRestart = false;
        } else if (logRestarted) {
            framesAfterRestart = true;
        }
        // For example, with log-room=8192, a 4096-byte write at 6000 ends at 10096, past the room,
        // and answers ENOSPC before the write is made.
        if (const long long room = logRoom; room > 0 && at + static_cast<long long>(size) > room) {
            ++fullWrites;
            return ENOSPC;
        }
    }
    if (kind == Database) {
        ++databaseWrites;
        // The counter rises before any check, so the first database write after apply() is number
        // 1.
        const long n = ++writesSincePlan;
        if (n == noteAt) {
            char line[64];
            const int length = std::snprintf(line, sizeof line, "[disk] database write %ld\n", n);
            [[maybe_unused]] const ssize_t written = ::write(2, line, std::size_t(length));
        }
        if (n == dieAt) ::kill(::getpid(), SIGKILL);
        if (const int from = slowFrom, to = slowTo; to > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(from + (n * 7) % (to - from + 1)));
        // The disk starts filling before the diskFull() check below, so the Nth write itself
        // answers ENOSPC. If fail-at names the same write, EIO is answered first.
        if (n == fullAt) startFull(fullMs);
        if (n == failAt) {
            ++failedWrites;
            return EIO;
        }
    }
    // A full disk refuses writes on every descriptor that passes through these calls, Other files
    // included.
    if (diskFull()) {
        ++fullWrites;
        return ENOSPC;
    }
    // Only a write that is let through is journaled; a refused write leaves no line.
    noteWrite(fd, kind, offset, size);
    return 0;
}

Kind kindOfPath(const std::string& name)
{
    // The name must be longer than "-wal" itself to count as a log.
    const bool log = name.size() > 4 && name.compare(name.size() - 4, 4, "-wal") == 0;
    return name.empty() ? Other : name == databaseFile ? Database : name == companyLog ? CompanyLog : log ? Log : Other;
}

int faultyOpen(const char* path, int flags, int mode)
{
    const int fd = realOpen(path, flags, mode);
    if (fd >= 0 && fd < kDescriptors) {
        const std::lock_guard lock(pathsMutex);
        paths[fd] = path ? path : "";
        kinds[fd] = kindOfPath(paths[fd]);
    }
    return fd;
}

int faultyClose(int fd)
{
    if (fd >= 0 && fd < kDescriptors) {
        const std::lock_guard lock(pathsMutex);
        paths[fd].clear();
        // The slot is cleared before the real close, so a number the kernel reuses starts out as
        // Other until faultyOpen names it.
        kinds[fd] = Other;
    }
    return realClose(fd);
}

ssize_t faultyWrite(int fd, const void* data, size_t size)
{
    if (const int error = beforeWrite(fd, size, -1)) {
        errno = error;
        return -1;
    }
    return realWrite(fd, data, size);
}

ssize_t faultyPwrite(int fd, const void* data, size_t size, off_t offset)
{
    if (const int error = beforeWrite(fd, size, offset)) {
        errno = error;
        return -1;
    }
    return realPwrite(fd, data, size, offset);
}

ssize_t faultyPwrite64(int fd, const void* data, size_t size, off_t offset)
{
    if (const int error = beforeWrite(fd, size, offset)) {
        errno = error;
        return -1;
    }
    return realPwrite64(fd, data, size, offset);
}

// Takes one of `left`; false when none is left.
bool takeOne(std::atomic<int>& left)
{
    // On failure, compare_exchange_weak reloads n, so the loop retries with the current count
    // until one is taken or none is left.
    for (int n = left; n > 0;)
        if (left.compare_exchange_weak(n, n - 1)) return true;
    return false;
}

// Whether a sync of `fd` is to fail.
bool syncFails(int fd)
{
    const Kind kind = kindOf(fd);
    if (!isLog(kind)) return false;
    // (The sync of the header alone, which SQLite makes first, is let be.)
    const bool restarted = kind == CompanyLog && framesAfterRestart && logRestarted.exchange(false);
    // Short-circuit order matters: the budget for any log is spent first, then the company's log
    // budget, then the restart budget.
    if (takeOne(logSyncsToFail) || (kind == CompanyLog && takeOne(companyLogSyncsToFail)) ||
        (restarted && takeOne(restartSyncsToFail))) {
        ++failedSyncs;
        // exchange(0) moves the armed count into fileReadsToFail, so only the first failing sync
        // arms it.
        fileReadsToFail += fileReadsAfterFailedSync.exchange(0);
        return true;
    }
    return false;
}

int syncOrFail(int fd, SyncCall real)
{
    if (syncFails(fd)) {
        // A refused sync is journaled as "F", so copyAsTheDiskHolds() marks the bytes waiting at
        // that moment as lost.
        noteSync(kindOf(fd), false);
        errno = EIO;
        return -1;
    }
    const int rc = real(fd);
    // The real sync's result decides between "S" and "F".
    noteSync(kindOf(fd), rc == 0);
    return rc;
}

bool readFails(int fd)
{
    // When no read faults are pending, this returns before looking up the descriptor's kind.
    if (logReadsToFail == 0 && fileReadsToFail == 0) return false;
    const Kind kind = kindOf(fd);
    // Database reads draw on the file-only budget first and then on the shared one; log reads draw
    // only on the shared budget.
    const bool fails = kind == Database ? takeOne(fileReadsToFail) || takeOne(logReadsToFail)
                                        : isLog(kind) && takeOne(logReadsToFail);
    if (!fails) return false;
    ++failedReads;
    errno = EIO;
    return true;
}

ssize_t faultyRead(int fd, void* data, size_t size) { return readFails(fd) ? -1 : realRead(fd, data, size); }
ssize_t faultyPread(int fd, void* data, size_t size, off_t offset)
{
    return readFails(fd) ? -1 : realPread(fd, data, size, offset);
}
ssize_t faultyPread64(int fd, void* data, size_t size, off_t offset)
{
    return readFails(fd) ? -1 : realPread64(fd, data, size, offset);
}

int faultyUnlink(const char* path)
{
    const int rc = realUnlink(path);
    // "X L" makes the replay forget everything it held of the log.
    if (rc == 0 && path && companyLog == path) note("X L\n");
    return rc;
}

template <class Call>
Call replace(const char* name, Call faulty)
{
    // A name the platform lacks yields null: the hook is then not installed, and the returned
    // pointer stays null.
    const auto real = reinterpret_cast<Call>(unixFiles->xGetSystemCall(unixFiles, name));
    if (real) unixFiles->xSetSystemCall(unixFiles, name, reinterpret_cast<sqlite3_syscall_ptr>(faulty));
    return real;
}

}  // namespace

void install(const QString& file, const QString& flag, const QString& journal)
{
    // The hooks are swapped only once per process; later calls rename the files and the journal
    // only.
    static std::once_flag once;
    databaseFile = QFile::encodeName(file).toStdString();
    // An empty file leaves both names empty, and kindOfPath() returns Other for empty paths before
    // comparing, so nothing is counted.
    companyLog = file.isEmpty() ? std::string() : databaseFile + "-wal";
    fullFlag = QFile::encodeName(flag).toStdString();
    if (journalFd >= 0) ::close(journalFd);
    journalFd = journal.isEmpty() ? -1
                                  : ::open(QFile::encodeName(journal).constData(),
                                           O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    {
        // (Descriptors open already are named anew.)
        const std::lock_guard lock(pathsMutex);
        // Descriptors opened before this call, or under another company's file, are classified
        // again.
        for (int fd = 0; fd < kDescriptors; ++fd) kinds[fd] = kindOfPath(paths[fd]);
    }
    std::call_once(once, [] {
        unixFiles = sqlite3_vfs_find("unix");
        // Below version 3 the VFS has no system-call hooks, so nothing is replaced and the
        // real-call pointers stay null.
        if (!unixFiles || unixFiles->iVersion < 3) return;
        realOpen = replace("open", &faultyOpen);
        realClose = replace("close", &faultyClose);
        realWrite = replace("write", &faultyWrite);
        realPwrite = replace("pwrite", &faultyPwrite);
        realPwrite64 = replace("pwrite64", &faultyPwrite64);
        realRead = replace("read", &faultyRead);
        realPread = replace("pread", &faultyPread);
        realPread64 = replace("pread64", &faultyPread64);
        realUnlink = replace("unlink", &faultyUnlink);
    });
}

bool apply(const QString& faults)
{
    // Every value is parsed into locals first, so text naming something unknown returns false and
    // leaves the earlier faults untouched.
    long die = 0, fail = 0, note = 0, full = 0;
    long long room = 0;
    int ms = 1000, from = 0, to = 0, syncs = 0, companySyncs = 0, restartSyncs = 0, reads = 0, fileReads = 0,
        fileReadsAfterSync = 0;
    for (const QString& part : faults.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.section(u'=', 0, 0).trimmed();
        // section(1) takes everything after the first '='.
        const QString value = part.section(u'=', 1);
        // "none" sets nothing, so every setting falls back to its default below. A full disk
        // already under way, or its flag file, is left as it is.
        if (name == "none") continue;
        if (name == "die-at") die = value.toLong();
        else if (name == "fail-at") fail = value.toLong();
        else if (name == "note-at") note = value.toLong();
        else if (name == "full-at") full = value.toLong();
        else if (name == "full-ms") ms = value.toInt();
        else if (name == "log-syncs-fail") syncs = value.toInt();
        else if (name == "company-log-syncs-fail") companySyncs = value.toInt();
        else if (name == "restart-syncs-fail") restartSyncs = value.toInt();
        else if (name == "reads-fail") reads = value.toInt();
        else if (name == "file-reads-fail") fileReads = value.toInt();
        else if (name == "file-reads-fail-after-sync") fileReadsAfterSync = value.toInt();
        else if (name == "log-room") room = value.toLongLong();
        else if (name == "slow") {
            // For example, "slow=5-40" gives from 5 and to 40.
            from = value.section(u'-', 0, 0).toInt();
            to = value.section(u'-', 1, 1).toInt();
        } else {
            return false;
        }
    }
    // Write counting restarts from here, so die-at, fail-at, note-at and full-at count from this
    // call.
    writesSincePlan = 0;
    dieAt = die;
    failAt = fail;
    noteAt = note;
    fullAt = full;
    fullMs = ms;
    slowFrom = from;
    slowTo = to;
    logSyncsToFail = syncs;
    companyLogSyncsToFail = companySyncs;
    restartSyncsToFail = restartSyncs;
    // Restart tracking resets, so a restart seen before this call cannot trip restart-syncs-fail.
    logRestarted = false;
    framesAfterRestart = false;
    logReadsToFail = reads;
    fileReadsToFail = fileReads;
    fileReadsAfterFailedSync = fileReadsAfterSync;
    logRoom = room;
    return true;
}

// Each counter is loaded on its own, so the values do not form a single snapshot taken at one
// instant.
Counts counts() { return {databaseWrites, failedWrites, fullWrites, failedSyncs, failedReads}; }

QString countsText()
{
    const Counts c = counts();
    return QStringLiteral("database-writes=%1 failed-writes=%2 full-writes=%3 failed-syncs=%4 failed-reads=%5")
        .arg(c.databaseWrites)
        .arg(c.failedWrites)
        .arg(c.fullWrites)
        .arg(c.failedSyncs)
        .arg(c.failedReads);
}

namespace {

// What the disk holds of each byte of a file, by its last write: confirmed by a good sync (or
// never written since the journal began), waiting for a sync, or lost by a sync that failed.
enum class Held : unsigned char { Confirmed, Waiting, Lost };

struct FileOnDisk {
    std::vector<Held> bytes;
    void write(long long offset, long long size)
    {
        if (offset < 0 || size <= 0) return;
        // Bytes that grow the file without being written stay Confirmed; only the written range
        // becomes Waiting.
        if (bytes.size() < std::size_t(offset + size)) bytes.resize(std::size_t(offset + size), Held::Confirmed);
        std::fill(bytes.begin() + offset, bytes.begin() + offset + size, Held::Waiting);
    }
    void sync(bool succeeded)
    {
        for (Held& b : bytes)
            if (b == Held::Waiting) b = succeeded ? Held::Confirmed : Held::Lost;
    }
    // Copies `from` to `to`, the bytes the disk does not hold zeroed; how many were.
    long long copy(const QString& from, const QString& to) const
    {
        // The old copy is removed first, because QFile::copy does not overwrite an existing file.
        QFile::remove(to);
        if (!QFile::exists(from) || !QFile::copy(from, to)) return 0;
        QFile out(to);
        if (!out.open(QIODevice::ReadWrite)) return 0;
        const long long size = out.size();
        long long zeroed = 0;
        // Bytes past the end of the model are left as copied, since no journaled write touched
        // them.
        for (long long i = 0; i < size && i < static_cast<long long>(bytes.size());) {
            if (bytes[std::size_t(i)] == Held::Confirmed) {
                ++i;
                continue;
            }
            long long end = i;
            // Each run of bytes that are not Confirmed is zeroed in one write. For example,
            // [C,W,L,C] seeks to 1 and writes two zeros.
            while (end < size && end < static_cast<long long>(bytes.size()) && bytes[std::size_t(end)] != Held::Confirmed)
                ++end;
            out.seek(i);
            out.write(QByteArray(int(end - i), '\0'));
            zeroed += end - i;
            i = end;
        }
        return zeroed;
    }
};

}  // namespace

Lost copyAsTheDiskHolds(const QString& journal, const QString& file, const QString& copy)
{
    FileOnDisk database;
    FileOnDisk log;
    QFile in(journal);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : in.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() < 2) continue;
            // Any letter other than "D" is applied to the log.
            FileOnDisk& target = parts[1] == "D" ? database : log;
            if (parts[0] == "W" && parts.size() == 4) target.write(parts[2].toLongLong(), parts[3].toLongLong());
            else if (parts[0] == "S") target.sync(true);
            else if (parts[0] == "F") target.sync(false);
            else if (parts[0] == "X") target = FileOnDisk();
        }
    }
    // Any "-shm" left from an earlier copy is removed, so the log's index is not carried over.
    QFile::remove(copy + QStringLiteral("-shm"));
    Lost lost;
    lost.databaseBytes = database.copy(file, copy);
    lost.logBytes = log.copy(file + QStringLiteral("-wal"), copy + QStringLiteral("-wal"));
    return lost;
}

}  // namespace vq::test::disk

// SQLite syncs a file by calling the C library itself: these take the call on its way there (the
// program's own definitions come before the library's), and fail the syncs of a log as asked.
extern "C" int fdatasync(int fd)
{
    // RTLD_NEXT finds the next definition after this one, which is the C library's; the static
    // resolves it only once.
    static const auto real = reinterpret_cast<vq::test::disk::SyncCall>(::dlsym(RTLD_NEXT, "fdatasync"));
    return vq::test::disk::syncOrFail(fd, real);
}

extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<vq::test::disk::SyncCall>(::dlsym(RTLD_NEXT, "fsync"));
    return vq::test::disk::syncOrFail(fd, real);
}

#include "platform/runtime/LogIndexGuard.h"

#include "platform/runtime/LogAgainstIndex.h"

#include <fcntl.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): sigaction, siginfo_t
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace vq::logindex {

namespace {

// SQLite's wal-index begins with two copies of its 48-byte header; a reader that finds them
// zero takes the index for one never built and rebuilds it from the log.
constexpr std::size_t kHeaderCopies = 96;
// SQLite's locks on the -shm: the write lock, the checkpoint's, the one held while the index is
// rebuilt, then the readers'; each a byte of the -shm file from kFirstLockByte on.
constexpr int kWriteLock = 0;
constexpr int kCheckpointLock = 1;
constexpr int kRebuildLock = 2;
constexpr int kFirstReadLock = 3;
constexpr off_t kFirstLockByte = 120;

// The tables the signal handler reads: fixed arrays of atomics, changed under `tablesMutex` by
// the file layer, never allocated or freed while the process runs.
constexpr int kIndexes = 64;
constexpr int kRegions = 1024;

struct Index {
    std::atomic<int> fd{-1};  // the guard's own descriptor of the -shm; -1: slot free
    std::atomic<std::uint64_t> regrown{0};
    std::atomic<bool> lost{false};  // not grown back: this process reads zeros of its own there
    std::atomic<int> writers{0};    // connections of the process holding its write lock
    dev_t device = 0;
    ino_t inode = 0;
    int users = 0;  // connections of the process that mapped it
};

struct Region {
    std::atomic<char*> start{nullptr};  // nullptr: slot free
    std::atomic<std::size_t> length{0};
    std::atomic<off_t> offset{0};  // in the -shm
    std::atomic<int> index{-1};
};

Index indexes[kIndexes];
Region regions[kRegions];
std::mutex tablesMutex;

sqlite3_vfs* unixVfs = nullptr;
sqlite3_vfs guardVfs;
struct sigaction previousBusAction;

// The end of the furthest region of index `i` mapped, and where its header is mapped.
void extentOf(int i, off_t& end, char*& header)
{
    end = 0;
    header = nullptr;
    for (Region& r : regions) {
        char* start = r.start.load(std::memory_order_acquire);
        if (!start || r.index.load(std::memory_order_relaxed) != i) continue;
        end = std::max<off_t>(end, r.offset.load(std::memory_order_relaxed) + off_t(r.length.load(std::memory_order_relaxed)));
        if (r.offset.load(std::memory_order_relaxed) == 0) header = start;
    }
}

void clearHeader(char* header)
{
    volatile char* p = header;
    for (std::size_t i = 0; i < kHeaderCopies; ++i) p[i] = 0;
}

// Async-signal-safe only: atomics, fstat, ftruncate, sigaction.
void onBusError(int, siginfo_t* info, void*)
{
    static std::atomic<int> sameFault{0};
    static std::atomic<void*> lastFault{nullptr};
    char* at = static_cast<char*>(info->si_addr);
    for (Region& r : regions) {
        char* start = r.start.load(std::memory_order_acquire);
        if (!start || at < start || at >= start + r.length.load(std::memory_order_relaxed)) continue;
        const int i = r.index.load(std::memory_order_relaxed);
        const int fd = i >= 0 ? indexes[i].fd.load(std::memory_order_relaxed) : -1;
        if (fd < 0) break;
        off_t end = 0;
        char* header = nullptr;
        extentOf(i, end, header);
        struct stat st {};
        if (::fstat(fd, &st) != 0) break;
        if (st.st_size < end) {
            if (::ftruncate(fd, end) != 0) {
                // The file cannot be made longer (a full quota, a read-only disk): the region is
                // given zeros of this process's own, so that SQLite goes on to the check after
                // the statement, which lets go of the file. (mmap is a plain system call here.)
                if (::mmap(start, r.length.load(std::memory_order_relaxed), PROT_READ | PROT_WRITE,
                           MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) == MAP_FAILED)
                    break;
                indexes[i].lost.store(true, std::memory_order_release);
                indexes[i].regrown.fetch_add(1, std::memory_order_acq_rel);
                return;
            }
            sameFault = 0;
        } else if (lastFault.exchange(at) == at && ++sameFault > 8) {
            break;  // long enough, and still failing: not a cut file
        }
        if (header) clearHeader(header);
        indexes[i].regrown.fetch_add(1, std::memory_order_acq_rel);
        return;  // the access is made again
    }
    // Not an index the guard knows, or one it cannot grow back: the process ends as it would have
    // (the access is made again, and faults under the earlier action).
    ::sigaction(SIGBUS, &previousBusAction, nullptr);
}

// A file opened through the guard: the file of the "unix" layer follows it in the same block.
struct GuardFile {
    sqlite3_file base;
    sqlite3_file* real = nullptr;
    const char* path = nullptr;     // a main database's, else nullptr
    GuardFile* database = nullptr;  // a log's: the database it is the log of
    GuardFile* log = nullptr;       // a database's: its log, while open
    int index = -1;                 // its -shm, once mapped
    volatile unsigned char* header = nullptr;  // where the -shm's first region is mapped
    std::uint64_t regrownAtMap = 0;
    std::uint64_t regrownAtWriteLock = 0;
    std::uint64_t disturbances = 0;  // write locks under which the index was found changed
    bool writing = false;            // holds the write lock
    bool rebuilding = false;         // holds the lock of a rebuild of the index (SQLite's recovery)
    bool disturbed = false;          // the index changed under this write lock
    bool knowsHeader = false;        // `written` holds the header found under this write lock
    // The header as this connection found it on taking the write lock, or last wrote it since.
    unsigned char written[kIndexHeaderSize]{};
};

constexpr std::size_t kGuardSize = (sizeof(GuardFile) + 7) & ~std::size_t(7);

GuardFile* guardOf(sqlite3_file* f) { return reinterpret_cast<GuardFile*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return guardOf(f)->real; }

// Notes region `number` of `file`'s -shm, mapped at `at`; under tablesMutex.
void noteRegion(GuardFile* file, int number, int size, char* at)
{
    int known = -1;
    for (Region& r : regions)
        if (r.start.load(std::memory_order_relaxed) == at) known = r.index.load(std::memory_order_relaxed);
    if (file->index < 0) {
        int slot = known;
        if (slot < 0) {
            const std::string shm = std::string(file->path) + "-shm";
            struct stat st {};
            if (::stat(shm.c_str(), &st) != 0) return;
            for (int i = 0; i < kIndexes && slot < 0; ++i)
                if (indexes[i].fd.load(std::memory_order_relaxed) >= 0 && indexes[i].device == st.st_dev &&
                    indexes[i].inode == st.st_ino)
                    slot = i;
            for (int i = 0; i < kIndexes && slot < 0; ++i) {
                if (indexes[i].fd.load(std::memory_order_relaxed) >= 0) continue;
                const int fd = ::open(shm.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
                struct stat opened {};
                if (fd < 0) return;
                if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
                    ::close(fd);  // another file got there meanwhile: no lock of the process is on it
                    return;
                }
                indexes[i].device = st.st_dev;
                indexes[i].inode = st.st_ino;
                indexes[i].users = 0;
                indexes[i].writers.store(0, std::memory_order_release);
                indexes[i].fd.store(fd, std::memory_order_release);
                slot = i;
            }
            if (slot < 0) return;  // more indexes than the table holds: this one is not guarded
        }
        file->index = slot;
        file->regrownAtMap = indexes[slot].regrown.load(std::memory_order_acquire);
        ++indexes[slot].users;
    }
    if (known >= 0) return;
    for (Region& r : regions) {
        if (r.start.load(std::memory_order_relaxed)) continue;
        r.length.store(std::size_t(size), std::memory_order_relaxed);
        r.offset.store(off_t(number) * size, std::memory_order_relaxed);
        r.index.store(file->index, std::memory_order_relaxed);
        r.start.store(at, std::memory_order_release);
        return;
    }
}

// `file` let go of its -shm; under tablesMutex. The last connection of the process to let go
// of it has closed SQLite's descriptor and mapping: the guard's descriptor goes too.
void forgetIndex(GuardFile* file)
{
    if (file->index < 0) return;
    Index& x = indexes[file->index];
    if (file->writing) x.writers.fetch_sub(1, std::memory_order_acq_rel);  // (its lock went with it)
    file->writing = false;
    if (--x.users <= 0) {
        for (Region& r : regions)
            if (r.start.load(std::memory_order_relaxed) && r.index.load(std::memory_order_relaxed) == file->index)
                r.start.store(nullptr, std::memory_order_release);
        x.lost.store(false, std::memory_order_release);
        const int fd = x.fd.exchange(-1, std::memory_order_acq_rel);
        if (fd >= 0) ::close(fd);
    }
    file->index = -1;
}

// The index's header as it is now (its first copy), read where this connection maps it.
void readHeader(const GuardFile* file, unsigned char* into)
{
    for (int i = 0; i < kIndexHeaderSize; ++i) into[i] = file->header[i];
}

// Whether both copies of the header agree and say the index was built: one SQLite reads as is.
bool headerInUse(const GuardFile* file)
{
    unsigned char copies[2 * kIndexHeaderSize];
    for (int i = 0; i < 2 * kIndexHeaderSize; ++i) copies[i] = file->header[i];
    return std::memcmp(copies, copies + kIndexHeaderSize, kIndexHeaderSize) == 0 && indexHeaderWhole(copies);
}

void clearHeaderOf(const GuardFile* file)
{
    clearHeader(const_cast<char*>(reinterpret_cast<const volatile char*>(file->header)));
}

void noteHeader(GuardFile* file)
{
    readHeader(file, file->written);
    file->knowsHeader = true;
}

void noteDisturbed(GuardFile* file)
{
    if (file->disturbed) return;
    file->disturbed = true;
    ++file->disturbances;
}

// Whether the header is still the one this connection, holding the write lock, found or wrote.
// Under the write lock nobody else writes it: a header changed meanwhile is an index cut, grown
// back or written over since, and what the connection reads through it, or appends to the log
// after it, is not what the log holds.
bool headerKept(GuardFile* file)
{
    if (!file->writing || file->rebuilding || !file->header || !file->knowsHeader) return true;
    unsigned char now[kIndexHeaderSize];
    readHeader(file, now);
    if (std::memcmp(now, file->written, kIndexHeaderSize) == 0) return true;
    noteDisturbed(file);
    return false;
}

// Whether another connection may be writing the log now: one of this process holding the write
// lock, or another process holding its byte of the -shm.
bool writerElsewhere(const GuardFile* file)
{
    const Index& x = indexes[file->index];
    if (x.writers.load(std::memory_order_acquire) > (file->writing ? 1 : 0)) return true;
    const int fd = x.fd.load(std::memory_order_acquire);
    if (fd < 0) return true;
    struct flock held {};
    held.l_type = F_WRLCK;
    held.l_whence = SEEK_SET;
    held.l_start = kFirstLockByte + kWriteLock;
    held.l_len = 1;
    return ::fcntl(fd, F_GETLK, &held) != 0 || held.l_type != F_UNLCK;
}

// An index that went back to an earlier state of its log (a copy of it put over it) lists fewer
// commits than the log holds: its header is cleared, and SQLite rebuilds it from the log before
// it reads or writes through it. Only while nobody writes the log (a writer's commit is in the
// log before its header lists it).
void rebuildIfBehindLog(GuardFile* file)
{
    if (!file->header || !file->log || file->index < 0 || file->rebuilding || !headerInUse(file)) return;
    if (writerElsewhere(file)) return;
    unsigned char header[kIndexHeaderSize];
    readHeader(file, header);
    sqlite3_file* log = guardOf(&file->log->base)->real;
    const bool behind = logHoldsCommitsBeyond(header, [log](unsigned char* into, int size, std::int64_t offset) {
        return log->pMethods->xRead(log, into, size, offset) == SQLITE_OK;
    });
    // (Nothing was read through it yet: the connection is only taking its snapshot.)
    if (behind) clearHeaderOf(file);
}

void takeWriteLock(GuardFile* file)
{
    file->writing = true;
    file->disturbed = false;
    if (file->index < 0) return;
    indexes[file->index].writers.fetch_add(1, std::memory_order_acq_rel);
    file->regrownAtWriteLock = indexes[file->index].regrown.load();
    // (SQLite, finding the header no longer the one it read, lets go of the lock and reads anew.)
    rebuildIfBehindLog(file);
    file->knowsHeader = false;
    if (file->header) noteHeader(file);
}

void letGoOfWriteLock(GuardFile* file)
{
    file->writing = false;
    if (file->index < 0) return;
    indexes[file->index].writers.fetch_sub(1, std::memory_order_acq_rel);
    // A writer rewrote the header at its commit over an index cut, grown back or written over
    // while it held the lock: cleared before another connection reads it.
    if (file->header && (file->disturbed || indexes[file->index].regrown.load() != file->regrownAtWriteLock))
        clearHeaderOf(file);
    file->disturbed = false;
}

// Every method hands the call to the "unix" layer's file.
int guardClose(sqlite3_file* f)
{
    GuardFile* file = guardOf(f);
    {
        const std::lock_guard lock(tablesMutex);
        forgetIndex(file);  // (SQLite unmaps before it closes; nothing is left by then)
        if (file->database && file->database->log == file) file->database->log = nullptr;
        if (file->log && file->log->database == file) file->log->database = nullptr;
    }
    return realOf(f)->pMethods->xClose(realOf(f));
}
int guardRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int guardWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    // Nothing goes into the log after an index changed under the writer: what it read may be
    // older than the log, and where it appends may be over commits the log holds.
    if (GuardFile* database = guardOf(f)->database; database && !headerKept(database)) return SQLITE_IOERR_WRITE;
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int guardTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int guardSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int guardFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int guardLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int guardUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int guardCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int guardFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int guardSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int guardDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }

// SQLite makes every -shm a whole number of regions long (but for the 3 bytes it cuts it to when
// it is the only user, and rebuilds it): a -shm of another length was cut, and SQLite, mapping a
// region it did not yet have, fills the rest with zeros, no fault raised. Its header, if it was
// kept (a shorter copy put over it), is cleared all the same.
bool cutShort(const GuardFile* file, int size)
{
    struct stat st {};
    const std::string shm = std::string(file->path) + "-shm";
    return ::stat(shm.c_str(), &st) == 0 && st.st_size != 3 && st.st_size % size != 0;
}

int guardShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** mapped)
{
    GuardFile* file = guardOf(f);
    const bool cut = file->path && size > 0 && cutShort(file, size);
    const int rc = realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, mapped);
    if (rc == SQLITE_OK && *mapped && file->path) {
        const std::lock_guard lock(tablesMutex);
        noteRegion(file, region, size, static_cast<char*>(const_cast<void*>(*mapped)));
        if (region == 0) {
            file->header = static_cast<volatile unsigned char*>(*mapped);
            // (SQLite may take the write lock before it maps the index, to build it.)
            if (file->writing && !file->knowsHeader) noteHeader(file);
        }
        if (cut && file->index >= 0) {
            off_t end = 0;
            char* header = nullptr;
            extentOf(file->index, end, header);
            if (header) clearHeader(header);
        }
    }
    return rc;
}

int guardShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    GuardFile* file = guardOf(f);
    const bool lock = (flags & SQLITE_SHM_LOCK) != 0;
    const bool exclusive = (flags & SQLITE_SHM_EXCLUSIVE) != 0;
    const auto covers = [&](int slot) { return offset <= slot && slot < offset + n; };
    if (!lock && exclusive) {
        const std::lock_guard guard(tablesMutex);
        if (covers(kRebuildLock) && file->rebuilding) {
            file->rebuilding = false;
            if (file->writing && file->header) noteHeader(file);  // the rebuilt index's
        }
        if (covers(kWriteLock) && file->writing) letGoOfWriteLock(file);
    }
    const int rc = realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
    if (rc != SQLITE_OK || !lock) return rc;
    const std::lock_guard guard(tablesMutex);
    if (exclusive && covers(kWriteLock)) {
        takeWriteLock(file);
    } else if (exclusive && covers(kRebuildLock)) {
        file->rebuilding = true;
    } else if ((!exclusive && offset >= kFirstReadLock) || (exclusive && offset == kCheckpointLock && n == 1)) {
        // A reader taking its snapshot, or a checkpoint about to write the log back into the
        // database, through the header it has just read: SQLite reads the header again once it
        // holds the lock, and takes up a cleared one.
        rebuildIfBehindLog(file);
    }
    return rc;
}

void guardShmBarrier(sqlite3_file* f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
    GuardFile* file = guardOf(f);
    if (!file->writing || file->rebuilding || !file->header) return;
    // A writer writes the header's second copy, then the first, with a barrier between: the
    // second is its new header, taken as written unless the first changed under the lock, when
    // the second is left unlike the first, which sends every reader to rebuild the index.
    const std::lock_guard guard(tablesMutex);
    if (!headerKept(file)) {
        for (int i = 0; i < kIndexHeaderSize; ++i) file->header[kIndexHeaderSize + i] = 0;
        return;
    }
    for (int i = 0; i < kIndexHeaderSize; ++i) file->written[i] = file->header[kIndexHeaderSize + i];
}

int guardShmUnmap(sqlite3_file* f, int deleteFlag)
{
    const int rc = realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
    const std::lock_guard lock(tablesMutex);
    forgetIndex(guardOf(f));
    guardOf(f)->header = nullptr;
    return rc;
}

int guardFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, p); }
int guardUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); }

sqlite3_io_methods methodsOf(int version)
{
    sqlite3_io_methods m{};
    m.iVersion = std::min(version, 3);
    m.xClose = guardClose;
    m.xRead = guardRead;
    m.xWrite = guardWrite;
    m.xTruncate = guardTruncate;
    m.xSync = guardSync;
    m.xFileSize = guardFileSize;
    m.xLock = guardLock;
    m.xUnlock = guardUnlock;
    m.xCheckReservedLock = guardCheckReservedLock;
    m.xFileControl = guardFileControl;
    m.xSectorSize = guardSectorSize;
    m.xDeviceCharacteristics = guardDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = guardShmMap;
        m.xShmLock = guardShmLock;
        m.xShmBarrier = guardShmBarrier;
        m.xShmUnmap = guardShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = guardFetch;
        m.xUnfetch = guardUnfetch;
    }
    return m;
}

const sqlite3_io_methods methodsV1 = methodsOf(1);
const sqlite3_io_methods methodsV2 = methodsOf(2);
const sqlite3_io_methods methodsV3 = methodsOf(3);

bool isGuarded(const sqlite3_file* f)
{
    return f->pMethods == &methodsV1 || f->pMethods == &methodsV2 || f->pMethods == &methodsV3;
}

int guardOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = new (f) GuardFile;
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kGuardSize);
    std::memset(file->real, 0, std::size_t(unixVfs->szOsFile));
    file->path = (flags & SQLITE_OPEN_MAIN_DB) && name ? name : nullptr;
    const int rc = unixVfs->xOpen(unixVfs, name, file->real, flags, outFlags);
    // A log knows its database's file, and the other way round: the database's locks on the -shm
    // say when its log is being written.
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL) && name) {
        sqlite3_file* database = sqlite3_database_file_object(name);
        if (database && isGuarded(database)) {
            const std::lock_guard lock(tablesMutex);
            file->database = guardOf(database);
            file->database->log = file;
        }
    }
    const sqlite3_io_methods* real = file->real->pMethods;
    file->base.pMethods = !real                 ? nullptr
                          : real->iVersion >= 3 ? &methodsV3
                          : real->iVersion == 2 ? &methodsV2
                                                : &methodsV1;
    return rc;
}

}  // namespace

void install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        unixVfs = sqlite3_vfs_find("unix");
        if (!unixVfs) return;
        guardVfs = *unixVfs;
        guardVfs.szOsFile = int(kGuardSize) + unixVfs->szOsFile;
        guardVfs.zName = "vq-unix-guarded";
        guardVfs.pNext = nullptr;
        guardVfs.xOpen = guardOpen;
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        // (The file may be cut again while the handler clears the header: that fault comes in too.)
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGBUS, &action, &previousBusAction) != 0) return;
        sqlite3_vfs_register(&guardVfs, 1);
    });
}

std::uint64_t cutsSeen(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f) return 0;
    if (!isGuarded(f)) return 0;
    const std::lock_guard lock(tablesMutex);
    GuardFile* file = guardOf(f);
    if (file->index < 0) return file->disturbances;
    headerKept(file);  // (holding the write lock, the index is looked at now)
    return indexes[file->index].regrown.load(std::memory_order_acquire) - file->regrownAtMap + file->disturbances;
}

bool guarded(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    return db && sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) == SQLITE_OK && f && isGuarded(f);
}

bool lost(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f) return false;
    if (!isGuarded(f)) return false;
    const std::lock_guard lock(tablesMutex);
    const GuardFile* file = guardOf(f);
    return file->index >= 0 && indexes[file->index].lost.load(std::memory_order_acquire);
}

}  // namespace vq::logindex

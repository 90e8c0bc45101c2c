/*
 * Wraps the process's default SQLite file layer so tests can make writes or syncs fail while the
 * real files stay in use. The constructor copies the default layer, swaps in its own open, delete,
 * access and path functions, and registers the copy as the new default. Each opened file is a File
 * header followed by the real layer's file, and every file method passes through to that inner
 * file. Only xWrite and xSync first check three atomic flags, shared by all open files, and answer
 * an error without touching the disk. The destructor clears the flags and makes the original layer
 * the default again.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace vq::test {

namespace {

std::atomic<bool> g_full{false};
std::atomic<bool> g_logFull{false};
std::atomic<bool> g_logSyncFails{false};
// Set by the constructor. It must be set before any xOpen or the name functions run, since they
// all call through it.
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

struct File {
    sqlite3_file base;
    bool log;            // a database's "-wal" file
    // Points into the same allocation as the header. The extra room comes from szOsFile in the
    // constructor.
    sqlite3_file* real;  // allocated right after this struct
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o)
{
    // g_full fails writes to every file, and g_logFull fails only writes to WAL files. Reads and
    // other calls are not affected.
    if (g_full || (g_logFull && reinterpret_cast<File*>(f)->log)) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
int xSync(sqlite3_file* f, int flags)
{
    // The log's writes have already succeeded by this point, so only the durability step fails.
    if (g_logSyncFails && reinterpret_cast<File*>(f)->log) return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), i, sz, ext, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Version 3 tells SQLite that the shared-memory and fetch entries exist. The entries must stay in
// the field order of sqlite3_io_methods.
const sqlite3_io_methods g_methods = {3,        xClose,     xRead,        xWrite,     xTruncate,
                                      xSync,    xFileSize,  xLock,        xUnlock,    xCheckReservedLock,
                                      xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                      xShmBarrier, xShmUnmap, xFetch,  xUnfetch};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
    // file + 1 is the first byte past the header, which is where the reserved room for the real
    // file begins.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // When the real open leaves pMethods null, SQLite will not call xClose. The wrapper therefore
    // stays null too, so no close is forwarded to an unopened file.
    file->base.pMethods = file->real->pMethods ? &g_methods : nullptr;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int sync) { return g_real->xDelete(g_real, name, sync); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }

}  // namespace

FullDisk::FullDisk()
{
    g_real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's remaining entry points and pAppData; only the functions set
    // below are replaced.
    g_vfs = *g_real;
    g_vfs.zName = "vq_full_disk";
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    // The list link belongs to SQLite and is filled in when the layer is registered.
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    // The second argument, 1, makes this layer the default, so connections that name no layer go
    // through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

FullDisk::~FullDisk()
{
    // Clearing the flags here means a later FullDisk starts with nothing failing.
    g_full = false;
    g_logFull = false;
    g_logSyncFails = false;
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_real, 1);
}

void FullDisk::setFull(bool full) { g_full = full; }
void FullDisk::setLogFull(bool full) { g_logFull = full; }
void FullDisk::setLogSyncFails(bool fails) { g_logSyncFails = fails; }

}  // namespace vq::test

#pragma once
// Keeps the process alive when a database's log index (its "-shm") is cut shorter while SQLite
// has it mapped.
//
// SQLite reads and writes the -shm through a shared mapping. Once the file is cut shorter (a
// truncation, or `cp` of a shorter copy over it, which first cuts it to nothing), a read of the
// mapping beyond the file's new end raises SIGBUS, which ends the process. The guard is SQLite's
// default file layer (the "unix" one) with the -shm watched: each connection's mapped regions are
// noted, with a descriptor of the -shm file of their own. On SIGBUS within a noted region, the
// handler grows that same file back to the length SQLite mapped (zeros: the index is lost, never
// the log it indexes) and clears the index's header, so that SQLite, reading it next, rebuilds the
// index from the log, as it does after a crash; the read is then retried and the process goes on.
// Where the file cannot be made longer, the region is given zeros of the process's own instead
// (lost()): the connection lets go of the file and names what may be missing. A fault anywhere
// else ends the process as before.
//
// Growing the file back removes nothing: it gives the file the length SQLite made it. The
// descriptor is kept open until the last connection of the process lets go of that -shm (closing a
// descriptor of a file drops every lock the process holds on it, SQLite's included).
//
// A connection whose index was grown back while it read may have read pages as they were before
// its log: Database refuses that connection's commit and opens the file anew (cutsSeen()).
//
// Another process's connection may be the one to grow the index back, or the index may be put
// back to an earlier state of its log (a copy of it put over it), which faults nowhere. So the
// guard also looks at the index where SQLite relies on it, whichever process changed it:
// - Under the write lock nobody else writes the header: a writer that finds it changed since it
//   took the lock (before it appends to the log, when Database asks, and when it writes the
//   header itself) read through an index that was not the log's. Nothing of it goes into the
//   log; a header it writes anyway is left so that readers rebuild the index, and is cleared
//   again when it lets go of the lock.
// - A reader taking its snapshot, a writer taking the lock, and a checkpoint, while nobody writes
//   the log: where the log holds commits the header does not list (an earlier state of the
//   index), the header is cleared, and SQLite rebuilds the index from the log before it goes on.

#include <cstdint>

struct sqlite3;

namespace vq::logindex {

// Makes the guard SQLite's default file layer and installs the SIGBUS handler (once; later calls
// do nothing). Before the first connection to a company file is opened.
void install();

// How many times the index of the database `db` has open was found cut, grown back or changed
// under this connection since it mapped it (0 when it was never mapped, or the guard is not in
// use). Holding the write lock, the connection's index is looked at first.
std::uint64_t cutsSeen(sqlite3* db);

// Whether the database `db` has open is read and written through the guard.
bool guarded(sqlite3* db);

// Whether the index of the database `db` has open could not be grown back (the file could not be
// made longer): this process then reads zeros of its own where SQLite mapped it, and nothing it
// writes there reaches another process. The connection must let go of the file.
bool lost(sqlite3* db);

}  // namespace vq::logindex

#pragma once
// A disk that misbehaves under the SQLite files of this process the way disks and crashes do: the
// process dying at a write into the company's database file, one such write answering an I/O
// error, those writes slowed down (a slow or network disk), a disk full for a moment, a log whose
// sync fails at a commit.
//
// The faults sit under SQLite's own file layer, in the system calls of its "unix" files (SQLite
// lets a program replace them, and calls to sync are taken on their way into the C library): every
// file SQLite opens in this process goes through them, whatever VFS the program puts above that
// layer. The files are the real ones, and nothing here renames, removes or cuts any of them; only
// the answer to a write or a sync, or how long it takes, changes.
//
// In WAL mode SQLite writes into the database file itself only when it copies its log back into
// it: the checkpoints it runs on its own once the log holds about a thousand pages, and the one
// when the last connection to the file closes. "The Nth write into the database file" is a write
// inside a checkpoint.
//
// The faults are given as text, comma separated (the clerk program takes them from $VQ_FAULTS and
// from its "faults" command). Writes are counted from the moment the text is given:
//   die-at=N          the process is killed (SIGKILL) at the Nth write into the database file
//   fail-at=N         the Nth write into the database file answers EIO (a write that failed)
//   slow=A-B          every write into the database file takes from A to B ms more
//   note-at=N         "[disk] database write N" on stderr at the Nth write into the database file
//   full-at=N         the disk fills at the Nth write into the database file, unless it filled
//                     before (once for all the processes that share it) ...
//   full-ms=T         ... and has room again T ms later (1000 unless given)
//   log-syncs-fail=N  the next N syncs of a log (a "-wal" file) answer EIO
//   company-log-syncs-fail=N
//                     the next N syncs of the company's log answer EIO (the settings store's
//                     log, on another disk, syncs)
//   restart-syncs-fail=N
//                     the sync of the first commit written into the company's log once it started
//                     anew (its header written again, after a checkpoint) answers EIO, N times
//   reads-fail=N      the next N reads of the company's file or of a log answer EIO
//   file-reads-fail=N the next N reads of the company's file (not of its log) answer EIO
//   file-reads-fail-after-sync=N
//                     the same, from the next sync that fails on
//   log-room=B        the disk has room for B bytes of the company's log: a write beyond answers
//                     ENOSPC (a small disk the log fills)
//   none              no fault
// A full disk answers ENOSPC to every write of every SQLite file. The processes given the same
// flag file share the disk: it is full while that file exists and the moment written in it is
// ahead. The flag file stays once the disk has room again.
//
// A sync that fails is a disk that lost the writes it was to make durable: they never reach it,
// even when a later sync succeeds (as the kernel drops the pages whose writing failed). So each
// write into the company's file and its log is listed in a journal file before it is made, and so
// is each sync of them, as it went; the processes given the same journal list into it in turn.
// After the processes were killed (a power cut), copyAsTheDiskHolds() makes a copy of the file and
// its log as the disk holds them: every byte whose last write no good sync confirmed is zeros, and
// the log's index is not copied (it lives in memory).

#include <QString>

namespace vq::test::disk {

// Puts the faults in place, none of them on yet; before the first database is opened (again
// later, to name another company's file, whichever files are open then).
// `databaseFile` is the file whose writes are counted; `fullFlag` the full disk's flag file ("":
// the disk is this process's own); `journal` the journal of its writes and syncs ("": none kept).
void install(const QString& databaseFile, const QString& fullFlag = QString(), const QString& journal = QString());

// Replaces the faults by those `faults` gives (see above; "none" ends them all, a full disk apart);
// false when it names something unknown.
bool apply(const QString& faults);

struct Counts {
    long databaseWrites = 0;  // since install
    long failedWrites = 0;    // answered EIO
    long fullWrites = 0;      // answered ENOSPC
    long failedSyncs = 0;
    long failedReads = 0;
};
Counts counts();
// "database-writes=12 failed-writes=1 full-writes=0 failed-syncs=0 failed-reads=0"
QString countsText();

// What copyAsTheDiskHolds() zeroed.
struct Lost {
    long long databaseBytes = 0;
    long long logBytes = 0;
};
// Copies `databaseFile` and its "-wal" to `copy` and "<copy>-wal" as the disk holds them after a
// power cut, by the journal `journal` (see above); no "-shm". A file missing is not copied.
Lost copyAsTheDiskHolds(const QString& journal, const QString& databaseFile, const QString& copy);

}  // namespace vq::test::disk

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
//   none              no fault
// A full disk answers ENOSPC to every write of every SQLite file. The processes given the same
// flag file share the disk: it is full while that file exists and the moment written in it is
// ahead. The flag file stays once the disk has room again.

#include <QString>

namespace vq::test::disk {

// Puts the faults in place, none of them on yet; once, before the first database is opened.
// `databaseFile` is the file whose writes are counted; `fullFlag` the full disk's flag file ("":
// the disk is this process's own).
void install(const QString& databaseFile, const QString& fullFlag = QString());

// Replaces the faults by those `faults` gives (see above; "none" ends them all, a full disk apart);
// false when it names something unknown.
bool apply(const QString& faults);

struct Counts {
    long databaseWrites = 0;  // since install
    long failedWrites = 0;    // answered EIO
    long fullWrites = 0;      // answered ENOSPC
    long failedSyncs = 0;
};
Counts counts();
// "database-writes=12 failed-writes=1 full-writes=0 failed-syncs=0"
QString countsText();

}  // namespace vq::test::disk

#pragma once
// What the program keeps on this machine is its user's alone: the machine folder, the ERP site,
// the settings store, the machine key and the printed receipts. Folders get mode 0700 and files
// 0600; a folder or file of the program's that others may read is tightened to that, and what
// cannot be tightened is said.

#include <QFile>
#include <QString>

namespace vq {

// Makes `path` a folder that only its owner may enter: every missing level is made with mode
// 0700 (so that no folder made on the way can be read by others), and an existing folder that
// others may read, write or enter is set to 0700. "" when that is done, else why not.
QString makePrivateFolder(const QString& path);
// The same, telling only whether the folder is there afterwards (tightened when it could be).
bool ensurePrivateFolder(const QString& path);

// An existing file that others may read or write is set to 0600. "" when that is done or not
// needed (a missing file included), else why not.
QString makePrivateFile(const QString& path);

// Opens `file`, a new file being made with mode 0600 rather than the process's default.
bool openPrivateFile(QFile& file, QIODevice::OpenMode mode);

}  // namespace vq

#pragma once
// Drive "c:\" of the program's file paths is the folder drive_c of the machine folder. A path on
// that drive maps to a path inside that folder; anything that would lead outside it (another
// drive, a relative path, "..", a link that points out of the folder) is refused.

#include <QString>
#include <optional>

namespace vq::shell {

// The folder that stands for drive "c:\" (created when missing).
QString driveFolder();

// "c:\autoexec.bat" -> <machine folder>/drive_c/autoexec.bat. Either slash separates levels, the
// drive letter may be in either case, empty and "." levels are skipped. nullopt for every path
// that is not an absolute path on drive c, that holds a ".." level, a ":" after the drive or a
// NUL, or whose existing part leads out of the drive folder through a link.
std::optional<QString> mapDrivePath(const QString& windowsPath);

}  // namespace vq::shell

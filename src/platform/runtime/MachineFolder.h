#pragma once
// The one folder that holds all local state of this machine: the registry file, the ERP site
// and the folder that stands for drive "c:\". It is $VEQUANT_HOME when that is set (tests always
// set it to a fresh temporary folder), else the user's data folder (~/.local/share/vequant).

#include <QString>
#include <QStringList>

namespace vq {

// The folder's absolute path; created when missing, with every level made on the way, readable
// by its user only (mode 0700).
QString machineFolder();
// A path inside the machine folder ("registry.db", "site", "drive_c"); created folders only
// for the machine folder itself.
QString machinePath(const QString& relative);
// The folder that holds the program and its libraries, templates and help files.
QString programFolder();

// The line the program's first start writes into "c:\autoexec.bat" (drive_c/autoexec.bat)
// before its own lines.
inline constexpr const char* kFirstStartBatchMark = "REM Added by the Vequant Installation program:";
// What says that Vequant was set up in the machine folder before: the machine key (made when the
// first password was sealed) and the batch file the first start wrote to; their paths. Every
// program of the machine folder refuses to make a new settings store where one of them is: the
// store was lost, and a new one would be a first start nobody is told of.
QStringList setUpTraces();

}  // namespace vq

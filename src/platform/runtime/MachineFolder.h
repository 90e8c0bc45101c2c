#pragma once
// The one folder that holds all local state of this machine: the registry file, the ERP site
// and the folder that stands for drive "c:\". It is $VEQUANT_HOME when that is set (tests always
// set it to a fresh temporary folder), else the user's data folder (~/.local/share/vequant).

#include <QString>

namespace vq {

// The folder's absolute path; created when missing, with every level made on the way, readable
// by its user only (mode 0700).
QString machineFolder();
// A path inside the machine folder ("registry.db", "site", "drive_c"); created folders only
// for the machine folder itself.
QString machinePath(const QString& relative);
// The folder that holds the program and its libraries, templates and help files.
QString programFolder();

}  // namespace vq

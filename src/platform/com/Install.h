#pragma once
// Installing server libraries on this machine: running a library's DllRegisterServer (or
// DllUnregisterServer), which writes its classes into the registry of the current machine
// folder. The tool vqregsvr and the test harness use it. Every refusal comes with its reason.

#include <QString>
#include <QStringList>
#include <vector>

namespace vq::com {

// What became of one library: the entry point's result (E_FAIL when the library cannot be
// loaded or has no such entry point) and, when that is not S_OK, why.
struct InstallResult {
    QString library;  // absolute path
    long result = 0;
    QString reason;
    bool done() const { return result == 0; }
};

// Loads the library at `path` (made absolute) and runs its DllRegisterServer, or its
// DllUnregisterServer when `unregister` is set.
InstallResult installServerLibrary(const QString& path, bool unregister = false);
// The same, answering the entry point's result alone.
long registerServerLibrary(const QString& path, bool unregister = false);

// Registers every server library in the program folder (a shared library that exports
// DllRegisterServer), in name order; one result per library found.
std::vector<InstallResult> installProgramLibraries();
// The same, answering the paths of those registered.
QStringList registerProgramLibraries();

// The command that registers the program's libraries on this machine, to be shown to the user.
QString registrationCommand();

}  // namespace vq::com

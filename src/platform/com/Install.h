#pragma once
// Installing server libraries on this machine: running a library's DllRegisterServer (or
// DllUnregisterServer), which writes its classes into the registry of the current machine
// folder. The tool vqregsvr and the test harness use it.

#include <QString>
#include <QStringList>

namespace vq::com {

// Loads the library at `path` (made absolute) and runs its DllRegisterServer, or its
// DllUnregisterServer when `unregister` is set. Returns the entry point's result, or E_FAIL when
// the library cannot be loaded or has no such entry point.
long registerServerLibrary(const QString& path, bool unregister = false);

// Registers every server library in the program folder (a shared library that exports
// DllRegisterServer); returns the paths of those registered.
QStringList registerProgramLibraries();

}  // namespace vq::com

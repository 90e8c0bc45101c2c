#include "platform/com/Install.h"

#include "platform/com/Com.h"
#include "platform/runtime/MachineFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vq::com {

long registerServerLibrary(const QString& path, bool unregister)
{
    QLibrary library(QFileInfo(path).absoluteFilePath());
    if (!library.load()) return E_FAIL;
    using EntryFn = long (*)();
    auto entry = reinterpret_cast<EntryFn>(library.resolve(unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    // The library stays loaded: it may be in use by this process, and unloading a Qt library
    // while the program runs is not worth the risk.
    return entry ? entry() : E_FAIL;
}

QStringList registerProgramLibraries()
{
    QStringList done;
    const QDir folder(programFolder());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name)) {
        QLibrary library(file.absoluteFilePath());
        if (!library.load()) continue;
        if (!library.resolve("DllRegisterServer")) continue;
        if (registerServerLibrary(file.absoluteFilePath()) == S_OK) done << file.absoluteFilePath();
    }
    return done;
}

}  // namespace vq::com

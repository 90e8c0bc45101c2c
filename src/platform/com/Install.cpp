#include "platform/com/Install.h"

#include "platform/com/Com.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/MachineFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vq::com {

namespace {

QString hex(long result) { return QStringLiteral("0x%1").arg(static_cast<unsigned long>(result) & 0xFFFFFFFFul, 8, 16, QLatin1Char('0')); }

// Why an entry point that ran answered a failure: the registry's own reason when a write
// failed there, else the result alone.
QString refusalReason(const char* entry, long result)
{
    const QString storeFailure = reg::lastFailure();
    if (!storeFailure.isEmpty())
        return QStringLiteral("the settings store %1 cannot be written: %2").arg(reg::registryFile(), storeFailure);
    return QStringLiteral("its %1 refused (%2)").arg(QString::fromLatin1(entry), hex(result));
}

}  // namespace

InstallResult installServerLibrary(const QString& path, bool unregister)
{
    InstallResult out{QFileInfo(path).absoluteFilePath(), E_FAIL, {}};
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    QLibrary library(out.library);
    if (!library.load()) {
        out.reason = QStringLiteral("the library cannot be loaded: %1").arg(library.errorString());
        return out;
    }
    using EntryFn = long (*)();
    auto entry = reinterpret_cast<EntryFn>(library.resolve(entryName));
    if (!entry) {
        out.reason = QStringLiteral("the library has no %1: it is no server library").arg(QString::fromLatin1(entryName));
        return out;
    }
    // The library stays loaded: it may be in use by this process, and unloading a Qt library
    // while the program runs is not worth the risk.
    out.result = entry();
    if (!out.done()) out.reason = refusalReason(entryName, out.result);
    return out;
}

long registerServerLibrary(const QString& path, bool unregister) { return installServerLibrary(path, unregister).result; }

std::vector<InstallResult> installProgramLibraries()
{
    std::vector<InstallResult> results;
    const QDir folder(programFolder());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name)) {
        QLibrary library(file.absoluteFilePath());
        if (!library.load() || !library.resolve("DllRegisterServer")) continue;  // no server library
        results.push_back(installServerLibrary(file.absoluteFilePath()));
    }
    return results;
}

QStringList registerProgramLibraries()
{
    QStringList done;
    for (const InstallResult& r : installProgramLibraries())
        if (r.done()) done << r.library;
    return done;
}

QString registrationCommand()
{
    return QStringLiteral("\"%1\" --program-folder").arg(QDir(programFolder()).filePath(QStringLiteral("vqregsvr")));
}

}  // namespace vq::com

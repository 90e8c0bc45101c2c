#include "platform/com/CreateObject.h"

#include "platform/com/Install.h"
#include "platform/com/Registration.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>

namespace vq::com {

namespace {

using GetClassObjectFn = long (*)(const char*, const char*, void**);
using CanUnloadNowFn = long (*)();

struct LoadedServer {
    QLibrary library;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

// Loaded server libraries by absolute path. Every object made by a library holds a reference to
// its entry, so the library stays loaded while any of its objects lives.
std::map<QString, std::shared_ptr<LoadedServer>>& loaded()
{
    static std::map<QString, std::shared_ptr<LoadedServer>> m;
    return m;
}

[[noreturn]] void cannotCreate(const QString& name, const QString& why)
{
    throw VbError(err::CannotCreateObject, QStringLiteral("ActiveX component can't create object"),
                  name + QStringLiteral(": ") + why);
}

// A class whose library is not (or no longer) registered here: the user is told which, and the
// command that registers the program's libraries.
[[noreturn]] void notInstalled(const QString& name, const QString& what)
{
    throw VbError(err::CannotCreateObject,
                  QStringLiteral("ActiveX component can't create object: %1.\r\n"
                                 "Register the program's libraries on this machine with:\r\n%2")
                      .arg(what, registrationCommand()),
                  name);
}

std::shared_ptr<LoadedServer> load(const QString& path, const QString& name)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    auto it = loaded().find(key);
    if (it != loaded().end()) return it->second;
    if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path))
        notInstalled(name, QStringLiteral("the library %1 registered for the class %2 is missing").arg(path, name));
    auto server = std::make_shared<LoadedServer>();
    server->library.setFileName(key);
    if (!server->library.load()) cannotCreate(name, server->library.errorString());
    server->getClassObject = reinterpret_cast<GetClassObjectFn>(server->library.resolve("DllGetClassObject"));
    server->canUnloadNow = reinterpret_cast<CanUnloadNowFn>(server->library.resolve("DllCanUnloadNow"));
    if (!server->getClassObject) cannotCreate(name, QStringLiteral("not a server library"));
    loaded()[key] = server;
    return server;
}

}  // namespace

std::shared_ptr<Unknown> CreateObject(const QString& name)
{
    const auto registration = findRegistration(name.trimmed());
    if (!registration) {
        // A settings store that could not be read says so; the class may well be registered in it.
        const QString storeFailure = reg::storeFailureText(QStringLiteral("read"));
        if (!storeFailure.isEmpty()) throw VbError(reg::kStoreErrorNumber, storeFailure, name);
        notInstalled(name, QStringLiteral("the class %1 is not registered on this machine").arg(name.trimmed()));
    }
    std::shared_ptr<LoadedServer> server = load(registration->library, name);
    void* raw = nullptr;
    const QByteArray clsid = registration->clsid.toLatin1();
    const long hr = server->getClassObject(clsid.constData(), IID_IClassFactory, &raw);
    if (hr != S_OK || !raw) cannotCreate(name, QStringLiteral("class not available"));
    std::shared_ptr<Unknown> inner = static_cast<ClassFactory*>(raw)->CreateInstance();
    if (!inner) cannotCreate(name, QStringLiteral("the factory made no object"));
    // The object first, then the library's reference.
    return std::shared_ptr<Unknown>(inner.get(), [inner, server](Unknown*) mutable {
        inner.reset();
        server.reset();
    });
}

void raiseNoInterface(const QString& name)
{
    throw VbError(430, QStringLiteral("Class does not support Automation or does not support expected interface"),
                  name);
}

int freeUnusedLibraries()
{
    int unloaded = 0;
    for (auto it = loaded().begin(); it != loaded().end();) {
        LoadedServer& s = *it->second;
        if (it->second.use_count() == 1 && (!s.canUnloadNow || s.canUnloadNow() == S_OK)) {
            s.library.unload();
            it = loaded().erase(it);
            ++unloaded;
        } else {
            ++it;
        }
    }
    return unloaded;
}

bool isServerLoaded(const QString& path) { return loaded().count(QFileInfo(path).absoluteFilePath()) > 0; }

}  // namespace vq::com

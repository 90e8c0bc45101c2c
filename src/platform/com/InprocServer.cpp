/*
 * Serves the classes of one library. Construction makes one factory per class. getClassObject
 * hands out a pointer to the factory whose CLSID matches, and that factory's objects come wrapped
 * so that a shared live count rises when one is made and falls when its last outer pointer is
 * dropped. canUnloadNow reads that count together with the lock count. registerServer writes each
 * class's registration with the library path that libraryPathOf found through dladdr.
 */
#include "platform/com/InprocServer.h"

#include "platform/com/Registration.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace vq::com {

class InprocServer::Factory final : public ClassFactory {
public:
    // Holds references to the server and to one element of classes_. They stay valid because
    // classes_ is filled before the factories are made, and nothing shown changes it afterwards.
    Factory(InprocServer& server, const ServerClass& cls) : server_(server), class_(cls) {}

    std::shared_ptr<Unknown> CreateInstance() override
    {
        std::shared_ptr<Unknown> object = class_.create();
        if (!object) return nullptr;
        // The count rises only after a successful create, and the deleter below is the only place
        // that lowers it.
        ++server_.objects_;
        InprocServer* server = &server_;
        // The outer pointer owns the object; dropping it destroys the object here, in the server.
        return std::shared_ptr<Unknown>(object.get(), [object, server](Unknown*) mutable {
            // The object is destroyed before the count drops, so canUnloadNow cannot answer S_OK
            // while a destructor is still running.
            object.reset();
            --server->objects_;
        });
    }
    void LockServer(bool lock) override
    {
        if (lock) ++server_.locks_;
        else --server_.locks_;
    }
    const ServerClass& serverClass() const { return class_; }

private:
    InprocServer& server_;
    const ServerClass& class_;
};

InprocServer::InprocServer(std::vector<ServerClass> classes) : classes_(std::move(classes))
{
    // Factories are made in class order, so when two classes share a CLSID, getClassObject returns
    // the first match.
    for (const ServerClass& c : classes_) factories_.push_back(std::make_unique<Factory>(*this, c));
}

InprocServer::~InprocServer() = default;

HRESULT InprocServer::registerServer(const QString& libraryPath)
{
    // Stops at the first refused class; classes written before it stay registered.
    for (const ServerClass& c : classes_)
        if (!writeRegistration({c.clsid, c.progId, c.description, libraryPath})) return SELFREG_E_CLASS;
    return S_OK;
}

HRESULT InprocServer::unregisterServer()
{
    bool removed = true;
    // The call comes before `&&`, so every class is tried even after a failure.
    for (const ServerClass& c : classes_) removed = removeRegistration(c.clsid, c.progId) && removed;
    return removed ? S_OK : SELFREG_E_CLASS;
}

HRESULT InprocServer::getClassObject(const char* clsid, const char* iid, void** factory)
{
    if (!factory) return E_FAIL;
    *factory = nullptr;
    const QString wanted = QString::fromLatin1(clsid);
    const QString interfaceId = QString::fromLatin1(iid);
    // Only the class factory and IUnknown interfaces are accepted, compared case-insensitively.
    // Any other interface leaves *factory null.
    if (interfaceId.compare(QLatin1String(IID_IClassFactory), Qt::CaseInsensitive) != 0 &&
        interfaceId.compare(QLatin1String(IID_IUnknown), Qt::CaseInsensitive) != 0)
        return E_NOINTERFACE;
    for (const auto& f : factories_)
        if (f->serverClass().clsid.compare(wanted, Qt::CaseInsensitive) == 0) {
            *factory = static_cast<ClassFactory*>(f.get());
            return S_OK;
        }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT InprocServer::canUnloadNow() const { return objects_ == 0 && locks_ == 0 ? S_OK : S_FALSE; }

QString libraryPathOf(const void* address)
{
    Dl_info info{};
    // dladdr returns 0 when the address lies in no loaded object; the result is then empty.
    if (dladdr(address, &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

}  // namespace vq::com

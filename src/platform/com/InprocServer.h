#pragma once
// The server side of component objects: what a shared library needs to offer its classes. The
// library describes its classes once and writes its four entry points with one macro:
//
//   vq::com::InprocServer& server() {
//       static vq::com::InprocServer s({{kClsid, "VQ_APFinder.APFinder", "APFinder",
//                                        [] { return std::make_shared<APFinder>(); }}});
//       return s;
//   }
//   VQ_COM_SERVER_ENTRY_POINTS(server)
//
// The server counts the objects it made that are still alive and the factory locks, and says it
// can be unloaded only when both are zero.

#include "platform/com/Com.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vq::com {

struct ServerClass {
    QString clsid;
    QString progId;
    QString description;
    std::function<std::shared_ptr<Unknown>()> create;
};

class InprocServer {
public:
    explicit InprocServer(std::vector<ServerClass> classes);
    ~InprocServer();
    InprocServer(const InprocServer&) = delete;
    InprocServer& operator=(const InprocServer&) = delete;

    // The four entry points.
    HRESULT registerServer(const QString& libraryPath);
    HRESULT unregisterServer();
    HRESULT getClassObject(const char* clsid, const char* iid, void** factory);
    HRESULT canUnloadNow() const;

    int liveObjects() const { return objects_; }

private:
    class Factory;
    std::vector<ServerClass> classes_;
    std::vector<std::unique_ptr<Factory>> factories_;
    std::atomic<int> objects_{0};
    std::atomic<int> locks_{0};
};

// The absolute path of the shared library (or program) that holds the code at `address`.
QString libraryPathOf(const void* address);

}  // namespace vq::com

// The library's exported entry points, forwarding to the InprocServer that `serverFunction()`
// returns. The library finds its own file from a function of its own that no other library can
// stand in for (every server library exports the same entry-point names).
#define VQ_COM_SERVER_ENTRY_POINTS(serverFunction)                                                      \
    namespace {                                                                                        \
    void vqComServerAnchor() {}                                                                        \
    }                                                                                                  \
    extern "C" __attribute__((visibility("default"))) long DllRegisterServer()                         \
    {                                                                                                  \
        return serverFunction().registerServer(                                                        \
            ::vq::com::libraryPathOf(reinterpret_cast<const void*>(&vqComServerAnchor)));              \
    }                                                                                                  \
    extern "C" __attribute__((visibility("default"))) long DllUnregisterServer()                       \
    {                                                                                                  \
        return serverFunction().unregisterServer();                                                    \
    }                                                                                                  \
    extern "C" __attribute__((visibility("default"))) long DllGetClassObject(const char* clsid,        \
                                                                              const char* iid, void** ppv) \
    {                                                                                                  \
        return serverFunction().getClassObject(clsid, iid, ppv);                                       \
    }                                                                                                  \
    extern "C" __attribute__((visibility("default"))) long DllCanUnloadNow()                           \
    {                                                                                                  \
        return serverFunction().canUnloadNow();                                                        \
    }

#pragma once
// Component objects: classes that live in a shared library (an in-process server) and are
// created at run time by their identity, never linked by the program that uses them.
//
// - A class has a class identifier (CLSID, "{...}") and a readable identity (ProgID,
//   "VQ_APFinder.APFinder"). The server library registers both, with the library's absolute path,
//   in the registry stand-in (see Registration.h).
// - An object is an Unknown: it answers QueryInterface with a pointer to one of its interfaces,
//   each named by an interface identifier (IID).
// - Ownership rule: objects travel as std::shared_ptr. The object is destroyed, inside its own
//   library, when the last shared_ptr to it (or to any of its interfaces, see queryInterface) is
//   dropped; the library stays loaded at least until then.
// - A server library exports four C functions (InprocServer.h writes them):
//     DllRegisterServer, DllUnregisterServer, DllGetClassObject, DllCanUnloadNow.

#include <QString>
#include <memory>

namespace vq::com {

// Results of the entry points, numbered as the platform numbers them.
using HRESULT = long;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = -2147467262;          // 0x80004002
constexpr HRESULT E_FAIL = -2147467259;                 // 0x80004005
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = -2147221231;  // 0x80040111
constexpr HRESULT SELFREG_E_CLASS = -2147220991;        // 0x80040201

constexpr const char* IID_IUnknown = "{00000000-0000-0000-C000-000000000046}";
constexpr const char* IID_IClassFactory = "{00000001-0000-0000-C000-000000000046}";

class Unknown {
public:
    virtual ~Unknown() = default;
    // The object seen through interface `iid`, or nullptr when it has no such interface. Every
    // object answers IID_IUnknown with itself.
    virtual void* QueryInterface(const QString& iid) = 0;
};

// The interface identifier of a C++ interface type: specialise for each interface, or give the
// interface a static `IID` member.
template <class I>
struct InterfaceId {
    static QString value() { return QString::fromLatin1(I::IID); }
};

// The object's interface I, sharing the object's ownership; nullptr when it has none.
template <class I>
std::shared_ptr<I> queryInterface(const std::shared_ptr<Unknown>& object)
{
    if (!object) return nullptr;
    auto* p = static_cast<I*>(object->QueryInterface(InterfaceId<I>::value()));
    if (!p) return nullptr;
    return std::shared_ptr<I>(object, p);
}

// What DllGetClassObject hands out: makes new objects of one class.
class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual std::shared_ptr<Unknown> CreateInstance() = 0;
    // Keeps the library loaded while locked (counted).
    virtual void LockServer(bool lock) = 0;
};

}  // namespace vq::com

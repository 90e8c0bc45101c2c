#pragma once
// Creating component objects by class identity, as a program does: the class's registration
// names its server library by absolute path; the library is loaded from that path (never
// searched for) and its class factory makes the object.

#include "platform/com/Com.h"

#include <QString>
#include <memory>

namespace vq::com {

// A new object of the class named by its ProgID ("VQ_APFinder.APFinder") or its "{CLSID}".
// Raises VbError 429 ("ActiveX component can't create object") when the class is not registered,
// its library cannot be loaded or has no such class.
std::shared_ptr<Unknown> CreateObject(const QString& progIdOrClsid);

// The same, seen through interface I; raises VbError 430 when the object does not have it.
template <class I>
std::shared_ptr<I> CreateObjectAs(const QString& progIdOrClsid);

// Unloads the server libraries that no object keeps loaded and whose DllCanUnloadNow agrees;
// returns how many were unloaded.
int freeUnusedLibraries();
// Whether the server library at `path` is loaded by CreateObject now.
bool isServerLoaded(const QString& path);

[[noreturn]] void raiseNoInterface(const QString& name);

template <class I>
std::shared_ptr<I> CreateObjectAs(const QString& progIdOrClsid)
{
    auto object = queryInterface<I>(CreateObject(progIdOrClsid));
    if (!object) raiseNoInterface(progIdOrClsid);
    return object;
}

}  // namespace vq::com

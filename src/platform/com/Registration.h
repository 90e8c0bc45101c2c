#pragma once
// Where class identities live: in the registry stand-in, under HKEY_LOCAL_MACHINE
// "Software\Classes", laid out as the platform lays them out:
//   <ProgID>                        (default) description     CLSID\(default) {clsid}
//   CLSID\{clsid}                   (default) description
//   CLSID\{clsid}\InprocServer32    (default) absolute path of the server library
//   CLSID\{clsid}\ProgID            (default) ProgID

#include <QString>
#include <optional>

namespace vq::com {

struct ClassRegistration {
    QString clsid;        // "{2C4F...}"
    QString progId;       // "VQ_APFinder.APFinder"
    QString description;  // "APFinder"
    QString library;      // absolute path of the shared library
};

inline const QString kClassesRoot = QStringLiteral("Software\\Classes");

// Writes the class's keys; false when the registry refuses a write or the library path is not
// absolute.
bool writeRegistration(const ClassRegistration& registration);
// Removes the class's keys (missing ones are no error); false when the registry refuses a
// deletion.
bool removeRegistration(const QString& clsid, const QString& progId);
// The registration of a class named by its ProgID or its "{CLSID}" (case-insensitive); nullopt
// when it is not registered or has no server library.
std::optional<ClassRegistration> findRegistration(const QString& progIdOrClsid);

}  // namespace vq::com

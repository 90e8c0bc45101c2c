/*
 * Reads and writes class identities as default values under HKEY_LOCAL_MACHINE\Software\Classes.
 * writeRegistration sets five defaults: the ProgID key and its CLSID subkey, then the CLSID key
 * and its InprocServer32 and ProgID subkeys. findRegistration turns a ProgID into a CLSID through
 * the first of these and reads the CLSID subtree. removeRegistration deletes both trees
 * depth-first.
 */
#include "platform/com/Registration.h"

#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>

namespace vq::com {

namespace {

using reg::HKEY_LOCAL_MACHINE;

QString classesPath(const QString& tail) { return kClassesRoot + QLatin1Char('\\') + tail; }

bool setDefault(const QString& path, const QString& text)
{
    auto key = reg::createKey(HKEY_LOCAL_MACHINE, classesPath(path));
    // An empty value name addresses the key's default value.
    return key && key->setValue(QString(), reg::RegValue::string(text));
}

std::optional<QString> readDefault(const QString& path)
{
    auto key = reg::openKey(HKEY_LOCAL_MACHINE, classesPath(path));
    if (!key) return std::nullopt;
    auto value = key->queryValue(QString());
    // A default that is not a string counts as absent, just as a missing key does.
    if (!value || value->type != reg::ValueType::String) return std::nullopt;
    return value->text();
}

// Deletes a key and everything below it, leaf first; false when a key that is there could not
// be deleted (or the store could not be read to tell).
bool deleteTree(const QString& path)
{
    auto key = reg::openKey(HKEY_LOCAL_MACHINE, classesPath(path));
    // A missing key is a success only when the store reported no failure, so "not there" is kept
    // apart from "could not read".
    if (!key) return reg::lastFailure().isEmpty();
    bool deleted = true;
    // The call comes before `&&`, so every subkey is tried even after a failure, and children go
    // before their parent.
    for (const QString& sub : key->subkeyNames()) deleted = deleteTree(path + QLatin1Char('\\') + sub) && deleted;
    return reg::deleteKey(HKEY_LOCAL_MACHINE, classesPath(path)) && deleted;
}

// Only the braces are checked: any text in the form "{...}" is taken as a CLSID.
bool isClsid(const QString& text) { return text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')); }

}  // namespace

bool writeRegistration(const ClassRegistration& r)
{
    // Rejected before anything is written.
    if (!QDir::isAbsolutePath(r.library) || r.clsid.isEmpty() || r.progId.isEmpty()) return false;
    const QString clsidKey = QStringLiteral("CLSID\\") + r.clsid;
    // `&&` stops at the first refused write, and the keys written before it stay.
    return setDefault(r.progId, r.description) && setDefault(r.progId + QStringLiteral("\\CLSID"), r.clsid) &&
           setDefault(clsidKey, r.description) &&
           setDefault(clsidKey + QStringLiteral("\\InprocServer32"), QFileInfo(r.library).absoluteFilePath()) &&
           setDefault(clsidKey + QStringLiteral("\\ProgID"), r.progId);
}

bool removeRegistration(const QString& clsid, const QString& progId)
{
    // An empty name counts as removed. Both deletions run before the results are combined.
    const bool progIdGone = progId.isEmpty() || deleteTree(progId);
    const bool clsidGone = clsid.isEmpty() || deleteTree(QStringLiteral("CLSID\\") + clsid);
    return progIdGone && clsidGone;
}

std::optional<ClassRegistration> findRegistration(const QString& name)
{
    ClassRegistration r;
    if (isClsid(name)) {
        r.clsid = name;
    } else {
        // For "VQ_APFinder.APFinder" this reads the default of
        // Software\Classes\VQ_APFinder.APFinder\CLSID.
        auto clsid = readDefault(name + QStringLiteral("\\CLSID"));
        if (!clsid) return std::nullopt;
        r.clsid = *clsid;
    }
    const QString clsidKey = QStringLiteral("CLSID\\") + r.clsid;
    // The ProgID as the class registered it.
    r.progId = readDefault(clsidKey + QStringLiteral("\\ProgID")).value_or(isClsid(name) ? QString() : name);
    auto library = readDefault(clsidKey + QStringLiteral("\\InprocServer32"));
    // A relative or missing library path makes the class count as unregistered, so the caller
    // never has to search for a library.
    if (!library || !QDir::isAbsolutePath(*library)) return std::nullopt;
    r.library = *library;
    // The description is optional and becomes empty when it is missing.
    r.description = readDefault(clsidKey).value_or(QString());
    return r;
}

}  // namespace vq::com

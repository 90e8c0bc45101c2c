#pragma once
// Small helpers shared by the core's tests.

#include "core/settings/RegistryHelpers.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/VbError.h"

#include <QString>
#include <functional>

namespace vq::test {

// The number of the VbError that `step` raises, 0 when it raises none.
inline long errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// A machine-wide value as stored (what any reader would get), "<none>" when it is absent.
inline QString machineValue(const QString& keyPath, const QString& name)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, keyPath, name, QStringLiteral("<none>"));
}

// The number of values in a key and all its subkeys.
inline int countValues(reg::HKEY root, const QString& path)
{
    const auto key = reg::openKey(root, path);
    if (!key) return 0;
    int count = static_cast<int>(key->valueNames().size());
    for (const QString& sub : key->subkeyNames()) count += countValues(root, path + u'\\' + sub);
    return count;
}

}  // namespace vq::test

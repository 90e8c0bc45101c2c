#include "platform/registry/UserSettings.h"

#include "platform/registry/Registry.h"
#include "platform/runtime/VbError.h"

namespace vq::reg {

namespace {

const QString kStoreRoot = QStringLiteral("Software\\Program Settings");

[[noreturn]] void invalidCall(const char* where)
{
    throw VbError::standard(err::InvalidCall, QString::fromLatin1(where));
}

// A write that failed: on the store itself (deleted, emptied or damaged while the program runs,
// or locked) it is said as the store's failure, like every other settings write; else it is an
// invalid call (no such key or value).
[[noreturn]] void writeFailed(const char* where)
{
    const QString storeFailure = storeFailureText(QStringLiteral("written"));
    if (!storeFailure.isEmpty()) throw VbError(kStoreErrorNumber, storeFailure);
    invalidCall(where);
}

}  // namespace

QString userSettingsPath(const QString& app, const QString& section)
{
    QString path = kStoreRoot + u'\\' + app;
    if (!section.isEmpty()) path += u'\\' + section;
    return path;
}

QString getSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    if (app.isEmpty() || section.isEmpty()) return defaultValue;
    const auto node = openKey(HKEY_CURRENT_USER, userSettingsPath(app, section), Access::Read);
    if (!node) return defaultValue;
    const auto value = node->queryValue(key);
    if (!value || value->type != ValueType::String) return defaultValue;
    return value->text();
}

void saveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    if (app.isEmpty() || section.isEmpty() || key.isEmpty()) invalidCall("SaveSetting");
    auto node = createKey(HKEY_CURRENT_USER, userSettingsPath(app, section));
    if (!node || !node->setValue(key, RegValue::string(value))) writeFailed("SaveSetting");
}

void deleteSetting(const QString& app, const QString& section, const QString& key)
{
    if (app.isEmpty() || (section.isEmpty() && !key.isEmpty())) invalidCall("DeleteSetting");
    const QString path = userSettingsPath(app, section);
    if (!key.isEmpty()) {
        auto node = openKey(HKEY_CURRENT_USER, path, Access::ReadWrite);
        if (!node || !node->deleteValue(key)) writeFailed("DeleteSetting");
        return;
    }
    if (!deleteKey(HKEY_CURRENT_USER, path)) writeFailed("DeleteSetting");
}

}  // namespace vq::reg

/*
 * Builds the settings store's key paths as text and reads and writes single text values through
 * the reg layer. After each failed open, query or write it asks the store whether the file itself
 * failed. Only then does it raise VbError kSettingsStoreError; any other failure gives the default
 * or leaves the value as it was. settingsStoreProblemText words the start-up message for a store
 * that cannot be used.
 */
#include "core/settings/RegistryHelpers.h"

#include "platform/runtime/VbError.h"

namespace vq::core {

namespace {

// Raises the store's failure when the last registry call failed on the file itself.
void raiseStoreFailure(const char* action)
{
    // An empty text means the failure did not lie in the file, for example a missing key, so
    // nothing is raised.
    const QString text = reg::storeFailureText(QString::fromLatin1(action));
    if (!text.isEmpty()) throw VbError(kSettingsStoreError, text);
}

}  // namespace

QString settingsKey() { return QStringLiteral("Software\\Sorbex\\Vequant"); }
QString settingsSection(const QString& section) { return settingsKey() + u'\\' + section; }
QString databaseSection(int slot) { return settingsSection(QStringLiteral("Database") + QString::number(slot)); }
QString batchInfoSection(int slot) { return databaseSection(slot) + QStringLiteral("\\BatchInfo"); }
QString usersSection(int slot) { return databaseSection(slot) + QStringLiteral("\\Users"); }
QString securityKey() { return QStringLiteral("System\\CurrentControlSet\\Services\\Class\\System\\10201"); }
QString perUserApplication() { return settingsKey(); }

QString Get_RegValue(HKEY root, const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    const auto key = reg::openKey(root, keyPath, reg::Access::Read);
    // A store failure raises here; a key that is merely missing reaches the next line and gives
    // the default.
    if (!key) raiseStoreFailure("read");
    if (!key) return defaultValue;
    const auto value = key->queryValue(valueName);
    if (!value) raiseStoreFailure("read");
    // A value of any type other than text counts as missing.
    if (!value || value->type != reg::ValueType::String) return defaultValue;
    const QString text = value->text();
    // The text is cut at its first NUL: stored "abc" NUL "xyz" reads as "abc".
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void Save_RegValue(HKEY root, const QString& keyPath, const QString& valueName, const QString& text)
{
    auto key = reg::createKey(root, keyPath);
    // setValue is not tried when the key could not be created, and the store is then asked why.
    if (!key || !key->setValue(valueName, reg::RegValue::string(text))) raiseStoreFailure("written");
}

void Create_RegKey(HKEY root, const QString& keyPath)
{
    if (!reg::createKey(root, keyPath)) raiseStoreFailure("written");
}

QString settingsStoreProblemText(const QString& reason, bool locked)
{
    // Both texts name the store's file and the reason; only the advice differs, since repairing
    // the file cannot help while another program holds it locked.
    if (locked)
        return QStringLiteral("Vequant cannot use its settings store %1:\r\n"
                              "another program holds it locked (%2).\r\n\n"
                              "Nothing was changed in it. Close the other program, or wait until it is done, "
                              "and start Vequant again.\r\n\nThe program will now be terminated.")
            .arg(reg::registryFile(), reason);
    return QStringLiteral("Vequant cannot use its settings store %1:\r\n%2.\r\n\n"
                          "Nothing was changed in it. Repair or restore the file, or make it writable, "
                          "and start Vequant again.\r\n\nThe program will now be terminated.")
        .arg(reg::registryFile(), reason);
}

}  // namespace vq::core

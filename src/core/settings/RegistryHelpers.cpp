#include "core/settings/RegistryHelpers.h"

namespace vq::core {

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
    if (!key) return defaultValue;
    const auto value = key->queryValue(valueName);
    if (!value || value->type != reg::ValueType::String) return defaultValue;
    const QString text = value->text();
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

void Save_RegValue(HKEY root, const QString& keyPath, const QString& valueName, const QString& text)
{
    if (auto key = reg::createKey(root, keyPath)) key->setValue(valueName, reg::RegValue::string(text));
}

void Create_RegKey(HKEY root, const QString& keyPath) { reg::createKey(root, keyPath); }

}  // namespace vq::core

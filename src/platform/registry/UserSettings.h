#pragma once
// The runtime's per-user settings store: text entries addressed by application, section and key,
// kept under HKEY_CURRENT_USER "Software\Program Settings". Application and section together
// form one key path, so a backslash in either nests further: application "A\B" with section "C"
// is the same place as application "A" with section "B\C".

#include <QString>

namespace vq::reg {

// The key path under HKEY_CURRENT_USER where the store keeps application `app`.
QString userSettingsPath(const QString& app, const QString& section = {});

// The entry's text; `defaultValue` when the entry is missing or not text.
QString getSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// Writes the entry, creating its nodes. Raises VbError 5 when the application, section or key is
// empty or the write fails.
void saveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// With a key: deletes that entry. Without: deletes the section's node (or, without a section, the
// application's node) with its entries. Raises VbError 5 when the entry or node is missing, or
// when the node still has subnodes.
void deleteSetting(const QString& app, const QString& section = {}, const QString& key = {});

}  // namespace vq::reg

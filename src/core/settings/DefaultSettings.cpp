/*
 * Writes a complete default settings tree under HKEY_LOCAL_MACHINE: the program version, four
 * sections of fixed values, then ten numbered slots. Each slot gets a database entry, batch
 * information and nine blank users. Every value is written as text, with flags as "True"/"False"
 * or "0".
 */
#include "core/settings/DefaultSettings.h"

#include "core/program/ProgramInfo.h"
#include "core/settings/RegistryHelpers.h"

#include <initializer_list>
#include <utility>

namespace vq::core {

namespace {

using Values = std::initializer_list<std::pair<const char*, const char*>>;

// The name/value pairs are Latin-1 literals, written in the order given into the section at
// keyPath.
void writeSection(const QString& keyPath, Values values)
{
    for (const auto& [name, text] : values)
        Save_RegValue(HKEY_LOCAL_MACHINE, keyPath, QString::fromLatin1(name), QString::fromLatin1(text));
}

}  // namespace

void Write_DefaultSettings()
{
    // The version comes from programVersion, so the settings record which version wrote them.
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), QStringLiteral("Version"), programVersion());

    // SavedPWD is left empty, the form that means "no password".
    writeSection(settingsSection(QStringLiteral("ConnectInfo")),
                 {{"Database", ""}, {"User", ""}, {"Save", "False"}, {"SavedPWD", ""}, {"Configured", "False"},
                  {"ReceiptNumber", "True"}});
    writeSection(settingsSection(QStringLiteral("Printer")),
                 {{"Default", "True"}, {"Driver", ""}, {"Name", ""}, {"Port", ""}});
    writeSection(settingsSection(QStringLiteral("ReceiptStyle")),
                 {{"2panel", "False"}, {"3panel", "True"}, {"4inch", "False"}, {"Custom1", "False"},
                  {"Custom2", "False"}, {"Custom3", "False"}, {"UseCustom1", "0"}, {"UseCustom2", "0"},
                  {"UseCustom3", "0"}, {"NameCustom1", "Custom 1"}, {"NameCustom2", "Custom 2"},
                  {"NameCustom3", "Custom 3"}, {"SkipDesc", "False"}, {"RecVerify", "False"}});
    writeSection(settingsSection(QStringLiteral("AutoFind")), {{"CheckBox", "0"}});

    // Slots 1 to 10 and users 1 to 9 are the same ranges that sealedValuesStored scans for sealed
    // passwords.
    for (int n = 1; n <= 10; ++n) {
        const QString slot = QString::number(n);
        // The value name carries the slot number: slot 3 writes "DB3" blank and "Number" as "3".
        Save_RegValue(HKEY_LOCAL_MACHINE, databaseSection(n), QStringLiteral("DB") + slot, QString());
        Save_RegValue(HKEY_LOCAL_MACHINE, databaseSection(n), QStringLiteral("Number"), slot);
        writeSection(batchInfoSection(n), {{"Batch", ""}, {"Index", "-1"}});
        for (int j = 1; j <= 9; ++j) {
            const QString user = QString::number(j);
            // For j = 2 this writes "User2", "Password2" and "VQPwd2", all empty, giving 27 values
            // per slot.
            for (const char* name : {"User", "Password", "VQPwd"})
                Save_RegValue(HKEY_LOCAL_MACHINE, usersSection(n), QString::fromLatin1(name) + user, QString());
        }
    }
}

}  // namespace vq::core

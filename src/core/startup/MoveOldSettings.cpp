// Move_OldSettings: older versions kept their settings per user, in the per-user settings store
// under "Dorrel\Dorrel Vequant" (the older brand) or "Sorbex\Vequant". The first tree found with
// a Version is copied into the machine-wide settings key and then deleted, node by node.

#include "core/passwords/StoredPassword.h"
#include "core/program/ProgramInfo.h"
#include "core/settings/RegistryHelpers.h"
#include "core/startup/Start.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"

namespace vq::core {

namespace {

// Runs one step of the migration; a step that fails is skipped.
template <class Step>
void ignoringErrors(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// The older tree being moved: its application and section in the per-user store.
struct OldTree {
    QString application;
    QString section;

    QString path() const { return application + u'\\' + section; }

    // Finds a tree by its Version and blanks that Version, so the tree is never moved twice.
    bool claim()
    {
        bool found = false;
        ignoringErrors([&] {
            found = !vb::Trim(reg::getSetting(application, section, QStringLiteral("Version"))).isEmpty();
        });
        if (found) ignoringErrors([&] { reg::saveSetting(application, section, QStringLiteral("Version"), QString()); });
        return found;
    }

    QString read(const QString& node, const QString& name, const QString& defaultValue) const
    {
        return reg::getSetting(path(), node, name, defaultValue);
    }

    void deleteNode(const QString& node) const
    {
        ignoringErrors([&] { reg::deleteSetting(path(), node); });
    }
};

// Where each moved value goes, relative to the settings key ("" is the key's root).
QString target(const QString& node) { return node.isEmpty() ? settingsKey() : settingsSection(node); }

void write(const QString& node, const QString& name, const QString& text)
{
    ignoringErrors([&] { Save_RegValue(HKEY_LOCAL_MACHINE, target(node), name, text); });
}

// Copies one value; `convert` turns a stored password into the current stored form.
void copy(const OldTree& tree, const QString& node, const QString& name, const QString& defaultValue,
          QString (*convert)(const QString&) = nullptr)
{
    ignoringErrors([&] {
        QString text = tree.read(node, name, defaultValue);
        if (convert) text = convert(text);
        Save_RegValue(HKEY_LOCAL_MACHINE, target(node), name, text);
    });
}

QString savedPassword(const QString& stored)
{
    return passwords::upgradeRecoverable(stored, passwords::LegacyForm::Clear);
}
QString accountPassword(const QString& stored)
{
    return passwords::upgradeRecoverable(stored, passwords::LegacyForm::Scrambled);
}
QString programPassword(const QString& stored) { return passwords::upgradeComparable(stored); }

}  // namespace

void Move_OldSettings()
{
    OldTree tree{QStringLiteral("Dorrel"), QStringLiteral("Dorrel Vequant")};
    if (!tree.claim()) {
        tree = {QStringLiteral("Sorbex"), QStringLiteral("Vequant")};
        if (!tree.claim()) return;
    }

    write({}, QStringLiteral("Version"), programVersion());
    write({}, QStringLiteral("Name"), programName());

    const QString connect = QStringLiteral("ConnectInfo");
    copy(tree, connect, QStringLiteral("Database"), {});
    copy(tree, connect, QStringLiteral("User"), {});
    copy(tree, connect, QStringLiteral("Save"), QStringLiteral("False"));
    copy(tree, connect, QStringLiteral("SavedPWD"), {}, savedPassword);
    copy(tree, connect, QStringLiteral("Configured"), QStringLiteral("False"));
    copy(tree, connect, QStringLiteral("ReceiptNumber"), QStringLiteral("True"));
    tree.deleteNode(connect);

    const QString printer = QStringLiteral("Printer");
    copy(tree, printer, QStringLiteral("Default"), QStringLiteral("True"));
    for (const char* name : {"Driver", "Name", "Port"}) copy(tree, printer, QString::fromLatin1(name), {});
    tree.deleteNode(printer);

    const QString style = QStringLiteral("ReceiptStyle");
    copy(tree, style, QStringLiteral("2panel"), QStringLiteral("False"));
    copy(tree, style, QStringLiteral("3panel"), QStringLiteral("True"));
    copy(tree, style, QStringLiteral("4inch"), QStringLiteral("False"));
    for (const char* name : {"Custom1", "Custom2", "Custom3"})
        write(style, QString::fromLatin1(name), QStringLiteral("False"));
    for (const char* name : {"UseCustom1", "UseCustom2", "UseCustom3"})
        write(style, QString::fromLatin1(name), QStringLiteral("0"));
    for (int i = 1; i <= 3; ++i)
        write(style, QStringLiteral("NameCustom%1").arg(i), QStringLiteral("Custom %1").arg(i));
    copy(tree, style, QStringLiteral("SkipDesc"), QStringLiteral("False"));
    write(style, QStringLiteral("RecVerify"), QStringLiteral("False"));
    tree.deleteNode(style);

    const QString autoFind = QStringLiteral("AutoFind");
    copy(tree, autoFind, QStringLiteral("CheckBox"), QStringLiteral("0"));
    tree.deleteNode(autoFind);

    for (int n = 1; n <= 10; ++n) {
        const QString slot = QString::number(n);
        const QString database = QStringLiteral("Database") + slot;
        const QString batchInfo = database + QStringLiteral("\\BatchInfo");
        const QString users = database + QStringLiteral("\\Users");
        copy(tree, database, QStringLiteral("DB") + slot, {});
        copy(tree, database, QStringLiteral("Number"), slot);
        copy(tree, batchInfo, QStringLiteral("Batch"), {});
        copy(tree, batchInfo, QStringLiteral("Index"), QStringLiteral("-1"));
        for (int j = 1; j <= 9; ++j) {
            const QString user = QString::number(j);
            copy(tree, users, QStringLiteral("User") + user, {});
            copy(tree, users, QStringLiteral("Password") + user, {}, accountPassword);
            copy(tree, users, QStringLiteral("VQPwd") + user, {}, programPassword);
        }
        tree.deleteNode(batchInfo);
        tree.deleteNode(users);
        tree.deleteNode(database);
    }

    ignoringErrors([&] { reg::deleteSetting(tree.application, tree.section); });
    ignoringErrors([&] { reg::deleteSetting(tree.application); });
}

}  // namespace vq::core

// Move_OldSettings: older versions kept their settings per user, in the per-user settings store
// under "Dorrel\Dorrel Vequant" (the older brand) or "Sorbex\Vequant". The first tree found with
// a Version is copied into the machine-wide settings key and then deleted, node by node.
//
// The move is all or nothing: everything is read and every stored password converted first,
// then the blanking of the tree's Version, every write and every deletion go into one
// transaction. A program ended at any moment leaves either the older tree, moved again at the
// next start, or everything moved. An older tree is moved only onto a machine whose settings
// key has no Version yet: once settings live there (moved from one tree, or written by the
// program), a second tree is left alone rather than copied over them. Such a tree (found after
// the first start: another user of the machine used the older version) is said at start-up, and
// moved then when the administrator agrees while no company is set up here.

#include "core/passwords/StoredPassword.h"
#include "core/program/ProgramInfo.h"
#include "core/settings/RegistryHelpers.h"
#include "core/startup/Start.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <optional>
#include <vector>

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

QString versionOf(const QString& application, const QString& section)
{
    QString version;
    ignoringErrors([&] { version = vb::Trim(reg::getSetting(application, section, QStringLiteral("Version"))); });
    return version;
}

bool settingsLive()
{
    bool live = true;  // a store that cannot be read is not written either
    ignoringErrors([&] {
        live = !vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, settingsKey(), QStringLiteral("Version"), QString())).isEmpty();
    });
    return live;
}

// Where each moved value goes, relative to the settings key ("" is the key's root).
QString target(const QString& node) { return node.isEmpty() ? settingsKey() : settingsSection(node); }

QString savedPassword(const QString& stored)
{
    return passwords::upgradeRecoverable(stored, passwords::LegacyForm::Clear);
}
QString accountPassword(const QString& stored)
{
    return passwords::upgradeRecoverable(stored, passwords::LegacyForm::Scrambled);
}
QString programPassword(const QString& stored) { return passwords::upgradeComparable(stored); }

// The move of one older tree: first gathered (read and converted), then carried out at once.
class Move {
public:
    Move(QString application, QString section) : application_(std::move(application)), section_(std::move(section)) {}

    // Whether the tree is there to be moved: its Version is not blank.
    bool found() const { return !versionOf(application_, section_).isEmpty(); }
    QString version() const { return versionOf(application_, section_); }
    // The company IDs the tree holds, in slot order.
    QStringList companies() const
    {
        QStringList ids;
        for (int n = 1; n <= 10; ++n)
            ignoringErrors([&] {
                const QString id = vb::Trim(reg::getSetting(path(), QStringLiteral("Database%1").arg(n),
                                                            QStringLiteral("DB%1").arg(n)));
                if (!id.isEmpty()) ids << id;
            });
        return ids;
    }
    // Carried out over settings that live here already (the administrator agreed).
    void replaceLiveSettings() { replacing_ = true; }

    // Copies one value; `convert` turns a stored password into the current stored form. A value
    // that cannot be read or converted is left out.
    void copy(const QString& node, const QString& name, const QString& defaultValue,
              QString (*convert)(const QString&) = nullptr)
    {
        ignoringErrors([&] {
            QString text = reg::getSetting(path(), node, name, defaultValue);
            if (convert) text = convert(text);
            set(node, name, text);
        });
    }
    void set(const QString& node, const QString& name, const QString& text) { steps_.push_back({node, name, text, false}); }
    void deleteNode(const QString& node) { steps_.push_back({node, {}, {}, true}); }

    // Carries the gathered steps out in one transaction, with the blanking of the tree's
    // Version. Nothing is done when the transaction cannot be had, or when meanwhile another
    // copy of the program moved the tree or settings came to live in the settings key.
    void carryOut() const
    {
        reg::WriteBatch batch;
        if (!batch.active() || !found() || (settingsLive() && !replacing_)) return;
        ignoringErrors([&] { reg::saveSetting(application_, section_, QStringLiteral("Version"), QString()); });
        for (const Step& step : steps_) {
            if (step.deletion) {
                ignoringErrors([&] { reg::deleteSetting(path(), step.node); });
                continue;
            }
            ignoringErrors([&] { Save_RegValue(HKEY_LOCAL_MACHINE, target(step.node), step.name, step.text); });
        }
        ignoringErrors([&] { reg::deleteSetting(application_, section_); });
        ignoringErrors([&] { reg::deleteSetting(application_); });
    }

private:
    struct Step {
        QString node;
        QString name;
        QString text;
        bool deletion;
    };

    QString path() const { return application_ + u'\\' + section_; }

    QString application_;
    QString section_;
    std::vector<Step> steps_;
    bool replacing_ = false;
};

// The older tree there is to move, the older brand's first; nothing when there is none.
std::optional<Move> olderTree()
{
    for (const auto& [application, section] : {std::pair{QStringLiteral("Dorrel"), QStringLiteral("Dorrel Vequant")},
                                                std::pair{QStringLiteral("Sorbex"), QStringLiteral("Vequant")}}) {
        Move move(application, section);
        if (move.found()) return move;
    }
    return std::nullopt;
}

// The companies set up here, in slot order.
QStringList companiesHere()
{
    QStringList ids;
    for (int n = 1; n <= 10; ++n)
        ignoringErrors([&] {
            const QString id = vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, databaseSection(n), QStringLiteral("DB%1").arg(n), QString()));
            if (!id.isEmpty()) ids << id;
        });
    return ids;
}

void gatherSettings(Move& move)
{
    move.set({}, QStringLiteral("Version"), programVersion());
    move.set({}, QStringLiteral("Name"), programName());

    const QString connect = QStringLiteral("ConnectInfo");
    move.copy(connect, QStringLiteral("Database"), {});
    move.copy(connect, QStringLiteral("User"), {});
    move.copy(connect, QStringLiteral("Save"), QStringLiteral("False"));
    move.copy(connect, QStringLiteral("SavedPWD"), {}, savedPassword);
    move.copy(connect, QStringLiteral("Configured"), QStringLiteral("False"));
    move.copy(connect, QStringLiteral("ReceiptNumber"), QStringLiteral("True"));
    move.deleteNode(connect);

    const QString printer = QStringLiteral("Printer");
    move.copy(printer, QStringLiteral("Default"), QStringLiteral("True"));
    for (const char* name : {"Driver", "Name", "Port"}) move.copy(printer, QString::fromLatin1(name), {});
    move.deleteNode(printer);

    const QString style = QStringLiteral("ReceiptStyle");
    move.copy(style, QStringLiteral("2panel"), QStringLiteral("False"));
    move.copy(style, QStringLiteral("3panel"), QStringLiteral("True"));
    move.copy(style, QStringLiteral("4inch"), QStringLiteral("False"));
    for (const char* name : {"Custom1", "Custom2", "Custom3"}) move.set(style, QString::fromLatin1(name), QStringLiteral("False"));
    for (const char* name : {"UseCustom1", "UseCustom2", "UseCustom3"})
        move.set(style, QString::fromLatin1(name), QStringLiteral("0"));
    for (int i = 1; i <= 3; ++i) move.set(style, QStringLiteral("NameCustom%1").arg(i), QStringLiteral("Custom %1").arg(i));
    move.copy(style, QStringLiteral("SkipDesc"), QStringLiteral("False"));
    move.set(style, QStringLiteral("RecVerify"), QStringLiteral("False"));
    move.deleteNode(style);

    const QString autoFind = QStringLiteral("AutoFind");
    move.copy(autoFind, QStringLiteral("CheckBox"), QStringLiteral("0"));
    move.deleteNode(autoFind);

    for (int n = 1; n <= 10; ++n) {
        const QString slot = QString::number(n);
        const QString database = QStringLiteral("Database") + slot;
        const QString batchInfo = database + QStringLiteral("\\BatchInfo");
        const QString users = database + QStringLiteral("\\Users");
        move.copy(database, QStringLiteral("DB") + slot, {});
        move.copy(database, QStringLiteral("Number"), slot);
        move.copy(batchInfo, QStringLiteral("Batch"), {});
        move.copy(batchInfo, QStringLiteral("Index"), QStringLiteral("-1"));
        for (int j = 1; j <= 9; ++j) {
            const QString user = QString::number(j);
            move.copy(users, QStringLiteral("User") + user, {});
            move.copy(users, QStringLiteral("Password") + user, {}, accountPassword);
            move.copy(users, QStringLiteral("VQPwd") + user, {}, programPassword);
        }
        move.deleteNode(batchInfo);
        move.deleteNode(users);
        move.deleteNode(database);
    }
}

}  // namespace

void Move_OldSettings()
{
    if (settingsLive()) return;
    std::optional<Move> move = olderTree();
    if (!move) return;
    gatherSettings(*move);
    move->carryOut();
}

void Offer_OldSettings()
{
    if (!settingsLive()) return;
    std::optional<Move> move = olderTree();
    if (!move) return;
    const QStringList older = move->companies();
    const QString found =
        QStringLiteral("Settings of an older version of Vequant (%1%2) were found for this user. They came after Vequant "
                       "was set up here, so they were not moved in.")
            .arg(move->version(),
                 older.isEmpty() ? QStringLiteral(", no company") : QStringLiteral(", companies ") + older.join(QStringLiteral(", ")));
    const QStringList here = companiesHere();
    if (!here.isEmpty()) {
        ui::MsgBox(found + QStringLiteral("\r\n\nThey would take the place of the companies set up here (%1). To bring "
                                          "them over, remove those companies in Company Setup and start Vequant again: "
                                          "the older settings are then offered again.")
                               .arg(here.join(QStringLiteral(", "))),
                   ui::style::OKOnly + ui::style::Information, QStringLiteral("Vequant - Older Settings"));
        return;
    }
    if (ui::MsgBox(found + QStringLiteral("\r\n\nNo company is set up here yet. Move them in now? They take the place "
                                          "of this machine's settings (the ADMIN password stays)."),
                   ui::style::YesNo + ui::style::Question, QStringLiteral("Vequant - Older Settings")) != ui::Answer::Yes)
        return;
    move->replaceLiveSettings();
    gatherSettings(*move);
    move->carryOut();
}

}  // namespace vq::core

#pragma once
// Fixture of the login tests: a machine after its first start (default settings, the ADMIN
// password of the installation: "ADMIN"), the demo ERP site with its session class registered,
// and helpers that configure companies and users as the setup library stores them and drive
// the real login window offscreen.

#include "core/QStringPrinter.h"
#include "core/Globals.h"
#include "about/frmAbout.h"
#include "app/EntryWindows.h"
#include "login/frmLogin.h"
#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "core/startup/Start.h"
#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/com/Install.h"
#include "platform/ui/ProgramExit.h"
#include "platform/controls/ArrowButton.h"
#include "platform/runtime/MachineFolder.h"
#include "support/DemoSite.h"
#include "support/LoginInput.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace vq::test {

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        site.emplace(xapi::demo::DemoSite::create());
        // Only the ERP's library is installed: the setup library stays missing.
        com::registerServerLibrary(programFolder() + QStringLiteral("/libvqxapi.so"));
        core::setLoginWindowLauncher(nullptr);
        app::openEntryWindowsOnSignOn();
        core::Main();
    }
    void TearDown() override
    {
        delete login.data();
        delete entry54::frmVQ54::current();
        delete entry::frmVQ::current();
        delete core::frmAbout::current();
        if (core::vqSession) core::vqSession->close();
        core::resetGlobals();
    }

    static QString connectInfo(const QString& name)
    {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), name, "<none>");
    }
    static void setConnectInfo(const QString& name, const QString& text)
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), name, text);
    }
    static void setSecurity(const QString& name, const QString& text)
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), name, text);
    }
    // Company slots 1, 2, ... hold these IDs; the settings say that companies are configured.
    static void configure(const QStringList& companies)
    {
        for (int n = 1; n <= companies.size(); ++n)
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(n), QString("DB%1").arg(n), companies[n - 1]);
        setConnectInfo("Configured", "True");
    }
    // User slot `j` of company slot `slot`, with its passwords stored as the setup library stores
    // them (or as given, with `stored`).
    static void addUser(int slot, int j, const QString& name, const QString& erpPassword, const QString& programPassword,
                        bool stored = false)
    {
        const QString section = core::usersSection(slot);
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QString("User%1").arg(j), name);
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QString("Password%1").arg(j),
                            stored ? erpPassword : passwords::storeRecoverable(erpPassword));
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QString("VQPwd%1").arg(j),
                            stored ? programPassword : passwords::storeComparable(programPassword));
    }
    static QString userValue(int slot, const QString& name)
    {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::usersSection(slot), name, "<none>");
    }

    // The login window as start-up shows it, after its first activation.
    core::frmLogin& openLogin()
    {
        delete login.data();
        login = new core::frmLogin;
        login->show();
        settle();
        return *login;
    }
    static void settle() { settleWindows(); }
    // The clerk's choices: a list entry picked, text typed, OK clicked.
    void pickCompany(const QString& id) { pickItem(*login->cboDatabase, id); }
    void pickUser(const QString& name) { pickItem(*login->cboUser, name); }
    void type(const QString& text) { typePassword(*login, text); }
    void clickOK() { test::clickOK(*login); }
    void signOn(const QString& company, const QString& user, const QString& password)
    {
        test::signOn(*login, company, user, password);
    }

    static QStringList listItems(const QComboBox& list)
    {
        QStringList items;
        for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
        return items;
    }
    static const std::vector<ui::MessageBoxRequest>& boxes() { return messageBoxes().shown; }
    static QStringList boxTitles()
    {
        QStringList titles;
        for (const auto& box : boxes()) titles << box.title;
        return titles;
    }

    std::optional<xapi::demo::DemoSite> site;
    QPointer<core::frmLogin> login;
};

}  // namespace vq::test

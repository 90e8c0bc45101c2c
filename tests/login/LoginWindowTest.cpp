// The login window before signing on: its activation, the company and user lists, the password
// box, the menus and the ways out.

#include "LoginFixture.h"

#include "support/ClerkKeys.h"

#include "platform/com/Registration.h"
#include "platform/shell/HelperPrograms.h"
#include "setup/SetupInterface.h"

#include <QProcess>

namespace vq::test {
namespace {

class LoginWindowTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        setSecurity(core::security::AllowChange, "1");  // a hidden command also reads as disabled
        configure({"SAMLTD", "SAMINC"});
        addUser(2, 1, "CLERK", "CLERK", "SECRET");
        addUser(2, 2, "BOOKS", "BOOKS", "BOOKS");
    }
};

TEST_F(LoginTest, WithoutACompanyItAsksToSetOneUpAtEachActivation)
{
    core::setLoginWindowLauncher([this] {
        login = new core::frmLogin;
        login->show();
    });
    core::Main();
    core::setLoginWindowLauncher(nullptr);
    messageBoxes().answerNext(ui::Answer::No);
    settle();

    ASSERT_TRUE(login);
    EXPECT_EQ(login->windowTitle(), "Vequant - Login");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Vequant - No Company");
    EXPECT_EQ(boxes()[0].text, "Vequant does not have a Company setup.\r\n"
                               "Would you like to setup a Company in Vequant\r\n"
                               "at this time.");
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(login->cboDatabase->count(), 0);
    EXPECT_FALSE(login->twbOK->isEnabled());

    // The About box closing makes the login the active window again: the question comes back.
    // Yes runs Company Setup, whose library is not installed here.
    messageBoxes().clear();
    login->mnuHelpAbout->trigger();
    messageBoxes().answerNext(ui::Answer::Yes);
    core::frmAbout::current()->close();
    settle();
    ASSERT_EQ(boxTitles(), QStringList({"Vequant - No Company", "Vequant Error"}));
    EXPECT_TRUE(boxes()[1].text.startsWith("429: "));
    EXPECT_TRUE(boxes()[1].text.contains("In Procedure: frmLogin.mnuFileSetup_Click."));
    EXPECT_TRUE(exitCalls().empty());
}

// The clerk opens each list with a click and clicks an entry in it: the list takes the pick as it
// takes the keyboard's, on a first opening and on a later one, and the clerk signs on with it.
TEST_F(LoginWindowTest, TheListsTakeAPickByTheMouse)
{
    openLogin();
    keys::showActive(*login);
    keys::pickByMouse(login->cboDatabase, "SAMINC");
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMINC");
    EXPECT_EQ(login->cboUser->currentIndex(), -1) << "another company: no user chosen yet";
    keys::pickByMouse(login->cboUser, "CLERK");
    EXPECT_EQ(login->cboUser->currentText(), "CLERK");
    EXPECT_TRUE(login->mnuFileChange->isEnabled());

    keys::pickByMouse(login->cboDatabase, "SAMLTD");
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMLTD");
    keys::pickByMouse(login->cboUser, "ADMIN");
    EXPECT_EQ(login->cboUser->currentText(), "ADMIN");
    EXPECT_FALSE(login->twbOK->isEnabled()) << "no password yet";
    keys::click(login->txtPassword);
    keys::type("ADMIN");
    EXPECT_TRUE(login->twbOK->isEnabled());
    clickOK();
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text.toStdString();
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::vqSession->companyId(), "SAMLTD");
    EXPECT_EQ(core::g_strUserID, "ADMIN");
}

TEST_F(LoginWindowTest, ACompanySlotWhoseNumberIsNoSlotNumberIsLeftOutAndTheRestShown)
{
    configure({"SAMLTD", "SAMINC", "OLDLTD"});
    for (const char* number : {"", "X1", "99999", "-5", "0", "11"}) {
        SCOPED_TRACE(number);
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(2), "Number", number);
        messageBoxes().clear();
        openLogin();
        EXPECT_TRUE(boxes().empty()) << boxes()[0].text.toStdString();
        EXPECT_EQ(listItems(*login->cboDatabase), QStringList({"SAMLTD", "OLDLTD"}));
        signOn("OLDLTD", "ADMIN", "ADMIN");
        EXPECT_TRUE(boxes().empty());
        ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
        EXPECT_EQ(core::vqSession->companyId(), "OLDLTD");
        delete entry54::frmVQ54::current();
        delete entry::frmVQ::current();
        core::vqSession->close();
        core::resetGlobals();
    }
}

TEST_F(LoginWindowTest, ActivationReadsTheListsAgainWhenAWindowOverItCloses)
{
    openLogin();
    EXPECT_EQ(listItems(*login->cboDatabase), QStringList({"SAMLTD", "SAMINC"}));
    login->mnuHelpAbout->trigger();
    configure({"SAMLTD", "SAMINC", "OLDLTD"});
    core::frmAbout::current()->close();
    settle();
    EXPECT_EQ(listItems(*login->cboDatabase), QStringList({"SAMLTD", "SAMINC", "OLDLTD"}));
    EXPECT_TRUE(boxes().empty());
}

// Chooses `text` in the list with the keys alone: the list takes the focus, Home goes to its
// first entry and Down on to the one wanted.
void chooseWithKeys(QComboBox& list, const QString& text)
{
    const int target = list.findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    list.setFocus();
    settleWindows();
    QTest::keyClick(&list, Qt::Key_Home);
    for (int i = 0; i < target; ++i) QTest::keyClick(&list, Qt::Key_Down);
    settleWindows();
    ASSERT_EQ(list.currentText(), text);
}

TEST_F(LoginWindowTest, AnotherCompanyClearsTheUserAndThePasswordAUserKeepsThePassword)
{
    openLogin();
    // After the first start the saved company does not convert: the first company is chosen, so
    // that no user stands beside an empty Company box, and no user is.
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMLTD");
    EXPECT_EQ(listItems(*login->cboUser), QStringList({"ADMIN"}));
    EXPECT_EQ(login->cboUser->currentIndex(), -1);
    EXPECT_FALSE(login->twbOK->isEnabled());
    EXPECT_FALSE(login->mnuFileChange->isEnabled());

    chooseWithKeys(*login->cboUser, "ADMIN");
    login->txtPassword->setFocus();
    type("ADMIN");
    EXPECT_TRUE(login->twbOK->isEnabled());

    // Another company: its users listed, none chosen, the password gone; OK and Change Password
    // wait for a user and a password again.
    chooseWithKeys(*login->cboDatabase, "SAMINC");
    EXPECT_EQ(listItems(*login->cboUser), QStringList({"ADMIN", "CLERK", "BOOKS"}));
    EXPECT_EQ(login->cboUser->currentIndex(), -1);
    EXPECT_EQ(login->txtPassword->text(), "");
    EXPECT_FALSE(login->twbOK->isEnabled());
    EXPECT_FALSE(login->mnuFileChange->isEnabled());

    // A user and a password typed once: OK at once.
    chooseWithKeys(*login->cboUser, "BOOKS");
    EXPECT_TRUE(login->mnuFileChange->isEnabled());
    login->txtPassword->setFocus();
    type("books");
    EXPECT_TRUE(login->twbOK->isEnabled());

    // Picking another user keeps the password typed (as the password box's own rule says only
    // of a remembered one).
    struct Step {
        const char* user;
        bool changeEnabled;
    };
    for (const Step& s : {Step{"ADMIN", false}, Step{"CLERK", true}}) {
        chooseWithKeys(*login->cboUser, s.user);
        EXPECT_EQ(login->txtPassword->text(), "BOOKS") << s.user;
        EXPECT_TRUE(login->twbOK->isEnabled()) << s.user;
        EXPECT_EQ(login->mnuFileChange->isEnabled(), s.changeEnabled) << s.user;
    }

    // After a wrong password, another company and a password typed anew enable OK.
    chooseWithKeys(*login->cboUser, "BOOKS");
    login->txtPassword->selectAll();
    type("wrong");
    clickOK();
    EXPECT_FALSE(login->twbOK->isEnabled());
    chooseWithKeys(*login->cboDatabase, "SAMLTD");
    chooseWithKeys(*login->cboUser, "ADMIN");
    login->txtPassword->setFocus();
    type("x");
    EXPECT_TRUE(login->twbOK->isEnabled());
    EXPECT_EQ(boxTitles(), QStringList({"Warning - Invalid Password"}));
}

// The login came up while another program's first Company Setup ran: no company was set up
// then. When the clerk comes to the empty Company list it is read again.
TEST_F(LoginTest, AnEmptyCompanyListIsReadAgainWhenTheClerkComesToIt)
{
    messageBoxes().answerNext(ui::Answer::No);  // no Company Setup here
    openLogin();
    ASSERT_EQ(login->cboDatabase->count(), 0);
    EXPECT_EQ(login->cboUser->count(), 0) << "no ADMIN beside an empty Company box";

    configure({"SAMLTD", "SAMINC"});  // the other program's wizard
    addUser(2, 1, "CLERK", "CLERK", "SECRET");
    QTest::mouseClick(login->cboDatabase, Qt::LeftButton);
    settle();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_EQ(listItems(*login->cboDatabase), QStringList({"SAMLTD", "SAMINC"}));
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMLTD");
    EXPECT_EQ(listItems(*login->cboUser), QStringList({"ADMIN"}));
    chooseWithKeys(*login->cboDatabase, "SAMINC");
    chooseWithKeys(*login->cboUser, "CLERK");
    login->txtPassword->setFocus();
    type("clerk");
    EXPECT_TRUE(login->twbOK->isEnabled());
}

TEST_F(LoginWindowTest, TheRememberedPasswordGoesWhenAnotherUserOrCompanyIsChosen)
{
    setSecurity(core::security::AllowSave, "1");
    setConnectInfo("Database", "2");
    setConnectInfo("User", "1");
    setConnectInfo("Save", "True");
    setConnectInfo("SavedPWD", passwords::storeRecoverable("CLERK"));
    for (const char* other : {"user", "company"}) {
        SCOPED_TRACE(other);
        openLogin();
        EXPECT_EQ(login->cboUser->currentText(), "CLERK");
        EXPECT_EQ(login->txtPassword->text(), "CLERK");
        if (std::string(other) == "user") chooseWithKeys(*login->cboUser, "BOOKS");
        else chooseWithKeys(*login->cboDatabase, "SAMLTD");
        EXPECT_EQ(login->txtPassword->text(), "") << "the remembered password is CLERK's";
        EXPECT_FALSE(login->twbOK->isEnabled());
    }
}

// The password typed for a user who has no program password yet is gone with the box that says
// so: choosing another user leaves OK waiting for that user's password, and no try is spent.
TEST_F(LoginWindowTest, WhatWasTypedForAUserWithoutAPasswordDoesNotStayForAnother)
{
    addUser(2, 3, "NOPWD", "CLERK", "");
    setSecurity(core::security::OwnSecurity, "1");
    openLogin();
    chooseWithKeys(*login->cboDatabase, "SAMINC");
    chooseWithKeys(*login->cboUser, "NOPWD");
    login->txtPassword->setFocus();
    type("SECRET");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    ASSERT_EQ(boxTitles(), QStringList({"Vequant - No Password"}));
    EXPECT_EQ(login->txtPassword->text(), "");
    EXPECT_TRUE(login->txtPassword->hasFocus());

    chooseWithKeys(*login->cboUser, "CLERK");
    EXPECT_EQ(login->txtPassword->text(), "");
    EXPECT_FALSE(login->twbOK->isEnabled());
    login->txtPassword->setFocus();
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    EXPECT_EQ(boxes().size(), 1u) << "Return with OK disabled does nothing";
    EXPECT_EQ(login->failedTries(), 0);
    EXPECT_TRUE(passwordWaits().empty());

    type("SECRET");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    EXPECT_EQ(boxes().size(), 1u);
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::vqSession->userId(), "CLERK");
}

TEST_F(LoginWindowTest, AfterAWrongPasswordOKWaitsForTheTextToChange)
{
    openLogin();
    pickCompany("SAMINC");
    pickUser("CLERK");
    login->txtPassword->setFocus();
    type("wrong");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);  // the key goes down and comes up
    settle();
    ASSERT_EQ(boxTitles(), QStringList({"Warning - Invalid Password"}));
    EXPECT_FALSE(login->twbOK->isEnabled());
    EXPECT_EQ(login->txtPassword->selectedText(), "WRONG") << "selected, to be typed over";
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    QTest::keyClick(login->txtPassword, Qt::Key_Shift);
    EXPECT_FALSE(login->twbOK->isEnabled()) << "nothing was typed yet";
    EXPECT_EQ(boxes().size(), 1u) << "Return with OK disabled does nothing";
    type("c");
    EXPECT_TRUE(login->twbOK->isEnabled());
}

TEST_F(LoginWindowTest, ThePasswordBoxTypesCapitalsShowsStarsAndEnablesOK)
{
    openLogin();
    pickCompany("SAMLTD");
    pickUser("ADMIN");
    struct Case {
        const char* typed;
        const char* text;
        bool okEnabled;
    };
    const Case cases[] = {
        {"admin", "ADMIN", true},
        {"Pass-12 z", "PASS-12 Z", true},
        {"   ", "   ", false},
    };
    for (const Case& c : cases) {
        login->txtPassword->clear();
        type(c.typed);
        EXPECT_EQ(login->txtPassword->text(), c.text);
        EXPECT_EQ(login->txtPassword->displayText(), QString(login->txtPassword->text().size(), u'*'));
        EXPECT_EQ(login->twbOK->isEnabled(), c.okEnabled) << c.typed;
    }

    // Enter does nothing while OK is disabled, and signs on once it is enabled.
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    EXPECT_FALSE(core::vqSession);
    login->txtPassword->clear();
    type("admin");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    EXPECT_TRUE(core::vqSession && core::vqSession->isOpen());
}

TEST_F(LoginWindowTest, TheSavedSignOnPreselectsWhatStillExistsAndForgetsTheRestQuietly)
{
    struct Case {
        const char* database;
        const char* user;
        const char* company;  // preselected company (with none saved or left: the first)
        int userIndex;        // preselected user
        bool changeEnabled;
    };
    const Case cases[] = {
        {"2", "1", "SAMINC", 1, true},
        {"2", "0", "SAMINC", 0, true},    // at activation also for ADMIN
        {"2", "-1", "SAMINC", -1, false},
        {"2", "7", "SAMINC", -1, false},  // a user removed since
        // Texts that do not convert, and a saved company gone since: the first company, and no
        // user (the saved one was a user of another company).
        {"", "", "SAMLTD", -1, false},
        {"abc", "1", "SAMLTD", -1, false},
        {"5", "0", "SAMLTD", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database) + "/" + c.user);
        setConnectInfo("Database", c.database);
        setConnectInfo("User", c.user);
        messageBoxes().clear();
        openLogin();
        EXPECT_EQ(login->cboDatabase->currentText(), c.company);
        EXPECT_EQ(login->cboUser->currentIndex(), c.userIndex);
        EXPECT_EQ(login->mnuFileChange->isEnabled(), c.changeEnabled);
        EXPECT_FALSE(login->twbOK->isEnabled());
        EXPECT_TRUE(boxes().empty()) << boxes()[0].text.toStdString();
    }
}

// What Company Setup removes while the login is open is gone from its lists when it is active
// again: the users of a company no longer chosen are not listed under no company, and no other
// company is chosen in place of the one removed (the login says so).
TEST_F(LoginWindowTest, TheUsersOfARemovedCompanyAreNotListedAfterwards)
{
    struct Case {
        const char* name;
        QStringList companiesLeft;
        QString box;  // the chosen company removed is said; no company left is asked about
    };
    const Case cases[] = {
        {"the chosen company removed", {"SAMLTD"}, "Vequant - Login"},
        {"every company removed", {}, "Vequant - No Company"},  // the lists as at the first start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure({"SAMLTD", "SAMINC"});
        addUser(2, 1, "CLERK", "CLERK", "SECRET");
        addUser(2, 2, "BOOKS", "BOOKS", "BOOKS");
        setConnectInfo("Database", "2");
        setConnectInfo("User", "1");
        messageBoxes().clear();
        openLogin();
        ASSERT_EQ(login->cboUser->currentText(), "CLERK");
        ASSERT_EQ(listItems(*login->cboUser), QStringList({"ADMIN", "CLERK", "BOOKS"}));

        // Company Setup, as it leaves the settings (the About box stands for the window over
        // the login: its closing makes the login active again).
        login->mnuHelpAbout->trigger();
        for (int n = 1; n <= 2; ++n)
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(n), QString("DB%1").arg(n),
                                n <= c.companiesLeft.size() ? c.companiesLeft[n - 1] : QString());
        for (const char* name : {"User1", "User2"}) core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::usersSection(2), name, "");
        if (c.companiesLeft.isEmpty()) setConnectInfo("Configured", "False");
        messageBoxes().answerNext(ui::Answer::No);
        core::frmAbout::current()->close();
        settle();

        EXPECT_EQ(listItems(*login->cboDatabase), c.companiesLeft);
        EXPECT_EQ(login->cboDatabase->currentIndex(), -1) << "no company in the removed one's place";
        EXPECT_EQ(login->cboUser->currentIndex(), -1);
        EXPECT_EQ(listItems(*login->cboUser), QStringList()) << "no user of the removed company";
        ASSERT_EQ(boxTitles(), QStringList({c.box}));
        if (c.box == "Vequant - Login") {
            EXPECT_TRUE(boxes()[0].text.startsWith("CLERK is no longer a user of SAMINC in Vequant"))
                << boxes()[0].text.toStdString();
            EXPECT_TRUE(boxes()[0].text.endsWith("choose the company and the user."));
            EXPECT_TRUE(login->cboDatabase->hasFocus());
        }
        delete login.data();
    }
}

TEST_F(LoginWindowTest, SecuritySwitchesShowChangeAndSavePassword)
{
    struct Case {
        const char* allowChange;
        const char* allowSave;
        bool changeVisible;
        bool saveVisible;
    };
    const Case cases[] = {{"0", "0", false, false}, {"1", "0", true, false}, {"0", "1", false, true}, {"yes", "1", false, true}};
    for (const Case& c : cases) {
        setSecurity(core::security::AllowChange, c.allowChange);
        setSecurity(core::security::AllowSave, c.allowSave);
        openLogin();
        EXPECT_EQ(login->mnuFileChange->isVisible(), c.changeVisible) << c.allowChange;
        EXPECT_EQ(login->mnuFilePassword->isVisible(), c.saveVisible) << c.allowSave;
    }
}

TEST_F(LoginWindowTest, HelpWebSiteAndAbout)
{
    openLogin();
    login->mnuHelpLogin->trigger();
    ASSERT_EQ(shellCalls().starts.size(), 1u);
    EXPECT_EQ(shellCalls().starts[0].program, shell::helpViewerProgram());
    EXPECT_TRUE(shellCalls().starts[0].arguments.contains(shell::helpFilePath("Vequant Help.chm")));
    EXPECT_EQ(core::g_objHelpViewer, shellCalls().starts[0].process);

    login->mnuHelpWebsite->trigger();
    ASSERT_EQ(shellCalls().addresses.size(), 1u);
    EXPECT_EQ(shellCalls().addresses[0].scheme(), "https");
    EXPECT_TRUE(boxes().empty());
    // A desktop without a browser: the clerk is told, with the address.
    shellCalls().failAddresses = true;
    login->mnuHelpWebsite->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Cannot Display Website");
    EXPECT_TRUE(boxes()[0].text.contains(shellCalls().addresses[0].toString()));
    messageBoxes().shown.clear();

    login->mnuHelpAbout->trigger();
    core::frmAbout* about = core::frmAbout::current();
    ASSERT_TRUE(about);
    EXPECT_EQ(about->parentWidget(), login.data());
    EXPECT_FALSE(about->isModal());
    login->mnuHelpAbout->trigger();
    EXPECT_EQ(core::frmAbout::current(), about) << "one About box at a time";

    shellCalls().failStarts = true;
    login->mnuHelpLogin->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Cannot Display Help Files");
    EXPECT_EQ(boxes()[0].text, "An error has occured. The help files cannot\r\nbe displayed through Vequant.");
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Exclamation);
    EXPECT_FALSE(login->mnuHelpLogin->isEnabled());
}

TEST_F(LoginWindowTest, SetupCommandsNameAMissingSetupLibraryAndTheCommandThatRegistersIt)
{
    openLogin();
    pickCompany("SAMINC");
    pickUser("CLERK");
    struct Case {
        QAction* command;
        const char* label;
    };
    const QString command = "\"" + programFolder() + "/vqregsvr\" --program-folder";
    for (const Case& c : {Case{login->mnuFileSetup, "frmLogin.mnuFileSetup_Click"},
                          Case{login->mnuFileChange, "frmLogin.mnuFileChange_Click"}}) {
        messageBoxes().clear();
        ASSERT_TRUE(c.command->isEnabled());
        c.command->trigger();
        ASSERT_EQ(boxTitles(), QStringList({"Vequant Error"})) << c.label;
        const QString text = boxes()[0].text;
        EXPECT_TRUE(text.startsWith("429: ActiveX component can't create object: the class VQDBSetupxAPI.Setup is "
                                    "not registered on this machine.\r\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Register the program's libraries on this machine with:\r\n" + command))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString("In Procedure: ") + c.label + "."));
        EXPECT_TRUE(login->isVisible());
    }
    // The command does what the box says.
    QProcess tool;
    tool.start(programFolder() + "/vqregsvr", {"--program-folder"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_TRUE(com::findRegistration(QString::fromLatin1(setup::kProgIdSetup)));
}

TEST_F(LoginWindowTest, ExitEndsTheProgramWithoutSavingTheSignOn)
{
    for (int way = 0; way < 2; ++way) {
        ui::resetProgramEnding();
        openLogin();
        pickCompany("SAMINC");
        pickUser("CLERK");
        if (way == 0) QTest::mouseClick(login->twbExit, Qt::LeftButton);
        else login->mnuFileExit->trigger();
        EXPECT_EQ(exitCalls().size(), std::size_t(way + 1));
        EXPECT_EQ(connectInfo("Database"), "");
        EXPECT_EQ(connectInfo("User"), "");
    }
    EXPECT_EQ(login->twbExit->toolTip(), "Exit Vequant");
}

}  // namespace
}  // namespace vq::test

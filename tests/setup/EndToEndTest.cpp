// From a fresh machine to a signed-on clerk: the login window asks for a company, the setup
// library (created by its identity) adds one, then, behind the ADMIN gate, a user with the
// program's own security on; the clerk then signs on with the program password.

#include "login/LoginFixture.h"

#include "platform/ui/Modal.h"
#include "platform/xapi/site/Site.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QWindow>
#include <string>
#include <vector>
#include <QRadioButton>

namespace vq::test {
namespace {

class SetupEndToEnd : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        installServerLibraries();  // now the setup library too
    }
    // The ADMIN gate of the next Company Setup: `password` typed, OK clicked.
    static void queueGate(const QString& password)
    {
        ui::queueModalScript([password](QWidget& gate) {
            typeInto(gate, "txtPWD", password);
            click(gate, "twbOK");
        });
    }
    // On the wizard's option page: adds the user CLERK (ERP password CLERK, program password
    // MINE) to the first company listed, and finishes.
    static void addClerk(QWidget& wizard)
    {
        child<QRadioButton>(wizard, "optSetup1")->click();
        click(wizard, "twbNext");
        child<QComboBox>(wizard, "cboDatabase")->setCurrentIndex(0);
        typeInto(wizard, "txtNewUser", "clerk");
        typeInto(wizard, "txtNewPWD", "clerk");
        typeInto(wizard, "txtVQPwd", "mine");
        click(wizard, "twbNext");
        click(wizard, "twbExit");  // Finish
    }
    // Company Setup from the login, behind the gate: removes the first company (option 2) or the
    // users on rows `userRows` of its list (option 3), and finishes. A question for a new company
    // is answered No.
    void removeInCompanySetup(int option, const std::vector<int>& userRows = {})
    {
        queueGate("admin");
        ui::queueModalScript([option, userRows](QWidget& wizard) {
            child<QRadioButton>(wizard, QString("optSetup%1").arg(option).toLatin1().constData())->click();
            click(wizard, "twbNext");
            child<QComboBox>(wizard, "cboRemoveDB")->setCurrentIndex(0);
            for (int row : userRows) child<QListWidget>(wizard, "lstUser")->item(row)->setSelected(true);
            click(wizard, "twbNext");
            click(wizard, "twbExit");  // Finish
        });
        messageBoxes().clear();
        if (option == 2) messageBoxes().answerNext(ui::Answer::Yes);  // remove the company, with its users
        messageBoxes().answerNext(ui::Answer::No);
        login->mnuFileSetup->trigger();
        settle();
    }
};

TEST_F(SetupEndToEnd, FirstStartToASignedOnClerk)
{
    // The first activation asks for a company; the wizard opens without the gate.
    messageBoxes().answerNext(ui::Answer::Yes);
    ui::queueModalScript([](QWidget& wizard) {
        EXPECT_EQ(wizard.windowTitle(), "Vequant Company Setup");
        typeInto(wizard, "txtNewDB", "samltd");
        typeInto(wizard, "txtNewDBPwd", "admin");
        click(wizard, "twbNext");
        click(wizard, "twbExit");  // Finish
    });
    openLogin();
    ASSERT_EQ(boxTitles(), QStringList{"Vequant - No Company"});
    EXPECT_EQ(listItems(*login->cboDatabase), QStringList{"SAMLTD"});

    // Company Setup again: the gate takes the installation's ADMIN password; a user is added
    // with the program's own security switched on.
    ui::queueModalScript([](QWidget& gate) {
        EXPECT_EQ(gate.windowTitle(), "VQ Company Setup");
        typeInto(gate, "txtPWD", "admin");
        click(gate, "twbOK");
    });
    ui::queueModalScript([](QWidget& wizard) {
        child<QCheckBox>(wizard, "chkSecurity")->click();
        addClerk(wizard);
    });
    login->mnuFileSetup->trigger();
    settle();
    EXPECT_EQ(ui::modalLog(), (QStringList{"Vequant Company Setup", "VQ Company Setup", "Vequant Company Setup"}));
    EXPECT_EQ(boxTitles(), QStringList{"Vequant - No Company"}) << "no other box on the way";

    // The clerk signs on with the program password; the ERP session opens with the stored ERP
    // password.
    signOn("SAMLTD", "CLERK", "mine");
    EXPECT_TRUE(exitCalls().empty());
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::vqSession->userId(), "CLERK");
    EXPECT_EQ(core::vqSession->companyId(), "SAMLTD");
    EXPECT_EQ(core::g_strUserID, "CLERK");
    ASSERT_TRUE(entry54::frmVQ54::current());
    EXPECT_EQ(entry54::frmVQ54::current()->m_strDB, "1");
}

TEST_F(SetupEndToEnd, OwnSecurityTurnedOnAfterTheUsersWereAddedTellsWhoSetsTheirPassword)
{
    configure({"SAMLTD"});
    setSecurity(core::security::AdminPassword, passwords::storeComparable("ADMIN"));
    xapi::site::Site(site->folder()).addUser("ANN", "", "ANNERP", xapi::site::HashCost::Minimal);
    addUser(1, 1, "ANN", "ANNERP", "");  // added while own security was off
    setSecurity(core::security::OwnSecurity, "1");

    openLogin();
    signOn("SAMLTD", "ANN", "annerp");
    ASSERT_EQ(boxTitles(), QStringList{"Vequant - No Password"});
    EXPECT_TRUE(boxes()[0].text.contains("Only the administrator can set it"));
    EXPECT_EQ(login->failedTries(), 0);

    // The administrator sets ANN's program password in Company Setup; ANN stays a user.
    queueGate("admin");
    ui::queueModalScript([](QWidget& wizard) {
        child<QRadioButton>(wizard, "optSetup4")->click();
        click(wizard, "twbNext");
        child<QComboBox>(wizard, "cboPwdDatabase")->setCurrentIndex(0);
        child<QComboBox>(wizard, "cboPwdUser")->setCurrentIndex(0);
        typeInto(wizard, "txtPwdNew", "annvq");
        typeInto(wizard, "txtPwdVerify", "annvq");
        click(wizard, "twbNext");
        click(wizard, "twbExit");
    });
    messageBoxes().clear();
    login->mnuFileSetup->trigger();
    settle();
    EXPECT_TRUE(boxes().empty());

    signOn("SAMLTD", "ANN", "annvq");
    EXPECT_TRUE(boxes().empty());
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::vqSession->userId(), "ANN");
}

TEST_F(SetupEndToEnd, AfterEveryCompanyIsRemovedTheLoginListsNoneOfItsUsers)
{
    configure({"SAMLTD"});
    setSecurity(core::security::AdminPassword, passwords::storeComparable("ADMIN"));
    addUser(1, 1, "CLERK", "CLERK", "");
    setConnectInfo("Database", "1");
    setConnectInfo("User", "1");
    openLogin();
    ASSERT_EQ(listItems(*login->cboUser), QStringList({"ADMIN", "CLERK"}));
    ASSERT_EQ(login->cboUser->currentText(), "CLERK");

    removeInCompanySetup(2);
    EXPECT_EQ(listItems(*login->cboDatabase), QStringList());
    EXPECT_EQ(listItems(*login->cboUser), QStringList()) << "no user of the removed company, and none beside no company";
    EXPECT_FALSE(login->twbOK->isEnabled());
    for (const auto& box : boxes()) EXPECT_FALSE(box.text.startsWith("380")) << box.text.toStdString();
}

// The login remembers the last sign-on by company slot and list position: what Company Setup
// removes is forgotten there, with the remembered password, and a user who stays keeps being
// the one preselected at the next start.
TEST_F(SetupEndToEnd, TheNextStartPreselectsTheRememberedUserOrNobodyAfterRemovals)
{
    struct Case {
        const char* what;
        int option;            // 2 removes the company, 3 users
        std::vector<int> rows;  // the rows of the user list chosen for removal
        QString company;        // preselected at the next start
        QString user;
        QString remembered;     // the password stored for it (not filled in: users may not save
                                // their password, else the setup's allow-save switch forgets it)
    };
    const Case cases[] = {
        {"the remembered user removed", 3, {1}, "SAMLTD", "", ""},
        {"a user before them removed", 3, {0}, "SAMLTD", "ANN", "ANNPWD"},
        {"a user after them removed", 3, {2}, "SAMLTD", "ANN", "ANNPWD"},
        {"the remembered company removed", 2, {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configure({"SAMLTD"});
        setSecurity(core::security::AdminPassword, passwords::storeComparable("ADMIN"));
        addUser(1, 1, "CLERK", "CLERK", "");
        addUser(1, 2, "ANN", "ANNPWD", "");
        addUser(1, 3, "BOB", "BOBPWD", "");
        setConnectInfo("Database", "1");
        setConnectInfo("User", "2");
        setConnectInfo("Save", "True");
        setConnectInfo("SavedPWD", passwords::storeRecoverable("ANNPWD"));
        openLogin();
        ASSERT_EQ(login->cboUser->currentText(), "ANN");

        // The login says when the user it had chosen was removed.
        removeInCompanySetup(c.option, c.rows);
        for (const auto& box : boxes())
            EXPECT_TRUE(box.title == "Vequant - No Company" || box.title == "Remove Company" ||
                        (box.title == "Vequant - Login" && box.text.startsWith("ANN is no longer a user of SAMLTD")))
                << box.text.toStdString();
        login->mnuFileExit->trigger();  // which saves nothing

        ui::resetProgramEnding();
        messageBoxes().answerNext(ui::Answer::No);  // asked again when no company is left
        openLogin();  // the next start
        EXPECT_EQ(login->cboDatabase->currentText(), c.company);
        EXPECT_EQ(login->cboUser->currentText(), c.user);
        EXPECT_EQ(passwords::recover(connectInfo("SavedPWD"), passwords::LegacyForm::Clear), c.remembered);
        EXPECT_EQ(login->txtPassword->text(), "");
        delete login.data();
    }
}

TEST_F(SetupEndToEnd, AfterTheFirstWizardTheLoginShowsWhereTheFocusIs)
{
    messageBoxes().answerNext(ui::Answer::Yes);
    ui::queueModalScript([](QWidget& wizard) {
        QApplication::setActiveWindow(&wizard);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
        QWindow* keys = wizard.windowHandle();
        for (const char c : std::string("samltd")) QTest::keyClick(keys, c);
        QTest::keyClick(keys, Qt::Key_Tab);
        for (const char c : std::string("admin")) QTest::keyClick(keys, c);
        QTest::keyClick(keys, Qt::Key_Return);  // Next
        QTest::keyClick(keys, Qt::Key_Return);  // Finish: the focus is there
    });
    openLogin();
    ASSERT_EQ(listItems(*login->cboDatabase), QStringList{"SAMLTD"});
    EXPECT_EQ(ui::modalLog(), QStringList{"Vequant Company Setup"}) << "the wizard ran once";
    EXPECT_EQ(QApplication::activeWindow(), login.data());
    // The company just added, and ADMIN, its only user, are chosen: the password is what is left.
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMLTD");
    EXPECT_EQ(login->cboUser->currentText(), "ADMIN");
    ASSERT_TRUE(login->txtPassword->hasFocus());
    for (const char c : std::string("admin")) QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(core::vqSession && core::vqSession->isOpen());
    EXPECT_EQ(core::vqSession->companyId(), "SAMLTD");
}

// Company Setup and Change Password leave the company and the user the clerk chose chosen;
// only the password is typed again.
TEST_F(SetupEndToEnd, TheCompanyAndUserChosenStayChosenAcrossCompanySetupAndChangePassword)
{
    configure({"SAMLTD", "SAMINC"});
    setSecurity(core::security::AdminPassword, passwords::storeComparable("ADMIN"));
    setSecurity(core::security::OwnSecurity, "1");
    setSecurity(core::security::AllowChange, "1");
    addUser(2, 1, "CLERK", "CLERK", "SECRET");
    openLogin();
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMLTD") << "nothing remembered: the first company";
    EXPECT_EQ(login->cboUser->currentIndex(), -1);
    pickCompany("SAMINC");
    pickUser("CLERK");
    const auto expectChoicesKept = [this](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(login->cboDatabase->currentText(), "SAMINC");
        EXPECT_EQ(login->cboUser->currentText(), "CLERK");
        EXPECT_EQ(login->txtPassword->text(), "");
        EXPECT_FALSE(login->twbOK->isEnabled());
        EXPECT_TRUE(login->txtPassword->hasFocus());
    };

    // Change Password for CLERK of SAMINC, left with Cancel.
    type("SECRET");
    ui::queueModalScript([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Vequant - Change Password");
        click(dialog, "twbCancel");
    });
    messageBoxes().clear();
    ASSERT_TRUE(login->mnuFileChange->isEnabled());
    login->mnuFileChange->trigger();
    settle();
    EXPECT_TRUE(boxes().empty());
    expectChoicesKept("Change Password");

    // Company Setup adds a user to SAMLTD.
    type("SECRET");
    queueGate("admin");
    ui::queueModalScript(addClerk);
    login->mnuFileSetup->trigger();
    settle();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(userValue(1, "User1"), "CLERK") << "the user was added";
    expectChoicesKept("Company Setup");
}

}  // namespace
}  // namespace vq::test

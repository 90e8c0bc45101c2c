/*
 * Tests the ADMIN gate (frmAdmin) that Setup::Database_Setup puts in front of the Company Setup
 * wizard (frmSetup). Each test queues modal scripts in the order the windows will open, gate first
 * and wizard second, and then calls databaseSetup; each script runs when its window shows. The
 * modal log holds the title of every window shown, so the tests check which windows appeared, and
 * the wizard's first page tells whether it started at the options or at a new company. The stored
 * ADMIN password is read back with securityValue and passwords::verify; wrong tries and their
 * waits count across showings of the gate.
 */
#include "SetupTestSupport.h"

#include "core/passwords/PasswordScramble.h"
#include "core/passwords/StoredPassword.h"
#include "platform/ui/Modal.h"
#include "setup/DBSetup.h"
#include "setup/Setup.h"
#include "platform/controls/ArrowButton.h"
#include "setup/frmAdmin.h"
#include "setup/frmSetup.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <chrono>
#include <gtest/gtest.h>

using namespace vq::setup;
using namespace vq::setup::test;
using vq::ui::Answer;

namespace {

// Titles compared against vq::ui::modalLog() to tell the gate from the wizard.
const QString kGate = "VQ Company Setup";
const QString kWizard = "Vequant Company Setup";

// Uses a fresh Setup for each call and passes both flags unchanged, so a test can call it again to
// open the gate a second time.
void databaseSetup(bool pWinXP, bool pConfigured)
{
    vq::setup::Setup setup;
    setup.Database_Setup(pWinXP, pConfigured);
}

// The gate's script: types the password and clicks OK; the gate stays open when it is refused,
// and is then cancelled.
void queueGate(const QString& password, bool* refused = nullptr)
{
    // The first check shows that OK starts disabled while the box is empty. A gate still visible
    // after OK means the password was refused; it must then have emptied the box and disabled OK
    // again before Cancel closes it.
    vq::ui::queueModalScript([password, refused](QWidget& window) {
        auto& gate = dynamic_cast<frmAdmin&>(window);
        EXPECT_FALSE(gate.twbOK->isEnabled());
        type(gate.txtPWD, password);
        gate.twbOK->click();
        if (gate.isVisible()) {
            if (refused) *refused = true;
            EXPECT_EQ(gate.txtPWD->text(), "");
            EXPECT_FALSE(gate.twbOK->isEnabled());
            gate.twbCancel->click();
        }
    });
}

// The wizard's script: notes its first page, then leaves it.
void queueWizard(long* firstState)
{
    // The Yes is queued before Exit is clicked because the click asks the exit question at once,
    // and Yes lets the wizard close.
    vq::ui::queueModalScript([firstState](QWidget& window) {
        auto& wizard = dynamic_cast<frmSetup&>(window);
        *firstState = wizard.m_lngState;
        vq::test::messageBoxes().answerNext(Answer::Yes);
        wizard.twbExit->click();
    });
}

// Configured is stored as False and the caller passes false, yet the gate is shown: a company in
// slot 2 is enough to require it.
TEST(SetupGate, GuardsTheWizardWhenACompanyExistsWhateverTheCallerSays)
{
    configureCompany(2, "SAMLTD");
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::settingsSection("ConnectInfo"), "Configured",
                            "False");
    setAdminPassword("ADMIN");
    long firstState = -1;
    queueGate("admin");
    queueWizard(&firstState);
    databaseSetup(false, false);
    EXPECT_EQ(vq::ui::modalLog(), (QStringList{kGate, kWizard}));
    EXPECT_EQ(firstState, frmSetup::OptionPage);
    // There is no ERP site here: the remembered password passes without the ERP.
}

// The remembered ADMIN password is stored in the older scrambled form; once the gate accepts it,
// it is stored again with the newer prefix and still verifies against ADMIN.
TEST(SetupGate, ARememberedPasswordOfAnOlderInstallationIsStoredAgainInTodaysForm)
{
    configureCompany(1, "SAMLTD");
    QString clear = "ADMIN";
    setSecurityValue("007", vq::passwords::Scramble_Password(clear));
    long firstState = -1;
    queueGate("admin");
    queueWizard(&firstState);
    databaseSetup(false, true);
    EXPECT_EQ(firstState, frmSetup::OptionPage);
    EXPECT_TRUE(securityValue("007").startsWith("$vq2h$"));
    EXPECT_TRUE(vq::passwords::verify("ADMIN", securityValue("007")));
}

// With no company the gate is skipped and the wizard starts at NewCompany.
TEST(SetupGate, WithoutACompanyTheWizardOpensAtOnce)
{
    long firstState = -1;
    queueWizard(&firstState);
    databaseSetup(true, true);
    EXPECT_EQ(vq::ui::modalLog(), (QStringList{kWizard}));
    EXPECT_EQ(firstState, frmSetup::NewCompany);
    EXPECT_TRUE(g_bolWinXP) << "the library takes the caller's Windows XP flag";
    // g_bolWinXP is global and would carry over into later tests, so it is reset here.
    g_bolWinXP = false;
}

// The ERP knows ADMIN with NEWPWD while the stored password is ADMIN. "wrong" matches neither, so
// it gets one warning and the stored value stays the same. "newpwd" is not the stored password,
// but the ERP takes it on the first company, so the gate passes and NEWPWD replaces the stored
// value.
TEST(SetupGate, AnotherPasswordMustOpenTheErpAsAdminOnTheFirstCompany)
{
    configureCompany(1, "SAMLTD");
    setAdminPassword("ADMIN");
    const QString before = securityValue("007");
    useDemoErp();
    setErpUser("ADMIN", "NEWPWD");

    bool refused = false;
    queueGate("wrong", &refused);
    databaseSetup(false, true);
    EXPECT_TRUE(refused);
    EXPECT_EQ(vq::ui::modalLog(), (QStringList{kGate})) << "the wizard is not shown";
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(vq::test::messageBoxes().last().title, "Warning - Invalid Password");
    EXPECT_EQ(vq::test::messageBoxes().last().text,
              "The 'ADMIN' password that was entered is not correct.\r\nPlease check your values carefully and try "
              "again.");
    EXPECT_EQ(securityValue("007"), before) << "a refused password changes nothing";

    long firstState = -1;
    queueGate("newpwd");
    queueWizard(&firstState);
    databaseSetup(false, true);
    EXPECT_EQ(firstState, frmSetup::OptionPage);
    EXPECT_TRUE(vq::passwords::verify("NEWPWD", securityValue("007"))) << "the accepted password is remembered";
    EXPECT_FALSE(vq::passwords::verify("ADMIN", securityValue("007")));
}

// Blanking DB1 empties slot 1, so the ERP check must use SAMINC in slot 3. An empty passwordWaits
// shows that no wrong-password wait happened on the way.
TEST(SetupGate, AnotherPasswordOpensTheErpOnTheFirstCompanyLeftWhenSlotOneIsEmpty)
{
    configureCompany(1, "SAMLTD");
    configureCompany(3, "SAMINC");
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::databaseSection(1), "DB1", "");  // removed
    setAdminPassword("ADMIN");
    useDemoErp();
    setErpUser("ADMIN", "NEWPWD");

    long firstState = -1;
    queueGate("newpwd");
    queueWizard(&firstState);
    databaseSetup(false, true);
    EXPECT_EQ(firstState, frmSetup::OptionPage) << "the ERP took the password on SAMINC";
    EXPECT_TRUE(vq::test::passwordWaits().empty());
    EXPECT_TRUE(vq::passwords::verify("NEWPWD", securityValue("007")));
}

// Enter on an empty box neither closes the gate nor shows a box. Blanks alone keep OK disabled.
TEST(SetupGate, EnterRunsOkOnlyWhenThereIsAPassword)
{
    configureCompany(1, "SAMLTD");
    setAdminPassword("ADMIN");
    frmAdmin gate;
    gate.show();
    pressEnter(gate.txtPWD);
    EXPECT_TRUE(gate.isVisible());
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    type(gate.txtPWD, "  ");
    EXPECT_FALSE(gate.twbOK->isEnabled()) << "blanks alone are no password";
    gate.txtPWD->clear();
    type(gate.txtPWD, "admin");
    pressEnter(gate.txtPWD);
    EXPECT_EQ(gate.result(), QDialog::Accepted);
}

// The count of wrong passwords carries over from one showing to the next: two wrong passwords,
// then Cancel, then a third in a new showing ends the program with exit code 0. The waits double,
// 1000, 2000, then 4000 ms.
TEST(SetupGate, TheThirdWrongAdminPasswordEndsTheProgramAlsoAcrossShowings)
{
    configureCompany(1, "SAMLTD");
    setAdminPassword("ADMIN");
    useDemoErp();
    // Two wrong passwords, keyed with Enter; then the gate is cancelled and opened again.
    vq::ui::queueModalScript([](QWidget& window) {
        auto& gate = dynamic_cast<frmAdmin&>(window);
        for (const char* typed : {"guess1", "guess2"}) {
            type(gate.txtPWD, typed);
            pressEnter(gate.txtPWD);
            ASSERT_TRUE(gate.isVisible());
        }
        gate.twbCancel->click();
    });
    databaseSetup(false, true);
    EXPECT_EQ(vq::test::messageBoxes().shown.size(), 2u);
    EXPECT_TRUE(vq::test::exitCalls().empty());

    vq::ui::queueModalScript([](QWidget& window) {
        auto& gate = dynamic_cast<frmAdmin&>(window);
        type(gate.txtPWD, "guess3");
        pressEnter(gate.txtPWD);
    });
    databaseSetup(false, true);
    EXPECT_EQ(vq::ui::modalLog(), (QStringList{kGate, kGate})) << "the wizard is never shown";
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 3u);
    const auto& last = vq::test::messageBoxes().last();
    EXPECT_EQ(last.title, "Termination - Invalid Password");
    EXPECT_EQ(last.icon, vq::ui::Icon::Critical);
    EXPECT_EQ(last.text, "You have reached the maximum login attempts.\r\n"
                         "Contact your System Administrator to comfirm your password.\r\n\n"
                         "Contact Sorbex if the problem persists. The program will now be terminated.");
    EXPECT_EQ(vq::test::exitCalls(), std::vector<int>{0});
    using std::chrono::milliseconds;
    EXPECT_EQ(vq::test::passwordWaits(),
              std::vector<milliseconds>({milliseconds(1000), milliseconds(2000), milliseconds(4000)}))
        << "each wrong password is answered later than the one before";
}

// With no company and Configured false, only the wizard opens. The new company's ADMIN password,
// once the ERP accepts it, replaces the stored default, so "admin" is refused afterwards and
// "s3cret" opens the wizard.
TEST(SetupGate, TheFirstCompanysAdminPasswordReplacesTheInstallationsDefault)
{
    setAdminPassword("ADMIN");  // the installation's default, stored at the first start
    useDemoErp();
    setErpUser("ADMIN", "S3CRET");
    vq::ui::queueModalScript([](QWidget& window) {
        auto& wizard = dynamic_cast<frmSetup&>(window);
        type(wizard.txtNewDB, "samltd");
        type(wizard.txtNewDBPwd, "s3cret");
        pressEnter(wizard.txtNewDBPwd);
        EXPECT_EQ(wizard.m_lngState, frmSetup::SuccessPage);
        EXPECT_EQ(wizard.lblSuccess[1]->text(),
                  "The ADMIN password you entered is the Vequant ADMIN password from now on.\n\n"
                  "Click 'Finish' to return to Vequant.\n\nClick 'Do Again' to start the Wizard again.");
        wizard.twbExit->click();
    });
    databaseSetup(false, false);
    EXPECT_TRUE(vq::passwords::verify("S3CRET", securityValue("007")));

    // The default no longer opens Company Setup; the administrator's own password does.
    bool refused = false;
    queueGate("admin", &refused);
    databaseSetup(false, true);
    EXPECT_TRUE(refused);
    long firstState = -1;
    queueGate("s3cret");
    queueWizard(&firstState);
    databaseSetup(false, true);
    EXPECT_EQ(firstState, frmSetup::OptionPage);
}

}  // namespace

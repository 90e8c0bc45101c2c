/*
 * Tests for the change-password dialog frmPassword, run against company slot 3 with the users ANN
 * and CLERK. Each test drives the dialog as a user would: it types the old password, validates it
 * by calling txtOld_Validate or by pressing Tab, types the new password and the verify text, then
 * clicks OK or presses Enter. It then checks the recorded message boxes, the stored settings
 * values, exit calls and password waits. Tests that need an ERP connection call useDemoErp and
 * choose which password the ERP accepts with setErpUser.
 */
#include "SetupTestSupport.h"

#include "core/passwords/PasswordScramble.h"
#include "core/passwords/StoredPassword.h"
#include "platform/controls/ArrowButton.h"
#include "setup/frmPassword.h"
#include "support/StoreTroubles.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vq::setup;
using namespace vq::setup::test;
using vq::ui::Answer;
using vq::ui::Icon;

namespace {

// Every test starts from the same store: company SAMLTD in slot 3, two users, the admin password
// ADMIN and security value 009 set to 1.
class ChangePassword : public ::testing::Test {
protected:
    void SetUp() override
    {
        configureCompany(3, "SAMLTD");
        // Each triple is the name, the ERP password and the program password; the tests read
        // CLERK's values as Password2 and VQPwd2.
        configureUsers(3, {{"ANN", "ANNERP", "ANNVQ"}, {"CLERK", "ERPPWD", "MINE"}});
        setAdminPassword("ADMIN");
        setSecurityValue("009", "1");  // users may change their password
    }

    // Opens the dialog for `user` of the company in slot 3 and gets the old password accepted.
    std::unique_ptr<frmPassword> openAccepted(const QString& user, const QString& oldPassword)
    {
        // The padded name shows the dialog trims it; LoadsTheCompanyAndUser expects the label "
        // SAMLTD". Old passwords are typed in lower case yet match upper-case stored ones, e.g.
        // "mine" against MINE.
        auto w = std::make_unique<frmPassword>(3, " SAMLTD ", user);
        w->show();
        type(w->txtOld, oldPassword);
        bool cancel = false;
        // Calling the validator directly skips focus handling; cancel set to true would mean the
        // old password was refused.
        w->txtOld_Validate(cancel);
        EXPECT_FALSE(cancel);
        // An enabled txtNew is the only sign of acceptance that the tests check.
        EXPECT_TRUE(w->txtNew->isEnabled());
        return w;
    }

    void typeNew(frmPassword& w, const QString& newPassword, const QString& verify)
    {
        type(w.txtNew, newPassword);
        type(w.txtVerify, verify);
    }

    // Callers must make sure at least one box was shown before reading it.
    const vq::ui::MessageBoxRequest& lastBox() { return vq::test::messageBoxes().last(); }

    // Three wrong passwords were typed: two refusals titled `refusalTitle`, then the program's
    // end, and the dialog closed unaccepted.
    static void expectTwoRefusalsThenTheEnd(const frmPassword& w, const QString& refusalTitle)
    {
        const auto& boxes = vq::test::messageBoxes().shown;
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].title, refusalTitle);
        EXPECT_EQ(boxes[1].title, refusalTitle);
        EXPECT_EQ(boxes[2].title, "Termination - Invalid Password");
        // The program is ended through a single exit call with code 0.
        EXPECT_EQ(vq::test::exitCalls(), std::vector<int>{0});
        EXPECT_FALSE(w.isVisible());
        EXPECT_NE(w.result(), QDialog::Accepted);
    }

    // Types `text` over what the old password box holds, as the user does after a refusal (the
    // text is selected then).
    static void retypeOld(frmPassword& w, const QString& text)
    {
        // After a refusal the old text is selected; Delete clears it so the new text does not
        // append to it.
        w.txtOld->selectAll();
        QTest::keyClick(w.txtOld, Qt::Key_Delete);
        type(w.txtOld, text);
    }
};

TEST_F(ChangePassword, LoadsTheCompanyAndUser)
{
    frmPassword w(3, " SAMLTD ", "CLERK");
    EXPECT_EQ(w.windowTitle(), "Vequant - Change Password");
    EXPECT_EQ(w.lblDatabase->text(), " SAMLTD");
    EXPECT_EQ(w.lblUserName->text(), " CLERK");
    EXPECT_FALSE(w.isAdmin());
    EXPECT_FALSE(w.twbOK->isEnabled());
    EXPECT_FALSE(w.txtNew->isEnabled());
    EXPECT_FALSE(w.txtVerify->isEnabled());
    // A dialog opened for the user ADMIN counts as the administrator.
    EXPECT_TRUE(frmPassword(3, "SAMLTD", "ADMIN").isAdmin());
}

TEST_F(ChangePassword, UnderOwnSecurityAUserChangesTheProgramPasswordWithoutTheErp)
{
    // With 008 at 1 the old password is checked against the program password, and the change needs
    // no ERP.
    setSecurityValue("008", "1");
    const QString erpBefore = userValue(3, "Password2");
    auto w = openAccepted("CLERK", "mine");
    typeNew(*w, "fresh", "fresh");
    EXPECT_TRUE(w->twbOK->isEnabled());
    // With txtVerify focused, Enter reaches the OK handler.
    pressEnter(w->txtVerify);  // Enter runs OK
    EXPECT_EQ(lastBox().title, "Password Changed");
    EXPECT_EQ(lastBox().text, "Your password has been successfully changed.");
    EXPECT_EQ(lastBox().icon, Icon::Information);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The program password is stored upper-cased in a form that can only be verified, not
    // recovered.
    EXPECT_TRUE(vq::passwords::verify("FRESH", userValue(3, "VQPwd2")));
    EXPECT_EQ(userValue(3, "Password2"), erpBefore);  // and no ERP site was needed
}

TEST_F(ChangePassword, WithoutOwnSecurityTheNewErpPasswordIsStoredOnlyOnceTheErpAcceptsIt)
{
    // The demo ERP accepts only FRESH for CLERK, so "refused" fails to connect.
    useDemoErp();
    setErpUser("CLERK", "FRESH");
    const QString before = userValue(3, "Password2");
    auto w = openAccepted("CLERK", "erppwd");

    typeNew(*w, "refused", "refused");
    w->twbOK->click();
    EXPECT_EQ(lastBox().title, "Warning - Invalid Connection");
    EXPECT_EQ(lastBox().text, "The information you entered cannot create a valid connection.\r\n"
                              "Please check your values carefully and try again.");
    // A failed connection leaves the store untouched, clears both new fields, disables OK and
    // keeps the dialog open for another try.
    EXPECT_EQ(userValue(3, "Password2"), before);
    EXPECT_EQ(w->txtNew->text(), "");
    EXPECT_EQ(w->txtVerify->text(), "");
    EXPECT_FALSE(w->twbOK->isEnabled());
    EXPECT_TRUE(w->isVisible());

    typeNew(*w, "fresh", "fresh");
    w->twbOK->click();
    EXPECT_EQ(lastBox().title, "Password Changed");
    // The ERP password is stored in a recoverable form, unlike VQPwd2.
    EXPECT_EQ(vq::passwords::recover(userValue(3, "Password2")), "FRESH");
}

TEST_F(ChangePassword, APasswordTheSettingsStoreCannotTakeIsNeverReportedChanged)
{
    setSecurityValue("008", "1");
    const QString before = userValue(3, "VQPwd2");
    auto w = openAccepted("CLERK", "mine");
    typeNew(*w, "fresh", "fresh");
    {
        // While another handle holds the lock on the settings file, the write fails; the boxes are
        // cleared inside the scope so that only the error is counted.
        vq::test::HeldLock otherProgram(vq::reg::registryFile());
        ASSERT_TRUE(otherProgram.locked());
        vq::test::messageBoxes().clear();
        pressEnter(w->txtVerify);
    }
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "Company Setup Error");
    // 75 is the error number that the dialog puts in front of the store's message.
    EXPECT_TRUE(lastBox().text.contains("75; The settings store " + vq::reg::registryFile() + " cannot be written"))
        << lastBox().text.toStdString();
    EXPECT_TRUE(lastBox().text.contains("database is locked"));
    EXPECT_NE(w->result(), QDialog::Accepted);
    // A failed write must not report success or change the stored hash.
    EXPECT_EQ(userValue(3, "VQPwd2"), before);
    EXPECT_TRUE(vq::passwords::verify("MINE", userValue(3, "VQPwd2")));
}

TEST_F(ChangePassword, AdminChangesThePasswordTheLoginAndTheGateCompare)
{
    useDemoErp();
    setErpUser("ADMIN", "NEWADMIN");
    // Both security modes are tried; the admin password is reset in each round because the round
    // before changed it to NEWADMIN.
    for (const QString security : {"0", "1"}) {
        setSecurityValue("008", security);
        setAdminPassword("ADMIN");
        auto w = openAccepted("ADMIN", "admin");
        typeNew(*w, "newadmin", "newadmin");
        w->twbOK->click();
        EXPECT_EQ(lastBox().title, "Password Changed");
        // In both modes the admin password ends up in security value 007.
        EXPECT_TRUE(vq::passwords::verify("NEWADMIN", securityValue("007"))) << security.toStdString();
        EXPECT_EQ(userValue(3, "Password0"), "<none>");
    }
}

// The login's remembered password follows a change of the password it was remembered for, and
// is forgotten when users may no longer save their password; another user's stays as it was.
TEST_F(ChangePassword, TheRememberedPasswordFollowsTheChangeOfItsUser)
{
    useDemoErp();
    setErpUser("ADMIN", "FRESH");
    setSecurityValue("008", "1");
    // One remembered sign-on and one change, with the SavedPWD value that is expected afterwards.
    struct Case {
        const char* what;
        QString rememberedCompany, rememberedPlace, rememberedPassword;  // the login's last sign-on
        const char* allowSave;
        QString user, oldPassword;  // who changes their password to FRESH
        QString rememberedAfter;
    };
    // E.g. in "another user's", ANN changes her password but the remembered place 2 is CLERK's, so
    // MINE stays; in ADMIN's case place 0 at company 1 still follows the change.
    const Case cases[] = {
        {"CLERK's own", "3", "2", "MINE", "1", "CLERK", "mine", "FRESH"},
        {"another user's", "3", "2", "MINE", "1", "ANN", "annvq", "MINE"},
        {"the same place in another company", "1", "2", "OTHER", "1", "CLERK", "mine", "OTHER"},
        {"CLERK's own, saving switched off", "3", "2", "MINE", "0", "CLERK", "mine", ""},
        {"ADMIN's, remembered at another company", "1", "0", "ADMIN", "1", "ADMIN", "admin", "FRESH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Passwords are reset in each case because the previous case changed them to FRESH.
        setAdminPassword("ADMIN");
        configureUsers(3, {{"ANN", "ANNERP", "ANNVQ"}, {"CLERK", "ERPPWD", "MINE"}});
        setSecurityValue("010", c.allowSave);
        const QString connectInfoKey = vq::core::settingsSection("ConnectInfo");
        const auto remember = [&](const char* name, const QString& text) {
            vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, connectInfoKey, name, text);
        };
        remember("Database", c.rememberedCompany);
        remember("User", c.rememberedPlace);
        remember("Save", "True");
        remember("SavedPWD", vq::passwords::storeRecoverable(c.rememberedPassword));
        auto w = openAccepted(c.user, c.oldPassword);
        typeNew(*w, "fresh", "fresh");
        pressEnter(w->txtVerify);
        ASSERT_EQ(lastBox().title, "Password Changed");
        // A forgotten password reads back as an empty string, which the "saving switched off" case
        // expects.
        EXPECT_EQ(vq::passwords::recover(connectInfo("SavedPWD"), vq::passwords::LegacyForm::Clear), c.rememberedAfter);
    }
}

TEST_F(ChangePassword, RefusesAWrongOldPasswordAndUnverifiedOrBlankNewOnes)
{
    setSecurityValue("008", "1");
    frmPassword w(3, "SAMLTD", "CLERK");
    w.show();
    // With 008 at 1 the ERP password is refused even though it is CLERK's real one.
    type(w.txtOld, "erppwd");  // the ERP password, while the program password is compared
    bool cancel = false;
    w.txtOld_Validate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(lastBox().title, "Warning - Invalid Password");
    EXPECT_EQ(lastBox().icon, Icon::Exclamation);
    EXPECT_FALSE(w.txtNew->isEnabled());

    w.txtOld->clear();
    cancel = false;
    w.txtOld_Validate(cancel);
    // An empty old password is neither refused nor accepted, so the new fields stay locked.
    EXPECT_FALSE(cancel) << "an empty old password is not checked";
    EXPECT_FALSE(w.txtNew->isEnabled());

    const QString stored = userValue(3, "VQPwd2");
    auto accepted = openAccepted("CLERK", "mine");
    struct Case {
        QString newPassword, verify, message;
    };
    const Case cases[] = {
        {"one", "two", "The new password you entered could not be verified\r\ncorrectly. Please re-enter yout new password."},
        {"", "", "The new password cannot be blank.\r\nPlease enter your new password."},
        {"  ", " ", "The new password cannot be blank.\r\nPlease enter your new password."},
    };
    for (const Case& c : cases) {
        typeNew(*accepted, c.newPassword, c.verify);
        // Backspace also drops the last verify character: "two" becomes "tw" and " " becomes
        // empty, so the third case compares "  " with "", which is still blank.
        QTest::keyClick(accepted->txtVerify, Qt::Key_Backspace);  // any key in Verify enables OK
        accepted->twbOK->click();
        EXPECT_EQ(lastBox().text, c.message) << c.newPassword.toStdString() << "|" << c.verify.toStdString();
        // After each refusal the new field is emptied and OK is disabled again, ready for the next
        // case.
        EXPECT_EQ(accepted->txtNew->text(), "");
        EXPECT_FALSE(accepted->twbOK->isEnabled());
        EXPECT_EQ(userValue(3, "VQPwd2"), stored);
    }
}

TEST_F(ChangePassword, LeavingAnAcceptedOldPasswordLandsInTheNewField)
{
    frmPassword w(3, "SAMLTD", "CLERK");
    w.show();
    // The window has to be active for setFocus and Tab to move the focus, so the test waits for
    // that.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtOld->setFocus();
    type(w.txtOld, "wrong");
    // Leaving the box with Tab is what triggers validation here.
    QTest::keyClick(w.txtOld, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(lastBox().title, "Warning - Invalid Password");
    EXPECT_TRUE(w.txtOld->hasFocus()) << "the focus stays in the box";
    // The refused text stays selected, upper-cased, so the user can type over it.
    EXPECT_EQ(w.txtOld->selectedText(), "WRONG");

    w.txtOld->clear();
    type(w.txtOld, "erppwd");
    QTest::keyClick(w.txtOld, Qt::Key_Tab);
    QApplication::processEvents();
    // Without 008 the ERP password is the one compared, so "erppwd" is accepted and the focus
    // moves on.
    EXPECT_TRUE(w.txtNew->hasFocus());
}

// The dialog shown and active, the old password box holding the focus.
std::unique_ptr<frmPassword> openActive(const QString& user)
{
    // Unlike openAccepted, this leaves the validation to the caller, which usually presses Tab.
    auto w = std::make_unique<frmPassword>(3, "SAMLTD", user);
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->txtOld->setFocus();
    return w;
}

TEST_F(ChangePassword, TheThirdWrongOldPasswordEndsTheProgram)
{
    auto w = openActive("CLERK");
    // Each guess is typed over the one before and left with Tab, as in retypeOld's use after a
    // refusal.
    for (const char* typed : {"guess1", "guess2", "guess3"}) {
        retypeOld(*w, typed);
        QTest::keyClick(w->txtOld, Qt::Key_Tab);
        QApplication::processEvents();
    }
    expectTwoRefusalsThenTheEnd(*w, "Warning - Invalid Password");
    // A wait is recorded for each wrong password, the third one included.
    EXPECT_EQ(vq::test::passwordWaits().size(), 3u);
}

TEST_F(ChangePassword, TheThirdNewErpPasswordTheErpRefusesEndsTheProgram)
{
    useDemoErp();
    setErpUser("CLERK", "FRESH");
    auto w = openAccepted("CLERK", "erppwd");
    for (const char* guess : {"guess1", "guess2", "guess3"}) {
        typeNew(*w, guess, guess);
        pressEnter(w->txtVerify);
    }
    expectTwoRefusalsThenTheEnd(*w, "Warning - Invalid Connection");
    using std::chrono::milliseconds;
    // The wait doubles with each refusal: 1000, then 2000, then 4000 ms.
    EXPECT_EQ(vq::test::passwordWaits(),
              std::vector<milliseconds>({milliseconds(1000), milliseconds(2000), milliseconds(4000)}));
}

TEST_F(ChangePassword, AUserWithoutAProgramPasswordIsToldWhoCanSetOne)
{
    setSecurityValue("008", "1");
    // ANN is left with an empty program password.
    configureUsers(3, {{"ANN", "ANNERP", ""}});
    auto w = openActive("ANN");
    retypeOld(*w, "annerp");
    QTest::keyClick(w->txtOld, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "Vequant - No Password");
    EXPECT_EQ(lastBox().text, "ANN does not have a Vequant password yet.\r\n"
                              "Only the administrator can set it: in Company Setup, "
                              "\"Set a User's Vequant Password\".");
    EXPECT_FALSE(w->txtNew->isEnabled());
    // An unset password is reported but does not count toward the three tries.
    EXPECT_TRUE(vq::test::passwordWaits().empty()) << "no wrong password";
}

TEST_F(ChangePassword, AskedBeforeANewMachineKeyIsMadeOverSealedPasswords)
{
    useDemoErp();
    setErpUser("CLERK", "FRESH");
    // CLERK's ERP password is still in the older scrambled form, which needs no key; ANN's is
    // sealed under the key that is then lost.
    QString older = "ERPPWD";
    // CLERK's ERP password is rewritten in the scrambled form, which can be read without the
    // machine key.
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::usersSection(3), "Password2",
                            vq::passwords::Scramble_Password(older));
    // Removing the key file leaves ANN's sealed password unreadable.
    ASSERT_TRUE(QFile::remove(vq::passwords::machineKeyFile()));
    const QString before = userValue(3, "Password2");
    // No is tried first; it must leave no key file, so the Yes round starts from the same state.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        vq::test::messageBoxes().clear();
        auto w = openActive("CLERK");
        type(w->txtOld, "erppwd");
        QTest::keyClick(w->txtOld, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(w->txtNew->hasFocus());
        typeNew(*w, "fresh", "fresh");
        // The queued answer is given to the next message box, the machine-key question.
        vq::test::messageBoxes().answerNext(answer);
        pressEnter(w->txtVerify);
        ASSERT_GE(vq::test::messageBoxes().shown.size(), 1u);
        const auto& question = vq::test::messageBoxes().shown[0];
        EXPECT_EQ(question.title, "Vequant - Machine Key");
        EXPECT_TRUE(question.text.contains(vq::passwords::machineKeyFile()));
        EXPECT_TRUE(question.text.endsWith("Make a new machine key?"));
        EXPECT_EQ(question.defaultButton, 2) << "No unless the administrator says Yes";
        if (answer == Answer::No) {
            EXPECT_EQ(vq::test::messageBoxes().shown.size(), 1u);
            // Answering No makes no key, changes nothing in the store and leaves the dialog open.
            EXPECT_FALSE(QFile::exists(vq::passwords::machineKeyFile()));
            EXPECT_EQ(userValue(3, "Password2"), before);
            EXPECT_TRUE(w->isVisible());
        } else {
            EXPECT_EQ(lastBox().title, "Password Changed");
            // Answering Yes creates a new key, and the new ERP password is sealed with it and can
            // be read back.
            EXPECT_TRUE(QFile::exists(vq::passwords::machineKeyFile()));
            EXPECT_EQ(vq::passwords::recover(userValue(3, "Password2")), "FRESH");
        }
    }
}

TEST_F(ChangePassword, AnOldPasswordTheMachineKeyCannotOpenIsSaidNotCountedAsWrong)
{
    // Without the key file, CLERK's sealed ERP password cannot be opened to compare with.
    ASSERT_TRUE(QFile::remove(vq::passwords::machineKeyFile()));
    auto w = openActive("CLERK");
    type(w->txtOld, "erppwd");
    QTest::keyClick(w->txtOld, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "Company Setup Error");
    // The failure is reported as error 75 naming the key file, not as a wrong password.
    EXPECT_TRUE(lastBox().text.startsWith("75; ")) << lastBox().text.toStdString();
    EXPECT_TRUE(lastBox().text.contains(vq::passwords::machineKeyFile()));
    EXPECT_TRUE(w->txtOld->hasFocus());
    // No wait is recorded, so the try is not counted as wrong, and the focus stays for another
    // attempt.
    EXPECT_TRUE(vq::test::passwordWaits().empty());
}

}  // namespace

// Company Setup and Change Password beside another program's Company Setup on the same machine
// folder: every write finds its user by name as stored then, a first-start wizard left open asks
// for the ADMIN password once a company exists, the switches are shown as stored when a page
// opens, and a password is one text in whatever case it reaches its box.

#include "SetupTestSupport.h"

#include "core/passwords/StoredPassword.h"
#include "platform/controls/ArrowButton.h"
#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/Modal.h"
#include "setup/frmAdmin.h"
#include "setup/frmPassword.h"
#include "setup/frmSetup.h"
#include "support/LineProgram.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <sodium.h>

using namespace vq::setup;
using namespace vq::setup::test;
using vq::passwords::verify;

namespace {

const QStringList kPasswordValues = {"VQPwd1", "VQPwd2", "VQPwd3", "Password1", "Password2", "Password3"};

// The users' stored passwords of company slot 1 as the settings store holds them.
std::map<QString, QString> storedPasswords()
{
    std::map<QString, QString> values;
    for (const QString& name : kPasswordValues) values[name] = seenByAnotherProgram(vq::core::usersSection(1), name);
    return values;
}

// Which stored passwords differ between two readings.
QStringList changed(const std::map<QString, QString>& before, const std::map<QString, QString>& after)
{
    QStringList names;
    for (const auto& [name, text] : before)
        if (after.at(name) != text) names << name;
    return names;
}

// SAMLTD in slot 1 with CLERK, BOB and CAROL, each with an ERP and a Vequant password.
void threeUsers()
{
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"CLERK", "CLERK", "CLERKVQ"}, {"BOB", "BOBERP", "BOBVQ"}, {"CAROL", "CAROLERP", "CAROLVQ"}});
    setErpUser("BOB", "BOBERP");
    setAdminPassword("ADMIN");
    setSecurityValue("009", "1");  // users may change their password
}

const vq::ui::MessageBoxRequest& lastBox() { return vq::test::messageBoxes().last(); }

// Change Password for BOB, his old password accepted through the keys.
std::unique_ptr<frmPassword> changePasswordOfBob(const QString& oldPassword)
{
    auto w = std::make_unique<frmPassword>(1, "SAMLTD", "BOB");
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->txtOld->setFocus();
    QTest::keyClicks(w->txtOld, oldPassword);
    QTest::keyClick(w->txtOld, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(w->txtNew->hasFocus());
    return w;
}

void typeNewTwiceAndReturn(frmPassword& w, const QString& password)
{
    QTest::keyClicks(QApplication::focusWidget(), password);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(w.txtVerify->hasFocus());
    QTest::keyClicks(w.txtVerify, password);
    QTest::keyClick(w.txtVerify, Qt::Key_Return);
}

// BOB changes his password while another program's Company Setup removes CLERK, who stood before
// him: BOB moved up a slot, and BOB's password is what changes, read back from the store. (With
// Vequant Security off, the other Company Setup switched changing passwords off as it opened:
// then nobody's password changes.)
TEST(NamedUsers, ChangePasswordWritesTheUserNamedAfterAnotherProgramRemovedAUserBeforeHim)
{
    struct Case {
        const char* security;
        QString oldPassword, bobValue;  // bobValue: none when nothing is changed
    };
    useDemoErp();
    for (const Case& c : {Case{"1", "bobvq", "VQPwd1"}, Case{"0", "boberp", ""}}) {
        SCOPED_TRACE(c.security);
        threeUsers();
        setSecurityValue("008", c.security);
        setErpUser("BOB", "BOBNEW");  // the ERP has BOB's new password already
        auto w = changePasswordOfBob(c.oldPassword);

        vq::test::LineProgram other("vq_second_wizard", {});
        ASSERT_EQ(other.ask("open configured"), "ok");
        ASSERT_TRUE(other.ask("remove-user SAMLTD CLERK").startsWith("Success - User Removed"));
        const auto before = storedPasswords();

        typeNewTwiceAndReturn(*w, "bobnew");
        const auto after = storedPasswords();
        EXPECT_EQ(seenByAnotherProgram(vq::core::usersSection(1), "User1"), "BOB");
        if (c.bobValue.isEmpty()) {
            EXPECT_EQ(lastBox().text, "Users may no longer change their password: Company Setup switched it off "
                                      "meanwhile. No password was changed.");
            EXPECT_TRUE(changed(before, after).isEmpty());
        } else {
            EXPECT_EQ(lastBox().title, "Password Changed");
            EXPECT_EQ(changed(before, after), QStringList{c.bobValue}) << "BOB's alone";
            EXPECT_TRUE(verify("BOBNEW", after.at("VQPwd1")));
            EXPECT_TRUE(verify("CAROLVQ", after.at("VQPwd2"))) << "CAROL's own stays";
        }
        vq::test::messageBoxes().clear();
    }
}

// BOB himself removed meanwhile: refused with the reason, and nobody's password changes.
TEST(NamedUsers, ChangePasswordOfAUserRemovedMeanwhileIsRefusedWithTheReason)
{
    useDemoErp();
    threeUsers();
    setSecurityValue("008", "1");
    auto w = changePasswordOfBob("bobvq");
    vq::test::LineProgram other("vq_second_wizard", {});
    ASSERT_EQ(other.ask("open configured"), "ok");
    ASSERT_TRUE(other.ask("remove-user SAMLTD BOB").startsWith("Success - User Removed"));
    const auto before = storedPasswords();

    typeNewTwiceAndReturn(*w, "bobnew");
    EXPECT_EQ(lastBox().title, "Vequant - Change Password");
    EXPECT_EQ(lastBox().text, "BOB is no longer a user of SAMLTD: the user was removed meanwhile (by another Company "
                              "Setup). No password was changed.");
    EXPECT_FALSE(w->isVisible());
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(changed(before, storedPasswords()).isEmpty());
    EXPECT_TRUE(verify("CAROLVQ", seenByAnotherProgram(vq::core::usersSection(1), "VQPwd2")));
}

// On the page "Set a User's Vequant Password": the password, Return, the same again, Return.
void typeVequantPasswordTwice(frmSetup& w, const QString& password)
{
    QApplication::setActiveWindow(&w);
    w.txtPwdNew->setFocus();
    for (QLineEdit* box : {w.txtPwdNew, w.txtPwdVerify}) {  // what is there goes
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
    }
    QTest::keyClicks(w.txtPwdNew, password);
    QTest::keyClick(w.txtPwdNew, Qt::Key_Return);
    ASSERT_TRUE(w.txtPwdVerify->hasFocus());
    QTest::keyClicks(w.txtPwdVerify, password);
    QTest::keyClick(w.txtPwdVerify, Qt::Key_Return);
}

// "Set a User's Vequant Password" with BOB chosen while another program removes CLERK, then BOB.
TEST(NamedUsers, SetAUsersVequantPasswordWritesTheUserNamedOrSaysHeIsGone)
{
    useDemoErp();
    threeUsers();
    setSecurityValue("008", "1");
    auto w = openActiveWizard(true);
    vq::test::LineProgram other("vq_second_wizard", {});
    ASSERT_EQ(other.ask("open configured"), "ok");
    // CLERK goes while BOB is chosen: BOB is now slot 1, CAROL slot 2.
    choose(*w, 4);
    chooseWithKeys(*w->cboPwdDatabase, "SAMLTD");
    chooseWithKeys(*w->cboPwdUser, "BOB");
    ASSERT_TRUE(other.ask("remove-user SAMLTD CLERK").startsWith("Success - User Removed"));
    auto before = storedPasswords();
    typeVequantPasswordTwice(*w, "bobnew");
    ASSERT_EQ(w->lblSuccess[0]->text(), "Success - Vequant Password Set");
    EXPECT_EQ(changed(before, storedPasswords()), QStringList{"VQPwd1"});
    EXPECT_TRUE(verify("BOBNEW", seenByAnotherProgram(vq::core::usersSection(1), "VQPwd1")));
    EXPECT_TRUE(verify("CAROLVQ", seenByAnotherProgram(vq::core::usersSection(1), "VQPwd2")));

    // BOB goes while he is chosen again: refused, nobody written.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // Finish to Do Again
    w->twbNext->click();                                          // Do Again
    choose(*w, 4);
    chooseWithKeys(*w->cboPwdDatabase, "SAMLTD");
    chooseWithKeys(*w->cboPwdUser, "BOB");
    ASSERT_TRUE(other.ask("remove-user SAMLTD BOB").startsWith("Success - User Removed"));
    before = storedPasswords();
    typeVequantPasswordTwice(*w, "hacked");
    ASSERT_EQ(w->lblFail[0]->text(), "Failure - Vequant Password Not Set");
    EXPECT_TRUE(w->lblFail[1]->text().startsWith("Error: BOB is no longer a user of SAMLTD"))
        << w->lblFail[1]->text().toStdString();
    EXPECT_TRUE(changed(before, storedPasswords()).isEmpty());
    EXPECT_TRUE(verify("CAROLVQ", seenByAnotherProgram(vq::core::usersSection(1), "VQPwd1")));
}

// Two programs started on an empty machine folder both open the wizard without the gate. One sets
// up SAMLTD, CLERK and security; in the other, left open, setting CLERK's password or moving a
// switch now asks for the ADMIN password first, and without it nothing changes.
TEST(FirstStartWizard, LeftOpenItAsksForTheAdminPasswordOnceAnotherSetUpACompany)
{
    useDemoErp();
    auto left = openActiveWizard(false);
    vq::test::LineProgram other("vq_second_wizard", {});
    ASSERT_EQ(other.ask("open"), "ok");
    ASSERT_EQ(other.ask("company SAMLTD ADMIN"), "ok");
    ASSERT_TRUE(other.ask("next").startsWith("Success - New Company Added"));
    ASSERT_TRUE(other.ask("add-user SAMLTD CLERK CLERK CLERKVQ").startsWith("Success - New User Added"));
    ASSERT_EQ(other.ask("security on"), "on") << "the other wizard added the first company: no gate";
    const QString clerksHash = seenByAnotherProgram(vq::core::usersSection(1), "VQPwd1");

    // The wizard left open reaches the options through a failed company (one the ERP lacks).
    QTest::keyClicks(left->txtNewDB, "nosuch");
    QTest::keyClick(left->txtNewDB, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "admin");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(left->m_lngState, frmSetup::FailurePage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Try Again
    ASSERT_EQ(left->m_lngState, frmSetup::OptionPage);
    EXPECT_TRUE(left->chkSecurity->isChecked()) << "the switch as stored now";

    // Gate refused, then cancelled: CLERK's password stays.
    bool gateShown = false;
    vq::ui::queueModalScript([&gateShown](QWidget& window) {
        auto& gate = dynamic_cast<frmAdmin&>(window);
        gateShown = true;
        QTest::keyClicks(gate.txtPWD, "hacked");
        QTest::keyClick(gate.txtPWD, Qt::Key_Return);
        gate.twbCancel->click();
    });
    choose(*left, 4);
    chooseWithKeys(*left->cboPwdDatabase, "SAMLTD");
    chooseWithKeys(*left->cboPwdUser, "CLERK");
    typeVequantPasswordTwice(*left, "hacked");
    EXPECT_TRUE(gateShown);
    EXPECT_EQ(left->m_lngState, frmSetup::SetProgramPassword) << "the page stays";
    EXPECT_EQ(seenByAnotherProgram(vq::core::usersSection(1), "VQPwd1"), clerksHash);
    EXPECT_FALSE(verify("HACKED", seenByAnotherProgram(vq::core::usersSection(1), "VQPwd1")));

    // A switch moved without the ADMIN password goes back.
    QTest::mouseClick(left->chkSecurity, Qt::LeftButton, {}, QPoint(8, left->chkSecurity->height() / 2));
    EXPECT_TRUE(left->chkSecurity->isChecked());
    EXPECT_EQ(securityValue("008"), "1");

    // With the ADMIN password the change is made, and the gate is not asked again.
    vq::ui::queueModalScript([](QWidget& window) {
        auto& gate = dynamic_cast<frmAdmin&>(window);
        QTest::keyClicks(gate.txtPWD, "admin");
        QTest::keyClick(gate.txtPWD, Qt::Key_Return);
    });
    typeVequantPasswordTwice(*left, "clerknew");
    ASSERT_EQ(left->lblSuccess[0]->text(), "Success - Vequant Password Set");
    EXPECT_TRUE(verify("CLERKNEW", seenByAnotherProgram(vq::core::usersSection(1), "VQPwd1")));
    EXPECT_TRUE(left->adminProven());
    EXPECT_EQ(vq::ui::modalLog().count("VQ Company Setup"), 3) << "the gate twice here, once at the switch";
}

// Another Company Setup turns security on while this one shows the options: the page opened next
// shows it on, and a user is not added under security without a Vequant password, also when the
// switch moved after the page opened.
TEST(SetupSwitches, AreShownAsStoredWhenAPageOpensAndAUserUnderSecurityNeedsAVequantPassword)
{
    useDemoErp();
    setErpUser("DAN", "DANPWD");
    configureCompany(1, "SAMLTD");
    auto w = openActiveWizard(true);
    ASSERT_FALSE(w->chkSecurity->isChecked());
    vq::test::LineProgram other("vq_second_wizard", {});
    ASSERT_EQ(other.ask("open configured"), "ok");
    ASSERT_EQ(other.ask("security on"), "on");

    choose(*w, 1);
    EXPECT_TRUE(w->chkSecurity->isChecked());
    chooseWithKeys(*w->cboDatabase, "SAMLTD");
    EXPECT_TRUE(w->txtVQPwd->isEnabled());
    QTest::keyClick(w->cboDatabase, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "dan");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "danpwd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_EQ(w->m_strError, "Vequant Security is on: DAN could not sign on without a Vequant password. Enter the "
                             "user's Vequant password.");
    EXPECT_EQ(userValue(1, "User1"), "<none>");
    EXPECT_TRUE(vq::test::passwordWaits().empty()) << "refused before the ERP was asked";

    // Security off when the page opened, on by the time Next is pressed.
    ASSERT_EQ(other.ask("security off"), "off");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // Try Again
    choose(*w, 1);
    EXPECT_FALSE(w->chkSecurity->isChecked());
    chooseWithKeys(*w->cboDatabase, "SAMLTD");
    EXPECT_FALSE(w->txtVQPwd->isEnabled());
    type(w->txtNewUser, "dan");
    type(w->txtNewPWD, "danpwd");
    ASSERT_EQ(other.ask("security on"), "on");
    pressEnter(w->txtNewPWD);
    ASSERT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_TRUE(w->m_strError.startsWith("Vequant Security is on")) << w->m_strError.toStdString();
    EXPECT_EQ(userValue(1, "User1"), "<none>");
}

// The add-company page takes the focus in Database ID, so that the password typed after one Tab
// goes into the Password box; a refused company leaves the focus on Try Again, not on a switch.
TEST(SetupFocus, TheNewCompanyPageStartsInDatabaseIdAndAFailureOnTryAgain)
{
    useDemoErp();
    configureCompany(1, "SAMINC");
    auto w = openActiveWizard(true);
    ASSERT_TRUE(w->twbExit->hasFocus());
    w->optSetup[0]->setFocus();
    QTest::keyClick(w->optSetup[0], Qt::Key_Space);
    QTest::keyClick(w->twbExit, Qt::Key_Space);  // nothing: the Exit question is answered No
    w->twbNext->setFocus();
    QTest::keyClick(w->twbNext, Qt::Key_Space);
    ASSERT_EQ(w->m_lngState, frmSetup::NewCompany);
    EXPECT_TRUE(w->txtNewDB->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "samltd");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "wrong");
    EXPECT_EQ(w->txtNewDB->text(), "SAMLTD");
    EXPECT_EQ(w->txtNewDBPwd->text(), "WRONG");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_TRUE(w->twbBack->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Try Again
    EXPECT_EQ(securityValue("008"), "<none>") << "no switch moved";
    ASSERT_EQ(w->m_lngState, frmSetup::OptionPage);
    EXPECT_TRUE(w->optSetup[0]->hasFocus());
}

// At the first start, "No" to "exit Company Setup?" gives the focus back to the box the
// administrator was in, however the exit was asked for: the ADMIN password typed after the next
// Tab goes into the Password box, shown as stars, never into Database ID.
TEST(SetupFocus, NoToExitGivesTheFocusBackToTheBoxTheAdministratorWasIn)
{
    struct Way {
        const char* name;
        std::function<void(frmSetup&)> askToExit;
    };
    const Way ways[] = {
        {"Exit clicked", [](frmSetup& w) { QTest::mouseClick(w.twbExit, Qt::LeftButton); }},
        {"Escape", [](frmSetup&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"the close box", [](frmSetup& w) { w.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        vq::test::messageBoxes().clear();
        auto w = openActiveWizard(false);
        ASSERT_TRUE(w->txtNewDB->hasFocus());
        QTest::keyClicks(w->txtNewDB, "sam");
        way.askToExit(*w);  // the question's default answer is No
        QApplication::processEvents();
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        EXPECT_EQ(lastBox().title, "Exit Company Setup");
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(w->txtNewDB->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), "ltd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "admin");
        EXPECT_EQ(w->txtNewDB->text(), "SAMLTD");
        EXPECT_EQ(w->txtNewDBPwd->text(), "ADMIN");
        EXPECT_EQ(w->txtNewDBPwd->displayText(), "*****");
    }
}

// The success and failure pages show the switches as stored when they open: another program's
// Company Setup moved one while this one worked.
TEST(SetupSwitches, TheResultPagesShowTheSwitchesAsStoredNow)
{
    useDemoErp();
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"ANN", "ANNERP", "ANNVQ"}});
    auto w = openActiveWizard(true);
    vq::test::LineProgram other("vq_second_wizard", {});
    ASSERT_EQ(other.ask("open configured"), "ok");
    struct Case {
        const char* page;
        const char* security;  // moved by the other program while the page was filled
        QString title;
    };
    const Case cases[] = {
        {"failure", "on", "Failure - Company Not Added"},
        {"success", "off", "Success - Vequant Password Set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        if (QString(c.page) == "failure") {
            choose(*w, 0);
            QTest::keyClicks(w->txtNewDB, "nosuch");
            QTest::keyClicks(w->txtNewDBPwd, "admin");
        } else {
            choose(*w, 4);
            chooseWithKeys(*w->cboPwdDatabase, "SAMLTD");
            chooseWithKeys(*w->cboPwdUser, "ANN");
            QTest::keyClicks(w->txtPwdNew, "annnew");
            QTest::keyClicks(w->txtPwdVerify, "annnew");
        }
        const bool before = w->chkSecurity->isChecked();
        ASSERT_EQ(other.ask(QString("security ") + c.security), c.security);
        ASSERT_EQ(w->chkSecurity->isChecked(), before) << "the page opened before";
        w->twbNext->click();
        const QLabel* title = QString(c.page) == "failure" ? w->lblFail[0] : w->lblSuccess[0];
        ASSERT_EQ(title->text(), c.title);
        EXPECT_EQ(w->chkSecurity->isChecked(), QString(c.security) == "on");
        EXPECT_EQ(securityValue("008"), QString(c.security) == "on" ? "1" : "0");
        QTest::mouseClick(QString(c.page) == "failure" ? w->twbBack : w->twbNext, Qt::LeftButton);  // Try/Do Again
    }
}

// The new Vequant password typed twice differently: said, the page stays, nothing is written.
TEST(SetupVerify, AVequantPasswordThatDiffersFromItsVerificationIsNotSet)
{
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"ANN", "ANNERP", "ANNVQ"}});
    auto w = openActiveWizard(true);
    choose(*w, 4);
    chooseWithKeys(*w->cboPwdDatabase, "SAMLTD");
    chooseWithKeys(*w->cboPwdUser, "ANN");
    const QString before = userValue(1, "VQPwd1");
    w->txtPwdNew->setFocus();
    QTest::keyClicks(w->txtPwdNew, "one");
    QTest::keyClick(w->txtPwdNew, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "two");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(lastBox().title, "Warning - Invalid Password");
    EXPECT_EQ(w->m_lngState, frmSetup::SetProgramPassword);
    EXPECT_TRUE(w->txtPwdNew->hasFocus());
    EXPECT_EQ(w->txtPwdNew->text(), "");
    EXPECT_EQ(w->txtPwdVerify->text(), "");
    EXPECT_FALSE(w->twbNext->isEnabled());
    EXPECT_EQ(userValue(1, "VQPwd1"), before);
}

// The gate, Change Password and the wizard's ERP password say what they wait for, as the login
// does: the turn another program's check took, and the answer to a wrong password.
TEST(SetupWaits, TheGateChangePasswordAndTheWizardSayWhatTheyWaitFor)
{
    useDemoErp();
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"CLERK", "CLERK", "CLERKVQ"}});
    setSecurityValue("008", "1");
    setSecurityValue("009", "1");
    setAdminPassword("ADMIN");
    for (const char* prompt : {"gate", "change password", "wizard"}) {
        SCOPED_TRACE(prompt);
        std::unique_ptr<QDialog> window;
        QLineEdit* box = nullptr;
        Qt::Key leave = Qt::Key_Return;
        if (QString(prompt) == "gate") {
            auto admin = std::make_unique<frmAdmin>();
            box = admin->txtPWD;
            window = std::move(admin);
        } else if (QString(prompt) == "change password") {
            auto change = std::make_unique<frmPassword>(1, "SAMLTD", "CLERK");
            box = change->txtOld;
            leave = Qt::Key_Tab;
            window = std::move(change);
        } else {
            auto wizard = std::make_unique<frmSetup>(true);
            wizard->show();
            choose(*wizard, 0);
            QTest::keyClicks(wizard->txtNewDB, "saminc");
            box = wizard->txtNewDBPwd;
            window = std::move(wizard);
        }
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const auto* line = window->findChild<QLabel*>("lblWait");
        ASSERT_TRUE(line);
        const int ownHeight = window->height();
        QStringList said;
        vq::setPasswordWait([&](std::chrono::milliseconds) {
            said << (line->isVisible() ? line->text() : QString("(nothing)"));
            EXPECT_GE(window->height(), line->geometry().bottom()) << "the line fits in the window";
        });
        // Another program's check took the turn until half a second from now: the answer to the
        // wrong password comes a second after the check asked, half of it spent on the turn.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QFile count(vq::machinePath("wrong-passwords"));
        ASSERT_TRUE(count.open(QIODevice::WriteOnly | QIODevice::Truncate));
        count.write("2 " + QByteArray::number(now) + " " + QByteArray::number(now + 500) + " 99999\n");
        count.close();
        vq::forgetWrongPasswords();
        box->setFocus();
        QTest::keyClicks(box, "wrong");
        QTest::keyClick(box, leave);
        QApplication::processEvents();
        ASSERT_EQ(said.size(), 2) << said.join(" / ").toStdString();
        EXPECT_EQ(said[0], "Wrong passwords were typed here lately: the password is checked in 1 s.");
        EXPECT_EQ(said[1], "Wrong password: the answer comes in 1 s.");
        EXPECT_FALSE(line->isVisible()) << "gone with the wait";
        // (The wizard's failure page may be taller for its text: Try Again leaves it.)
        if (auto* wizard = dynamic_cast<frmSetup*>(window.get())) wizard->twbBack->click();
        EXPECT_EQ(window->height(), ownHeight);
        vq::test::messageBoxes().clear();
    }
}

// One rule for the case of a password: whichever way it reaches a box, in whatever case, the
// stored hash is the one of its capitals, the next sign-on takes it typed (the login types
// capitals), and a hash made before the rule of "ä" typed without Caps Lock still matches.
TEST(PasswordCase, EveryBoxAndEveryWayInStoresOneHashTheNextSignOnMatches)
{
    struct WayCase {
        const char* name;
        WayIn way;
        QString text, signOn;
    };
    const WayCase ways[] = {
        {"typed", WayIn::Typed, "clerkvq", "CLERKVQ"},
        {"pasted in lower case", WayIn::Pasted, "clerkvq", "CLERKVQ"},
        {"pasted in mixed case", WayIn::Pasted, "ClErKvQ", "CLERKVQ"},
        {"dropped", WayIn::Dropped, "clerkvq", "CLERKVQ"},
        {"typed a-umlaut", WayIn::Typed, QString::fromUtf8("bär"), QString::fromUtf8("BÄR")},
        {"typed a-umlaut with Caps Lock", WayIn::Typed, QString::fromUtf8("BÄR"), QString::fromUtf8("bär")},
        {"pasted a-umlaut", WayIn::Pasted, QString::fromUtf8("bär"), QString::fromUtf8("BÄR")},
    };
    useDemoErp();
    for (const WayCase& c : ways) {
        SCOPED_TRACE(c.name);
        // The Vequant password set in Company Setup, both boxes filled the same way.
        configureCompany(1, "SAMLTD");
        configureUsers(1, {{"CLERK", "CLERK", "OLD"}});
        setSecurityValue("008", "1");
        setSecurityValue("009", "1");
        {
            auto w = openActiveWizard(true);
            choose(*w, 4);
            chooseWithKeys(*w->cboPwdDatabase, "SAMLTD");
            chooseWithKeys(*w->cboPwdUser, "CLERK");
            w->txtPwdNew->setFocus();
            putIn(w->txtPwdNew, c.text, c.way);
            w->txtPwdVerify->setFocus();
            putIn(w->txtPwdVerify, c.text, c.way);
            ASSERT_TRUE(w->twbNext->isEnabled());
            QTest::keyClick(w->txtPwdVerify, Qt::Key_Return);
            ASSERT_EQ(w->lblSuccess[0]->text(), "Success - Vequant Password Set");
        }
        const QString setInSetup = userValue(1, "VQPwd1");
        EXPECT_TRUE(verify(c.signOn, setInSetup));
        EXPECT_TRUE(verify(c.text, setInSetup));

        // The same password set with Change Password, old and new boxes filled that way.
        {
            frmPassword w(1, "SAMLTD", "CLERK");
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.txtOld->setFocus();
            putIn(w.txtOld, c.text, c.way);
            QTest::keyClick(w.txtOld, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_TRUE(w.txtNew->hasFocus()) << "the old password pasted or typed is taken";
            putIn(w.txtNew, c.text, c.way);
            w.txtVerify->setFocus();
            putIn(w.txtVerify, c.text, c.way);
            QTest::keyClick(w.txtVerify, Qt::Key_Return);
            EXPECT_EQ(lastBox().title, "Password Changed");
        }
        EXPECT_TRUE(verify(c.signOn, userValue(1, "VQPwd1")));
        EXPECT_TRUE(vq::test::passwordWaits().empty()) << "no wrong password on the way";
    }

    // The ADMIN password at the gate: pasted in lower case, it lets the administrator in and the
    // stored ADMIN password still takes the typed capitals.
    for (const WayIn way : {WayIn::Pasted, WayIn::Dropped}) {
        setAdminPassword("ADMIN");
        frmAdmin gate;
        gate.show();
        QApplication::setActiveWindow(&gate);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&gate));
        gate.txtPWD->setFocus();
        putIn(gate.txtPWD, "admin", way);
        QTest::keyClick(gate.txtPWD, Qt::Key_Return);
        EXPECT_EQ(gate.result(), QDialog::Accepted);
        EXPECT_TRUE(verify("ADMIN", securityValue("007")));
    }
    // A new ADMIN password the ERP takes in lower case at the gate is stored as its capitals.
    setAdminPassword("OTHER");
    frmAdmin gate;
    gate.show();
    gate.txtPWD->setFocus();
    putIn(gate.txtPWD, "admin", WayIn::Pasted);
    QTest::keyClick(gate.txtPWD, Qt::Key_Return);
    EXPECT_EQ(gate.result(), QDialog::Accepted);
    EXPECT_TRUE(verify("ADMIN", securityValue("007")));
    EXPECT_TRUE(vq::test::passwordWaits().empty());

    // A hash made before the rule, of "BäR" as the boxes typed "bär" then, still matches that.
    const QByteArray older = QString::fromUtf8("BäR").toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(hash, older.constData(), static_cast<unsigned long long>(older.size()),
                                crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    const QString storedBefore = QStringLiteral("$vq2h") + QString::fromLatin1(hash);
    EXPECT_TRUE(verify(QString::fromUtf8("bär"), storedBefore));
    EXPECT_FALSE(verify(QString::fromUtf8("bär!"), storedBefore));
}

}  // namespace

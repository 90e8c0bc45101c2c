/*
 * Drives the Company Setup wizard, frmSetup, through its pages as a user would. Each test checks
 * both what a page shows (m_lngState, labels, enabled buttons, focus) and what lands in the
 * machine-wide settings. A test writes its fixtures, opens a wizard, picks an option with choose,
 * fills boxes and clicks or presses keys, then reads the store back with value, userValue or
 * seenByAnotherProgram. The test environment records message boxes, password waits and exit calls,
 * so an answer is queued with answerNext before the click that asks. Some tests hook store writes
 * with setWriteObserver to throw or click in the middle of a command, and some start
 * vq_second_wizard processes as a concurrent Company Setup.
 */
#include "SetupTestSupport.h"

#include "core/passwords/StoredPassword.h"
#include "platform/xapi/site/Site.h"
#include "platform/controls/ArrowButton.h"
#include "setup/frmSetup.h"
#include "support/LineProgram.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <string>
#include <functional>
#include <memory>

using namespace vq::setup;
using namespace vq::setup::test;
using vq::core::databaseSection;
using vq::ui::Answer;

namespace {

// isHidden reflects only the widget's own hidden flag. The pages can therefore be checked on
// wizards whose window never became visible or active.
bool shown(const QWidget* w) { return !w->isHidden(); }

// Items are collected in their order, so a whole list is compared in one expectation.
QStringList listItems(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

// Gives -1 for a company that is not listed, and setCurrentIndex(-1) then leaves the list with no
// choice.
int indexOf(const QComboBox* list, const QString& id) { return list->findText(id); }

TEST(SetupWizard, OpensOnTheNewCompanyPageWhenNothingIsConfigured)
{
    auto w = openWizard(false);
    EXPECT_EQ(w->m_lngState, frmSetup::NewCompany);
    EXPECT_TRUE(shown(w->fraNewDB));
    EXPECT_FALSE(shown(w->fraSetup));
    EXPECT_FALSE(shown(w->twbBack));
    EXPECT_FALSE(w->twbNext->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Vequant Company Setup");

    // No demo ERP is installed in this test, so the Next below is refused whatever is typed.
    type(w->txtNewDB, "samltd-1");
    EXPECT_EQ(w->txtNewDB->text(), "SAMLTD-1") << "letters arrive as capitals, the rest unchanged";
    EXPECT_FALSE(w->twbNext->isEnabled()) << "an ID alone does not enable Next";
    type(w->txtNewDBPwd, "a");
    EXPECT_TRUE(w->twbNext->isEnabled());
    EXPECT_EQ(w->txtNewDBPwd->text(), "A");
    EXPECT_EQ(w->txtNewDBPwd->echoMode(), QLineEdit::Password);

    // A refused company on this first page offers Try Again.
    w->twbNext->click();
    // A failure on the page the wizard opened with still shows Back, renamed Try Again and
    // enabled.
    EXPECT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_TRUE(shown(w->twbBack));
    EXPECT_TRUE(w->twbBack->isEnabled());
    EXPECT_EQ(w->twbBack->text(), "Try Again");
}

// A key pressed with Alt is a button's key, never a letter: with Next greyed, Alt+N types no "n"
// into the box that has the focus (a password so typed would be refused as wrong).
TEST(SetupWizard, AKeyWithAltTypesNothingIntoABox)
{
    auto w = openActiveWizard(false);
    for (QLineEdit* box : {w->txtNewDB, w->txtNewDBPwd}) {
        SCOPED_TRACE(box->objectName().toStdString());
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Alt is combined with three letters and a digit. None of the four may reach the box as
        // text, whether or not a button owns the key.
        for (const Qt::Key key : {Qt::Key_N, Qt::Key_Q, Qt::Key_Z, Qt::Key_5})
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(box->text(), "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        EXPECT_EQ(box->text(), "A") << "plain keys still type";
    }
    // Next became enabled only because each box received its plain "A"; an ID alone does not
    // enable it.
    EXPECT_TRUE(w->twbNext->isEnabled());
}

TEST(SetupWizard, AddsACompanyOnlyWhenTheErpAcceptsAdmin)
{
    // Slots 1 and 3 are taken, so 2 is the first free slot and the only place the new company may
    // go.
    configureCompany(1, "FIRST");
    configureCompany(3, "THIRD");
    useDemoErp();

    auto w = openWizard(true);
    choose(*w, 0);
    type(w->txtNewDB, "samltd");
    type(w->txtNewDBPwd, "wrong");
    pressEnter(w->txtNewDBPwd);  // Enter acts as Next
    EXPECT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_EQ(w->lblFail[0]->text(), "Failure - Company Not Added");
    EXPECT_FALSE(w->m_strError.isEmpty()) << "the ERP's reason";
    EXPECT_EQ(w->lblFail[1]->text(), "Error: " + w->m_strError +
                                         "\n\nClick 'Try Again' to start the wizard again.\n\n"
                                         "If the problem persists contact Sorbex for Technical Help.");
    EXPECT_EQ(w->twbBack->text(), "Try Again");
    EXPECT_FALSE(w->twbNext->isEnabled());
    EXPECT_EQ(value(databaseSection(2), "DB2"), "<none>") << "nothing is written";

    // Try Again: a clean option page; Next does nothing until an option is chosen.
    w->twbBack->click();
    EXPECT_EQ(w->m_lngState, frmSetup::OptionPage);
    EXPECT_FALSE(shown(w->twbBack));
    EXPECT_TRUE(w->twbNext->isEnabled());
    EXPECT_EQ(w->optSetup[0]->isChecked(), false);
    w->twbNext->click();
    EXPECT_EQ(w->m_lngState, frmSetup::OptionPage);

    // The option page after Try Again has nothing checked, so option 0 is chosen again before the
    // boxes are filled.
    choose(*w, 0);
    EXPECT_EQ(w->txtNewDB->text(), "") << "the wizard started again";
    type(w->txtNewDB, "samltd");
    type(w->txtNewDBPwd, "admin");
    w->twbNext->click();
    EXPECT_EQ(w->m_lngState, frmSetup::SuccessPage);
    EXPECT_EQ(w->lblSuccess[0]->text(), "Success - New Company Added");
    EXPECT_EQ(w->lblSuccess[1]->text(),
              "Click 'Finish' to return to Vequant.\n\nClick 'Do Again' to start the Wizard again.");
    EXPECT_EQ(w->twbExit->text(), "Finish");
    EXPECT_EQ(w->twbNext->text(), "Do Again");
    EXPECT_EQ(value(databaseSection(2), "DB2"), "SAMLTD") << "the first free slot";
    EXPECT_EQ(value(databaseSection(2), "Number"), "2");
    EXPECT_EQ(value(vq::core::batchInfoSection(2), "Index"), "-1");
    EXPECT_EQ(connectInfo("Configured"), "True");
    // The ADMIN password typed here is only used to sign on to the ERP, and the security value 007
    // stays absent.
    EXPECT_EQ(securityValue("007"), "<none>") << "the ADMIN password typed here is not stored";
}

// A result whose text is longer than the page has room for (the ERP's message names the company's
// file, whose path may be long) makes the window taller: the whole text shows above the switches
// and buttons, which stay in the window; starting again gives the window its own height back.
TEST(SetupWizard, AFailureLongerThanItsPageShowsWholeAndTheWindowShrinksAgain)
{
    useDemoErp();
    const QDir site(vq::xapi::site::Site::defaultFolder());
    // Each company file of the demo site is truncated to zero bytes, so signing on fails with the
    // ERP's empty-file message rather than with a refused password.
    for (const QString& name : site.entryList({QStringLiteral("company-*.db")})) {
        QFile file(site.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    }
    auto w = openWizard(false);
    // The size right after opening is the reference that Try Again must restore exactly.
    const QSize ownSize = w->size();
    // Checks three things on the failure page. The label must be at least as tall as its text
    // needs at its width. Its bottom, mapped into window coordinates, must lie above the security
    // switch, Back and Exit. And those three widgets must end inside the window.
    const auto textFits = [&] {
        const QLabel& text = *w->lblFail[1];
        const int bottom = text.mapTo(w.get(), QPoint(0, text.height())).y();
        EXPECT_GE(text.height(), text.heightForWidth(text.width())) << "the whole text has room";
        for (const QWidget* below : std::initializer_list<const QWidget*>{w->chkSecurity, w->twbBack, w->twbExit}) {
            EXPECT_LE(bottom, below->y()) << below->objectName().toStdString();
            EXPECT_LE(below->geometry().bottom(), w->height()) << below->objectName().toStdString();
        }
    };

    type(w->txtNewDB, "samltd");
    type(w->txtNewDBPwd, "admin");
    pressEnter(w->txtNewDBPwd);
    ASSERT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_TRUE(w->m_strError.contains("the file is empty")) << w->m_strError.toStdString();
    // Only a taller window is required, because the exact growth depends on the text and the font.
    EXPECT_GT(w->height(), ownSize.height());
    textFits();

    QTest::mouseClick(w->twbBack, Qt::LeftButton);  // Try Again
    EXPECT_EQ(w->m_lngState, frmSetup::OptionPage);
    // Equality, not just a smaller height, because the wizard must go back to its own size.
    EXPECT_EQ(w->size(), ownSize);
}

// The wizard's ERP password boxes are password prompts too: a user and password the ERP refuses
// count as a wrong password (a growing wait, the third ends the program), at the first start,
// before any gate, as at later ones. A company the ERP does not have is no wrong password.
struct ErpPasswordPrompt {
    // Whether the wizard is opened as already configured, which also decides whether SAMLTD and
    // NOSUCH are written into slots 1 and 2.
    bool configured;
    // Fills the page for company `company` with `password` and presses Enter in the password box.
    std::function<void(frmSetup&, const QString& company, const QString& password)> enter;
    // The first failure label expected, which is the same for a missing company and for a wrong
    // password.
    const char* failureTitle;
    const char* user;  // whose password the page types
};

// Runs one attempt with a company the ERP lacks and then three refused guesses for SAMLTD. The
// first two report tries 1 and 2 of 3 and leave the wizard open. The third shows one termination
// message, calls exit once with 0 and hides the wizard. The recorded waits double each time: 1000,
// 2000 and 4000 ms.
void expectTheThirdRefusedPasswordEndsTheProgram(const ErpPasswordPrompt& prompt)
{
    using std::chrono::milliseconds;
    useDemoErp();
    // NOSUCH is configured so that the new-user page can offer it. The demo ERP has no such
    // company, so it fails for a reason other than a password.
    if (prompt.configured) {
        configureCompany(1, "SAMLTD");
        configureCompany(2, "NOSUCH");
    }
    auto w = openWizard(prompt.configured);
    QApplication::setActiveWindow(w.get());

    prompt.enter(*w, "NOSUCH", "ADMIN");
    EXPECT_EQ(w->lblFail[0]->text(), prompt.failureTitle);
    EXPECT_TRUE(vq::test::passwordWaits().empty()) << "a missing company is no wrong password";
    QTest::mouseClick(w->twbBack, Qt::LeftButton);

    // Back after each failure leads to the option page, so each enter callback must get itself
    // back to its page.
    for (const char* guess : {"guess1", "guess2"}) {
        prompt.enter(*w, "SAMLTD", guess);
        EXPECT_EQ(w->lblFail[0]->text(), prompt.failureTitle);
        // The page says whose password it was, and the tries.
        const QString tries = QString("Sage Accpac did not accept the password typed for %1 of SAMLTD: Invalid sign-on "
                                      "information. Wrong password %2 of 3: the last ends Vequant.")
                                  .arg(prompt.user)
                                  .arg(guess == std::string("guess1") ? 1 : 2);
        EXPECT_EQ(w->m_strError, tries);
        EXPECT_TRUE(w->lblFail[1]->text().contains(tries)) << w->lblFail[1]->text().toStdString();
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->twbBack, Qt::LeftButton);
    }
    // Two refusals neither end the program nor show a message box. Only the third does.
    EXPECT_TRUE(vq::test::exitCalls().empty());
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());

    prompt.enter(*w, "SAMLTD", "guess3");
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u) << "the end is told, and nothing asked";
    EXPECT_EQ(vq::test::messageBoxes().last().title, "Termination - Invalid Password");
    EXPECT_EQ(vq::test::exitCalls(), std::vector<int>{0});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(vq::test::passwordWaits(),
              std::vector<milliseconds>({milliseconds(1000), milliseconds(2000), milliseconds(4000)}))
        << "each refused password is answered later than the one before";
    // In the configured run slots 1 and 2 are taken, so slot 3 is where a new company would go,
    // and User1 of slot 1 is where CLERK would go under SAMLTD.
    EXPECT_EQ(value(databaseSection(3), "DB3"), "<none>") << "nothing was added";
    EXPECT_EQ(userValue(1, "User1"), "<none>");
}

TEST(SetupWizard, TheThirdAdminPasswordTheErpRefusesForANewCompanyEndsTheProgram)
{
    expectTheThirdRefusedPasswordEndsTheProgram(
        {false,
         [](frmSetup& w, const QString& company, const QString& password) {
             // The first call runs on the new-company page that an unconfigured wizard opens with.
             // After Try Again the wizard is on the option page, so option 0 is chosen again.
             if (w.m_lngState == frmSetup::OptionPage) choose(w, 0);
             type(w.txtNewDB, company);
             type(w.txtNewDBPwd, password);
             pressEnter(w.txtNewDBPwd);
         },
         "Failure - Company Not Added", "ADMIN"});
}

TEST(SetupWizard, TheThirdPasswordTheErpRefusesForANewUserEndsTheProgram)
{
    expectTheThirdRefusedPasswordEndsTheProgram(
        {true,
         [](frmSetup& w, const QString& company, const QString& password) {
             // A configured wizard starts on the option page, and Back brings it there after each
             // failure, so every call chooses option 1 anew.
             choose(w, 1);
             w.cboDatabase->setCurrentIndex(indexOf(w.cboDatabase, company));
             type(w.txtNewUser, "clerk");
             type(w.txtNewPWD, password);
             pressEnter(w.txtNewPWD);
         },
         "Failure - User Not Added", "CLERK"});
}

TEST(SetupWizard, AFullCompanyTableIsRefusedAndAddingIsOfferedWhileASlotIsFree)
{
    // Slots 1 to 9 hold CO1 to CO9, leaving exactly slot 10 free.
    for (int n = 1; n <= 9; ++n) configureCompany(n, "CO" + QString::number(n));
    {
        auto w = openWizard(true);
        EXPECT_TRUE(w->optSetup[0]->isEnabled()) << "nine of ten slots taken";
    }
    configureCompany(10, "CO10");
    auto w = openWizard(true);
    EXPECT_FALSE(w->optSetup[0]->isEnabled());

    // Adding a company through a page left open fails too, though the ERP would accept it.
    useDemoErp();
    // The state is set straight to the add-company page, as if it had been opened before the table
    // filled, because option 0 can no longer be clicked.
    w->m_lngState = frmSetup::NewCompany;
    type(w->txtNewDB, "SAMLTD");
    type(w->txtNewDBPwd, "ADMIN");
    w->twbNext->click();
    EXPECT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_EQ(w->lblFail[0]->text(), "Failure - Company Not Added");
    w->twbBack->click();

    // Removing a company frees a slot: the option comes back on the next option page.
    choose(*w, 2);
    w->cboRemoveDB->setCurrentIndex(indexOf(w->cboRemoveDB, "CO4"));
    // Queued before the click, because removing a company asks Yes or No first.
    vq::test::messageBoxes().answerNext(Answer::Yes);  // remove CO4
    w->twbNext->click();
    EXPECT_EQ(w->m_lngState, frmSetup::SuccessPage);
    // Do Again returns to the option page, where option 0 is enabled again now that slot 4 is
    // free.
    w->twbNext->click();  // Do Again
    EXPECT_TRUE(w->optSetup[0]->isEnabled());
}

TEST(SetupWizard, AddsAUserInTheFirstFreeSlot)
{
    configureCompany(2, "SAMLTD");
    // ANN, BOB and CID take slots 1 to 3, so User4 is the first free slot for DAN.
    configureUsers(2, {{"ANN", "A1", ""}, {"BOB", "B1", ""}, {"CID", "C1", ""}});
    useDemoErp();
    setErpUser("DAN", "DANPWD");

    struct Case {
        bool ownSecurity;
        QString typedPassword;
        bool added;
    };
    // Security off with the right ERP password, security on with the right one, and a wrong ERP
    // password. The first two add DAN, and the third must write nothing.
    const Case cases[] = {{false, "danpwd", true}, {true, "danpwd", true}, {false, "nope", false}};
    for (const Case& c : cases) {
        setSecurityValue("008", c.ownSecurity ? "1" : "0");
        // Rewritten on each round, because the previous round may have left DAN in User4.
        configureUsers(2, {{"ANN", "A1", ""}, {"BOB", "B1", ""}, {"CID", "C1", ""}});
        vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::usersSection(2), "User4", "");
        auto w = openWizard(true);
        choose(*w, 1);
        EXPECT_FALSE(w->txtNewUser->isEnabled()) << "fields wait for a company";
        w->cboDatabase->setCurrentIndex(indexOf(w->cboDatabase, "SAMLTD"));
        EXPECT_TRUE(w->txtNewUser->isEnabled());
        // The Vequant password box is enabled only when security value 008 is "1".
        EXPECT_EQ(w->txtVQPwd->isEnabled(), c.ownSecurity);
        type(w->txtNewUser, "dan");
        type(w->txtNewPWD, c.typedPassword);
        if (c.ownSecurity) type(w->txtVQPwd, "mine");
        w->twbNext->click();
        // A refused add never shows the success label, so comparing it to c.added covers both
        // outcomes.
        EXPECT_EQ(w->lblSuccess[0]->text() == "Success - New User Added", c.added);
        EXPECT_EQ(userValue(2, "User4"), c.added ? "DAN" : "");
        if (!c.added) {
            EXPECT_EQ(w->lblFail[0]->text(), "Failure - User Not Added");
            continue;
        }
        // Letters are upper-cased as they are typed, so "danpwd" comes back as DANPWD and "mine"
        // verifies as MINE.
        EXPECT_EQ(vq::passwords::recover(userValue(2, "Password4")), "DANPWD");
        if (c.ownSecurity) {
            EXPECT_TRUE(vq::passwords::verify("MINE", userValue(2, "VQPwd4")));
        } else {
            // Without security the wizard writes the program password as "", not in any stored
            // form.
            EXPECT_EQ(userValue(2, "VQPwd4"), "");
        }
        EXPECT_EQ(userValue(2, "User1"), "ANN") << "the others stay";
    }
}

TEST(SetupWizard, AFullUserTableIsRefused)
{
    configureCompany(1, "SAMLTD");
    std::vector<ClearUser> nine;
    // Nine users, U1 to U9, make the table that this test expects to be full. TEN is a real ERP
    // user, so only the full table can cause the refusal.
    for (int j = 1; j <= 9; ++j) nine.push_back({"U" + QString::number(j), "P", ""});
    configureUsers(1, nine);
    useDemoErp();
    setErpUser("TEN", "P");

    auto w = openWizard(true);
    choose(*w, 1);
    // Index 0 is SAMLTD, the only company configured here.
    w->cboDatabase->setCurrentIndex(0);
    type(w->txtNewUser, "ten");
    type(w->txtNewPWD, "p");
    w->twbNext->click();
    EXPECT_EQ(w->lblFail[0]->text(), "Failure - User Not Added") << "though the ERP would accept the user";
    EXPECT_EQ(userValue(1, "User9"), "U9");
}

TEST(SetupWizard, RemovingUsersKeepsTheSlotsPacked)
{
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"U1", "P1", "V1"}, {"U2", "P2", "V2"}, {"U3", "P3", "V3"}, {"U4", "P4", "V4"}, {"U5", "P5", "V5"}});
    // The stored forms are captured first, so the checks below show that each stored text moves
    // unchanged with its user.
    const QString password3 = userValue(1, "Password3");
    const QString program5 = userValue(1, "VQPwd5");

    auto w = openWizard(true);
    choose(*w, 3);
    EXPECT_FALSE(w->lstUser->isEnabled());
    w->cboRemoveDB->setCurrentIndex(0);
    ASSERT_EQ(w->lstUser->count(), 5);
    // Choosing the company lists its users, but Next waits until at least one of them is selected.
    EXPECT_FALSE(w->twbNext->isEnabled());
    // Rows 1 and 3 are U2 and U4. With both removed, U3 moves up to slot 2 and U5 to slot 3, and
    // slots 4 and 5 become blank.
    w->lstUser->item(1)->setSelected(true);
    w->lstUser->item(3)->setSelected(true);
    EXPECT_TRUE(w->twbNext->isEnabled());
    w->twbNext->click();
    EXPECT_EQ(w->lblSuccess[0]->text(), "Success - User Removed");

    const QStringList names = {userValue(1, "User1"), userValue(1, "User2"), userValue(1, "User3"),
                               userValue(1, "User4"), userValue(1, "User9")};
    // User9 was never written by the fixture, yet it reads "" afterwards: the wizard wrote blanks
    // over the end of the table, not just over the two slots it emptied.
    EXPECT_EQ(names, (QStringList{"U1", "U3", "U5", "", ""}));
    EXPECT_EQ(userValue(1, "Password2"), password3) << "passwords move with their user";
    EXPECT_EQ(userValue(1, "VQPwd3"), program5);
    EXPECT_EQ(userValue(1, "Password4"), "");
}

TEST(SetupWizard, BackFromTheRemoveUserPageLeavesNoChoice)
{
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"U1", "P1", ""}});
    auto w = openWizard(true);
    choose(*w, 3);
    w->cboRemoveDB->setCurrentIndex(0);
    // Back is clicked without any user selected. It must clear the company choice and the list
    // without asking anything, and keep option 3 checked.
    w->twbBack->click();
    EXPECT_EQ(w->m_lngState, frmSetup::OptionPage);
    EXPECT_EQ(w->cboRemoveDB->currentIndex(), -1);
    EXPECT_EQ(w->lstUser->count(), 0);
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    EXPECT_TRUE(w->optSetup[3]->isChecked()) << "Next leads to the same page again";
    EXPECT_FALSE(w->twbBack->isEnabled());
}

TEST(SetupWizard, RemovingACompanyBlanksItsSlotAndUsers)
{
    configureCompany(1, "FIRST");
    configureCompany(2, "SECOND");
    configureUsers(2, {{"U1", "P1", "V1"}});

    auto w = openWizard(true);
    choose(*w, 2);
    // The user list is hidden on the remove-company page, which shares its company list with the
    // remove-user page.
    EXPECT_FALSE(shown(w->lstUser));
    w->cboRemoveDB->setCurrentIndex(indexOf(w->cboRemoveDB, "SECOND"));
    // The question names what goes; No keeps everything and the page.
    w->twbNext->click();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(vq::test::messageBoxes().last().title, "Remove Company");
    EXPECT_EQ(vq::test::messageBoxes().last().text,
              "Remove the company SECOND from Vequant?\r\n\nIts user U1 is removed with it, with the user's stored "
              "Sage Accpac and Vequant passwords.\r\n\nNothing is changed in Sage Accpac.");
    // Nothing was queued for this first box, so its default answer applied, and the page, slot 2
    // and its user all stay as they were.
    EXPECT_EQ(w->m_lngState, frmSetup::RemoveCompany);
    EXPECT_TRUE(shown(w->fraRemove));
    EXPECT_EQ(value(databaseSection(2), "DB2"), "SECOND");
    EXPECT_EQ(userValue(2, "User1"), "U1");
    vq::test::messageBoxes().answerNext(Answer::Yes);
    w->twbNext->click();
    EXPECT_EQ(w->lblSuccess[0]->text(), "Success - Company Removed");
    EXPECT_EQ(value(databaseSection(2), "DB2"), "");
    // DB2 is blanked but Number stays "2", so the slot stays in the table as a free slot.
    EXPECT_EQ(value(databaseSection(2), "Number"), "2");
    EXPECT_EQ(userValue(2, "User1"), "");
    EXPECT_EQ(userValue(2, "Password1"), "");
    EXPECT_EQ(connectInfo("Configured"), "True") << "a company remains";

    // Do Again, then remove FIRST, the last company left. Its question says it has no other users,
    // and only now does Configured become "False".
    w->twbNext->click();
    choose(*w, 2);
    ASSERT_EQ(w->cboRemoveDB->count(), 1);
    w->cboRemoveDB->setCurrentIndex(0);
    vq::test::messageBoxes().answerNext(Answer::Yes);
    w->twbNext->click();
    EXPECT_TRUE(vq::test::messageBoxes().last().text.contains("It has no users besides ADMIN."));
    EXPECT_EQ(connectInfo("Configured"), "False") << "the last company went";
}

// A company slot whose Number is no slot number (damaged settings) is the company of its slot to
// the wizard: its users can be listed and it can be removed, which repairs the slot.
TEST(SetupWizard, ACompanySlotWhoseNumberIsNoSlotNumberIsTheCompanyOfItsSlot)
{
    // A negative value, zero, a value above ten, a very large value and a non-numeric value are
    // all in slot 2's section, so each must be handled as slot 2.
    for (const char* stored : {"-5", "0", "11", "99999", "X1"}) {
        SCOPED_TRACE(stored);
        vq::test::messageBoxes().clear();
        configureCompany(1, "FIRST");
        configureCompany(2, "SECOND");
        configureUsers(2, {{"U1", "P1", "V1"}});
        // Written after configureCompany, which had stored a proper "2" in Number.
        vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, databaseSection(2), "Number", stored);

        auto w = openWizard(true);
        QApplication::setActiveWindow(w.get());
        choose(*w, 3);  // Remove an existing User
        w->cboRemoveDB->setCurrentIndex(indexOf(w->cboRemoveDB, "SECOND"));
        QStringList users;
        for (int i = 0; i < w->lstUser->count(); ++i) users << w->lstUser->item(i)->text();
        EXPECT_EQ(users, QStringList({"U1"}));
        // Back returns to the option page, so the same wizard can go on to remove the company.
        QTest::mouseClick(w->twbBack, Qt::LeftButton);

        choose(*w, 2);  // Remove an existing Company
        w->cboRemoveDB->setCurrentIndex(indexOf(w->cboRemoveDB, "SECOND"));
        vq::test::messageBoxes().answerNext(Answer::Yes);
        w->twbNext->click();
        EXPECT_EQ(w->lblSuccess[0]->text(), "Success - Company Removed");
        EXPECT_EQ(value(databaseSection(2), "DB2"), "");
        EXPECT_EQ(value(databaseSection(2), "Number"), "2") << "the slot is whole again";
        EXPECT_EQ(value(databaseSection(1), "DB1"), "FIRST");
        EXPECT_EQ(userValue(2, "User1"), "");
        // Only the removal question was shown; the damaged Number raised no message of its own.
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u) << "the question alone";
        EXPECT_EQ(vq::test::messageBoxes().last().title, "Remove Company");
    }
}

TEST(SetupWizard, SecuritySwitchesActAtOnce)
{
    struct Case {
        const char* name;
        QString stored008, stored009, stored010;
        std::function<void(frmSetup&)> act;
        QString expect008, expect009, expect010;
        bool savedPasswordCleared;
    };
    // The first two cases do nothing after opening, so they show what opening alone does to stored
    // combinations: allow-change without security is switched off, and allow-save on clears the
    // saved password.
    const Case cases[] = {
        {"opening with allow-change but no security switches it off", "0", "1", "0", [](frmSetup&) {}, "0", "0", "0",
         false},
        {"opening with allow-save set forgets the saved password", "0", "0", "1", [](frmSetup&) {}, "0", "0", "1", true},
        // The login compares the other password from then on: a remembered one is forgotten.
        {"security off turns allow-change off", "1", "1", "0", [](frmSetup& w) { w.chkSecurity->click(); }, "0", "0",
         "0", true},
        {"security on leaves allow-change off", "0", "0", "0",
         [](frmSetup& w) {
             w.chkSecurity->click();
             EXPECT_TRUE(w.chkAllowChange->isEnabled());
             EXPECT_FALSE(w.chkAllowChange->isChecked());
         },
         "1", "0", "0", true},
        {"allow-save off forgets the saved password", "0", "0", "1",
         [](frmSetup& w) {
             // Written again inside the case just before allow-save is clicked off, so a saved
             // password surely exists when the switch moves.
             vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::settingsSection("ConnectInfo"), "SavedPWD",
                                     "KEPT");
             w.chkAllowSave->click();
         },
         "0", "0", "0", true},
    };
    for (const Case& c : cases) {
        // The whole security key is deleted first, so no value from the previous case carries into
        // the next.
        vq::reg::deleteKey(vq::core::HKEY_LOCAL_MACHINE, vq::core::securityKey());
        setSecurityValue("008", c.stored008);
        setSecurityValue("009", c.stored009);
        setSecurityValue("010", c.stored010);
        // Save "True" and a saved password are written before every case, so each case can show
        // whether the wizard cleared them. Clearing must also set Save to "False".
        vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::settingsSection("ConnectInfo"), "Save", "True");
        vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::settingsSection("ConnectInfo"), "SavedPWD",
                                "SECRET");
        // Opened as unconfigured because no company is set up in this test, yet the switches still
        // act at once.
        auto w = openWizard(false);
        c.act(*w);
        EXPECT_EQ(securityValue("008"), c.expect008) << c.name;
        EXPECT_EQ(securityValue("009"), c.expect009) << c.name;
        EXPECT_EQ(securityValue("010"), c.expect010) << c.name;
        EXPECT_EQ(connectInfo("SavedPWD") == "", c.savedPasswordCleared) << c.name;
        if (c.savedPasswordCleared) {
            EXPECT_EQ(connectInfo("Save"), "False") << c.name;
        }
    }
}

TEST(SetupWizard, ExitAsksFirstExceptOnTheSuccessPage)
{
    configureCompany(1, "SAMLTD");
    auto w = openWizard(true);
    w->twbExit->click();  // the default answer is No
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    const auto& question = vq::test::messageBoxes().last();
    EXPECT_EQ(question.title, "Exit Company Setup");
    EXPECT_EQ(question.text, "Are you sure that you want to exit the Company Setup?");
    EXPECT_EQ(question.defaultAnswer(), Answer::No);
    EXPECT_TRUE(w->isVisible());

    vq::test::messageBoxes().answerNext(Answer::Yes);
    w->twbExit->click();
    EXPECT_FALSE(w->isVisible());

    // A second wizard reaches the success page by removing SAMLTD, and there Exit closes the
    // wizard without asking.
    auto again = openWizard(true);
    choose(*again, 2);
    again->cboRemoveDB->setCurrentIndex(0);
    vq::test::messageBoxes().answerNext(Answer::Yes);  // remove SAMLTD
    again->twbNext->click();
    // Cleared so that only a box shown by Exit itself would be counted.
    vq::test::messageBoxes().clear();
    again->twbExit->click();
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    EXPECT_FALSE(again->isVisible());
}

TEST(SetupWizard, OnTheLastPageReturnFinishesInsteadOfStartingAgain)
{
    useDemoErp();
    auto w = openActiveWizard(false);
    ASSERT_TRUE(w->txtNewDB->hasFocus());
    QTest::keyClicks(w->txtNewDB, "samltd");
    // Tab moves the focus from the ID box to the password box, so the second typing goes into the
    // right field.
    QTest::keyClick(w->txtNewDB, Qt::Key_Tab);
    ASSERT_TRUE(w->txtNewDBPwd->hasFocus());
    QTest::keyClicks(w->txtNewDBPwd, "admin");
    QTest::keyClick(w->txtNewDBPwd, Qt::Key_Return);
    ASSERT_EQ(w->m_lngState, frmSetup::SuccessPage);
    EXPECT_TRUE(w->twbExit->hasFocus()) << "the focus is on Finish";
    // Return on the focused Finish button closes the wizard instead of starting it again the way
    // Do Again would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible()) << "a second Return finished the wizard";
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
    EXPECT_EQ(value(databaseSection(1), "DB1"), "SAMLTD");
}

TEST(SetupWizard, TheAdministratorSetsAUsersProgramPasswordWithoutRemovingTheUser)
{
    configureCompany(1, "SAMINC");
    configureCompany(2, "SAMLTD");
    configureUsers(2, {{"ANN", "ANNERP", ""}, {"BOB", "BOBERP", "BOBVQ"}});
    setSecurityValue("008", "1");
    const QString annErp = userValue(2, "Password1");
    auto w = openActiveWizard(true);
    // The option is picked with Space and Next is pressed with Return, which covers the keyboard
    // path through the page.
    w->optSetup[4]->setFocus();
    QTest::keyClick(w->optSetup[4], Qt::Key_Space);
    EXPECT_EQ(w->optSetup[4]->text(), "Set a User's Vequant Password");
    w->twbNext->setFocus();
    QTest::keyClick(w->twbNext, Qt::Key_Return);
    ASSERT_EQ(w->m_lngState, frmSetup::SetProgramPassword);
    // The user and password fields stay disabled until a company is chosen; the checks after it
    // show that the password also waits for a user.
    EXPECT_FALSE(w->cboPwdUser->isEnabled()) << "the users wait for a company";
    EXPECT_FALSE(w->txtPwdNew->isEnabled());

    chooseWithKeys(*w->cboPwdDatabase, "SAMLTD");
    EXPECT_EQ(listItems(*w->cboPwdUser), (QStringList{"ANN", "BOB"})) << "ADMIN has no program password";
    EXPECT_FALSE(w->txtPwdNew->isEnabled()) << "it waits for a user";
    chooseWithKeys(*w->cboPwdUser, "ANN");
    ASSERT_TRUE(w->txtPwdNew->isEnabled());
    w->txtPwdNew->setFocus();
    QTest::keyClicks(w->txtPwdNew, "  ");
    EXPECT_FALSE(w->twbNext->isEnabled()) << "blanks are no password";
    QTest::keyClicks(w->txtPwdNew, "annvq");
    EXPECT_EQ(w->txtPwdNew->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(w->twbNext->isEnabled()) << "it waits for the password typed again";
    QTest::keyClick(w->txtPwdNew, Qt::Key_Return);
    ASSERT_TRUE(w->txtPwdVerify->hasFocus()) << "Return goes on to Verify";
    EXPECT_EQ(w->txtPwdVerify->echoMode(), QLineEdit::Password);
    // Typed into whatever widget holds the focus, so the test also fails if Return had not moved
    // the focus to Verify.
    QTest::keyClicks(QApplication::focusWidget(), "annvq");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ASSERT_EQ(w->m_lngState, frmSetup::SuccessPage);
    EXPECT_EQ(w->lblSuccess[0]->text(), "Success - Vequant Password Set");
    EXPECT_TRUE(vq::passwords::verify("ANNVQ", userValue(2, "VQPwd1")));
    EXPECT_EQ(userValue(2, "User1"), "ANN") << "the user stays where they were";
    // ANN's stored ERP password is the same text as before, and BOB's program password is
    // untouched.
    EXPECT_EQ(userValue(2, "Password1"), annErp);
    EXPECT_TRUE(vq::passwords::verify("BOBVQ", userValue(2, "VQPwd2")));
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
}

TEST(SetupWizard, AddUserAsksBeforeANewMachineKeyIsMadeOverSealedPasswords)
{
    configureCompany(1, "SAMINC");
    configureCompany(2, "SAMLTD");
    configureUsers(1, {{"ANN", "ANNERP", ""}});  // sealed under the key that is then lost
    // With the machine key file gone, storing DAN's recoverable password needs a new key. The
    // wizard must ask about it once before making one.
    ASSERT_TRUE(QFile::remove(vq::passwords::machineKeyFile()));
    useDemoErp();
    setErpUser("DAN", "DANPWD");
    // No runs first, so the key file is still missing for the Yes round. No adds nothing and makes
    // no key, and Yes adds DAN in User1 of slot 2 and creates the key file.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        vq::test::messageBoxes().clear();
        // Queued before the wizard opens, because the question comes up while Next runs.
        vq::test::messageBoxes().answerNext(answer);
        auto w = openActiveWizard(true);
        choose(*w, 1);
        chooseWithKeys(*w->cboDatabase, "SAMLTD");
        type(w->txtNewUser, "dan");
        type(w->txtNewPWD, "danpwd");
        pressEnter(w->txtNewPWD);
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        EXPECT_EQ(vq::test::messageBoxes().last().title, "Vequant - Machine Key");
        if (answer == Answer::No) {
            EXPECT_EQ(w->lblFail[0]->text(), "Failure - User Not Added");
            EXPECT_TRUE(w->m_strError.contains("No new machine key was made")) << w->m_strError.toStdString();
            EXPECT_FALSE(QFile::exists(vq::passwords::machineKeyFile()));
            EXPECT_EQ(userValue(2, "User1"), "<none>");
        } else {
            EXPECT_EQ(w->lblSuccess[0]->text(), "Success - New User Added");
            EXPECT_TRUE(QFile::exists(vq::passwords::machineKeyFile()));
            EXPECT_EQ(vq::passwords::recover(userValue(2, "Password1")), "DANPWD");
        }
    }
}

}  // namespace

namespace {

// Adding a user writes its three values (name, ERP password, program password) in one
// transaction: another copy of the program sees none of them before all are written, and the
// program ended on the way (here: the store failing after the name) leaves the slot free.
TEST(SetupWizard, AddingAUserIsAllOrNothing)
{
    configureCompany(2, "SAMLTD");
    configureUsers(2, {{"ANN", "A1", ""}});
    setSecurityValue("008", "1");
    useDemoErp();
    setErpUser("DAN", "DANPWD");
    QStringList seenMeanwhile;
    // Called on each store write. At the write of User2 it reads that value through a separate
    // connection, then throws a VbError as if the program had stopped there.
    vq::reg::setWriteObserver([&](vq::reg::HKEY, const QString&, const QString& name) {
        if (name != "User2") return;
        seenMeanwhile << seenByAnotherProgram(vq::core::usersSection(2), "User2");
        throw vq::VbError(75, "The program ended here.");
    });
    auto w = openWizard(true);
    const auto addDan = [&w] {
        choose(*w, 1);
        w->cboDatabase->setCurrentIndex(indexOf(w->cboDatabase, "SAMLTD"));
        type(w->txtNewUser, "dan");
        type(w->txtNewPWD, "danpwd");
        type(w->txtVQPwd, "mine");
        w->twbNext->click();
    };
    addDan();
    // Removed before the checks, so later writes, including the retry below, are not intercepted.
    vq::reg::setWriteObserver(nullptr);
    // Exactly one entry shows that the observer stopped the add at User2 once, and that the other
    // connection saw no User2 at that moment.
    EXPECT_EQ(seenMeanwhile, QStringList{"<none>"}) << "not seen before the whole user is written";
    EXPECT_EQ(w->lblFail[0]->text(), "Failure - User Not Added");
    for (const char* name : {"User2", "Password2", "VQPwd2"}) EXPECT_EQ(userValue(2, name), "<none>") << name;

    // Without the failure the whole user is there.
    w->twbBack->click();  // Try Again
    addDan();
    EXPECT_EQ(w->lblSuccess[0]->text(), "Success - New User Added");
    EXPECT_EQ(seenByAnotherProgram(vq::core::usersSection(2), "User2"), "DAN");
    EXPECT_EQ(vq::passwords::recover(userValue(2, "Password2")), "DANPWD");
    EXPECT_TRUE(vq::passwords::verify("MINE", userValue(2, "VQPwd2")));
}

// A company in a slot already is not added to a second one: the two could not be told apart, and
// removing either would take the users they share. The ERP is not asked.
TEST(SetupWizard, ACompanySetUpAlreadyIsNotAddedAgain)
{
    configureCompany(1, "SAMLTD");
    useDemoErp();
    auto w = openWizard(true);
    choose(*w, 0);
    // "samltd" becomes SAMLTD as it is typed, so it matches the company already in slot 1.
    type(w->txtNewDB, "samltd");
    // A wrong password is typed on purpose. The refusal must come from the duplicate check, before
    // the ERP is asked, as the empty password waits confirm.
    type(w->txtNewDBPwd, "wrong");
    w->twbNext->click();
    EXPECT_EQ(w->m_lngState, frmSetup::FailurePage);
    EXPECT_EQ(w->lblFail[0]->text(), "Failure - Company Not Added");
    EXPECT_EQ(w->m_strError, "Company SAMLTD is set up in Vequant already. Its users are added to it with \"Add a new "
                             "User\".");
    EXPECT_TRUE(vq::test::passwordWaits().empty()) << "no password was tried";
    EXPECT_EQ(value(databaseSection(2), "DB2"), "<none>");

    // Another company still is.
    w->twbBack->click();
    choose(*w, 0);
    type(w->txtNewDB, "saminc");
    type(w->txtNewDBPwd, "admin");
    w->twbNext->click();
    EXPECT_EQ(w->m_lngState, frmSetup::SuccessPage);
    EXPECT_EQ(value(databaseSection(2), "DB2"), "SAMINC");
}

// Do Again starts the wizard again at its options, with the focus on the first one, where the
// next choice is made with the keys.
TEST(SetupWizard, DoAgainPutsTheFocusOnTheOptions)
{
    useDemoErp();
    auto w = openActiveWizard(false);
    QTest::keyClicks(w->txtNewDB, "samltd");
    QTest::keyClick(w->txtNewDB, Qt::Key_Tab);
    QTest::keyClicks(w->txtNewDBPwd, "admin");
    QTest::keyClick(w->txtNewDBPwd, Qt::Key_Return);
    ASSERT_EQ(w->m_lngState, frmSetup::SuccessPage);
    QTest::mouseClick(w->twbNext, Qt::LeftButton);  // Do Again
    ASSERT_EQ(w->m_lngState, frmSetup::OptionPage);
    EXPECT_TRUE(w->optSetup[0]->hasFocus());
    // Down moves the focus from the first option to the second, and Space then checks it, which
    // enables Next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(w->optSetup[1]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w->optSetup[1]->isChecked());
    EXPECT_TRUE(w->twbNext->isEnabled());
}

// Next pressed again while its command still works (the test session signs on) runs it once:
// one company, and the success page stays (a second run would have been Do Again).
TEST(SetupWizard, NextPressedAgainWhileItWorksRunsOnce)
{
    useDemoErp();
    auto w = openWizard(false);
    type(w->txtNewDB, "samltd");
    type(w->txtNewDBPwd, "admin");
    int presses = 0;
    // When DB1 is written, in the middle of Next's command, the observer clicks Next a second
    // time. presses limits this to a single extra click.
    vq::reg::setWriteObserver([&](vq::reg::HKEY, const QString&, const QString& name) {
        if (name == "DB1" && presses++ == 0) QTest::mouseClick(w->twbNext, Qt::LeftButton);
    });
    QTest::mouseClick(w->twbNext, Qt::LeftButton);
    vq::reg::setWriteObserver(nullptr);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(w->m_lngState, frmSetup::SuccessPage);
    // Slot 1 holds SAMLTD, slot 2 is untouched and the page is still the success page, so the
    // second click neither added the company again nor acted as Do Again.
    EXPECT_EQ(value(databaseSection(1), "DB1"), "SAMLTD");
    EXPECT_EQ(value(databaseSection(2), "DB2"), "<none>");
}

}  // namespace

// Two administrators at two screens, each with the wizard open on the same machine folder, click
// Next together: each company is stored in a slot of its own, and a wizard whose slot was taken
// meanwhile says where its company went. The same company from both is stored once; the other
// wizard says why it was not.
TEST(SetupWizardTwoPrograms, NextOnBothWizardsAtOnceStoresBothCompaniesOrSaysWhyNot)
{
    useDemoErp();
    {
        vq::test::LineProgram first("vq_second_wizard", {});
        vq::test::LineProgram second("vq_second_wizard", {});
        // Both processes open while nothing is set up, so each one reads slot 1 as free.
        for (auto* program : {&first, &second}) ASSERT_EQ(program->ask("open"), "ok");
        ASSERT_EQ(first.ask("company SAMLTD ADMIN"), "ok");
        ASSERT_EQ(second.ask("company SAMINC ADMIN"), "ok");
        // Both read the settings when nothing was set up: slot 1 free to each.
        first.send("next");
        second.send("next");
        const QStringList pages = {first.answerLine(), second.answerLine()};
        for (const QString& page : pages) EXPECT_TRUE(page.startsWith("Success - New Company Added")) << page.toStdString();
        const QStringList stored = {seenByAnotherProgram(databaseSection(1), "DB1"),
                                    seenByAnotherProgram(databaseSection(2), "DB2")};
        EXPECT_TRUE(stored.contains("SAMLTD") && stored.contains("SAMINC")) << stored.join(",").toStdString();
        // The one that came second says that its slot was taken meanwhile, and where its company is.
        const QString moved = pages[0].contains("meanwhile") ? pages[0] : pages[1];
        EXPECT_TRUE(moved.contains("Company slot 1 was taken meanwhile by " + stored[0] +
                                   " (another Company Setup); " + stored[1] + " is in slot 2."))
            << pages.join(" // ").toStdString();
        EXPECT_EQ(seenByAnotherProgram(vq::core::settingsSection("ConnectInfo"), "Configured"), "True");
    }

    // Both add OLDLTD: it is stored once, and the other wizard is told why not.
    vq::test::LineProgram first("vq_second_wizard", {});
    vq::test::LineProgram second("vq_second_wizard", {});
    for (auto* program : {&first, &second}) ASSERT_EQ(program->ask("open"), "ok");
    for (auto* program : {&first, &second}) ASSERT_EQ(program->ask("company OLDLTD ADMIN"), "ok");
    first.send("next");
    second.send("next");
    const QStringList pages = {first.answerLine(), second.answerLine()};
    // Exactly one success and one refusal are required, whichever program finishes first.
    EXPECT_EQ(pages.filter("Success - New Company Added").size(), 1) << pages.join(" // ").toStdString();
    const QStringList refused = pages.filter("Failure - Company Not Added");
    ASSERT_EQ(refused.size(), 1) << pages.join(" // ").toStdString();
    EXPECT_TRUE(refused[0].contains("Company OLDLTD is set up in Vequant already")) << refused[0].toStdString();
    EXPECT_EQ(seenByAnotherProgram(databaseSection(3), "DB3"), "OLDLTD");
    for (int n = 4; n <= 10; ++n)
        EXPECT_EQ(seenByAnotherProgram(databaseSection(n), "DB" + QString::number(n)), "<none>") << n;
}

// A wizard left open while another Company Setup removed its company and set the companies up
// again in other slots: a user added through it goes under the slot of the company named, and a
// company that is no longer set up is refused with the reason.
TEST(SetupWizard, AUserAddedThroughAStaleListGoesUnderTheCompanyNamed)
{
    configureCompany(1, "SAMLTD");
    useDemoErp();
    auto stale = openWizard(true);
    choose(*stale, 1);
    stale->cboDatabase->setCurrentIndex(indexOf(stale->cboDatabase, "SAMLTD"));

    // Meanwhile, elsewhere: SAMLTD removed, SAMINC in slot 1, SAMLTD again in slot 2.
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, databaseSection(1), "DB1", "SAMINC");
    configureCompany(2, "SAMLTD");

    type(stale->txtNewUser, "clerk");
    type(stale->txtNewPWD, "clerk");
    stale->twbNext->click();
    EXPECT_EQ(stale->lblSuccess[0]->text(), "Success - New User Added");
    // The user goes under the slot where SAMLTD is stored at the time of the write, not under the
    // slot the page read when it opened.
    EXPECT_EQ(seenByAnotherProgram(vq::core::usersSection(2), "User1"), "CLERK") << "under SAMLTD's slot now";
    EXPECT_EQ(seenByAnotherProgram(vq::core::usersSection(1), "User1"), "<none>") << "nothing under SAMINC";

    // The same name again is refused, in any case of letters; so is a company gone meanwhile.
    stale->twbNext->click();  // Do Again
    choose(*stale, 1);
    stale->cboDatabase->setCurrentIndex(indexOf(stale->cboDatabase, "SAMLTD"));
    // "Clerk" becomes CLERK as it is typed, so it collides with the user that was just added.
    type(stale->txtNewUser, "Clerk");
    type(stale->txtNewPWD, "clerk");
    stale->twbNext->click();
    EXPECT_EQ(stale->lblFail[0]->text(), "Failure - User Not Added");
    EXPECT_TRUE(stale->lblFail[1]->text().startsWith("Error: CLERK is a user of SAMLTD already."))
        << stale->lblFail[1]->text().toStdString();
    EXPECT_EQ(userValue(2, "User2"), "<none>");
    EXPECT_TRUE(vq::test::passwordWaits().empty()) << "refused before any password was tried";

    stale->twbBack->click();  // Try Again
    choose(*stale, 1);
    stale->cboDatabase->setCurrentIndex(indexOf(stale->cboDatabase, "SAMLTD"));
    // DB2 is blanked after SAMLTD is chosen, so the company is set up in no slot at all, and the
    // add must fail with that reason.
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, databaseSection(2), "DB2", "");
    type(stale->txtNewUser, "books");
    type(stale->txtNewPWD, "clerk");
    stale->twbNext->click();
    EXPECT_EQ(stale->lblFail[0]->text(), "Failure - User Not Added");
    EXPECT_TRUE(stale->lblFail[1]->text().contains("Company SAMLTD is no longer set up in Vequant"))
        << stale->lblFail[1]->text().toStdString();
}

// On the remove-user page Next waits for a user to be selected; a user removed meanwhile by
// another Company Setup is not claimed as removed.
TEST(SetupWizard, RemoveUserNeedsASelectedUserAndClaimsOnlyWhatItRemoved)
{
    configureCompany(1, "SAMLTD");
    configureUsers(1, {{"CLERK", "P1", ""}, {"BOOKS", "P2", ""}});
    auto w = openWizard(true);
    QApplication::setActiveWindow(w.get());
    choose(*w, 3);
    w->cboRemoveDB->setCurrentIndex(0);
    ASSERT_EQ(w->lstUser->count(), 2);
    // CLERK clicked twice: selected, then not.
    const QRect clerk = w->lstUser->visualItemRect(w->lstUser->item(0));
    // Clicks go to the list's viewport at the row's center, the way a user's click reaches a list
    // item.
    QTest::mouseClick(w->lstUser->viewport(), Qt::LeftButton, {}, clerk.center());
    EXPECT_TRUE(w->twbNext->isEnabled());
    QTest::mouseClick(w->lstUser->viewport(), Qt::LeftButton, {}, clerk.center());
    EXPECT_TRUE(w->lstUser->selectedItems().isEmpty());
    EXPECT_FALSE(w->twbNext->isEnabled()) << "nothing to remove";

    // BOOKS selected here, but removed meanwhile elsewhere; CLERK selected too.
    QTest::mouseClick(w->lstUser->viewport(), Qt::LeftButton, {}, clerk.center());
    QTest::mouseClick(w->lstUser->viewport(), Qt::LeftButton, {},
                      w->lstUser->visualItemRect(w->lstUser->item(1)).center());
    // BOOKS's slot is blanked after it was selected, as another Company Setup would do it. The
    // page must report BOOKS as removed already, not as removed by this run.
    vq::core::Save_RegValue(vq::core::HKEY_LOCAL_MACHINE, vq::core::usersSection(1), "User2", "");
    w->twbNext->click();
    EXPECT_EQ(w->lblSuccess[0]->text(), "Success - User Removed");
    EXPECT_TRUE(w->lblSuccess[1]->text().startsWith("Removed from SAMLTD: CLERK. BOOKS had been removed already."))
        << w->lblSuccess[1]->text().toStdString();
    EXPECT_EQ(seenByAnotherProgram(vq::core::usersSection(1), "User1"), "");
}

// Ticking "Use Vequant Security." says who cannot sign on then: the users without a Vequant
// password, by company.
TEST(SetupWizard, TurningSecurityOnNamesTheUsersItLocksOut)
{
    configureCompany(1, "SAMLTD");
    configureCompany(2, "SAMINC");
    configureUsers(1, {{"CLERK", "P1", ""}, {"BOOKS", "P2", "B2"}});
    configureUsers(2, {{"ANN", "P3", ""}});
    auto w = openWizard(true);
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty()) << "opening says nothing";
    QTest::mouseClick(w->chkSecurity, Qt::LeftButton, {}, QPoint(8, w->chkSecurity->height() / 2));
    ASSERT_TRUE(w->chkSecurity->isChecked());
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_EQ(vq::test::messageBoxes().last().title, "Vequant Security");
    EXPECT_EQ(vq::test::messageBoxes().last().text,
              "With Vequant Security these users cannot sign on: they have no Vequant password yet.\r\n\n"
              "SAMLTD: CLERK\r\nSAMINC: ANN\r\n\n"
              "Set their passwords with \"Set a User's Vequant Password\", or turn Vequant Security off again.");
    EXPECT_EQ(securityValue("008"), "1");

    // Off and on again with everyone holding a password: nothing to say.
    QTest::mouseClick(w->chkSecurity, Qt::LeftButton, {}, QPoint(8, w->chkSecurity->height() / 2));
    configureUsers(1, {{"CLERK", "P1", "C1"}, {"BOOKS", "P2", "B2"}});
    configureUsers(2, {{"ANN", "P3", "A3"}});
    // Before this click every user has been given a program password, so turning security on again
    // shows no new box, and the count stays at one.
    QTest::mouseClick(w->chkSecurity, Qt::LeftButton, {}, QPoint(8, w->chkSecurity->height() / 2));
    EXPECT_EQ(vq::test::messageBoxes().shown.size(), 1u);
}

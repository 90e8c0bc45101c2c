// Signing on through the login window: the password check, the ERP session, the entry window
// for the company's AR version, the tries, refused connections and the remembered sign-on.

#include "LoginFixture.h"

#include "core/passwords/PasswordScramble.h"
#include "login/EntryWindowOpener.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/site/Site.h"
#include "support/StoreTroubles.h"
#include "platform/runtime/WrongPasswords.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QLabel>
#include <QProgressBar>
#include <functional>

namespace vq::test {
namespace {

using std::chrono::milliseconds;
using core::vqSession;

class SignOnTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        configure({"SAMLTD", "SAMINC", "OLDLTD"});
        addUser(2, 1, "CLERK", "CLERK", "SECRET");
    }
    // Ends the signed-on run so that a next login window starts from a program without session.
    void endRun()
    {
        delete entry54::frmVQ54::current();
        delete entry::frmVQ::current();
        if (vqSession) vqSession->close();
        core::resetGlobals();
        messageBoxes().clear();
    }
    // A user signing on with a typed password under a setting of the program's own security.
    struct SignOnCase {
        const char* ownSecurity;
        const char* user;
        const char* typed;
        bool signsOn;
    };
    // Each case at a fresh login window: signed on as the user, or refused as a wrong password.
    template <std::size_t N>
    void expectSignOns(const char* company, const SignOnCase (&cases)[N])
    {
        for (const SignOnCase& c : cases) {
            SCOPED_TRACE(std::string("security ") + c.ownSecurity + " " + c.user + "/" + c.typed);
            setSecurity(core::security::OwnSecurity, c.ownSecurity);
            openLogin();
            signOn(company, c.user, c.typed);
            if (c.signsOn) {
                EXPECT_TRUE(boxes().empty());
                ASSERT_TRUE(vqSession && vqSession->isOpen());
                EXPECT_EQ(vqSession->userId(), c.user);
            } else {
                EXPECT_EQ(boxTitles(), QStringList({"Warning - Invalid Password"}));
                EXPECT_FALSE(vqSession);
            }
            endRun();
        }
    }
};

TEST_F(SignOnTest, OpensTheSessionAndTheEntryWindowOfTheCompanysArVersion)
{
    configure({"SAMLTD", "SAMINC", "OLDLTD", "OLDLTD"});

    struct Case {
        const char* company;
        int slot;
        const char* version;  // the company's AR version as the ERP lists it
        bool window54;
        const char* caption;
    };
    // OLDLTD is in slots 3 and 4: the chosen entry's slot is the one the entry window gets.
    const Case cases[] = {
        {"SAMLTD", 1, "55A", true, "Vequant: Sample Company Limited - Receipt Entry"},
        {"SAMINC", 2, "54A", true, "Vequant: Sample Company Inc. - Receipt Entry"},
        {"OLDLTD", 3, "53A", false, "Vequant: OLDLTD - Receipt Entry"},
        {"OLDLTD", 4, "", false, "Vequant: OLDLTD - Receipt Entry"},
    };
    xapi::site::Site erp(site->folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " " + c.version);
        erp.setApplicationVersion(c.company, "AR", c.version);
        openLogin();
        login->cboDatabase->setCurrentIndex(c.slot - 1);
        pickUser("ADMIN");
        type("admin");
        clickOK();

        EXPECT_TRUE(boxes().empty());
        EXPECT_TRUE(exitCalls().empty());
        ASSERT_TRUE(vqSession && vqSession->isOpen());
        EXPECT_EQ(vqSession->companyId(), c.company);
        EXPECT_EQ(vqSession->userId(), "ADMIN");
        EXPECT_EQ(core::g_strUserID, "ADMIN");
        EXPECT_EQ(core::g_strARVersion, c.version);
        QMainWindow* entry = c.window54 ? static_cast<QMainWindow*>(entry54::frmVQ54::current())
                                        : static_cast<QMainWindow*>(entry::frmVQ::current());
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->isVisible());
        EXPECT_EQ(entry->windowTitle(), c.caption);
        EXPECT_EQ(c.window54 ? entry54::frmVQ54::current()->m_strDB : entry::frmVQ::current()->m_strDB,
                  QString::number(c.slot));
        EXPECT_FALSE(c.window54 ? entry::frmVQ::current() != nullptr : entry54::frmVQ54::current() != nullptr);
        EXPECT_FALSE(login) << "the login window closes after signing on";
        EXPECT_EQ(connectInfo("Database"), QString::number(c.slot));
        EXPECT_EQ(connectInfo("User"), "0");
        endRun();
    }

    // Closing the entry window ends the program.
    openLogin();
    signOn("SAMINC", "ADMIN", "ADMIN");
    ASSERT_TRUE(entry54::frmVQ54::current());
    entry54::frmVQ54::current()->close();
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_FALSE(vqSession);
}

TEST_F(SignOnTest, ThreeWrongPasswordsEndTheProgramWhateverIsChosenBetween)
{
    openLogin();
    signOn("SAMINC", "ADMIN", "WRONG");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Warning - Invalid Password");
    EXPECT_EQ(boxes()[0].text, "Please enter your password again.");
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Exclamation);
    EXPECT_FALSE(login->twbOK->isEnabled());
    EXPECT_EQ(login->failedTries(), 1);

    // Another user, and then another company, do not give new tries.
    pickUser("CLERK");
    type("ADMIN");  // CLERK's password is CLERK
    clickOK();
    pickCompany("SAMLTD");
    pickUser("ADMIN");
    type("NOTADMIN");
    clickOK();

    ASSERT_EQ(boxTitles(), QStringList({"Warning - Invalid Password", "Warning - Invalid Password",
                                        "Termination - Invalid Password"}));
    EXPECT_EQ(boxes()[2].text, "You have reached the maximum login attempts.\r\n"
                               "Contact your System Administrator to comfirm your password.\r\n\n"
                               "Contact Sorbex if the problem persists. The program will now be terminated.");
    EXPECT_EQ(boxes()[2].icon, ui::Icon::Critical);
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_FALSE(vqSession);
    EXPECT_EQ(connectInfo("Database"), "") << "ending the program saves nothing";
    using std::chrono::milliseconds;
    // Each wrong password was answered only after a wait; each was the first of its user.
    EXPECT_EQ(passwordWaits(), std::vector<milliseconds>({milliseconds(1000), milliseconds(1000), milliseconds(1000)}));
}

TEST_F(SignOnTest, ARefusedConnectionIsReportedWithItsCauseAndEndsTheProgram)
{
    configure({"SAMLTD", "NOSUCH"});
    openLogin();
    signOn("NOSUCH", "ADMIN", "ADMIN");

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Connection Error");
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(boxes()[0].text,
              "Vequant has failed to make a valid connection to NOSUCH.\r\n\n"
              "Company NOSUCH does not exist.\r\n\n"
              "Please make sure that your connection information is correct and that the\r\n"
              "session date is a valid date for you computer.\r\n\n"
              "Please make sure that there is an available IAP user for Vequant.\r\n\n"
              "Contact Sorbex if the problem persists. The program will now be terminated.");
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_FALSE(vqSession) << "the shutdown closes and drops the session";
    EXPECT_FALSE(entry54::frmVQ54::current());
}

TEST_F(SignOnTest, ADamagedCompanyDatabaseIsNamedWithWhatIsWrong)
{
    const QString file = site->databasePath("SAMINC");
    struct Case {
        const char* name;
        qint64 offset;  // where junk overwrites the file
        qint64 count;
        const char* cause;
    };
    const Case cases[] = {
        {"header", 0, 100, "file is not a database"},
        {"table list", 100, 3996, "database disk image is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray sound = fileBytes(file);
        ASSERT_TRUE(damageFile(file, c.offset, c.count));
        openLogin();
        signOn("SAMINC", "ADMIN", "ADMIN");
        ASSERT_EQ(boxTitles(), QStringList({"Connection Error"}));
        EXPECT_TRUE(boxes()[0].text.startsWith("Vequant has failed to make a valid connection to SAMINC.\r\n\n"
                                               "The database of company SAMINC cannot be used: "))
            << boxes()[0].text.toStdString();
        EXPECT_TRUE(boxes()[0].text.contains(c.cause)) << boxes()[0].text.toStdString();
        EXPECT_TRUE(boxes()[0].text.contains(file));
        EXPECT_FALSE(boxes()[0].text.contains("PRAGMA")) << "no statement is shown";
        EXPECT_FALSE(vqSession);
        endRun();
        ui::resetProgramEnding();
        QFile restore(file);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(sound);
    }
}

TEST_F(SignOnTest, EachUserIsCheckedAgainstTheirOwnSlotWhenEarlierSlotsAreEmpty)
{
    xapi::site::Site erp(site->folder());
    erp.addUser("BOB", "", "BOBERP", xapi::site::HashCost::Minimal);
    erp.addUser("CAROL", "", "CAROLERP", xapi::site::HashCost::Minimal);
    // Slot 1 of SAMLTD is empty: BOB (slot 2) and CAROL (slot 3) are the list's rows 1 and 2.
    addUser(1, 2, "BOB", "BOBERP", "BOBVQ");
    addUser(1, 3, "CAROL", "CAROLERP", "CAROLVQ");
    const SignOnCase cases[] = {
        {"0", "CAROL", "CAROLERP", true}, {"0", "CAROL", "BOBERP", false}, {"0", "BOB", "BOBERP", true},
        {"1", "CAROL", "CAROLVQ", true},  {"1", "CAROL", "BOBVQ", false},  {"1", "BOB", "BOBVQ", true},
    };
    expectSignOns("SAMLTD", cases);
}

TEST_F(SignOnTest, AMissingOrOtherMachineKeyIsSaidInsteadOfAWrongPassword)
{
    const QByteArray sealedUnder = test::fileBytes(passwords::machineKeyFile());
    struct Case {
        const char* name;
        QByteArray key;      // the key file's content; null: no key file
        const char* said;    // part of what the box says
    };
    const Case cases[] = {
        {"missing", QByteArray(), "sealed on another machine"},
        {"another key", QByteArray(32, '\x42'), "sealed under another machine key"},
    };
    for (const Case& c : cases)
        for (const char* ownSecurity : {"0", "1"}) {
            SCOPED_TRACE(std::string(c.name) + ", security " + ownSecurity);
            setSecurity(core::security::OwnSecurity, ownSecurity);
            QFile::remove(passwords::machineKeyFile());
            if (!c.key.isNull()) {
                QFile key(passwords::machineKeyFile());
                ASSERT_TRUE(key.open(QIODevice::WriteOnly));
                key.write(c.key);
                key.close();
                key.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            }
            openLogin();
            for (int attempt = 0; attempt < 3; ++attempt) {  // each time it is said, and never counted
                messageBoxes().clear();
                if (attempt == 0) signOn("SAMINC", "CLERK", std::string(ownSecurity) == "1" ? "SECRET" : "CLERK");
                else clickOK();
                ASSERT_EQ(boxTitles(), QStringList({"Vequant Error"}));
                EXPECT_TRUE(boxes()[0].text.contains(c.said)) << boxes()[0].text.toStdString();
                EXPECT_TRUE(boxes()[0].text.contains(passwords::machineKeyFile()));
                EXPECT_TRUE(boxes()[0].text.contains("re-enters them in Company Setup"));
            }
            EXPECT_EQ(login->failedTries(), 0) << "the password was not wrong";
            EXPECT_TRUE(exitCalls().empty());
            EXPECT_FALSE(vqSession);
            EXPECT_EQ(test::fileBytes(passwords::machineKeyFile()), c.key) << "no key was made or changed";
            endRun();
        }
    QFile key(passwords::machineKeyFile());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write(sealedUnder);
}

TEST_F(SignOnTest, ASessionClassThatCannotBeCreatedIsReportedAndTheWindowStays)
{
    com::registerServerLibrary(programFolder() + QStringLiteral("/libvqxapi.so"), true);
    openLogin();
    signOn("SAMLTD", "ADMIN", "ADMIN");

    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Vequant Error");
    EXPECT_TRUE(boxes()[0].text.startsWith("429: ")) << boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes()[0].text.contains("In Procedure: frmLogin.twbOK_Click."));
    EXPECT_TRUE(exitCalls().empty());
    EXPECT_TRUE(login && login->isVisible());
    EXPECT_EQ(login->failedTries(), 0);
}

TEST_F(SignOnTest, SavePasswordRemembersTheSignOnWithoutKeepingThePasswordInClear)
{
    setSecurity(core::security::AllowSave, "1");
    openLogin();
    EXPECT_TRUE(login->mnuFilePassword->isVisible());
    login->mnuFilePassword->trigger();
    signOn("SAMINC", "CLERK", "clerk");
    ASSERT_TRUE(vqSession && vqSession->isOpen());

    EXPECT_EQ(connectInfo("Save"), "True");
    const QString saved = connectInfo("SavedPWD");
    EXPECT_TRUE(saved.startsWith("$vq2e$")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("CLERK"));
    EXPECT_EQ(passwords::recover(saved, passwords::LegacyForm::Clear), "CLERK");
    endRun();

    // The next start offers the same company, user and password, ready to sign on.
    openLogin();
    EXPECT_EQ(login->cboDatabase->currentText(), "SAMINC");
    EXPECT_EQ(login->cboUser->currentText(), "CLERK");
    EXPECT_EQ(login->txtPassword->text(), "CLERK");
    EXPECT_TRUE(login->mnuFilePassword->isChecked());
    EXPECT_TRUE(login->twbOK->isEnabled());

    // Signing on without the check mark forgets the password.
    login->mnuFilePassword->trigger();
    clickOK();
    ASSERT_TRUE(vqSession && vqSession->isOpen());
    EXPECT_EQ(connectInfo("Save"), "False");
    EXPECT_EQ(connectInfo("SavedPWD"), "");
}

// While the session opens, another program (a second connection to the store stands for it)
// sets CLERK's password, or removes CLERK and adds him again: the password typed is not
// remembered, which would spend a try at the next start; the clerk's wish to have it remembered
// is kept. Left as it was, the password is remembered.
TEST_F(SignOnTest, APasswordChangedWhileTheSessionOpensIsNotRemembered)
{
    struct Case {
        const char* meanwhile;
        std::function<void()> change;
        QString remembered;
    };
    const Case cases[] = {
        {"nothing", [] {}, "CLERK"},
        {"CLERK's password set", [] { addUser(2, 1, "CLERK", "ADMINSET", "SECRET"); }, ""},
        {"CLERK removed and added again", [] {
             addUser(2, 1, "", "", "", true);
             addUser(2, 1, "CLERK", "CLERK", "SECRET");
         },
         ""},
    };
    setSecurity(core::security::AllowSave, "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        core::setEntryWindowOpener([&](core::EntryWindowKind, const QString&) { c.change(); });
        openLogin();
        login->mnuFilePassword->trigger();
        ASSERT_TRUE(login->mnuFilePassword->isChecked());
        signOn("SAMINC", "CLERK", "clerk");
        ASSERT_TRUE(vqSession && vqSession->isOpen());
        EXPECT_FALSE(login) << "signed on";
        EXPECT_EQ(connectInfo("Save"), "True");
        EXPECT_EQ(passwords::recover(connectInfo("SavedPWD"), passwords::LegacyForm::Clear), c.remembered);
        endRun();
        addUser(2, 1, "CLERK", "CLERK", "SECRET");
        setConnectInfo("SavedPWD", "");
        setConnectInfo("Save", "False");
    }
    app::openEntryWindowsOnSignOn();
}

TEST_F(SignOnTest, APasswordRememberedInClearByAnOlderVersionIsOfferedAndRewritten)
{
    setSecurity(core::security::AllowSave, "1");
    setConnectInfo("Database", "2");
    setConnectInfo("User", "1");
    setConnectInfo("Save", "True");
    setConnectInfo("SavedPWD", "CLERK");
    openLogin();
    EXPECT_EQ(login->txtPassword->text(), "CLERK");
    clickOK();
    ASSERT_TRUE(vqSession && vqSession->isOpen());
    EXPECT_TRUE(connectInfo("SavedPWD").startsWith("$vq2e$"));
}

// With the program's own security on, every user but ADMIN types the program password and the
// session is opened with that user's stored ERP password.
TEST_F(SignOnTest, OwnSecurityDecidesWhichPasswordIsTyped)
{
    addUser(2, 2, "NOPWD", "CLERK", "");
    const SignOnCase cases[] = {
        {"0", "CLERK", "CLERK", true},   {"0", "CLERK", "SECRET", false}, {"0", "ADMIN", "ADMIN", true},
        {"1", "CLERK", "SECRET", true},  {"1", "CLERK", "CLERK", false},  {"1", "ADMIN", "ADMIN", true},
        {"1", "ADMIN", "SECRET", false},
    };
    expectSignOns("SAMINC", cases);
}

TEST_F(SignOnTest, AUserWithoutAProgramPasswordIsToldWhoCanSetOneWithoutLosingATry)
{
    addUser(2, 2, "NOPWD", "CLERK", "");
    setSecurity(core::security::OwnSecurity, "1");
    openLogin();
    for (const char* typed : {"CLERK", "", "ANYTHING"}) {
        SCOPED_TRACE(typed);
        messageBoxes().clear();
        pickCompany("SAMINC");
        pickUser("NOPWD");
        login->txtPassword->clear();
        type(*typed ? typed : "X");
        clickOK();
        ASSERT_EQ(boxTitles(), QStringList({"Vequant - No Password"}));
        EXPECT_EQ(boxes()[0].text, "NOPWD does not have a Vequant password yet.\r\n"
                                   "Only the administrator can set it: in Company Setup, "
                                   "\"Set a User's Vequant Password\".");
        EXPECT_EQ(boxes()[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(login->failedTries(), 0);
        EXPECT_FALSE(vqSession);
    }
    EXPECT_TRUE(exitCalls().empty());
    EXPECT_TRUE(passwordWaits().empty()) << "no password was wrong";
}

TEST_F(SignOnTest, PasswordsStoredInTheOlderFormAreRewrittenAfterASuccessfulCheck)
{
    setSecurity(core::security::OwnSecurity, "1");
    QString admin = "ADMIN", erp = "CLERK", program = "SECRET";
    setSecurity(core::security::AdminPassword, passwords::Scramble_Password(admin));
    addUser(2, 1, "CLERK", passwords::Scramble_Password(erp), passwords::Scramble_Password(program), true);
    const QString oldErp = userValue(2, "Password1");

    openLogin();
    signOn("SAMINC", "CLERK", "SECRET");
    ASSERT_TRUE(vqSession && vqSession->isOpen());
    const QString newProgram = userValue(2, "VQPwd1");
    const QString newErp = userValue(2, "Password1");
    EXPECT_TRUE(newProgram.startsWith("$vq2h$")) << newProgram.toStdString();
    EXPECT_TRUE(passwords::verify("SECRET", newProgram));
    EXPECT_TRUE(newErp.startsWith("$vq2e$")) << newErp.toStdString();
    EXPECT_EQ(passwords::recover(newErp), "CLERK");
    EXPECT_NE(newErp, oldErp);
    endRun();

    // A wrong ADMIN password rewrites nothing; the right one turns the stored value into a hash.
    const QString oldAdmin = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), "007", "");
    openLogin();
    signOn("SAMINC", "ADMIN", "ADMIM");
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), "007", ""), oldAdmin);
    type("ADMIN");
    clickOK();
    ASSERT_TRUE(vqSession && vqSession->isOpen());
    const QString newAdmin = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), "007", "");
    EXPECT_TRUE(newAdmin.startsWith("$vq2h$"));
    EXPECT_TRUE(passwords::verify("ADMIN", newAdmin));
}

// A double click as the window system delivers it: a click, then a double-click event and the
// release that ends it.
void doubleClick(QWidget& button)
{
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
}

// OK pressed again while the sign-on still works signs on once: a double click, Return twice, or
// a press that reaches the window while the entry window opens. One session, the entry window
// opened once, the login window closed once.
TEST_F(SignOnTest, ASecondPressOfOKWhileTheFirstWorksSignsOnOnce)
{
    struct Way {
        const char* name;
        std::function<void(core::frmLogin&)> press;
        bool againWhileOpening;
    };
    const Way ways[] = {
        {"double click", [](core::frmLogin& w) { doubleClick(*w.twbOK); }, false},
        {"Return twice",
         [](core::frmLogin& w) {
             QTest::keyClick(w.txtPassword, Qt::Key_Return);
             QTest::keyClick(w.txtPassword, Qt::Key_Return);
         },
         false},
        {"a click while opening", [](core::frmLogin& w) { QTest::mouseClick(w.twbOK, Qt::LeftButton); }, true},
        {"Return while opening", [](core::frmLogin& w) { QTest::keyClick(w.txtPassword, Qt::Key_Return); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        int opened = 0;
        core::setEntryWindowOpener([&](core::EntryWindowKind, const QString&) {
            ++opened;
            if (way.againWhileOpening && login) way.press(*login);  // the clerk presses again meanwhile
        });
        openLogin();
        pickCompany("SAMINC");
        pickUser("CLERK");
        login->txtPassword->setFocus();
        type("CLERK");
        way.press(*login);
        settle();
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(boxes().empty());
        ASSERT_TRUE(vqSession && vqSession->isOpen());
        EXPECT_EQ(vqSession->userId(), "CLERK");
        EXPECT_FALSE(login) << "the login window closes after signing on";
        endRun();
    }
    app::openEntryWindowsOnSignOn();
    // With the program's own entry window: one window, the clerk in it.
    openLogin();
    pickCompany("SAMINC");
    pickUser("CLERK");
    type("CLERK");
    doubleClick(*login->twbOK);
    settle();
    ASSERT_TRUE(entry54::frmVQ54::current());
    EXPECT_TRUE(entry54::frmVQ54::current()->isVisible());
    int entryWindows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<entry54::frmVQ54*>(w) && w->isVisible()) ++entryWindows;
    EXPECT_EQ(entryWindows, 1);
    EXPECT_FALSE(login);
}

// A stored password that is damaged is said as such, with who stores it again; it is no wrong
// password and spends no try.
TEST_F(SignOnTest, ADamagedStoredPasswordIsToldAndSpendsNoTry)
{
    struct Case {
        const char* what;
        const char* ownSecurity;
        const char* user;
        const char* value;  // the setting that is damaged
        const char* text;
    };
    const Case cases[] = {
        {"ERP password cut", "0", "CLERK", "Password1",
         "The stored password of CLERK cannot be read: it is damaged.\r\n"
         "The administrator removes CLERK in Company Setup and adds the user again."},
        {"program password hash cut", "1", "CLERK", "VQPwd1",
         "The stored Vequant password of CLERK cannot be read: it is damaged.\r\n"
         "Only the administrator can set it again: in Company Setup, \"Set a User's Vequant Password\"."},
        {"ADMIN password hash cut", "0", "ADMIN", "007",
         "The stored ADMIN password cannot be read: it is damaged.\r\n"
         "Company Setup (File menu) asks for the ADMIN password, has Sage Accpac check it and stores it again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addUser(2, 1, "CLERK", "CLERK", "SECRET");
        setSecurity(core::security::AdminPassword, passwords::storeComparable("ADMIN"));
        setSecurity(core::security::OwnSecurity, c.ownSecurity);
        const bool admin = std::string(c.value) == "007";
        const QString key = admin ? core::securityKey() : core::usersSection(2);
        const QString sound = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, key, c.value, "");
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, key, c.value, sound.left(sound.size() / 2));
        openLogin();
        signOn("SAMINC", c.user, admin ? "ADMIN" : std::string(c.ownSecurity) == "1" ? "SECRET" : "CLERK");
        ASSERT_EQ(boxTitles(), QStringList({"Vequant - Damaged Password"}));
        EXPECT_EQ(boxes()[0].text, QString(c.text) + "\r\n\nThis was not counted as a wrong password.");
        EXPECT_EQ(boxes()[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(login->failedTries(), 0);
        EXPECT_TRUE(passwordWaits().empty());
        EXPECT_FALSE(vqSession);
        EXPECT_TRUE(login->txtPassword->hasFocus());
        endRun();
    }
}

}  // namespace
}  // namespace vq::test

namespace vq::test {
namespace {

// The first sign-on to a company whose database was made before the search index builds the
// index: the login window says what it is doing and how far it is, OK stays off and a press of it
// does nothing; then the entry window opens. The next sign-on finds the index and shows nothing
// of it.
TEST_F(SignOnTest, BuildingTheSearchIndexAtSignOnShowsHowFarItIsWithOKOff)
{
    // A database made before the index carries an older stamp.
    xapi::sql::Database(site->databasePath("SAMINC"), xapi::sql::Database::Mode::ReadWrite).exec("PRAGMA user_version = 0");
    struct Seen {
        int value;
        QString text;
        bool shown;
        bool okEnabled;
    };
    int opened = 0;
    core::setEntryWindowOpener([&](core::EntryWindowKind, const QString&) { ++opened; });
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first sign-on" : "next sign-on");
        openLogin();
        std::vector<Seen> seen;
        QObject::connect(login->prgSignOn, &QProgressBar::valueChanged, login, [&](int value) {
            seen.push_back({value, login->lblSignOnStep->text(), login->prgSignOn->isVisible() && login->lblSignOnStep->isVisible(),
                            login->twbOK->isEnabled()});
            QTest::mouseClick(login->twbOK, Qt::LeftButton);  // the clerk presses OK meanwhile
            QTest::keyClick(login->txtPassword, Qt::Key_Return);
        });
        signOn("SAMINC", "ADMIN", "ADMIN");
        EXPECT_TRUE(boxes().empty());
        ASSERT_TRUE(vqSession && vqSession->isOpen());
        EXPECT_EQ(opened, first ? 1 : 2) << "one sign-on for the presses";
        if (!first) {
            EXPECT_TRUE(seen.empty()) << "no index is built";
            break;
        }
        ASSERT_GE(seen.size(), 3u) << "the start, some way along and the end";
        EXPECT_EQ(seen.front().value, 0);
        EXPECT_EQ(seen.back().value, 100);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0) {
                EXPECT_GT(seen[i].value, seen[i - 1].value);
            }
            EXPECT_EQ(seen[i].text, QString("Building the search index: %1%").arg(seen[i].value));
            EXPECT_TRUE(seen[i].shown);
            EXPECT_FALSE(seen[i].okEnabled);
        }
        if (login) {
            EXPECT_FALSE(login->prgSignOn->isVisible());
            EXPECT_FALSE(login->lblSignOnStep->isVisible());
        }
        endRun();
    }
}


// The count of wrong passwords as the clerk meets it at the login window.
class SignOnCountTest : public SignOnTest {
protected:
    static QString countFile() { return machinePath(QStringLiteral("wrong-passwords")); }
    static void writeCountFile(const QByteArray& text)
    {
        QFile f(countFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // The line under the buttons that says what the sign-on waits for.
    const QLabel& waitLine() const { return *login->findChild<QLabel*>("lblWait"); }
    // What the window showed while each wait was spent, and whether the whole text was seen.
    std::vector<QString> waitNotices;
    void noteWaitNotices()
    {
        setPasswordWait([this](std::chrono::milliseconds) {
            const QLabel& line = waitLine();
            waitNotices.push_back(line.isVisible() ? line.text() : QString("(nothing)"));
            // No word below the window's edge.
            const QRect inWindow(line.mapTo(login.data(), QPoint(0, 0)), line.size());
            EXPECT_LE(line.heightForWidth(line.width()), line.height()) << line.text().toStdString();
            EXPECT_TRUE(login->rect().contains(inWindow)) << line.text().toStdString();
        });
    }
};

TEST_F(SignOnCountTest, DuringAWaitTheWindowSaysItWaitsAndHowLong)
{
    openLogin();
    const QSize ownSize = login->size();
    noteWaitNotices();
    signOn("SAMINC", "CLERK", "WRONG");
    EXPECT_EQ(waitNotices, std::vector<QString>({"Wrong password: the answer comes in 1 s."}));
    EXPECT_FALSE(waitLine().isVisible()) << "gone with the wait";
    EXPECT_EQ(login->size(), ownSize) << "the window has its own size again";

    // Another program's wrong password, 3 s ago its wait set: this check waits for its turn.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    writeCountFile("2 " + QByteArray::number(now) + " " + QByteArray::number(now + 3000) + " 99999\n");
    login->txtPassword->selectAll();
    type("CLERK");
    clickOK();
    ASSERT_EQ(waitNotices.size(), 2u);
    EXPECT_TRUE(waitNotices[1] == "Wrong passwords were typed here lately: the password is checked in 3 s." ||
                waitNotices[1] == "Wrong passwords were typed here lately: the password is checked in 2 s.")
        << waitNotices[1].toStdString();
    ASSERT_TRUE(vqSession && vqSession->isOpen());
}

TEST_F(SignOnCountTest, ASuccessfulSignOnClearsTheUsersCountAndSetupSlipsDoNotCount)
{
    // Slips at the setup library's prompts count under their own accounts.
    for (int i = 0; i < 4; ++i) noteWrongPassword("frmAdmin", "Company Setup: frmAdmin");
    for (int i = 0; i < 2; ++i) noteWrongPassword("frmPassword", "Company Setup: frmPassword");
    forgetWrongPasswords();  // the setup ran in another program
    setPasswordCheckerId(2);
    openLogin();
    const std::size_t waitsBefore = passwordWaits().size();
    signOn("SAMINC", "CLERK", "WRONG");
    // The check waits for its turn after the other program's slips; the clerk's first wrong
    // password is answered 1 s after the check asked, or at its turn when that came later.
    ASSERT_EQ(passwordWaits().size() - waitsBefore, passwordWaits()[waitsBefore] < milliseconds(1000) ? 2u : 1u);
    milliseconds inAll(0);
    for (std::size_t i = waitsBefore; i < passwordWaits().size(); ++i) inAll += passwordWaits()[i];
    EXPECT_EQ(inAll, std::max(milliseconds(1000), passwordWaits()[waitsBefore])) << "the clerk's first wrong password";
    login->txtPassword->selectAll();
    type("CLERK");
    clickOK();
    ASSERT_TRUE(vqSession && vqSession->isOpen());
    endRun();

    // The next program: the clerk's slip is the first again.
    forgetWrongPasswords();
    setPasswordCheckerId(3);
    const std::size_t before = passwordWaits().size();
    openLogin();
    signOn("SAMINC", "CLERK", "WRONG");
    ASSERT_EQ(passwordWaits().size(), before + 1) << "no turn to wait for: the sign-on gave its turn back";
    EXPECT_EQ(passwordWaits().back(), milliseconds(1000));
}

// Seven other programs guess ADMIN's password and hold every turn of the machine: the clerk, with
// no wrong tries, signs on (at most the longest wait later), and the guessers gain no turn by it.
TEST_F(SignOnCountTest, AClerkWithNoWrongTriesSignsOnWhileAnotherUsersPasswordIsGuessed)
{
    const QString guessed = signOnAccount("SAMINC", "ADMIN");
    int refused = 0;
    for (int i = 0; i < 7; ++i) {
        setPasswordCheckerId(1000 + i);
        if (!awaitPasswordTurn(guessed).isEmpty()) ++refused;
    }
    ASSERT_EQ(refused, 3) << "four guesses checked, the others refused";
    setPasswordCheckerId(2);
    openLogin();
    noteWaitNotices();
    signOn("SAMINC", "CLERK", "CLERK");
    EXPECT_TRUE(boxes().empty()) << boxes().front().text.toStdString();
    ASSERT_TRUE(vqSession && vqSession->isOpen()) << "signed on";
    ASSERT_EQ(waitNotices.size(), 1u);
    EXPECT_TRUE(waitNotices[0] == "Wrong passwords were typed here lately: the password is checked in 10 s." ||
                waitNotices[0] == "Wrong passwords were typed here lately: the password is checked in 9 s.")
        << waitNotices[0].toStdString();
    setPasswordCheckerId(1100);
    EXPECT_TRUE(awaitPasswordTurn(guessed).startsWith("Too many passwords")) << "the guessers' turns as they were";
}

TEST_F(SignOnCountTest, ACountFileDatedInTheFutureWaitsNoLongerThanTheRule)
{
    // The clock was set back an hour after a wrong password: as written, the next check would
    // wait an hour.
    const qint64 hourAhead = QDateTime::currentMSecsSinceEpoch() + 3600 * 1000;
    writeCountFile("2 " + QByteArray::number(hourAhead) + " " + QByteArray::number(hourAhead + 2000) +
                   " 99999\n1 " + QByteArray::number(hourAhead) + " SAMINC%2FCLERK\n");
    openLogin();
    signOn("SAMINC", "CLERK", "CLERK");
    ASSERT_EQ(passwordWaits().size(), 1u);
    EXPECT_LE(passwordWaits()[0], milliseconds(2000));
    ASSERT_TRUE(vqSession && vqSession->isOpen());
}

TEST_F(SignOnCountTest, ACountFileLockedElsewhereIsSaidAndSpendsNoTry)
{
    writeCountFile("");
    const int held = ::open(QFile::encodeName(countFile()).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    setPasswordCountLockWait(milliseconds(100));
    openLogin();
    signOn("SAMINC", "CLERK", "CLERK");
    ASSERT_EQ(boxTitles(), QStringList({"Vequant - Password Not Checked"}));
    EXPECT_TRUE(boxes()[0].text.contains("is locked by another program")) << boxes()[0].text.toStdString();
    EXPECT_EQ(login->failedTries(), 0);
    EXPECT_FALSE(vqSession);
    ::close(held);
    clickOK();
    ASSERT_TRUE(vqSession && vqSession->isOpen()) << "free again";
}

// The password is checked against the settings as they are now: another program's Company Setup
// may have changed them since the lists were read.
TEST_F(SignOnCountTest, ThePasswordIsCheckedAgainstTheUsersAsStoredNow)
{
    openLogin();
    pickCompany("SAMINC");
    pickUser("CLERK");
    // Meanwhile CLERK's password was stored anew (the ERP's password changed with it).
    xapi::site::Site(site->folder()).setPassword("CLERK", "NEWPWD", xapi::site::HashCost::Minimal);
    addUser(2, 1, "CLERK", "NEWPWD", "");
    type("CLERK");
    clickOK();
    EXPECT_EQ(boxTitles(), QStringList({"Warning - Invalid Password"})) << "the old password is no more";
    login->txtPassword->selectAll();
    type("NEWPWD");
    clickOK();
    ASSERT_TRUE(vqSession && vqSession->isOpen());
    endRun();

    // A user removed meanwhile is said, and the lists are read again.
    openLogin();
    pickCompany("SAMINC");
    pickUser("CLERK");
    addUser(2, 1, "", "", "", true);
    type("NEWPWD");
    clickOK();
    ASSERT_EQ(boxTitles(), QStringList({"Vequant - Login"}));
    EXPECT_TRUE(boxes()[0].text.startsWith("CLERK is no longer a user of SAMINC in Vequant")) << boxes()[0].text.toStdString();
    EXPECT_EQ(listItems(*login->cboUser), QStringList({"ADMIN"}));
    EXPECT_EQ(login->failedTries(), 0);
    EXPECT_FALSE(vqSession);
}

}  // namespace
}  // namespace vq::test

namespace vq::test {
namespace {

// After "... is no longer a user of ...", the login chooses nothing for the clerk that the clerk
// did not choose: the company only when it is still set up, never a user, so that a password
// typed again signs on to no other company.
TEST_F(SignOnCountTest, AUserGoneMeanwhileLeavesTheChoiceToTheClerk)
{
    openLogin();
    pickCompany("SAMINC");
    pickUser("CLERK");
    // Meanwhile another Company Setup removed SAMINC and set up OLDLTD in its slot, with a CLERK.
    configure({"SAMLTD", "OLDLTD", ""});
    addUser(2, 1, "CLERK", "CLERK", "");
    type("CLERK");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    ASSERT_EQ(boxTitles(), QStringList({"Vequant - Login"}));
    EXPECT_TRUE(boxes()[0].text.endsWith("The lists are read again; choose the company and the user."))
        << boxes()[0].text.toStdString();
    EXPECT_EQ(login->cboDatabase->currentIndex(), -1) << login->cboDatabase->currentText().toStdString();
    EXPECT_EQ(login->cboUser->currentIndex(), -1);
    EXPECT_EQ(login->txtPassword->text(), "");
    EXPECT_TRUE(login->cboDatabase->hasFocus());
    // The clerk types the password again and presses Return: no sign-on to OLDLTD.
    login->txtPassword->setFocus();
    type("CLERK");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    EXPECT_FALSE(vqSession);
    EXPECT_EQ(login->failedTries(), 0);

    // Only the user gone: the company stays chosen, the user is left to the clerk.
    messageBoxes().clear();
    addUser(2, 2, "BOOKS", "BOOKS", "");
    openLogin();
    pickCompany("OLDLTD");
    pickUser("BOOKS");
    addUser(2, 2, "", "", "", true);
    type("BOOKS");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    settle();
    ASSERT_EQ(boxTitles(), QStringList({"Vequant - Login"}));
    EXPECT_TRUE(boxes()[0].text.endsWith("The lists are read again; choose the user.")) << boxes()[0].text.toStdString();
    EXPECT_EQ(login->cboDatabase->currentText(), "OLDLTD");
    EXPECT_EQ(login->cboUser->currentIndex(), -1);
    EXPECT_EQ(listItems(*login->cboUser), QStringList({"ADMIN", "CLERK"}));
    EXPECT_TRUE(login->cboUser->hasFocus());
    EXPECT_FALSE(login->twbOK->isEnabled());
}

// The login's password box, each way a password reaches it, against the stored hashes: the case
// the text arrives in is no matter, and no try is spent.
TEST_F(SignOnTest, APasswordPastedOrTypedInAnyCaseSignsOnWithoutSpendingATry)
{
    addUser(2, 2, "ANNA", "CLERK", QString::fromUtf8("BÄR"));
    xapi::site::Site(site->folder()).addUser("ANNA", "", "CLERK", xapi::site::HashCost::Minimal);
    struct Case {
        const char* name;
        const char* security;
        QString user, text;
        bool pasted;
    };
    const Case cases[] = {
        {"ADMIN pasted in lower case", "0", "ADMIN", "admin", true},
        {"program password pasted in lower case", "1", "CLERK", "secret", true},
        {"program password pasted in mixed case", "1", "CLERK", "SeCrEt", true},
        {"ERP password pasted in lower case", "0", "CLERK", "clerk", true},
        {"a-umlaut typed without Caps Lock", "1", "ANNA", QString::fromUtf8("bär"), false},
        {"a-umlaut pasted", "1", "ANNA", QString::fromUtf8("bär"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSecurity(core::security::OwnSecurity, c.security);
        openLogin();
        pickCompany("SAMINC");
        pickUser(c.user);
        login->txtPassword->setFocus();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(c.text);
            QTest::keyClick(login->txtPassword, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (const QChar ch : c.text) {
                const auto key = Qt::Key(ch.toUpper().unicode());
                QTest::sendKeyEvent(QTest::Press, login->txtPassword, key, QString(ch), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, login->txtPassword, key, QString(ch), Qt::NoModifier);
            }
        }
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        settle();
        EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
        ASSERT_TRUE(vqSession && vqSession->isOpen());
        EXPECT_TRUE(passwordWaits().empty()) << "no try spent";
        endRun();
    }
}

}  // namespace
}  // namespace vq::test

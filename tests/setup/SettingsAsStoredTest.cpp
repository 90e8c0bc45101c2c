// The login and Change Password decide from the settings as stored when they decide, beside
// another program's Company Setup on the same machine folder. One table: each change the other
// program makes, against what an open login then offers and decides at OK, and what an open
// Change Password (its old password checked before the change) then writes; the settings store
// is read back after each.

#include "login/LoginFixture.h"

#include "platform/ui/Modal.h"
#include "platform/xapi/site/Site.h"
#include "support/LineProgram.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace vq::test {
namespace {

using xapi::site::HashCost;

class SettingsAsStored : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        installServerLibraries();  // the setup library too
        xapi::site::Site erp(site->folder());
        erp.addUser("BOB", "", "BOBERP", HashCost::Minimal);
        erp.addUser("DAN", "", "DANPWD", HashCost::Minimal);
    }
    void endRun()
    {
        delete entry54::frmVQ54::current();
        delete entry::frmVQ::current();
        if (core::vqSession) core::vqSession->close();
        core::resetGlobals();
    }
    // SAMLTD with CLERK (ERP password CLERK, Vequant password CLERKVQ) and BOB (no Vequant
    // password), the switches as given, and CLERK's last sign-on remembered with `remembered`.
    void settingsBefore(const char* security, const char* allowChange, const char* allowSave, const QString& remembered)
    {
        // (The hashes are made once: each takes its time.)
        static const QString adminHash = passwords::storeComparable("ADMIN");
        static const QString clerkHash = passwords::storeComparable("CLERKVQ");
        configure({"SAMLTD"});
        setSecurity(core::security::AdminPassword, adminHash);
        for (int j = 1; j <= 9; ++j) addUser(1, j, "", "", "", true);
        addUser(1, 1, "CLERK", passwords::storeRecoverable("CLERK"), clerkHash, true);
        addUser(1, 2, "BOB", passwords::storeRecoverable("BOBERP"), "", true);
        setSecurity(core::security::OwnSecurity, security);
        setSecurity(core::security::AllowChange, allowChange);
        setSecurity(core::security::AllowSave, allowSave);
        setConnectInfo("Database", "1");
        setConnectInfo("User", "1");
        setConnectInfo("Save", "True");
        setConnectInfo("SavedPWD", remembered.isEmpty() ? QString() : passwords::storeRecoverable(remembered));
        xapi::site::Site(site->folder()).setPassword("CLERK", "CLERK", HashCost::Minimal);
    }
    // The other program's Company Setup, opened as after its gate, does `lines`.
    static void otherProgramDoes(LineProgram& other, const QStringList& lines)
    {
        ASSERT_EQ(other.ask("open configured"), "ok");
        for (const QString& line : lines) {
            const QString answer = other.ask(line);
            EXPECT_FALSE(answer.startsWith("Failure") || answer.startsWith("unknown") || answer.startsWith("no wizard"))
                << line.toStdString() << ": " << answer.toStdString();
        }
    }
    // What the File menu offers as the clerk opens it (Alt+F): Save Password, Change Password.
    std::pair<bool, bool> fileMenuOffers()
    {
        login->activateWindow();
        QApplication::setActiveWindow(login.data());
        QTest::keyClick(login.data(), Qt::Key_F, Qt::AltModifier);
        settle();
        QWidget* menu = QApplication::activePopupWidget();
        EXPECT_TRUE(menu) << "the File menu opened";
        const std::pair<bool, bool> offers{login->mnuFilePassword->isVisible(), login->mnuFileChange->isVisible()};
        if (menu) QTest::keyClick(menu, Qt::Key_Escape);
        settle();
        return offers;
    }
    static QString security(const QString& name)
    {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), name, "<none>");
    }
    // A user's stored passwords, found by name: the Vequant password's stored form and the ERP
    // password; both "" when the company has no such user.
    static std::pair<QString, QString> storedPasswordsOf(const QString& name)
    {
        for (int j = 1; j <= 9; ++j)
            if (userValue(1, QString("User%1").arg(j)) == name)
                return {userValue(1, QString("VQPwd%1").arg(j)), passwords::recover(userValue(1, QString("Password%1").arg(j)))};
        return {};
    }
    static QString rememberedNow()
    {
        return passwords::recover(connectInfo("SavedPWD"), passwords::LegacyForm::Clear);
    }
};

// A Vequant password, or none.
bool vequantPasswordIs(const QString& stored, const QString& clear)
{
    return clear.isEmpty() ? stored.isEmpty() : passwords::verify(clear, stored);
}

TEST_F(SettingsAsStored, EachChangeOfAnotherCompanySetupAgainstAnOpenLoginAndAnOpenChangePassword)
{
    struct Row {
        const char* change;
        const char *security, *allowChange, *allowSave;  // stored before
        QString remembered;                              // CLERK's remembered password before
        QStringList otherProgram;                        // what the other Company Setup does
        QString switchesAfter;                           // 008/009/010 read back
        // The open login, CLERK's remembered password in the box when it was filled in:
        bool offersSave, offersChange;  // as the File menu opens
        QString user, typed;            // the clerk's choice at OK ("" for typed: what the box holds)
        QString loginBox;               // the box OK brings; "" when the clerk signs on
        QString rememberedAfterLogin;   // read back after OK
        // The open Change Password of CLERK, the old password checked before the change:
        QString oldPassword;
        QString changeBox;              // the first words of the dialog's answer to OK with CLERKNEW
        QString vequantAfter, erpAfter;  // CLERK's stored passwords read back
        QString rememberedAfterChange;
    };
    const QString changed = "Your password has been successfully changed.";
    const QString notAllowed = "Users may no longer change their password";
    const Row rows[] = {
        {"allow-save switched off", "1", "1", "1", "CLERKVQ", {"allow-save off"}, "1/1/0",
         false, true, "CLERK", "", "The remembered password was forgotten meanwhile", "",
         "clerkvq", changed, "CLERKNEW", "CLERK", ""},
        {"allow-save switched on", "1", "1", "0", "", {"allow-save on"}, "1/1/1",
         true, true, "CLERK", "clerkvq", "", "CLERKVQ",
         "clerkvq", changed, "CLERKNEW", "CLERK", ""},
        {"allow-change switched off", "1", "1", "0", "", {"allow-change off"}, "1/0/0",
         false, false, "CLERK", "clerkvq", "", "",
         "clerkvq", notAllowed, "CLERKVQ", "CLERK", ""},
        {"security off, allow-change with it", "1", "1", "0", "", {"security off"}, "0/0/0",
         false, false, "CLERK", "clerkvq", "Please enter your password again.", "",
         "clerkvq", notAllowed, "CLERKVQ", "CLERK", ""},
        {"security on, then allow-change on", "0", "1", "0", "", {"security on", "allow-change on"}, "1/1/0",
         false, true, "CLERK", "clerk", "Please enter your password again.", "",
         "clerk", "Vequant Security was turned on meanwhile", "CLERKVQ", "CLERK", ""},
        {"BOB's Vequant password set", "1", "1", "0", "", {"set-password SAMLTD BOB BOBVQ"}, "1/1/0",
         false, true, "BOB", "bobvq", "", "",
         "clerkvq", changed, "CLERKNEW", "CLERK", ""},
        {"DAN added", "1", "1", "0", "", {"add-user SAMLTD DAN DANPWD DANVQ"}, "1/1/0",
         false, true, "DAN", "danvq", "", "",
         "clerkvq", changed, "CLERKNEW", "CLERK", ""},
        // The administrator's reset is never written over by a Change Password opened before it.
        {"CLERK's Vequant password set by the administrator", "1", "1", "0", "", {"set-password SAMLTD CLERK ADMINSET"},
         "1/1/0", false, true, "CLERK", "adminset", "", "",
         "clerkvq", "Your password was changed by the administrator meanwhile", "ADMINSET", "CLERK", ""},
        {"CLERK's Vequant password set by the administrator, typed as before", "1", "1", "0", "",
         {"set-password SAMLTD CLERK ADMINSET"}, "1/1/0", false, true, "CLERK", "clerkvq",
         "Please enter your password again.", "",
         "clerkvq", "Your password was changed by the administrator meanwhile", "ADMINSET", "CLERK", ""},
        // Another CLERK: the dialog opened for the one removed writes nothing.
        {"CLERK removed and added again", "1", "1", "0", "",
         {"remove-user SAMLTD CLERK", "add-user SAMLTD CLERK CLERK CLERKAGAIN"}, "1/1/0",
         false, true, "CLERK", "clerkagain", "", "",
         "clerkvq", "CLERK of SAMLTD was removed meanwhile and added again", "CLERKAGAIN", "CLERK", ""},
        {"CLERK removed", "1", "1", "0", "", {"remove-user SAMLTD CLERK"}, "1/1/0",
         false, true, "CLERK", "clerkvq", "CLERK is no longer a user of SAMLTD in Vequant", "",
         "clerkvq", "CLERK is no longer a user of SAMLTD", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.change);
        LineProgram other("vq_second_wizard", {});

        // The open login: CLERK chosen (remembered), then the other program's change.
        settingsBefore(r.security, r.allowChange, r.allowSave, r.remembered);
        messageBoxes().clear();
        openLogin();
        ASSERT_EQ(login->cboUser->currentText(), "CLERK");
        otherProgramDoes(other, r.otherProgram);
        EXPECT_EQ(security("008") + "/" + security("009") + "/" + security("010"), r.switchesAfter);
        const auto [offersSave, offersChange] = fileMenuOffers();
        EXPECT_EQ(offersSave, r.offersSave) << "Save Password";
        EXPECT_EQ(offersChange, r.offersChange) << "Change Password";
        // The clerk comes to the user list (it lists the users as stored now, and says when the
        // one chosen is gone), chooses, and signs on.
        messageBoxes().clear();
        login->cboUser->setFocus();
        settle();
        if (login->cboUser->findText(r.user) >= 0) {
            if (login->cboUser->currentText() != r.user) pickUser(r.user);
            if (!r.typed.isEmpty()) {
                login->txtPassword->setFocus();
                login->txtPassword->selectAll();
                type(r.typed);
            }
            QTest::keyClick(login->txtPassword, Qt::Key_Return);
            settle();
        }
        if (r.loginBox.isEmpty()) {
            EXPECT_TRUE(boxes().empty()) << boxes().front().text.toStdString();
            EXPECT_TRUE(core::vqSession && core::vqSession->isOpen()) << "signed on";
            if (core::vqSession) {
                EXPECT_EQ(core::vqSession->userId(), r.user);
            }
        } else {
            ASSERT_FALSE(boxes().empty());
            EXPECT_TRUE(boxes().front().text.startsWith(r.loginBox)) << boxes().front().text.toStdString();
            EXPECT_FALSE(core::vqSession) << "nobody signed on";
            EXPECT_EQ(login->failedTries(), r.loginBox.startsWith("Please enter") ? 1 : 0) << "a try only when wrong";
        }
        EXPECT_EQ(rememberedNow(), r.rememberedAfterLogin);
        endRun();

        // The open Change Password of CLERK: the old password checked, then the change.
        settingsBefore(r.security, r.allowChange, r.allowSave, r.remembered);
        messageBoxes().clear();
        openLogin();
        ASSERT_EQ(login->cboUser->currentText(), "CLERK");
        ui::queueModalScript([&](QWidget& dialog) {
            QApplication::setActiveWindow(&dialog);
            auto* old = child<QLineEdit>(dialog, "txtOld");
            old->setFocus();
            QTest::keyClicks(old, r.oldPassword);
            QTest::keyClick(old, Qt::Key_Tab);
            settleEvents();
            ASSERT_TRUE(child<QLineEdit>(dialog, "txtNew")->hasFocus()) << "the old password taken";
            otherProgramDoes(other, r.otherProgram);
            xapi::site::Site(site->folder()).setPassword("CLERK", "CLERKNEW", HashCost::Minimal);  // the ERP's already
            typeInto(dialog, "txtNew", "clerknew");
            QTest::keyClick(child<QLineEdit>(dialog, "txtNew"), Qt::Key_Tab);
            typeInto(dialog, "txtVerify", "clerknew");
            QTest::keyClick(child<QLineEdit>(dialog, "txtVerify"), Qt::Key_Return);
            settleEvents();
            if (dialog.isVisible()) click(dialog, "twbCancel");  // asked for the old password again
        });
        login->mnuFileChange->trigger();
        settle();
        ASSERT_FALSE(boxes().empty());
        EXPECT_TRUE(boxes().front().text.startsWith(r.changeBox)) << boxes().front().text.toStdString();
        const auto [vequant, erp] = storedPasswordsOf("CLERK");
        EXPECT_TRUE(vequantPasswordIs(vequant, r.vequantAfter)) << "CLERK's Vequant password";
        EXPECT_EQ(erp, r.erpAfter) << "CLERK's stored ERP password";
        EXPECT_EQ(storedPasswordsOf("BOB").second, "BOBERP") << "nobody else's";
        EXPECT_EQ(rememberedNow(), r.rememberedAfterChange);
        EXPECT_EQ(login->cboUser->currentText(), r.changeBox.startsWith("CLERK is no longer") ? "" : "CLERK")
            << "no user in place of one removed";
        delete login.data();
    }
}

}  // namespace
}  // namespace vq::test

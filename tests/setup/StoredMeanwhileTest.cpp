// Company Setup's pages beside another program's Company Setup on the same machine folder: what a
// page writes is checked against the settings as stored at the write. A user removed and added
// again under the same name is another user; switches moved meanwhile are said and shown as
// stored, and a combination the wizard forbids is never stored. The store is read back after
// each case.

#include "SetupTestSupport.h"

#include "core/passwords/StoredPassword.h"
#include "platform/controls/ArrowButton.h"
#include "setup/frmSetup.h"
#include "support/LineProgram.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <functional>

using namespace vq::setup;
using namespace vq::setup::test;
using vq::passwords::verify;

namespace {

// SAMLTD in slot 1 with CLERK and BOB, added by Company Setup (each with an identity).
void twoUsersAddedBySetup(vq::test::LineProgram& other)
{
    configureCompany(1, "SAMLTD");
    setAdminPassword("ADMIN");
    setErpUser("CLERK", "CLERK");
    setErpUser("BOB", "BOBERP");
    setSecurityValue("008", "1");
    ASSERT_EQ(other.ask("open configured"), "ok");
    ASSERT_TRUE(other.ask("add-user SAMLTD CLERK CLERK CLERKVQ").startsWith("Success"));
    ASSERT_TRUE(other.ask("add-user SAMLTD BOB BOBERP BOBVQ").startsWith("Success"));
}

// The stored Vequant password of user `name` of slot 1 ("<none>" when there is no such user).
QString vequantPasswordOf(const QString& name)
{
    for (int j = 1; j <= kUserSlots; ++j)
        if (seenByAnotherProgram(vq::core::usersSection(1), QString("User%1").arg(j)) == name)
            return seenByAnotherProgram(vq::core::usersSection(1), QString("VQPwd%1").arg(j));
    return "<none>";
}

QString resultOf(const frmSetup& w)
{
    return w.m_lngState == frmSetup::SuccessPage ? w.lblSuccess[0]->text() + " | " + w.lblSuccess[1]->text()
                                                 : w.lblFail[0]->text() + " | " + w.lblFail[1]->text();
}

void typeVequantPasswordTwice(frmSetup& w, const QString& password)
{
    w.txtPwdNew->setFocus();
    QTest::keyClicks(w.txtPwdNew, password);
    QTest::keyClick(w.txtPwdNew, Qt::Key_Return);
    ASSERT_TRUE(w.txtPwdVerify->hasFocus());
    QTest::keyClicks(w.txtPwdVerify, password);
    QTest::keyClick(w.txtPwdVerify, Qt::Key_Return);
}

void clickUser(QListWidget& list, const QString& name)
{
    const auto found = list.findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
}

// Set a User's Vequant Password and Remove a User, the user chosen on the page, then the other
// program's change, then Next.
TEST(StoredMeanwhile, TheUserAPageChoseIsTheOneWrittenOrNothingIs)
{
    struct Case {
        const char* what;
        std::function<void(frmSetup&)> page;  // chooses BOB on the page
        QStringList otherProgram;
        std::function<void(frmSetup&)> next;
        QString result;        // the first words of the result page
        QString bobVequant;    // BOB's Vequant password read back ("" when BOB is gone)
        QString clerkVequant;  // CLERK's, which nothing may touch
    };
    const auto setPasswordPage = [](frmSetup& w) {
        choose(w, 4);
        chooseWithKeys(*w.cboPwdDatabase, "SAMLTD");
        chooseWithKeys(*w.cboPwdUser, "BOB");
    };
    const auto removePage = [](frmSetup& w) {
        choose(w, 3);
        chooseWithKeys(*w.cboRemoveDB, "SAMLTD");
        clickUser(*w.lstUser, "BOB");
    };
    const auto setBobNew = [](frmSetup& w) { typeVequantPasswordTwice(w, "bobnew"); };
    const auto nextClicked = [](frmSetup& w) { QTest::mouseClick(w.twbNext, Qt::LeftButton); };
    const Case cases[] = {
        {"password set, BOB removed and added again", setPasswordPage,
         {"remove-user SAMLTD BOB", "add-user SAMLTD BOB BOBERP BOBAGAIN"}, setBobNew,
         "Failure - Vequant Password Not Set | Error: BOB of SAMLTD was removed meanwhile and added again", "BOBAGAIN",
         "CLERKVQ"},
        {"password set, BOB's password set by the other", setPasswordPage, {"set-password SAMLTD BOB BOBOTHER"},
         setBobNew, "Success - Vequant Password Set", "BOBNEW", "CLERKVQ"},
        {"password set, nothing meanwhile", setPasswordPage, {}, setBobNew, "Success - Vequant Password Set", "BOBNEW",
         "CLERKVQ"},
        {"user removed, BOB removed and added again", removePage,
         {"remove-user SAMLTD BOB", "add-user SAMLTD BOB BOBERP BOBAGAIN"}, nextClicked,
         "Failure - User Not Removed | Error: BOB is no longer a user of SAMLTD (removed meanwhile)", "BOBAGAIN",
         "CLERKVQ"},
        {"user removed, nothing meanwhile", removePage, {}, nextClicked, "Success - User Removed", "", "CLERKVQ"},
    };
    useDemoErp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vq::test::LineProgram other("vq_second_wizard", {});
        twoUsersAddedBySetup(other);
        auto w = openActiveWizard(true);
        c.page(*w);
        for (const QString& line : c.otherProgram)
            ASSERT_TRUE(other.ask(line).startsWith("Success")) << line.toStdString();
        c.next(*w);
        EXPECT_TRUE(resultOf(*w).startsWith(c.result)) << resultOf(*w).toStdString();
        const QString bob = vequantPasswordOf("BOB");
        if (c.bobVequant.isEmpty()) EXPECT_EQ(bob, "<none>") << "BOB removed";
        else EXPECT_TRUE(verify(c.bobVequant, bob)) << "BOB's Vequant password is " << c.bobVequant.toStdString();
        EXPECT_TRUE(verify(c.clerkVequant, vequantPasswordOf("CLERK")));
        w.reset();
        clearCompany(1);
    }
}

// A switch moved on a page that shows the switches as they were before the other program moved
// one: nothing is written, the page says so and shows them as stored. A combination the wizard
// forbids (changing passwords allowed without Vequant Security) is never stored.
TEST(StoredMeanwhile, ASwitchMovedOnAStalePageIsRefusedAndShownAsStored)
{
    struct Case {
        const char* what;
        const char *security, *allowChange, *allowSave;  // stored as the page opens
        QString otherProgram;                             // "" for nothing meanwhile
        QCheckBox* frmSetup::*moved;
        QString box;      // the first words of the box said; "" for none
        QString stored;   // 008/009/010 read back
        QString shown;    // the boxes ticked, as 1/0, and whether allow-change can be moved
    };
    const QString meanwhile = "The security options were changed meanwhile (by another Company Setup): nothing was "
                              "changed.";
    const Case cases[] = {
        {"allow-change ticked after the other turned security off", "1", "0", "0", "security off",
         &frmSetup::chkAllowChange, meanwhile, "0/0/0", "0/0/0 fixed"},
        {"security turned off after the other allowed saving", "1", "0", "0", "allow-save on", &frmSetup::chkSecurity,
         meanwhile, "1/0/1", "1/0/1 movable"},
        {"allow-save ticked after the other allowed changing", "1", "0", "0", "allow-change on",
         &frmSetup::chkAllowSave, meanwhile, "1/1/0", "1/1/0 movable"},
        {"allow-change ticked, nothing meanwhile", "1", "0", "0", "", &frmSetup::chkAllowChange, "", "1/1/0",
         "1/1/0 movable"},
        {"security off, nothing meanwhile: allow-change goes with it", "1", "1", "1", "", &frmSetup::chkSecurity, "",
         "0/0/1", "0/0/1 fixed"},
        {"allow-save ticked where an earlier version stored changing without security", "0", "1", "0", "",
         &frmSetup::chkAllowSave, "", "0/0/1", "0/0/1 fixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configureCompany(1, "SAMLTD");
        setSecurityValue("008", c.security);
        setSecurityValue("009", c.allowChange);
        setSecurityValue("010", c.allowSave);
        auto w = openActiveWizard(true);
        vq::test::LineProgram other("vq_second_wizard", {});
        if (!c.otherProgram.isEmpty()) {
            ASSERT_EQ(other.ask("open configured"), "ok");
            const QString word = c.otherProgram.section(' ', 1);
            ASSERT_EQ(other.ask(c.otherProgram), word);
        }
        vq::test::messageBoxes().clear();
        QCheckBox* box = (*w).*c.moved;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QApplication::processEvents();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(vq::test::messageBoxes().shown.empty()) << vq::test::messageBoxes().last().text.toStdString();
        } else {
            ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
            EXPECT_TRUE(vq::test::messageBoxes().last().text.startsWith(c.box))
                << vq::test::messageBoxes().last().text.toStdString();
        }
        EXPECT_EQ(securityValue("008") + "/" + securityValue("009") + "/" + securityValue("010"), c.stored);
        const auto ticked = [](const QCheckBox* b) { return b->isChecked() ? QString("1") : QString("0"); };
        EXPECT_EQ(ticked(w->chkSecurity) + "/" + ticked(w->chkAllowChange) + "/" + ticked(w->chkAllowSave) +
                      (w->chkAllowChange->isEnabled() ? " movable" : " fixed"),
                  c.shown);
        w.reset();
    }
}

}  // namespace

// The setup library as the program uses it: registered on this machine, created by its class
// identity for each command, its windows driven as a user drives them. This program does not link
// the library's code.

#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Modal.h"
#include "platform/xapi/site/Site.h"
#include "support/DemoSite.h"
#include "setup/SetupInterface.h"
#include "support/TestEnvironment.h"
#include "support/WindowInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace vq;
using controls::ArrowButton;
using test::child;
using test::click;
using test::typeInto;

std::shared_ptr<setup::SetupInterface> createSetup()
{
    return com::CreateObjectAs<setup::SetupInterface>(QString::fromLatin1(setup::kProgIdSetup));
}

QString stored(const QString& keyPath, const QString& name)
{
    const auto key = reg::openKey(reg::HKEY_LOCAL_MACHINE, keyPath);
    if (!key) return QStringLiteral("<none>");
    const auto value = key->queryValue(name);
    return value ? value->text() : QStringLiteral("<none>");
}
const QString kSettings = QStringLiteral("Software\\Sorbex\\Vequant");

class SetupClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        vq::test::installServerLibraries();
        site = xapi::demo::DemoSite::create();
    }
    xapi::demo::DemoSite site;
};

TEST_F(SetupClass, ConfiguresAFreshMachineAndChangesAPassword)
{
    // A fresh machine: the wizard opens at once, with the caller's Windows XP look.
    vq::ui::queueModalScript([](QWidget& wizard) {
        EXPECT_EQ(child<ArrowButton>(wizard, "twbNext")->ButtonType(), 3);
        typeInto(wizard, "txtNewDB", "samltd");
        typeInto(wizard, "txtNewDBPwd", "admin");
        click(wizard, "twbNext");
        click(wizard, "twbExit");  // Finish
    });
    createSetup()->Database_Setup(true, false);
    EXPECT_EQ(vq::ui::modalLog(), QStringList{"Vequant Company Setup"});
    EXPECT_EQ(stored(kSettings + "\\Database1", "DB1"), "SAMLTD");
    EXPECT_EQ(stored(kSettings + "\\ConnectInfo", "Configured"), "True");

    // Now the ADMIN gate guards the wizard; a user is added.
    vq::ui::clearModalScripts();
    vq::ui::queueModalScript([](QWidget& gate) {
        typeInto(gate, "txtPWD", "admin");
        click(gate, "twbOK");
    });
    vq::ui::queueModalScript([](QWidget& wizard) {
        child<QRadioButton>(wizard, "optSetup1")->click();
        click(wizard, "twbNext");
        child<QComboBox>(wizard, "cboDatabase")->setCurrentIndex(0);
        typeInto(wizard, "txtNewUser", "clerk");
        typeInto(wizard, "txtNewPWD", "clerk");
        click(wizard, "twbNext");
        click(wizard, "twbExit");
    });
    createSetup()->Database_Setup(false, true);
    EXPECT_EQ(vq::ui::modalLog(), (QStringList{"VQ Company Setup", "Vequant Company Setup"}));
    EXPECT_EQ(stored(kSettings + "\\Database1\\Users", "User1"), "CLERK");
    const QString before = stored(kSettings + "\\Database1\\Users", "Password1");
    EXPECT_TRUE(before.startsWith("$vq2e$"));

    // The clerk's ERP password changed: the stored copy follows once the ERP accepts it.
    xapi::site::Site(site.folder()).setPassword("CLERK", "NEWPWD", xapi::site::HashCost::Minimal);
    reg::createKey(reg::HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\System\\10201")
        ->setValue("009", reg::RegValue::string("1"));  // users may change their password
    vq::ui::queueModalScript([](QWidget& dialog) {
        typeInto(dialog, "txtOld", "clerk");
        QTest::keyClick(child<QLineEdit>(dialog, "txtOld"), Qt::Key_Tab);
        typeInto(dialog, "txtNew", "newpwd");
        typeInto(dialog, "txtVerify", "newpwd");
        click(dialog, "twbOK");
    });
    createSetup()->Change_Password(false, 1, "SAMLTD", "CLERK");
    EXPECT_EQ(vq::test::messageBoxes().last().title, "Password Changed");
    const QString after = stored(kSettings + "\\Database1\\Users", "Password1");
    EXPECT_TRUE(after.startsWith("$vq2e$"));
    EXPECT_NE(after, before);
}

// Change Password called for a company slot or a user the settings do not hold, or while users
// may not change their password, is refused in a
// box, the dialog never opens, and nobody's password is written (ADMIN's least of all).
TEST_F(SetupClass, ChangePasswordForASlotOrUserThatIsNotThereIsRefused)
{
    reg::createKey(reg::HKEY_LOCAL_MACHINE, kSettings + "\\Database1")
        ->setValue("DB1", reg::RegValue::string("SAMLTD"));
    reg::createKey(reg::HKEY_LOCAL_MACHINE, kSettings + "\\Database1\\Users")
        ->setValue("User1", reg::RegValue::string("CLERK"));
    const QString security = "System\\CurrentControlSet\\Services\\Class\\System\\10201";
    reg::createKey(reg::HKEY_LOCAL_MACHINE, security)->setValue("007", reg::RegValue::string("stored ADMIN"));
    struct Case {
        std::int16_t slot;
        const char* company;
        const char* user;
        const char* text;
    };
    const Case cases[] = {
        {0, "SAMLTD", "CLERK", "There is no company slot 0: the companies of Vequant are in slots 1 to 10."},
        {-1, "SAMLTD", "CLERK", "There is no company slot -1: the companies of Vequant are in slots 1 to 10."},
        {11, "SAMLTD", "CLERK", "There is no company slot 11: the companies of Vequant are in slots 1 to 10."},
        {32767, "SAMLTD", "CLERK", "There is no company slot 32767: the companies of Vequant are in slots 1 to 10."},
        {2, "SAMLTD", "CLERK", "Company slot 2 holds no company."},
        {1, "SAMINC", "CLERK", "Company slot 1 holds company SAMLTD, not \"SAMINC\"."},
        {1, "SAMLTD", "NOBODY", "NOBODY is not a user of company SAMLTD."},
        {1, "SAMLTD", "", "No user was named."},
        {1, "SAMLTD", "CLERK", "Users may not change their password: Company Setup switched it off."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vq::test::messageBoxes().clear();
        createSetup()->Change_Password(false, c.slot, c.company, c.user);
        EXPECT_TRUE(vq::ui::modalLog().isEmpty()) << "no dialog opened";
        ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
        EXPECT_EQ(vq::test::messageBoxes().last().title, "Vequant - Change Password");
        EXPECT_EQ(vq::test::messageBoxes().last().text, QString(c.text) + "\r\n\nNo password was changed.");
    }
    EXPECT_EQ(stored(security, "007"), "stored ADMIN");
    EXPECT_EQ(stored(kSettings + "\\Database1\\Users", "Password1"), "<none>");
}

}  // namespace

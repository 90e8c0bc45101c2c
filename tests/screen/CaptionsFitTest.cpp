// Every window and dialog of the program at the default font: each one is opened as the clerk
// opens it (or, for the dialogs of the entry windows, over the signed-on entry window), shown, and
// each of its captions must fit the place it has on the screen.

#include "endtoend/ClerkFixture.h"
#include "screen/CaptionFit.h"

#include "about/frmAbout.h"
#include "core/settings/RegistryHelpers.h"
#include "dialogs/frmAcctTaxes.h"
#include "finder/APFinderInterface.h"
#include "setup/SetupInterface.h"
#include "platform/com/CreateObject.h"
#include "dialogs/frmAdvCredit.h"
#include "dialogs/frmDocTaxes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "printing/frmPreview.h"
#include "printing/ReceiptStyleSettings.h"
#include "printing/frmVerify.h"
#include "support/Entry54Input.h"
#include "support/LoginInput.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QRadioButton>
#include <functional>
#include <ostream>

namespace vq::test {

namespace {

int g_windowsChecked = 0;
int g_modalChecksWaiting = 0;

// Shows `window` when it is not shown yet and expects each caption to fit. With $VQ_SCREENSHOTS
// set, a picture of the window goes into that folder for a person to look at.
void expectCaptionsFit(QWidget& window, const QString& what)
{
    if (!window.isVisible()) window.show();
    settleWindows();
    ++g_windowsChecked;
    if (const QString folder = qEnvironmentVariable("VQ_SCREENSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QString name = what;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        window.grab().save(QDir(folder).filePath(QStringLiteral("captions-%1.png").arg(name)));
    }
    const QStringList cut = captionsCutOff(window);
    EXPECT_TRUE(cut.isEmpty()) << what.toStdString() << " cuts off:\n" << cut.join(QLatin1Char('\n')).toStdString();
}

// The next modal window: its captions checked, then closed.
void checkNextModal(const QString& what)
{
    ++g_modalChecksWaiting;
    ui::queueModalScript([what](QWidget& dialog) {
        --g_modalChecksWaiting;
        expectCaptionsFit(dialog, what);
        dialog.close();
    });
}

// A wizard page: the option clicked, Next, the page checked, Back.
void checkWizardPage(QWidget& wizard, const char* option, const QString& what)
{
    child<QRadioButton>(wizard, option)->click();
    click(wizard, "twbNext");
    expectCaptionsFit(wizard, what);
    click(wizard, "twbBack");
}

}  // namespace

class CaptionsTest;

// One window of the program: the company signed on first ("" to stay at the login window the
// first start shows), and how it is opened and checked.
struct WindowCase {
    const char* name;
    const char* company;
    std::function<void(CaptionsTest&)> open;
};

inline void PrintTo(const WindowCase& window, std::ostream* os) { *os << window.name; }

class CaptionsTest : public ClerkTest, public ::testing::WithParamInterface<WindowCase> {
public:
    using ClerkTest::freshStart;
    entry54::frmVQ54& entry54() { return window54(); }
    entry::frmVQ& entryVQ() { return windowVQ(); }
    core::frmLogin& loginWindow() { return *login; }
    core::frmLogin& firstStartCheckingTheWizard()
    {
        messageBoxes().answerNext(ui::Answer::Yes);
        ui::queueModalScript([](QWidget& wizard) {
            expectCaptionsFit(wizard, "wizard, new company page");
            typeInto(wizard, "txtNewDB", "SAMLTD");
            typeInto(wizard, "txtNewDBPwd", "ADMIN");
            click(wizard, "twbNext");
            expectCaptionsFit(wizard, "wizard, company added");
            click(wizard, "twbExit");
        });
        return startProgram();
    }
};

namespace {

// An entry window with a new entry of transaction type `type`.
void checkNewEntryOfType(QWidget& window, QAbstractButton& newEntry, QComboBox& types, int type, const char* what)
{
    newEntry.click();
    types.setCurrentIndex(type);
    settleWindows();
    expectCaptionsFit(window, what);
}

std::function<void(CaptionsTest&)> entry54On(int type, const char* what)
{
    return [type, what](CaptionsTest& t) {
        entry54::frmVQ54& w = t.entry54();
        checkNewEntryOfType(w, *w.twbEnNew, *w.cboTransType, type, what);
    };
}

std::function<void(CaptionsTest&)> entryVQOn(int type, const char* what)
{
    return [type, what](CaptionsTest& t) {
        entry::frmVQ& w = t.entryVQ();
        checkNewEntryOfType(w, *w.ui.twbEnNew, *w.ui.cboTransType, type, what);
    };
}

// A dialog of the 5.4 entry window, opened over it.
template <class Dialog>
std::function<void(CaptionsTest&)> dialogOf54(const char* what)
{
    return [what](CaptionsTest& t) {
        entry54::frmVQ54& w = t.entry54();
        Dialog dialog(w.dialogHost());
        dialog.ensureLoaded();
        expectCaptionsFit(dialog, what);
    };
}

const WindowCase kWindows[] = {
    {"FirstStartWizardAndLogin", "",
     [](CaptionsTest& t) { expectCaptionsFit(t.firstStartCheckingTheWizard(), "login"); }},
    {"About", "",
     [](CaptionsTest& t) {
         t.freshStart("SAMLTD");
         t.loginWindow().mnuHelpAbout->trigger();
         ASSERT_TRUE(core::frmAbout::current());
         expectCaptionsFit(*core::frmAbout::current(), "About");
         delete core::frmAbout::current();
     }},
    {"CompanySetupGateAndWizardPages", "",
     [](CaptionsTest& t) {
         t.freshStart("SAMLTD");
         ui::queueModalScript([](QWidget& gate) {
             expectCaptionsFit(gate, "ADMIN password");
             typeInto(gate, "txtPWD", "ADMIN");
             click(gate, "twbOK");
         });
         ui::queueModalScript([](QWidget& wizard) {
             expectCaptionsFit(wizard, "wizard, options");
             checkWizardPage(wizard, "optSetup1", "wizard, new user");
             checkWizardPage(wizard, "optSetup2", "wizard, remove company");
             checkWizardPage(wizard, "optSetup3", "wizard, remove user");
             checkWizardPage(wizard, "optSetup0", "wizard, new company");
             messageBoxes().answerNext(ui::Answer::Yes);  // "Are you sure that you want to exit ...?"
             wizard.close();
         });
         t.loginWindow().mnuFileSetup->trigger();
         settleWindows();
     }},
    {"ChangePassword", "",
     [](CaptionsTest& t) {
         t.freshStart("SAMLTD");
         core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AllowChange, "1");
         auto setup = com::CreateObjectAs<setup::SetupInterface>(QString::fromLatin1(setup::kProgIdSetup));
         checkNextModal("Change Password");
         setup->Change_Password(false, 1, "SAMLTD", "ADMIN");
     }},
    {"Entry55Receipt", "SAMLTD", entry54On(0, "5.5 receipt")},
    {"Entry55Prepayment", "SAMLTD", entry54On(1, "5.5 prepayment")},
    {"Entry55UnappliedCash", "SAMLTD", entry54On(2, "5.5 unapplied cash")},
    {"Entry55Misc", "SAMLTD", entry54On(3, "5.5 misc. receipt")},
    {"Entry54Receipt", "SAMINC", entry54On(0, "5.4 receipt")},
    {"Entry54Prepayment", "SAMINC", entry54On(1, "5.4 prepayment")},
    {"Entry54UnappliedCash", "SAMINC", entry54On(2, "5.4 unapplied cash")},
    {"Entry54Misc", "SAMINC", entry54On(3, "5.4 misc. receipt")},
    {"OlderEntryReceipt", "OLDLTD", entryVQOn(0, "older window, receipt")},
    {"OlderEntryPrepayment", "OLDLTD", entryVQOn(1, "older window, prepayment")},
    {"OlderEntryUnappliedCash", "OLDLTD", entryVQOn(2, "older window, unapplied cash")},
    {"OlderEntryMisc", "OLDLTD", entryVQOn(3, "older window, misc. receipt")},
    {"ProgramFinder", "SAMLTD",
     [](CaptionsTest& t) {
         entry54::frmVQ54& w = t.entry54();
         w.twbEnNew->click();
         checkNextModal("customer finder");
         w.twbFind->click();
     }},
    {"LibraryFinder", "SAMLTD",
     [](CaptionsTest& t) {
         t.entry54();
         auto finder = com::CreateObjectAs<finder::APFinderInterface>(QString::fromLatin1(finder::kProgIdAPFinder));
         checkNextModal("account finder");
         finder->FindAP_Accounts(core::vqSession, core::settingsKey(), false);
     }},
    {"CustomerDetails", "SAMLTD",
     [](CaptionsTest& t) {
         entry54::frmVQ54& w = t.entry54();
         w.twbEnNew->click();
         typeCustomer(w, "1140");
         checkNextModal("customer details");
         w.twbDetails->click();
     }},
    {"OlderCustomerDetails", "OLDLTD",
     [](CaptionsTest& t) {
         entry::frmVQ& w = t.entryVQ();
         w.ui.twbEnNew->click();
         retype(w.ui.txtCustomer, "1110");
         clickThrough(w, w.ui.txtEntDesc);
         checkNextModal("customer details");
         w.ui.mnuCustomerDetails->trigger();
     }},
    {"SelectPrinter", "SAMLTD",
     [](CaptionsTest& t) {
         checkNextModal("Select Printer");
         t.entry54().mnuFileSelectPrinter->trigger();
     }},
    {"CustomStyles", "SAMLTD",
     [](CaptionsTest& t) {
         checkNextModal("custom styles");
         t.entry54().mnuFileReceiptCustom->trigger();
     }},
    {"Preview", "SAMLTD",
     [](CaptionsTest& t) {
         t.entry54().mnuFilePreview->trigger();  // the saved entry the window opens on; the run's end closes it
         settleWindows();
         for (QWidget* top : QApplication::topLevelWidgets()) {
             if (auto* preview = dynamic_cast<printing::frmPreview*>(top)) expectCaptionsFit(*preview, "preview");
         }
     }},
    {"VerifyReceipt", "SAMLTD",
     [](CaptionsTest& t) {
         printing::frmVerify verify(&t.entry54());
         expectCaptionsFit(verify, "verify");
     }},
    // The custom styles' names are the business's own texts: a long one and one longer than
    // the screen is wide.
    {"VerifyReceiptWithLongCustomNames", "SAMLTD",
     [](CaptionsTest& t) {
         const QString longName = QStringLiteral("Customer statement voucher with remittance stub");
         for (int k : {1, 2}) printing::styles::saveUseCustom(k, true);
         printing::styles::saveCustomName(1, longName);
         printing::styles::saveCustomName(2, QStringLiteral("Counter copy ").repeated(20));
         printing::frmVerify verify(&t.entry54());
         expectCaptionsFit(verify, "verify, long custom names");
         EXPECT_EQ(verify.optStyle[3]->text(), longName);
         EXPECT_TRUE(verify.optStyle[4]->text().endsWith(QChar(0x2026)));
         EXPECT_EQ(verify.optStyle[4]->toolTip(), printing::styles::customName(2));
     }},
    {"DocumentTaxes", "SAMLTD", dialogOf54<dialogs::frmDocTaxes>("document taxes")},
    {"DistributionLines", "SAMINC", dialogOf54<dialogs::frmAcctTaxes>("distribution lines")},
    // Account/Tax opened on a line of a Misc. Receipt of tax group BC: its grid lists the line's
    // taxes under every column's caption.
    {"DistributionLinesWithTaxes", "SAMLTD",
     [](CaptionsTest& t) {
         entry54::frmVQ54& w = t.entry54();
         w.twbEnNew->click();
         w.mnuTransMisc->trigger();
         typeAmount(w, "112");
         retype(w.kqeTaxGroup, "BC");
         clickThrough(w, w.txtEntDesc);
         keyDistributionLines(w, {{"SERV", "100"}});
         checkNextModal("distribution lines, taxes");
         w.twbAcctTax->click();
     }},
    {"AdvanceCredits", "SAMLTD", dialogOf54<dialogs::frmAdvCredit>("advance credits")},
};

}  // namespace

TEST_P(CaptionsTest, EveryCaptionFitsItsPlace)
{
    const WindowCase& window = GetParam();
    g_windowsChecked = g_modalChecksWaiting = 0;
    if (*window.company) {
        freshStart(window.company);
        signOn(window.company, "ADMIN", "ADMIN");
    }
    window.open(*this);
    EXPECT_GT(g_windowsChecked, 0) << "no window was shown";
    EXPECT_EQ(g_modalChecksWaiting, 0) << "the dialog did not open";
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionsTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& row) { return std::string(row.param.name); });

}  // namespace vq::test

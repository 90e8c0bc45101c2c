// The wizard's state machine: Next, Back, Exit and the success and failure pages.
#include "setup/frmSetup.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/controls/ArrowButton.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "setup/PasswordRules.h"
#include "setup/SetupWindow.h"
#include "setup/frmAdmin.h"
#include "platform/ui/Modal.h"
#include "setup/StringTable.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace vq::setup {

using core::HKEY_LOCAL_MACHINE;
using core::Save_RegValue;

namespace {
const QString kParagraph = QStringLiteral("\r\n\n");
}

void frmSetup::twbNext_Click()
{
    const ui::CommandRun run(nextRunning_);
    if (run.alreadyRunning()) return;
    // A new company needs no gate: the ERP is asked to accept ADMIN's password for it.
    const bool gated = m_lngState == NewUser || m_lngState == SetProgramPassword || m_lngState == RemoveCompany ||
                       m_lngState == RemoveUser;
    if (gated && !mayChange()) {
        if (ui::programEnding()) reject();  // the third wrong ADMIN password
        return;  // the page stays as it was
    }
    switch (m_lngState) {
    case OptionPage: {
        const int option = options_->checkedId();
        if (option >= 0) enterOption(option);
        break;
    }
    case NewCompany: nextOnNewCompany(); break;
    case NewUser: nextOnNewUser(); break;
    case SetProgramPassword: nextOnProgramPassword(); break;
    case RemoveCompany: {
        if (!removalConfirmed()) break;  // the page stays as it was
        fraRemove->setVisible(false);
        const bool removed = Remove_Database(static_cast<std::int16_t>(cboRemoveDB->currentData().toInt()));
        removed ? showSuccess(text::CompanyRemoved) : showFailure(text::CompanyNotRemoved);
        break;
    }
    case RemoveUser: {
        fraRemove->setVisible(false);
        const bool removed = Remove_User(static_cast<std::int16_t>(cboRemoveDB->currentData().toInt()));
        removed ? showSuccess(text::UserRemoved, m_strNotice) : showFailure(text::UserNotRemoved);
        break;
    }
    case SuccessPage:
        Reset_Wizard();
        focusFirstOption();
        break;
    default: break;
    }
}

bool frmSetup::mayChange()
{
    if (adminProven_ || !anyCompanyConfigured()) return true;
    // Opened before any company existed, and another Company Setup has set one up since.
    frmAdmin gate;
    adminProven_ = ui::showModal(gate) == QDialog::Accepted;
    return adminProven_;
}

void frmSetup::focusPage()
{
    QWidget* first = nullptr;
    switch (m_lngState) {
    case NewCompany: first = txtNewDB; break;
    case NewUser: first = cboDatabase; break;
    case RemoveCompany:
    case RemoveUser: first = cboRemoveDB; break;
    case SetProgramPassword: first = cboPwdDatabase; break;
    default: return;
    }
    first->setFocus(Qt::TabFocusReason);
}

void frmSetup::focusFirstOption()
{
    // Do Again starts at the options, where the next choice is made.
    for (QRadioButton* option : optSetup)
        if (option->isEnabled() && option->isVisible()) {
            option->setFocus(Qt::TabFocusReason);
            return;
        }
}

void frmSetup::enterOption(int option)
{
    // The companies and the switches as the settings hold them now (another Company Setup may
    // have changed them).
    Load_DatabaseInfo();
    showSwitchesAsStored();
    switch (option) {
    case 0: m_lngState = NewCompany; fraNewDB->setVisible(true); break;
    case 1:
        m_lngState = NewUser;
        Load_DBCombo(*cboDatabase);
        for (QWidget* w : std::initializer_list<QWidget*>{lblUser, lblPWD, lblVQPwd}) w->setEnabled(false);
        for (QLineEdit* box : {txtNewUser, txtNewPWD, txtVQPwd}) {
            box->clear();
            box->setEnabled(false);
            setBoxBackground(*box, false);
        }
        fraNewUser->setVisible(true);
        break;
    case 2:
        m_lngState = RemoveCompany;
        Load_DBCombo(*cboRemoveDB);
        lblRemove->setText(QStringLiteral("Select the Database to remove."));
        lblRemoveUser->setVisible(false);
        lstUser->setVisible(false);
        fraRemove->setVisible(true);
        break;
    case 3: {
        m_lngState = RemoveUser;
        Load_DBCombo(*cboRemoveDB);
        lblRemove->setText(QStringLiteral("Select the Database and then the User to remove."));
        lblRemoveUser->setVisible(true);
        lstUser->setVisible(true);
        lblRemoveUser->setEnabled(false);
        lstUser->setEnabled(false);
        const QSignalBlocker quiet(lstUser);
        lstUser->clear();
        setBoxBackground(*lstUser, false);
        fraRemove->setVisible(true);
        break;
    }
    case 4:
        m_lngState = SetProgramPassword;
        Load_DBCombo(*cboPwdDatabase);
        cboPwdDatabase_Click();
        fraProgramPassword->setVisible(true);
        break;
    default: return;
    }
    fraSetup->setVisible(false);
    twbBack->setVisible(true);
    twbBack->setEnabled(true);
    twbNext->setEnabled(false);
    focusPage();
}

void frmSetup::nextOnNewCompany()
{
    bool added = false;
    // A full table, and a company set up already, are refused before the test session. The page
    // stays while the ERP is asked (and a wrong password's wait is said under it).
    if (haveFreeCompanySlot() && companyNotSetUpYet() && Test_Connection(QStringLiteral("ADMIN"), txtNewDBPwd->text(), txtNewDB->text(),
                                                    QStringLiteral("frmSetup.txtNewDBPwd")))
        added = Save_NewCompany();
    fraNewDB->setVisible(false);
    if (added) {
        // The first company's ADMIN password, which the ERP just accepted, replaced the
        // installation's default as the program's ADMIN password. Either way the ERP accepted
        // ADMIN's password here, as the gate would have.
        adminProven_ = true;
        QString notice = m_strNotice;
        if (m_addedFirst) notice = (notice.isEmpty() ? QString() : notice + kParagraph) + LoadResString(text::AdminPasswordTaken);
        showSuccess(text::CompanyAdded, notice);
        return;
    }
    if (twbBack->isHidden()) {
        twbBack->setVisible(true);
        twbBack->setEnabled(true);
    }
    showFailure(text::CompanyNotAdded);
}

void frmSetup::nextOnNewUser()
{
    bool added = false;
    // A name the company has, a company removed meanwhile and a full table are refused before
    // the test session, and again when the user is written.
    if (newUserMayBeAdded() && Test_Connection(txtNewUser->text(), txtNewPWD->text(), cboDatabase->currentText(),
                                               QStringLiteral("frmSetup.txtNewPWD")))
        added = Save_NewUser();
    fraNewUser->setVisible(false);
    added ? showSuccess(text::UserAdded) : showFailure(text::UserNotAdded);
}

bool frmSetup::removalConfirmed()
{
    if (cboRemoveDB->currentIndex() < 0) return false;
    const int slot = cboRemoveDB->currentData().toInt();
    const QString company = cboRemoveDB->currentText().trimmed();
    m_usersNamed = userNamesOf(slot);
    QString users;
    if (m_usersNamed.isEmpty()) {
        users = QStringLiteral("It has no users besides ADMIN.");
    } else {
        QStringList names = m_usersNamed;
        const QString last = names.takeLast();
        const QString listed = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
        users = QStringLiteral("Its %1 %2 %3 removed with it, with %4 stored Sage Accpac and Vequant %5.")
                    .arg(m_usersNamed.size() == 1 ? QStringLiteral("user") : QStringLiteral("users"), listed,
                         m_usersNamed.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                         m_usersNamed.size() == 1 ? QStringLiteral("the user's") : QStringLiteral("their"),
                         QStringLiteral("passwords"));
    }
    const QString question = QStringLiteral("Remove the company %1 from Vequant?").arg(company) + kParagraph + users +
                             kParagraph + QStringLiteral("Nothing is changed in Sage Accpac.");
    return ui::MsgBox(question, ui::style::YesNo + ui::style::Exclamation + ui::style::DefaultButton2,
                      QStringLiteral("Remove Company")) == ui::Answer::Yes;
}

void frmSetup::nextOnProgramPassword()
{
    if (passwords::folded(txtPwdNew->text()) != passwords::folded(txtPwdVerify->text())) {
        sayNewPasswordNotVerified();
        for (QLineEdit* box : {txtPwdVerify, txtPwdNew}) box->clear();
        twbNext->setEnabled(false);
        txtPwdNew->setFocus();
        return;
    }
    fraProgramPassword->setVisible(false);
    Save_ProgramPassword() ? showSuccess(text::ProgramPasswordSet) : showFailure(text::ProgramPasswordNotSet);
}

void frmSetup::showSuccess(int titleId, const QString& firstParagraph)
{
    m_lngState = SuccessPage;
    showSwitchesAsStored();
    fraSuccess->setVisible(true);
    lblSuccess[0]->setText(LoadResString(titleId));
    const QString lead = firstParagraph.isEmpty() ? QString() : firstParagraph + kParagraph;
    lblSuccess[1]->setText(
        forDisplay(lead + LoadResString(text::ClickFinish) + kParagraph + LoadResString(text::ClickDoAgain)));
    fitResultText(*lblSuccess[1]);
    twbExit->setText(QStringLiteral("Finish"));
    twbNext->setText(QStringLiteral("Do Again"));
    twbNext->setEnabled(true);
    // A second Return finishes; it does not start the wizard again.
    twbExit->setFocus();
}

void frmSetup::showFailure(int titleId)
{
    m_lngState = FailurePage;
    showSwitchesAsStored();
    fraFailure->setVisible(true);
    lblFail[0]->setText(LoadResString(titleId));
    lblFail[1]->setText(forDisplay(LoadResString(text::ErrorLabel) + QStringLiteral(" ") + m_strError + kParagraph +
                                   LoadResString(text::ClickTryAgain) + kParagraph +
                                   LoadResString(text::ContactSorbex)));
    fitResultText(*lblFail[1]);
    QApplication::beep();
    twbNext->setEnabled(false);
    twbBack->setText(QStringLiteral("Try Again"));
    // Return tries again; the focus does not fall to a switch, where Space would move it.
    twbBack->setFocus();
}

void frmSetup::twbBack_Click()
{
    switch (m_lngState) {
    case NewCompany:
        fraNewDB->setVisible(false);
        txtNewDB->clear();
        txtNewDBPwd->clear();
        break;
    case NewUser:
        fraNewUser->setVisible(false);
        cboDatabase->setCurrentIndex(-1);
        for (QLineEdit* box : {txtNewUser, txtNewPWD, txtVQPwd}) box->clear();
        break;
    case SetProgramPassword: {
        fraProgramPassword->setVisible(false);
        const QSignalBlocker quiet(cboPwdDatabase);
        cboPwdDatabase->setCurrentIndex(-1);
        cboPwdDatabase_Click();
        break;
    }
    case RemoveCompany:
    case RemoveUser: {
        fraRemove->setVisible(false);
        cboRemoveDB->setCurrentIndex(-1);
        const QSignalBlocker quiet(lstUser);
        lstUser->clear();
        break;
    }
    case FailurePage: Reset_Wizard(); break;
    case SuccessPage:
        // Back on the success page starts the wizard again, as Do Again does.
        Reset_Wizard();
        return;
    default: return;
    }
    m_lngState = OptionPage;
    showOptionPage();
    twbBack->setEnabled(false);
    twbNext->setEnabled(true);
    focusFirstOption();
}

void frmSetup::showOptionPage()
{
    m_lngState = OptionPage;
    showSwitchesAsStored();
    // A company can be added while a slot is free.
    optSetup[0]->setEnabled(firstFreeCompanySlot(m_Companies) != 0);
    fraSetup->setVisible(true);
}

void frmSetup::clearOptions()
{
    options_->setExclusive(false);
    for (QRadioButton* option : optSetup) option->setChecked(false);
    options_->setExclusive(true);
}

void frmSetup::Reset_Wizard()
{
    clearOptions();
    for (QLineEdit* box : {txtNewDB, txtNewDBPwd, txtNewUser, txtNewPWD, txtVQPwd, txtPwdNew, txtPwdVerify}) box->clear();
    twbExit->setText(QStringLiteral("Exit"));
    twbNext->setText(QStringLiteral("Next >>"));
    twbBack->setText(QStringLiteral("<< Back"));
    twbNext->setEnabled(false);
    twbBack->setVisible(false);
    fraSuccess->setVisible(false);
    fraFailure->setVisible(false);
    setResultExtraHeight(0);
    showOptionPage();
    twbExit->setFocus();
}

void frmSetup::twbExit_Click() { close(); }

void frmSetup::reject() { close(); }

void frmSetup::closeEvent(QCloseEvent* event)
{
    // Closed because the program ends (the third wrong password), nothing is asked.
    if (m_lngState != SuccessPage && !ui::programEnding() &&
        ui::MsgBox(QStringLiteral("Are you sure that you want to exit the Company Setup?"),
                   ui::style::YesNo + ui::style::Exclamation + ui::style::DefaultButton2,
                   QStringLiteral("Exit Company Setup")) != ui::Answer::Yes) {
        event->ignore();
        // Back where the administrator was: what is typed next goes into that box, not into
        // the one after Exit.
        if (lastFocus_ && lastFocus_->isVisible() && lastFocus_->isEnabled()) lastFocus_->setFocus(Qt::OtherFocusReason);
        return;
    }
    event->accept();
    QDialog::done(QDialog::Rejected);
}

}  // namespace vq::setup

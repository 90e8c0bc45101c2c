// The login window's settings and sign-on: the company and user lists, the password check, the
// ERP session and the memory of the last sign-on.

#include "login/frmLogin.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CompanyLookups.h"
#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "finder/entry/EntryWindowTarget.h"
#include "login/EntryWindowOpener.h"
#include "platform/com/CreateObject.h"
#include "platform/controls/ArrowButton.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/SessionClass.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <algorithm>

namespace vq::core {

namespace {

const QString kConnectInfo = QStringLiteral("ConnectInfo");

QString connectInfo(const QString& name, const QString& defaultValue)
{
    return Get_RegValue(HKEY_LOCAL_MACHINE, settingsSection(kConnectInfo), name, defaultValue);
}

void saveConnectInfo(const QString& name, const QString& text)
{
    Save_RegValue(HKEY_LOCAL_MACHINE, settingsSection(kConnectInfo), name, text);
}

// The program's own security (security value 008): on when its number is not 0.
bool ownSecurityOn()
{
    return vb::CInt(Get_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::OwnSecurity, QStringLiteral("0"))) != 0;
}

// The window's pointer is the hourglass while it lives.
class BusyPointer {
public:
    explicit BusyPointer(QWidget& w) : w_(w) { w_.setCursor(Qt::WaitCursor); }
    ~BusyPointer() { w_.unsetCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget& w_;
};

// The box of a refused connection; `cause` is the ERP's own reason, said after the first line.
QString connectionErrorText(const QString& companyId, const QString& cause)
{
    const QString reason = vb::Trim(cause).isEmpty() ? QString() : vb::Trim(cause) + QStringLiteral("\r\n\n");
    return QStringLiteral("Vequant has failed to make a valid connection to ") + companyId +
           QStringLiteral(".\r\n\n") + reason +
           QStringLiteral("Please make sure that your connection information is correct and that the\r\n"
                          "session date is a valid date for you computer.\r\n\n"
                          "Please make sure that there is an available IAP user for Vequant.\r\n\n"
                          "Contact Sorbex if the problem persists. The program will now be terminated.");
}

}  // namespace

void frmLogin::Load_ConnectInfo()
{
    try {
        resumeNextOn({err::TypeMismatch}, [&] { m_intDatabase = vb::CInt(connectInfo(QStringLiteral("Database"), QStringLiteral("0"))); });
        resumeNextOn({err::TypeMismatch}, [&] { m_intUser = vb::CInt(connectInfo(QStringLiteral("User"), QStringLiteral("-1"))); });
        resumeNextOn({err::TypeMismatch},
                     [&] { mnuFilePassword->setChecked(vb::CBool(connectInfo(QStringLiteral("Save"), QStringLiteral("False")))); });
        // A remembered password that cannot be read (made under another machine's key) is left
        // out, as a value that does not convert.
        resumeNextOn({err::TypeMismatch, err::InvalidCall}, [&] {
            txtPassword->setText(passwords::recover(connectInfo(QStringLiteral("SavedPWD"), QString()),
                                                    passwords::LegacyForm::Clear));
            m_bolRememberedPassword = !txtPassword->text().isEmpty();
        });
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.Load_ConnectInfo"));
    }
}

void frmLogin::Load_DatabaseInfo()
{
    try {
        for (int n = 1; n <= 10; ++n) {
            CompanyEntry& entry = m_arrDatabases[n - 1];
            entry.id = Get_RegValue(HKEY_LOCAL_MACHINE, databaseSection(n), QStringLiteral("DB%1").arg(n), QString());
            const QString number = Get_RegValue(HKEY_LOCAL_MACHINE, databaseSection(n), QStringLiteral("Number"), QStringLiteral("0"));
            // A slot whose Number is no slot number (not a number, or outside 1 to 10) cannot be
            // signed on to: it is left out of the list, the other companies stay.
            try {
                entry.number = vb::CInt(number);
                if (entry.number < 1 || entry.number > int(m_arrDatabases.size())) entry = {};
            } catch (const VbError& e) {
                if (e.number() != err::TypeMismatch && e.number() != err::Overflow) throw;
                entry = {};
            }
        }
        int saved = -1;
        m_bolSettingList = true;
        cboDatabase->clear();
        for (const CompanyEntry& entry : m_arrDatabases) {
            if (vb::Trim(entry.id).isEmpty()) continue;
            cboDatabase->addItem(entry.id, int(entry.number));
            if (entry.number == m_intDatabase) saved = cboDatabase->count() - 1;
        }
        cboDatabase->setCurrentIndex(-1);
        m_bolSettingList = false;
        setListIndex(*cboDatabase, saved);
        if (m_intDatabase >= 0) Load_UserCombo();
    } catch (const VbError& e) {
        m_bolSettingList = false;
        ErrorMessenger(e, QStringLiteral("frmLogin.Load_DatabaseInfo"));
    }
}

void frmLogin::Load_UserCombo()
{
    try {
        if (cboDatabase->currentIndex() >= 0) {
            const int slot = vb::CInt(vb::Trim(cboDatabase->currentData().toString()));
            m_arrUsers[0] = {QStringLiteral("ADMIN"),
                             Get_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AdminPassword, QString()), QString()};
            for (int j = 1; j <= 9; ++j) {
                const auto value = [&](const char* name) {
                    return Get_RegValue(HKEY_LOCAL_MACHINE, usersSection(slot), QString::fromLatin1(name) + QString::number(j), QString());
                };
                m_arrUsers[j] = {value("User"), value("Password"), value("VQPwd")};
            }
            m_intUsersSlot = slot;
        } else {
            // No company chosen (none is set up): no user is listed, ADMIN neither, so that no
            // user stands beside an empty Company box.
            std::fill(m_arrUsers.begin(), m_arrUsers.end(), UserRow{});
            m_intUsersSlot = -1;
            m_bolSettingList = true;
            cboUser->clear();
            m_bolSettingList = false;
            return;
        }
        m_bolSettingList = true;
        cboUser->clear();
        cboUser->addItem(QStringLiteral("ADMIN"), 0);
        for (int j = 1; j <= 9; ++j)
            if (!vb::Trim(m_arrUsers[j].name).isEmpty()) cboUser->addItem(m_arrUsers[j].name, j);
        cboUser->setCurrentIndex(-1);
        m_bolSettingList = false;
        // A remembered user the list no longer has (removed, or the company removed since) is
        // forgotten quietly.
        if (m_intUser < -1 || m_intUser >= cboUser->count()) m_intUser = -1;
        setListIndex(*cboUser, m_intUser);
    } catch (const VbError& e) {
        m_bolSettingList = false;
        ErrorMessenger(e, QStringLiteral("frmLogin.Load_UserCombo"));
    }
}

int frmLogin::selectedUserSlot() const
{
    if (cboUser->currentIndex() < 0) return -1;
    bool ok = false;
    const int slot = cboUser->currentData().toInt(&ok);
    return ok && slot >= 0 && slot < int(m_arrUsers.size()) ? slot : -1;
}

bool frmLogin::Check_Password()
{
    const int slot = selectedUserSlot();
    if (slot < 0) return false;
    const UserRow& user = m_arrUsers[slot];
    const QString& stored = (slot == 0 || !ownSecurityOn()) ? user.password : user.vqPwd;
    return passwords::verify(txtPassword->text(), stored);
}

bool frmLogin::Check_HasPassword()
{
    const int slot = selectedUserSlot();
    if (slot <= 0 || !ownSecurityOn() || !m_arrUsers[slot].vqPwd.isEmpty()) return true;
    ui::MsgBox(vb::Trim(cboUser->currentText()) +
                   QStringLiteral(" does not have a Vequant password yet.\r\n"
                                  "Only the administrator can set it: in Company Setup, "
                                  "\"Set a User's Vequant Password\"."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - No Password"));
    // What was typed was meant for a user who has no password: it is no one's.
    txtPassword->clear();
    txtPassword_KeyUp();
    showFocusOn(*txtPassword);
    return false;
}

void frmLogin::sayDamagedPassword()
{
    const int slot = selectedUserSlot();
    const QString user = vb::Trim(cboUser->currentText());
    QString text;
    if (slot == 0)
        text = QStringLiteral("The stored ADMIN password cannot be read: it is damaged.\r\n"
                              "Company Setup (File menu) asks for the ADMIN password, has Sage Accpac check it "
                              "and stores it again.");
    else if (ownSecurityOn())
        text = QStringLiteral("The stored Vequant password of %1 cannot be read: it is damaged.\r\n"
                              "Only the administrator can set it again: in Company Setup, "
                              "\"Set a User's Vequant Password\".")
                   .arg(user);
    else
        text = QStringLiteral("The stored password of %1 cannot be read: it is damaged.\r\n"
                              "The administrator removes %1 in Company Setup and adds the user again.")
                   .arg(user);
    ui::MsgBox(text + QStringLiteral("\r\n\nThis was not counted as a wrong password."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Damaged Password"));
    showFocusOn(*txtPassword);
}

bool frmLogin::readChosenUserNow()
{
    // The password is checked against the settings as they are now: another program's Company
    // Setup may have removed the company or the user, or moved the user to another slot, since
    // the lists were read.
    const int slot = selectedSlot();
    const QString company = vb::Trim(cboDatabase->currentText());
    const QString name = vb::Trim(cboUser->currentText());
    if (slot < 0 || selectedUserSlot() < 0) return false;
    const bool companyThere =
        vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, databaseSection(slot), QStringLiteral("DB%1").arg(slot), QString()))
            .compare(company, Qt::CaseInsensitive) == 0;
    if (companyThere) {
        m_intUser = static_cast<std::int16_t>(cboUser->currentIndex());
        const bool loading = m_bolLoading;
        m_bolLoading = true;  // what the lists show stays: no click runs
        Load_UserCombo();
        m_bolLoading = loading;
        const int now = cboUser->findText(name);
        if (now >= 0) {
            if (now != cboUser->currentIndex()) {
                m_bolSettingList = true;
                cboUser->setCurrentIndex(now);
                m_bolSettingList = false;
            }
            return true;
        }
    }
    // The lists are read again and nothing is chosen for the clerk but the company, when it is
    // still set up: a user of the same name may be another company's.
    leaveChoiceToClerk(company);
    const bool companyStays = cboDatabase->currentIndex() >= 0;
    ui::MsgBox(name + QStringLiteral(" is no longer a user of ") + company +
                   QStringLiteral(" in Vequant: Company Setup changed the companies or users meanwhile.\r\n"
                                  "The lists are read again; choose ") +
                   (companyStays ? QStringLiteral("the user.") : QStringLiteral("the company and the user.")),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Login"));
    showFocusOn(companyStays ? *cboUser : *cboDatabase);
    return false;
}

void frmLogin::leaveChoiceToClerk(const QString& company)
{
    m_intDatabase = -1;
    m_intUser = -1;
    const bool loading = m_bolLoading;
    m_bolLoading = true;  // no click runs: nothing is chosen by the lists
    Load_DatabaseInfo();
    int index = -1;
    for (int i = 0; i < cboDatabase->count() && index < 0; ++i)
        if (vb::Trim(cboDatabase->itemText(i)).compare(company, Qt::CaseInsensitive) == 0) index = i;
    m_bolSettingList = true;
    cboDatabase->setCurrentIndex(index);
    m_bolSettingList = false;
    Load_UserCombo();
    m_bolLoading = loading;
    m_bolRememberedPassword = false;
    m_bolRetypeDue = false;
    txtPassword->clear();
    txtPassword_KeyUp();
    mnuFileChange->setEnabled(false);
}

void frmLogin::sayWaiting(const QString& text)
{
    lblSignOnStep->setText(text);
    lblSignOnStep->show();
    // Painted now: the wait follows as soon as this returns.
    lblSignOnStep->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmLogin::twbOK_Click()
{
    // Signing on once is all: a second press while the first works, or once the window is on
    // its way out, does nothing.
    const ui::CommandRun run(m_bolSigningOn);
    if (run.alreadyRunning() || m_bolUnloading) return;
    const auto noWaitShown = qScopeGuard([this] {
        if (!m_bolOpeningSession) lblSignOnStep->hide();
    });
    try {
        if (!Check_HasPassword()) return;
        const QString account = signOnAccount(cboDatabase->currentText(), cboUser->currentText());
        bool matches = false;
        bool damaged = false;
        {
            BusyPointer busy(*this);
            const QString refused =
                awaitPasswordTurn(account, [this](std::chrono::milliseconds wait) { sayWaiting(turnWaitText(wait)); });
            lblSignOnStep->hide();
            if (!refused.isEmpty()) {
                ui::MsgBox(refused, ui::style::OKOnly + ui::style::Exclamation,
                           QStringLiteral("Vequant - Password Not Checked"));
                showFocusOn(*txtPassword);
                return;
            }
            if (!readChosenUserNow()) return;
            try {
                matches = Check_Password();
            } catch (const VbError& e) {
                if (e.number() != passwords::kDamagedPassword) throw;
                damaged = true;
            }
        }
        if (damaged) {
            sayDamagedPassword();
            return;
        }
        if (matches) {
            notePasswordAccepted(account);
            BusyPointer busy(*this);
            signOn();
            return;
        }
        {
            BusyPointer busy(*this);
            noteWrongPassword(QStringLiteral("frmLogin"), account,
                              [this](std::chrono::milliseconds wait) { sayWaiting(wrongPasswordWaitText(wait)); });
            lblSignOnStep->hide();
        }
        m_bolRetypeDue = true;
        if (m_intTries <= 1) {
            ui::MsgBox(QStringLiteral("Please enter your password again."), ui::style::OKOnly + ui::style::Exclamation,
                       QStringLiteral("Warning - Invalid Password"));
        } else {
            ui::MsgBox(QStringLiteral("You have reached the maximum login attempts.\r\n"
                                      "Contact your System Administrator to comfirm your password.\r\n\n"
                                      "Contact Sorbex if the problem persists. The program will now be terminated."),
                       ui::style::OKOnly + ui::style::Critical, QStringLiteral("Termination - Invalid Password"));
            mnuFileExit_Click();
            return;
        }
        ++m_intTries;
        showFocusOn(*txtPassword);
        Select_Text(*txtPassword);
        twbOK->setEnabled(false);
    } catch (const VbError& e) {
        if (e.number() == err::EFail) {
            ui::MsgBox(connectionErrorText(vb::Trim(cboDatabase->currentText()), e.description()),
                       ui::style::OKOnly + ui::style::Critical,
                       QStringLiteral("Connection Error"));
            mnuFileExit_Click();
            return;
        }
        ErrorMessenger(e, QStringLiteral("frmLogin.twbOK_Click"));
    }
}

void frmLogin::upgradeStoredPasswords(int slot, bool ownSecurity)
{
    // A failure leaves the value as it was; it is rewritten at a later sign-on.
    try {
        const QString typed = txtPassword->text();
        UserRow& user = m_arrUsers[slot];
        if (slot == 0) {
            if (passwords::needsRewrite(user.password)) {
                user.password = passwords::storeComparable(typed);
                Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AdminPassword, user.password);
            }
            return;
        }
        if (m_intUsersSlot < 0) return;
        const QString section = usersSection(m_intUsersSlot);
        // Written only while the slot holds this user, looked at in the writes' own transaction:
        // another Company Setup may have moved the users since they were read.
        reg::WriteBatch batch;
        if (!batch.active() ||
            vb::Trim(Get_RegValue(HKEY_LOCAL_MACHINE, section, QStringLiteral("User%1").arg(slot), QString()))
                    .compare(vb::Trim(user.name), Qt::CaseInsensitive) != 0)
            return;
        if (ownSecurity && passwords::needsRewrite(user.vqPwd)) {
            user.vqPwd = passwords::storeComparable(typed);
            Save_RegValue(HKEY_LOCAL_MACHINE, section, QStringLiteral("VQPwd%1").arg(slot), user.vqPwd);
        }
        if (passwords::needsRewrite(user.password)) {
            const QString upgraded = passwords::upgradeRecoverable(user.password);
            if (upgraded != user.password) {
                user.password = upgraded;
                Save_RegValue(HKEY_LOCAL_MACHINE, section, QStringLiteral("Password%1").arg(slot), upgraded);
            }
        }
    } catch (const VbError&) {
    }
}

QString frmLogin::sessionPassword(int slot, bool ownSecurity) const
{
    // Under the program's own security the typed text is the program password; the ERP gets the
    // user's own ERP password.
    if (slot > 0 && ownSecurity) return vb::Trim(passwords::recover(m_arrUsers[slot].password));
    return vb::Trim(txtPassword->text());
}

void frmLogin::signOn()
{
    const int userSlot = selectedUserSlot();
    const bool ownSecurity = ownSecurityOn();
    upgradeStoredPasswords(userSlot, ownSecurity);
    const QString password = sessionPassword(userSlot, ownSecurity);

    openSession(password);
    g_strUserID = vb::Trim(cboUser->currentText());
    g_strARVersion = vb::Trim(Version_AR());

    openEntryWindow(entryWindowKindFor(g_strARVersion), vb::CStr(static_cast<long long>(selectedSlot())));
    Unload();
}

void frmLogin::openSession(const QString& password)
{
    const auto session = com::CreateObjectAs<xapi::Session>(QString::fromLatin1(xapi::kSessionProgId));
    vqSession = session;
    m_bolOpeningSession = true;
    twbOK->setEnabled(false);
    session->setSignOnProgress([this](const xapi::SignOnProgress& p) { showSignOnProgress(p.done, p.total); });
    const auto shownNoMore = qScopeGuard([&] {
        session->setSignOnProgress({});
        m_bolOpeningSession = false;
        lblSignOnStep->hide();
        prgSignOn->hide();
        txtPassword_KeyUp();
    });
    session->open(vb::Trim(cboUser->currentText()), password, vb::Trim(cboDatabase->currentText()), clock::today(), 0);
}

void frmLogin::showSignOnProgress(std::int64_t done, std::int64_t total)
{
    const int percent = total > 0 ? int(std::clamp<std::int64_t>(done, 0, total) * 100 / total) : 0;
    lblSignOnStep->setText(QStringLiteral("Building the search index: %1%").arg(percent));
    lblSignOnStep->show();
    prgSignOn->show();
    prgSignOn->setRange(0, 100);
    prgSignOn->setValue(percent);
    // Painted now: the sign-on goes on as soon as this returns. What the clerk presses meanwhile
    // waits for it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmLogin::Save_ConnectInfo()
{
    if (selectedSlot() >= 0) saveConnectInfo(QStringLiteral("Database"), vb::CStr(static_cast<long long>(selectedSlot())));
    saveConnectInfo(QStringLiteral("User"), vb::CStr(static_cast<long long>(cboUser->currentIndex())));
    const bool save = mnuFilePassword->isChecked();
    saveConnectInfo(QStringLiteral("Save"), vb::CStr(save));
    QString remembered;
    if (save) {
        try {
            remembered = passwords::storeRecoverable(txtPassword->text());
        } catch (const VbError& e) {
            ErrorMessenger(e, QStringLiteral("frmLogin.Save_ConnectInfo"));  // nothing is remembered
        }
    }
    saveConnectInfo(QStringLiteral("SavedPWD"), remembered);
}

}  // namespace vq::core

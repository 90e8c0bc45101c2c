// The login window's settings and sign-on: the company and user lists, the password check, the
// ERP session and the memory of the last sign-on.

#include "login/frmLogin.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CompanyLookups.h"
#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "core/settings/SignOnSettings.h"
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
#include "platform/ui/WaitLine.h"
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
        // Filled in only while users may save their password, as stored now.
        txtPassword->setText(rememberedPassword());
        m_bolRememberedPassword = !txtPassword->text().isEmpty();
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.Load_ConnectInfo"));
    }
}

void frmLogin::readCompanyList()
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
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.Load_DatabaseInfo"));
    }
    m_bolSettingList = true;
    cboDatabase->clear();
    for (const CompanyEntry& entry : m_arrDatabases)
        if (!vb::Trim(entry.id).isEmpty()) cboDatabase->addItem(entry.id, int(entry.number));
    cboDatabase->setCurrentIndex(-1);
    m_bolSettingList = false;
}

void frmLogin::readUserList()
{
    m_bolSettingList = true;
    cboUser->clear();
    m_bolSettingList = false;
    // No company chosen (none is set up): no user is listed, ADMIN neither, so that no user
    // stands beside an empty Company box.
    if (cboDatabase->currentIndex() < 0) return;
    try {
        const int slot = vb::CInt(vb::Trim(cboDatabase->currentData().toString()));
        m_bolSettingList = true;
        cboUser->addItem(QStringLiteral("ADMIN"), 0);
        for (int j = 1; j <= 9; ++j) {
            const QString name =
                Get_RegValue(HKEY_LOCAL_MACHINE, usersSection(slot), QStringLiteral("User%1").arg(j), QString());
            if (!vb::Trim(name).isEmpty()) cboUser->addItem(name, j);
        }
        cboUser->setCurrentIndex(-1);
        m_bolSettingList = false;
    } catch (const VbError& e) {
        m_bolSettingList = false;
        ErrorMessenger(e, QStringLiteral("frmLogin.Load_UserCombo"));
    }
}

void frmLogin::selectQuietly(QComboBox& list, int index)
{
    m_bolSettingList = true;
    list.setCurrentIndex(index);
    m_bolSettingList = false;
}

void frmLogin::Load_DatabaseInfo()
{
    readCompanyList();
    int saved = -1;
    for (int i = 0; i < cboDatabase->count(); ++i)
        if (cboDatabase->itemData(i).toInt() == m_intDatabase) saved = i;
    setListIndex(*cboDatabase, saved);
    if (m_intDatabase >= 0) Load_UserCombo();
}

void frmLogin::Load_UserCombo()
{
    readUserList();
    if (cboDatabase->currentIndex() < 0) return;
    // A remembered user the list no longer has (removed, or the company removed since) is
    // forgotten quietly.
    if (m_intUser < -1 || m_intUser >= cboUser->count()) m_intUser = -1;
    setListIndex(*cboUser, m_intUser);
}

int frmLogin::selectedUserSlot() const
{
    if (cboUser->currentIndex() < 0) return -1;
    bool ok = false;
    const int slot = cboUser->currentData().toInt(&ok);
    return ok && slot >= 0 && slot <= 9 ? slot : -1;
}

bool frmLogin::Check_Password(const SignOnUser& user)
{
    const QString& stored = (user.userSlot == 0 || !user.ownSecurity) ? user.password : user.vqPwd;
    return passwords::verify(txtPassword->text(), stored);
}

bool frmLogin::Check_HasPassword(const SignOnUser& user)
{
    if (user.userSlot <= 0 || !user.ownSecurity || !user.vqPwd.isEmpty()) return true;
    ui::MsgBox(vb::Trim(user.name) +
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

void frmLogin::sayDamagedPassword(const SignOnUser& user)
{
    const QString name = vb::Trim(user.name);
    QString text;
    if (user.userSlot == 0)
        text = QStringLiteral("The stored ADMIN password cannot be read: it is damaged.\r\n"
                              "Company Setup (File menu) asks for the ADMIN password, has Sage Accpac check it "
                              "and stores it again.");
    else if (user.ownSecurity)
        text = QStringLiteral("The stored Vequant password of %1 cannot be read: it is damaged.\r\n"
                              "Only the administrator can set it again: in Company Setup, "
                              "\"Set a User's Vequant Password\".")
                   .arg(name);
    else
        text = QStringLiteral("The stored password of %1 cannot be read: it is damaged.\r\n"
                              "The administrator removes %1 in Company Setup and adds the user again.")
                   .arg(name);
    ui::MsgBox(text + QStringLiteral("\r\n\nThis was not counted as a wrong password."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Damaged Password"));
    showFocusOn(*txtPassword);
}

std::optional<frmLogin::SignOnUser> frmLogin::chosenUserNow()
{
    // Another program's Company Setup may have removed the company or the user, moved the user
    // to another slot or changed the passwords and switches since the lists were read.
    if (!keepChoicesNow(currentChoices())) return std::nullopt;
    const int slot = selectedSlot();
    const int userSlot = selectedUserSlot();
    if (slot < 0 || userSlot < 0) return std::nullopt;
    SignOnUser user;
    user.companySlot = slot;
    user.userSlot = userSlot;
    user.name = vb::Trim(cboUser->currentText());
    user.ownSecurity = ownSecurityOn();
    if (userSlot == 0) {
        user.password = Get_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AdminPassword, QString());
    } else {
        const auto value = [&](const char* name) {
            return Get_RegValue(HKEY_LOCAL_MACHINE, usersSection(slot), QString::fromLatin1(name) + QString::number(userSlot),
                                QString());
        };
        user.password = value("Password");
        user.vqPwd = value("VQPwd");
    }
    return user;
}

void frmLogin::sayWaiting(const QString& text) { m_waitLine->show(text); }

void frmLogin::twbOK_Click()
{
    // Signing on once is all: a second press while the first works, or once the window is on
    // its way out, does nothing.
    const ui::CommandRun run(m_bolSigningOn);
    if (run.alreadyRunning() || m_bolUnloading) return;
    const auto noWaitShown = qScopeGuard([this] {
        if (!m_bolOpeningSession) lblSignOnStep->hide();
        m_waitLine->hide();
    });
    // Who signs on, with which password, as the settings are stored at the moment: the check
    // waits for its turn, and what is stored may change meanwhile.
    const auto whoSignsOnNow = [this]() -> std::optional<SignOnUser> {
        std::optional<SignOnUser> user = chosenUserNow();
        if (!user) return std::nullopt;
        if (dropRememberedPasswordNoLongerStored()) {
            ui::MsgBox(QStringLiteral("The remembered password was forgotten meanwhile (Company Setup, or a change of "
                                      "the password).\r\nType your password."),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Login"));
            showFocusOn(*txtPassword);
            return std::nullopt;
        }
        if (!Check_HasPassword(*user)) return std::nullopt;
        return user;
    };
    try {
        if (!whoSignsOnNow()) return;
        const QString account = signOnAccount(cboDatabase->currentText(), cboUser->currentText());
        std::optional<SignOnUser> user;
        bool matches = false;
        bool damaged = false;
        {
            BusyPointer busy(*this);
            const QString refused =
                awaitPasswordTurn(account, [this](std::chrono::milliseconds wait) { sayWaiting(turnWaitText(wait)); });
            m_waitLine->hide();
            if (!refused.isEmpty()) {
                ui::MsgBox(refused, ui::style::OKOnly + ui::style::Exclamation,
                           QStringLiteral("Vequant - Password Not Checked"));
                showFocusOn(*txtPassword);
                return;
            }
        }
        // A check that compares no password (the user gone, a damaged password, a machine key
        // that cannot open it) gives its turn back and is no try.
        bool answered = false;
        const auto unanswered = qScopeGuard([&] {
            if (!answered) notePasswordNotChecked(account);
        });
        user = whoSignsOnNow();
        if (!user) return;
        {
            BusyPointer busy(*this);
            try {
                matches = Check_Password(*user);
            } catch (const VbError& e) {
                if (e.number() != passwords::kDamagedPassword) throw;
                damaged = true;
            }
        }
        if (damaged) {
            sayDamagedPassword(*user);
            return;
        }
        answered = true;
        if (matches) {
            notePasswordAccepted(account);
            BusyPointer busy(*this);
            signOn(*user);
            return;
        }
        {
            BusyPointer busy(*this);
            noteWrongPassword(QStringLiteral("frmLogin"), account,
                              [this](std::chrono::milliseconds wait) { sayWaiting(wrongPasswordWaitText(wait)); });
            m_waitLine->hide();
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

bool frmLogin::storedAsCompared(const SignOnUser& user) const
{
    if (user.userSlot == 0)
        return Get_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AdminPassword, QString()) == user.password;
    const QString section = usersSection(user.companySlot);
    const auto value = [&](const char* name) {
        return Get_RegValue(HKEY_LOCAL_MACHINE, section, QString::fromLatin1(name) + QString::number(user.userSlot),
                            QString());
    };
    return vb::Trim(value("User")).compare(vb::Trim(user.name), Qt::CaseInsensitive) == 0 &&
           value("Password") == user.password && value("VQPwd") == user.vqPwd && ownSecurityOn() == user.ownSecurity;
}

frmLogin::SignOnUser frmLogin::upgradeStoredPasswords(const SignOnUser& user)
{
    SignOnUser stored = user;
    // A failure leaves the value as it was; it is rewritten at a later sign-on.
    try {
        const QString typed = txtPassword->text();
        // Written only while the slot holds this user with the passwords compared, looked at in
        // the writes' own transaction: another Company Setup may have moved the users, or set a
        // password, since they were read. A password set meanwhile is never written over.
        reg::WriteBatch batch;
        if (!batch.active() || !storedAsCompared(user)) return user;
        if (user.userSlot == 0) {
            if (passwords::needsRewrite(user.password)) {
                stored.password = passwords::storeComparable(typed);
                Save_RegValue(HKEY_LOCAL_MACHINE, securityKey(), security::AdminPassword, stored.password);
            }
        } else {
            const QString section = usersSection(user.companySlot);
            if (user.ownSecurity && passwords::needsRewrite(user.vqPwd)) {
                stored.vqPwd = passwords::storeComparable(typed);
                Save_RegValue(HKEY_LOCAL_MACHINE, section, QStringLiteral("VQPwd%1").arg(user.userSlot), stored.vqPwd);
            }
            if (passwords::needsRewrite(user.password)) {
                const QString upgraded = passwords::upgradeRecoverable(user.password);
                if (upgraded != user.password) {
                    stored.password = upgraded;
                    Save_RegValue(HKEY_LOCAL_MACHINE, section, QStringLiteral("Password%1").arg(user.userSlot), upgraded);
                }
            }
        }
        if (!batch.commit()) return user;
        return stored;
    } catch (const VbError&) {
    }
    return user;
}

QString frmLogin::sessionPassword(const SignOnUser& user) const
{
    // Under the program's own security the typed text is the program password; the ERP gets the
    // user's own ERP password.
    if (user.userSlot > 0 && user.ownSecurity) return vb::Trim(passwords::recover(user.password));
    return vb::Trim(txtPassword->text());
}

void frmLogin::signOn(const SignOnUser& user)
{
    signedOnAs_ = upgradeStoredPasswords(user);
    const QString password = sessionPassword(user);

    openSession(password);
    g_strUserID = vb::Trim(cboUser->currentText());
    g_strARVersion = vb::Trim(Version_AR());

    openEntryWindow(entryWindowKindFor(g_strARVersion), vb::CStr(static_cast<long long>(user.companySlot)));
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
    // The sign-on is remembered in one transaction; whether the password is remembered is
    // decided by the switch as stored then.
    try {
        reg::WriteBatch batch;
        if (selectedSlot() >= 0) saveConnectInfo(QStringLiteral("Database"), vb::CStr(static_cast<long long>(selectedSlot())));
        saveConnectInfo(QStringLiteral("User"), vb::CStr(static_cast<long long>(cboUser->currentIndex())));
        // The password typed is remembered only while it is still the one stored for the user
        // signed on: one set meanwhile (Company Setup, Change Password) would spend a try.
        const bool stillTheirs = !signedOnAs_ || storedAsCompared(*signedOnAs_);
        rememberPassword(mnuFilePassword->isChecked(), stillTheirs ? txtPassword->text() : QString());
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmLogin.Save_ConnectInfo"));
    }
}

}  // namespace vq::core

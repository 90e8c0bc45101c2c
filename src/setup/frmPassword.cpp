#include "setup/frmPassword.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "setup/DBSetup.h"
#include "setup/PasswordRules.h"
#include "setup/SetupWindow.h"
#include "setup/SignOn.h"
#include "setup/TypedKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace vq::setup {

using core::HKEY_LOCAL_MACHINE;

namespace {

QLabel* label(QWidget* parent, const QString& text, int top)
{
    auto* l = new QLabel(text, parent);
    placeTwips(*l, 240, top, 1455, 255);
    return l;
}

QLabel* valueLabel(QWidget* parent, int top)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    placeTwips(*l, 1800, top - 30, 2535, 315);
    return l;
}

QLineEdit* passwordBox(QWidget* parent, const char* name, int top)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    placeTwips(*box, 1800, top - 30, 2535, 315);
    showAsStars(*box);
    return box;
}

}  // namespace

frmPassword::frmPassword(std::int16_t pDB, const QString& pDatabase, const QString& pUser)
    : m_intDB(pDB), m_strDB(pDatabase), m_strUser(pUser)
{
    setObjectName(QStringLiteral("frmPassword"));
    label(this, QStringLiteral("Database ID"), 240);
    lblDatabase = valueLabel(this, 240);
    label(this, QStringLiteral("User Name"), 660);
    lblUserName = valueLabel(this, 660);
    lblOld = label(this, QStringLiteral("Old Password"), 1080);
    txtOld = passwordBox(this, "txtOld", 1080);
    lblNew = label(this, QStringLiteral("New Password"), 1500);
    txtNew = passwordBox(this, "txtNew", 1500);
    lblVerify = label(this, QStringLiteral("Verify Password"), 1920);
    txtVerify = passwordBox(this, "txtVerify", 1920);
    twbOK = new controls::ArrowButton(QStringLiteral("O&K"), this);
    twbOK->setObjectName(QStringLiteral("twbOK"));
    placeTwips(*twbOK, 1800, 2400, 1215, 375);
    twbCancel = new controls::ArrowButton(QStringLiteral("&Cancel"), this);
    twbCancel->setObjectName(QStringLiteral("twbCancel"));
    placeTwips(*twbCancel, 3120, 2400, 1215, 375);

    typeCapitals(*txtOld);
    typeCapitals(*txtNew);
    typeCapitals(*txtVerify, [this](int key) {
        if (key == 13 && twbOK->isEnabled()) {
            twbOK_Click();
            return;
        }
        twbOK->setEnabled(true);
    });
    auto* focus = new controls::FocusController(*this);
    focus->setValidator(txtOld, [this](bool& cancel) { txtOld_Validate(cancel); });
    connect(twbCancel, &controls::ArrowButton::GotFocus, this, [this] { twbCancel_GotFocus(); });
    connect(twbOK, &QPushButton::clicked, this, [this] { twbOK_Click(); });
    connect(twbCancel, &QPushButton::clicked, this, [this] { twbCancel_Click(); });

    Form_Load();
}

frmPassword::~frmPassword() = default;

void frmPassword::Form_Load()
{
    prepareFixedWindow(*this, QStringLiteral("Vequant - Change Password"), 4710, 3390);
    Set_ButtonStyle(*this);
    security_ = vb::Val(core::Get_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::OwnSecurity,
                                           QStringLiteral("0"))) != Decimal();
    lblDatabase->setText(QStringLiteral(" ") + vb::Trim(m_strDB));
    lblUserName->setText(QStringLiteral(" ") + vb::Trim(m_strUser));
    Load_UserInfo(m_intDB);
    twbOK->setEnabled(false);
    Enable_NewPassword(false);
}

void frmPassword::Load_UserInfo(std::int16_t slot)
{
    try {
        users_ = loadUsers(slot);
        userSlot_ = 0;
        const QString user = vb::Trim(m_strUser);
        for (int j = 1; j <= kUserSlots; ++j)
            if (!user.isEmpty() && vb::Trim(users_[j].Name) == user) userSlot_ = j;
    } catch (const VbError& e) {
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmPassword.Load_UserInfo"));
    }
}

void frmPassword::txtOld_Validate(bool& cancel)
{
    if (isBlank(txtOld->text())) return;
    const UserRecord& user = users_[userSlot_];
    const bool programPassword = security_ && userSlot_ != 0;
    const QString& stored = programPassword ? user.VQPwd : user.Password;
    if (programPassword && stored.isEmpty()) {
        // Nothing to type: no wrong password either.
        sayNoProgramPassword(m_strUser);
        txtOld->clear();
        return;
    }
    bool matches = false;
    try {
        ui::Hourglass busy;
        awaitSetupTurn(QStringLiteral("frmPassword"));
        matches = passwords::verify(txtOld->text(), stored);
    } catch (const VbError& e) {
        if (e.number() == kPasswordTurnRefused) {
            // Not checked: no wrong password either.
            ui::MsgBox(e.description(), ui::style::OKOnly + ui::style::Exclamation,
                       QStringLiteral("Vequant - Password Not Checked"));
            cancel = true;
            return;
        }
        // The machine key is missing or not the one: said as such, no wrong password.
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmPassword.txtOld_Validate"));
        cancel = true;
        return;
    }
    if (matches) notePasswordAccepted(setupAccount(QStringLiteral("frmPassword")));
    if (!matches) {
        if (wrongPasswordEndsProgram(QStringLiteral("frmPassword"))) {
            reject();
            return;
        }
        ui::MsgBox(QStringLiteral("The password you entered does not match\r\n"
                                  "your existing password. Please re-enter your password."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Password"));
        cancel = true;
        txtOld->selectAll();
        return;
    }
    Enable_NewPassword(true);
    redirectFocus_ = true;
}

void frmPassword::twbCancel_GotFocus()
{
    // Leaving an accepted old password lands in the New field.
    if (!redirectFocus_) return;
    redirectFocus_ = false;
    QTimer::singleShot(0, txtNew, [this] { txtNew->setFocus(); });
}

void frmPassword::Enable_NewPassword(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblNew, txtNew, lblVerify, txtVerify}) w->setEnabled(enabled);
    setBoxBackground(*txtNew, enabled);
    setBoxBackground(*txtVerify, enabled);
}

bool frmPassword::Test_Connection(const QString& password)
{
    QString reason;
    try {
        ui::Hourglass busy;
        proveSignOn(m_strUser, password, m_strDB, QStringLiteral("frmPassword.txtNew"));
        return true;
    } catch (const VbError& e) {
        reason = e.description();
    } catch (const std::exception&) {
    }
    // A new password the ERP refuses is a wrong password typed at this prompt.
    if (refusesUserOrPassword(reason) && wrongPasswordEndsProgram(QStringLiteral("frmPassword.txtNew"))) reject();
    return false;
}

void frmPassword::resetNewPassword()
{
    txtVerify->clear();
    txtNew->clear();
    twbOK->setEnabled(false);
    txtNew->setFocus();
}

void frmPassword::twbOK_Click()
{
    const ui::CommandRun run(okRunning_);
    if (run.alreadyRunning()) return;
    const QString newPassword = vb::Trim(txtNew->text());
    if (newPassword != vb::Trim(txtVerify->text())) {
        ui::MsgBox(QStringLiteral("The new password you entered could not be verified\r\n"
                                  "correctly. Please re-enter yout new password."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Password"));
        resetNewPassword();
        return;
    }
    if (newPassword.isEmpty()) {
        // A blank password could never be typed at the login: it is refused.
        ui::MsgBox(QStringLiteral("The new password cannot be blank.\r\nPlease enter your new password."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Password"));
        resetNewPassword();
        return;
    }
    try {
        if (security_ && userSlot_ != 0) {
            core::Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(m_intDB),
                                QStringLiteral("VQPwd") + QString::number(userSlot_),
                                passwords::storeComparable(newPassword));
        } else if (!Test_Connection(newPassword)) {
            if (ui::programEnding()) return;  // the third refused password ended the program
            ui::MsgBox(QStringLiteral("The information you entered cannot create a valid connection.\r\n"
                                      "Please check your values carefully and try again."),
                       ui::style::OKOnly, QStringLiteral("Warning - Invalid Connection"));
            resetNewPassword();
            return;
        } else if (userSlot_ == 0) {
            // ADMIN's password is the one the login and the setup gate compare.
            core::Save_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(), core::security::AdminPassword,
                                passwords::storeComparable(newPassword));
        } else {
            if (!mayMakeMachineKey()) return;  // nothing written; the dialog stays
            core::Save_RegValue(HKEY_LOCAL_MACHINE, core::usersSection(m_intDB),
                                QStringLiteral("Password") + QString::number(userSlot_),
                                passwords::storeRecoverable(newPassword, passwords::KeyUse::SealInSetup));
        }
    } catch (const VbError& e) {
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmPassword.twbOK_Click"));
        return;
    }
    Show_PasswordChanged();
}

void frmPassword::Show_PasswordChanged()
{
    ui::MsgBox(QStringLiteral("Your password has been successfully changed."),
               ui::style::OKOnly + ui::style::Information, QStringLiteral("Password Changed"));
    accept();
}

void frmPassword::twbCancel_Click() { reject(); }

}  // namespace vq::setup

/*
 * Builds the change-password dialog and runs its two checks. txtOld_Validate runs through the
 * FocusController when the focus leaves the old-password box. It reads the switches and the user
 * again, waits for the setup turn, and compares the old password with the program copy or the ERP
 * copy. On a match it records the check in proven_ and unlocks the New and Verify boxes.
 * twbOK_Click then checks that New and Verify agree and are not blank, builds the stored form, and
 * passes it with proven_ to changeOwnPasswordNow, whose outcome decides whether the dialog closes,
 * starts again or stays open.
 */
#include "setup/frmPassword.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/SignOnSettings.h"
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
    // Boxes sit 30 twips above the top they are given, so a caption placed at 1080 lines up with
    // its box placed at 1050.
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
    // The first key in Verify only enables OK, even when that key is Enter. A second Enter then
    // runs OK.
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

    // Form_Load runs last, once every widget and connection exists, because it fills the labels
    // and disables the new-password controls.
    Form_Load();
}

frmPassword::~frmPassword() = default;

void frmPassword::Form_Load()
{
    prepareFixedWindow(*this, QStringLiteral("Vequant - Change Password"), 4710, 3390);
    Set_ButtonStyle(*this);
    // security_ and admin_ start from the setting and the typed name; txtOld_Validate later
    // replaces both with the stored values.
    security_ = core::ownSecurityOn();
    admin_ = vb::Trim(m_strUser).compare(QStringLiteral("ADMIN"), Qt::CaseInsensitive) == 0;
    lblDatabase->setText(QStringLiteral(" ") + vb::Trim(m_strDB));
    lblUserName->setText(QStringLiteral(" ") + vb::Trim(m_strUser));
    twbOK->setEnabled(false);
    Enable_NewPassword(false);
}

void frmPassword::sayNothingChanged(const QString& reason)
{
    ui::MsgBox(reason, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Change Password"));
    // Closing the dialog with reject drops everything typed.
    reject();
}

void frmPassword::startAgain(const QString& reason)
{
    ui::MsgBox(reason, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant - Change Password"));
    redirectFocus_ = false;
    // Clearing proven_ forgets the checked old password, so OK cannot write anything until the old
    // password has been validated again.
    proven_ = {};
    for (QLineEdit* box : {txtVerify, txtNew, txtOld}) box->clear();
    twbOK->setEnabled(false);
    Enable_NewPassword(false);
    txtOld->setFocus();
}

void frmPassword::txtOld_Validate(bool& cancel)
{
    // A blank old box lets the focus leave without any check, so Tab or a click on Cancel works
    // before anything is typed.
    if (isBlank(txtOld->text())) return;
    // The switches and the user as stored now.
    StoredUser user;
    bool mayChange = false;
    try {
        mayChange = core::usersMayChangePassword();
        security_ = core::ownSecurityOn();
        user = findUserNow(m_strDB, m_strUser);
    } catch (const VbError& e) {
        // A failed read is shown, keeps the focus in the box and counts no try.
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmPassword.txtOld_Validate"));
        cancel = true;
        return;
    }
    if (!mayChange) {
        sayNothingChanged(QStringLiteral("Users may not change their password: Company Setup switched it off. No "
                                         "password was changed."));
        return;
    }
    if (!user.refusal.isEmpty()) {
        sayNothingChanged(user.refusal + QStringLiteral(" No password was changed."));
        return;
    }
    // admin_ now follows the stored record: slot 0 counts as ADMIN, whatever name was passed in.
    admin_ = user.userSlot == 0;
    const bool programPassword = changesProgramPassword();
    // For example, with security on and a user other than ADMIN, VQPwd is compared; with security
    // off, or for ADMIN, the record's ERP Password field is compared.
    const QString& stored = programPassword ? user.record.VQPwd : user.record.Password;
    if (programPassword && stored.isEmpty()) {
        // Nothing to type: no wrong password either.
        sayNoProgramPassword(m_strUser);
        // Clearing the box makes the next focus change stop at the blank test instead of showing
        // this message again.
        txtOld->clear();
        return;
    }
    bool matches = false;
    try {
        ui::Hourglass busy;
        awaitSetupTurn(QStringLiteral("frmPassword"), waitLine_.forTurn());
        waitLine_.hide();
        matches = passwords::verify(txtOld->text(), stored);
    } catch (const VbError& e) {
        waitLine_.hide();
        if (e.number() == kPasswordTurnRefused) {
            // Not checked: no wrong password either.
            ui::MsgBox(e.description(), ui::style::OKOnly + ui::style::Exclamation,
                       QStringLiteral("Vequant - Password Not Checked"));
            cancel = true;
            return;
        }
        // The machine key is missing or not the one: said as such, no wrong password.
        notePasswordNotChecked(setupAccount(QStringLiteral("frmPassword")));
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmPassword.txtOld_Validate"));
        cancel = true;
        return;
    }
    if (matches) {
        notePasswordAccepted(setupAccount(QStringLiteral("frmPassword")));
        // proven_ keeps which kind of password was compared, the record's Id and the stored value,
        // so that the later write can be checked against all three.
        proven_ = {admin_ ? ComparedPassword::Admin : (programPassword ? ComparedPassword::Program : ComparedPassword::Erp),
                   user.record.Id, stored};
    }
    if (!matches) {
        // The wrong try is counted for the frmPassword account; once the program is ending, the
        // dialog only closes.
        const bool ends = wrongPasswordEndsProgram(QStringLiteral("frmPassword"), waitLine_.forWrongPassword());
        waitLine_.hide();
        if (ends) {
            reject();
            return;
        }
        ui::MsgBox(QStringLiteral("The password you entered does not match\r\n"
                                  "your existing password. Please re-enter your password."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Password"));
        // Cancelling keeps the focus in the box, and selecting the text lets the next try
        // overwrite it.
        cancel = true;
        txtOld->selectAll();
        return;
    }
    Enable_NewPassword(true);
    // If Tab triggered the check, the focus lands on Cancel, because New, Verify and OK were still
    // disabled. This flag lets twbCancel_GotFocus move the focus on to txtNew once.
    redirectFocus_ = true;
}

void frmPassword::twbCancel_GotFocus()
{
    // Leaving an accepted old password lands in the New field.
    if (!redirectFocus_) return;
    redirectFocus_ = false;
    // A zero timer lets Cancel's focus change finish before txtNew takes the focus; with txtNew as
    // the context, the call is dropped if the box is gone.
    QTimer::singleShot(0, txtNew, [this] { txtNew->setFocus(); });
}

void frmPassword::Enable_NewPassword(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblNew, txtNew, lblVerify, txtVerify}) w->setEnabled(enabled);
    // The boxes get the window background only when enabled; disabled, they show the button-face
    // colour.
    setBoxBackground(*txtNew, enabled);
    setBoxBackground(*txtVerify, enabled);
}

bool frmPassword::Test_Connection(const QString& password)
{
    QString reason;
    try {
        ui::Hourglass busy;
        // The prompt name frmPassword.txtNew keeps the turns and tries for the new password on an
        // account separate from the old password's.
        proveSignOn(m_strUser, password, m_strDB, QStringLiteral("frmPassword.txtNew"), waitLine_.forTurn());
        waitLine_.hide();
        return true;
    } catch (const VbError& e) {
        reason = e.description();
    } catch (const std::exception&) {
    }
    waitLine_.hide();
    // A new password the ERP refuses is a wrong password typed at this prompt.
    if (refusesUserOrPassword(reason)) {
        const bool ends = wrongPasswordEndsProgram(QStringLiteral("frmPassword.txtNew"), waitLine_.forWrongPassword());
        waitLine_.hide();
        // After reject, the false return lets twbOK_Click see ui::programEnding() and stop without
        // another message.
        if (ends) reject();
    }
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
    // Both sides are case-folded before they are compared, so "abc" pasted into Verify matches
    // "ABC" typed into New.
    if (passwords::folded(newPassword) != passwords::folded(txtVerify->text())) {
        sayNewPasswordNotVerified();
        resetNewPassword();
        return;
    }
    // The test comes after the trim, so a New of only spaces is blank as well.
    if (newPassword.isEmpty()) {
        // A blank password could never be typed at the login: it is refused.
        ui::MsgBox(QStringLiteral("The new password cannot be blank.\r\nPlease enter your new password."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Password"));
        resetNewPassword();
        return;
    }
    // The password written is the one whose old value was checked, as long as the login still
    // compares that one and it is still stored as it was checked, for the same user found by
    // name: all read in the write's own transaction.
    const ComparedPassword compared = proven_.compared;
    OwnPasswordChange change;
    try {
        QString storedForm;
        // The program password is only hashed; no ERP sign-on takes place.
        if (compared == ComparedPassword::Program) {
            storedForm = passwords::storeComparable(newPassword);
        } else if (!Test_Connection(newPassword)) {
            if (ui::programEnding()) return;  // the third refused password ended the program
            ui::MsgBox(QStringLiteral("The information you entered cannot create a valid connection.\r\n"
                                      "Please check your values carefully and try again."),
                       ui::style::OKOnly, QStringLiteral("Warning - Invalid Connection"));
            resetNewPassword();
            return;
        } else if (compared == ComparedPassword::Admin) {
            // ADMIN's password is the one the login and the setup gate compare.
            storedForm = passwords::storeComparable(newPassword);
        } else {
            if (!mayMakeMachineKey()) return;  // nothing written; the dialog stays
            // Unlike the hashed forms, a non-ADMIN ERP copy is sealed recoverably with
            // KeyUse::SealInSetup.
            storedForm = passwords::storeRecoverable(newPassword, passwords::KeyUse::SealInSetup);
        }
        change = changeOwnPasswordNow(m_strDB, m_strUser, proven_, storedForm, newPassword);
    } catch (const VbError& e) {
        // An error while building the form or writing it is shown; the dialog stays open and the
        // typed text is kept.
        ErrorMessenger(e.number(), e.description(), QStringLiteral("frmPassword.twbOK_Click"));
        return;
    }
    // Changed closes with a success message. SecurityChanged clears the dialog and asks for the
    // old password again, because the login now compares the other password. UserGone,
    // PasswordChanged and NotAllowed close with the reason.
    switch (change.outcome) {
    case OwnPasswordChange::Changed: Show_PasswordChanged(); return;
    case OwnPasswordChange::SecurityChanged: startAgain(change.reason); return;
    case OwnPasswordChange::UserGone:
    case OwnPasswordChange::PasswordChanged:
    case OwnPasswordChange::NotAllowed: sayNothingChanged(change.reason); return;
    }
}

void frmPassword::Show_PasswordChanged()
{
    ui::MsgBox(QStringLiteral("Your password has been successfully changed."),
               ui::style::OKOnly + ui::style::Information, QStringLiteral("Password Changed"));
    accept();
}

void frmPassword::twbCancel_Click() { reject(); }

}  // namespace vq::setup

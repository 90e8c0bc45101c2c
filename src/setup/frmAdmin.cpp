/*
 * Builds the ADMIN login gate and checks its password in two stages. twbOK_Click first waits for
 * the setup turn; a refused turn is shown and not counted as a try. It then compares the trimmed
 * text with the stored ADMIN value and, if that fails, proves the text with an ERP sign-on as
 * ADMIN. An accepted password is stored again when it is new or its stored form needs rewriting.
 * An exception in the second stage counts as a wrong password, which may end the program;
 * otherwise the box is cleared for another try.
 */
#include "setup/frmAdmin.h"

#include "core/passwords/StoredPassword.h"
#include "core/settings/RegistryHelpers.h"
#include "platform/controls/ArrowButton.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"
#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/CommandRun.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "setup/DBSetup.h"
#include "setup/PasswordRules.h"
#include "setup/Records.h"
#include "setup/SetupWindow.h"
#include "setup/SignOn.h"
#include "setup/TypedKeys.h"

#include <QLabel>
#include <QLineEdit>

namespace vq::setup {

using core::HKEY_LOCAL_MACHINE;

frmAdmin::frmAdmin()
{
    setObjectName(QStringLiteral("frmAdmin"));
    prepareFixedWindow(*this, QStringLiteral("VQ Company Setup"), 4500, 2430);

    lblLogin = new QLabel(QStringLiteral("Login to the Vequant Company Settup"), this);
    placeTwips(*lblLogin, 240, 180, 3975, 255);
    auto* lblUser = new QLabel(QStringLiteral("User"), this);
    placeTwips(*lblUser, 240, 600, 1095, 255);
    lblUserName = new QLabel(QStringLiteral(" ADMIN"), this);
    lblUserName->setFrameShape(QFrame::Panel);
    lblUserName->setFrameShadow(QFrame::Sunken);
    placeTwips(*lblUserName, 1440, 570, 2775, 315);
    auto* lblPWD = new QLabel(QStringLiteral("Password"), this);
    placeTwips(*lblPWD, 240, 1020, 1095, 255);
    txtPWD = new QLineEdit(this);
    txtPWD->setObjectName(QStringLiteral("txtPWD"));
    placeTwips(*txtPWD, 1440, 990, 2775, 315);
    showAsStars(*txtPWD);

    twbOK = new controls::ArrowButton(QStringLiteral("O&K"), this);
    twbOK->setObjectName(QStringLiteral("twbOK"));
    placeTwips(*twbOK, 1440, 1440, 1215, 375);
    twbCancel = new controls::ArrowButton(QStringLiteral("&Cancel"), this);
    twbCancel->setObjectName(QStringLiteral("twbCancel"));
    twbCancel->setToolTip(QStringLiteral("Cancel Company Setup"));
    placeTwips(*twbCancel, 3000, 1440, 1215, 375);

    Set_ButtonStyle(*this);
    twbOK->setEnabled(false);

    // OK starts disabled and stays on only while the box holds non-blank text, so a blank password
    // is never submitted.
    connect(txtPWD, &QLineEdit::textChanged, this, [this] { twbOK->setEnabled(!isBlank(txtPWD->text())); });
    typeCapitals(*txtPWD, [this](int key) {
        // Enter submits only while OK is enabled, so the keyboard cannot bypass the blank test.
        if (key == 13 && twbOK->isEnabled()) twbOK_Click();
    });
    connect(twbOK, &QPushButton::clicked, this, [this] { twbOK_Click(); });
    connect(twbCancel, &QPushButton::clicked, this, [this] { twbCancel_Click(); });
}

frmAdmin::~frmAdmin() = default;

void frmAdmin::twbOK_Click()
{
    // CommandRun guards okRunning_. A click or Enter that arrives while this check is still
    // running, for example while a message box is open, returns at once instead of starting a
    // second check.
    const ui::CommandRun run(okRunning_);
    if (run.alreadyRunning()) return;
    try {
        ui::Hourglass busy;
        // The notice shows the line only while there is a wait; it is hidden on both paths so that
        // it never stays visible after the turn.
        awaitSetupTurn(QStringLiteral("frmAdmin"), waitLine_.forTurn());
        waitLine_.hide();
    } catch (const VbError& e) {
        waitLine_.hide();
        // Not checked: no wrong password either.
        ui::MsgBox(e.description(), ui::style::OKOnly + ui::style::Exclamation,
                   QStringLiteral("Vequant - Password Not Checked"));
        // The typed password is kept, so it can be submitted again once a turn is granted.
        txtPWD->setFocus();
        return;
    }
    try {
        ui::Hourglass busy;
        const QString typed = vb::Trim(txtPWD->text());
        const QString stored = core::Get_RegValue(HKEY_LOCAL_MACHINE, core::securityKey(),
                                                  core::security::AdminPassword, QString());
        // The remembered password passes without the ERP; another one must open the ERP as ADMIN
        // on the first company configured (slot 1 unless it was removed) before it is remembered.
        // A damaged stored password is no wrong one: the ERP decides, and the password it
        // accepts is stored again.
        bool remembered = false;
        try {
            // verify throws for a stored value it cannot read. Only kDamagedPassword is caught,
            // which leaves remembered false so that the ERP decides; any other error falls to the
            // wrong-password branch.
            remembered = passwords::verify(typed, stored);
        } catch (const VbError& e) {
            if (e.number() != passwords::kDamagedPassword) throw;
        }
        // A remembered password is accepted without the ERP. Otherwise proveSignOn throws on a
        // refusal, which skips the store below and lands in the wrong-password branch.
        if (remembered) notePasswordAccepted(setupAccount(QStringLiteral("frmAdmin")));
        else proveSignOn(QStringLiteral("ADMIN"), typed, firstConfiguredCompany(), QStringLiteral("frmAdmin"),
                         waitLine_.forTurn());
        // Stored only over the password read here: one set meanwhile by another program stays.
        if (!remembered || passwords::needsRewrite(stored))
            replaceAdminPasswordNow(stored, passwords::storeComparable(typed));
    } catch (const std::exception&) {
        waitLine_.hide();
        // The call counts this wrong try for the frmAdmin account, may show a wait through the
        // notice, and reports whether the try ends the program.
        const bool ends = wrongPasswordEndsProgram(QStringLiteral("frmAdmin"), waitLine_.forWrongPassword());
        waitLine_.hide();
        if (ends) {
            // Rejecting the gate means the caller does not show the wizard.
            reject();
            return;
        }
        ui::MsgBox(QStringLiteral("The 'ADMIN' password that was entered is not correct.\r\n"
                                  "Please check your values carefully and try again."),
                   ui::style::OKOnly, QStringLiteral("Warning - Invalid Password"));
        // OK stays off until a new non-blank password is typed, because clearing the box triggers
        // the textChanged test.
        twbOK->setEnabled(false);
        txtPWD->clear();
        txtPWD->setFocus();
        return;
    }
    // Reached only when the password passed and any needed rewrite succeeded.
    accept();
}

void frmAdmin::twbCancel_Click() { reject(); }

}  // namespace vq::setup

#pragma once
// The change-password dialog for one user of one company. With the program's own security on, a
// user other than ADMIN changes the program password, without the ERP. Otherwise the dialog
// changes the stored copy of the ERP password (for ADMIN: the ADMIN password that the login and
// the setup gate compare), after a test session proved that the ERP accepts the new one. The
// ERP's own password is never changed here. The old password has three tries, as at every
// password prompt: the third wrong one ends the program. A user without a program password under
// the program's own security is told who can set one (the administrator, in Company Setup).
//
// The user is found by the company's ID and the user's name, as stored at the moment the old
// password is checked and again when the new one is written: a user removed meanwhile (by another
// program's Company Setup) is refused with the reason, and no other user is ever written. The
// switches are read at both moments too: with changing passwords switched off meanwhile nothing
// is changed and the dialog closes; with Vequant Security turned on or off meanwhile (the login
// compares the other password now) nothing is changed and the old password is asked again. The
// password checked must still be the one stored at the write, for the same user (not one removed
// and added again under the name): an administrator's reset meanwhile is never written over, and
// nothing is changed. A remembered login password of the user follows the change.

#include "setup/Records.h"
#include "setup/WaitLine.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QLineEdit;

namespace vq::controls {
class ArrowButton;
}

namespace vq::setup {


class frmPassword : public QDialog {
    Q_OBJECT
public:
    // `pDB`: the company's slot number; `pDatabase`: its ERP company ID; `pUser`: the user name.
    frmPassword(std::int16_t pDB, const QString& pDatabase, const QString& pUser);
    ~frmPassword() override;

    std::int16_t m_intDB = 0;
    QString m_strDB;
    QString m_strUser;

    QLabel* lblDatabase = nullptr;
    QLabel* lblUserName = nullptr;
    QLabel* lblOld = nullptr;
    QLineEdit* txtOld = nullptr;
    QLabel* lblNew = nullptr;
    QLineEdit* txtNew = nullptr;
    QLabel* lblVerify = nullptr;
    QLineEdit* txtVerify = nullptr;
    controls::ArrowButton* twbOK = nullptr;
    controls::ArrowButton* twbCancel = nullptr;

    bool Test_Connection(const QString& password);
    void Enable_NewPassword(bool enabled);
    void Show_PasswordChanged();
    // The check of the old password as the focus leaves it; `cancel` keeps the focus there.
    void txtOld_Validate(bool& cancel);
    void twbOK_Click();
    void twbCancel_Click();

    // The switch the dialog read when the old password was checked (when it opened, before that).
    bool securityOn() const { return security_; }
    bool isAdmin() const { return admin_; }

private:
    void Form_Load();
    void resetNewPassword();
    void twbCancel_GotFocus();
    // Nothing was changed (the user is there no more, changing is switched off): said, with the
    // reason, and the dialog closes.
    void sayNothingChanged(const QString& reason);
    // The password compared changed meanwhile: said, and the old password is asked again.
    void startAgain(const QString& reason);
    // Whether the program password is the one changed (own security on, a user other than ADMIN).
    bool changesProgramPassword() const { return security_ && !admin_; }

    bool security_ = false;
    bool admin_ = false;
    ProvenPassword proven_;  // the old password as checked: OK writes only while it is still stored
    bool redirectFocus_ = false;
    bool okRunning_ = false;  // OK's command is running
    WaitLine waitLine_{*this, 2880};
};

}  // namespace vq::setup

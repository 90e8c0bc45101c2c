#pragma once
// The change-password dialog for one user of one company. With the program's own security on, a
// user other than ADMIN changes the program password, without the ERP. Otherwise the dialog
// changes the stored copy of the ERP password (for ADMIN: the ADMIN password that the login and
// the setup gate compare), after a test session proved that the ERP accepts the new one. The
// ERP's own password is never changed here. The old password has three tries, as at every
// password prompt: the third wrong one ends the program. A user without a program password under
// the program's own security is told who can set one (the administrator, in Company Setup).

#include "setup/Records.h"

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

    void Load_UserInfo(std::int16_t slot);
    bool Test_Connection(const QString& password);
    void Enable_NewPassword(bool enabled);
    void Show_PasswordChanged();
    // The check of the old password as the focus leaves it; `cancel` keeps the focus there.
    void txtOld_Validate(bool& cancel);
    void twbOK_Click();
    void twbCancel_Click();

    // The state the dialog loaded.
    bool securityOn() const { return security_; }
    int userSlot() const { return userSlot_; }

private:
    void Form_Load();
    void resetNewPassword();
    void twbCancel_GotFocus();

    bool security_ = false;
    UserTable users_;
    int userSlot_ = 0;
    bool redirectFocus_ = false;
    bool okRunning_ = false;  // OK's command is running
};

}  // namespace vq::setup

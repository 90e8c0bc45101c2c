#pragma once
// The ADMIN gate in front of the company setup wizard: the ADMIN password must match the
// remembered one (security value 007), or the ERP must accept it for ADMIN on the company in
// slot 1, which then becomes the remembered password. Three tries, as at every password prompt:
// the third wrong password ends the program. A wait for the check's turn or before the answer to
// a wrong password is said under the buttons.

#include "setup/WaitLine.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace vq::controls {
class ArrowButton;
}

namespace vq::setup {


class frmAdmin : public QDialog {
    Q_OBJECT
public:
    frmAdmin();
    ~frmAdmin() override;

    QLabel* lblLogin = nullptr;
    QLabel* lblUserName = nullptr;
    QLineEdit* txtPWD = nullptr;
    controls::ArrowButton* twbOK = nullptr;
    controls::ArrowButton* twbCancel = nullptr;

    // Accepts the window (the wizard may be shown) when the password passes.
    void twbOK_Click();
    void twbCancel_Click();

private:
    bool okRunning_ = false;  // OK's command is running
    WaitLine waitLine_{*this, 1920};
};

}  // namespace vq::setup

#pragma once
// The line under a setup password prompt that says what it waits for, as the login window does
// (see platform/ui/WaitLine.h): its turn among the machine's password checks, or the answer to a
// wrong password.

#include "platform/runtime/WrongPasswords.h"
#include "platform/ui/WaitLine.h"

class QDialog;
class QLabel;

namespace vq::setup {

class WaitLine {
public:
    // The line, hidden, `topTwips` from the top of the window's client area.
    WaitLine(QDialog& window, int topTwips);

    PasswordWaitNotice forTurn();
    PasswordWaitNotice forWrongPassword();
    // The wait is over: the line goes.
    void hide() { line_.hide(); }

    const QLabel& label() const { return line_.label(); }

private:
    ui::WaitLine line_;
};

}  // namespace vq::setup

#pragma once
// A line under a password prompt that says what the prompt waits for, as the login window does:
// its turn among the machine's password checks, or the answer to a wrong password. The window
// grows by the line while it shows and gets its own height back after.

#include "platform/runtime/WrongPasswords.h"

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
    void hide();

    const QLabel& label() const { return *label_; }

private:
    void show(const QString& text);

    QDialog& window_;
    QLabel* label_ = nullptr;
    int ownHeight_ = 0;
};

}  // namespace vq::setup

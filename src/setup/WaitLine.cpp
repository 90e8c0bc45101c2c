/*
 * Wraps one ui::WaitLine and hands out two notice callbacks that show a wait in either the turn
 * wording or the wrong-password wording; the callbacks capture this.
 */
#include "setup/WaitLine.h"

#include <QDialog>

namespace vq::setup {

WaitLine::WaitLine(QDialog& window, int topTwips) : line_(window, window, topTwips) {}

PasswordWaitNotice WaitLine::forTurn()
{
    return [this](std::chrono::milliseconds wait) { line_.show(turnWaitText(wait)); };
}

PasswordWaitNotice WaitLine::forWrongPassword()
{
    return [this](std::chrono::milliseconds wait) { line_.show(wrongPasswordWaitText(wait)); };
}

}  // namespace vq::setup

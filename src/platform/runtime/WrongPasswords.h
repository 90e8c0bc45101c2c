#pragma once
// Wrong passwords, counted for the whole machine folder: every program that checks a password of
// the machine (the program, the libraries it loads, the print tool) takes part, in every process.
// Every password prompt allows three tries: the third wrong password typed at one prompt ends the
// program. After each wrong password, at whatever prompt in whatever process, the prompt waits
// before it answers, and longer each time (1 s, 2 s, 4 s, 8 s, then 10 s), counted over the wrong
// passwords of the machine in the last 15 minutes; and while such wrong passwords are counted,
// the checks of all processes take turns, each the growing wait after the one before, so that
// starting many programs at once guesses no faster than one.
//
// The count is kept in the file "wrong-passwords" of the machine folder (mode 0600), under a
// lock; when that file cannot be used, the count is the process's own.

#include <QString>
#include <chrono>
#include <functional>

namespace vq {

inline constexpr int kPasswordTries = 3;
// How long a wrong password is counted.
inline constexpr std::chrono::minutes kWrongPasswordWindow{15};

// Called before a password is checked: waits for this check's turn (see above); at once while no
// wrong password of the last 15 minutes is counted. `announce`, when given, is told the wait
// before it is spent.
void awaitPasswordTurn(const std::function<void(std::chrono::milliseconds)>& announce = nullptr);

// Notes a wrong password typed at the prompt named `prompt` ("frmAdmin", ...), waits, and returns
// how many wrong passwords that prompt has had in this process, this one included.
int noteWrongPassword(const QString& prompt);

// The wait after the n-th wrong password (n from 1).
std::chrono::milliseconds waitAfterWrongPassword(int n);

// Tests: how the wait is spent (nullptr: the thread sleeps), and a fresh count in this process.
using PasswordWait = std::function<void(std::chrono::milliseconds)>;
void setPasswordWait(PasswordWait wait);
void forgetWrongPasswords();

}  // namespace vq

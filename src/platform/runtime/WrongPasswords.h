#pragma once
// Wrong passwords, counted for the whole process (the program and the libraries it loads share
// the count). Every password prompt allows three tries: the third wrong password typed at one
// prompt ends the program. After each wrong password, at whatever prompt, the prompt waits before
// it answers, and longer each time (1 s, 2 s, 4 s, 8 s, then 10 s), so that guessing is slow.

#include <QString>
#include <chrono>
#include <functional>

namespace vq {

inline constexpr int kPasswordTries = 3;

// Notes a wrong password typed at the prompt named `prompt` ("frmAdmin", ...), waits, and returns
// how many wrong passwords that prompt has had in this process, this one included.
int noteWrongPassword(const QString& prompt);

// The wait after the n-th wrong password of the process (n from 1).
std::chrono::milliseconds waitAfterWrongPassword(int n);

// Tests: how the wait is spent (nullptr: the thread sleeps), and a fresh count.
using PasswordWait = std::function<void(std::chrono::milliseconds)>;
void setPasswordWait(PasswordWait wait);
void forgetWrongPasswords();

}  // namespace vq

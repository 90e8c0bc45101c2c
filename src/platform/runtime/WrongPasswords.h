#pragma once
// Wrong passwords, counted for the whole machine folder: every program that checks a password of
// the machine (the program, the libraries it loads, the print tool) takes part, in every process.
//
// - Each wrong password is counted for its account: the password it was typed for ("SAMLTD/CLERK"
//   at sign-on; the setup library's prompts count under accounts of their own, so that an
//   administrator's slips there do not slow the clerks' sign-on). After the n-th wrong password
//   of an account in the last 15 minutes the prompt answers only after a wait that grows with n
//   (1 s, 2 s, 4 s, 8 s, then 10 s, the longest). The account's count is cleared when its password
//   is accepted.
// - Every check takes its turn, from the first try: checks started together run one after the
//   other, each the wait after the one before that a wrong password would bring if every check
//   under way were one (1 s, 2 s, 4 s, ... from a fresh count), so that starting many programs at
//   once guesses no faster than one. A check whose turn is further away than the longest wait is
//   refused (said, not waited for). The password of an account with no wrong tries and no other
//   check under way is never refused, however many checks of other accounts wait: its turn is at
//   most the longest wait away, and takes no turn from them. One user's guessers never keep
//   another user out, and get no more turns by it; an accepted password gives its turn back at once, and so does
//   a check that compared no password (the user was gone, the stored password damaged). A check
//   that took its turn and was never answered (its program ended on the way) counts as a wrong
//   password a minute after its turn.
// - A wrong password is answered its wait after the check asked for its turn, not after its turn
//   came: the wait for the turn is part of it. No check waits longer than the longest wait in
//   all, and the checks of one prompt are still that wait apart.
// - Every password prompt allows three tries in a process: the third wrong password typed at one
//   prompt ends the program.
//
// The count is kept in the file "wrong-passwords" of the machine folder (mode 0600, never
// followed through a symbolic link), under a lock; a lock another program holds for longer than
// a few seconds is said, not waited for. A file dated in the future (the clock set back) is taken
// as written now. When the file cannot be used otherwise, the count is the process's own.

#include <QString>
#include <chrono>
#include <functional>

namespace vq {

inline constexpr int kPasswordTries = 3;
// How long a wrong password is counted.
inline constexpr std::chrono::minutes kWrongPasswordWindow{15};
// The longest wait of the rule.
inline constexpr std::chrono::milliseconds kLongestPasswordWait{10000};

// The account of a sign-on: user `user` on company `company`.
QString signOnAccount(const QString& company, const QString& user);

using PasswordWaitNotice = std::function<void(std::chrono::milliseconds)>;

// Called before a password of `account` is checked: waits for this check's turn. `announce`,
// when given, is told the wait before it is spent. Returns "" when the password may be checked
// now, else why it is not checked (the count file locked by another program, too many checks
// waiting): a refusal that spends no try.
QString awaitPasswordTurn(const QString& account, const PasswordWaitNotice& announce = nullptr);

// Notes a wrong password of `account` typed at the prompt named `prompt` ("frmAdmin", ...),
// waits what is left of the wait after the turn this check waited for (told to `announce`
// first), and returns how many wrong passwords that prompt has had in this process, this one
// included.
int noteWrongPassword(const QString& prompt, const QString& account, const PasswordWaitNotice& announce = nullptr);

// The password of `account` was accepted: its wrong passwords are forgotten, and the turn this
// process took is given back.
void notePasswordAccepted(const QString& account);
// The check of `account` that took its turn compared no password: it counts as no try, and the
// turn this process took is given back.
void notePasswordNotChecked(const QString& account);

// The wait after the n-th wrong password (n from 1).
std::chrono::milliseconds waitAfterWrongPassword(int n);

// What a password prompt shows while it waits: for its turn, and before the answer to a wrong
// password.
QString turnWaitText(std::chrono::milliseconds wait);
QString wrongPasswordWaitText(std::chrono::milliseconds wait);

// Tests: how the wait is spent (nullptr: the thread sleeps), a fresh count in this process, how
// long the count file's lock is waited for (3 s unless set), and who this process is to the count
// file (0: its process ID).
using PasswordWait = std::function<void(std::chrono::milliseconds)>;
void setPasswordWait(PasswordWait wait);
void forgetWrongPasswords();
void setPasswordCountLockWait(std::chrono::milliseconds wait);
void setPasswordCheckerId(long long id);

}  // namespace vq

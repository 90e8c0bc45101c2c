#pragma once
// What the setup library's password prompts share with the login: three tries at each prompt
// (the count and the growing wait are the process's, see platform/runtime/WrongPasswords.h), the
// message for a user without a program password, and the question before a new machine key is
// made while passwords sealed under the missing one are stored.

#include "platform/runtime/WrongPasswords.h"

#include <QString>

namespace vq::setup {

// The account under which the wrong passwords typed at the setup library's prompt `prompt` are
// counted: each prompt its own, none of them a clerk's sign-on.
QString setupAccount(const QString& prompt);

// Notes a wrong password typed at `prompt` (after the growing wait, told to `announce` first).
// At the third one the program's end is said and the program ends; true then, and the prompt
// closes. `tries`, when given, receives how many wrong passwords the prompt has had.
bool wrongPasswordEndsProgram(const QString& prompt, const PasswordWaitNotice& announce = nullptr,
                              int* tries = nullptr);
// What a page says after the wrong password `tries` of a prompt: how many it allows.
QString wrongPasswordTriesText(int tries);

// Tells that the new password and its verification differ.
void sayNewPasswordNotVerified();

// Tells that `user` has no program password yet and who can set one.
void sayNoProgramPassword(const QString& user);

// Whether a password may be sealed now: true when that makes no new machine key over stored
// sealed values, or when the administrator, asked, agreed to the new key.
bool mayMakeMachineKey();

}  // namespace vq::setup

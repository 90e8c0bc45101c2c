#pragma once
// How passwords are kept in the settings store.
//
// - Compared only (the ADMIN password, value 007, and every `VQPwd<j>`): a salted argon2id hash
//   of the folded clear text (see folded()), "$vq2h" followed by the hash string.
// - Needed again in clear (every `Password<j>`, which opens the ERP session, and `SavedPWD`):
//   encrypted and authenticated under this machine's key, "$vq2e$" followed by base64 of nonce
//   and cipher text. The key is a random 32-byte file "machine.key" (mode 0600) in the machine
//   folder, beside the registry file and not in it, made when the first value is sealed. A key
//   file that others may read is refused (VbError 75, naming the file and the mode to set).
// - A missing key is never made to read a value (VbError 75: the values were sealed on another
//   machine or the key was lost, and the administrator re-enters them), and never made while
//   sealed values are stored, except by Company Setup once the administrator agreed to it.
// - A key that is there but does not open a sealed value is said as such (VbError 75: the
//   values were sealed under another key), never taken for a wrong password.
// - Older installations hold the legacy forms: the keyless scrambling for the stored passwords
//   and plain text for `SavedPWD`. They are still read, and turned into the new forms when next
//   written. No legacy value can begin with a new form's prefix: that would need a control
//   character in the clear text.
// - The empty text stays the empty text in every form: it means "no password".
//
// Every stored form is plain ASCII, so it passes the registry's ANSI text unchanged.

#include <QString>

namespace vq::passwords {

// What a value without a new form's prefix holds.
enum class LegacyForm {
    Scrambled,  // the stored passwords of older installations
    Clear,      // the remembered login password of older installations
};

// The error number of a stored password that is damaged: it can no longer be read or compared.
inline constexpr long kDamagedPassword = 5;

// The one rule for the case of a password, as the ERP has it: the text trimmed and in capitals,
// every letter (a to z and the others), however the text reached its box (typed, pasted,
// dropped). Passwords are hashed and compared in this form only.
QString folded(const QString& clear);

// The stored form of a password that is only compared: the hash of its folded text.
QString storeComparable(const QString& clear);
// Whether the typed password matches the stored one (any form), compared folded. A hash made
// before the rule (of the text as the boxes typed it: a to z in capitals, other letters as they
// came) matches that text too. A stored
// value that is damaged (a hash or sealed value that is none, a legacy value out of range)
// raises VbError kDamagedPassword, and a machine key that is missing or unusable its VbError
// 75: neither is a wrong password.
bool verify(const QString& typed, const QString& stored);

// Who seals a value, and so whether a missing key may be made (see above).
enum class KeyUse {
    Read,         // only reading: a missing key is an error
    Seal,         // the program: a new key only while no sealed value is stored
    SealInSetup,  // Company Setup, the administrator entering the passwords and having agreed
                  // (see newKeyWouldStrandSealedValues): a new key if missing
};

// Whether sealing now would make a new machine key while values sealed under the missing one
// are stored: those values could no longer be read. Company Setup asks before it does that.
bool newKeyWouldStrandSealedValues();

// The stored form of a password whose clear text is needed again (kept as given, untrimmed).
QString storeRecoverable(const QString& clear, KeyUse use = KeyUse::Seal);
// The clear text of a stored password. Raises VbError 5 when the value cannot be read: a hash,
// a malformed value, or a legacy scrambled value out of range; VbError 75 when the machine key
// is missing, unusable or not the key the value was sealed under.
QString recover(const QString& stored, LegacyForm legacy = LegacyForm::Scrambled);

// Whether the value should be written again in the current form: any legacy value that is not
// empty, and a hash made with weaker limits than today's.
bool needsRewrite(const QString& stored);

// A legacy value turned into the current form; every other value (and one that cannot be read)
// comes back unchanged.
QString upgradeComparable(const QString& stored);
QString upgradeRecoverable(const QString& stored, LegacyForm legacy = LegacyForm::Scrambled);

// The machine key file's path.
QString machineKeyFile();

}  // namespace vq::passwords

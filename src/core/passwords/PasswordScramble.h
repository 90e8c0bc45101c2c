#pragma once
// The legacy scrambling of stored passwords: each character's code in the ANSI code page is
// raised by the distance from the end of the text (the first of n characters by n, the last by
// 1). It takes no key, so new values are never written this way (see StoredPassword.h); it stays
// because values of older installations are still read.

#include <QString>

namespace vq::passwords {

// Trims the caller's text (blanks off both ends, written back) and returns its scrambled form.
// Raises VbError 5 when a raised code passes 255.
QString Scramble_Password(QString& text);
// Trims the caller's stored text (written back) and returns the clear text. Raises VbError 5
// when a lowered code falls below 0.
QString Unscramble_Password(QString& text);

}  // namespace vq::passwords

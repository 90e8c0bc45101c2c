/*
 * Scrambles and unscrambles stored passwords by one keyless shift of each character's ANSI code.
 * Scrambling raises each code by its distance from the text's end, and unscrambling lowers it by
 * the same distance.
 */
#include "core/passwords/PasswordScramble.h"

#include "platform/registry/AnsiText.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/VbError.h"

namespace vq::passwords {

namespace {

// Shifts every character by direction * (n - i).
QString shift(QString& text, int direction)
{
    text = vb::Trim(text);
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // Here n is the trimmed length. For "abc" the codes move by 3, 2 and 1, and any code
        // leaving 0 to 255 raises InvalidCall.
        const long long code = reg::ansiCode(text[i]) + direction * (n - i);
        if (code < 0 || code > 255) throw VbError::standard(err::InvalidCall);
        out.append(reg::ansiChar(static_cast<int>(code)));
    }
    return vb::Trim(out);
}

}  // namespace

QString Scramble_Password(QString& text) { return shift(text, +1); }
QString Unscramble_Password(QString& text) { return shift(text, -1); }

}  // namespace vq::passwords

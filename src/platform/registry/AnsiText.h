#pragma once
// Text as the ANSI code page holds it: one byte per character, Windows-1252. The mapping is a
// one-to-one map between the 256 byte values and 256 characters (the five byte values that
// Windows-1252 leaves undefined map to the control characters of the same number), so every
// byte survives a round trip and a character's code (0 to 255) is well defined. A character
// outside the code page becomes "?", as the ANSI conversion of the original system does.

#include <QByteArray>
#include <QString>

namespace vq::reg {

QByteArray toAnsi(const QString& text);
QString fromAnsi(const QByteArray& bytes);

// The code (0 to 255) of one character in the code page; 63 ("?") when it has none.
int ansiCode(QChar c);
// The character of a code 0 to 255.
QChar ansiChar(int code);

}  // namespace vq::reg

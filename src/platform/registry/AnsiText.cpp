/*
 * Converts between QString and single-byte Windows-1252 text one character at a time. Only bytes
 * 0x80 to 0x9F need the table; every other byte is its own Unicode code.
 */
#include "platform/registry/AnsiText.h"

#include <array>

namespace vq::reg {

namespace {

// Characters of the bytes 0x80 to 0x9F in Windows-1252; the undefined ones keep their own code.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QChar ansiChar(int code)
{
    // Only the low byte counts, so ansiChar(0x141) equals ansiChar(0x41).
    code &= 0xFF;
    if (code >= 0x80 && code <= 0x9F) return QChar(kHighControls[code - 0x80]);
    return QChar(static_cast<char16_t>(code));
}

int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // Other characters are searched for in the 32-entry table; one found at index i has code 0x80
    // + i.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == u) return static_cast<int>(0x80 + i);
    return '?';
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) out.append(static_cast<char>(ansiCode(c)));
    return out;
}

QString fromAnsi(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(ansiChar(static_cast<unsigned char>(b)));
    return out;
}

}  // namespace vq::reg

#include "platform/xapi/engine/ShortTexts.h"

#include <algorithm>

namespace vq::xapi::engine::textsearch {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

// The length in bytes of the character at `p` as SQLite counts characters: a byte, and after a
// byte from 0xC0 on the continuation bytes that follow it.
int characterLength(const char* p, const char* end)
{
    const char* q = p + 1;
    if (static_cast<unsigned char>(*p) >= 0xC0)
        while (q < end && (static_cast<unsigned char>(*q) & 0xC0) == 0x80) ++q;
    return int(q - p);
}

}  // namespace

std::string shortTextsOf(const std::string& text) { return "CAST(lower(" + text + ") AS BLOB)"; }

std::string shortTextPlaces()
{
    // The parts between NULs (SQLite's text functions end a text at its first NUL), then each
    // part's characters and pairs.
    return "pieces(col, piece, rest) AS (SELECT col, NULL, s FROM texts UNION ALL SELECT col, "
           "CAST(CASE WHEN instr(rest, X'00') > 0 THEN substr(rest, 1, instr(rest, X'00') - 1) ELSE rest END AS TEXT), "
           "CASE WHEN instr(rest, X'00') > 0 THEN substr(rest, instr(rest, X'00') + 1) END "
           "FROM pieces WHERE rest IS NOT NULL), "
           "at(col, s, i) AS (SELECT col, piece, 1 FROM pieces WHERE length(piece) > 0 "
           "UNION ALL SELECT col, s, i + 1 FROM at WHERE i < length(s)), "
           "places(col, gram) AS (SELECT col, substr(s, i, 1) FROM at "
           "UNION ALL SELECT col, substr(s, i, 2) FROM at WHERE i < length(s))";
}

void addPackedShortTexts(const char* utf8, int size, std::vector<std::uint64_t>& out)
{
    const char* end = utf8 + size;
    std::uint64_t previous = 0;  // the character before in the same part, packed
    int previousLength = 0;
    for (const char* p = utf8; p < end;) {
        if (*p == '\0') {
            previousLength = 0;
            ++p;
            continue;
        }
        const int n = characterLength(p, end);
        std::uint64_t c = 0;
        for (int i = 0; i < n && i < 4; ++i)
            c |= std::uint64_t(static_cast<unsigned char>(asciiLower(p[i]))) << (56 - 8 * i);
        out.push_back(c);
        // A pair of characters of more than eight bytes (malformed text) is left out.
        if (previousLength > 0 && previousLength + n <= 8) out.push_back(previous | (c >> (8 * previousLength)));
        previous = c;
        previousLength = n <= 4 ? n : 0;
        p += n;
    }
}

QByteArray unpackShortText(std::uint64_t packed)
{
    QByteArray out;
    for (int shift = 56; shift >= 0 && (packed >> shift) & 0xFF; shift -= 8) out += char((packed >> shift) & 0xFF);
    return out;
}

std::vector<QByteArray> shortTexts(const char* utf8, int size)
{
    std::vector<std::uint64_t> packed;
    addPackedShortTexts(utf8, size, packed);
    std::sort(packed.begin(), packed.end());
    packed.erase(std::unique(packed.begin(), packed.end()), packed.end());
    std::vector<QByteArray> out;
    for (std::uint64_t p : packed) out.push_back(unpackShortText(p));
    return out;
}

QByteArray shortTextKey(const QString& run)
{
    QByteArray key = run.toUtf8();
    for (char& b : key) b = asciiLower(b);
    return key;
}

}  // namespace vq::xapi::engine::textsearch

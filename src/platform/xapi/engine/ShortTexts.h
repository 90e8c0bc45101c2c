#pragma once
// The short texts the index keeps for searches of one or two characters: every character and
// every pair of neighbouring characters of a text, ASCII letters in lower case (as LIKE compares
// them), a NUL between two characters parting them. The triggers compute them in SQL, a rebuild
// in C++; both give the same.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::xapi::engine::textsearch {

// SQL: a text value of the CTE "texts(col, s)" below, from the SQL expression `text`.
std::string shortTextsOf(const std::string& text);
// SQL: the CTEs that follow "texts(col, s)" and end in "places(col, gram)", one row per
// character and pair of each text (repeated ones repeated).
std::string shortTextPlaces();

// The distinct short texts of a stored UTF-8 text.
std::vector<QByteArray> shortTexts(const char* utf8, int size);
// The same, each packed into a number (its bytes from the highest on, the rest zero: numbers
// compare as the texts do), added to `out` (repeats included).
void addPackedShortTexts(const char* utf8, int size, std::vector<std::uint64_t>& out);
QByteArray unpackShortText(std::uint64_t packed);

// The short text a search for `run` (one or two characters, no NUL) looks up.
QByteArray shortTextKey(const QString& run);

}  // namespace vq::xapi::engine::textsearch

#pragma once
// The short texts the index keeps for searches of one or two characters (SearchIndex.h): every
// character and every pair of neighbouring characters of a text, ASCII letters in lower case (as
// LIKE compares them), a NUL between two characters parting them, kept by column and block of key
// numbers; and apart from them (under the column's startsColumn number) the text's first
// character and its first two, for "starts with". The triggers compute them in SQL, a rebuild in
// C++; both give the same.

#include "platform/xapi/engine/SearchIndex.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace vq::xapi::engine::textsearch {

// The trigger statement that adds the short texts of `row`'s columns ("new") to the block of its
// number (the SQL expression `number`).
std::string shortTextsAdded(const QString& table, const Layout& layout, const std::string& row,
                            const std::string& number);
// Fills the (empty) short-text index of `table` from its records, numbered by the key numbers,
// counting the records read into `progress` (when given).
void fillShortTexts(sql::Database& db, const QString& table, const Layout& layout, RebuildProgress* progress);

// The distinct short texts of a stored UTF-8 text.
std::vector<QByteArray> shortTexts(const char* utf8, int size);
// The same, each packed into a number (its bytes from the highest on, the rest zero: numbers
// compare as the texts do), added to `out` (repeats included).
void addPackedShortTexts(const char* utf8, int size, std::vector<std::uint64_t>& out);
// The short texts a stored UTF-8 text starts with: its first character and its first two (none
// when it starts with a NUL; one when a NUL or the end follows its first character).
std::vector<QByteArray> shortTextStarts(const char* utf8, int size);
// The same, packed, added to `out`.
void addPackedStarts(const char* utf8, int size, std::vector<std::uint64_t>& out);
QByteArray unpackShortText(std::uint64_t packed);

// The short text a search for `run` (one or two characters, no NUL) looks up, among the texts'
// characters and pairs or among their starts.
QByteArray shortTextKey(const QString& run);

}  // namespace vq::xapi::engine::textsearch

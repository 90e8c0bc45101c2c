#pragma once
// The short texts the index keeps for searches of one or two characters (SearchIndex.h): every
// character and every pair of neighbouring characters of a text, ASCII letters in lower case (as
// LIKE compares them), a NUL between two characters parting them, kept by column and block of key
// numbers. The triggers compute them in SQL, a rebuild in C++; both give the same.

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
// Fills the (empty) short-text index of `table` from its records, numbered by the key numbers.
void fillShortTexts(sql::Database& db, const QString& table, const Layout& layout);

// The distinct short texts of a stored UTF-8 text.
std::vector<QByteArray> shortTexts(const char* utf8, int size);
// The same, each packed into a number (its bytes from the highest on, the rest zero: numbers
// compare as the texts do), added to `out` (repeats included).
void addPackedShortTexts(const char* utf8, int size, std::vector<std::uint64_t>& out);
QByteArray unpackShortText(std::uint64_t packed);

// The short text a search for `run` (one or two characters, no NUL) looks up.
QByteArray shortTextKey(const QString& run);

}  // namespace vq::xapi::engine::textsearch

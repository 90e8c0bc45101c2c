#pragma once
// The texts the trigram index holds (SearchIndex.h): a stored text with each digit that another
// digit follows written as one character standing for both (U+E000 + 10 x the digit + the next
// one, in the private use area), so that a trigram of digits holds four of them. With 1,000
// trigrams of digits, each is in thousands of records of a big table and a lookup walks them
// all; with 10,000 pairs of pairs, a tenth as many. Every other byte stays as it is (blanks,
// NULs, any character), so the index keeps as many trigrams as before.
//
// A text holding a run of characters holds the run so written but for its last digit (written
// by what follows it); a run that ends with a digit is looked up without it, or, when that
// leaves it too short, as one of the eleven ways the text can go on.
//
// The triggers write the texts in plain SQL (any connection may write the table); a rebuild in
// C++, through an SQL function of its own connection. Both give the same bytes.

#include "platform/xapi/engine/Sqlite.h"

#include <string>

namespace vq::xapi::engine::textsearch {

// The text the index holds for the stored text of `size` bytes at `text`.
std::string pairedDigits(const char* text, int size);

// SQL: the same of the SQL expression `text` (NULL for NULL), in plain SQL.
std::string pairedDigitsSql(const std::string& text);

// Makes the SQL function kPairedDigits (one argument, the same as pairedDigitsSql) known to
// this connection, for statements run directly (not from triggers or views).
inline const char* const kPairedDigits = "vq_paired_digits";
void addPairedDigitsFunction(sql::Database& db);

// The full-text query that finds every text holding `run` (three characters or more, no
// wildcard nor NUL): the run so written as a quoted phrase, or several phrases joined by OR;
// `atStart`: only the texts that start with it (each phrase at the first place of the text).
std::string pairedDigitsLookup(const std::u32string& run, bool atStart = false);

}  // namespace vq::xapi::engine::textsearch

#include "platform/xapi/engine/ShortTexts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <utility>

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

// Sorts packed short texts and drops the repeated ones.
void keepDistinct(std::vector<std::uint64_t>& packed)
{
    std::sort(packed.begin(), packed.end());
    packed.erase(std::unique(packed.begin(), packed.end()), packed.end());
}

// SQL: a text value of the CTE "texts(col, starts, s)" below, from the SQL expression `text`.
std::string shortTextsOf(const std::string& text) { return "CAST(lower(" + text + ") AS BLOB)"; }

// SQL: the CTEs that follow "texts(col, starts, s)" and end in "places(col, gram)", one row per
// character and pair of each text (repeated ones repeated) under `col`, and its first character
// and pair under `starts`.
std::string shortTextPlaces()
{
    // The parts between NULs (SQLite's text functions end a text at its first NUL), the first
    // of them marked as the one the text starts with, then each part's characters and pairs.
    return "pieces(col, starts, piece, rest, opening) AS (SELECT col, starts, NULL, s, 0 FROM texts UNION ALL SELECT "
           "col, starts, "
           "CAST(CASE WHEN instr(rest, X'00') > 0 THEN substr(rest, 1, instr(rest, X'00') - 1) ELSE rest END AS TEXT), "
           "CASE WHEN instr(rest, X'00') > 0 THEN substr(rest, instr(rest, X'00') + 1) END, piece IS NULL "
           "FROM pieces WHERE rest IS NOT NULL), "
           "at(col, starts, s, i, opening) AS (SELECT col, starts, piece, 1, opening FROM pieces WHERE length(piece) > 0 "
           "UNION ALL SELECT col, starts, s, i + 1, opening FROM at WHERE i < length(s)), "
           "places(col, gram) AS (SELECT col, substr(s, i, 1) FROM at "
           "UNION ALL SELECT col, substr(s, i, 2) FROM at WHERE i < length(s) "
           "UNION ALL SELECT starts, substr(s, 1, 1) FROM at WHERE opening AND i = 1 "
           "UNION ALL SELECT starts, substr(s, 1, 2) FROM at WHERE opening AND i = 1 AND length(s) > 1)";
}

}  // namespace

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

void addPackedStarts(const char* utf8, int size, std::vector<std::uint64_t>& out)
{
    // The first two characters before any NUL give the first, the second and their pair.
    const char* end = utf8 + size;
    const char* p = utf8;
    for (int n = 0; n < 2 && p < end && *p != '\0'; ++n) p += characterLength(p, end);
    std::vector<std::uint64_t> firstTwo;
    addPackedShortTexts(utf8, int(p - utf8), firstTwo);
    if (!firstTwo.empty()) out.push_back(firstTwo.front());
    if (firstTwo.size() == 3) out.push_back(firstTwo.back());
}

QByteArray unpackShortText(std::uint64_t packed)
{
    QByteArray out;
    for (int shift = 56; shift >= 0 && (packed >> shift) & 0xFF; shift -= 8) out += char((packed >> shift) & 0xFF);
    return out;
}

namespace {

std::vector<QByteArray> unpackedDistinct(std::vector<std::uint64_t> packed)
{
    keepDistinct(packed);
    std::vector<QByteArray> out;
    for (std::uint64_t p : packed) out.push_back(unpackShortText(p));
    return out;
}

}  // namespace

std::vector<QByteArray> shortTexts(const char* utf8, int size)
{
    std::vector<std::uint64_t> packed;
    addPackedShortTexts(utf8, size, packed);
    return unpackedDistinct(std::move(packed));
}

std::vector<QByteArray> shortTextStarts(const char* utf8, int size)
{
    std::vector<std::uint64_t> packed;
    addPackedStarts(utf8, size, packed);
    return unpackedDistinct(std::move(packed));
}

QByteArray shortTextKey(const QString& run)
{
    QByteArray key = run.toUtf8();
    for (char& b : key) b = asciiLower(b);
    return key;
}

namespace {

std::string quoted(const QString& name) { return '"' + name.toStdString() + '"'; }

std::string joined(const std::vector<std::string>& items, const std::string& separator)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

// The short texts of the records of one block, by column: those of ASCII texts in bit sets, the
// others listed; the starts listed.
class BlockTexts {
public:
    explicit BlockTexts(std::size_t columns) : columns_(columns) {}

    void add(std::size_t column, const char* utf8, int size)
    {
        Column& c = columns_[column];
        addPackedStarts(utf8, size, c.starts);
        if (std::any_of(utf8, utf8 + size, [](char b) { return static_cast<unsigned char>(b) >= 0x80; })) {
            addPackedShortTexts(utf8, size, c.others);  // rare: beyond ASCII
            return;
        }
        int previous = -1;  // the character before, in the same part
        for (int i = 0; i < size; ++i) {
            if (utf8[i] == '\0') {
                previous = -1;
                continue;
            }
            const int ch = lower(static_cast<unsigned char>(utf8[i]));
            c.singles[std::size_t(ch) / 64] |= std::uint64_t(1) << (ch % 64);
            if (previous >= 0) {
                const std::size_t pair = std::size_t(previous) * 128 + std::size_t(ch);
                c.pairs[pair / 64] |= std::uint64_t(1) << (pair % 64);
            }
            previous = ch;
        }
    }

    // Every short text gathered, packed, with its column's number in the index (the starts under
    // the startsColumn number); then empty again.
    template <class Take>
    void takeAll(Take take)
    {
        for (std::size_t col = 0; col < columns_.size(); ++col) {
            Column& c = columns_[col];
            std::vector<std::uint64_t> starts = std::exchange(c.starts, {});
            keepDistinct(starts);
            for (std::uint64_t t : starts) take(startsColumn(int(col)), t);
            std::vector<std::uint64_t> found = std::move(c.others);
            c.others.clear();
            for (std::size_t w = 0; w < c.singles.size(); ++w)
                for (std::uint64_t bits = std::exchange(c.singles[w], 0); bits; bits &= bits - 1)
                    found.push_back(std::uint64_t(w * 64 + std::size_t(std::countr_zero(bits))) << 56);
            for (std::size_t w = 0; w < c.pairs.size(); ++w)
                for (std::uint64_t bits = std::exchange(c.pairs[w], 0); bits; bits &= bits - 1) {
                    const std::size_t pair = w * 64 + std::size_t(std::countr_zero(bits));
                    found.push_back(std::uint64_t(pair / 128) << 56 | std::uint64_t(pair % 128) << 48);
                }
            keepDistinct(found);
            for (std::uint64_t t : found) take(int(col), t);
        }
    }

private:
    static int lower(unsigned char b) { return b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b; }
    struct Column {
        std::array<std::uint64_t, 2> singles{};
        std::array<std::uint64_t, 128 * 128 / 64> pairs{};
        std::vector<std::uint64_t> others;
        std::vector<std::uint64_t> starts;
    };
    std::vector<Column> columns_;
};

}  // namespace

// The short texts of every record, gathered block by block; written by column and text, each
// with the list of its blocks.
void fillShortTexts(sql::Database& db, const QString& table, const Layout& layout, RebuildProgress* progress)
{
    std::string texts;
    for (const QString& c : layout.columns) texts += ", " + quoted(table) + "." + quoted(c);
    std::map<int, std::map<std::uint64_t, QByteArray>> blocksOf;  // JSON arrays, by column number
    {
        auto q = db.query("SELECT k." + std::string(kNumber) + texts + " FROM " + keysWithRecords(table, layout)
                          + " ORDER BY k." + kNumber);
        std::int64_t block = -1;
        BlockTexts inBlock(layout.columns.size());
        const auto flush = [&] {
            const QByteArray number = QByteArray::number(block);
            inBlock.takeAll([&](int column, std::uint64_t text) {
                QByteArray& list = blocksOf[column][text];
                list += (list.isEmpty() ? "[" : ",") + number;
            });
        };
        while (q.step()) {
            const std::int64_t b = q.integer(0) >> kBlockShift;
            if (b != block && block >= 0) flush();
            block = b;
            for (std::size_t c = 0; c < layout.columns.size(); ++c)
                inBlock.add(c, q.rawText(int(c) + 1), q.rawTextSize(int(c) + 1));
            if (progress) progress->read();
        }
        if (block >= 0) flush();
    }
    auto insert = db.query("INSERT INTO " + gramsTable(table)
                           + " (col__, gram__, block__) SELECT ?, ?, value FROM json_each(?)");
    for (auto& [column, lists] : blocksOf)
        for (auto& [text, list] : lists) {
            insert.bind(1, std::int64_t(column)).bind(2, unpackShortText(text)).bind(3, list + "]");
            insert.run();
            insert.reset();
        }
}

std::string shortTextsAdded(const QString& table, const Layout& layout, const std::string& row,
                            const std::string& numberExpr)
{
    std::vector<std::string> texts;
    for (std::size_t c = 0; c < layout.columns.size(); ++c)
        texts.push_back("(" + std::to_string(c) + ", " + std::to_string(startsColumn(int(c))) + ", "
                        + shortTextsOf(row + "." + quoted(layout.columns[c])) + ")");
    const std::string block = "(" + numberExpr + " >> " + std::to_string(kBlockShift) + ")";
    return "INSERT OR IGNORE INTO " + gramsTable(table) + " (col__, gram__, block__) SELECT col, gram, " + block
        + " FROM (WITH RECURSIVE texts(col, starts, s) AS (VALUES " + joined(texts, ", ") + "), " + shortTextPlaces()
        + " SELECT DISTINCT col, gram FROM places) WHERE gram <> ''; ";
}

}  // namespace vq::xapi::engine::textsearch

#include "platform/xapi/engine/DigitPairs.h"

#include <QString>
#include <sqlite3.h>

namespace vq::xapi::engine::textsearch {

namespace {

constexpr char32_t kFirstPair = 0xE000;

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The character that stands for the digit `first` followed by the digit `second`.
char32_t pairOf(char32_t first, char32_t second) { return kFirstPair + 10 * (first - U'0') + (second - U'0'); }

// The quoted phrase of `chars` in a full-text query (a quote inside doubled).
std::string quotedPhrase(const std::u32string& chars)
{
    return (u'"' + QString::fromStdU32String(chars).replace(u'"', QStringLiteral("\"\"")) + u'"').toStdString();
}

void pairedDigitsFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* text = arguments[0];
    if (sqlite3_value_type(text) == SQLITE_NULL) return sqlite3_result_null(context);
    const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(text));
    const int size = sqlite3_value_bytes(text);
    bool paired = false;
    for (int i = 0; i + 1 < size && !paired; ++i)
        paired = isDigit(char32_t(bytes[i])) && isDigit(char32_t(bytes[i + 1]));
    if (!paired) return sqlite3_result_value(context, text);
    const std::string out = pairedDigits(bytes, size);
    sqlite3_result_text(context, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::string pairedDigits(const char* text, int size)
{
    std::string out;
    out.reserve(std::size_t(size) * 2);
    for (int i = 0; i < size; ++i) {
        if (!(i + 1 < size && isDigit(char32_t(text[i])) && isDigit(char32_t(text[i + 1])))) {
            out += text[i];
            continue;
        }
        const char32_t pair = pairOf(char32_t(text[i]), char32_t(text[i + 1]));  // three bytes in UTF-8
        out += char(0xE0 | (pair >> 12));
        out += char(0x80 | ((pair >> 6) & 0x3F));
        out += char(0x80 | (pair & 0x3F));
    }
    return out;
}

std::string pairedDigitsSql(const std::string& text)
{
    // Byte by byte over the text as a blob (NULs included), the bytes joined again as a text;
    // texts without two digits side by side (nor a NUL, before which GLOB stops) as they are.
    const std::string digit = " BETWEEN X'30' AND X'39'";
    return "(CASE WHEN CAST(" + text + " AS TEXT) GLOB '*[0-9][0-9]*' OR instr(CAST(" + text
        + " AS BLOB), X'00') > 0 THEN (WITH RECURSIVE b(s) AS (SELECT CAST(" + text
        + " AS BLOB)), w(i, out) AS (SELECT 1, X'' UNION ALL SELECT i + 1, out || CASE WHEN substr(s, i, 1)" + digit
        + " AND substr(s, i + 1, 1)" + digit + " THEN char(" + std::to_string(kFirstPair)
        + " + CAST(CAST(substr(s, i, 2) AS TEXT) AS INTEGER)) ELSE substr(s, i, 1) END FROM w, b WHERE i <= length(s)) "
          "SELECT CAST(out AS TEXT) FROM w, b WHERE i > length(s)) ELSE " + text + " END)";
}

void addPairedDigitsFunction(sql::Database& db)
{
    if (sqlite3_create_function_v2(db.handle(), kPairedDigits, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                   nullptr, pairedDigitsFunction, nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw sql::Error(std::string("adding ") + kPairedDigits + ": " + sqlite3_errmsg(db.handle()));
}

std::string pairedDigitsLookup(const std::u32string& run, bool atStart)
{
    const auto phrase = [atStart](const std::u32string& chars) { return (atStart ? "^" : "") + quotedPhrase(chars); };
    std::u32string written;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (!isDigit(run[i])) written += run[i];
        else if (i + 1 < run.size()) written += isDigit(run[i + 1]) ? pairOf(run[i], run[i + 1]) : run[i];
        // The last digit is written by what follows it in the text.
    }
    const char32_t last = run.back();
    if (!isDigit(last) || written.size() >= 3) return phrase(written);
    // Too short without it: the last digit alone (no digit follows), or paired with the next.
    std::string ways = phrase(written + last);
    for (char32_t next = U'0'; next <= U'9'; ++next) ways += " OR " + phrase(written + pairOf(last, next));
    return "(" + ways + ")";
}

}  // namespace vq::xapi::engine::textsearch

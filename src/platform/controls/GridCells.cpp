#include "platform/controls/GridCells.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace vq::controls {

namespace {

// A row's block: this head, then the end of each cell's text up to the last cell written
// (counted in characters from the start of the texts; the cells after it are empty), then (when
// `coloured`) a back and a fore palette index for each cell, then the texts.
struct Head {
    std::uint32_t capacity;  // bytes of the whole block
    std::uint16_t cols;
    std::uint16_t filled;   // the cells whose ends are kept: the rest end where the texts end
    std::uint8_t wide;      // texts of two bytes a character
    std::uint8_t coloured;  // the colour indexes are there
    std::uint16_t unused;
};
static_assert(sizeof(Head) == 12);

// The largest block a row starts with when it is made: rows of very long texts grow on their own.
constexpr std::size_t kLargestHint = 4096;

Head& head(std::byte* b) { return *reinterpret_cast<Head*>(b); }
const Head& head(const std::byte* b) { return *reinterpret_cast<const Head*>(b); }
std::uint32_t* ends(std::byte* b) { return reinterpret_cast<std::uint32_t*>(b + sizeof(Head)); }
const std::uint32_t* ends(const std::byte* b) { return reinterpret_cast<const std::uint32_t*>(b + sizeof(Head)); }
std::size_t coloursAt(std::size_t cols) { return sizeof(Head) + 4 * cols; }
std::size_t charsAt(const Head& h) { return coloursAt(h.cols) + (h.coloured ? 4 * std::size_t(h.cols) : 0); }
std::uint16_t* colours(std::byte* b) { return reinterpret_cast<std::uint16_t*>(b + coloursAt(head(b).cols)); }
const std::uint16_t* colours(const std::byte* b)
{
    return reinterpret_cast<const std::uint16_t*>(b + coloursAt(head(b).cols));
}
std::byte* chars(std::byte* b) { return b + charsAt(head(b)); }
const std::byte* chars(const std::byte* b) { return b + charsAt(head(b)); }
std::size_t charSize(const Head& h) { return h.wide ? 2 : 1; }
std::size_t textLength(const std::byte* b) { return head(b).filled ? ends(b)[head(b).filled - 1] : 0; }
std::size_t usedBytes(const std::byte* b) { return charsAt(head(b)) + textLength(b) * charSize(head(b)); }
std::size_t textEnd(const std::byte* b, int col) { return col < head(b).filled ? ends(b)[col] : textLength(b); }
std::size_t textStart(const std::byte* b, int col) { return col > 0 ? textEnd(b, col - 1) : 0; }

std::byte* allocate(std::size_t bytes)
{
    auto* b = static_cast<std::byte*>(std::malloc(bytes));
    if (!b) throw std::bad_alloc();
    return b;
}

// A block of `cols` empty cells.
std::byte* emptyBlock(int cols, bool coloured, bool wide, std::size_t capacity)
{
    Head h{0, std::uint16_t(cols), 0, std::uint8_t(wide), std::uint8_t(coloured), 0};
    capacity = std::max(capacity, charsAt(h));
    std::byte* b = allocate(capacity);
    h.capacity = std::uint32_t(capacity);
    head(b) = h;
    if (coloured) std::memset(colours(b), 0, 4 * std::size_t(cols));
    return b;
}

// `b` with room for `bytes` in all (the block may move).
std::byte* reserve(std::byte* b, std::size_t bytes)
{
    const std::size_t capacity = head(b).capacity;
    if (bytes <= capacity) return b;
    const std::size_t grown = std::max(bytes, capacity + capacity / 2);
    auto* moved = static_cast<std::byte*>(std::realloc(b, grown));
    if (!moved) throw std::bad_alloc();
    head(moved).capacity = std::uint32_t(grown);
    return moved;
}

bool isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// A copy of `from` laid out for `cols` columns, `wide` texts and `coloured` cells: the texts and
// colours of the columns both have.
std::byte* relaid(const std::byte* from, int cols, bool wide, bool coloured, std::size_t slack)
{
    const Head& old = head(from);
    const int keep = std::min<int>(cols, old.cols);
    const int filled = std::min<int>(keep, old.filled);
    const std::size_t keptChars = filled > 0 ? ends(from)[filled - 1] : 0;
    Head h{0, std::uint16_t(cols), std::uint16_t(filled), std::uint8_t(wide), std::uint8_t(coloured), 0};
    std::byte* b = emptyBlock(cols, coloured, wide, charsAt(h) + keptChars * charSize(h) + slack);
    head(b).filled = std::uint16_t(filled);
    std::memcpy(ends(b), ends(from), 4 * std::size_t(filled));
    if (coloured && old.coloured) std::memcpy(colours(b), colours(from), 4 * std::size_t(keep));
    const std::byte* src = chars(from);
    std::byte* dst = chars(b);
    if (wide == bool(old.wide)) {
        std::memcpy(dst, src, keptChars * charSize(h));
    } else {  // Latin-1 to two bytes a character
        for (std::size_t i = 0; i < keptChars; ++i) {
            const char16_t c = char16_t(std::to_integer<unsigned char>(src[i]));
            std::memcpy(dst + 2 * i, &c, 2);
        }
    }
    return b;
}

}  // namespace

// --- rows ----------------------------------------------------------------------------------------

GridCells::Row& GridCells::Row::operator=(Row&& other) noexcept
{
    if (this != &other) reset(other.release());
    return *this;
}

GridCells::Row::~Row() { std::free(block_); }

void GridCells::Row::reset(std::byte* block)
{
    std::free(block_);
    block_ = block;
}

std::byte* GridCells::Row::release() { return std::exchange(block_, nullptr); }

void GridCells::Row::replace(std::byte* moved) { block_ = moved; }

// --- shape ---------------------------------------------------------------------------------------

GridCells::GridCells(int rows, int cols) : rows_(std::size_t(rows)), cols_(cols) {}

void GridCells::resize(int rows, int cols)
{
    rows_.resize(std::size_t(rows));
    if (cols != cols_)
        for (Row& row : rows_)
            if (const std::byte* b = row.block()) row.reset(relaid(b, cols, head(b).wide, head(b).coloured, 0));
    cols_ = cols;
}

void GridCells::insertRow(int at) { rows_.insert(rows_.begin() + at, Row()); }

void GridCells::removeRow(int at) { rows_.erase(rows_.begin() + at); }

void GridCells::clear()
{
    for (Row& row : rows_) row.reset();
    palette_.clear();
}

// --- texts ---------------------------------------------------------------------------------------

QString GridCells::text(int row, int col) const
{
    const std::byte* b = rows_[std::size_t(row)].block();
    if (!b) return {};
    const std::size_t start = textStart(b, col);
    const auto length = qsizetype(textEnd(b, col) - start);
    if (length == 0) return {};
    if (head(b).wide) {
        QString text(length, Qt::Uninitialized);
        std::memcpy(text.data(), chars(b) + 2 * start, 2 * std::size_t(length));
        return text;
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(chars(b) + start), length);
}

inline void GridCells::noteWriting(int row)
{
    if (row == lastWritten_) return;
    if (lastWritten_ >= 0 && lastWritten_ < rows()) {
        if (const std::byte* b = rows_[std::size_t(lastWritten_)].block())
            rowBytesHint_ = std::min(usedBytes(b), kLargestHint);
    }
    lastWritten_ = row;
}

inline std::byte* GridCells::blockOf(int row)
{
    Row& r = rows_[std::size_t(row)];
    if (!r.block()) r.reset(emptyBlock(cols_, false, false, rowBytesHint_));
    return r.block();
}

void GridCells::setText(int row, int col, QStringView text)
{
    Row& r = rows_[std::size_t(row)];
    if (!r.block() && text.isEmpty()) return;
    noteWriting(row);
    std::byte* b = blockOf(row);
    if (col >= head(b).filled) {
        if (text.isEmpty()) return;  // empty already
        if (!head(b).wide && appendLatin1(r, col, text)) return;
        b = r.block();  // it may have grown
    }
    if (!head(b).wide && !isLatin1(text)) {
        r.reset(relaid(b, cols_, true, head(b).coloured, 2 * std::size_t(text.size())));
        b = r.block();
    }
    const std::size_t size = charSize(head(b));
    const std::size_t start = textStart(b, col);
    const std::size_t oldEnd = textEnd(b, col);
    const std::size_t total = textLength(b);
    const std::size_t length = std::size_t(text.size());
    const std::size_t needed = charsAt(head(b)) + (total - (oldEnd - start) + length) * size;
    if (needed > head(b).capacity) {
        b = reserve(b, needed);
        r.replace(b);
    }
    std::byte* texts = chars(b);
    if (oldEnd != total) std::memmove(texts + (start + length) * size, texts + oldEnd * size, (total - oldEnd) * size);
    if (size == 2) {
        if (length > 0) std::memcpy(texts + 2 * start, text.data(), 2 * length);
    } else {
        const QChar* from = text.data();
        std::byte* to = texts + start;
        for (std::size_t i = 0; i < length; ++i) to[i] = std::byte(from[i].unicode());
    }
    Head& h = head(b);
    std::uint32_t* end = ends(b);
    if (col >= h.filled) {
        // A cell after the last one written (a row written from left to right comes here): the
        // cells between end where the texts ended.
        for (int c = h.filled; c < col; ++c) end[c] = std::uint32_t(total);
        end[col] = std::uint32_t(total + length);
        h.filled = std::uint16_t(col + 1);
    } else {
        const auto shift = std::uint32_t(length - (oldEnd - start));  // wraps round when the text shrinks
        for (int c = col, filled = h.filled; c < filled; ++c) end[c] += shift;
    }
}

bool GridCells::appendLatin1(Row& r, int col, QStringView text)
{
    std::byte* b = r.block();
    const std::size_t at = charsAt(head(b));
    const std::size_t total = textLength(b);
    const std::size_t length = std::size_t(text.size());
    if (at + total + length > head(b).capacity) {
        b = reserve(b, at + total + length);
        r.replace(b);
    }
    // Written past the end of the texts first: a character beyond Latin-1 leaves the row as it was.
    std::byte* to = b + at + total;
    const char16_t* from = text.utf16();
    char16_t bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        bits |= from[i];
        to[i] = std::byte(from[i]);
    }
    if (bits > 0xFF) return false;
    Head& h = head(b);
    std::uint32_t* end = ends(b);
    for (int c = h.filled; c < col; ++c) end[c] = std::uint32_t(total);
    end[col] = std::uint32_t(total + length);
    h.filled = std::uint16_t(col + 1);
    return true;
}

// --- colours -------------------------------------------------------------------------------------

std::optional<OleColor> GridCells::colour(int row, int col, Layer layer) const
{
    const std::byte* b = rows_[std::size_t(row)].block();
    if (!b || !head(b).coloured) return std::nullopt;
    const std::uint16_t index = colours(b)[2 * col + layer];
    if (index == 0) return std::nullopt;
    return palette_[index - 1u];
}

std::uint16_t GridCells::paletteIndex(OleColor color)
{
    const auto at = std::find(palette_.begin(), palette_.end(), color);
    if (at != palette_.end()) return std::uint16_t(at - palette_.begin() + 1);
    if (palette_.size() >= 0xFFFF) throw std::length_error("a grid holds at most 65,535 cell colours");
    palette_.push_back(color);
    return std::uint16_t(palette_.size());
}

void GridCells::setColour(int row, int col, Layer layer, OleColor color)
{
    const std::uint16_t index = paletteIndex(color);
    noteWriting(row);
    Row& r = rows_[std::size_t(row)];
    std::byte* b = blockOf(row);
    if (!head(b).coloured) {
        // The colour indexes go between the text ends and the texts.
        const std::size_t moved = textLength(b) * charSize(head(b));
        b = reserve(b, usedBytes(b) + 4 * std::size_t(cols_));
        r.replace(b);
        std::byte* from = chars(b);
        std::memmove(from + 4 * std::size_t(cols_), from, moved);
        std::memset(from, 0, 4 * std::size_t(cols_));
        head(b).coloured = 1;
    }
    colours(b)[2 * col + layer] = index;
}

}  // namespace vq::controls

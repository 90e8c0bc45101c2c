#include "platform/controls/GridCells.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace vq::controls {

namespace {

// A row's block: this head, then the end of each cell's text up to the last cell written
// (counted in characters from the start of the texts; the cells after it are empty), then the
// texts.
struct Head {
    std::uint32_t capacity;  // bytes of the whole block
    std::uint16_t cols;
    std::uint16_t filled;   // the cells whose ends are kept: the rest end where the texts end
    std::uint8_t wide;      // texts of two bytes a character
};
static_assert(sizeof(Head) == 12);

// The largest block a row starts with when it is made: rows of very long texts grow on their own.
constexpr std::size_t kLargestHint = 4096;

Head& head(std::byte* b) { return *reinterpret_cast<Head*>(b); }
const Head& head(const std::byte* b) { return *reinterpret_cast<const Head*>(b); }
std::uint32_t* ends(std::byte* b) { return reinterpret_cast<std::uint32_t*>(b + sizeof(Head)); }
const std::uint32_t* ends(const std::byte* b) { return reinterpret_cast<const std::uint32_t*>(b + sizeof(Head)); }
std::size_t charsAt(const Head& h) { return sizeof(Head) + 4 * std::size_t(h.cols); }
std::byte* chars(std::byte* b) { return b + charsAt(head(b)); }
const std::byte* chars(const std::byte* b) { return b + charsAt(head(b)); }
std::size_t charSize(const Head& h) { return h.wide ? 2 : 1; }
std::size_t textLength(const std::byte* b) { return head(b).filled ? ends(b)[head(b).filled - 1] : 0; }
std::size_t usedBytes(const std::byte* b) { return charsAt(head(b)) + textLength(b) * charSize(head(b)); }
std::size_t textEnd(const std::byte* b, int col) { return col < head(b).filled ? ends(b)[col] : textLength(b); }
std::size_t textStart(const std::byte* b, int col) { return col > 0 ? textEnd(b, col - 1) : 0; }

// A block of `cols` empty cells.
template <class Arena>
std::byte* emptyBlock(Arena& arena, int cols, bool wide, std::size_t capacity)
{
    Head h{0, std::uint16_t(cols), 0, std::uint8_t(wide)};
    capacity = std::max(capacity, charsAt(h));
    std::byte* b = arena.allocate(capacity);
    h.capacity = std::uint32_t(capacity);
    head(b) = h;
    return b;
}

// `b`, or a copy of it, with room for `bytes` in all.
template <class Arena>
std::byte* reserve(Arena& arena, std::byte* b, std::size_t bytes)
{
    const std::size_t capacity = head(b).capacity;
    if (bytes <= capacity) return b;
    const std::size_t grown = std::max(bytes, capacity + capacity / 2);
    std::byte* moved = arena.allocate(grown);
    std::memcpy(moved, b, usedBytes(b));
    head(moved).capacity = std::uint32_t(grown);
    return moved;
}

bool isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// A copy of `from` laid out for `cols` columns and `wide` texts: the texts of the columns both
// have.
template <class Arena>
std::byte* relaid(Arena& arena, const std::byte* from, int cols, bool wide, std::size_t slack)
{
    const Head& old = head(from);
    const int keep = std::min<int>(cols, old.cols);
    const int filled = std::min<int>(keep, old.filled);
    const std::size_t keptChars = filled > 0 ? ends(from)[filled - 1] : 0;
    Head h{0, std::uint16_t(cols), std::uint16_t(filled), std::uint8_t(wide)};
    std::byte* b = emptyBlock(arena, cols, wide, charsAt(h) + keptChars * charSize(h) + slack);
    head(b).filled = std::uint16_t(filled);
    std::memcpy(ends(b), ends(from), 4 * std::size_t(filled));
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

// --- blocks --------------------------------------------------------------------------------------

namespace {

// The first chunk of a grid's blocks, and the largest: a small grid takes little, a long listing
// a few dozen chunks.
constexpr std::size_t kFirstChunk = 4096;
constexpr std::size_t kLargestChunk = std::size_t(1) << 20;
// Blocks given up are copied away from once they pass this and outweigh the blocks in use.
constexpr std::size_t kWasteWorthCopying = 64 * 1024;

constexpr std::size_t aligned(std::size_t bytes) { return (bytes + 7) & ~std::size_t(7); }

}  // namespace

std::byte* GridCells::BlockArena::allocate(std::size_t bytes)
{
    bytes = aligned(bytes);
    while (bytes > left_) {
        // The next chunk kept from before, or a new one, twice the last up to kLargestChunk.
        current_ = current_ < chunks_.size() ? current_ + 1 : chunks_.size();
        if (current_ == chunks_.size()) {
            const std::size_t last = chunks_.empty() ? 0 : chunks_.back().size;
            const std::size_t size = std::max(bytes, last == 0 ? kFirstChunk : std::min(kLargestChunk, 2 * last));
            chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
        }
        next_ = chunks_[current_].bytes.get();
        left_ = chunks_[current_].size;
    }
    std::byte* b = next_;
    next_ += bytes;
    left_ -= bytes;
    handedOut_ += bytes;
    return b;
}

void GridCells::BlockArena::reset()
{
    current_ = 0;
    next_ = chunks_.empty() ? nullptr : chunks_[0].bytes.get();
    left_ = chunks_.empty() ? 0 : chunks_[0].size;
    handedOut_ = 0;
    givenUp_ = 0;
}

bool GridCells::BlockArena::wasteful() const { return givenUp_ > kWasteWorthCopying && givenUp_ > inUse(); }

void GridCells::replaceBlock(int row, std::byte* block)
{
    std::byte*& held = rows_[std::size_t(row)];
    if (held == block) return;
    if (held) arena_.giveUp(aligned(head(held).capacity));
    held = block;
}

void GridCells::compactWhenWasteful()
{
    if (!arena_.wasteful()) return;
    // The rows' blocks set aside, then written again from the start of the chunks, without room
    // to spare.
    std::vector<std::byte> kept;
    kept.reserve(arena_.inUse());
    for (const std::byte* b : rows_) {
        if (!b) continue;
        kept.insert(kept.end(), b, b + usedBytes(b));
        kept.resize(aligned(kept.size()));
    }
    arena_.reset();
    const std::byte* from = kept.data();
    for (std::byte*& b : rows_) {
        if (!b) continue;
        const std::size_t used = usedBytes(from);
        b = arena_.allocate(used);
        std::memcpy(b, from, used);
        head(b).capacity = std::uint32_t(aligned(used));
        from += aligned(used);
    }
}

// --- shape ---------------------------------------------------------------------------------------

GridCells::GridCells(int rows, int cols) : rows_(std::size_t(rows)), cols_(cols), rowPatterns_(std::size_t(rows))
{
    forgetPatterns();
}

void GridCells::resize(int rows, int cols)
{
    for (std::size_t r = std::size_t(rows); r < rows_.size(); ++r)
        if (rows_[r]) arena_.giveUp(aligned(head(rows_[r]).capacity));
    rows_.resize(std::size_t(rows));
    rowPatterns_.resize(std::size_t(rows));
    if (cols != cols_) {
        for (int r = 0; r < rows; ++r)
            if (const std::byte* b = rows_[std::size_t(r)]) replaceBlock(r, relaid(arena_, b, cols, head(b).wide, 0));
        relayPatterns(cols);
    }
    cols_ = cols;
    compactWhenWasteful();
}

void GridCells::insertRow(int at)
{
    rows_.insert(rows_.begin() + at, nullptr);
    rowPatterns_.insert(rowPatterns_.begin() + at, 0);
}

void GridCells::removeRow(int at)
{
    replaceBlock(at, nullptr);
    rows_.erase(rows_.begin() + at);
    rowPatterns_.erase(rowPatterns_.begin() + at);
    compactWhenWasteful();
}

void GridCells::clear()
{
    // The chunks stay for the rows written next: nothing is freed however many rows there were.
    std::fill(rows_.begin(), rows_.end(), nullptr);
    arena_.reset();
    std::fill(rowPatterns_.begin(), rowPatterns_.end(), 0);
    palette_.clear();
    forgetPatterns();
}

// --- texts ---------------------------------------------------------------------------------------

QString GridCells::text(int row, int col) const
{
    const std::byte* b = rows_[std::size_t(row)];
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
        if (const std::byte* b = rows_[std::size_t(lastWritten_)])
            rowBytesHint_ = std::min(usedBytes(b), kLargestHint);
    }
    lastWritten_ = row;
}

inline std::byte* GridCells::blockOf(int row)
{
    std::byte*& b = rows_[std::size_t(row)];
    if (!b) b = emptyBlock(arena_, cols_, false, rowBytesHint_);
    return b;
}

void GridCells::setText(int row, int col, QStringView text)
{
    if (!rows_[std::size_t(row)] && text.isEmpty()) return;
    noteWriting(row);
    std::byte* b = blockOf(row);
    if (col >= head(b).filled) {
        if (text.isEmpty()) return;  // empty already
        if (!head(b).wide && appendLatin1(row, col, text)) {
            compactWhenWasteful();
            return;
        }
        b = rows_[std::size_t(row)];  // it may have grown
    }
    if (!head(b).wide && !isLatin1(text)) {
        b = relaid(arena_, b, cols_, true, 2 * std::size_t(text.size()));
        replaceBlock(row, b);
    }
    const std::size_t size = charSize(head(b));
    const std::size_t start = textStart(b, col);
    const std::size_t oldEnd = textEnd(b, col);
    const std::size_t total = textLength(b);
    const std::size_t length = std::size_t(text.size());
    const std::size_t needed = charsAt(head(b)) + (total - (oldEnd - start) + length) * size;
    if (needed > head(b).capacity) {
        b = reserve(arena_, b, needed);
        replaceBlock(row, b);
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
    compactWhenWasteful();
}

bool GridCells::appendLatin1(int row, int col, QStringView text)
{
    std::byte* b = rows_[std::size_t(row)];
    const std::size_t at = charsAt(head(b));
    const std::size_t total = textLength(b);
    const std::size_t length = std::size_t(text.size());
    if (at + total + length > head(b).capacity) {
        b = reserve(arena_, b, at + total + length);
        replaceBlock(row, b);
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
    const std::uint32_t pattern = rowPatterns_[std::size_t(row)];
    if (pattern == 0) return std::nullopt;
    const std::uint16_t index = patternCells(pattern)[2 * col + layer];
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
    std::uint32_t& pattern = rowPatterns_[std::size_t(row)];
    pattern = patternWith(pattern, col, layer, paletteIndex(color));
}

std::uint32_t GridCells::patternWith(std::uint32_t pattern, int col, Layer layer, std::uint16_t index)
{
    const std::size_t cell = 2 * std::size_t(col) + layer;
    if (patternCells(pattern)[cell] == index) return pattern;
    // A step is known by the pattern, the cell and the colour (the cell counted in 15 bits: a
    // grid has far fewer columns).
    const bool keyed = col < (1 << 15);
    const std::uint64_t step =
        (std::uint64_t(pattern) << 32) | (std::uint64_t(col) << 17) | (std::uint64_t(layer) << 16) | index;
    if (keyed) {
        if (const auto found = patternSteps_.find(step); found != patternSteps_.end()) return found->second;
    }
    std::u16string cells(patternCells(pattern), 2 * std::size_t(cols_));
    cells[cell] = char16_t(index);
    const std::uint32_t next = patternNumber(cells);
    if (keyed) patternSteps_.emplace(step, next);
    return next;
}

std::uint32_t GridCells::patternNumber(const std::u16string& cells)
{
    const auto [at, made] = patternNumbers_.try_emplace(cells, std::uint32_t(patternNumbers_.size()));
    if (made) patternCells_ += cells;
    return at->second;
}

void GridCells::relayPatterns(int cols)
{
    const std::u16string old = std::move(patternCells_);
    const std::size_t oldWidth = 2 * std::size_t(cols_);
    const std::size_t count = oldWidth ? old.size() / oldWidth : 1;
    const int oldCols = cols_;
    cols_ = cols;
    forgetPatterns();
    std::vector<std::uint32_t> renumbered(count, 0);
    const std::size_t kept = 2 * std::size_t(std::min(oldCols, cols));
    for (std::size_t p = 1; p < count; ++p) {
        std::u16string cells(2 * std::size_t(cols), u'\0');
        std::copy_n(old.data() + p * oldWidth, kept, cells.data());
        renumbered[p] = patternNumber(cells);
    }
    for (std::uint32_t& pattern : rowPatterns_) pattern = renumbered[pattern];
}

void GridCells::forgetPatterns()
{
    patternCells_.clear();
    patternNumbers_.clear();
    patternSteps_.clear();
    patternNumber(std::u16string(2 * std::size_t(cols_), u'\0'));  // pattern 0: no colours
}

}  // namespace vq::controls

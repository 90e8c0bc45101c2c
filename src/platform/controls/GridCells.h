#pragma once
// The texts and colours of a flex grid's cells, kept compactly so that a listing of many rows
// costs a few hundred bytes a row. Each row that holds texts is one block (the blocks come one
// after another from a few large chunks, which the grid keeps when it is emptied): where each
// cell's text ends, then the texts one after another, a byte a character while every character
// of the row is Latin-1 (two bytes a character once one is not). A row without texts takes no
// block.
//
// Colours are kept apart from the texts, as the rows' colour patterns: a pattern is a back and a
// fore colour for each cell, as indexes into the grid's palette of the colours set on its cells.
// The rows share the patterns they have alike, so that colouring a listing of many rows costs a
// few bytes a row and never moves a row's texts.

#include "platform/controls/OleColor.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vq::controls {

class GridCells {
public:
    GridCells(int rows, int cols);

    int rows() const { return int(rows_.size()); }
    int cols() const { return cols_; }
    // The cells that stay keep their texts and colours; new cells are empty.
    void resize(int rows, int cols);
    // An empty row before row `at` (at the end when `at` is rows()).
    void insertRow(int at);
    void removeRow(int at);
    // Every text empty, every colour gone; the rows and columns stay.
    void clear();

    QString text(int row, int col) const;
    void setText(int row, int col, QStringView text);
    std::optional<OleColor> backColor(int row, int col) const { return colour(row, col, Back); }
    std::optional<OleColor> foreColor(int row, int col) const { return colour(row, col, Fore); }
    void setBackColor(int row, int col, OleColor color) { setColour(row, col, Back, color); }
    void setForeColor(int row, int col, OleColor color) { setColour(row, col, Fore, color); }

private:
    enum Layer { Back = 0, Fore = 1 };

    // The rows' blocks, handed out one after another from a few large chunks. A block given up
    // (its row grew, was relaid or removed) stays in its chunk until the blocks given up outweigh
    // those in use; the rows are then copied to the start of the chunks. Emptying the grid keeps
    // the chunks for the rows written next (so that leaving a long listing costs nothing for each
    // of its rows); they go with the grid.
    class BlockArena {
    public:
        std::byte* allocate(std::size_t bytes);
        void giveUp(std::size_t bytes) { givenUp_ += bytes; }
        // Every block handed out given back at once; the chunks stay.
        void reset();
        // More is given up than is in use, and enough to be worth copying the rows.
        bool wasteful() const;
        std::size_t inUse() const { return handedOut_ - givenUp_; }

    private:
        struct Chunk {
            std::unique_ptr<std::byte[]> bytes;
            std::size_t size;
        };
        std::vector<Chunk> chunks_;
        std::size_t current_ = 0;  // the chunk blocks come from (none before the first is made)
        std::byte* next_ = nullptr;
        std::size_t left_ = 0;
        std::size_t handedOut_ = 0;
        std::size_t givenUp_ = 0;
    };

    std::optional<OleColor> colour(int row, int col, Layer layer) const;
    void setColour(int row, int col, Layer layer, OleColor color);
    std::uint16_t paletteIndex(OleColor color);
    // The pattern `pattern` becomes with palette colour `index` in cell `col` of `layer`.
    std::uint32_t patternWith(std::uint32_t pattern, int col, Layer layer, std::uint16_t index);
    // The number of the pattern `cells` (two indexes a cell), made when new.
    std::uint32_t patternNumber(const std::u16string& cells);
    const char16_t* patternCells(std::uint32_t pattern) const
    {
        return patternCells_.data() + std::size_t(pattern) * 2 * std::size_t(cols_);
    }
    // The patterns laid out for `cols` columns: the colours of the columns both have stay.
    void relayPatterns(int cols);
    void forgetPatterns();
    // The row's block, made when the row has none; `hint` bytes at least, as the rows written
    // before it took.
    std::byte* blockOf(int row);
    // Row `row` holds `block` from now on; the block it held before is given up.
    void replaceBlock(int row, std::byte* block);
    // The rows copied to the start of the chunks once the blocks given up outweigh those in use.
    void compactWhenWasteful();
    void noteWriting(int row);
    // Writes `text` into cell `col` of a Latin-1 row when every cell after the last one written is
    // empty (as a row written from left to right is); false, with the row unchanged, when `text`
    // is not Latin-1.
    bool appendLatin1(int row, int col, QStringView text);

    BlockArena arena_;
    std::vector<std::byte*> rows_;  // each row's block in arena_, or none
    int cols_ = 0;
    std::vector<OleColor> palette_;  // a cell keeps its colour's position here plus one; 0 for none
    // Each row's colour pattern; pattern 0 has no colours.
    std::vector<std::uint32_t> rowPatterns_;
    std::u16string patternCells_;  // the patterns one after another, two indexes a cell
    std::unordered_map<std::u16string, std::uint32_t> patternNumbers_;
    // What a pattern becomes with a colour set in a cell, as found before: colouring many rows
    // alike finds each step once.
    std::unordered_map<std::uint64_t, std::uint32_t> patternSteps_;
    std::size_t rowBytesHint_ = 0;   // what the last row written took: the next one starts with as much
    int lastWritten_ = -1;
};

}  // namespace vq::controls

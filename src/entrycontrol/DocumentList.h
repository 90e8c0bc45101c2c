#pragma once
// The documents an entry window lists for the receipt it shows, one per row of its document grid
// from row 1: found by their row at once, so that the 70,000th costs what the first did. What the
// receipt applies to each is the entry's (ReceiptEntry::applications, by the same row); the
// window draws the grid's rows from the two.
//
// The documents are held in blocks of kBlock: a listing of a few hundred thousand grows a block at
// a time, never copying more than one block. Emptying the list keeps its blocks for the next
// listing (as a vector keeps its room), so that leaving a long listing costs nothing for each of
// its documents; the blocks go with the list.

#include "receipts/ListedDocument.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace vq::entrycontrol {

class DocumentList {
public:
    static constexpr std::size_t kBlock = 1024;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = receipts::ListedDocument;
        using difference_type = std::ptrdiff_t;
        using pointer = const receipts::ListedDocument*;
        using reference = const receipts::ListedDocument&;

        const_iterator() = default;
        reference operator*() const { return list_->item(index_); }
        pointer operator->() const { return &list_->item(index_); }
        const_iterator& operator++()
        {
            ++index_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        friend class DocumentList;
        const_iterator(const DocumentList* list, std::size_t index) : list_(list), index_(index) {}
        const DocumentList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    std::int32_t size() const { return std::int32_t(size_); }
    bool empty() const { return size_ == 0; }
    // The document of grid row `row`, or nullptr.
    const receipts::ListedDocument* at(std::int32_t row) const
    {
        if (row < 1 || row > size()) return nullptr;
        return &item(std::size_t(row) - 1);
    }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // The list empty; its blocks stay for the next listing.
    void clear() { size_ = 0; }
    // The document of its row (Row): added after the last (the rows between empty), or in place
    // of the one the row has.
    void put(receipts::ListedDocument document)
    {
        const std::int32_t row = document.Row;
        if (row < 1) return;
        const auto index = std::size_t(row) - 1;
        for (; size_ < index; ++size_) slot(size_) = receipts::ListedDocument{};
        if (size_ == index) ++size_;
        slot(index) = std::move(document);
    }

    // The document of `row` gone: the ones below move up a row each (their Row with them).
    void removeAt(std::int32_t row)
    {
        if (row < 1 || row > size()) return;
        for (auto index = std::size_t(row); index < size_; ++index) {
            slot(index - 1) = std::move(slot(index));
            --slot(index - 1).Row;
        }
        --size_;
    }

private:
    const receipts::ListedDocument& item(std::size_t index) const { return blocks_[index / kBlock][index % kBlock]; }
    // The place of document `index`, made when the blocks do not reach it yet.
    receipts::ListedDocument& slot(std::size_t index)
    {
        const std::size_t b = index / kBlock, at = index % kBlock;
        if (blocks_.size() <= b) blocks_.resize(b + 1);
        std::vector<receipts::ListedDocument>& block = blocks_[b];
        if (block.size() <= at) block.resize(at + 1);
        return block[at];
    }

    std::vector<std::vector<receipts::ListedDocument>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace vq::entrycontrol

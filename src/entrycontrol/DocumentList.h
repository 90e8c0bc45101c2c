#pragma once
// The documents an entry window lists for the receipt it shows, one per row of its document grid
// from row 1: found by their row at once, so that the 70,000th costs what the first did. What the
// receipt applies to each is the entry's (ReceiptEntry::applications, by the same row); the
// window draws the grid's rows from the two.

#include "receipts/ListedDocument.h"

#include <cstdint>
#include <vector>

namespace vq::entrycontrol {

class DocumentList {
public:
    std::int32_t size() const { return std::int32_t(documents_.size()); }
    bool empty() const { return documents_.empty(); }
    // The document of grid row `row`, or nullptr.
    const receipts::ListedDocument* at(std::int32_t row) const
    {
        if (row < 1 || row > size()) return nullptr;
        return &documents_[std::size_t(row) - 1];
    }
    std::vector<receipts::ListedDocument>::const_iterator begin() const { return documents_.begin(); }
    std::vector<receipts::ListedDocument>::const_iterator end() const { return documents_.end(); }

    void clear() { documents_.clear(); }
    // The document of its row (Row): added after the last, or in place of the one the row has.
    void put(receipts::ListedDocument document)
    {
        const std::int32_t row = document.Row;
        if (row < 1) return;
        if (row > size()) documents_.resize(std::size_t(row));
        documents_[std::size_t(row) - 1] = std::move(document);
    }

private:
    std::vector<receipts::ListedDocument> documents_;
};

}  // namespace vq::entrycontrol

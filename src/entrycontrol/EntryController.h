#pragma once
// The controller of the receipt being keyed in an entry window: it holds the entry object
// (receipts::ReceiptEntry) and changes it. Both entry windows own one; no widget is involved.

#include "receipts/ReceiptEntry.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace vq::entrycontrol {

class EntryController {
public:
    receipts::ReceiptEntry& entry() { return entry_; }
    const receipts::ReceiptEntry& entry() const { return entry_; }

    // Hands the current batch and entry numbers to the finders and the readers outside the
    // windows (g_strBatchNum, g_strEntryNum).
    void publish() const;

    // The current batch's position in the window's batch list.
    std::int32_t intBatchIndex = 0;
    // The current entry's position in the window's entry list (a whole number as text).
    QString strEntryIndex;
    // One flag per entry position of the current batch: true while that entry is new.
    std::vector<bool> bolNewEntry;
    // Set while a receipt entry is being keyed.
    bool bolReceiptDirty = false;

private:
    receipts::ReceiptEntry entry_;
};

}  // namespace vq::entrycontrol

#pragma once
// A saved entry read back from the ERP into the entry both entry windows show: what the window
// shows of a saved entry is what the ERP stores.

#include "receipts/ListedDocument.h"
#include "receipts/ReceiptEntry.h"

#include <QString>
#include <optional>
#include <vector>

namespace vq::receipts {

struct SavedEntry {
    // The entry as stored (Saved): header, customer, amounts, the documents it applies with the
    // payment and discount of each, its advance-credit claims, its distribution lines and the
    // authorities of its tax group.
    ReceiptEntry entry;
    // A receipt's documents as their details recorded them when they were applied, in the
    // entry's order from Row 1 (the applications' rows).
    std::vector<ListedDocument> documents;
};

// The saved entry `shown.entryNumber` of the batch `shown.batchNumber`, when that batch holds it,
// whatever its status and whatever batches the window lists (shownBatchFilter): the batch a
// window shows is the one it reads. It reads what the entry holds: its header,
// its details, its claims and its distribution lines (never the customer's other documents). The
// batch, entry number, currency and company flag come from `shown`. None when the batch or the
// entry is missing; a failure is shown in the ERP error box ("modGeneral.Get_SavedEntry") and
// answers none.
std::optional<SavedEntry> Get_SavedEntry(const ReceiptEntry& shown);

}  // namespace vq::receipts

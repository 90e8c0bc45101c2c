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

// Which batches a saved entry is read from.
enum class BatchReach {
    // The batches the entry windows list under the company slot's "Open" setting.
    Listed,
    // The batch a window shows, also when another clerk posted it meanwhile and the setting lists
    // open batches only: its entries are read as stored (open, ready or posted alike).
    Shown,
};

// The saved entry `shown.entryNumber` of the batch `shown.batchNumber`, when that batch is one
// `reach` takes in (listedBatchFilter) and holds the entry. It
// reads what the entry holds: its header, its details, its claims and its distribution lines
// (never the customer's other documents). The batch, entry number, currency and company flag come
// from `shown`. None when the batch or the entry is missing; a failure is shown in the ERP error
// box ("modGeneral.Get_SavedEntry") and answers none.
std::optional<SavedEntry> Get_SavedEntry(const ReceiptEntry& shown, const QString& companySlot,
                                         BatchReach reach = BatchReach::Listed);

}  // namespace vq::receipts

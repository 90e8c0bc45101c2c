#pragma once
// The lists both receipt-entry windows read from the ERP: the company's receipt batches under
// the Batch menu's filter, the current batch's entries, and the batch's next entry number. Each
// window passes how it keeps what it reads; a failure is shown in the ERP error box labelled
// with the window's procedure (`procedure`, e.g. "frmVQ.Load_OpenBatches").

#include "core/SharedTypes.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq::xapi {
class View;
}

namespace vq::entryparts {

// How a window keeps the batches it lists.
struct BatchListing {
    // Every text field trimmed (else only the description).
    bool trimFields = false;
    // The batch's deposit sequence kept too.
    bool depositSequence = false;
};

// How many characters the ERP's text fields hold: a batch's and an entry's description, and a
// check or receipt number.
constexpr int kBatchDescriptionLength = 60;
constexpr int kEntryDescriptionLength = 60;
constexpr int kReceiptNumberLength = 24;

// The batch's status as the window shows it beside the batch: the ERP's own name of it ("Open",
// "Ready To Post", "Posted", "Deleted", "Post in Progress"); a batch no longer stored at all is
// "Deleted" too.
QString batchStatusText(const core::BatchRecord& batch);
// Why nothing is keyed or saved into a batch that takes no receipts (BatchRecord::takesReceipts),
// for the status line; empty for one that takes them.
QString batchClosedReason(const core::BatchRecord& batch);

// The batch the batch view `batches` has just read, as a window lists it (`listing`);
// `bankMulticurrency` says whether its bank takes several currencies.
// The status of the batch the batch view `batches` has just read, as the ERP gives and names it,
// into `batch`.
void readBatchStatus(xapi::View& batches, core::BatchRecord& batch);
core::BatchRecord batchRecordRead(xapi::View& batches, const BatchListing& listing,
                                  const std::function<bool(const QString&)>& bankMulticurrency);

// Replaces `batches` with the company's receipt batches, open ones only or open and posted,
// in batch-number order; `bankMulticurrency` says whether a batch's bank takes several
// currencies. True when a batch was read. A browse without a row empties the list, so that no
// batch of another filter stays listed.
bool loadBatchList(std::vector<core::BatchRecord>& batches, bool openOnly, const BatchListing& listing,
                   const std::function<bool(const QString&)>& bankMulticurrency, const QString& procedure);

// How a window lists a batch's entries.
enum class EntryListing {
    // As many entries as the batch's entry count says; an entry past the count raises error 9
    // (shown), the numbers trimmed.
    AsCounted,
    // The entries the ERP holds now (other users may have changed the batch since its count was
    // read); the count stands only when none is found.
    AsStored,
};

// Replaces `entries` with the entry numbers of batch `batch` (open, ready to post or posted,
// whatever the batch list's setting: another workstation may have set it ready or posted it since
// it was listed): `count` "0" lists one empty place for a new entry.
void loadEntryList(std::vector<QString>& entries, const QString& batch, const QString& count, EntryListing listing,
                   const QString& procedure);

// The numbers of the entries the ERP holds in batch `batch` now, in entry order, trimmed (none
// for a batch without entries, or one not found), whatever the Batch menu's filter.
std::vector<QString> storedEntryNumbers(const QString& batch, const QString& procedure);

// The last entry number the ERP gave in the batch (0 when the batch is not found).
std::int32_t nextAvailableEntry(const QString& batch, const QString& procedure);

// The list position a move command of the batch or entry row leads to from `current`: 0 the
// first, 1 the previous, 2 the next, 3 (or any other) the last, `last`. It may lie outside the
// list.
int movedPosition(int command, int current, int last);

// The position in `numbers` (batch or entry numbers in ascending order; blank places skipped) a
// move command leads to from the batch or entry numbered `from`, which need not be listed any
// more (another clerk posted or deleted it): 0 the first, 1 the previous (the last numbered
// below `from`), 2 the next (the first numbered above it), 3 (or any other) the last. A blank
// `from` (nothing shown) has every listed number after it. -1 when the list holds none.
int movedByNumber(int command, const std::vector<QString>& numbers, const QString& from);

}  // namespace vq::entryparts

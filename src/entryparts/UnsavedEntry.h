#pragma once
// What both receipt-entry windows ask before work on the screen is left or given up: the save
// question for an entry with unsaved work, the cancel question for a receipt being keyed before
// the batch changes, and the cancel question for a new receipt, which then leaves the entry
// list.

#include <QString>
#include <functional>
#include <vector>

namespace vq::controls {
class ArrowButton;
class EditBox;
}  // namespace vq::controls

namespace vq::entryparts {

// The save question ("Warning - Unsaved Entry") when `unsaved` says the entry has unsaved work;
// Yes runs `save`. False when the entry still has unsaved work after a Yes (the save failed):
// the caller then leaves its action undone. On No, `forget` runs (the window forgets the
// entry's changes). True otherwise.
bool checkUnsavedEntry(const std::function<bool()>& unsaved, const std::function<void()>& save,
                       const std::function<void()>& forget);

// A window's Leave_Batch, before any change of the current batch: the save question (see
// checkUnsavedEntry, run by `checkUnsaved`) for an entry with unsaved work, the cancel question
// for a receipt being keyed with nothing to save. True when the batch may change: nothing is
// then left to save or to ask about (`receiptDirty` and `entryChanged` are lowered, and
// `disableSave` turns Save and its menu items off).
bool leaveBatch(bool unsaved, const std::function<bool()>& checkUnsaved, bool& entryChanged, bool& receiptDirty,
                const std::function<void()>& disableSave);

// Before a move to another batch: `leaveBatch` (the window's Leave_Batch, see leaveBatch)
// decides. When it refuses, the batch box shows the current batch's number again (with
// `restoring` raised meanwhile, so that the box's events change nothing) and a receipt that was
// being keyed (`receiptDirty` without `unsaved` work) is opened for keying again: New Entry
// (`twbEnNew`) on, then the entry header by `openEntryHeader`. True when the move may go on.
bool leaveForBatchMove(bool unsaved, bool receiptDirty, const std::function<bool()>& leaveBatch,
                       controls::EditBox& txtBatch, const QString& batchNum, bool& restoring,
                       controls::ArrowButton& twbEnNew, const std::function<void()>& openEntryHeader);

// Asks whether to drop the new receipt: `leavingEntry` the clerk leaves it for another entry,
// else the Cancel command. On Yes the new entry at `position` leaves `entries` (and its
// new-entry flag goes); the batch's blank first entry (position 0) stays. True on Yes.
bool confirmCancelReceipt(bool leavingEntry, std::vector<QString>& entries, std::vector<bool>& newEntry, int position);

}  // namespace vq::entryparts

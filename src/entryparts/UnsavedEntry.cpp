// The questions before an entry's work is left or given up.

#include "entryparts/UnsavedEntry.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/ui/MessageBox.h"

namespace vq::entryparts {

bool checkUnsavedEntry(const std::function<bool()>& unsaved, const std::function<void()>& save,
                       const std::function<void()>& forget)
{
    // With no unsaved work no question is asked, and the action may go on.
    if (!unsaved()) return true;
    // The box offers only Yes and No, so the action cannot be cancelled from here.
    const ui::Answer answer = ui::MsgBox(QStringLiteral("Do you want to save the current entry?"),
                                         ui::style::YesNo + ui::style::Exclamation,
                                         QStringLiteral("Warning - Unsaved Entry"));
    if (answer == ui::Answer::Yes) {
        save();
        // unsaved is asked again after save; work still unsaved means the save failed and the
        // caller stops.
        return !unsaved();
    }
    // Any answer other than Yes forgets the changes and lets the action go on.
    forget();
    return true;
}

namespace {

bool mayLeaveBatch(bool unsaved, const std::function<bool()>& checkUnsaved, bool& receiptDirty)
{
    if (unsaved) {
        // With unsaved work the save question decides, and no cancel question is asked.
        if (!checkUnsaved()) return false;
    } else if (receiptDirty) {
        // The cancel question is asked only for a receipt being keyed with nothing to save; No is
        // the default button.
        const ui::Answer answer = ui::MsgBox(QStringLiteral("The current Receipt has not been saved.\r\n"
                                                            "Do you want to cancel the current Receipt?"),
                                             ui::style::YesNo + ui::style::Exclamation + ui::style::DefaultButton2,
                                             QStringLiteral("Cancel Current Receipt"));
        if (answer != ui::Answer::Yes) return false;
    }
    // Whatever the entry held is saved or given up: nothing is left to save or to ask about.
    receiptDirty = false;
    return true;
}

}  // namespace

bool leaveBatch(bool unsaved, const std::function<bool()>& checkUnsaved, bool& entryChanged, bool& receiptDirty,
                const std::function<void()>& disableSave)
{
    // entryChanged and Save are only touched once leaving is allowed; a refusal leaves them as
    // they were.
    if (!mayLeaveBatch(unsaved, checkUnsaved, receiptDirty)) return false;
    entryChanged = false;
    disableSave();
    return true;
}

bool leaveForBatchMove(bool unsaved, bool receiptDirty, const std::function<bool()>& leaveBatch,
                       controls::EditBox& txtBatch, const QString& batchNum, bool& restoring,
                       controls::ArrowButton& twbEnNew, const std::function<void()>& openEntryHeader)
{
    // The flag is taken from the values passed in, before leaveBatch runs the window's own
    // questions.
    const bool keyingReceipt = receiptDirty && !unsaved;
    if (leaveBatch()) return true;
    // restoring is raised around setText so the batch box's change handlers ignore the restored
    // number.
    restoring = true;
    txtBatch.setText(batchNum);
    // Only a receipt being keyed with nothing to save reopens its header; an entry with unsaved
    // work just gets its batch number back.
    if (keyingReceipt) {
        twbEnNew.setEnabled(true);
        openEntryHeader();
    }
    restoring = false;
    return false;
}

bool confirmCancelReceipt(bool leavingEntry, std::vector<QString>& entries, std::vector<bool>& newEntry, int position)
{
    const QString question = leavingEntry ? QStringLiteral("The current receipt has not been saved.\r\n"
                                                           "Do you want to cancel the current receipt?")
                                          : QStringLiteral("Are you sure that you want to cancel the\r\n"
                                                           "the current receipt?");
    if (ui::MsgBox(question, ui::style::YesNo + ui::style::Exclamation + ui::style::DefaultButton2,
                   QStringLiteral("Cancel Current Receipt")) != ui::Answer::Yes)
        return false;
    // resize drops the place at position and every place after it, so position 3 in five entries
    // leaves three. Position 0 keeps the list, and so the blank first entry.
    if (position > 0) {
        // Both lists are cut to the same length, so each entry keeps its new-entry flag.
        entries.resize(std::size_t(position));
        newEntry.resize(std::size_t(position));
    }
    return true;
}

}  // namespace vq::entryparts

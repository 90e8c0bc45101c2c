#pragma once
// The controller of the receipt being keyed in an entry window, shared by both windows and free
// of widgets: it holds the entry object (receipts::ReceiptEntry), the batches the window lists
// and the entries of the current batch, and it changes them. Every question before the entry is
// left, emptied or the program ends is asked here, from the entry's state (EntryQuestions);
// the window asks the controller and shows what it holds.
//
// The one rule for leaving or emptying an entry: an entry with nothing keyed, or a saved one,
// is left without a question. A new entry with anything keyed (customer, amount, check number,
// description, lines, claims, documents applied; see ReceiptEntry::isKeyed) asks first:
//   - the end of the program (Exit, the close box, Ctrl+X): "Do you want to save the current
//     entry?" Yes saves (a save that fails keeps the window), No gives the entry up, Cancel or
//     Escape keeps the window and the entry;
//   - the Cancel command (for any new entry, also one with nothing keyed): "Are you sure that you
//     want to cancel the current receipt?";
//   - every other way (another entry, another batch, a new batch, another type, another
//     customer when something besides the customer is keyed): "The current receipt has not been
//     saved. Do you want to cancel the current receipt?"
// Yes to a cancel question gives the entry up and the way goes on; No keeps the entry as it is.

#include "entrycontrol/EntryQuestions.h"

#include "core/SharedTypes.h"
#include "receipts/ReceiptEntry.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq::entrycontrol {

// The ways the clerk leaves or empties the entry shown.
enum class Way {
    NewEntry,
    EntryMove,
    EntryFinder,
    TypedEntry,
    BatchMove,
    BatchFinder,
    TypedBatch,
    NewBatch,
    BatchFilter,
    TypeChange,
    CustomerChange,
    Cancel,
    Exit,
};

class EntryController {
public:
    explicit EntryController(EntryQuestions* questions = nullptr) : questions_(questions) {}
    void setQuestions(EntryQuestions* questions) { questions_ = questions; }

    receipts::ReceiptEntry& entry() { return entry_; }
    const receipts::ReceiptEntry& entry() const { return entry_; }
    receipts::EntryState state() const { return entry_.state(); }

    // ---- The batches listed and the entries of the current batch -----------------------------
    std::vector<core::BatchRecord> batches;
    // The current batch's position in `batches` (-1: none).
    std::int32_t intBatchIndex = -1;
    // The current batch's entry numbers in list order; a new entry is the last.
    std::vector<QString> entries;
    // The current entry's position in `entries`.
    int position = 0;

    // The current batch; nullptr when there is none.
    core::BatchRecord* currentBatch();
    const core::BatchRecord* currentBatch() const;
    // Makes batch `index` current: the entry takes its number, bank and currency.
    void selectBatch(int index);
    // The receipt's amount is converted for the customer's documents: a multicurrency company
    // and a customer currency other than the batch's.
    bool convertsCurrency() const;

    // ---- Leaving, emptying, starting, cancelling ------------------------------------------------
    // The one rule (see above). True when the way goes on: there was nothing to lose, or the
    // clerk gave the entry up (it is then Cancelled when the way leaves it, emptied when it only
    // empties it: a type or customer change), or saved it (Exit: `save`, true when it saved).
    bool mayLeave(Way way, const std::function<bool()>& save = {});

    // The entries of the current batch as the ERP lists them, the first current (a batch without
    // entries lists one blank place).
    void listEntries(std::vector<QString> numbers);
    // A new entry numbered `number` at the end of the list (in the blank place of a batch without
    // entries), nothing keyed; it keeps the type, dates, period and payment code of the entry
    // shown before.
    void startNewEntry(const QString& number);
    // Entry `index` of the list, saved, is the one shown now (the window reads it into the entry).
    void showSavedEntry(int index);
    // The new entry given up (Cancelled): its place leaves the list, unless it is the batch's only
    // place, which stays blank until New Entry starts it anew. Answers the position shown next
    // (the last remaining).
    int dropNewEntry();
    // The list holds a saved entry besides the entry being keyed.
    bool hasSavedEntries() const;

    // ---- Saving --------------------------------------------------------------------------------
    // Why the entry cannot be saved as it stands; empty when it can. A receipt needs a customer,
    // an amount above zero and a document applied, and no more applied than its amount; a
    // prepayment its document; a misc. receipt lines that distribute its amount to the cent.
    QString saveRefusal() const;
    // Why the entry's amount cannot be saved: every type needs an amount above zero, also in the
    // customer's currency when it is converted. Empty when it can.
    QString amountRefusal() const;
    bool canSave() const { return entry_.isNew() && saveRefusal().isEmpty(); }
    // What the distribution lines and their tax leave of a misc. receipt's amount.
    Decimal undistributed() const;
    // A new amount for the receipt; the clerk is told when it is below zero, or when it falls
    // below what the receipt applies to documents.
    void keepAmount(const Decimal& amount);

    struct SaveOutcome {
        bool saved = false;
        receipts::PostingResult result;
        QString shownNumber;  // the entry number shown before the save
    };
    // Saves the entry through `post` (the window's posting procedure of its type). An entry that
    // cannot be saved is refused with the reason told. When `makeNumber` and no check / receipt
    // number is keyed, the program makes one from the batch, the entry and `today`; a refused
    // save does not keep it. Saved: the entry is Saved under the number the ERP stored it with,
    // which the entry list takes too.
    SaveOutcome save(const std::function<receipts::PostingResult(const receipts::ReceiptEntry&)>& post, bool makeNumber,
                     const QDate& today);

private:
    bool ask(bool leaving);
    void tellPostingOutcome(const receipts::PostingResult& result);

    EntryQuestions* questions_ = nullptr;
    receipts::ReceiptEntry entry_;
};

}  // namespace vq::entrycontrol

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
//     Escape keeps the window and the entry; in a batch that takes no receipts (posted, deleted,
//     being posted meanwhile) there is nothing to save: the cancel question below is asked;
//   - the Cancel command (for any new entry, also one with nothing keyed): "Are you sure that you
//     want to cancel the current receipt?";
//   - every other way (another entry, another batch, a new batch, another type, another
//     customer when something besides the customer is keyed): "The current receipt has not been
//     saved. Do you want to cancel the current receipt?"
// Yes to a cancel question gives the entry up and the way goes on; No keeps the entry as it is.
// Another type keeps the description (every type has one): with nothing else keyed it asks
// nothing.
//
// The controller also holds the documents the window lists for a receipt (DocumentList), and
// applies the receipt to them by the same rules in both windows: a new search, a new order or
// type of documents, or the other Select Mode, asks before it takes back what is applied.

#include "entrycontrol/DocumentList.h"
#include "entrycontrol/EntryQuestions.h"

#include "core/SharedTypes.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/SavedEntry.h"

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
    // Makes batch `index` current: the entry takes its number, bank and currency, and whether
    // the company takes several currencies.
    void selectBatch(int index);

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
    // The saved entry shown is not stored any more (another clerk deleted it, or its batch):
    // nothing of it stays but its batch and number.
    void forgetShownEntry();
    // The saved entry shown was not found stored when it was read last (forgetShownEntry).
    bool shownEntryGone() const { return shownEntryGone_; }
    // The saved entry as the ERP holds it (receipts::Get_SavedEntry) is the entry shown, with the
    // documents it applies listed.
    void takeSavedEntry(receipts::SavedEntry saved);
    // The new entry given up (Cancelled): its place leaves the list, unless it is the batch's only
    // place, which stays blank until New Entry starts it anew. Answers the position shown next
    // (the last remaining).
    int dropNewEntry();
    // The list holds a saved entry besides the entry being keyed.
    bool hasSavedEntries() const;

    // ---- Saving --------------------------------------------------------------------------------
    // Why the entry cannot be saved as it stands; empty when it can. A receipt needs a customer,
    // an amount above zero and a document applied, no more applied than its amount, no document
    // and payment applied on two rows (named, with what they add up to), and no document paid
    // beyond what is left of it nor against its sign (a negative payment of an invoice; the
    // document is named); a prepayment its document; a misc. receipt lines that distribute its
    // amount to the cent. The reason only (the status line shows it while the entry is keyed);
    // Save's box adds that the entry has not been saved.
    QString saveRefusal() const;
    // Why the entry's amount cannot be saved: every type needs an amount above zero, also in the
    // customer's currency when it is converted. Empty when it can.
    QString amountRefusal() const;
    // Why an entry converted into its customer's currency without a rate (none was in effect when
    // the customer was read) can neither apply documents nor be saved.
    QString noRateText() const;
    // Why the entry's advance credit claims cannot be saved: a credit the grid lists holds less,
    // as its row was last read (at the listing, and again after a refused save), than the entry
    // claims of it. Empty when they can.
    QString claimRefusal() const;
    bool canSave() const { return entry_.isNew() && saveRefusal().isEmpty(); }
    // A new amount for the receipt; the clerk is told when it is below zero, or when it falls
    // below what the receipt applies to documents.
    void keepAmount(const Decimal& amount);

    struct SaveOutcome {
        bool saved = false;
        receipts::PostingResult result;
        QString shownNumber;  // the entry number shown before the save
    };
    // Saves the entry through `post` (the window's posting procedure of its type). An entry that
    // cannot be saved is refused with the reason told. The period posted is the one chosen: an
    // entry date outside it is told first, and the clerk confirms the period or keeps the entry
    // (the question of periodQuestion). When `makeNumber` and no check / receipt number is keyed,
    // the program makes one from the batch, the entry and `today`; a refused save does not keep
    // it. Saved: the entry is Saved under the number the ERP stored it with, which the entry list
    // takes too.
    SaveOutcome save(const std::function<receipts::PostingResult(const receipts::ReceiptEntry&)>& post, bool makeNumber,
                     const QDate& today);

    // Why the entry's date asks for confirmation at Save: it lies in another fiscal period than
    // the one chosen (on every AR version but "55A", whose period follows the posting date).
    // Empty when the date is in the period chosen.
    QString periodQuestion() const;

    // ---- The listed documents --------------------------------------------------------------------
    const DocumentList& documents() const { return documents_; }
    // The one rule before the listed documents are replaced (another search, another order or
    // type of documents, the other Select Mode): with documents applied the clerk is asked
    // first; Yes takes every application back, No keeps them and the listing (false). Nothing
    // applied, or an entry that is not new: true at once.
    bool mayReplaceDocuments();
    // The listed documents go, and with them what the receipt applied to them.
    void clearDocuments();
    // A document listed in its row; with `autoApply` it is applied while the receipt has money
    // left (and the document something to pay, and the entry does not claim it as an advance
    // credit). True when it was applied.
    bool listDocument(const receipts::ListedDocument& document, bool autoApply);
    // Another document in the row of `document` (a document keyed by its number, its payment
    // number or the finder's pick): the amounts keyed for the row go to the new one, taken as if
    // keyed there (the payment kept, the discount checked against what the new document offers,
    // told when refused). A document and payment another row holds already, or a document the
    // entry claims as an advance credit, is refused with a box that says so (the row keeps what
    // it had): false.
    bool replaceDocument(const receipts::ListedDocument& document);
    // The document keyed in `row` taken out of the receipt when the clerk confirms it: its
    // application goes, and the rows below move up one. False (nothing changes) when the clerk
    // keeps it, or the row holds no document.
    bool takeDocumentOut(int row);
    // The figures the ERP holds now of the document listed in the row of `now` (read again after
    // a refused save): its balances, discount and Apply code; what the receipt applies to it stays.
    void takeDocumentFigures(const receipts::ListedDocument& now);
    // The clerk's double-click on a listed row: a document this receipt does not apply is
    // applied (refused with a box when the receipt has nothing left to apply or claims the
    // document as an advance credit; nothing when the document has nothing left to pay), one it
    // applies is taken back. True when either happened.
    bool toggleApplication(int row);
    // The payment the clerk typed for a listed row: kept (an application made for it when there
    // was none); zero takes the application back. Nothing for a row that lists no document.
    void keepPayment(int row, const Decimal& payment);
    // The discount the clerk typed for a row, checked against what the document offers on the
    // receipt's date and what is left of it after the payment: more than that, or any discount
    // once the document's discount date has passed, is refused with a box that says which (and
    // the discount stays as it was). On a row with nothing paid, a discount that is all that is
    // left of the document closes it (applied, nothing paid); any other is refused, told. True
    // when kept.
    bool keepDiscount(int row, const Decimal& discount);
    // The entry's date, accepted: a discount taken on a document whose discount date the new
    // date passes is taken back, with a box that says so; a document the receipt pays off takes
    // the discount a date back inside its discount period offers again (its payment less by it). `showRows` is handed the listed rows
    // whose offered discount the new date changes, before the box.
    void takeEntryDate(const QString& date, const std::function<void(const std::vector<int>&)>& showRows);

private:
    bool ask(bool leaving);
    void tellPostingOutcome(const receipts::PostingResult& result);

    EntryQuestions* questions_ = nullptr;
    bool shownEntryGone_ = false;
    receipts::ReceiptEntry entry_;
    DocumentList documents_;
};

}  // namespace vq::entrycontrol

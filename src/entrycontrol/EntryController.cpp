#include "entrycontrol/EntryController.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "platform/xapi/Session.h"
#include "receipts/EntryNumber.h"

namespace vq::entrycontrol {

using receipts::EntryState;
using receipts::ReceiptEntry;

namespace {

const QString kInvalidEntry = QStringLiteral("Warning - Invalid Entry");

QString money(const Decimal& amount) { return amount.format(2); }

}  // namespace

// ---- Batches and entries -------------------------------------------------------------------------

core::BatchRecord* EntryController::currentBatch()
{
    if (intBatchIndex < 0 || intBatchIndex >= static_cast<int>(batches.size())) return nullptr;
    return &batches[static_cast<std::size_t>(intBatchIndex)];
}

const core::BatchRecord* EntryController::currentBatch() const
{
    return const_cast<EntryController*>(this)->currentBatch();
}

void EntryController::selectBatch(int index)
{
    intBatchIndex = index;
    if (const core::BatchRecord* batch = currentBatch()) {
        entry_.batchNumber = batch->Batch;
        entry_.bankCode = batch->Bank;
        entry_.batchCurrency = batch->Currency;
    }
}

bool EntryController::convertsCurrency() const
{
    const bool multicurrency = core::vqSession && core::vqSession->isOpen() && core::vqSession->company().multicurrency;
    return multicurrency && entry_.customer.strCustCurrency != entry_.batchCurrency;
}

void EntryController::listEntries(std::vector<QString> numbers)
{
    entries = numbers.empty() ? std::vector<QString>{QString()} : std::move(numbers);
    position = 0;
}

void EntryController::startNewEntry(const QString& number)
{
    entry_.empty();
    entry_.entryNumber = number;
    if (entries.size() == 1 && entries.front().trimmed().isEmpty()) entries.front() = number;
    else entries.push_back(number);
    position = static_cast<int>(entries.size()) - 1;
}

void EntryController::showSavedEntry(int index)
{
    entry_.empty();
    entry_.life = ReceiptEntry::Life::Saved;
    position = index;
    if (index >= 0 && index < static_cast<int>(entries.size())) entry_.entryNumber = entries[static_cast<std::size_t>(index)];
}

int EntryController::dropNewEntry()
{
    if (position > 0 && position < static_cast<int>(entries.size())) {
        entries.resize(static_cast<std::size_t>(position));
        position = static_cast<int>(entries.size()) - 1;
        entry_.life = ReceiptEntry::Life::Cancelled;
    } else {
        // The batch's only place: the batch holds no entry now; the place stays, blank, until
        // New Entry starts the entry anew.
        const QString number = entry_.entryNumber;
        entry_.empty();
        entry_.entryNumber = number;
        entry_.life = ReceiptEntry::Life::Cancelled;
        entries.assign(1, QString());
        position = 0;
    }
    return position;
}

bool EntryController::hasSavedEntries() const
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool beingKeyed = entry_.isNew() && static_cast<int>(i) == position;
        if (!entries[i].trimmed().isEmpty() && !beingKeyed) return true;
    }
    return false;
}

// ---- The one rule ----------------------------------------------------------------------------------

bool EntryController::ask(bool leaving) { return questions_ && questions_->askCancel(leaving); }

bool EntryController::mayLeave(Way way, const std::function<bool()>& save)
{
    // The Cancel command confirms itself for any new entry, keyed or not.
    if (way == Way::Cancel && entry_.isNew()) {
        if (!ask(false)) return false;
        entry_.life = ReceiptEntry::Life::Cancelled;
        return true;
    }
    if (state() != EntryState::Keyed) return true;
    // A new customer only loses what was keyed besides the customer.
    if (way == Way::CustomerChange && !entry_.isKeyedBesidesCustomer()) return true;
    if (way == Way::Exit) {
        const EntryQuestions::Answer answer = questions_ ? questions_->askSave() : EntryQuestions::Answer::Cancel;
        if (answer == EntryQuestions::Answer::Cancel) return false;
        if (answer == EntryQuestions::Answer::Yes) return save && save();
        entry_.life = ReceiptEntry::Life::Cancelled;
        return true;
    }
    if (!ask(way != Way::Cancel)) return false;
    if (way == Way::TypeChange || way == Way::CustomerChange) entry_.empty();
    else entry_.life = ReceiptEntry::Life::Cancelled;
    return true;
}

// ---- Saving --------------------------------------------------------------------------------------

Decimal EntryController::undistributed() const
{
    Decimal distributed;
    for (int n = 1; n <= entry_.lineCount && n < static_cast<int>(entry_.lines.size()); ++n)
        distributed += entry_.lines[static_cast<std::size_t>(n)].Amount;
    distributed += entry_.taxTotal;
    return entry_.receiptAmount - distributed;
}

QString EntryController::saveRefusal() const
{
    const ReceiptEntry& e = entry_;
    const bool customer = !e.customer.strCustID.trimmed().isEmpty();
    if (e.transType != receipts::MiscReceipt && !customer)
        return QStringLiteral("A customer number is required before the entry can be saved.");
    if (QString amount = amountRefusal(); !amount.isEmpty()) return amount;
    switch (e.transType) {
    case receipts::Receipt: {
        if (e.applications.empty())
            return QStringLiteral("The receipt is not applied to any document yet. Apply it to a document before "
                                  "you save it.");
        const bool converts = convertsCurrency();
        if (converts && e.customer.sngExchangeRate.isZero()) return {};
        const Decimal amount = e.amountInCustomerCurrency(converts);
        if (e.appliedTotal() > amount)
            return QStringLiteral("The documents applied add up to %1, more than the receipt amount of %2.\r\n"
                                  "Raise the amount or reduce what is applied; the entry has not been saved.")
                .arg(money(e.appliedTotal()), money(amount));
        return {};
    }
    case receipts::Prepayment:
        if (e.applyTo.trimmed().isEmpty())
            return QStringLiteral("Choose the document the prepayment applies to before you save it.");
        return {};
    case receipts::MiscReceipt:
        if (e.lineCount <= 0 || !undistributed().isZero())
            return QStringLiteral("The distribution lines do not add up to the receipt amount:\r\n") +
                   money(undistributed()) + QStringLiteral(" is still undistributed. The entry has not been saved.");
        return {};
    default: return {};
    }
}

QString EntryController::amountRefusal() const
{
    if (entry_.receiptAmount <= Decimal())
        return QStringLiteral("The receipt amount must be greater than 0.00 before the entry can be saved.");
    // An amount received in another currency than the customer's is also above zero in the
    // customer's currency.
    const bool converts = convertsCurrency();
    if (!converts || entry_.customer.sngExchangeRate.isZero()) return {};
    const Decimal customerAmount = entry_.amountInCustomerCurrency(true);
    if (customerAmount > Decimal()) return {};
    return QStringLiteral("The receipt amount of %1 is %2 in the customer's currency (%3); it must be greater than "
                          "0.00 before the entry can be saved.")
        .arg(money(entry_.receiptAmount), money(customerAmount), entry_.customer.strCustCurrency);
}

void EntryController::keepAmount(const Decimal& amount)
{
    entry_.receiptAmount = amount;
    if (amount < Decimal()) {
        if (questions_)
            questions_->tell(kInvalidEntry, QStringLiteral("The receipt amount must be greater than 0.00; %1 cannot be "
                                                           "saved.\r\nType the amount received.")
                                                .arg(money(amount)));
        return;
    }
    if (entry_.transType != receipts::Receipt || entry_.applications.empty()) return;
    const bool converts = convertsCurrency();
    if (converts && entry_.customer.sngExchangeRate.isZero()) return;
    const Decimal covered = entry_.amountInCustomerCurrency(converts);
    if (entry_.appliedTotal() <= covered || !questions_) return;
    questions_->tell(kInvalidEntry,
                     QStringLiteral("The receipt amount of %1 is less than the %2 applied to documents.\r\n"
                                    "Raise the amount again or take back applied documents before you save the "
                                    "receipt.")
                         .arg(money(covered), money(entry_.appliedTotal())));
}

// What the posting had to say: why the entry was refused (a warning that says what to change),
// the unexpected failure that stopped it (the program's error box), or what failed after the
// entry was saved.
void EntryController::tellPostingOutcome(const receipts::PostingResult& result)
{
    if (result.failure) core::ErrorACCPAC(*result.failure, result.failedIn);
    if (!questions_) return;
    if (!result.refusal.isEmpty()) questions_->tell(QStringLiteral("Receipt Not Saved"), result.refusal);
    if (!result.afterSave.isEmpty()) questions_->tell(QStringLiteral("Receipt Saved"), result.afterSave);
}

EntryController::SaveOutcome EntryController::save(
    const std::function<receipts::PostingResult(const receipts::ReceiptEntry&)>& post, bool makeNumber,
    const QDate& today)
{
    SaveOutcome out;
    out.shownNumber = entry_.entryNumber;
    if (const QString refusal = saveRefusal(); !refusal.isEmpty()) {
        if (questions_) questions_->tell(kInvalidEntry, refusal);
        return out;
    }
    const bool made = makeNumber && entry_.receiptNumber.trimmed().isEmpty();
    if (made) {
        entry_.receiptNumber = receipts::madeReceiptNumber(entry_.batchNumber, entry_.entryNumber, today);
        entry_.receiptNumberMade = true;
    }
    out.result = post(entry_);
    tellPostingOutcome(out.result);
    if (!out.result.saved) {
        // A refused save leaves the entry as it was keyed: the number made for it goes again, so
        // that the next save makes it anew for the entry number it then has.
        if (made) {
            entry_.receiptNumber.clear();
            entry_.receiptNumberMade = false;
        }
        return out;
    }
    out.saved = true;
    entry_.entryNumber = out.result.entryNumber;
    if (out.result.receiptNumber) entry_.receiptNumber = *out.result.receiptNumber;
    if (out.result.documentNumber) entry_.documentNumber = *out.result.documentNumber;
    entry_.life = ReceiptEntry::Life::Saved;
    if (position >= 0 && position < static_cast<int>(entries.size()))
        entries[static_cast<std::size_t>(position)] = entry_.entryNumber;
    return out;
}

}  // namespace vq::entrycontrol

#include "entrycontrol/EntryController.h"

#include "receipts/DerivedFigures.h"
#include "receipts/TaxTotal.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CompanyLookups.h"
#include "entrycontrol/Applications.h"
#include "entrycontrol/SavesInDoubt.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/Session.h"
#include "receipts/EntryNumber.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vq::entrycontrol {

using receipts::EntryState;
using receipts::ReceiptEntry;

namespace {

const QString kInvalidEntry = QStringLiteral("Warning - Invalid Entry");
const QString kDiscountExceeded = QStringLiteral("Warning - Discount Exceeded");

// Why a document offers no discount to a receipt of this date.
QString discountEndedText(const receipts::ListedDocument& document, const QDate& received)
{
    return QStringLiteral("Document %1 offers its discount up to %2; a receipt dated %3 takes none.")
        .arg(document.DocumentNumber.trimmed(), vb::ShortDate(document.DiscountDate), vb::ShortDate(received));
}

QString money(const Decimal& amount) { return amount.format(2); }

// The signed-on clerk's saves in doubt in the signed-on company (SavesInDoubt.h): noted, and
// what follows from the note for the clerk.
QString noteInDoubt(const receipts::PerhapsSaved& written)
{
    if (!core::vqSession || !core::vqSession->isOpen()) return {};
    return noteSaveInDoubt(core::vqSession->userId(), core::vqSession->companyId(), written);
}

void forgetInDoubt(const receipts::PerhapsSaved& written)
{
    if (core::vqSession && core::vqSession->isOpen())
        forgetSaveInDoubt(core::vqSession->userId(), core::vqSession->companyId(), written);
}

// A document and its scheduled payment as the boxes name them: "IN001036 (payment 2)".
QString documentAndPayment(const QString& number, const std::optional<std::int64_t>& payment)
{
    return payment ? QStringLiteral("%1 (payment %2)").arg(number.trimmed()).arg(*payment) : number.trimmed();
}

QString claimedText(const QString& number)
{
    return QStringLiteral("Document %1 is claimed by this receipt as an advance credit; a receipt does not also apply "
                          "a document it claims.")
        .arg(number);
}

// Why Save refuses an application that pays its document beyond what is left of it
// (receipts::overApplies), naming the document and what was typed for it.
QString overApplicationRefusal(const core::ApplyAmountRecord& applied)
{
    const QString number = documentAndPayment(applied.DocumentNumber, applied.PaymentNumber);
    // Nothing left of it now (another entry paid it off, or took the credit, since it was listed).
    if (applied.PendingBalance.isZero())
        return QStringLiteral("Document %1 has nothing left to apply now: another entry applies the rest of it.\r\n"
                              "Take back the %2 applied to it.")
            .arg(number, money(applied.Payment + applied.Discount));
    if (applied.Payment.isNegative() && applied.PendingBalance.sign() > 0)
        return QStringLiteral("The payment of %1 applied to document %2 is negative: a receipt cannot take money from "
                              "a document it pays.\r\nType what is paid on it.")
            .arg(money(applied.Payment), number);
    if (applied.Payment.sign() > 0 && applied.PendingBalance.isNegative())
        return QStringLiteral("The payment of %1 applied to document %2 is not of the sign of its credit balance of "
                              "%3.\r\nType what is applied to it.")
            .arg(money(applied.Payment), number, money(applied.PendingBalance));
    return QStringLiteral("The payment of %1 and discount of %2 applied to document %3 are more than the %4 left to "
                          "pay on it.\r\nReduce what is applied to it.")
        .arg(money(applied.Payment), money(applied.Discount), number, money(applied.PendingBalance));
}

// Why Save refuses an application that pays nothing without its discount closing the document
// (receipts::paysNothing).
QString nothingPaidRefusal(const core::ApplyAmountRecord& applied)
{
    const QString number = documentAndPayment(applied.DocumentNumber, applied.PaymentNumber);
    if (applied.Discount.isZero())
        return QStringLiteral("Nothing is paid on document %1 and no discount is taken on it (a discount the receipt "
                              "date ended is taken back).\r\nType what is paid on it, or take it back.")
            .arg(number);
    return QStringLiteral("Nothing is paid on document %1, and its discount of %2 does not close the %3 left of it.\r\n"
                          "Type what is paid on it, or take it back.")
        .arg(number, money(applied.Discount), money(applied.PendingBalance));
}

// Why Save refuses a document and payment applied on more than one row: the ERP keeps one
// application of each, so the rows would not all be saved.
QString repeatedApplicationRefusal(const receipts::ApplicationList& applications, const core::ApplyAmountRecord& first)
{
    QStringList rows;
    Decimal total;
    for (const core::ApplyAmountRecord* a : applications.applicationsOf(first)) {
        rows << QStringLiteral("%1 in row %2").arg(money(a->Payment + a->Discount)).arg(a->Row);
        total += a->Payment + a->Discount;
    }
    return QStringLiteral("Document %1 is applied on %2 rows: %3, %4 in all of the %5 left to pay on it.\r\n"
                          "Key what is paid on it in one row.")
        .arg(documentAndPayment(first.DocumentNumber, first.PaymentNumber))
        .arg(rows.size())
        .arg(rows.join(QStringLiteral(", ")), money(total), money(first.PendingBalance));
}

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
    entry_.multicurrency = core::vqSession && core::vqSession->isOpen() && core::vqSession->company().multicurrency;
}

void EntryController::listEntries(std::vector<QString> numbers)
{
    entries = numbers.empty() ? std::vector<QString>{QString()} : std::move(numbers);
    position = 0;
}

void EntryController::startNewEntry(const QString& number)
{
    shownEntryGone_ = false;
    entry_.empty();
    documents_.clear();
    entry_.entryNumber = number;
    if (entries.size() == 1 && entries.front().trimmed().isEmpty()) entries.front() = number;
    else entries.push_back(number);
    position = static_cast<int>(entries.size()) - 1;
}

void EntryController::showSavedEntry(int index)
{
    entry_.empty();
    documents_.clear();
    entry_.life = ReceiptEntry::Life::Saved;
    position = index;
    if (index >= 0 && index < static_cast<int>(entries.size())) entry_.entryNumber = entries[static_cast<std::size_t>(index)];
}

void EntryController::forgetShownEntry()
{
    shownEntryGone_ = true;
    entry_.empty();
    documents_.clear();
    entry_.life = ReceiptEntry::Life::Saved;
}

void EntryController::takeSavedEntry(receipts::SavedEntry saved)
{
    shownEntryGone_ = false;
    entry_ = std::move(saved.entry);
    entry_.life = ReceiptEntry::Life::Saved;
    documents_.clear();
    for (receipts::ListedDocument& d : saved.documents) documents_.put(std::move(d));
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
    // A new customer only loses what was keyed besides the customer; another type all but the
    // description.
    if (way == Way::CustomerChange && !entry_.isKeyedBesidesCustomer()) return true;
    if (way == Way::TypeChange && !entry_.isKeyedForType()) {
        entry_.emptyForType();
        return true;
    }
    if (way == Way::Exit && currentBatch() && !currentBatch()->takesReceipts()) {
        // Its batch takes no receipts (posted, deleted or being posted meanwhile): nothing is
        // offered to save, only to give the receipt up (No, the default, keeps it).
        if (!ask(true)) return false;
        entry_.life = ReceiptEntry::Life::Cancelled;
        return true;
    }
    if (way == Way::Exit) {
        const EntryQuestions::Answer answer = questions_ ? questions_->askSave() : EntryQuestions::Answer::Cancel;
        if (answer == EntryQuestions::Answer::Cancel) return false;
        if (answer == EntryQuestions::Answer::Yes) return save && save();
        entry_.life = ReceiptEntry::Life::Cancelled;
        return true;
    }
    if (!ask(way != Way::Cancel)) return false;
    if (way == Way::TypeChange) entry_.emptyForType();
    else if (way == Way::CustomerChange) entry_.empty();
    else entry_.life = ReceiptEntry::Life::Cancelled;
    if (way == Way::TypeChange || way == Way::CustomerChange) documents_.clear();
    return true;
}

// ---- Saving --------------------------------------------------------------------------------------

QString EntryController::saveRefusal() const
{
    const ReceiptEntry& e = entry_;
    const bool customer = !e.customer.strCustID.trimmed().isEmpty();
    if (e.transType != receipts::MiscReceipt && !customer)
        return QStringLiteral("A customer number is required before the entry can be saved.");
    // Nothing is converted at a rate nobody gave (the ERP refuses it too).
    if (!e.conversionKnown()) return noRateText();
    if (QString amount = amountRefusal(); !amount.isEmpty()) return amount;
    switch (e.transType) {
    case receipts::Receipt: {
        if (e.applications.empty())
            return QStringLiteral("The receipt is not applied to any document yet. Apply it to a document before "
                                  "you save it.");
        const Decimal amount = e.amountInCustomerCurrency();
        if (e.appliedTotal() > amount)
            return QStringLiteral("The documents applied add up to %1, more than the receipt amount of %2.\r\n"
                                  "Raise the amount or reduce what is applied.")
                .arg(money(e.appliedTotal()), money(amount));
        if (const core::ApplyAmountRecord* repeated = e.applications.firstRepeated())
            return repeatedApplicationRefusal(e.applications, *repeated);
        if (const core::ApplyAmountRecord* over = e.applications.firstOverApplying()) return overApplicationRefusal(*over);
        if (const core::ApplyAmountRecord* idle = e.applications.firstPayingNothing()) return nothingPaidRefusal(*idle);
        return claimRefusal();
    }
    case receipts::Prepayment:
        if (e.applyTo.trimmed().isEmpty())
            return QStringLiteral("Choose the document the prepayment applies to before you save it.");
        return {};
    case receipts::MiscReceipt:
        // A receipt with a tax group is never stored without the taxes its group charges.
        if (!e.taxFailure.isEmpty())
            return QStringLiteral("The taxes of the receipt cannot be worked out:\r\n") + e.taxFailure;
        if (e.lineCount <= 0 || !e.undistributed().isZero())
            return QStringLiteral("The distribution lines do not add up to the receipt amount:\r\n") +
                   money(e.undistributed()) + QStringLiteral(" is still undistributed.");
        return {};
    default: return {};
    }
}

QString EntryController::noRateText() const
{
    return QStringLiteral("No exchange rate from %1 into %2 is in effect: what the receipt comes to in %1 is not "
                          "known, so nothing can be applied and the entry cannot be saved.")
        .arg(entry_.customer.strCustCurrency, entry_.batchCurrency);
}

QString EntryController::claimRefusal() const
{
    if (entry_.advanceCredits.empty()) return {};
    // What each credit claimed holds for this receipt, as its listed row last read it: its
    // credit balance less what other entries apply and claim of it.
    for (const receipts::ListedDocument& document : documents_) {
        const QString number = document.DocumentNumber.trimmed();
        if (number.isEmpty() || document.PendingBalance.sign() > 0) continue;
        Decimal claimed;
        for (const core::AdvanceCreditRecord& claim : entry_.advanceCredits)
            if (claim.DocNumber.trimmed() == number) claimed += claim.ClaimAmount;
        const Decimal left = -document.PendingBalance;
        if (claimed.sign() > 0 && claimed > left)
            return QStringLiteral("The advance credit of %1 claimed from document %2 is more than the %3 left of it "
                                  "now: other entries apply or claim the rest.\r\nReduce the claim in Advance Credit.")
                .arg(money(claimed), number, money(left));
    }
    return {};
}

QString EntryController::amountRefusal() const
{
    if (entry_.receiptAmount <= Decimal())
        return QStringLiteral("The receipt amount must be greater than 0.00 before the entry can be saved.");
    // An amount received in another currency than the customer's is also above zero in the
    // customer's currency.
    if (!entry_.convertsCurrency() || !entry_.conversionKnown()) return {};
    const Decimal customerAmount = entry_.amountInCustomerCurrency();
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
    if (!entry_.conversionKnown()) return;
    const Decimal covered = entry_.amountInCustomerCurrency();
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
    if (!result.refusal.isEmpty())
        questions_->tell(result.mayBeSaved ? QStringLiteral("Receipt May Have Been Saved") : QStringLiteral("Receipt Not Saved"),
                         result.refusal);
    if (!result.afterSave.isEmpty()) questions_->tell(QStringLiteral("Receipt Saved"), result.afterSave);
}

EntryController::SaveOutcome EntryController::save(
    const std::function<receipts::PostingResult(const receipts::ReceiptEntry&)>& post, bool makeNumber,
    const QDate& today)
{
    SaveOutcome out;
    out.shownNumber = entry_.entryNumber;
    if (const QString refusal = saveRefusal(); !refusal.isEmpty()) {
        if (questions_) questions_->tell(kInvalidEntry, refusal + QStringLiteral("\r\nThe entry has not been saved."));
        return out;
    }
    // The period chosen is the one posted: a date outside it is told, and posted there only when
    // the clerk says so.
    if (const QString question = periodQuestion(); !question.isEmpty())
        if (!questions_ || !questions_->confirm(QStringLiteral("Fiscal Period"), question)) return out;
    const bool made = makeNumber && entry_.receiptNumber.trimmed().isEmpty();
    if (made) {
        entry_.receiptNumber = receipts::madeReceiptNumber(entry_.batchNumber, entry_.entryNumber, today);
        entry_.receiptNumberMade = true;
    }
    out.result = post(entry_);
    // A save whose fate stays unknown is looked for by the next Save before it stores anything,
    // and by the clerk's next sign-on should the window close first (the box says which).
    if (entry_.perhapsSaved) forgetInDoubt(*entry_.perhapsSaved);
    entry_.perhapsSaved = out.result.saved ? std::nullopt : out.result.perhapsSaved;
    if (entry_.perhapsSaved) out.result.refusal += noteInDoubt(*entry_.perhapsSaved);
    tellPostingOutcome(out.result);
    // Figures worked out again at the save and found changed: the entry takes them, to be shown.
    if (!out.result.saved && out.result.derived) receipts::takeDerivedFigures(entry_, *out.result.derived);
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
    if (out.result.documentNumber) entry_.documentNumber = out.result.documentNumber->trimmed();
    entry_.life = ReceiptEntry::Life::Saved;
    if (position >= 0 && position < static_cast<int>(entries.size()))
        entries[static_cast<std::size_t>(position)] = entry_.entryNumber;
    return out;
}

QString EntryController::periodQuestion() const
{
    if (core::g_strARVersion == QLatin1String("55A")) return {};
    const QString typed = vb::Trim(entry_.entryDate);
    if (!vb::IsDate(typed)) return {};
    const int periods = core::vqSession && core::vqSession->isOpen() ? core::vqSession->company().fiscalPeriods : 13;
    const auto found = core::Find_FiscalPeriod(vb::CDate(typed), periods);
    if (!found || found->yearIndex < 0 || found->yearIndex >= static_cast<int>(core::g_arrFiscalYears.size())) return {};
    const QString year = core::g_arrFiscalYears[static_cast<std::size_t>(found->yearIndex)].Year;
    const QString period = QStringLiteral("%1").arg(found->period, 2, 10, QLatin1Char('0'));
    if (vb::Trim(entry_.fiscalYear) == vb::Trim(year) && vb::Trim(entry_.fiscalPeriod) == period) return {};
    return QStringLiteral("The entry date %1 lies in fiscal period %2 of %3, not in the period chosen (%4 of %5).\r\n"
                          "Do you want to post the receipt in period %4 of %5?")
        .arg(typed, period, year, vb::Trim(entry_.fiscalPeriod), vb::Trim(entry_.fiscalYear));
}

// ---- The listed documents ----------------------------------------------------------------------

bool EntryController::mayReplaceDocuments()
{
    if (!entry_.isNew() || entry_.applications.empty()) return true;
    const QString text = QStringLiteral("The receipt is applied to %1 document(s). Listing the documents anew takes "
                                        "every application back.\r\nDo you want to take them back?")
                             .arg(entry_.applicationCount());
    if (!questions_ || !questions_->confirm(QStringLiteral("Documents Applied"), text)) return false;
    entry_.applications.clear();
    return true;
}

void EntryController::clearDocuments()
{
    documents_.clear();
    if (entry_.isNew()) entry_.applications.clear();
}

bool EntryController::listDocument(const receipts::ListedDocument& document, bool autoApply)
{
    documents_.put(document);
    if (!autoApply || !receipts::hasAmountToApply(document, entry_.receiptDate()) || !entry_.conversionKnown() ||
        entry_.unappliedInCustomerCurrency() <= Decimal())
        return false;
    return applyDocument(entry_, document).has_value();
}

bool EntryController::replaceDocument(const receipts::ListedDocument& document)
{
    const QString number = document.DocumentNumber.trimmed();
    if (isClaimed(entry_, document)) {
        if (questions_) questions_->tell(kInvalidEntry, claimedText(number));
        return false;
    }
    for (const receipts::ListedDocument& other : documents_) {
        if (other.Row == document.Row || other.PaymentNumber != document.PaymentNumber ||
            other.DocumentNumber.trimmed() != number)
            continue;
        if (questions_)
            questions_->tell(kInvalidEntry, QStringLiteral("Document %1 is keyed in row %2 already. Key what is paid on "
                                                           "it in that row.")
                                                .arg(documentAndPayment(number, document.PaymentNumber))
                                                .arg(other.Row));
        return false;
    }
    const std::optional<core::ApplyAmountRecord> before = unapplyDocument(entry_, document.Row);
    documents_.put(document);
    // What the row was keyed with goes to the document it shows now, as the clerk would key it
    // there: the payment first, then the discount, checked against what this document offers.
    if (!before) return true;
    if (!before->Payment.isZero()) entrycontrol::keepPayment(entry_, document, before->Payment);
    if (!before->Discount.isZero()) keepDiscount(document.Row, before->Discount);
    return true;
}

bool EntryController::takeDocumentOut(int row)
{
    const receipts::ListedDocument* document = documents_.at(row);
    if (!document || !entry_.isNew()) return false;
    const QString number = documentAndPayment(document->DocumentNumber.trimmed(), document->PaymentNumber);
    const core::ApplyAmountRecord* applied = entry_.applicationAt(row);
    const QString text =
        applied ? QStringLiteral("Take document %1 out of the receipt? The %2 applied to it goes back to the unapplied "
                                 "amount.")
                      .arg(number, applied->Payment.format(2))
                : QStringLiteral("Take document %1 out of the receipt?").arg(number);
    if (!questions_ || !questions_->confirm(QStringLiteral("Document Emptied"), text)) return false;
    // The rows below move up one, each with what the receipt applies to it.
    std::vector<core::ApplyAmountRecord> below;
    for (int r = row + 1; r <= documents_.size(); ++r)
        if (std::optional<core::ApplyAmountRecord> a = unapplyDocument(entry_, r)) below.push_back(*a);
    unapplyDocument(entry_, row);
    documents_.removeAt(row);
    for (core::ApplyAmountRecord a : below) {
        --a.Row;
        entry_.applications.push_back(a);
    }
    return true;
}

void EntryController::takeDocumentFigures(const receipts::ListedDocument& now)
{
    const receipts::ListedDocument* listed = documents_.at(now.Row);
    if (!listed || listed->DocumentNumber.trimmed() != now.DocumentNumber.trimmed()) return;
    documents_.put(now);
    // The application is checked against what is left of the document now.
    if (const core::ApplyAmountRecord* applied = entry_.applicationAt(now.Row)) {
        core::ApplyAmountRecord against = *applied;
        against.PendingBalance = now.PendingBalance;
        against.DiscountAvailable = now.DiscountAvailable;
        entry_.applications.push_back(against);
    }
}

bool EntryController::toggleApplication(int row)
{
    const receipts::ListedDocument* document = documents_.at(row);
    if (!document || !entry_.isNew()) return false;
    if (entry_.applicationAt(row)) return unapplyDocument(entry_, row).has_value();
    ApplyRefusal refusal = ApplyRefusal::None;
    if (applyDocument(entry_, *document, &refusal)) return true;
    if (!questions_) return false;
    if (refusal == ApplyRefusal::NothingLeftToApply)
        questions_->tell(kInvalidEntry, QStringLiteral("The unapplied amount must be greater than $0.00."));
    else if (refusal == ApplyRefusal::ClaimedByEntry)
        questions_->tell(kInvalidEntry, claimedText(document->DocumentNumber.trimmed()));
    else if (refusal == ApplyRefusal::NoRate)
        questions_->tell(kInvalidEntry, noRateText());
    return false;
}

void EntryController::keepPayment(int row, const Decimal& payment)
{
    const receipts::ListedDocument* document = documents_.at(row);
    if (!document || document->DocumentNumber.trimmed().isEmpty()) return;
    entrycontrol::keepPayment(entry_, *document, payment);
}

bool EntryController::keepDiscount(int row, const Decimal& discount)
{
    const receipts::ListedDocument* document = documents_.at(row);
    if (!document) return false;
    const QDate received = entry_.receiptDate();
    if (discount.sign() > 0 && receipts::discountDatePassed(*document, received)) {
        if (questions_) questions_->tell(kDiscountExceeded, discountEndedText(*document, received));
        return false;
    }
    if (!entry_.applicationAt(row)) {
        if (discount.isZero()) return true;
        // Nothing paid on it: a discount closes the document only when it is all that is left of
        // it, as the ERP takes it (and as a double click applies it).
        const QString number = documentAndPayment(document->DocumentNumber, document->PaymentNumber);
        if (discount.sign() > 0 && discount == document->PendingBalance &&
            discount <= receipts::discountOfferedOn(*document, received).abs()) {
            closeByDiscount(entry_, *document, discount);
            return true;
        }
        if (questions_)
            questions_->tell(kInvalidEntry,
                             QStringLiteral("Nothing is paid on document %1: a discount alone closes it only when it is "
                                            "all that is left of it (%2) and the document offers it.\r\nType what is "
                                            "paid on it first.")
                                 .arg(number, money(document->PendingBalance)));
        return false;
    }
    // Never more than the document offers, nor than is left of it after the payment.
    Decimal limit = receipts::discountOfferedOn(*document, received).abs();
    if (document->PendingBalance.sign() > 0) {
        const Decimal left = document->PendingBalance - entry_.applicationAt(row)->Payment;
        limit = std::min(limit, std::max(left, Decimal()));
    }
    if (discount > limit) {
        if (questions_)
            questions_->tell(kDiscountExceeded, QStringLiteral("The discount amount you entered exceeds the discount "
                                                               "remaining for this invoice."));
        return false;
    }
    entrycontrol::keepDiscount(entry_, row, discount);
    return true;
}

void EntryController::takeEntryDate(const QString& date, const std::function<void(const std::vector<int>&)>& showRows)
{
    const QDate before = entry_.receiptDate();
    entry_.entryDate = date;
    const QDate received = entry_.receiptDate();
    // The lines' taxes compare their limits at the rate in effect on the receipt's date.
    if (received != before && entry_.lineCount > 0) receipts::followTaxes(entry_);
    std::vector<int> rows;
    QStringList ended;
    for (const receipts::ListedDocument& document : documents_) {
        const Decimal offered = receipts::discountOfferedOn(document, received);
        if (offered == receipts::discountOfferedOn(document, before)) continue;
        rows.push_back(document.Row);
        const core::ApplyAmountRecord* applied = entry_.applicationAt(document.Row);
        if (!applied) continue;
        // A document the receipt pays off, with the discount it took or with the one it offers
        // now, takes that discount: what is paid is less by it.
        const Decimal taken = receipts::discountTakenOn(document, received);
        if (taken > applied->Discount &&
            (netBalance(*applied).isZero() || applied->Payment + taken == document.PendingBalance)) {
            entry_.applications.setPayment(document.Row, document.PendingBalance - taken);
            entrycontrol::keepDiscount(entry_, document.Row, taken);
            continue;
        }
        if (applied->Discount <= offered.abs()) continue;
        entrycontrol::keepDiscount(entry_, document.Row, Decimal());
        ended << discountEndedText(document, received);
    }
    // The clerk sees the rows as they now are under the box that tells why.
    if (showRows) showRows(rows);
    if (!ended.isEmpty() && questions_)
        questions_->tell(kDiscountExceeded,
                         ended.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nThe discount taken is taken back."));
}

}  // namespace vq::entrycontrol

#pragma once
// The receipt being keyed or shown in an entry window, as one object: its batch and entry
// number, its transaction type, the header as the clerk keyed it, the customer, the amount (a
// money value), the documents it applies, its advance credit claims, its distribution lines and
// taxes, its receipt number, and where it stands (nothing keyed, keyed, saved, cancelled). The
// window's controls write what the clerk keys into it as it changes, and the window shows it;
// the entry controller changes it; the receipt procedures (General.h, SavedEntry.h) read it, fill
// it from the ERP, and answer rows or a PostingResult. It holds no widget.
//
// Fields say what they hold, each one thing. Texts the clerk types (the description, the dates,
// the numbers) are held as they were typed, untrimmed; the procedures trim and convert them where
// they always did. Money is a Decimal. Every figure the window shows besides what was keyed (the
// amount in the customer's currency, what is left unapplied or undistributed) is worked out here,
// by one rule each, from what the entry holds.

#include "core/SharedTypes.h"
#include "receipts/ApplicationList.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/VbError.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::receipts {

// The transaction types, by their index in the windows' type lists.
enum TransType : std::int32_t { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

// Where an entry stands. A new entry holds nothing keyed (Blank) until the clerk keys anything
// that would be lost with it (Keyed); Saved once the ERP holds it; Cancelled once the clerk gave
// it up.
enum class EntryState { Blank, Keyed, Saved, Cancelled };

// Where a Save whose fate stayed unknown wrote the entry (the company's file could not be read to
// look for it, or the disk had not confirmed it): its batch, the numbers it was stored under, its
// customer and amount. The next Save of the entry looks for it there before it stores anything.
struct PerhapsSaved {
    QString batchNumber;
    QString entryNumber;
    std::optional<QString> receiptNumber;
    QString customer;
    Decimal amount;
};

struct ReceiptEntry {
    // ---- Lifecycle ---------------------------------------------------------------------------
    enum class Life { New, Saved, Cancelled };
    Life life = Life::New;
    // The entry's state: Saved and Cancelled by its lifecycle; a new entry is Keyed when anything
    // listed in isKeyed() holds something, else Blank.
    EntryState state() const;
    bool isNew() const { return life == Life::New; }
    // Something keyed that leaving the entry would lose: a customer (taken or typed), an amount, a description,
    // payer, reference or check / receipt number, a prepayment's document, documents applied,
    // advance credits claimed, distribution lines. The date, period and payment code the window
    // proposes and a receipt number the program made count as nothing keyed.
    bool isKeyed() const;
    // Something keyed besides the customer (what a change of customer would lose).
    bool isKeyedBesidesCustomer() const;
    // Something keyed that another transaction type would lose: everything isKeyed() counts but
    // the description, which every type has.
    bool isKeyedForType() const;

    // The transaction type (TransType).
    std::int32_t transType = Receipt;

    // ---- Batch and entry ---------------------------------------------------------------------
    QString batchNumber;
    QString bankCode;
    QString batchCurrency;  // the batch's currency code
    // The company takes receipts in several currencies (set with the batch).
    bool multicurrency = false;
    QString entryNumber;    // the number the window shows for the entry

    // ---- Header, as keyed ----------------------------------------------------------------------
    QString description;
    QString entryDate;    // the entry (receipt) date, as accepted (always a date in a fiscal period)
    QString postingDate;  // the posting date (AR "55A"), as typed
    QString fiscalYear;   // the fiscal year and period chosen, as listed: the period posted
    QString fiscalPeriod;
    // The Code of the payment code chosen; none when none is chosen.
    std::optional<QString> paymentCode;
    // The customer number as typed (the entry's customer is taken from it when the box is left).
    QString typedCustomerNumber;
    QString receiptNumber;  // check / receipt number
    // The receipt number was made by the program at Save (not keyed).
    bool receiptNumberMade = false;
    // Who paid: the payer box of the type shown (the customer's name until the clerk types another).
    QString payer;
    QString reference;       // 5.4 window
    QString taxGroup;        // the tax group of a Misc. Receipt, as the box holds it
    // The tax group the entry took (receipts::changeTaxGroup): the authorities, the classes given
    // and the lines' taxes are that group's. Leaving the box on that group changes none of them.
    QString taxGroupTaken;
    QString applyTo;         // the document a Prepayment applies to
    QString invoiceNumber;   // 5.4 window: the invoice number of a Misc. Receipt
    // The entry's document number ("RC", "PY", "UC", "MR" and digits), once the ERP gave it one.
    QString documentNumber;
    // An earlier Save of this entry whose fate is unknown (see PerhapsSaved); gone with the entry.
    std::optional<PerhapsSaved> perhapsSaved;

    // ---- Customer and amount -------------------------------------------------------------------
    core::CustomerRecord customer;
    // The tax class per authority position of the tax group (1 to 5 at 0 to 4) the clerk gave in
    // Document Taxes; "": the customer's own for that authority. A change of group moves each to
    // its authority's new position (receipts/TaxTotal.h). Emptied with the entry and when another
    // customer is taken.
    std::array<QString, 5> customerTaxClasses;
    Decimal receiptAmount;
    // A saved entry's amount in the customer's currency as the ERP stored it (AMTRMITTC); none
    // while the entry is keyed (it is then the amount at the customer's rate).
    std::optional<Decimal> storedCustomerAmount;

    // ---- Applied documents, claims, distribution lines, taxes ---------------------------------
    ApplicationList applications;
    std::vector<core::AdvanceCreditRecord> advanceCredits;
    // Distribution lines of a Misc. Receipt: line i is element i (element 0 holds none).
    std::vector<core::MiscLineRecord> lines;
    std::int32_t lineCount = 0;  // the lines in use
    // The authorities of the entry's tax group at positions 1 to 5, and the highest one used.
    core::TaxAuthorityArray taxAuthorities;
    std::int16_t taxAuthorityCount = 0;
    // A one-shot request from Document Taxes (Distribute Taxes) that the Account/Tax dialog,
    // opened next, compute the lines' taxes with the Calculate Tax option off.
    bool taxesToDistribute = false;
    // The clerk had the lines' taxes calculated with the Calculate Tax option off (Document Taxes'
    // Calculate Taxes, or Account/Tax computing for Distribute Taxes): from then on a change
    // charges the lines afresh, as with the option on, until the option is ticked and unticked.
    bool taxesCalculated = false;
    // The lines carry the taxes the tables charge them (receipts::chargeTaxes); false while they
    // carry none worked out (the option off, the taxes not calculated since the last change).
    bool taxesCharged = false;
    // Why the lines' taxes could not be worked out when they were last charged (a limit that
    // cannot be compared ...); empty when they were. Such an entry is not saved: its lines carry
    // no taxes worked out, not taxes of 0.00.
    QString taxFailure;

    // ---- Derived -------------------------------------------------------------------------------
    // The receipt's date (null while the entry has none).
    QDate receiptDate() const;
    std::int32_t applicationCount() const { return applications.size(); }
    // The application of grid row `row`, or nullptr.
    const core::ApplyAmountRecord* applicationAt(std::int32_t row) const { return applications.at(row); }
    // What the applied documents are paid in all (the customer's currency).
    Decimal appliedTotal() const { return applications.paymentTotal(); }
    // The claims' amounts added up.
    Decimal advanceCreditTotal() const;
    // The receipt is converted into the customer's currency: a multicurrency company, a customer
    // taken, and the customer's currency other than the batch's.
    bool convertsCurrency() const;
    // The figures in the customer's currency can be worked out: the receipt is not converted, or
    // the customer has a rate, or the ERP stored the amount (a saved entry).
    bool conversionKnown() const;
    // The amount in the customer's currency: a saved entry's as stored; else, converted, the
    // amount divided by the customer's rate (rounded once to cents; error 11 for a zero rate);
    // else the amount itself.
    Decimal amountInCustomerCurrency() const;
    // What is left of the amount after the applied documents, in the customer's currency.
    Decimal unappliedInCustomerCurrency() const;
    // The same in the batch's currency, as the ERP keeps it: exactly the amount while nothing is
    // applied; else the customer's share of what is left, at the ratio of the amount to the
    // customer amount, rounded once to cents.
    Decimal unapplied() const;
    // The distribution lines' amounts added up (the amount a misc. receipt's taxes are based on).
    Decimal linesTotal() const;
    // The tax of a misc. receipt: its lines' taxes added up (receipts/TaxTotal.h charges them).
    Decimal taxTotal() const;
    // What the distribution lines and their tax leave of a misc. receipt's amount.
    Decimal undistributed() const;

    // The entry emptied for another start (a new customer): the header, the customer, the
    // amount, the applications, the claims and the lines go; the batch, the entry number, the
    // type, the dates, the period and the payment code stay (the window proposes its dates
    // afresh). A new entry.
    void empty();
    // The entry emptied for another transaction type: as empty(), and the description stays.
    void emptyForType();

private:
    bool keyedBesidesCustomerAndDescription() const;
    // receiptDate() read from entryDate once per text: a listing asks it for every document.
    mutable QString readDateFrom_;
    mutable QDate readDate_;
};

// The Code of the payment code at `listIndex` of a payment-code list (g_arrPaymentCodes); none
// when the index is -1 or the list of codes has no such element.
std::optional<QString> paymentCodeAt(int listIndex);
// The position of payment code `code` in that list (trimmed codes compared); -1 when none.
int paymentCodeIndex(const std::optional<QString>& code);

// What a posting procedure works with besides the entry.
struct PostingContext {
    QString arVersion;    // the company's AR version ("53A", "54A", "55A" ...)
    QString companySlot;  // the signed-on company's slot (the settings of its batch list)
};

// What a posting procedure hands back for the window to show. Exactly one of: saved; refused
// (`refusal` says why); failed (`failure`).
struct PostingResult {
    // The entry is in the ERP (the save committed).
    bool saved = false;
    // The number the ERP stored the entry under (the entry's number when nothing was stored).
    QString entryNumber;
    // The receipt number the ERP stored for the entry: the ERP's own when it numbers receipts,
    // or the program's made for the number the entry was stored under.
    std::optional<QString> receiptNumber;
    // A saved prepayment's document number as shown (" " and the number).
    std::optional<QString> documentNumber;
    // Saved, but a step after the save failed (reading a number back ...): what, for the clerk.
    // The entry stays saved.
    QString afterSave;

    // Not saved, refused: why, in the ERP's words (or the batch gone, or changed since the entry
    // was keyed), for a plain warning that says what to change.
    QString refusal;
    // The refusal is the batch's bank or currency changed since the entry was keyed: the window
    // shows the batch as it now is.
    bool batchChanged = false;
    // The refusal is the entry's derived figures (its rate, its taxes and their authorities)
    // worked out again at the save from the tables as they then were, and found different from
    // those shown: the entry with them, for the window to take and show.
    std::optional<ReceiptEntry> derived;
    // The refusal is a commit written into a company file found changed right after it: the
    // entry may have been saved, or not (the refusal says so, and why).
    bool mayBeSaved = false;
    // Such a commit was looked for afterwards and the company's file could not be read (or the
    // disk had not confirmed it): the window keeps the entry as keyed and reads nothing more of
    // the file. Where it was written, for the next Save to look for it first.
    bool fileUnreadable = false;
    std::optional<PerhapsSaved> perhapsSaved;
    // Not saved, failed: the unexpected error, and where ("modGeneral.PostReceipts54"), for the
    // program's error box.
    std::optional<VbError> failure;
    QString failedIn;
};

}  // namespace vq::receipts

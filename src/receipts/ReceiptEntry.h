#pragma once
// The receipt being keyed or shown in an entry window, as one object: its batch and entry
// number, its transaction type, the header as the clerk keyed it, the customer, the amount (a
// money value, read from the amount box by one rule), the documents it applies, its advance
// credit claims, its distribution lines and taxes, its receipt number, and where it stands
// (nothing keyed, keyed, saved, cancelled). The windows write what the clerk types into it; the
// entry controller changes it; the receipt procedures (General.h) read it and answer rows or a
// PostingResult. It holds no widget.
//
// Fields say what they hold. Texts the clerk types (the description, the dates, the numbers)
// are held as they were typed, untrimmed; the procedures trim and convert them where they always
// did. Money is a Decimal.

#include "core/SharedTypes.h"
#include "receipts/ApplicationList.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/VbError.h"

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

    // The transaction type (TransType).
    std::int32_t transType = Receipt;

    // ---- Batch and entry ---------------------------------------------------------------------
    QString batchNumber;
    QString bankCode;
    QString batchCurrency;  // the batch's currency code
    QString entryNumber;    // the number the window shows for the entry

    // ---- Header, as keyed ----------------------------------------------------------------------
    QString description;
    QString entryDate;    // the entry (receipt) date, as typed
    QString postingDate;  // the posting date (AR "55A"), as typed
    QString fiscalYear;   // the fiscal year and period, as listed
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
    QString taxGroup;        // the tax group of a Misc. Receipt
    QString applyTo;         // the document a Prepayment applies to
    QString invoiceNumber;   // 5.4 window: the invoice number of a Misc. Receipt
    QString documentNumber;  // 5.4 window: the entry's document number as shown
    Decimal taxTotal;        // the total tax of a Misc. Receipt

    // ---- Customer and amount -------------------------------------------------------------------
    core::CustomerRecord customer;
    // The customer's tax class per authority (1 to 5 at 0 to 4); kept when the customer changes.
    std::array<QString, 5> customerTaxClasses;
    Decimal receiptAmount;

    // ---- Applied documents, claims, distribution lines, taxes ---------------------------------
    ApplicationList applications;
    std::vector<core::AdvanceCreditRecord> advanceCredits;
    // Distribution lines of a Misc. Receipt: line i is element i (element 0 holds none).
    std::vector<core::MiscLineRecord> lines;
    std::int32_t lineCount = 0;  // the lines in use
    // The authorities of the entry's tax group at positions 1 to 5, and the highest one used.
    core::TaxAuthorityArray taxAuthorities;
    std::int16_t taxAuthorityCount = 0;
    // The amount the taxes are computed on (a Misc. Receipt: the sum of its lines).
    Decimal taxBase;
    // A one-shot request from the document taxes dialog to compute the line taxes.
    bool taxesToDistribute = false;

    // ---- Derived -------------------------------------------------------------------------------
    std::int32_t applicationCount() const { return applications.size(); }
    // The application of grid row `row`, or nullptr.
    const core::ApplyAmountRecord* applicationAt(std::int32_t row) const { return applications.at(row); }
    // What the applied documents are paid in all (the customer's currency).
    Decimal appliedTotal() const { return applications.paymentTotal(); }
    // The claims' amounts added up.
    Decimal advanceCreditTotal() const;
    // The amount in the customer's currency: divided by the customer's rate when `converts`
    // (rounded once to cents; error 11 for a zero rate), else the amount itself.
    Decimal amountInCustomerCurrency(bool converts) const;
    // What is left of the amount after the applied documents, in the customer's currency.
    Decimal unappliedInCustomerCurrency(bool converts) const;
    // The same in the batch's currency: the customer's share times its rate when `converts`.
    Decimal unapplied(bool converts) const;

    // The entry emptied for another start (a type change, a new customer): the header, the
    // customer, the amount, the applications, the claims and the lines go; the batch, the entry
    // number, the type, the dates, the period and the payment code stay. A new entry.
    void empty();
};

// The Code of the payment code at `listIndex` of a payment-code list (g_arrPaymentCodes); none
// when the index is -1 or the list of codes has no such element.
std::optional<QString> paymentCodeAt(int listIndex);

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
    // Not saved, failed: the unexpected error, and where ("modGeneral.PostReceipts54"), for the
    // program's error box.
    std::optional<VbError> failure;
    QString failedIn;
};

// The amount typed into an amount box, read by the one rule every type uses: blanks around it
// and "," grouping allowed; an empty box (or one holding only "-" or ".") is 0; none for a text
// that is no number.
std::optional<Decimal> parseAmount(const QString& text);

}  // namespace vq::receipts

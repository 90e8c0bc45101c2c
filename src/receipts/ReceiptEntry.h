#pragma once
// The receipt being keyed or shown in an entry window, as one object: its batch and entry
// number, its transaction type, the header as the clerk keyed it, the customer, the amount (a
// money value, read from the amount box by one rule), the documents it applies, its advance
// credit claims, its distribution lines and taxes, its receipt number, and where it stands
// (nothing keyed, keyed, saved, cancelled). The windows write what the clerk types into it; the
// entry controller changes it; the receipt procedures (General.h) read it and answer rows or a
// PostingResult. It holds no widget.
//
// Naming: a header text keeps the name of the control it is keyed in (`txtEntDesc`, `kqeEnDate`
// ...) and holds that control's text, untrimmed (the procedures trim and convert it where they
// always did); what the program's globals held keeps their names without the `g_` prefix
// (`strBatchNum`, `dblReceiptAmount`, `arrApplyAmounts` ...).

#include "core/SharedTypes.h"
#include "receipts/ApplicationList.h"
#include "platform/runtime/Decimal.h"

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

    std::int32_t intTransType = Receipt;

    // ---- Batch and entry ---------------------------------------------------------------------
    QString strBatchNum;
    QString strBankCode;
    QString batchCurrency;  // the batch's currency code
    QString strEntryNum;    // the number the window shows for the entry

    // ---- Header, as keyed ----------------------------------------------------------------------
    QString txtEntDesc;
    QString kqeEnDate;    // entry date
    QString kqePostDate;  // posting date (AR "55A")
    QString cboYear;      // fiscal year and period, as listed
    QString cboPeriod;
    // The Code of the payment code chosen; none when none is chosen.
    std::optional<QString> cboPayType;
    // The customer number as typed (the entry's customer is taken from it when the box is left).
    QString txtCustomer;
    QString txtReceiptNum;  // check / receipt number
    // The receipt number in txtReceiptNum was made by the program at Save (not keyed).
    bool bolReceiptNumberMade = false;
    QString txtPayer;
    QString txtCustomerName;  // the older window: the payer of a Receipt, Prepayment, Unapplied Cash
    QString kqeReference;     // 5.4
    // 5.4: the tax group of a Misc. Receipt, the "Apply To" document of a Prepayment.
    QString kqeTaxGroup;
    QString kqeInvoiceNum;  // 5.4: the invoice number of a Misc. Receipt
    QString txtPrePay;      // the older window: "Apply Prepayment to"
    QString lblDocNum;      // 5.4: the entry's document number as shown
    QString lblTotTax;      // 5.4: the total tax of a Misc. Receipt

    // ---- Customer and amount -------------------------------------------------------------------
    core::CustomerRecord customer;
    // The customer's tax class per authority (1 to 5 at 0 to 4); kept when the customer changes.
    std::array<QString, 5> strCustTaxClass;
    Decimal dblReceiptAmount;

    // ---- Applied documents, claims, distribution lines, taxes ---------------------------------
    ApplicationList arrApplyAmounts;
    std::vector<core::AdvanceCreditRecord> arrAdvanceCredits;
    // Distribution lines of a Misc. Receipt: line i is element i (element 0 holds none).
    std::vector<core::MiscLineRecord> arrMiscLines;
    std::int32_t intDistCount = 0;  // the lines in use
    // The authorities of the entry's tax group at positions 1 to 5, and the highest one used.
    core::TaxAuthorityArray arrTaxAuthorities;
    std::int16_t intTaxAuthCount = 0;
    // The amount the taxes are computed on (a Misc. Receipt: the sum of its lines).
    Decimal dblTaxBase;
    // A one-shot request from the document taxes dialog to compute the line taxes.
    bool bolDistributeTaxes = false;

    // ---- Derived -------------------------------------------------------------------------------
    std::int32_t intApplyCount() const { return arrApplyAmounts.size(); }
    // The application of grid row `row`, or nullptr.
    const core::ApplyAmountRecord* applicationAt(std::int32_t row) const { return arrApplyAmounts.at(row); }
    // What the applied documents are paid in all (the customer's currency).
    Decimal appliedTotal() const { return arrApplyAmounts.paymentTotal(); }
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

// What a posting procedure hands back for the window to show.
struct PostingResult {
    // The entry is in the ERP.
    bool saved = false;
    // The number the ERP stored the entry under (the entry's number when nothing was stored).
    QString strEntryNum;
    // The receipt number the ERP stored for the entry: the ERP's own when it numbers receipts,
    // or the program's made anew for the number the entry was stored under.
    std::optional<QString> txtReceiptNum;
    // A saved prepayment's document number as shown (" " and the number).
    std::optional<QString> docNum;
};

// The amount typed into an amount box, read by the one rule every type uses: blanks around it
// and "," grouping allowed; an empty box (or one holding only "-" or ".") is 0; none for a text
// that is no number.
std::optional<Decimal> parseAmount(const QString& text);

}  // namespace vq::receipts

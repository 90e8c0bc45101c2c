#pragma once
// The search for the customer's open documents that both entry windows run (Go, Auto Apply, a
// document number keyed or picked in the 5.4 window's grid): the ERP's apply-document process run
// for the receipt being keyed, each document handed on as it is read, with the fields the grids
// show and the document as the window's list of documents holds it.

#include "receipts/ListedDocument.h"
#include "receipts/ReceiptEntry.h"

#include "platform/xapi/Field.h"

#include <QString>
#include <functional>
#include <optional>

namespace vq::receipts {

// What the clerk asks the search for besides the customer (the 5.4 window's selection row):
// nothing asked leaves the process's own choice.
struct DocumentSearch {
    // SHOWTYPE: 1 every document, 2 invoices, 3 debit notes, 4 credit notes.
    std::optional<int> documentType;
    // ORDERBY: 1 document number, 2 PO number, 3 due date, 4 order number, 5 document date, 6
    // current balance; and where that order starts (its starting value, put for orders 1 to 6).
    std::optional<int> order;
    std::optional<QString> startingValue;
    // One document: its number (IDINVC).
    std::optional<QString> documentNumber;
};

// The fields of the document the search has just read, looked up once per search: the process's
// (AR0061) and the composed entry detail's (AR0044) payment number and payment.
struct SearchFields {
    const xapi::Field& type;                // TRXTYPE
    const xapi::Field& document;            // IDINVC
    const xapi::Field& paymentNumber;       // AR0044 CNTPAYM
    const xapi::Field& payment;             // AR0044 AMTPAYM
    const xapi::Field& pending;             // PENDNGBAL
    const xapi::Field& discountAvailable;   // AMTDISC
    const xapi::Field& observedDiscount;    // OBSDISC
    const xapi::Field& paid;                // AMTRMIT: what this receipt pays on it
    const xapi::Field& discountTaken;       // DISCAMT
    const xapi::Field& adjustment;          // ADJAMT
    const xapi::Field& net;                 // AMTNET
    const xapi::Field& due;                 // AMTDUE (current balance)
    const xapi::Field& original;            // ORGDOCAMT
    const xapi::Field& pendingPayments;     // PNDPAYTOT
    const xapi::Field& pendingDiscounts;    // PNDDSCTOT
    const xapi::Field& pendingAdjustments;  // PNDADJTOT
    const xapi::Field& poNumber;            // CUSTPO
    const xapi::Field& orderNumber;         // ORDRNBR
    const xapi::Field& documentDate;        // DATEINVC
    const xapi::Field& dueDate;             // DATEDUE
    const xapi::Field& discountDate;        // DATEDISC
};

// Where the search hands what it lists: `start` once the search starts (its views are open),
// then `document` for each document read, the k-th with Row k (the process's key -k); the fields
// are valid during the call.
struct SearchListing {
    std::function<void()> start;
    std::function<void(const SearchFields& fields, const ListedDocument& document)> document;
};

// The customer's open documents for the entry's batch and receipt amount, as `search` asks
// (none of the entry's own applications counted: the process runs for a new entry). An Apply
// code the process does not give keeps what the document before showed. A failure is shown in
// the ERP error box ("modGeneral.Get_Invoices"); the documents listed before it stay listed.
// False when the search did not start.
bool Get_Invoices(const ReceiptEntry& entry, const DocumentSearch& search, const SearchListing& listing);

// The text of a document type (TRXTYPE of the apply-document process) in the Receipt grids of
// both windows; empty for a type without one.
QString documentTypeText(std::int64_t type);

}  // namespace vq::receipts

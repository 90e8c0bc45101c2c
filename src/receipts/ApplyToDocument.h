#pragma once
// The document a prepayment is applied to, found for what the clerk typed into its Apply To box
// the way the document finder's pick finds it: the customer's document with that number, or (as
// the 5.4 window's Apply By list says) with that PO or order number, among the documents with a
// balance left to pay (those the finder lists). What names no such document of the customer (a
// document paid in full, or a credit note, is said as such), or several, is not taken: the answer
// says why, so that nothing is stored that names no document.

#include <QString>

namespace vq::receipts {

// What the Apply To text is (the index of the Apply By list).
enum class ApplyBy { DocumentNumber = 0, PoNumber = 1, OrderNumber = 2 };

struct ApplyToDocument {
    QString document;  // the document's number; empty when none was found
    QString refusal;   // why none was taken; empty when one was
    bool ambiguous = false;  // the PO or order number is on several documents
};

// The customer's document that `typed` names: by PO or order number, the one document that
// carries it; else (and by document number) the document of that number. The ERP's errors are
// raised for the caller to report.
ApplyToDocument findApplyToDocument(const QString& customer, const QString& typed, ApplyBy by);

}  // namespace vq::receipts

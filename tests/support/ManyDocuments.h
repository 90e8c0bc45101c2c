#pragma once
// A customer with very many open documents, for the tests that work at a company's scale: a new
// generated customer of the demo company whose open scheduled payments D0000001, D0000002 ... of
// 100.00 each are written straight into its database (the apply-document process lists them;
// nothing else reads them), in seconds for 70,000.

#include "support/DemoSite.h"

#include <QString>

namespace vq::test {

// Adds the customer and its `count` documents in `currency` (invoices; with `debitNotesBetween`
// every even-numbered one a debit note); answers the customer's number.
QString addCustomerWithDocuments(const xapi::demo::DemoSite& site, const QString& company, int count,
                                 const QString& currency, bool debitNotesBetween = false);

// The number of the n-th of those documents ("D0070000").
QString manyDocumentsNumber(int n);

}  // namespace vq::test

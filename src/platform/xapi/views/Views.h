#pragma once
// The view definitions of each ERP application, added to the catalogue on first use.

#include "platform/xapi/Field.h"

#include <vector>

namespace vq::xapi::engine {
class Catalog;
}

namespace vq::xapi::views {

void addReceivablesMasterViews(engine::Catalog& catalog);  // AR options, codes, customers, documents, invoices
void addReceiptViews(engine::Catalog& catalog);            // AR receipt batches, entries, details, apply process
void addBankViews(engine::Catalog& catalog);               // BK
void addCommonServicesViews(engine::Catalog& catalog);     // CS: fiscal calendar, currency rates
void addLedgerViews(engine::Catalog& catalog);             // GL
void addTaxViews(engine::Catalog& catalog);                // TX
void addPayrollViews(engine::Catalog& catalog);            // CP
void addInventoryViews(engine::Catalog& catalog);          // IC

// The AR document types: the presentation list of the document type fields of the customers'
// documents and of the receipt details.
const std::vector<PresentationList::Entry>& arDocumentTypes();

}  // namespace vq::xapi::views

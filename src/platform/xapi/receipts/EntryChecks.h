#pragma once
// What a receipt entry and its details may name and carry, whoever writes them: an amount above
// zero, an active customer, an active distribution code, and for a prepayment a document of its
// customer to be applied to. Each check refuses with a message a clerk can act on.

#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/receipts/ReceiptData.h"

namespace vq::xapi::receipts {

// Refuses a receipt amount of zero or below (`what` names the amount in the message).
void requirePositiveAmount(engine::SessionState& session, const Decimal& amount, const QString& what);

// Refuses a customer or a distribution code that exists but is inactive; an unknown one is left
// to the field's reference check.
void requireActiveCustomer(engine::SessionState& session, const QString& customer);
void requireActiveDistributionCode(engine::SessionState& session, const QString& code);

// Refuses a prepayment's Apply To document that is not a document number of the customer.
void requireCustomerDocument(engine::SessionState& session, const QString& customer, const QString& document);

}  // namespace vq::xapi::receipts

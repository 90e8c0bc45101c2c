#pragma once
// The receipt-entry windows' finders: each shows the program's finder (ProgramFinder) over one
// ERP view of the signed-on company and answers the pick (or puts it where its caller needs it);
// nothing of the receipt being keyed is read from or left in a global. While a finder is shown,
// g_objFinder holds it; a finder closed without a pick answers none and changes nothing. Errors
// are shown in the ERP's error box with the label "modGeneral." and the finder's name.

#include "core/SharedTypes.h"

#include <QString>
#include <cstdint>
#include <optional>

class QLineEdit;

namespace vq::core {

// The company's customers. `seedMode` 1 lists the customers whose number starts with `seed` and
// starts the search box with it; 2 lists those whose name contains it and searches the name with
// "Contains"; any other mode lists all customers. Answers the picked customer as
// Get_SelectedCustomer reads it (converting into `batchCurrency`), none without a pick.
std::optional<CustomerRecord> FindAP_Customer(const QString& seed, std::int16_t seedMode, const QString& batchCurrency);

// The company's G/L accounts and distribution codes. Answer the picked account (as the ERP
// formats it) or code, none without a pick; the entry window's line takes it as it takes one
// typed.
std::optional<QString> FindAP_GLAccount();
std::optional<QString> FindAP_DistCode();

// The company's banks: a pick becomes the text of `target`.
void FindAP_BankCode(QLineEdit& target);
// The currencies of the bank `bankCode`: a pick becomes the text of `target`.
void FindAP_BankCurrencyCode(QLineEdit& target, const QString& bankCode);

// The advance credits a receipt of `customer` may claim: the customer's documents with a credit
// balance (current balance below zero). Answers the picked document's number, none without a
// pick.
std::optional<QString> FindAP_AdvanceCredit(const QString& customer);

// The company's receipt batches that its batch-list choice ("Open" of the slot's BatchInfo)
// lists: open cash batches, or also posted ones. Answers the picked batch's number, none without
// a pick.
std::optional<QString> FindAP_Batches(const QString& companySlot);
// The entries of the batch `batchNumber`: a pick becomes the text of `target`.
void FindAP_BatchEntry(QLineEdit& target, const QString& batchNumber);

}  // namespace vq::core

#pragma once
// The bank checks and look-ups of a receipt batch's header that both receipt-entry windows make:
// whether a bank code or a bank's currency is known, whether a bank takes several currencies,
// and the statement currency of a batch's bank. A failure is shown in the ERP error box labelled
// with the window's procedure (`procedure`, e.g. "frmVQ.Check_BankCode") and counts as "no".

#include "core/SharedTypes.h"

#include <QString>
#include <functional>

namespace vq::entryparts {

bool checkBankCode(const QString& bank, const QString& procedure);
bool checkBankCurrency(const QString& currency, const QString& bank, const QString& procedure);
bool bankTakesSeveralCurrencies(const QString& bank, const QString& procedure);

// Gives the batch that `batch` returns (nothing when it returns none) the statement currency
// (trimmed when `trimCurrency`) and the several-currencies flag of `bank`; an unknown bank
// changes nothing.
void readBatchBank(const QString& bank, const std::function<core::BatchRecord*()>& batch, bool trimCurrency,
                   const QString& procedure);

}  // namespace vq::entryparts

#pragma once
// The banks ("BK0001") and the currencies each bank takes ("BK0002"), as the entry windows' batch
// headers ask about them. Each asks the ERP afresh and raises the ERP's errors, which the caller
// reports under its own label.

#include "platform/xapi/View.h"

#include <QString>
#include <memory>

namespace vq::core {

// Whether the bank (trimmed) exists; otherwise the "Invalid Entry" box for a Bank Code and false.
bool bankCodeKnown(const QString& bank);
// Whether the bank (trimmed) takes the currency (trimmed); otherwise the "Invalid Entry" box for
// a currency code of the selected bank and false.
bool bankCurrencyKnown(const QString& bank, const QString& currency);
// The bank's record (BK0001 browsed by the trimmed code); null when there is no such bank.
std::shared_ptr<xapi::View> findBank(const QString& bank);

}  // namespace vq::core

#pragma once
// One distribution line of a Misc. Receipt (core::MiscLineRecord) as the document grids of both
// entry windows and the Detail Accounts / Taxes dialog fill it: a distribution code brings its
// description and its revenue account, an account its description, each from the ERP's look-ups
// (core/lookups/AccountLookups.h), never from what a cell or a label shows; and the one rule for
// the amount a line takes.

#include "core/SharedTypes.h"
#include "platform/runtime/Decimal.h"

#include <QString>

namespace vq::receipts {

// Why a line cannot take `amount`; empty when it can. A receipt's line takes money in: a negative
// amount (and with it a negative tax) is refused.
QString lineAmountRefusal(const Decimal& amount);

// The line takes distribution code `code` (as typed or picked, trimmed) with the code's
// description, and `revenueAccount` (the code's revenue account, as the caller looked it up) with
// that account's description.
void takeDistCode(core::MiscLineRecord& line, const QString& code, const QString& revenueAccount);
// The line takes `account` with its description (none for a blank account).
void takeAccount(core::MiscLineRecord& line, const QString& account);

}  // namespace vq::receipts

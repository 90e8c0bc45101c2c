#pragma once
// The taxes of a miscellaneous receipt, as the ERP charges them: each distribution line's taxes
// per authority of the entry's tax group (the ERP's own computation, core::Calculate_SalesTaxes),
// for the entry's customer and tax classes. The receipt's tax is those added up: the figure the
// entry window's Total Tax shows, the tax dialogs show, the posting stores on the header and the
// printed receipt lists line by line. Without a tax group nothing is charged.

#include "receipts/ReceiptEntry.h"

#include "platform/runtime/Decimal.h"

#include <QString>
#include <array>
#include <vector>

namespace vq::receipts {

struct ReceiptTaxes {
    static constexpr int Positions = 5;
    using ByAuthority = std::array<Decimal, Positions>;  // authority position n at n - 1
    std::array<QString, Positions> classes;  // the tax class each position is charged at
    std::vector<ByAuthority> lines;          // line n (1 .. lineCount) at n - 1
    ByAuthority byAuthority;                 // the lines' taxes added up per position
    Decimal total;                           // and in all
};

// The taxes of the entry's lines 1 .. lineCount.
ReceiptTaxes receiptTaxesOf(const ReceiptEntry& entry);
// The same at another tax group (one being chosen, not yet the entry's).
ReceiptTaxes receiptTaxesOf(const ReceiptEntry& entry, const QString& taxGroup);
// The taxes of one amount (a line being keyed) at the entry's group, customer and classes.
ReceiptTaxes amountTaxesOf(const ReceiptEntry& entry, const Decimal& amount);
// receiptTaxesOf(entry).total.
Decimal taxTotalOf(const ReceiptEntry& entry);

}  // namespace vq::receipts

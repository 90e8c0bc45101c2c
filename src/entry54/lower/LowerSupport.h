#pragma once
// What the lower half's files share: the grid's column numbers per layout, the amount format, the
// busy guard and the lookup library's class.

#include "core/utilities/TextUtilities.h"
#include "finder/APFinderInterface.h"
#include "platform/runtime/Decimal.h"

#include <QString>
#include <memory>

namespace vq::entry54::lower {

// Transaction types (the list index of cboTransType).
enum TransType { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

// Columns of a Receipt in Select Mode (the documents a search lists).
namespace selectcol {
constexpr int Apply = 0;
constexpr int DocumentNumber = 2;
constexpr int PaymentNumber = 3;
constexpr int PendingBalance = 4;
constexpr int AppliedAmount = 5;
constexpr int DiscountAvailable = 6;
constexpr int DiscountTaken = 7;
constexpr int NetBalance = 9;
constexpr int CurrentBalance = 10;
constexpr int PendingPayment = 12;
}  // namespace selectcol

// Columns of a Receipt keyed document by document (Select Mode off).
namespace keyedcol {
constexpr int DocumentNumber = 0;
constexpr int PaymentNumber = 1;
constexpr int CurrentBalance = 2;
constexpr int NetBalance = 3;
constexpr int DiscountAvailable = 4;
constexpr int AppliedAmount = 5;
constexpr int DiscountTaken = 6;
constexpr int PendingPayment = 8;
}  // namespace keyedcol

// Columns of the distribution lines of a Misc. Receipt.
namespace linecol {
constexpr int LineNumber = 0;
constexpr int DistCode = 1;
constexpr int Description = 2;
constexpr int Account = 3;
constexpr int AccountDesc = 4;
constexpr int Amount = 5;
constexpr int Reference = 6;
}  // namespace linecol

// The colour of the floating editor, its finder button and a marked cell: RGB 249, 220, 123.
constexpr std::uint32_t kEditColor = 8117497;

// "#,###,##0.00".
inline QString money(const Decimal& value) { return core::Format_Decimals(value, 2); }

// The settings key handed to the lookup library as pRegistry.
QString finderRegistry();
// A new object of the lookup library's class (raises error 429 when it cannot be created).
std::shared_ptr<finder::APFinderInterface> newAPFinder();

}  // namespace vq::entry54::lower

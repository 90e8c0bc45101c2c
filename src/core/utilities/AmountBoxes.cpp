// Amount boxes refusing what the one amount rule cannot read.

#include "core/utilities/AmountBoxes.h"

#include "core/utilities/TextUtilities.h"
#include "platform/controls/EditBox.h"

#include <QApplication>

namespace vq::core {

namespace {

// The ERP's money fields hold 14 digits before the decimal point.
constexpr int kErpAmountDigits = 14;

bool beyondTheErp(const Decimal& amount)
{
    // The limit is 1 followed by 14 zeros, parsed once. An amount of 14 whole digits stays below
    // it.
    static const Decimal limit = *Decimal::parse(QStringLiteral("1") + QString(kErpAmountDigits, QLatin1Char('0')));
    // abs() holds negative amounts to the same limit: -100000000000000 is beyond, and
    // 99999999999999.99 is not.
    return amount.abs() >= limit;
}

}  // namespace

bool refusesUnreadAmount(controls::EditBox& box)
{
    // Only Number boxes are checked; any other box passes.
    if (box.EditType() != controls::edittype::Number) return false;
    // When the box refuses by its own check, that refusal stands, and no beep or message is added
    // here.
    if (box.refuseUnreadAmount()) return true;
    const std::optional<Decimal> amount = core::readAmount(box.text());
    // An empty box reads as 0 and is left.
    if (amount && !beyondTheErp(*amount)) return false;
    QApplication::beep();
    // The message follows the failed test: a read amount can only have been too large, while none
    // means the text broke the rule.
    if (amount)
        emit box.Refused(QStringLiteral("%1 is more than the ERP holds (at most %2 digits before the decimal point). "
                                        "Correct the amount.")
                             .arg(box.text().trimmed())
                             .arg(kErpAmountDigits));
    else
        emit box.Refused(QStringLiteral("\"%1\" is not an amount: a comma only stands between groups of three digits "
                                        "(1,234.56). Correct the amount.")
                             .arg(box.text().trimmed()));
    return true;
}

std::optional<Decimal> amountIn(const controls::EditBox& box)
{
    // Unlike refusesUnreadAmount, this gives no beep and no message; it only answers.
    if (!box.IsWholeAmount()) return std::nullopt;
    const std::optional<Decimal> amount = core::readAmount(box.text());
    if (amount && beyondTheErp(*amount)) return std::nullopt;
    return amount;
}

}  // namespace vq::core

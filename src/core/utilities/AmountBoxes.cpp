// Amount boxes refusing what the one amount rule cannot read.

#include "core/utilities/AmountBoxes.h"

#include "core/utilities/TextUtilities.h"
#include "platform/controls/EditBox.h"

#include <QApplication>

namespace vq::core {

bool refusesUnreadAmount(controls::EditBox& box)
{
    if (box.EditType() != controls::edittype::Number) return false;
    if (box.refuseUnreadAmount()) return true;
    if (core::readAmount(box.text())) return false;
    QApplication::beep();
    emit box.Refused(QStringLiteral("\"%1\" is not an amount: a comma only stands between groups of three digits "
                                    "(1,234.56). Correct the amount.")
                         .arg(box.text().trimmed()));
    return true;
}

std::optional<Decimal> amountIn(const controls::EditBox& box)
{
    if (!box.IsWholeAmount()) return std::nullopt;
    return core::readAmount(box.text());
}

}  // namespace vq::core

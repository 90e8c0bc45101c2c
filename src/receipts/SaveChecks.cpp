/*
 * Checks on screen that a Misc. Receipt's lines are fully distributed before Save, warning the
 * clerk with a box when they are not.
 */
#include "receipts/SaveChecks.h"

#include "core/utilities/TextUtilities.h"
#include "platform/ui/MessageBox.h"

namespace vq::receipts {

bool distributionBalanced(const QString& undistributed)
{
    QString text = undistributed;
    // Any nonzero remainder, positive or negative, blocks the save; only an exact zero passes
    // without a box.
    if (core::Return_Amount(text).isZero()) return true;
    ui::MsgBox(QStringLiteral("The distribution lines do not add up to the receipt amount:\r\n") + undistributed +
                   QStringLiteral(" is still undistributed. The entry has not been saved."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Invalid Entry"));
    return false;
}

}  // namespace vq::receipts

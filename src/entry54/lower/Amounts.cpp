// The amounts the lower half works out for the entry header: the receipt's remaining
// (unapplied or undistributed) amount, a miscellaneous receipt's undistributed amount with the
// Save switch, and a saved receipt's advance-credit total.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/xapi/FilterText.h"

#include <QAction>
#include <QLabel>

namespace vq::entry54 {

// Works out three header figures from the form's controls. The remaining amount is the receipt
// amount box, less the previous amount, plus a label's amount. The undistributed amount is the
// receipt amount less what is distributed. It is written into the distribution label and switches
// the three Save commands on or off. The advance-credit total sums the CA rows an ERP view holds
// for the current batch and entry.
QString frmVQ54::Return_RemainingAmount(std::int32_t kind)
{
    QString amount = kqeAmount->text();
    Decimal carried;
    // Kind 0 carries the unapplied label and kind 3 the distribution label; any other kind carries
    // 0. For example, amount 100.00, old amount 40.00 and a label showing 15.00 give "75.00".
    if (kind == 0 || kind == 3) {
        QString label = (kind == 0 ? lblUnapplied : lblDistribution)->text();
        carried = core::Return_Amount(label);
    }
    return core::Format_Decimals(core::Return_Amount(amount) - m_dblOldAmount + carried, 2);
}

void frmVQ54::Update_Undistributed(QString& amount)
{
    Decimal distributed;
    // After account or document tax, the passed amount is the whole distributed total. Otherwise
    // column 5 is summed over rows 1 to g_intDistCount, stopping short of the grid's row count.
    if (m_bolAfterAcctTax || m_bolAfterDocTax) {
        distributed = core::Return_Amount(amount);
    } else {
        const controls::FlexGridModel& grid = msfgVQ->grid();
        for (int row = 1; row <= core::g_intDistCount && row < grid.Rows(); ++row) {
            QString cell = grid.TextMatrix(row, 5);
            if (!vb::Trim(cell).isEmpty()) distributed += core::Return_Amount(cell);
        }
        QString tax = lblTotTax->text();
        // The total tax label counts only when it is positive.
        if (!vb::Trim(tax).isEmpty() && core::Return_Amount(tax) > Decimal(0)) distributed += core::Return_Amount(tax);
    }
    QString receipt = kqeAmount->text();
    const Decimal undistributed = core::Return_Amount(receipt) - distributed;
    lblDistribution->setText(core::Format_Decimals(undistributed, 2));
    QString shown = lblDistribution->text();
    // Save goes off when 0.01 or more is left undistributed, when the shown amount is negative
    // after account tax, or when it shows "0.00" with no distribution lines. For example, receipt
    // 100.00 less 80.00 distributed leaves 20.00 and Save off.
    const bool off = (!undistributed.isZero() && undistributed >= Decimal::fromUnits(1, 2)) ||
                     (core::Return_Amount(shown) < Decimal(0) && m_bolAfterAcctTax) ||
                     (lblDistribution->text() == QStringLiteral("0.00") && core::g_intDistCount == 0);
    twbSave->setEnabled(!off);
    mnuFileSave->setEnabled(!off);
    mnuPopupSave->setEnabled(!off);
}

QString frmVQ54::Return_AdvCredAmt()
{
    try {
        auto claims = core::erp::openView(QStringLiteral("AR0170"), QStringLiteral("AR"));
        // Each fetched row's AMTACCTC is added, so a batch and entry with no CA rows give "0.00".
        claims->browse(QStringLiteral("CODEPAYM=CA AND CNTBTCH = ") + xapi::FilterText::quoted(core::g_strBatchNum) +
                           QStringLiteral(" AND CNTITEM = ") + xapi::FilterText::quoted(core::g_strEntryNum),
                       true);
        Decimal total;
        while (claims->fetch()) total += claims->get(QStringLiteral("AMTACCTC")).toDecimal();
        return core::Format_Decimals(total, 2);
    } catch (const VbError& e) {
        // An ERP error is reported and an empty string is returned instead of an amount.
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Return_AdvCredAmt"));
        return {};
    }
}

}  // namespace vq::entry54

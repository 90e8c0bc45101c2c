// The commands beside the grid that open the tax and detail dialogs (Account/Tax, Document
// Taxes, Advance Credit), the tax group box with its finder, and a prepayment's Apply By list
// with the Apply To finder.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/TaxLookups.h"
#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmAdvCredit.h"
#include "dialogs/frmDocTaxes.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

// ---- Account/Tax and Document Taxes --------------------------------------------------------------

void frmVQ54::twbAcctTax_Click()
{
    {
        dialogs::frmAcctTaxes dialog(dialogHost());
        const QString group = vb::Trim(kqeTaxGroup->text());
        if (!group.isEmpty()) dialog.m_strTaxGroup = group;
        Get_MiscReceiptGrid();
        dialog.Show();
    }
    entry().taxesToDistribute = false;
    if (entry().lines.empty()) return;
    entry().lineCount = std::int32_t(entry().lines.size() - 1);
    Hide_FloatEdit();
    Clear_TheGrid();
    Show_MiscReceiptGrid();
    if (vb::Trim(lblTotTax->text()).isEmpty() || amountOf(lblTotTax->text()).isZero())
        lblTotTax->setText(QStringLiteral("0.00"));
    Update_Undistributed();
}

void frmVQ54::twbDocTax_Click()
{
    {
        dialogs::frmDocTaxes dialog(dialogHost());
        dialog.m_strTaxGroup = vb::Trim(kqeTaxGroup->text());
        const controls::FlexGridModel& grid = msfgVQ->grid();
        Decimal base;
        for (int row = 1; row < grid.Rows(); ++row) base += amountOf(grid.TextMatrix(row, linecol::Amount));
        entry().taxBase = base;
        dialog.Show();
    }
    if (vb::Trim(lblTotTax->text()).isEmpty()) lblTotTax->setText(QStringLiteral("0.00"));
    Update_Undistributed();
}

// ---- The tax group ---------------------------------------------------------------------------------

void frmVQ54::twbTaxGroup_Click()
{
    setMousePointer(11);
    try {
        auto finder = newAPFinder();
        finder->FindAP_TaxGroups(core::vqSession, finderRegistry(), core::g_bolWinXP, entry().customer.strCustID, true);
        const QString group = vb::Trim(finder->Result1());
        if (!group.isEmpty()) {
            kqeTaxGroup->setText(group);
            core::Get_TaxAuthorities(finder->Result1(), entry().taxAuthorities, entry().taxAuthorityCount);
            if (entry().lineCount > 0) lblTotTax->setText(Return_TaxTotal(true).toFixed(2));
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbTaxGroup_Click"));
    }
    setMousePointer(0);
}

void frmVQ54::kqeTaxGroup_Change()
{
    keyed();
}

void frmVQ54::kqeTaxGroup_Validate(bool& /*Cancel*/)
{
    // A prepayment's Apply To box.
    if (m_intTransType == Prepayment) {
        checkApplyTo();
        return;
    }
    if (m_intTransType != MiscReceipt) return;
    const QString group = kqeTaxGroup->text();
    if (group.isEmpty()) return;
    // A group that is not found is shown selected for retyping; the focus moves on all the same.
    if (!core::Check_TaxGroup(group)) {
        core::Select_Text(*kqeTaxGroup);
        return;
    }
    core::Get_TaxAuthorities(group, entry().taxAuthorities, entry().taxAuthorityCount);
    if (entry().lineCount >= 1) lblTotTax->setText(Return_TaxTotal(true).toFixed(2));
}

// ---- Advance credits ---------------------------------------------------------------------------------

void frmVQ54::twbAdvCrDetails_Click()
{
    {
        dialogs::frmAdvCredit dialog(dialogHost());
        dialog.Show();
    }
    // The claims are shown on their own: what can be applied to the receipt is its amount.
    lblAdvCredit->setText(money(entry().advanceCreditTotal()));
    showCommands();
}

// ---- A prepayment's document ------------------------------------------------------------------------

void frmVQ54::cboApplyBy_Click() { kqeTaxGroup->clear(); }

receipts::ApplyBy frmVQ54::applyBy() const
{
    switch (cboApplyBy->currentIndex()) {
    case 1: return receipts::ApplyBy::PoNumber;
    case 2: return receipts::ApplyBy::OrderNumber;
    default: return receipts::ApplyBy::DocumentNumber;
    }
}

void frmVQ54::twbApplyTo_Click() { findApplyToDocument("twbApplyTo_Click"); }

}  // namespace vq::entry54

// The commands beside the grid that open the tax and detail dialogs (Account/Tax, Document
// Taxes, Advance Credit), the tax group box with its finder, and a prepayment's Apply By list
// with the Apply To finder.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/TaxLookups.h"
#include "core/utilities/TextUtilities.h"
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
#include "receipts/TaxTotal.h"

#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

// ---- Account/Tax and Document Taxes --------------------------------------------------------------

void frmVQ54::recomputeTaxTotal()
{
    receipts::followTaxes(entry());
    Update_Undistributed();
}

void frmVQ54::twbAcctTax_Click()
{
    receipts::ReceiptEntry& e = entry();
    {
        // The dialog edits the entry's lines, 1 to lineCount.
        e.lines.resize(std::size_t(std::max(0, e.lineCount)) + 1);
        dialogs::frmAcctTaxes dialog(dialogHost());
        if (!e.taxGroupTaken.isEmpty()) dialog.m_strTaxGroup = e.taxGroupTaken;
        dialog.Show();
    }
    e.taxesToDistribute = false;
    if (e.lines.empty()) return;
    e.lineCount = std::int32_t(e.lines.size() - 1);
    Hide_FloatEdit();
    Clear_TheGrid();
    showLines();
    Update_Undistributed();
}

void frmVQ54::twbDocTax_Click()
{
    {
        dialogs::frmDocTaxes dialog(dialogHost());
        dialog.m_strTaxGroup = entry().taxGroupTaken;
        dialog.Show();
    }
    // The group the dialog ends with, and the tax it handed over, are the entry's.
    showEntryExtras();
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
            takeTaxGroup(group);
            kqeTaxGroup->setText(group);
            keyed();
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

void frmVQ54::kqeTaxGroup_Validate(bool& cancel)
{
    // The box left: what it holds is the entry's (a prepayment's Apply To, a misc. receipt's tax
    // group).
    if (currentEntryIsNew()) {
        if (transType() == Prepayment) entry().applyTo = kqeTaxGroup->text();
        else if (transType() == MiscReceipt) entry().taxGroup = kqeTaxGroup->text();
    }
    // An Apply To that names no document keeps the focus, selected for retyping.
    if (transType() == Prepayment) {
        cancel = !checkApplyTo();
        return;
    }
    // A saved receipt keeps the group and taxes it was saved with.
    if (transType() != MiscReceipt || !currentEntryIsNew()) return;
    receipts::ReceiptEntry& e = entry();
    const QString group = vb::Trim(e.taxGroup);
    // The box is checked whenever it is left with a group in it, changed or not. A group that is
    // not found is answered by the check's box; the entry keeps the group it has, which the box
    // shows again, selected for retyping, and the focus moves on all the same.
    if (!group.isEmpty() && !core::Check_TaxGroup(group)) {
        e.taxGroup = e.taxGroupTaken;
        showEntryExtras();
        core::Select_Text(*kqeTaxGroup);
        Update_Undistributed();
        return;
    }
    takeTaxGroup(group);
}

void frmVQ54::takeTaxGroup(const QString& group)
{
    // The group the entry has already: its taxes, as the clerk saw them, stay (nothing they
    // depend on changed). Without a group nothing is charged.
    receipts::ReceiptEntry& e = entry();
    if (vb::Trim(group) == e.taxGroupTaken) e.taxGroup = e.taxGroupTaken;
    else receipts::changeTaxGroup(e, group);
    Update_Undistributed();
}

// ---- Advance credits ---------------------------------------------------------------------------------

void frmVQ54::twbAdvCrDetails_Click()
{
    {
        dialogs::frmAdvCredit dialog(dialogHost());
        dialog.Show();
    }
    // The claims are shown on their own: what can be applied to the receipt is its amount.
    showFigures();
    showCommands();
}

// ---- A prepayment's document ------------------------------------------------------------------------

void frmVQ54::cboApplyBy_Click()
{
    if (transType() == Prepayment && currentEntryIsNew()) entry().applyTo.clear();
    kqeTaxGroup->clear();
}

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

// Procedures and commands of the lower half that are not written yet: each does nothing (or
// answers nothing) until it is.

#include "entry54/frmVQ54.h"

namespace vq::entry54 {

// Every body below is empty: the void procedures return at once, and Check_DistributionTotal
// answers true without touching the message it is handed, so a caller always sees the distribution
// as balanced.
void frmVQ54::Get_ReceiptInfo() {}
void frmVQ54::Get_ReceiptInfo2() {}
void frmVQ54::Get_DocNumInfo() {}
void frmVQ54::Get_MiscReceiptGrid() {}
void frmVQ54::Show_MiscReceiptGrid() {}
void frmVQ54::Recalc_Unapplied() {}
void frmVQ54::Apply_Document(std::int16_t) {}
void frmVQ54::Unapply_Document(std::int16_t) {}
bool frmVQ54::Check_DistributionTotal(QString&) { return true; }

// The handlers Create_LowerHalf connects for these controls and for the grid's cell events do
// nothing when their events fire.
void frmVQ54::cboDocType_Click() {}
void frmVQ54::cboOrderBy_Click() {}
void frmVQ54::twbGo_Click() {}
void frmVQ54::twbOrderByDate_Click() {}
void frmVQ54::twbOrderByInfo_Click() {}
void frmVQ54::twbApplyTo_Click() {}
void frmVQ54::twbTaxGroup_Click() {}
void frmVQ54::twbDocTax_Click() {}
void frmVQ54::twbAcctTax_Click() {}
void frmVQ54::twbAdvCrDetails_Click() {}
void frmVQ54::kqeTaxGroup_Change() {}
void frmVQ54::kqeTaxGroup_Validate(bool&) {}
void frmVQ54::msfgVQ_EnterCell() {}
void frmVQ54::msfgVQ_LeaveCell() {}
void frmVQ54::msfgVQ_DblClick() {}
void frmVQ54::picFloat_Click() {}

// Save, Print and the File and Help menu commands listed here take no action when chosen.
void frmVQ54::twbSave_Click() {}
void frmVQ54::twbPrint_Click() {}
void frmVQ54::mnuFilePreview_Click() {}
void frmVQ54::mnuFileBatch_Click() {}
void frmVQ54::mnuFileSelectPrinter_Click() {}
void frmVQ54::mnuFileReceiptCustom_Click() {}
void frmVQ54::mnuFileCalculator_Click() {}
void frmVQ54::mnuHelpContents_Click() {}
void frmVQ54::mnuHelpWebsite_Click() {}
void frmVQ54::mnuHelpAbout_Click() {}

}  // namespace vq::entry54

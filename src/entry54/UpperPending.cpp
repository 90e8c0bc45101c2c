// Procedures of the upper half still being written: each does nothing yet.
#include "entry54/frmVQ54.h"
namespace vq::entry54 {
// Returns false on every call.
bool frmVQ54::Load_OpenBatches() { return false; }
void frmVQ54::Get_BatchNumber() {}
void frmVQ54::Show_FirstBatch() {}
void frmVQ54::Load_BatchSettings() {}
void frmVQ54::Save_BatchSettings() {}
void frmVQ54::Setup_Batch() {}
void frmVQ54::Show_BatchHeader(int, bool) {}
void frmVQ54::Apply_BatchNavigation() {}
void frmVQ54::Refresh_BatchInfo() {}
void frmVQ54::Select_Batch() {}
void frmVQ54::Make_BatchCurrent(int) {}
// Receives 0 to 3 from the four twbBaMove buttons and from the batch menu's First, Previous, Next
// and Last items, in that order, as Connect_UpperHalf and Connect_Menus wire them.
void frmVQ54::twbBaMove_Click(int) {}
void frmVQ54::twbBaMove_GotFocus() {}
void frmVQ54::twbBaSearch_Click() {}
void frmVQ54::txtBatch_GotFocus() {}
void frmVQ54::txtBatch_KeyUp(int&, int) {}
void frmVQ54::txtBatch_Validate(bool&) {}
void frmVQ54::mnuBatchOpen_Click() {}
void frmVQ54::mnuBatchBoth_Click() {}
void frmVQ54::twbBaNew_Click() {}
void frmVQ54::Create_NewBatch() {}
void frmVQ54::Update_BatchDesc() {}
void frmVQ54::Update_BatchDate(const QDate&) {}
void frmVQ54::Update_BatchCurrency(const QString&) {}
void frmVQ54::Update_BankInfo() {}
// This check and the two after it return false for any input.
bool frmVQ54::Check_BankCode(const QString&) { return false; }
bool frmVQ54::Check_DespositNumber(std::int32_t) { return false; }
bool frmVQ54::Check_CurrencyCode(const QString&, const QString&) { return false; }
void frmVQ54::Get_BaBankInfo(const QString&) {}
// Returns false for any bank code; the two lookups after it return an empty string.
bool frmVQ54::Return_BaBankMulti(const QString&) { return false; }
QString frmVQ54::Return_BankCode(const QString&) { return {}; }
QString frmVQ54::Return_BankCodeDesc(const QString&) { return {}; }
void frmVQ54::Setup_Bank() {}
void frmVQ54::txtBaDesc_Validate(bool&) {}
void frmVQ54::txtBaBankCode_KeyUp(int&, int) {}
void frmVQ54::txtBaBankCode_Validate(bool&) {}
void frmVQ54::twbBankCode_Click() {}
void frmVQ54::txtDepositNum_KeyDown(int&, int) {}
void frmVQ54::txtDepositNum_Validate(bool&) {}
void frmVQ54::twbDepositNum_Click() {}
void frmVQ54::txtCurrency_KeyDown(int&, int) {}
void frmVQ54::txtCurrency_Validate(bool&) {}
void frmVQ54::twbCurrency_Click() {}
void frmVQ54::Load_Entries(const QString&) {}
// Returns 0 for any argument.
std::int32_t frmVQ54::Next_AvailableEntry(const QString&) { return 0; }
void frmVQ54::Show_Entry() {}
void frmVQ54::Clear_Entry() {}
void frmVQ54::Check_UnsavedEntry() {}
void frmVQ54::Cancel_Receipt(std::int16_t) {}
void frmVQ54::Apply_EntryNavigation(bool) {}
void frmVQ54::Enable_NewEntryCommands(bool) {}
void frmVQ54::Enable_CancelCommands(bool) {}
// Uses the same 0 to 3 numbering as twbBaMove_Click, from the twbEnMove buttons and the Entry
// menu's First, Previous, Next and Last items.
void frmVQ54::twbEnMove_Click(int) {}
void frmVQ54::twbEnNew_Click() {}
void frmVQ54::twbEnSearch_Click() {}
void frmVQ54::txtEntry_GotFocus() {}
void frmVQ54::txtEntry_KeyUp(int&, int) {}
void frmVQ54::txtEntry_Validate(bool&) {}
// Returns false, so each Change handler that onEdit connects in Connect_UpperHalf returns before
// copying the box's text into the entry or calling keyed().
bool frmVQ54::currentEntryIsNew() const { return false; }
// Connect_UpperHalf calls this on each change of cboTransType to a non-negative index; here that
// call changes no control.
void frmVQ54::cboTransType_Click() {}
void frmVQ54::Select_TransType(int) {}
// This member leaves the invoice box as it is; EntryBand::Get_InvNum is the one that reads the
// numbering record.
void frmVQ54::Get_InvNum() {}
void frmVQ54::Show_SelectedCustomer() {}
// Connect_UpperHalf calls this when twbDetails or cboPayType gains focus, for every type but misc.
// receipt (3).
void frmVQ54::Check_CustomerNumber() {}
void frmVQ54::twbFind_click() {}
void frmVQ54::twbDetails_Click() {}
// Returns an empty string whatever the current batch.
QString frmVQ54::batchCurrency() const { return {}; }
void frmVQ54::txtCustomer_KeyDown(int&, int) {}
void frmVQ54::txtCustomer_KeyPress(int&) {}
void frmVQ54::txtCustomer_Validate(bool&) {}
void frmVQ54::txtCustomer_Enter() {}
void frmVQ54::txtPayer_GotFocus() {}
void frmVQ54::txtPayer_KeyDown(int&, int) {}
void frmVQ54::kqeAmount_GotFocus() {}
void frmVQ54::kqeAmount_KeyUp(int&, int) {}
void frmVQ54::kqeAmount_Validate(bool&) {}
void frmVQ54::txtReceiptNum_GotFocus() {}
void frmVQ54::txtReceiptNum_KeyDown(int&, int) {}
void frmVQ54::txtReceiptNum_KeyPress(int&) {}
void frmVQ54::kqeReference_GotFocus() {}
void frmVQ54::Get_EntryInfo() {}
void frmVQ54::Get_UnapplCashDocNum() {}
void frmVQ54::Get_UnapplCashRecNum() {}
void frmVQ54::Load_FiscalYears() {}
void frmVQ54::Set_FiscalInfo(const QDate&) {}
// Both overloads return an empty string for any date.
QString frmVQ54::Display_Date(const QString&) { return {}; }
QString frmVQ54::Display_Date(const QDate&) { return {}; }
void frmVQ54::twbBaDate_Click() {}
void frmVQ54::twbEnDate_Click() {}
void frmVQ54::twbPostDate_Click() {}
void frmVQ54::Open_Calendar(controls::EditBox&) {}
void frmVQ54::kqeBaDate_KeyDown(int&, int) {}
void frmVQ54::kqeBaDate_Validate(bool&) {}
void frmVQ54::kqeEnDate_KeyDown(int&, int) {}
void frmVQ54::kqeEnDate_Validate(bool&) {}
void frmVQ54::mvwVQ_DateClick(const QDate&) {}
void frmVQ54::mvwVQ_LostFocus() {}
void frmVQ54::Get_PaymentTypes() {}
void frmVQ54::Load_PaymentTypes() {}
void frmVQ54::Load_ReceiptStyle() {}
void frmVQ54::Save_ReceiptStyle() {}
void frmVQ54::Load_CustomStyles() {}
void frmVQ54::Enable_EntryHeader(bool) {}
void frmVQ54::Enable_DetailControls(bool) {}
void frmVQ54::Enable_SaveButton() {}
void frmVQ54::Set_GridLook(bool) {}
}  // namespace vq::entry54

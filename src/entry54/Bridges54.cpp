#include "entry54/Bridges54.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/FlexGrid.h"

namespace vq::entry54 {

QComboBox& Receipts54Bridge::cboTransType() { return *w_.cboTransType; }
QLineEdit& Receipts54Bridge::txtEntDesc() { return *w_.txtEntDesc; }
controls::EditBox& Receipts54Bridge::kqeEnDate() { return *w_.kqeEnDate; }
QComboBox& Receipts54Bridge::cboYear() { return *w_.cboYear; }
QComboBox& Receipts54Bridge::cboPeriod() { return *w_.cboPeriod; }
QComboBox& Receipts54Bridge::cboPayType() { return *w_.cboPayType; }
QLineEdit& Receipts54Bridge::txtReceiptNum() { return *w_.txtReceiptNum; }
QLineEdit& Receipts54Bridge::txtPayer() { return *w_.txtPayer; }
controls::EditBox& Receipts54Bridge::kqeAmount() { return *w_.kqeAmount; }
controls::FlexGridModel& Receipts54Bridge::msfgVQ() { return w_.msfgVQ->grid(); }
void Receipts54Bridge::Clear_TheGrid() { w_.Clear_TheGrid(); }
controls::EditBox& Receipts54Bridge::kqePostDate() { return *w_.kqePostDate; }
controls::EditBox& Receipts54Bridge::kqeReference() { return *w_.kqeReference; }
controls::EditBox& Receipts54Bridge::kqeTaxGroup() { return *w_.kqeTaxGroup; }
controls::EditBox& Receipts54Bridge::kqeInvoiceNum() { return *w_.kqeInvoiceNum; }
QLabel& Receipts54Bridge::lblDocNum() { return *w_.lblDocNum; }
QLabel& Receipts54Bridge::lblTotTax() { return *w_.lblTotTax; }

QWidget& DialogHost54::window() { return w_; }
controls::ArrowButton& DialogHost54::twbDetails() { return *w_.twbDetails; }
controls::EditBox& DialogHost54::kqeTaxGroup() { return *w_.kqeTaxGroup; }
QLabel& DialogHost54::lblTotTax() { return *w_.lblTotTax; }
Decimal& DialogHost54::m_AdvCreditTotal() { return w_.m_AdvCreditTotal; }
void DialogHost54::setMousePointer(int pointer) { w_.setMousePointer(pointer); }

}  // namespace vq::entry54

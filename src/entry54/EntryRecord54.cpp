// The entry as the receipt procedures take it, with the header the window shows, and what a
// posting or a listing hands back, shown in the window.

#include "entry54/frmVQ54.h"

#include "core/Globals.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vq::entry54 {

receipts::ReceiptEntry& frmVQ54::entryRecord(const QString& batchCurrency)
{
    receipts::ReceiptEntry& e = entry();
    e.batchCurrency = batchCurrency;
    e.intTransType = m_intTransType;
    e.txtEntDesc = txtEntDesc->text();
    e.kqeEnDate = kqeEnDate->text();
    e.kqePostDate = kqePostDate->text();
    e.cboYear = cboYear->currentText();
    e.cboPeriod = cboPeriod->currentText();
    e.cboPayType = receipts::paymentCodeAt(cboPayType->currentIndex());
    e.txtReceiptNum = txtReceiptNum->text();
    e.txtPayer = txtPayer->text();
    e.dblReceiptAmount = receipts::parseAmount(kqeAmount->text()).value_or(Decimal());
    e.kqeReference = kqeReference->text();
    e.kqeTaxGroup = kqeTaxGroup->text();
    e.kqeInvoiceNum = kqeInvoiceNum->text();
    e.lblDocNum = lblDocNum->text();
    e.lblTotTax = lblTotTax->text();
    if (m_intTransType == 3) Get_MiscReceiptGrid();
    return e;
}

void frmVQ54::showPosting(const receipts::PostingResult& result)
{
    entry().strEntryNum = result.strEntryNum;
    ctl().publish();
    if (result.txtReceiptNum) txtReceiptNum->setText(*result.txtReceiptNum);
    if (result.docNum) lblDocNum->setText(*result.docNum);
}

void frmVQ54::listPrePayDocuments()
{
    if (const auto rows = receipts::Get_PrePayInfo(entryRecord(batchCurrency())))
        receipts::listGridRows(msfgVQ->grid(), cboTransType->currentIndex(), *rows, receipts::DocumentListLayout);
}

}  // namespace vq::entry54

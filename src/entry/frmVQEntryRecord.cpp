// The entry as the receipt procedures take it, built from the window's controls and the entry's
// globals, and what a posting or a listing hands back, shown in the window.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vq::entry {

receipts::EntryRecord frmVQ::entryRecord(const QString& batchCurrency)
{
    receipts::EntryRecord e = receipts::EntryRecord::fromGlobals(batchCurrency);
    e.txtEntDesc = ui.txtEntDesc->text();
    e.kqeEnDate = ui.kqeEnDate->text();
    e.cboYear = ui.cboYear->currentText();
    e.cboPeriod = ui.cboPeriod->currentText();
    e.cboPayType = receipts::EntryRecord::paymentCodeAt(ui.cboPayType->currentIndex());
    e.txtReceiptNum = ui.txtReceiptNum->text();
    e.txtPayer = ui.txtPayer->text();
    e.txtCustomerName = ui.txtCustomerName->text();
    e.kqeAmount = ui.kqeAmount->text();
    e.txtPrePay = ui.txtPrePay->text();
    e.msfgVQ = receipts::GridTexts::of(ui.msfgVQ->grid());
    return e;
}

void frmVQ::showPosting(const receipts::PostingResult& result)
{
    core::g_strEntryNum = result.strEntryNum;
    if (result.txtReceiptNum) ui.txtReceiptNum->setText(*result.txtReceiptNum);
    if (result.docNum) ui.lblPrePayDocNo->setText(*result.docNum);
}

void frmVQ::listPrePayDocuments()
{
    const receipts::EntryRecord entry = receipts::EntryRecord::fromGlobals(batchCurrency());
    if (const auto rows = receipts::Get_PrePayInfo(entry))
        receipts::listGridRows(ui.msfgVQ->grid(), ui.cboTransType->currentIndex(), *rows, receipts::DocumentListLayout);
}

}  // namespace vq::entry

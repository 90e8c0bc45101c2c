// The entry as the receipt procedures take it, built from the window's controls and the entry's
// globals, and what a posting or a listing hands back, shown in the window.

#include "entry54/frmVQ54.h"

#include "core/Globals.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vq::entry54 {

receipts::EntryRecord frmVQ54::entryRecord(const QString& batchCurrency) const
{
    receipts::EntryRecord e = receipts::EntryRecord::fromGlobals(batchCurrency);
    e.txtEntDesc = txtEntDesc->text();
    e.kqeEnDate = kqeEnDate->text();
    e.kqePostDate = kqePostDate->text();
    e.cboYear = cboYear->currentText();
    e.cboPeriod = cboPeriod->currentText();
    e.cboPayType = receipts::EntryRecord::paymentCodeAt(cboPayType->currentIndex());
    e.txtReceiptNum = txtReceiptNum->text();
    e.txtPayer = txtPayer->text();
    e.kqeAmount = kqeAmount->text();
    e.kqeReference = kqeReference->text();
    e.kqeTaxGroup = kqeTaxGroup->text();
    e.kqeInvoiceNum = kqeInvoiceNum->text();
    e.lblDocNum = lblDocNum->text();
    e.lblTotTax = lblTotTax->text();
    e.msfgVQ = receipts::GridTexts::of(msfgVQ->grid());
    return e;
}

void frmVQ54::showPosting(const receipts::PostingResult& result)
{
    core::g_strEntryNum = result.strEntryNum;
    if (result.txtReceiptNum) txtReceiptNum->setText(*result.txtReceiptNum);
    if (result.docNum) lblDocNum->setText(*result.docNum);
}

void frmVQ54::listPrePayDocuments()
{
    const receipts::EntryRecord entry = receipts::EntryRecord::fromGlobals(batchCurrency());
    if (const auto rows = receipts::Get_PrePayInfo(entry))
        receipts::listGridRows(msfgVQ->grid(), cboTransType->currentIndex(), *rows, receipts::DocumentListLayout);
}

}  // namespace vq::entry54

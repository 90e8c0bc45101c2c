// The entry as the receipt procedures take it, with the header the window shows, and what a
// posting or a listing hands back, shown in the window.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vq::entry {

receipts::ReceiptEntry& frmVQ::entryRecord(const QString& batchCurrency)
{
    receipts::ReceiptEntry& e = entry();
    e.batchCurrency = batchCurrency;
    e.intTransType = m_intTransType;
    e.txtEntDesc = ui.txtEntDesc->text();
    e.kqeEnDate = ui.kqeEnDate->text();
    e.cboYear = ui.cboYear->currentText();
    e.cboPeriod = ui.cboPeriod->currentText();
    e.cboPayType = receipts::paymentCodeAt(ui.cboPayType->currentIndex());
    e.txtReceiptNum = ui.txtReceiptNum->text();
    e.txtPayer = ui.txtPayer->text();
    e.txtCustomerName = ui.txtCustomerName->text();
    e.dblReceiptAmount = receipts::parseAmount(ui.kqeAmount->text()).value_or(Decimal());
    e.txtPrePay = ui.txtPrePay->text();
    if (m_intTransType == MiscReceipt) {
        // The distribution lines as the grid shows them: code, account, amount, reference and
        // description.
        const controls::FlexGridModel& grid = ui.msfgVQ->grid();
        e.arrMiscLines.assign(1, core::MiscLineRecord{});
        for (int row = 1; row <= e.intDistCount && row < grid.Rows(); ++row) {
            core::MiscLineRecord line;
            line.LineNumber = std::int16_t(row);
            line.DistCode = grid.TextMatrix(row, 0);
            line.Account = grid.TextMatrix(row, 1);
            line.Amount = receipts::parseAmount(grid.TextMatrix(row, 2)).value_or(Decimal());
            line.Reference = grid.TextMatrix(row, 3);
            line.Description = grid.TextMatrix(row, 4);
            e.arrMiscLines.push_back(line);
        }
    }
    return e;
}

void frmVQ::showPosting(const receipts::PostingResult& result)
{
    entry().strEntryNum = result.strEntryNum;
    ctl().publish();
    if (result.txtReceiptNum) ui.txtReceiptNum->setText(*result.txtReceiptNum);
    if (result.docNum) ui.lblPrePayDocNo->setText(*result.docNum);
}

void frmVQ::listPrePayDocuments()
{
    if (const auto rows = receipts::Get_PrePayInfo(entryRecord(batchCurrency())))
        receipts::listGridRows(ui.msfgVQ->grid(), ui.cboTransType->currentIndex(), *rows, receipts::DocumentListLayout);
}

}  // namespace vq::entry

// The entry's header as this window shows it, written into the entry for the procedures.

#include "entry/frmVQ.h"

#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vq::entry {

void frmVQ::readHeaderIntoEntry(receipts::ReceiptEntry& e)
{
    e.txtCustomerName = ui.txtCustomerName->text();
    e.txtPrePay = ui.txtPrePay->text();
    if (m_intTransType != MiscReceipt) return;
    // The distribution lines as the grid shows them: code, account, amount, reference and
    // description (their amounts as committed are the entry's already).
    const controls::FlexGridModel& grid = ui.msfgVQ->grid();
    if (static_cast<int>(e.arrMiscLines.size()) <= e.intDistCount) e.arrMiscLines.resize(std::size_t(e.intDistCount) + 1);
    for (int row = 1; row <= e.intDistCount && row < grid.Rows(); ++row) {
        core::MiscLineRecord& line = e.arrMiscLines[std::size_t(row)];
        line.LineNumber = row;
        line.DistCode = grid.TextMatrix(row, 0);
        line.Account = grid.TextMatrix(row, 1);
        line.Reference = grid.TextMatrix(row, 3);
        line.Description = grid.TextMatrix(row, 4);
    }
}

}  // namespace vq::entry

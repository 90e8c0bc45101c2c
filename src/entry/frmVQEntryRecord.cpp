// The entry's header as this window shows it, written into the entry for the procedures.

#include "entry/frmVQ.h"

#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vq::entry {

void frmVQ::readHeaderIntoEntry(receipts::ReceiptEntry& e)
{
    // The payer of a customer's receipt is typed beside the customer's number; a Misc. Receipt's
    // in the payer box.
    if (m_intTransType != MiscReceipt) e.payer = ui.txtCustomerName->text();
    e.applyTo = ui.txtPrePay->text();
    if (m_intTransType != MiscReceipt) return;
    // The distribution lines as the grid shows them: code, account, amount, reference and
    // description (their amounts as committed are the entry's already).
    const controls::FlexGridModel& grid = ui.msfgVQ->grid();
    if (static_cast<int>(e.lines.size()) <= e.lineCount) e.lines.resize(std::size_t(e.lineCount) + 1);
    for (int row = 1; row <= e.lineCount && row < grid.Rows(); ++row) {
        core::MiscLineRecord& line = e.lines[std::size_t(row)];
        line.LineNumber = row;
        line.DistCode = grid.TextMatrix(row, 0);
        line.Account = grid.TextMatrix(row, 1);
        line.Reference = grid.TextMatrix(row, 3);
        line.Description = grid.TextMatrix(row, 4);
    }
}

}  // namespace vq::entry

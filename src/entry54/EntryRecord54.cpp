// The entry's header as the window shows it, written into the entry, and the entry posted by the
// posting procedure of its type.

#include "entry54/frmVQ54.h"

#include "core/Globals.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/General.h"

#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

void frmVQ54::readHeaderIntoEntry(receipts::ReceiptEntry& e)
{
    e.postingDate = kqePostDate->text();
    e.reference = kqeReference->text();
    // The box serves a Misc. Receipt's tax group and a Prepayment's Apply To.
    if (m_intTransType == Prepayment) e.applyTo = kqeTaxGroup->text();
    else e.taxGroup = kqeTaxGroup->text();
    e.invoiceNumber = kqeInvoiceNum->text();
    e.documentNumber = lblDocNum->text();
    e.taxTotal = receipts::parseAmount(lblTotTax->text()).value_or(Decimal());
    if (m_intTransType != MiscReceipt) return;
    // The distribution lines as the grid shows them (their amounts as committed are the entry's
    // already).
    const controls::FlexGridModel& grid = msfgVQ->grid();
    if (static_cast<int>(e.lines.size()) <= e.lineCount) e.lines.resize(std::size_t(e.lineCount) + 1);
    for (int row = 1; row <= e.lineCount && row < grid.Rows(); ++row) {
        core::MiscLineRecord& line = e.lines[std::size_t(row)];
        line.LineNumber = row;
        line.DistCode = vb::Trim(grid.TextMatrix(row, lower::linecol::DistCode));
        line.Description = vb::Trim(grid.TextMatrix(row, lower::linecol::Description));
        line.Account = grid.TextMatrix(row, lower::linecol::Account);
        line.AccountDesc = vb::Trim(grid.TextMatrix(row, lower::linecol::AccountDesc));
        line.Reference = vb::Trim(grid.TextMatrix(row, lower::linecol::Reference));
    }
}

receipts::PostingResult frmVQ54::postEntry(const receipts::ReceiptEntry& e)
{
    const receipts::PostingContext context{core::g_strARVersion, m_strDB};
    switch (m_intTransType) {
    case Receipt: return receipts::PostReceipts54(e, context);
    case Prepayment: return receipts::Post_PrePay54(e, context);
    case UnappliedCash: return receipts::Post_UnappliedCash54(e, context);
    case MiscReceipt: return receipts::Post_MiscReceipts54(e, context);
    default: return {};
    }
}

}  // namespace vq::entry54

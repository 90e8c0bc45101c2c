// A document keyed by its number into the grid (Select Mode off): looked for by the document
// search (receipts::Get_Invoices) and shown in the row it is keyed in, in the place of the
// document keyed there before; an empty row below the last one takes the next document. A number
// alone takes the document's first open payment; a payment number typed in the row takes that
// payment with its own figures.

#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace vq::entry54 {

using namespace lower;

std::optional<receipts::ListedDocument> frmVQ54::keyedDocument(const QString& number,
                                                               const std::optional<std::int64_t>& payment, int row)
{
    receipts::DocumentSearch search = documentSearch();
    search.documentNumber = number;
    std::optional<receipts::ListedDocument> found;
    receipts::Get_Invoices(entry(), search, {{}, [&](const receipts::SearchFields& f, const receipts::ListedDocument& d) {
        // The search lists the document's open payments in order: the first is the one due first.
        if (found || vb::Trim(d.DocumentNumber) != number) return;
        if (payment && d.PaymentNumber != payment) return;
        // The keyed layout shows the document's original amount as its balance, less what other
        // entries pay on it.
        receipts::ListedDocument keyed = d;
        keyed.Row = row;
        keyed.CurrentBalance = f.original.value().toDecimal();
        keyed.PendingBalance = keyed.CurrentBalance - f.pendingPayments.value().toDecimal();
        keyed.DiscountAvailable = f.observedDiscount.value().toDecimal().abs();
        keyed.Adjustment = f.adjustment.value().toDecimal();
        keyed.PendingPayments = f.pendingPayments.value().toDecimal();
        keyed.PendingDiscounts = f.pendingDiscounts.value().toDecimal();
        keyed.PendingAdjustments = f.pendingAdjustments.value().toDecimal();
        found = keyed;
    }});
    return found;
}

void frmVQ54::Get_DocNumInfo()
{
    const QString wanted = vb::Trim(kqeFloat->text());
    controls::FlexGridModel& grid = msfgVQ->grid();
    // A row below the empty one takes the document there, not a row further down.
    const int row = std::clamp(grid.Row(), 1, ctl().documents().size() + 1);
    const std::optional<receipts::ListedDocument> found = keyedDocument(wanted, std::nullopt, row);
    // The row shows another document now: what was applied to the one it showed before goes.
    // A number that names no open document of the customer, and one the grid holds in another
    // row already (refused), are not taken: the row shows what it held (the empty row nothing).
    if (found) ctl().replaceDocument(*found);
    showAppliedDocuments();
    showFigures();
    showCommands();
}

void frmVQ54::Get_PaymentInfo(const QString& typed)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    const receipts::ListedDocument* listed = ctl().documents().at(row);
    // A row without a document takes no payment number: it shows nothing.
    if (!listed) {
        showDocumentRow(row);
        return;
    }
    const QString number = listed->DocumentNumber.trimmed();
    bool whole = false;
    const qlonglong payment = vb::Trim(typed).toLongLong(&whole);
    std::optional<receipts::ListedDocument> found;
    if (whole && std::optional<std::int64_t>(payment) == listed->PaymentNumber) return;
    if (whole) found = keyedDocument(number, payment, row);
    if (!found)
        ui::MsgBox(QStringLiteral("Document %1 has no open payment %2.").arg(number, vb::Trim(typed)),
                   ui::style::Exclamation, QStringLiteral("Warning - Invalid Entry"));
    // The row takes that payment's figures; refused, it shows the payment it held.
    else ctl().replaceDocument(*found);
    showAppliedDocuments();
    showFigures();
    showCommands();
}

}  // namespace vq::entry54

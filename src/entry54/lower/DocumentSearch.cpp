// A document keyed by its number into the grid (Select Mode off): looked for by the document
// search (receipts::Get_Invoices) and shown in the row it is keyed in, in the place of the
// document keyed there before; an empty row below the last one takes the next document.

#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"

#include <algorithm>

namespace vq::entry54 {

using namespace lower;

void frmVQ54::Get_DocNumInfo()
{
    const QString wanted = vb::Trim(kqeFloat->text());
    controls::FlexGridModel& grid = msfgVQ->grid();
    // A row below the empty one takes the document there, not a row further down.
    const int row = std::clamp(grid.Row(), 1, ctl().documents().size() + 1);
    receipts::DocumentSearch search = documentSearch();
    search.documentNumber = wanted;
    std::optional<receipts::ListedDocument> found;
    receipts::Get_Invoices(entry(), search, {{}, [&](const receipts::SearchFields& f, const receipts::ListedDocument& d) {
        if (vb::Trim(d.DocumentNumber) != wanted) return;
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
    if (!found) return;
    // The row shows another document now: what was applied to the one it showed before goes.
    ctl().replaceDocument(*found);
    showAppliedDocuments();
    showFigures();
    showCommands();
}

}  // namespace vq::entry54

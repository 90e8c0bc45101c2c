// A document keyed by its number into the grid (Select Mode off): looked for by the document
// search (receipts::Get_Invoices) and shown in the row it is keyed in, in the place of the
// document keyed there before and with the amounts keyed for it; an empty row below the last one
// takes the next document. A number alone takes the document's first open payment that no other
// row holds and that other entries do not pay off already; a payment number typed in the row, or
// picked in the finder with the number, takes that payment with its own figures. The figures are the search's own: what is left of a
// document is its pending balance, as the Select Mode listing and the ERP have it.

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

namespace {

const QString kInvalidEntry = QStringLiteral("Warning - Invalid Entry");

}  // namespace

std::vector<receipts::ListedDocument> frmVQ54::keyedPayments(const QString& number,
                                                             const std::optional<std::int64_t>& payment, int row)
{
    receipts::DocumentSearch search = documentSearch();
    search.documentNumber = number;
    std::vector<receipts::ListedDocument> found;
    receipts::Get_Invoices(entry(), search, {{}, [&](const receipts::SearchFields& f, const receipts::ListedDocument& d) {
        // The search lists the document's open payments in order: the first is the one due first.
        if (vb::Trim(d.DocumentNumber) != number) return;
        if (payment && d.PaymentNumber != payment) return;
        receipts::ListedDocument keyed = d;
        keyed.Row = row;
        keyed.CurrentBalance = f.due.value().toDecimal();
        keyed.DiscountAvailable = f.observedDiscount.value().toDecimal().abs();
        keyed.Adjustment = f.adjustment.value().toDecimal();
        keyed.PendingPayments = f.pendingPayments.value().toDecimal();
        keyed.PendingDiscounts = f.pendingDiscounts.value().toDecimal();
        keyed.PendingAdjustments = f.pendingAdjustments.value().toDecimal();
        found.push_back(keyed);
    }});
    return found;
}

bool frmVQ54::Get_DocNumInfo(const std::optional<std::int64_t>& payment)
{
    const QString wanted = vb::Trim(kqeFloat->text());
    controls::FlexGridModel& grid = msfgVQ->grid();
    // A row below the empty one takes the document there, not a row further down.
    const int row = std::clamp(grid.Row(), 1, ctl().documents().size() + 1);
    const std::vector<receipts::ListedDocument> payments = keyedPayments(wanted, payment, row);
    // The payments another row holds already.
    const auto heldElsewhere = [&](const receipts::ListedDocument& scheduled) {
        return std::any_of(ctl().documents().begin(), ctl().documents().end(), [&](const receipts::ListedDocument& d) {
            return d.Row != row && d.PaymentNumber == scheduled.PaymentNumber && d.DocumentNumber.trimmed() == wanted;
        });
    };
    const auto first = [&](const auto& which) {
        const auto at = std::find_if(payments.begin(), payments.end(), which);
        return at == payments.end() ? nullptr : &*at;
    };
    // The first payment of it no other row holds that has something left to pay (other entries
    // may pay the first ones off); failing that, the first, which the controller refuses naming
    // the row that holds it.
    const receipts::ListedDocument* taken =
        first([&](const receipts::ListedDocument& p) { return !heldElsewhere(p) && !p.PendingBalance.isZero(); });
    QString refusal;
    if (payments.empty() && payment)
        refusal = QStringLiteral("Document %1 has no open payment %2.").arg(wanted).arg(*payment);
    else if (payments.empty())
        refusal = QStringLiteral("%1 is not an open document of customer %2.\r\nType the number of one of the customer's "
                                 "open documents, or pick it with the finder.")
                      .arg(wanted, vb::Trim(entry().customer.strCustID));
    // The payment picked is the one taken.
    else if (payment)
        taken = &payments.front();
    else if (!taken && first([&](const receipts::ListedDocument& p) { return !heldElsewhere(p); }))
        refusal = QStringLiteral("Document %1 has nothing left to pay: other entries pay off each of its open payments.")
                      .arg(wanted);
    bool kept = false;
    if (!refusal.isEmpty()) ui::MsgBox(refusal, ui::style::Exclamation, kInvalidEntry);
    // The row shows another document now, with the amounts keyed for the one it showed before.
    // One the grid holds in another row already is refused, told.
    else kept = ctl().replaceDocument(taken ? *taken : payments.front());
    showAppliedDocuments();
    showFigures();
    showCommands();
    if (kept) return true;
    // Refused, the row shows what it holds. A number that names no document to take stays in
    // the editor, to be corrected; a document another row holds (or the receipt claims) is shown
    // as the row holds it, the box having said where it is.
    kqeFloat->setText(refusal.isEmpty() ? grid.TextMatrix(row, keyedcol::DocumentNumber) : wanted);
    core::Select_Text(*kqeFloat);
    if (kqeFloat->isVisible()) kqeFloat->setFocus();
    return refusal.isEmpty();
}

bool frmVQ54::Get_PaymentInfo(const QString& typed)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    const receipts::ListedDocument* listed = ctl().documents().at(row);
    // A row without a document takes no payment number: it shows nothing.
    if (!listed) {
        showDocumentRow(row);
        return true;
    }
    const QString number = listed->DocumentNumber.trimmed();
    bool whole = false;
    const qlonglong payment = vb::Trim(typed).toLongLong(&whole);
    if (whole && std::optional<std::int64_t>(payment) == listed->PaymentNumber) return true;
    const std::vector<receipts::ListedDocument> found =
        whole ? keyedPayments(number, payment, row) : std::vector<receipts::ListedDocument>{};
    bool kept = false;
    if (found.empty())
        ui::MsgBox(QStringLiteral("Document %1 has no open payment %2.").arg(number, vb::Trim(typed)),
                   ui::style::Exclamation, kInvalidEntry);
    // The row takes that payment's figures and keeps the amounts typed for it; refused, it shows
    // the payment it held.
    else kept = ctl().replaceDocument(found.front());
    showAppliedDocuments();
    showFigures();
    showCommands();
    if (kept) return true;
    // A payment the document has not stays in the editor, to be corrected; one another row holds
    // is shown as the row holds it, the box having said where it is.
    kqeFloat->setText(found.empty() ? vb::Trim(typed) : grid.TextMatrix(row, keyedcol::PaymentNumber));
    core::Select_Text(*kqeFloat);
    if (kqeFloat->isVisible()) kqeFloat->setFocus();
    return !found.empty();
}

}  // namespace vq::entry54

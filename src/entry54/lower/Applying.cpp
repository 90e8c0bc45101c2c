// Applying a receipt to the documents of the grid: the double-click toggle, applying and taking
// back one document, and the receipt's unapplied amount. What is applied lives in the entry's
// applications (entrycontrol/Applications.h); the grid's cells and the labels show it.

#include "core/Globals.h"
#include "core/lookups/ErpAccess.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "receipts/General.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

// Connects the Receipt grid to the entry's applications. listedDocument reads a row's cells into a
// ListedDocument. The double-click toggles a row between applied and not through Apply_Document
// and Unapply_Document. Each change ends in showUnapplied, which refreshes the unapplied labels
// from the entry. The entry, not the grid, holds what is applied; the applied, discount, net
// balance and Apply cells are rewritten from it after each call, and the foreign-currency flag
// goes into every entry computation.
bool frmVQ54::Is_ForeignCurrency() const
{
    if (!core::vqSession || entry().customer.strCustCurrency == batchCurrency()) return false;
    return core::vqSession->company().multicurrency;
}

entrycontrol::ListedDocument frmVQ54::listedDocument(int row) const
{
    const controls::FlexGridModel& grid = msfgVQ->grid();
    entrycontrol::ListedDocument d;
    d.Row = row;
    // A blank payment-number cell gives no number; otherwise its value is rounded half-even to a
    // whole number.
    const auto paymentNumber = [&](int col) -> std::optional<std::int64_t> {
        const QString text = vb::Trim(grid.TextMatrix(row, col));
        if (text.isEmpty()) return std::nullopt;
        return vb::Val(text).toInt64(Rounding::HalfEven);
    };
    // Select Mode shows the pending balance in its own column; keyed mode derives it from two
    // columns.
    if (chkMode->isChecked()) {
        d.DocumentNumber = vb::Trim(grid.TextMatrix(row, selectcol::DocumentNumber));
        d.PaymentNumber = paymentNumber(selectcol::PaymentNumber);
        d.PendingBalance = amountOf(grid.TextMatrix(row, selectcol::PendingBalance));
        d.DiscountAvailable = amountOf(grid.TextMatrix(row, selectcol::DiscountAvailable));
        d.ApplyText = grid.TextMatrix(row, selectcol::Apply);
    } else {
        d.DocumentNumber = vb::Trim(grid.TextMatrix(row, keyedcol::DocumentNumber));
        d.PaymentNumber = paymentNumber(keyedcol::PaymentNumber);
        // For example, current balance 500.00 less pending payment 120.00 gives 380.00.
        d.PendingBalance = amountOf(grid.TextMatrix(row, keyedcol::CurrentBalance)) -
                           amountOf(grid.TextMatrix(row, keyedcol::PendingPayment));
        d.DiscountAvailable = amountOf(grid.TextMatrix(row, keyedcol::DiscountAvailable)).abs();
    }
    return d;
}

void frmVQ54::showUnapplied()
{
    const bool foreign = Is_ForeignCurrency();
    // A foreign entry with no exchange rate leaves both labels as they were.
    if (foreign && entry().customer.sngExchangeRate.isZero()) return;
    lblUnapplied->setText(money(entry().unapplied(foreign)));
    if (foreign) lblCustUnapplied->setText(money(entry().unappliedInCustomerCurrency(true)));
}

void frmVQ54::msfgVQ_DblClick()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    // Nothing happens while busy or while the grid is greyed; otherwise the floating editor is
    // hidden first.
    if (m_bolBusy || Grid_IsGrey()) return;
    const int row = grid.Row();
    Hide_FloatEdit();
    try {
        if (m_intTransType == Receipt) {
            // Only column 0 in Select Mode toggles an application.
            if (!chkMode->isChecked() || grid.Col() != 0) return;
            // Only a row that shows a document is applied.
            if (row < 1 || vb::Trim(grid.TextMatrix(row, selectcol::DocumentNumber)).isEmpty()) return;
            // Any Apply text other than "Yes", such as "No" or blank, counts as not applied.
            if (grid.TextMatrix(row, selectcol::Apply) != QStringLiteral("Yes")) {
                if (!Has_AmountToApply(row)) return;
                // With nothing left unapplied the row is refused with a warning and nothing is
                // recorded.
                if (amountOf(lblUnapplied->text()) <= Decimal(0)) {
                    ui::MsgBox(QStringLiteral("The unapplied amount must be greater than $0.00."), ui::style::OKOnly,
                               QStringLiteral("Warning - Invalid Entry"));
                    return;
                }
                Record_Application(row);
            } else {
                Unapply_Document(row);
            }
            showCommands();
        } else if (m_intTransType == Prepayment) {
            keyed();
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.msfgVQ_DblClick"));
    }
}

bool frmVQ54::Has_AmountToApply(int row) const { return entrycontrol::hasAmountToApply(listedDocument(row)); }

void frmVQ54::Record_Application(int row) { Apply_Document(row); }

void frmVQ54::Apply_Document(std::int32_t row)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    grid.setRow(row);
    // An empty result means nothing was applied, and the row keeps what it showed.
    const auto applied = entrycontrol::applyDocument(entry(), listedDocument(row), Is_ForeignCurrency());
    if (!applied) return;
    // The row shows what Save stores: the payment, the discount taken and what is left.
    grid.setTextMatrix(row, selectcol::AppliedAmount, money(applied->Payment));
    grid.setTextMatrix(row, selectcol::DiscountTaken, money(applied->Discount));
    grid.setTextMatrix(row, selectcol::NetBalance, money(entrycontrol::netBalance(*applied)));
    showUnapplied();
    // Column 0 and the highlight show the row as selected, without a focus rectangle.
    grid.setCol(0);
    grid.setTextMatrix(row, selectcol::Apply, QStringLiteral("Yes"));
    grid.setHighLight(1);
    grid.setFocusRect(0);
}

void frmVQ54::Unapply_Document(std::int32_t row)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    grid.setRow(row);
    // Read before the cell is zeroed, so a row the entry does not hold can add it back to its net
    // balance.
    const Decimal shownApplied = amountOf(grid.TextMatrix(row, selectcol::AppliedAmount));
    const auto taken = entrycontrol::unapplyDocument(entry(), row);
    grid.setTextMatrix(row, selectcol::AppliedAmount, QStringLiteral("0.00"));
    // A row the entry does not apply (the process showed it applied) gets back what it showed.
    if (taken) {
        grid.setTextMatrix(row, selectcol::DiscountTaken, QStringLiteral("0.00"));
        grid.setTextMatrix(row, selectcol::NetBalance, money(taken->PendingBalance));
    } else {
        // For example, a row showing 50.00 applied and 30.00 net ends with 80.00 net and "No" in
        // Apply.
        grid.setTextMatrix(row, selectcol::NetBalance,
                           money(shownApplied + amountOf(grid.TextMatrix(row, selectcol::NetBalance))));
    }
    showUnapplied();
    // A row the entry held gets back the Apply text it had before it was applied.
    grid.setTextMatrix(row, selectcol::Apply, taken ? taken->OldText : QStringLiteral("No"));
}

void frmVQ54::Drop_Applications()
{
    // With no applications, neither the labels nor the commands are refreshed.
    if (entry().applications.empty()) return;
    Forget_Applications();
    showUnapplied();
    showCommands();
}

void frmVQ54::Forget_Applications() { entry().applications.clear(); }

void frmVQ54::Record_AppliedAmount(int row, const QString& amount)
{
    const controls::FlexGridModel& grid = msfgVQ->grid();
    // A row outside the grid, or one without a document number, records a payment of 0.
    const bool showsDocument = row >= 1 && row < grid.Rows() &&
                               !vb::Trim(grid.TextMatrix(row, keyedcol::DocumentNumber)).isEmpty();
    entrycontrol::keepPayment(entry(), listedDocument(row), showsDocument ? amountOf(amount) : Decimal());
}

void frmVQ54::Recalc_Unapplied() { showUnapplied(); }

QString frmVQ54::Return_RemainingAmount(std::int32_t kind)
{
    // A receipt's remaining amount comes from the entry's applications, not from the labels.
    if (kind == Receipt) return money(entry().unapplied(Is_ForeignCurrency()));
    Decimal carried;
    if (kind == MiscReceipt) carried = amountOf(lblDistribution->text());
    // A misc. receipt also carries the distribution label; other kinds carry 0. For example,
    // amount 200.00, previous amount 50.00 and a label of 25.00 give "175.00".
    return money(amountOf(kqeAmount->text()) - m_dblPrevAmount + carried);
}

}  // namespace vq::entry54

// Committing the floating editor's text into the cell being left: amounts and discounts applied
// to a receipt's documents, and the code, account and amount of a distribution line.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/AccountLookups.h"
#include "core/lookups/TaxLookups.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/DistributionLines.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

namespace {

// The columns one Receipt layout commits: the applied amount and the discount with the cells
// they change.
struct ReceiptColumns {
    int applied, discountTaken, discountAvailable, netBalance, currentBalance, pendingPayment;
};
constexpr ReceiptColumns kSelectColumns{selectcol::AppliedAmount,  selectcol::DiscountTaken,  selectcol::DiscountAvailable,
                                        selectcol::NetBalance,     selectcol::CurrentBalance, selectcol::PendingPayment};
constexpr ReceiptColumns kKeyedColumns{keyedcol::AppliedAmount, keyedcol::DiscountTaken,  keyedcol::DiscountAvailable,
                                       keyedcol::NetBalance,    keyedcol::CurrentBalance, keyedcol::PendingPayment};

}  // namespace

void DocumentArea::msfgVQ_LeaveCell()
{
    // A line being deleted commits nothing: the editor still holds the deleted line's text while
    // the rows below it move up.
    if (w_.m_bolBusy || m_bolDeletingLine || w_.Grid_IsGrey()) return;
    try {
        if (w_.m_intTransType == Receipt) Commit_ReceiptCell();
        else if (w_.m_intTransType == MiscReceipt) Commit_LineCell();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.msfgVQ_LeaveCell"));
    }
}

void DocumentArea::Commit_ReceiptCell()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    const int col = grid.Col();
    if (row < 1) return;
    const bool select = chkMode->isChecked();
    const ReceiptColumns& c = select ? kSelectColumns : kKeyedColumns;
    const auto value = [&](int column) { return amountOf(grid.TextMatrix(row, column)); };
    const auto resetBack = [&] { grid.setCellBackColor(controls::syscolor::WindowBackground); };
    QString typed = kqeFloat->text();
    if (typed.isEmpty()) typed = QStringLiteral("0.00");

    if (select && (grid.TextMatrix(row, selectcol::Apply) != QStringLiteral("Yes") ||
                   (col != c.applied && col != c.discountTaken))) {
        resetBack();
        return;
    }
    if (!select && (col == keyedcol::DocumentNumber || col == keyedcol::PaymentNumber)) {
        grid.setTextMatrix(row, col, kqeFloat->text());
        return;
    }
    if (col == c.applied) {
        grid.setTextMatrix(row, col, moneyText(typed));
        if (select) {
            grid.setTextMatrix(row, c.netBalance,
                               money(value(c.currentBalance) - value(c.applied) - value(c.pendingPayment)));
            entrycontrol::keepPayment(entry(), w_.listedDocument(row), value(c.applied));
            w_.Recalc_Unapplied();
            m_bolSkipEnterCol0 = true;
        } else {
            if (!grid.TextMatrix(row, c.currentBalance).isEmpty() && !grid.TextMatrix(row, c.pendingPayment).isEmpty())
                grid.setTextMatrix(row, c.netBalance,
                                   money(value(c.currentBalance) - value(c.applied) - value(c.pendingPayment)));
            // The document keyed by its number is applied with this amount when the receipt is
            // saved.
            w_.Record_AppliedAmount(row, grid.TextMatrix(row, col));
            w_.Recalc_Unapplied();
        }
        return;
    }
    if (col == c.discountTaken) {
        // The discount the row offered, before the commit rewrites it.
        const Decimal offered = value(c.discountAvailable).abs();
        grid.setTextMatrix(row, col, moneyText(typed));
        // The discount the row shows is the one Save stores, zero included.
        entrycontrol::keepDiscount(entry(), row, amountOf(typed));
        if (typed == QStringLiteral("0.00")) return;
        const Decimal discount = amountOf(typed);
        if (discount > offered) {
            ui::MsgBox(QStringLiteral("The discount amount you entered exceeds the discount remaining for this invoice."),
                       ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Warning - Discount Exceeded"));
        }
        grid.setTextMatrix(row, c.discountAvailable, money(-discount));
        grid.setTextMatrix(row, c.netBalance,
                           money(value(c.discountAvailable) +
                                 (value(c.currentBalance) - value(c.applied) - value(c.pendingPayment))));
        return;
    }
    resetBack();
}

void DocumentArea::Commit_LineCell()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    const int col = grid.Col();
    const QString typed = kqeFloat->text();
    const bool typedSomething = !vb::Trim(typed).isEmpty();
    // Every distribution commit validates an edit once.
    struct ClearChanged {
        bool& flag;
        ~ClearChanged() { flag = false; }
    } clearAtEnd{w_.m_bolTextChanged};
    if (row < 1) return;
    const auto returnHere = [&] {
        m_bolReturnToCol = true;
        m_intReturnCol = std::int16_t(col);
    };

    switch (col) {
    case linecol::DistCode:
        if (!typedSomething || !w_.m_bolTextChanged) return;
        if (!core::Valid_DistCode(typed)) {
            returnHere();
            return;
        }
        grid.setTextMatrix(row, col, vb::Trim(typed));
        grid.setTextMatrix(row, linecol::Description, core::Return_DistCodeDesc(grid.TextMatrix(row, col)));
        grid.setTextMatrix(row, linecol::Account, core::Return_RevenueAccount(grid.TextMatrix(row, col)));
        break;
    case linecol::Account:
        if (!typedSomething) {
            grid.setTextMatrix(row, linecol::AccountDesc, QString());
            return;
        }
        // An account left unchanged is checked again, but only a fresh edit brings the editor back.
        if (!core::Valid_GLAccount(typed)) {
            grid.setTextMatrix(row, linecol::AccountDesc, QString());
            if (w_.m_bolTextChanged) returnHere();
            return;
        }
        grid.setTextMatrix(row, col, vb::Trim(typed));
        grid.setTextMatrix(row, linecol::Account, core::Return_FormattedGLAccount(grid.TextMatrix(row, col)));
        break;
    case linecol::Amount: {
        if (!typedSomething || !w_.m_bolTextChanged) return;
        QString amount = moneyText(typed);
        kqeFloat->setText(amount);
        if (!Check_DistributionTotal(amount)) {
            entryparts::refuseLineAmount();
            grid.setTextMatrix(row, col, QStringLiteral("0"));
            // The refused amount does not count among the lines' amounts.
            entryparts::keepLineAmount(entry(), row, Decimal());
            Update_Undistributed();
            returnHere();
            return;
        }
        grid.setTextMatrix(row, col, amount);
        Decimal base;
        for (int line = 1; line <= entry().lineCount && line < grid.Rows(); ++line)
            base += amountOf(grid.TextMatrix(line, linecol::Amount));
        entry().taxBase = base;
        if (!vb::Trim(w_.kqeTaxGroup->text()).isEmpty()) w_.lblTotTax->setText(Return_TaxTotal(false).toFixed(2));
        Update_Undistributed();
        return;
    }
    default: grid.setCellBackColor(controls::syscolor::WindowBackground); return;
    }
    // A valid code or account: the account's description follows the row's account.
    const QString account = grid.TextMatrix(row, linecol::Account);
    grid.setTextMatrix(row, linecol::AccountDesc, account.isEmpty() ? QString() : core::Return_AccountDesc(account));
}

Decimal DocumentArea::Return_TaxTotal(bool perLine)
{
    // t keeps whole cents after every step.
    const auto addTax = [](Decimal& total, const Decimal& rate, const Decimal& base) {
        total = amountOf(money(total + rate.multiply(base, 7, Rounding::HalfAwayFromZero)));
    };
    Decimal total;
    if (perLine) {
        const controls::FlexGridModel& grid = msfgVQ->grid();
        for (int line = 1; line <= entry().lineCount && line < grid.Rows(); ++line) {
            const Decimal amount = amountOf(grid.TextMatrix(line, linecol::Amount));
            for (int n = 1; n <= entry().taxAuthorityCount && n <= core::TaxAuthorityArray::Size; ++n)
                addTax(total, core::Return_TaxRate(entry().taxAuthorities[n]), amount);
        }
    } else {
        for (int n = 1; n <= core::TaxAuthorityArray::Size; ++n)
            addTax(total, core::Return_TaxRate(entry().taxAuthorities[n]), entry().taxBase);
    }
    return total;
}

}  // namespace vq::entry54

// Committing the floating editor's text into the entry as its cell is left: the payment and the
// discount applied to a receipt's document (through the controller), the document keyed by its
// number, and the code, account, amount, description and reference of a distribution line. The
// cells then show what the entry holds.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/AccountLookups.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/DistributionLines.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QScopedValueRollback>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

void DocumentArea::msfgVQ_LeaveCell() { commitCell(chkMode->isChecked()); }

void DocumentArea::commitCell(bool selectMode)
{
    // A line being deleted commits nothing: the editor still holds the deleted line's text while
    // the rows below it move up.
    if (w_.m_bolBusy || m_bolDeletingLine || w_.Grid_IsGrey()) return;
    try {
        if (w_.transType() == Receipt) Commit_ReceiptCell(selectMode);
        else if (w_.transType() == MiscReceipt) Commit_LineCell();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.msfgVQ_LeaveCell"));
    }
}

void DocumentArea::Commit_ReceiptCell(bool select)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    const int col = grid.Col();
    if (row < 1) return;
    const entryparts::FigureColumns c =
        entryparts::figureColumns(select ? entryparts::DocumentLayout::ListedDocuments : entryparts::DocumentLayout::KeyedDocuments);
    const auto resetBack = [&] { grid.setCellBackColor(controls::syscolor::WindowBackground); };
    const QString typed = kqeFloat->text();

    // No editor over the cell, and nothing in it (hidden, it lets go of its text): nothing was
    // typed to take.
    if (kqeFloat->isHidden() && typed.isEmpty()) {
        resetBack();
        return;
    }
    // In Select Mode only an applied row's payment and discount are keyed.
    if (select && (!entry().applicationAt(row) || (col != c.applied && col != c.discountTaken))) {
        resetBack();
        return;
    }
    if (!select && col == keyedcol::DocumentNumber) {
        const QString number = vb::Trim(typed);
        const receipts::ListedDocument* listed = ctl().documents().at(row);
        if (number.isEmpty()) documentNumberEmptied(row);
        // A document number keyed is looked for as the finder's pick is.
        else if (!listed || listed->DocumentNumber.trimmed() != number) takeDocumentNumber(row, number, std::nullopt);
        // The number the row holds.
        else {
            m_refusedCell.reset();
            w_.showAppliedDocuments();
        }
        return;
    }
    if (!select && col == keyedcol::PaymentNumber) {
        const receipts::ListedDocument* listed = ctl().documents().at(row);
        // Emptied, or in a row without a document, the cell shows what the row holds again.
        if (vb::Trim(typed).isEmpty() || !listed) {
            m_refusedCell.reset();
            w_.showAppliedDocuments();
            kqeFloat->setText(grid.TextMatrix(row, col));
            return;
        }
        grid.setTextMatrix(row, col, typed);
        if (w_.Get_PaymentInfo(typed)) m_refusedCell.reset();
        else holdRefused(RefusedCell{row, col, vb::Trim(typed)});
        return;
    }
    if (col != c.applied && col != c.discountTaken) {
        resetBack();
        return;
    }
    // An empty cell is nothing; what the editor could not read it did not let go of.
    const Decimal amount = core::readAmount(typed).value_or(Decimal());
    grid.setTextMatrix(row, col, money(amount));
    if (col == c.applied) {
        ctl().keepPayment(row, amount);
        if (select) m_bolSkipEnterCol0 = true;
    } else {
        // More than the document offers is refused (told), and the discount stays: the editor
        // holds it again, so that the next commit (a click, Save) does not bring the refused one
        // back.
        if (!ctl().keepDiscount(row, amount)) {
            const core::ApplyAmountRecord* applied = entry().applicationAt(row);
            kqeFloat->setText(money(applied ? applied->Discount : Decimal()));
        }
    }
    w_.showDocumentRow(row);
    w_.showFigures();
    w_.showCommands();
}

void DocumentArea::takeDocumentNumber(int row, const QString& number, const std::optional<std::int64_t>& payment)
{
    kqeFloat->setText(number);
    if (w_.Get_DocNumInfo(payment)) m_refusedCell.reset();
    else holdRefused(RefusedCell{row, keyedcol::DocumentNumber, number});
}

void DocumentArea::holdRefused(const RefusedCell& cell)
{
    if (m_takingForCommand) {
        m_refusedCell = cell;
        return;
    }
    // Left for another cell (or for another control), the cell shows what the row holds again:
    // the box said why the number was not taken.
    m_refusedCell.reset();
    kqeFloat->setText(msfgVQ->grid().TextMatrix(cell.row, cell.col));
}

void DocumentArea::documentNumberEmptied(int row)
{
    m_refusedCell.reset();
    const bool takenOut = ctl().documents().at(row) && ctl().takeDocumentOut(row);
    w_.showAppliedDocuments();
    if (takenOut) {
        w_.showFigures();
        w_.showCommands();
    }
    // The editor shows what the cell holds now.
    kqeFloat->setText(msfgVQ->grid().TextMatrix(row, keyedcol::DocumentNumber));
}

bool DocumentArea::cellEditPending() const
{
    return m_refusedCell && w_.transType() == Receipt && !chkMode->isChecked() && entry().isNew() &&
           m_refusedCell->row < msfgVQ->grid().Rows();
}

void DocumentArea::returnToRefusedCell()
{
    if (!cellEditPending()) return;
    const RefusedCell cell = *m_refusedCell;
    controls::FlexGridModel& grid = msfgVQ->grid();
    const bool moved = grid.Row() != cell.row || grid.Col() != cell.col;
    if (moved) {
        const QScopedValueRollback<bool> busy(w_.m_bolBusy, true);
        grid.setRow(cell.row);
        grid.setCol(cell.col);
    }
    if (moved || kqeFloat->isHidden()) {
        kqeFloat->setEditType(cell.col == keyedcol::PaymentNumber ? 1 : 0);
        kqeFloat->setAlignmentCode(0);
        if (cell.col == keyedcol::DocumentNumber) core::Position_EditBoxFinder(*msfgVQ, *kqeFloat, *picFloat);
        else core::Position_EditBox(*msfgVQ, *kqeFloat);
        kqeFloat->setText(cell.text);
    }
    core::Select_Text(*kqeFloat);
    if (kqeFloat->isVisible()) kqeFloat->setFocus();
}

bool DocumentArea::takeCellBeingEdited()
{
    const auto boxesBefore = ui::boxesShown();
    const QScopedValueRollback<bool> command(m_takingForCommand, true);
    returnToRefusedCell();
    msfgVQ_LeaveCell();
    return ui::boxesShown() == boxesBefore;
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
    // A code or account refused (told in a box): the row and the editor show what the line holds,
    // so that nothing on screen differs from what Save stores.
    const auto refused = [&] {
        if (row <= entry().lineCount) w_.showLine(row);
        else grid.setTextMatrix(row, col, QString());
        kqeFloat->setText(grid.TextMatrix(row, col));
    };
    using entryparts::LineField;
    const auto keep = [&](LineField field, const QString& text) { entryparts::keepLineText(entry(), row, field, text); };

    switch (col) {
    case linecol::DistCode: {
        if (!typedSomething || !w_.m_bolTextChanged) return;
        if (!core::Valid_DistCode(typed)) {
            refused();
            returnHere();
            return;
        }
        const QString code = vb::Trim(typed);
        entryparts::keepLineCode(entry(), row, code, core::Return_RevenueAccount(code));
        w_.showLine(row);
        return;
    }
    case linecol::Account: {
        if (!typedSomething) {
            grid.setTextMatrix(row, linecol::AccountDesc, QString());
            return;
        }
        // An account left unchanged is checked again, but only a fresh edit brings the editor back.
        if (!core::Valid_GLAccount(typed)) {
            refused();
            if (w_.m_bolTextChanged) returnHere();
            return;
        }
        entryparts::keepLineAccount(entry(), row, core::Return_FormattedGLAccount(vb::Trim(typed)));
        w_.showLine(row);
        return;
    }
    case linecol::Amount: {
        // An emptied cell is an amount of 0; a refused amount counts 0 and is typed again.
        if (!w_.m_bolTextChanged) return;
        const bool kept = entryparts::takeLineAmount(entry(), row, typed);
        const QString shown = money(entry().lines[std::size_t(row)].Amount);
        kqeFloat->setText(shown);
        grid.setTextMatrix(row, col, kept ? shown : QStringLiteral("0"));
        w_.recomputeTaxTotal();
        Update_Undistributed();
        if (!kept) returnHere();
        return;
    }
    case linecol::Description:
        if (w_.m_bolTextChanged) keep(LineField::Description, vb::Trim(typed));
        break;
    case linecol::Reference:
        if (w_.m_bolTextChanged) keep(LineField::Reference, vb::Trim(typed));
        break;
    default: break;
    }
    grid.setCellBackColor(controls::syscolor::WindowBackground);
}

}  // namespace vq::entry54

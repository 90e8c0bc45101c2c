// The document grid of a Receipt and a Prepayment: Go lists the customer's open documents, a
// double-click (or Enter) applies or takes back a document against the unapplied amount, a
// Prepayment picks its document; and the grid keyboard mode (the focus on the grid side), in
// which Tab walks in and out of the grid in the window's tab order.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "receipts/General.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {

// Receipt grid columns.
constexpr int kApplyCol = 0;
constexpr int kDocumentCol = 2;
constexpr int kPendingCol = 3;
constexpr int kAppliedCol = 4;
constexpr int kDiscountCol = 5;
constexpr int kDiscountTakenCol = 6;
constexpr int kNetCol = 8;
constexpr int kPaymentNumberCol = 19;
// Prepayment grid column.
constexpr int kPrepayDocumentCol = 0;

Decimal amountIn(const QString& text)
{
    QString t = text;
    return core::Return_Amount(t);
}

QString formatted(const Decimal& amount) { return core::Format_Decimals(amount, 2); }

}  // namespace

void frmVQ::twbGo_Click()
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    ui.msfgVQ->setEnabled(true);
    m_bolBusy = true;
    // A fresh listing: nothing of the previous one stays applied.
    clearAppliedDocuments();
    {
        // The rows are written as they are read.
        receipts::GridListing listing(grid, ui.cboTransType->currentIndex(), receipts::DocumentListLayout);
        receipts::Get_Invoices(entryRecord(), listing.sink());
        listing.finish();
    }
    grid.setRow(0);
    grid.setLeftCol(0);
    m_bolBusy = false;
    if (isVisible()) ui.twbGo->setFocus();
}

void frmVQ::msfgVQ_KeyDown(int& keyCode, int shift)
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    switch (keyCode) {
    case controls::key::Up:
    case controls::key::Down:
        // The grid moves the row itself; the column goes back to the first.
        grid.setCol(0);
        grid.setLeftCol(0);
        return;
    case controls::key::Tab:
        // A Misc. Receipt's lines are keyed cell by cell; any other Tab leaves the grid as it
        // stands for the next control (the grid does that itself).
        if (m_intTransType == MiscReceipt && core::tabToCell(grid, shift == controls::shift::Shift, entry().lineCount))
            keyCode = 0;
        return;
    default: return;  // Left and Right: the grid moves one column, never out of it
    }
}

void frmVQ::msfgVQ_GotFocus()
{
    enterGridMode(false);
    if (m_intTransType != MiscReceipt) ui.msfgVQ->grid().setHighLight(1);
    // Tabbed into from the caption row, the grid starts on its first cell; tabbed into again, it
    // shows the cell it was left on (a distribution line's with its editor).
    if (!gridTabWatch_ || !gridTabWatch_->takeTabbedIn()) return;
    if (entryparts::startTabbedGrid(*ui.msfgVQ) && m_intTransType == MiscReceipt && ui.kqeFloat->isHidden())
        msfgVQ_EnterCell();
}

void frmVQ::msfgVQ_KeyPress(int& keyAscii)
{
    if (entryparts::keyActsAsDoubleClick(m_intTransType, keyAscii)) msfgVQ_DblClick();
}

void frmVQ::msfgVQ_EnterCell()
{
    if (m_bolBusy || !currentEntryIsNew()) return;
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    Hide_FloatEdit();
    if (grid.Row() == 0) {
        grid.setHighLight(0);
        return;
    }
    if (m_intTransType == MiscReceipt) Enter_LineCell();
    else grid.setHighLight(1);
}

void frmVQ::msfgVQ_DblClick()
{
    if (m_bolBusy || !currentEntryIsNew()) return;
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    const int row = grid.Row();
    if (row < 1) return;
    if (m_intTransType == Receipt) {
        // Only the Apply column of a row that holds a document.
        if (grid.Col() != kApplyCol || vb::Trim(grid.TextMatrix(row, kDocumentCol)).isEmpty()) return;
        if (grid.TextMatrix(row, kApplyCol) != QLatin1String("Yes")) {
            if (!entrycontrol::hasAmountToApply(listedDocument(row))) return;
            if (vb::Val(ui.lblUnapplied->text()) <= 0) {
                ui::MsgBox(QStringLiteral("The unapplied amount must be greater than $0.00."), ui::style::OKOnly,
                           QStringLiteral("Warning - Invalid Entry"));
                return;
            }
            Apply_Document(row);
        } else if (entry().applicationAt(row)) {
            // A row the listing already showed as applied is not this receipt's to take back.
            Unapply_Document(row);
        }
        showCommands();
        return;
    }
    if (m_intTransType == Prepayment) {
        const QString amount = ui.kqeAmount->text();
        if (amount == QLatin1String("0.00") || amount.isEmpty()) return;
        // The document number, whichever column of its row was clicked.
        ui.txtPrePay->setText(vb::Trim(grid.TextMatrix(row, kPrepayDocumentCol)));
        keyed();
    }
}

entrycontrol::ListedDocument frmVQ::listedDocument(int row)
{
    const controls::FlexGridModel& grid = ui.msfgVQ->grid();
    entrycontrol::ListedDocument d;
    d.Row = row;
    d.DocumentNumber = vb::Trim(grid.TextMatrix(row, kDocumentCol));
    if (grid.Cols() > kPaymentNumberCol) {
        const QString payment = vb::Trim(grid.TextMatrix(row, kPaymentNumberCol));
        if (!payment.isEmpty()) d.PaymentNumber = vb::Val(payment).toInt64(Rounding::HalfEven);
    }
    d.PendingBalance = amountIn(grid.TextMatrix(row, kPendingCol));
    d.DiscountAvailable = amountIn(grid.TextMatrix(row, kDiscountCol));
    d.ApplyText = grid.TextMatrix(row, kApplyCol);
    return d;
}

void frmVQ::showUnapplied()
{
    const bool converts = ctl().convertsCurrency();
    ui.lblUnapplied->setText(formatted(entry().unapplied(converts)));
    if (converts) ui.lblCustUnapplied->setText(formatted(entry().unappliedInCustomerCurrency(true)));
}

void frmVQ::Apply_Document(int row)
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    grid.setRow(row);
    const auto applied = entrycontrol::applyDocument(entry(), listedDocument(row), ctl().convertsCurrency());
    if (!applied) return;
    // The row shows what Save stores: the payment, the discount taken and what is left.
    grid.setTextMatrix(row, kAppliedCol, formatted(applied->Payment));
    grid.setTextMatrix(row, kDiscountTakenCol, formatted(applied->Discount));
    grid.setTextMatrix(row, kNetCol, formatted(entrycontrol::netBalance(*applied)));
    showUnapplied();
    grid.setCol(kApplyCol);
    grid.setTextMatrix(row, kApplyCol, QStringLiteral("Yes"));
    grid.setHighLight(1);
    grid.setFocusRect(0);
}

void frmVQ::Unapply_Document(int row)
{
    controls::FlexGridModel& grid = ui.msfgVQ->grid();
    grid.setRow(row);
    const auto taken = entrycontrol::unapplyDocument(entry(), row);
    grid.setTextMatrix(row, kAppliedCol, QStringLiteral("0.00"));
    grid.setTextMatrix(row, kDiscountTakenCol, QStringLiteral("0.00"));
    if (taken) grid.setTextMatrix(row, kNetCol, formatted(taken->PendingBalance));
    showUnapplied();
    grid.setTextMatrix(row, kApplyCol, taken ? taken->OldText : QString());
}

void frmVQ::clearAppliedDocuments()
{
    const bool hadDocuments = !entry().applications.empty();
    entry().applications.clear();
    if (!hadDocuments) return;
    // Nothing is applied any more: the whole amount is unapplied again.
    ui.lblUnapplied->setText(ui.kqeAmount->text());
    showCommands();
}

QString frmVQ::Return_RemainingAmount(std::int16_t transType)
{
    const Decimal amount = amountIn(ui.kqeAmount->text());
    Decimal remainder;
    if (transType == Receipt) remainder = amountIn(ui.lblUnapplied->text());
    else if (transType == MiscReceipt) remainder = amountIn(ui.lblDistribution->text());
    return formatted(amount - m_dblPrevAmount + remainder);
}

// ---- Grid keyboard mode ------------------------------------------------------------------------

void frmVQ::enterGridMode(bool homeRow)
{
    m_bolKeyPreview = true;
    if (homeRow) ui.msfgVQ->grid().setRow(0);
}

void frmVQ::End_GridEdit()
{
    if (!m_bolKeyPreview) return;
    ui.msfgVQ->grid().setRow(0);
    m_bolKeyPreview = false;
}

void frmVQ::Hide_FloatEdit()
{
    ui.kqeFloat->hide();
    ui.picFloat->hide();
}

void frmVQ::connectGrid()
{
    using controls::ArrowButton;
    using controls::FlexGridModel;
    FlexGridModel& grid = ui.msfgVQ->grid();
    grid.setFixedCols(0);
    connect(ui.twbGo, &ArrowButton::Click, this, guarded(this, "twbGo_Click", &frmVQ::twbGo_Click));
    connect(ui.twbGo, &ArrowButton::GotFocus, this,
            guardedSlot(this, QStringLiteral("twbGo_GotFocus"), [this] { enterGridMode(false); }));

    connect(&grid, &FlexGridModel::DblClick, this, guarded(this, "msfgVQ_DblClick", &frmVQ::msfgVQ_DblClick));
    connect(&grid, &FlexGridModel::KeyPress, this, guarded(this, "msfgVQ_KeyPress", &frmVQ::msfgVQ_KeyPress));
    connect(&grid, &FlexGridModel::KeyDown, this, guarded(this, "msfgVQ_KeyDown", &frmVQ::msfgVQ_KeyDown));
    gridTabWatch_ = new entryparts::GridTabWatch(*ui.msfgVQ);
    connect(&grid, &FlexGridModel::GotFocus, this, guarded(this, "msfgVQ_GotFocus", &frmVQ::msfgVQ_GotFocus));
    connect(&grid, &FlexGridModel::EnterCell, this, guarded(this, "msfgVQ_EnterCell", &frmVQ::msfgVQ_EnterCell));
    connect(&grid, &FlexGridModel::LeaveCell, this, guarded(this, "msfgVQ_LeaveCell", &frmVQ::msfgVQ_LeaveCell));
    connect(&grid, &FlexGridModel::Scroll, this, guarded(this, "Hide_FloatEdit", &frmVQ::Hide_FloatEdit));
    connect(&grid, &FlexGridModel::MouseUp, this,
            guardedSlot(this, QStringLiteral("msfgVQ_MouseUp"), [this](int button, int, int, int) {
        if (button == 2) ui.mnuPopup->popup(QCursor::pos());
    }));
}

}  // namespace vq::entry

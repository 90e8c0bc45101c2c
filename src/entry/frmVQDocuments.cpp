// The document grid's keys and events in this window: a Prepayment's row picks the document it is
// applied to, the keys of a Receipt's and a Misc. Receipt's grid; and the grid keyboard mode (the
// focus on the grid side), in which Tab walks in and out of the grid in the window's tab order.
// Go, applying and taking back documents are the shared entry window's.

#include "entry/frmVQ.h"

#include "core/utilities/WindowUtilities.h"

#include <QCursor>
#include <QMenu>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

entryparts::DocumentLayout frmVQ::receiptLayout() const
{
    // A saved receipt's documents have a layout of their own.
    return currentEntryIsNew() ? entryparts::DocumentLayout::OpenDocuments : entryparts::DocumentLayout::AppliedDocuments;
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
        if (transType() == MiscReceipt && core::tabToCell(grid, shift == controls::shift::Shift, entry().lineCount))
            keyCode = 0;
        return;
    default: return;  // Left and Right: the grid moves one column, never out of it
    }
}

void frmVQ::msfgVQ_GotFocus()
{
    enterGridMode(false);
    if (transType() != MiscReceipt) ui.msfgVQ->grid().setHighLight(1);
    // Tabbed into from the caption row, the grid starts on its first cell; tabbed into again, it
    // shows the cell it was left on (a distribution line's with its editor).
    if (!gridTabWatch_ || !gridTabWatch_->takeTabbedIn()) return;
    if (entryparts::startTabbedGrid(*ui.msfgVQ) && transType() == MiscReceipt && ui.kqeFloat->isHidden())
        msfgVQ_EnterCell();
}

void frmVQ::msfgVQ_KeyPress(int& keyAscii)
{
    if (entryparts::keyActsAsDoubleClick(transType(), keyAscii)) msfgVQ_DblClick();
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
    if (transType() == MiscReceipt) Enter_LineCell();
    else grid.setHighLight(1);
}

void frmVQ::prepaymentRowChosen(int row)
{
    // The document a prepayment applies to, whichever column of its row was clicked; an entry
    // without an amount takes none.
    const receipts::ListedDocument* document = ctl().documents().at(row);
    if (!document || entry().receiptAmount.isZero()) return;
    entry().applyTo = document->DocumentNumber;
    ui.txtPrePay->setText(entry().applyTo);
    keyed();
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
    connect(ui.twbGo, &ArrowButton::Click, this, guarded(this, "twbGo_Click", &EntryWindow::twbGo_Click));
    connect(ui.twbGo, &ArrowButton::GotFocus, this,
            guardedSlot(this, QStringLiteral("twbGo_GotFocus"), [this] { enterGridMode(false); }));

    connect(&grid, &FlexGridModel::DblClick, this, guarded(this, "msfgVQ_DblClick", &EntryWindow::msfgVQ_DblClick));
    connect(&grid, &FlexGridModel::KeyPress, this, guarded(this, "msfgVQ_KeyPress", &frmVQ::msfgVQ_KeyPress));
    connect(&grid, &FlexGridModel::KeyDown, this, guarded(this, "msfgVQ_KeyDown", &frmVQ::msfgVQ_KeyDown));
    gridTabWatch_ = new entryparts::GridTabWatch(*ui.msfgVQ);
    connect(&grid, &FlexGridModel::GotFocus, this, guarded(this, "msfgVQ_GotFocus", &frmVQ::msfgVQ_GotFocus));
    connect(&grid, &FlexGridModel::EnterCell, this, guarded(this, "msfgVQ_EnterCell", &frmVQ::msfgVQ_EnterCell));
    entryparts::enterCurrentCellOnClick(*ui.msfgVQ, *ui.kqeFloat, guarded(this, "msfgVQ_EnterCell", &frmVQ::msfgVQ_EnterCell));
    connect(&grid, &FlexGridModel::LeaveCell, this, guarded(this, "msfgVQ_LeaveCell", &frmVQ::msfgVQ_LeaveCell));
    connect(&grid, &FlexGridModel::Scroll, this, guarded(this, "Hide_FloatEdit", &frmVQ::Hide_FloatEdit));
    connect(&grid, &FlexGridModel::MouseUp, this,
            guardedSlot(this, QStringLiteral("msfgVQ_MouseUp"), [this](int button, int, int, int) {
        if (button == 2) ui.mnuPopup->popup(QCursor::pos());
    }));
}

}  // namespace vq::entry

// The grid's floating editor: which cells take input for each transaction type, the editor laid
// over the current cell (with the finder button over the look-up cells), moving between cells
// from the keyboard, typing into the cell, and adding and deleting distribution lines.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/AccountLookups.h"
#include "core/utilities/WindowUtilities.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/DistributionLines.h"
#include "entryparts/GridTabbing.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"

#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <vector>
#include <QScopedValueRollback>

namespace vq::entry54 {

using namespace lower;
using controls::key::Down;
using controls::key::Left;
using controls::key::Right;
using controls::key::Tab;
using controls::key::Up;

namespace {

bool shiftTab(int shift) { return shift == controls::shift::Shift; }

}  // namespace

// ---- Entering a cell -----------------------------------------------------------------------------

void DocumentArea::msfgVQ_EnterCell()
{
    if (w_.m_bolBusy || !entry().isNew() || w_.Grid_IsGrey()) return;
    const QScopedValueRollback<bool> entering(m_bolEnteringCell, true);
    controls::FlexGridModel& grid = msfgVQ->grid();
    if (grid.Col() == 0 && m_bolSkipEnterCol0) {
        m_bolSkipEnterCol0 = false;
        return;
    }
    // A number the row refused keeps the editor on its cell until it is corrected or emptied.
    if (cellEditPending()) {
        returnToRefusedCell();
        return;
    }
    w_.Hide_FloatEdit();
    if (grid.Row() == 0) {
        grid.setHighLight(0);
        return;
    }
    const int row = grid.Row();
    const int col = grid.Col();
    // A cell without input is marked in the editor's colour; leaving it gives it back its own.
    const auto mark = [&] {
        grid.setCellBackColor(kEditColor);
        msfgVQ->setFocus();
    };
    const auto edit = [&](int editType, int alignment) {
        kqeFloat->setEditType(editType);
        kqeFloat->setAlignmentCode(alignment);
        core::Position_EditBox(*msfgVQ, *kqeFloat);
    };
    switch (w_.transType()) {
    case Receipt:
        kqeFloat->setText(grid.Text());
        if (grid.HighLight() == 1) grid.setHighLight(0);
        if (chkMode->isChecked()) {
            const bool applied = entry().applicationAt(row) != nullptr;
            if (applied && (col == selectcol::DiscountTaken || col == selectcol::AppliedAmount)) {
                edit(6, 1);
                core::Select_Text(*kqeFloat);
            } else {
                mark();
            }
            return;
        }
        switch (col) {
        case keyedcol::DocumentNumber:
            edit(0, 0);
            core::Position_EditBoxFinder(*msfgVQ, *kqeFloat, *picFloat);
            break;
        case keyedcol::PaymentNumber: edit(1, 0); break;
        case keyedcol::AppliedAmount:
        case keyedcol::DiscountTaken: edit(6, 1); break;
        default: mark(); return;
        }
        // The cell's text is selected: what is typed replaces it.
        core::Select_Text(*kqeFloat);
        return;
    case Prepayment:
    case UnappliedCash: grid.setHighLight(1); return;
    case MiscReceipt: w_.Enter_LineCell(); return;
    default: return;
    }
}

// ---- The grid's own keys -----------------------------------------------------------------------

void DocumentArea::msfgVQ_GotFocus()
{
    if (w_.transType() != MiscReceipt) w_.Check_CustomerNumber();
    w_.Begin_GridEdit();
    // Tabbed into from the caption row, the grid starts on its first cell; tabbed into again, it
    // shows the cell it was left on with its editor. (A click puts the cell where it lands.)
    if (!m_tabWatch || !m_tabWatch->takeTabbedIn() || m_bolEnteringCell) return;
    if (entryparts::startTabbedGrid(*msfgVQ) && kqeFloat->isHidden()) msfgVQ_EnterCell();
}

void DocumentArea::watchTabbing() { m_tabWatch = new entryparts::GridTabWatch(*msfgVQ); }

void DocumentArea::msfgVQ_KeyDown(int& KeyCode, int Shift)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int col = grid.Col();
    const int lastCol = grid.Cols() - 1;
    switch (KeyCode) {
    case Right:
        if (col < lastCol) grid.setCol(col + 1);
        KeyCode = 0;
        return;
    case Left:
        if (col > 0) grid.setCol(col - 1);
        KeyCode = 0;
        return;
    case Up:
    case Down:
        // The grid moves the row itself once this handler is done.
        grid.setCol(0);
        grid.setLeftCol(0);
        return;
    case Tab:
        // A Misc. Receipt's lines are keyed cell by cell; any other Tab leaves the grid as it
        // stands for the next control (the grid does that itself).
        if (w_.transType() == MiscReceipt && core::tabToCell(grid, shiftTab(Shift), entry().lineCount)) KeyCode = 0;
        return;
    default: return;
    }
}

void DocumentArea::msfgVQ_KeyPress(int& KeyAscii)
{
    if (entryparts::keyActsAsDoubleClick(w_.transType(), KeyAscii)) w_.msfgVQ_DblClick();
}

void frmVQ54::msfgVQ_Scroll() { m_documentArea.hideWhileScrolling(); }

// ---- The editor's keys -------------------------------------------------------------------------

void DocumentArea::kqeFloat_GotFocus()
{
    w_.Begin_GridEdit();
    w_.m_bolTextChanged = false;
}

void DocumentArea::kqeFloat_KeyDown(int& KeyCode, int Shift)
{
    w_.m_bolEditKeyDown = true;
    m_textAtKeyDown = kqeFloat->text();
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int col = grid.Col();
    // Up and Down move among the distribution lines, or among the documents keyed by their
    // numbers and the empty row below them.
    const bool keyedDocuments = w_.transType() == Receipt && !chkMode->isChecked();
    const int lines = keyedDocuments ? grid.Rows() - 2 : entry().lineCount;
    if (entryparts::keepsUnreadAmount(*kqeFloat, KeyCode)) return;
    if (entryparts::moveAmongLines(grid, lines, KeyCode)) return;
    switch (KeyCode) {
    case controls::key::F5:
        if (w_.transType() == MiscReceipt && (col == linecol::DistCode || col == linecol::Account)) picFloat_Click();
        return;
    case controls::key::Insert:
        if (w_.transType() == MiscReceipt) w_.m_bolLineKeyPending = true;
        return;
    case controls::key::Delete:
        // Over a distribution line Delete removes the whole line (on its release), not a character.
        if (w_.transType() == MiscReceipt) KeyCode = 0;
        return;
    case controls::key::Escape:
        KeyCode = 0;
        giveUpEdit();
        return;
    case Tab: break;
    default: return;
    }
    KeyCode = 0;
    // Tab moves on to the next cell that takes input (a distribution line's next cell, the
    // receipt row's next amount) and, past the last one, out of the grid.
    const bool back = shiftTab(Shift);
    if (w_.transType() == MiscReceipt ? core::tabToCell(grid, back, lines) : tabToInputCell(back)) return;
    // The cell keeps what was typed (committed now) and stays current; its editor comes back
    // when the grid gets the focus again.
    msfgVQ_LeaveCell();
    entryparts::tabOutOfEditor(*msfgVQ, *kqeFloat, *picFloat, back);
}

void DocumentArea::giveUpEdit()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    const int col = grid.Col();
    if (row < 1) return;
    if (w_.transType() == MiscReceipt) {
        if (row <= entry().lineCount) w_.showLine(row);
        else grid.setTextMatrix(row, col, QString());
        w_.m_bolTextChanged = false;
    } else if (w_.transType() == Receipt) {
        m_refusedCell.reset();
        if (chkMode->isChecked()) w_.showDocumentRow(row);
        else w_.showAppliedDocuments();
    } else {
        return;
    }
    kqeFloat->setText(grid.TextMatrix(row, col));
    core::Select_Text(*kqeFloat);
}

bool DocumentArea::tabToInputCell(bool back)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const std::vector<int> inputs = chkMode->isChecked()
                                        ? std::vector<int>{selectcol::AppliedAmount, selectcol::DiscountTaken}
                                        : std::vector<int>{keyedcol::DocumentNumber, keyedcol::PaymentNumber,
                                                           keyedcol::AppliedAmount, keyedcol::DiscountTaken};
    const int col = grid.Col();
    int target = -1;
    for (const int c : inputs) {
        if (!back && c > col) {
            target = c;
            break;
        }
        if (back && c < col) target = c;
    }
    if (target < 0) return false;
    grid.setCol(target);
    return true;
}

void DocumentArea::kqeFloat_KeyPress(int& KeyAscii)
{
    if (KeyAscii == Tab) KeyAscii = 0;
    w_.m_bolTextChanged = true;
}

void DocumentArea::kqeFloat_KeyUp(int& KeyCode, int /*Shift*/)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    try {
        if (KeyCode == controls::key::Insert) {
            if (w_.transType() == MiscReceipt) w_.Add_Line();
        } else if (KeyCode == controls::key::Delete) {
            if (w_.transType() == MiscReceipt) Delete_Line();
        } else {
            // The cell shows what the clerk types into the editor; it is checked when it is left.
            // (A key whose press took the editor away is released over no cell; a command's key
            // released over the editor changed nothing in it.)
            const QString text = kqeFloat->text();
            if (kqeFloat->isVisible() && grid.Row() >= 0 && grid.Row() < grid.Rows() && text != m_textAtKeyDown)
                grid.setTextMatrix(grid.Row(), grid.Col(), text);
            m_textAtKeyDown = text;
            w_.m_bolLineKeyPending = false;
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.kqeFloat_KeyUp"));
    }
    w_.m_bolEditKeyDown = false;
}

void DocumentArea::Delete_Line()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    if (row < 1 || row > entry().lineCount) {
        w_.m_bolLineKeyPending = false;
        return;
    }
    w_.m_bolBusy = true;
    w_.m_bolLineKeyPending = true;
    m_bolDeletingLine = true;
    // What was typed into the line goes with it: it must not be committed into the line that
    // moves up in its place.
    w_.m_bolTextChanged = false;
    entryparts::removeLine(grid, entry(), row);
    w_.m_bolBusy = false;
    if (entry().lineCount > 0) grid.setCol(linecol::LineNumber);
    for (int line = 1; line <= entry().lineCount; ++line) {
        bool used = false;
        for (int c = 1; c < grid.Cols() && !used; ++c) used = !grid.TextMatrix(line, c).isEmpty();
        if (used) grid.setTextMatrix(line, linecol::LineNumber, QString::number(line));
    }
    kqeFloat->setText(grid.Text());
    // The deleted line's tax goes with its amount.
    w_.recomputeTaxTotal();
    Update_Undistributed();
    grid.setRow(0);
    w_.m_bolLineKeyPending = false;
    m_bolDeletingLine = false;
}

// ---- The finder button ---------------------------------------------------------------------------

void DocumentArea::picFloat_Click()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    try {
        if (w_.transType() == Receipt) {
            auto finder = newAPFinder();
            // A row below the empty one takes the document there.
            const int row = std::clamp(grid.Row(), 1, ctl().documents().size() + 1);
            finder->FindAP_DocNum(core::vqSession, finderRegistry(), core::g_bolWinXP, entry().customer.strCustID);
            const QString document = vb::Trim(finder->Result1());
            if (!document.isEmpty()) {
                // The pick is taken whole, the document and the scheduled payment picked, into
                // the row the finder was opened from, as a number typed there is.
                bool whole = false;
                const qlonglong payment = vb::Trim(finder->Result2()).toLongLong(&whole);
                if (grid.Row() != row) {
                    const QScopedValueRollback<bool> busy(w_.m_bolBusy, true);
                    grid.setRow(row);
                }
                takeDocumentNumber(row, document, whole ? std::optional<std::int64_t>(payment) : std::nullopt);
                {
                    const QScopedValueRollback<bool> busy(w_.m_bolBusy, true);
                    grid.setCol(keyedcol::DocumentNumber);
                }
                if (!cellEditPending()) {
                    core::Position_EditBoxFinder(*msfgVQ, *kqeFloat, *picFloat);
                    core::Select_Text(*kqeFloat);
                }
            }
        } else if (w_.transType() == MiscReceipt) {
            w_.m_bolFinderUsed = true;
            w_.setMousePointer(11);
            kqeFloat->clear();
            const int row = grid.Row();
            // A pick is taken as a typed code or account is: the line takes it with what it
            // brings, and its row shows the line.
            if (grid.Col() == linecol::DistCode) {
                const std::optional<QString> picked = core::FindAP_DistCode();
                // A code the ERP takes no line with is told, and the line keeps what it held.
                if (picked && !core::Check_ReceiptDistCode(*picked)) {
                    w_.setMousePointer(0);
                    kqeFloat->setFocus();
                    return;
                }
                if (picked) {
                    entryparts::keepLineCode(entry(), row, *picked, core::Return_RevenueAccount(*picked));
                    w_.showLine(row);
                }
                grid.setCol(linecol::Description);
            } else if (grid.Col() == linecol::Account) {
                const std::optional<QString> picked = core::FindAP_GLAccount();
                if (picked) {
                    entryparts::keepLineAccount(entry(), row, *picked);
                    w_.showLine(row);
                    kqeFloat->setText(*picked);
                    grid.setCol(linecol::AccountDesc);
                }
            }
            w_.setMousePointer(0);
        } else {
            return;
        }
    } catch (const VbError& e) {
        w_.setMousePointer(0);
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.picFloat_Click"));
    }
    kqeFloat->setFocus();
}

}  // namespace vq::entry54

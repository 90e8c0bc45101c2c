// The grid's floating editor: which cells take input for each transaction type, the editor laid
// over the current cell (with the finder button over the look-up cells), moving between cells
// from the keyboard, typing into the cell, and adding and deleting distribution lines.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/finders/FinderWrappers.h"
#include "core/lookups/AccountLookups.h"
#include "core/utilities/WindowUtilities.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/DistributionLines.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"

#include <QCheckBox>
#include <QLabel>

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

void frmVQ54::msfgVQ_EnterCell()
{
    if (m_bolBusy || !core::g_bolReceiptDirty || Grid_IsGrey()) return;
    controls::FlexGridModel& grid = msfgVQ->grid();
    if (grid.Col() == 0 && m_bolSkipEnterCol0) {
        m_bolSkipEnterCol0 = false;
        return;
    }
    Hide_FloatEdit();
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
    switch (m_intTransType) {
    case Receipt:
        kqeFloat->setText(grid.Text());
        if (grid.HighLight() == 1) grid.setHighLight(0);
        if (chkMode->isChecked()) {
            const bool applied = grid.TextMatrix(row, selectcol::Apply) == QStringLiteral("Yes");
            if (applied && (col == selectcol::DiscountTaken || col == selectcol::AppliedAmount)) edit(6, 1);
            else mark();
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
        default: mark(); break;
        }
        return;
    case Prepayment:
    case UnappliedCash: grid.setHighLight(1); return;
    case MiscReceipt: Enter_LineCell(); return;
    default: return;
    }
}

// ---- The grid's own keys -----------------------------------------------------------------------

void frmVQ54::msfgVQ_GotFocus()
{
    if (m_intTransType != MiscReceipt) Check_CustomerNumber();
    Begin_GridEdit();
}

void frmVQ54::msfgVQ_KeyDown(int& KeyCode, int Shift)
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
    case Tab: break;
    default: return;
    }
    KeyCode = 0;
    if (!core::tabToCell(grid, shiftTab(Shift), grid.Rows() - 1)) {
        if (shiftTab(Shift)) {
            if (m_intTransType == Receipt) twbGo->setFocus();
            else if (m_intTransType == MiscReceipt) twbAcctTax->setFocus();
        } else {
            (twbSave->isEnabled() ? twbSave : twbCancel->isEnabled() ? twbCancel : twbPrint)->setFocus();
            grid.setLeftCol(0);
        }
        grid.setRow(0);
        return;
    }
    // Keeps the current cell in view in the wide Select Mode grid.
    if (grid.Row() > 0) {
        const int now = grid.Col();
        grid.setLeftCol(now <= 6 ? 0 : now <= 13 ? now : std::min(14, grid.Cols() - 1));
    }
}

void frmVQ54::msfgVQ_KeyPress(int& KeyAscii)
{
    if ((m_intTransType == Receipt && KeyAscii == 13) || m_intTransType == Prepayment) msfgVQ_DblClick();
}

void frmVQ54::msfgVQ_Scroll() { m_documentArea.hideWhileScrolling(); }

// ---- The editor's keys -------------------------------------------------------------------------

void frmVQ54::kqeFloat_GotFocus()
{
    Begin_GridEdit();
    m_bolTextChanged = false;
}

void frmVQ54::kqeFloat_KeyDown(int& KeyCode, int Shift)
{
    m_bolEditKeyDown = true;
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int col = grid.Col();
    const int lines = core::g_intDistCount;
    if (entryparts::moveAmongLines(grid, KeyCode)) return;
    switch (KeyCode) {
    case controls::key::F5:
        if (m_intTransType == MiscReceipt && (col == linecol::DistCode || col == linecol::Account)) picFloat_Click();
        return;
    case controls::key::Insert:
        if (m_intTransType == MiscReceipt) m_bolLineKeyPending = true;
        return;
    case controls::key::Delete:
        // Over a distribution line Delete removes the whole line (on its release), not a character.
        if (m_intTransType == MiscReceipt) KeyCode = 0;
        return;
    case Tab: break;
    default: return;
    }
    KeyCode = 0;
    if (core::tabToCell(grid, shiftTab(Shift), lines)) return;
    if (shiftTab(Shift)) {
        txtReceiptNum->setFocus();
    } else {
        Hide_FloatEdit();
        (twbSave->isEnabled() ? twbSave : twbCancel->isEnabled() ? twbCancel : twbPrint)->setFocus();
    }
}

void frmVQ54::kqeFloat_KeyPress(int& KeyAscii)
{
    if (KeyAscii == Tab) KeyAscii = 0;
    m_bolTextChanged = true;
}

void frmVQ54::kqeFloat_KeyUp(int& KeyCode, int /*Shift*/)
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    try {
        if (KeyCode == controls::key::Insert) {
            if (m_intTransType == MiscReceipt) Add_Line();
        } else if (KeyCode == controls::key::Delete) {
            if (m_intTransType == MiscReceipt) Delete_Line();
        } else {
            // The cell always shows what the editor holds; it is checked when it is left.
            if (grid.Row() >= 0 && grid.Row() < grid.Rows()) grid.setTextMatrix(grid.Row(), grid.Col(), kqeFloat->text());
            m_bolLineKeyPending = false;
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.kqeFloat_KeyUp"));
    }
    m_bolEditKeyDown = false;
}

void frmVQ54::Delete_Line()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int row = grid.Row();
    if (row < 1 || row > core::g_intDistCount) {
        m_bolLineKeyPending = false;
        return;
    }
    m_bolBusy = true;
    m_bolLineKeyPending = true;
    m_bolDeletingLine = true;
    // What was typed into the line goes with it: it must not be committed into the line that
    // moves up in its place.
    m_bolTextChanged = false;
    core::g_dblTaxBase -= amountOf(grid.TextMatrix(row, linecol::Amount));
    entryparts::removeLine(grid, m_DistAmounts, row);
    m_bolBusy = false;
    if (core::g_intDistCount > 0) grid.setCol(linecol::LineNumber);
    for (int line = 1; line <= core::g_intDistCount; ++line) {
        bool used = false;
        for (int c = 1; c < grid.Cols() && !used; ++c) used = !grid.TextMatrix(line, c).isEmpty();
        if (used) grid.setTextMatrix(line, linecol::LineNumber, QString::number(line));
    }
    kqeFloat->setText(grid.Text());
    // The deleted line's tax goes with its amount.
    if (!vb::Trim(kqeTaxGroup->text()).isEmpty()) lblTotTax->setText(Return_TaxTotal(false).toFixed(2));
    Decimal distributed = core::g_dblTaxBase;
    if (!vb::Trim(lblTotTax->text()).isEmpty()) distributed += amountOf(lblTotTax->text());
    QString total = distributed.toString();
    Update_Undistributed(total);
    grid.setRow(0);
    m_bolLineKeyPending = false;
    m_bolDeletingLine = false;
}

// ---- The finder button ---------------------------------------------------------------------------

void frmVQ54::picFloat_Click()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    try {
        if (m_intTransType == Receipt) {
            auto finder = newAPFinder();
            finder->FindAP_DocNum(core::vqSession, finderRegistry(), core::g_bolWinXP, core::g_strCustID);
            const QString document = vb::Trim(finder->Result1());
            if (!document.isEmpty()) {
                kqeFloat->setText(document);
                Get_DocNumInfo();
                grid.setCol(keyedcol::DocumentNumber);
            }
        } else if (m_intTransType == MiscReceipt) {
            m_bolFinderUsed = true;
            setMousePointer(11);
            kqeFloat->clear();
            const int row = grid.Row();
            if (grid.Col() == linecol::DistCode) {
                core::FindAP_DistCode();
                const QString account = core::Return_RevenueAccount(grid.TextMatrix(row, linecol::DistCode));
                grid.setTextMatrix(row, linecol::Account, account);
                grid.setTextMatrix(row, linecol::AccountDesc,
                                   account.isEmpty() ? QString() : core::Return_AccountDesc(account));
                grid.setCol(linecol::Description);
            } else if (grid.Col() == linecol::Account) {
                core::FindAP_GLAccount();
                kqeFloat->setText(vb::Trim(grid.TextMatrix(row, linecol::Account)));
                if (!vb::Trim(grid.TextMatrix(row, linecol::Account)).isEmpty()) grid.setCol(linecol::AccountDesc);
            }
            setMousePointer(0);
        } else {
            return;
        }
    } catch (const VbError& e) {
        setMousePointer(0);
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.picFloat_Click"));
    }
    kqeFloat->setFocus();
}

}  // namespace vq::entry54

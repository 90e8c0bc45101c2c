/*
 * Edits the advance-credit claims of the host's entry in place, claim i on grid row i + 1 below a
 * header row, with a floating edit box laid over the current cell. Entering a cell places and sets
 * up the editor; leaving a cell writes the trimmed editor text back into the claim. A changed
 * document number or amount is checked through receipts::claimRefusal, and a refused value is put
 * back and its cell marked to be entered again. m_bolBusy silences the grid's cell events while
 * the dialog moves the cursor itself, and refused_ tracks refused claims by index until closing
 * drops those with no amount. Tab is caught by an event filter, so the editor commits and moves
 * cell by cell or hands the focus to Close.
 */
#include "dialogs/frmAdvCredit.h"

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/TextUtilities.h"
#include "core/utilities/WindowUtilities.h"
#include "dialogs/DialogHost.h"
#include "finder/entry/FinderWrappers.h"
#include "receipts/General.h"
#include "receipts/ReceiptEntry.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/RefusalLine.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <optional>
#include <utility>

namespace vq::dialogs {

using namespace vq::controls;
using namespace vq::core;

namespace {

// Header captions of the four columns; the sign before each caption sets its alignment, so Claim
// Amount is the one column aligned right.
const QString kFormat = QStringLiteral(
    "<Document Number           |<Reference                                  |"
    "<Description                                                                          |>Claim Amount");
// Document number shown on a row added by Insert or entered in an empty grid; Form_QueryUnload
// treats a lone claim still numbered this way as holding nothing.
const QString kNew = QStringLiteral("***NEW***");
// The header row plus ten claim rows; fitRows never goes below this, and Clear_TheGrid returns the
// grid to it.
constexpr int kDesignRows = 11;

}  // namespace

frmAdvCredit::frmAdvCredit(DialogHost& host) : ModalDialog(&host.window()), host_(host)
{
    setObjectName(QStringLiteral("frmAdvCredit"));
    setFixedTwipsSize(10245, 4455);
    flgAdvCredit = placed(new FlexGrid(this), "flgAdvCredit", 120, 120, 9975, 2775);
    FlexGridModel& g = flgAdvCredit->grid();
    g.setRows(kDesignRows);
    g.setCols(4);
    g.setFixedCols(0);
    applyFormat();
    kqeFloat = placed(new EditBox(this), "kqeFloat", 600, 3000, 1215, 255);
    kqeFloat->setFrame(false);
    kqeFloat->setVisible(false);
    picFloat = placed(new FinderPicture(this), "picFloat", 1815, 3000, 240, 240);
    picFloat->setToolTip(QStringLiteral("Advance Credit Finder"));
    lblAdvCredit = autoLabel(this, "lblAdvCredit", QStringLiteral("Advance Credit"), 5880, 3045);
    lblAdvCreditTotal = borderedLabel(this, "lblAdvCreditTotal", 7440, 3000, 2655, 315, Qt::AlignRight);
    twbClose = placed(new ArrowButton(QStringLiteral("&Close"), this), "twbClose", 9120, 3480, 975, 375);

    connect(&g, &FlexGridModel::EnterCell, this, &frmAdvCredit::flgAdvCredit_EnterCell);
    connect(&g, &FlexGridModel::LeaveCell, this, &frmAdvCredit::flgAdvCredit_LeaveCell);
    connect(kqeFloat, &EditBox::GotFocus, this, &frmAdvCredit::kqeFloat_GotFocus);
    // The key code is passed by reference, so kqeFloat_KeyDown can swallow a key by setting it to
    // 0.
    connect(kqeFloat, &EditBox::KeyDown, this, [this](int& code, int shift) { kqeFloat_KeyDown(code, shift); });
    connect(&g, &FlexGridModel::GotFocus, this, [this] {
        // std::exchange reads and resets the flag in one step, so only a focus that eventFilter
        // saw arrive by Tab or Shift+Tab opens a cell here; a click is left to the grid's own cell
        // events.
        if (!std::exchange(gridTakenByKey_, false)) return;
        enterGridByKey();
    });
    connect(picFloat, &FinderPicture::Click, this, &frmAdvCredit::picFloat_Click);
    connect(twbClose, &ArrowButton::Click, this, &frmAdvCredit::twbClose_Click);
    // Tab in the editor is the editor's own key; the grid's focus remembers how it came.
    kqeFloat->installEventFilter(this);
    flgAdvCredit->installEventFilter(this);
    controls::showRefusalsOnStatusLine(*this);
}

// Every column, Claim Amount included, shows at the dialog's size.
void frmAdvCredit::applyFormat()
{
    setFittedFormat(*flgAdvCredit, kFormat, {ColClaimAmount}, {ColReference, ColDescription});
}

// A reference into the host's entry: every change made here is already the entry's, with no
// separate copy to commit.
std::vector<AdvanceCreditRecord>& frmAdvCredit::claims() { return host_.entry().advanceCredits; }

// Grows refused_ with false entries as needed: index 3 on a vector of size 1 resizes it to 4,
// leaving entries 1 and 2 false. A negative index is ignored.
void frmAdvCredit::markRefused(int index)
{
    if (index < 0) return;
    if (int(refused_.size()) <= index) refused_.resize(std::size_t(index) + 1, false);
    refused_[std::size_t(index)] = true;
}

// Keeps a claim that was never refused or that claims a nonzero amount; claims past the end of
// refused_ count as not refused. With A refused at zero, B refused at 50.00 and C, B and C are
// kept.
void frmAdvCredit::dropRefusedClaims()
{
    std::vector<AdvanceCreditRecord> kept;
    for (std::size_t i = 0; i < claims().size(); ++i)
        if (i >= refused_.size() || !refused_[i] || !claims()[i].ClaimAmount.isZero()) kept.push_back(claims()[i]);
    claims() = std::move(kept);
    // The surviving claims have new indices, so the old flags no longer line up with them.
    refused_.clear();
}

void frmAdvCredit::Form_Load()
{
    try {
        Set_ButtonStyle(*this);
        setWindowTitle(programName() + QStringLiteral(" - Advance Credit"));
        setWindowIcon(QApplication::windowIcon());
        setHeight(g_bolWinXP ? 4560 : 4455);
        kqeFloat->setBackColor(kFloatColor);
        Load_TheGrid();
        // Cursor on the header with cell events silenced: no editor opens there, and Form_Activate
        // then moves to row 1.
        m_bolBusy = true;
        flgAdvCredit->grid().setRow(0);
        m_bolBusy = false;
    } catch (const VbError& e) {
        m_bolBusy = false;
        ErrorMessenger(e, QStringLiteral("frmAdvCredit.Form_Load"));
    }
}

// The clerk starts typing at once: the first claim's Document Number.
void frmAdvCredit::Form_Activate() { enterGridByKey(); }

// ---- the grid and the total ----------------------------------------------------------------------

void frmAdvCredit::Hide_FloatEdit()
{
    // The focus leaves the editor before it is hidden, so it does not stay on an invisible widget.
    if (kqeFloat->hasFocus() && flgAdvCredit->isEnabled()) flgAdvCredit->setFocus(Qt::OtherFocusReason);
    kqeFloat->setVisible(false);
    picFloat->setVisible(false);
    // Cleared so the next cell left does not commit this cell's leftover text.
    kqeFloat->clear();
}

void frmAdvCredit::Total_AdvCredit()
{
    Decimal total;
    // Sums every claim, refused ones included; 100.00 and 25.50 show as 125.50.
    for (const AdvanceCreditRecord& claim : claims()) total += claim.ClaimAmount;
    lblAdvCreditTotal->setText(Format_Decimals(total, 2));
}

void frmAdvCredit::fitRows()
{
    FlexGridModel& g = flgAdvCredit->grid();
    // With 3 claims 11 rows are kept; with 15 claims the grid grows to 16. Rows are only ever
    // added here.
    const int needed = std::max(kDesignRows, int(claims().size()) + 1);
    if (g.Rows() < needed) g.setRows(needed);
}

void frmAdvCredit::Load_TheGrid()
{
    // On an empty list nothing is loaded and the total is not recomputed; Delete_Claim recomputes
    // it itself afterwards.
    if (!ArrayHasElements(claims())) return;
    resumeNext([&] {
        fitRows();
        FlexGridModel& g = flgAdvCredit->grid();
        for (int i = 0; i < int(claims().size()); ++i) {
            const AdvanceCreditRecord& claim = claims()[std::size_t(i)];
            // Row 0 is the header, so claim i goes on row i + 1.
            g.setTextMatrix(i + 1, ColDocNumber, claim.DocNumber);
            g.setTextMatrix(i + 1, ColReference, claim.Reference);
            g.setTextMatrix(i + 1, ColDescription, claim.Description);
            g.setTextMatrix(i + 1, ColClaimAmount, Format_Decimals(claim.ClaimAmount, 2));
        }
    });
    Total_AdvCredit();
}

void frmAdvCredit::Clear_TheGrid()
{
    try {
        FlexGridModel& g = flgAdvCredit->grid();
        // The grid is hidden while it is emptied and reformatted. applyFormat then sets the header
        // captions and widths on the emptied grid again.
        flgAdvCredit->setVisible(false);
        g.Clear();
        g.setRows(kDesignRows);
        applyFormat();
        flgAdvCredit->setVisible(true);
        g.setLeftCol(0);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmAdvCredit.Clear_TheGrid"));
    }
}

// ---- cells ------------------------------------------------------------------------------------------

void frmAdvCredit::flgAdvCredit_EnterCell()
{
    // Cursor moves made by the dialog itself must not reposition or reload the editor.
    if (m_bolBusy) return;
    try {
        FlexGridModel& g = flgAdvCredit->grid();
        // Back to the cell whose value was refused, with its editor over it: the clerk types
        // there at once, or clicks it and types.
        if (m_bolReturnToCell) {
            m_bolReturnToCell = false;
            // Row and column are set with events silenced so these moves do not re-enter this
            // method; the editor is then set up on the restored cell below.
            m_bolBusy = true;
            g.setRow(m_intReturnRow);
            g.setCol(m_intReturnCol);
            m_bolBusy = false;
        }
        Hide_FloatEdit();
        // The header row gets no editor and no highlight.
        if (g.Row() == 0) {
            g.setHighLight(0);
            return;
        }
        // The cursor stays on the claims: below the last one it goes back to it, and without any
        // it goes to a first, new claim.
        m_bolBusy = true;
        // With 3 claims, a click on row 7 moves to row 3. With none, row 1 shows the new-claim
        // number; the claim itself is created when the cell is left.
        if (int(claims().size()) > 0 && g.Row() > int(claims().size())) {
            g.setRow(int(claims().size()));
        } else if (int(claims().size()) == 0) {
            g.setRow(1);
            g.setTextMatrix(1, ColDocNumber, kNew);
            if (g.Col() == ColDocNumber) kqeFloat->setText(kNew);
        }
        m_bolBusy = false;
        // The amount column gets a right-aligned numeric editor; the Document Number column also
        // places the finder picture beside the editor.
        const bool amount = g.Col() == ColClaimAmount;
        kqeFloat->setAlignmentCode(amount ? 1 : 0);
        kqeFloat->setEditType(amount ? edittype::Number : edittype::Text);
        if (g.Col() == ColDocNumber) Position_EditBoxFinder(*flgAdvCredit, *kqeFloat, *picFloat);
        else Position_EditBox(*flgAdvCredit, *kqeFloat);
    } catch (const VbError& e) {
        // Reset so a failure does not leave every later cell event silenced.
        m_bolBusy = false;
        ErrorMessenger(e, QStringLiteral("frmAdvCredit.flgAdvCredit_EnterCell"));
    }
}

void frmAdvCredit::warnBlankNumber(int row)
{
    ui::MsgBox(QStringLiteral("The Document Number cannot be blank."), ui::style::OKOnly + ui::style::Exclamation,
               QStringLiteral("Invalid Document Number"));
    // The next EnterCell goes back to this row's Document Number cell.
    m_bolReturnToCell = true;
    m_intReturnRow = row;
    m_intReturnCol = ColDocNumber;
}

bool frmAdvCredit::refuseAsSaveWould(int row, int col)
{
    // The grid row becomes the claim index; callers assign the new value to the claim first, so
    // the check sees it.
    const QString refusal = receipts::claimRefusal(host_.entry(), std::size_t(row - 1));
    if (refusal.isEmpty()) return false;
    markRefused(row - 1);
    ui::MsgBox(refusal, ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Advance Credit"));
    m_bolReturnToCell = true;
    m_intReturnRow = row;
    m_intReturnCol = col;
    return true;
}

void frmAdvCredit::flgAdvCredit_LeaveCell()
{
    if (m_bolBusy) return;
    ui::Hourglass wait;
    try {
        FlexGridModel& g = flgAdvCredit->grid();
        const int row = g.Row();
        const int col = g.Col();
        // The header row holds no claim.
        if (row == 0) return;
        g.setCellBackColor(syscolor::WindowBackground);
        // A first edit on an empty list creates the claim that EnterCell showed as new.
        if (!ArrayHasElements(claims())) claims().resize(1);
        // Raised as a subscript error and reported by the catch below.
        if (row > int(claims().size())) throw VbError::standard(err::SubscriptOutOfRange);
        AdvanceCreditRecord& claim = claims()[std::size_t(row - 1)];
        // Trimmed, so text of spaces alone counts as nothing typed.
        const QString typed = vb::Trim(kqeFloat->text());
        // An emptied cell (Delete, then No) stores nothing, so what is kept matches what is shown.
        const bool emptied = typed.isEmpty() && g.TextMatrix(row, col).isEmpty();
        auto takeRowNumber = [&] {
            // A claim with no number takes the one its row shows, for example the new-claim number
            // when the reference is typed first.
            if (claim.DocNumber.isEmpty()) claim.DocNumber = g.TextMatrix(row, ColDocNumber);
        };
        switch (col) {
        case ColDocNumber:
            if (!typed.isEmpty()) {
                const QString before = claim.DocNumber;
                claim.DocNumber = typed;
                // Cleared first, so only a refusal of this value sends the cursor back.
                m_bolReturnToCell = false;
                if (refuseAsSaveWould(row, col)) {
                    // The refused number is put back in the claim, and the cell keeps its old
                    // text.
                    claim.DocNumber = before;
                    break;
                }
                g.setTextMatrix(row, col, typed);
            } else if (emptied) {
                // The claim keeps whatever number it held.
                warnBlankNumber(row);
            }
            break;
        case ColReference:
        case ColDescription: {
            // Points at the one field this column edits, so both columns share the code below.
            QString& field = col == ColReference ? claim.Reference : claim.Description;
            if (!typed.isEmpty()) {
                g.setTextMatrix(row, col, typed);
                field = typed;
                takeRowNumber();
            } else if (emptied) {
                field.clear();
            }
            break;
        }
        case ColClaimAmount:
            // An amount the editor could not read whole is not taken: the claim keeps what it
            // held, and the status line says why.
            if (kqeFloat->refuseUnreadAmount()) {
                markRefused(row - 1);
                break;
            }
            if (!typed.isEmpty()) {
                // The typed text is formatted to two decimals, and the claim holds the value read
                // back from that text, so what is stored matches what the cell shows.
                QString text = typed;
                const QString shown = Format_Decimals(Return_Amount(text), 2);
                QString cell = shown;
                const Decimal before = claim.ClaimAmount;
                claim.ClaimAmount = Return_Amount(cell);
                takeRowNumber();
                // On refusal the old amount returns and the cell keeps its old text.
                if (refuseAsSaveWould(row, col)) claim.ClaimAmount = before;
                else g.setTextMatrix(row, col, shown);
            } else if (emptied) {
                claim.ClaimAmount = Decimal();
            }
            // Runs on every path that reaches it, so the total always reflects what the claims now
            // hold.
            Total_AdvCredit();
            break;
        default: break;
        }
        // After the commit the editor leaves the cell.
        Hide_FloatEdit();
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmAdvCredit.flgAdvCredit_LeaveCell"));
    }
}

// ---- the editor -------------------------------------------------------------------------------------

void frmAdvCredit::kqeFloat_GotFocus()
{
    // Only Insert_Claim and the Cancel path of Delete_Claim set this flag, around their own focus
    // moves.
    if (m_bolReloadEditor) kqeFloat->setText(flgAdvCredit->grid().Text());
}

void frmAdvCredit::kqeFloat_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    // F5 opens the finder only in the Document Number column; zeroing the code swallows the key.
    if (keyCode == key::F5 && flgAdvCredit->grid().Col() == ColDocNumber) {
        keyCode = 0;
        picFloat_Click();
        return;
    }
    if (keyCode != key::Insert && keyCode != key::Delete) return;
    const bool insert = keyCode == key::Insert;
    // Insert and Delete are swallowed so the editor does not act on them itself.
    keyCode = 0;
    try {
        if (insert) Insert_Claim();
        else Delete_Claim();
    } catch (const VbError& e) {
        // Both flags are reset, so a failure does not leave cell events silenced or the editor
        // reloading.
        m_bolBusy = false;
        m_bolReloadEditor = false;
        ErrorMessenger(e, QStringLiteral("frmAdvCredit.kqeFloat_KeyDown"));
    }
}

void frmAdvCredit::Insert_Claim()
{
    FlexGridModel& g = flgAdvCredit->grid();
    const int row = g.Row();
    const int col = g.Col();
    const QString typed = kqeFloat->text();
    // The number checked is the typed one when the Document Number column is being edited,
    // otherwise the one the row shows.
    const QString number = col == ColDocNumber ? typed : g.TextMatrix(row, ColDocNumber);
    if (vb::Trim(number).isEmpty()) {
        warnBlankNumber(row);
        // The typed text stays in the cell and the editor keeps the focus; no claim is added.
        g.setTextMatrix(row, col, typed);
        kqeFloat->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_bolReturnToCell = false;
    // The current cell is committed before the new claim is appended.
    flgAdvCredit_LeaveCell();
    claims().emplace_back();
    fitRows();
    // The new claim is the last one: with 3 claims it becomes the 4th, on row 4.
    const int newRow = int(claims().size());
    g.setTextMatrix(newRow, ColDocNumber, kNew);
    m_bolBusy = true;
    // The column is set with events silenced; the row move that follows fires the cell events, so
    // EnterCell places the editor on the new row.
    g.setCol(ColDocNumber);
    m_bolBusy = false;
    m_bolReloadEditor = true;
    g.setRow(newRow);
    m_bolReloadEditor = false;
    selectEditorText();
}

void frmAdvCredit::Delete_Claim()
{
    FlexGridModel& g = flgAdvCredit->grid();
    const ui::Answer answer = ui::MsgBox(
        QStringLiteral("Do you wish to delete the entire row?\r\n\r\nNote:  Selecting 'No' will delete the cell contents."),
        ui::style::YesNoCancel + ui::style::Exclamation, QStringLiteral("Confirm Deletion"));
    if (answer == ui::Answer::Cancel) {
        // The editor gets the focus again and shows the cell's text unchanged.
        m_bolReloadEditor = true;
        kqeFloat->setFocus(Qt::OtherFocusReason);
        kqeFloat->setText(g.Text());
        m_bolReloadEditor = false;
        return;
    }
    if (answer == ui::Answer::No) {
        kqeFloat->clear();
        // Only the cell is emptied; leaving it then clears the matching claim field, as an emptied
        // cell.
        g.setText(QString());
        kqeFloat->setFocus(Qt::OtherFocusReason);
        return;
    }
    Hide_FloatEdit();
    const int row = g.Row();
    // Deleting the last claim empties the list and the refusal flags.
    if (int(claims().size()) <= 1) {
        Clear_TheGrid();
        claims().clear();
        refused_.clear();
    } else {
        // The same index is erased in both vectors, so refused_ stays aligned with the claims.
        if (row >= 1 && row <= int(claims().size())) claims().erase(claims().begin() + (row - 1));
        if (row >= 1 && row <= int(refused_.size())) refused_.erase(refused_.begin() + (row - 1));
        Clear_TheGrid();
        Load_TheGrid();
    }
    // The total follows the claims that are left.
    Total_AdvCredit();
    m_bolBusy = true;
    // After a deletion the cursor rests on the header, with no editor open.
    g.setRow(0);
    m_bolBusy = false;
}

// ---- the finder and the keyboard ---------------------------------------------------------------

// A pick becomes the editor's text, committed as typed text is.
void frmAdvCredit::picFloat_Click()
{
    try {
        std::optional<QString> picked;
        {
            ui::Hourglass wait;
            // The hourglass ends with this block, before the editor is touched.
            picked = FindAP_AdvanceCredit(host_.entry().customer.strCustID);
        }
        // When nothing is picked, the editor keeps its text.
        if (picked) kqeFloat->setText(*picked);
        if (!kqeFloat->isHidden()) kqeFloat->setFocus(Qt::OtherFocusReason);
    } catch (const VbError& e) {
        ErrorMessenger(e, QStringLiteral("frmAdvCredit.picFloat_Click"));
    }
}

void frmAdvCredit::tabFromCell(bool back)
{
    FlexGridModel& g = flgAdvCredit->grid();
    // Moves within the rows of the claims, at least one row, and returns false past either end.
    if (tabToCell(g, back, std::max(1, int(claims().size())))) {
        selectEditorText();
        return;
    }
    // Past either end: the cell is committed and Close takes the focus; a value refused there
    // keeps the clerk in its cell, its editor over it.
    flgAdvCredit_LeaveCell();
    if (m_bolReturnToCell) {
        // EnterCell honours the return request and places the editor back on the refused cell.
        flgAdvCredit_EnterCell();
        if (!kqeFloat->isHidden()) kqeFloat->setFocus(Qt::OtherFocusReason);
        selectEditorText();
        return;
    }
    twbClose->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void frmAdvCredit::enterGridByKey()
{
    FlexGridModel& g = flgAdvCredit->grid();
    // On the header, the column is set with events silenced and the row move then opens row 1's
    // Document Number cell through the normal cell events.
    if (g.Row() != 0) {
        flgAdvCredit_EnterCell();
    } else {
        m_bolBusy = true;
        g.setCol(ColDocNumber);
        m_bolBusy = false;
        g.setRow(1);
    }
    selectEditorText();
}

// As in a box reached by Tab, what the clerk types replaces what the cell shows.
void frmAdvCredit::selectEditorText()
{
    // Only a visible editor is selected, since a cell may have been refused or left the grid.
    if (!kqeFloat->isHidden()) kqeFloat->selectAll();
}

bool frmAdvCredit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == kqeFloat && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // An amount the editor could not read whole is not left (the status line says why).
            if (kqeFloat->refuseUnreadAmount()) return true;
            // Shift+Tab may arrive as Backtab or as Tab with Shift held; both count as going back.
            tabFromCell(k->key() == Qt::Key_Backtab || k->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    } else if (watched == flgAdvCredit && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Any other reason, a click for example, clears the flag, so the grid's GotFocus handler
        // does nothing.
        gridTakenByKey_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    }
    // All other events go on to the base class.
    return ModalDialog::eventFilter(watched, event);
}

// ---- closing ----------------------------------------------------------------------------------------

void frmAdvCredit::twbClose_Click() { close(); }

// The Close button and the window's close box both commit the cell being edited and hand the
// total to the entry window. A claim the dialog refused (its number or amount, as Save would) and
// that claims no amount leaves nothing: it goes with the dialog.
// A lone claim that holds nothing (no number of its own, no reference, no description, no amount)
// is the placeholder of a cell merely entered, as the dialog's opening enters one: it leaves with
// the dialog, so that opening and closing it stores no claim.
void frmAdvCredit::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    // A visible editor means a cell is still being edited, so it is committed first.
    if (!kqeFloat->isHidden()) flgAdvCredit_LeaveCell();
    // Refused claims are dropped before the lone-claim check, so a lone refused claim with no
    // amount never reaches it.
    dropRefusedClaims();
    if (claims().size() != 1) return;
    const AdvanceCreditRecord& claim = claims().front();
    const QString number = vb::Trim(claim.DocNumber);
    // A lone claim numbered only as new, with no text and a zero amount, is cleared; two or more
    // claims are always kept.
    if ((number.isEmpty() || number == kNew) && vb::Trim(claim.Reference).isEmpty() &&
        vb::Trim(claim.Description).isEmpty() && claim.ClaimAmount.isZero())
        claims().clear();
}

}  // namespace vq::dialogs

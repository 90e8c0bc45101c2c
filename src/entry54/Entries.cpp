// The current batch's entries: the list of entry numbers, the current entry, the moves between
// entries, New Entry, the entry finder and the Entry Number box, and the procedures every part of
// the window uses when the current entry changes (showing, emptying, the save question, the
// cancel question).

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/ReceiptLists.h"
#include "entryparts/UnsavedEntry.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "platform/xapi/FilterText.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QLabel>

namespace vq::entry54 {

namespace {

// The position held by the controller's strEntryIndex; -1 when it holds no number.
int entryPosition(const entrycontrol::EntryController& ctl)
{
    // vb::CLng raises a VbError for text it cannot convert. This turns that into -1, so callers
    // test for a negative position instead of catching.
    try {
        return vb::CLng(ctl.strEntryIndex);
    } catch (const VbError&) {
        return -1;
    }
}

// This is the inverse of entryPosition, because the controller keeps the position as text. For
// example, position 3 is stored as CStr's text for 3 and entryPosition reads it back as 3.
QString positionText(std::size_t position) { return vb::CStr(static_cast<long long>(position)); }

}  // namespace

// Returns true, meaning the move may go ahead without asking, when the current entry is not new,
// when the target is its own number, or when its number is not above zero. Otherwise it asks the
// cancel question and passes on the answer. For example, a new entry "5" with target "5" goes
// ahead, while target "3" asks.
bool EntryBand::leaveNewEntry(const QString& target)
{
    if (!currentEntryIsNew() || target == entry().strEntryNum || vb::Val(entry().strEntryNum) <= Decimal(0)) return true;
    Cancel_Receipt(1);
    return m_bolCancelConfirmed;
}

// Both bounds are checked, so an unreadable index (-1) or one past the end of bolNewEntry reads as
// not new rather than indexing out of range.
bool EntryBand::currentEntryIsNew() const
{
    const int p = entryPosition(ctl());
    return p >= 0 && std::size_t(p) < ctl().bolNewEntry.size() && ctl().bolNewEntry[std::size_t(p)];
}

// ---- The list ------------------------------------------------------------------------------------

void EntryBand::Load_Entries(const QString& count)
{
    // Refills m_Entries and bolNewEntry together for the current batch, so position i in one
    // matches position i in the other.
    entryparts::loadEntryList(m_Entries, ctl().bolNewEntry, entry().strBatchNum, count,
                              receipts::openBatchesOnly(w_.m_strDB), entryparts::EntryListing::AsStored,
                              QStringLiteral("frmVQ54.Load_Entries"));
}

// twbEnNew_Click adds one to this result to number the entry it creates.
std::int32_t EntryBand::Next_AvailableEntry(const QString& batch)
{
    return entryparts::nextAvailableEntry(batch, QStringLiteral("frmVQ54.Next_AvailableEntry"));
}

void frmVQ54::Apply_EntryNavigation(bool finderEnabled)
{
    const int i = entryPosition(ctl());
    const int u = int(m_Entries.size()) - 1;
    // Position 0 disables the backward moves and position u disables the forward moves. With three
    // entries at position 2, First and Previous are on and Next and Last are off. A single entry
    // disables all four.
    entryparts::enableEntryMoves(m_entryBand, m_commandBar, i != 0, i != u);
    // The finder stays available when the caller asks for it, otherwise only when there are at
    // least two entries.
    twbEnSearch->setEnabled(finderEnabled || u > 0);
}

void frmVQ54::Enable_NewEntryCommands(bool flag) { entryparts::enableNewEntryCommands(m_entryBand, m_commandBar, flag); }

void frmVQ54::Enable_CancelCommands(bool flag) { entryparts::enableCancelCommands(m_commandBar, m_commandBar, flag); }

// ---- The current entry -------------------------------------------------------------------------------

void EntryBand::Show_Entry()
{
    ctl().publish();
    // Without a readable position there is no entry to show.
    if (entryPosition(ctl()) < 0) return;
    // A new entry has nothing stored yet, so the window is emptied and the header opened for
    // keying instead of loading anything.
    if (currentEntryIsNew()) {
        Clear_Entry();
        if (!ui::programEnding()) w_.Enable_EntryHeader(true);
        return;
    }
    // m_bolBusy is held true only while the stored entry is read in. twbEnMove_Click treats a true
    // value as "do not move".
    w_.m_bolBusy = true;
    core::Clear_CustomerInfo(entry().customer);
    w_.Get_EntryInfo();
    w_.m_bolBusy = false;
    // The load may end the program, so nothing more is touched in that case.
    if (ui::programEnding()) return;
    w_.Enable_EntryHeader(false);
    w_.Enable_DetailControls(false);
    // A saved entry is shown with its header and details locked. The customer details commands are
    // enabled only when a customer number is showing.
    if (!vb::Trim(txtCustomer->text()).isEmpty()) {
        w_.mnuCustomerDetails->setEnabled(true);
        w_.mnuPopupCustomerDetails->setEnabled(true);
    }
}

void EntryBand::Clear_Entry()
{
    w_.Clear_TheGrid();
    txtEntDesc->clear();
    txtCustomer->clear();
    // Both dates restart at today, and the fiscal year and period are set from today as well.
    kqeEnDate->setText(w_.Display_Date(clock::today()));
    kqePostDate->setText(w_.Display_Date(clock::today()));
    Set_FiscalInfo(clock::today());
    if (ui::programEnding()) return;
    kqeAmount->setText(QStringLiteral("0.00"));
    txtReceiptNum->clear();
    txtPayer->clear();
    lblCustAmt->setText(QStringLiteral("0.00"));
    lblAdvCredit->setText(QStringLiteral("0.00"));
    for (QLabel* l : {lblUnapplied, lblCustUnapplied, lblAmtCurr[2], lblDistribution, lblDocNum}) l->clear();
    // lblAmtCurr[2] is the customer-unapplied currency code, so it is hidden with the other
    // customer-unapplied label and value.
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustUnappl, lblCustUnapplied, lblAmtCurr[2]}) w->hide();
    w_.twbGo->setEnabled(false);
    w_.mnuPopupSearch->setEnabled(false);
    for (QAction* a : {w_.mnuFileSave, w_.mnuPopupSave}) a->setEnabled(false);
    w_.twbSave->setEnabled(false);
    // After emptying, cancel stays available while search, save and print stay off until something
    // is keyed.
    w_.Enable_CancelCommands(true);
    w_.twbPrint->setEnabled(false);
    for (QAction* a : {w_.mnuFilePrint, w_.mnuFilePreview, w_.mnuPopupPrint}) a->setEnabled(false);
    w_.kqeFloat->clear();
    for (controls::EditBox* box : {kqeInvoiceNum, kqeTaxGroup, kqeReference}) box->clear();
}

bool EntryBand::Has_UnsavedEntry() const
{
    // A new entry counts as unsaved when either save command is enabled, even if the changed flag
    // is down.
    return w_.m_bolEntryChanged || (currentEntryIsNew() && (w_.twbSave->isEnabled() || w_.mnuFileSave->isEnabled()));
}

bool EntryBand::Check_UnsavedEntry()
{
    // Gives the shared check its test, its save (twbSave_Click) and its discard. The discard
    // lowers the changed flag and puts the amount back as the unapplied figure. A false result
    // stops twbEnNew_Click.
    return entryparts::checkUnsavedEntry([this] { return Has_UnsavedEntry(); }, [this] { w_.twbSave_Click(); },
                                         [this] {
                                             w_.m_bolEntryChanged = false;
                                             lblUnapplied->setText(kqeAmount->text());
                                         });
}

void EntryBand::Cancel_Receipt(std::int16_t kind)
{
    const int p = entryPosition(ctl());
    // The answer is kept in m_bolCancelConfirmed because leaveNewEntry and twbEnMove_Click read it
    // after this call returns.
    m_bolCancelConfirmed = entryparts::confirmCancelReceipt(kind == 1, m_Entries, ctl().bolNewEntry, p);
    if (!m_bolCancelConfirmed) return;
    w_.Enable_NewEntryCommands(true);
    w_.Enable_CancelCommands(false);
    // Clearing bolReceiptDirty lets later moves show entries again.
    ctl().bolReceiptDirty = false;
    Clear_Entry();
    if (ui::programEnding()) return;
    if (p <= 0) {
        // The batch's blank first entry: it stays, new, with the header open again.
        txtEntry->setText(QStringLiteral("1"));
        entry().strBatchNum = vb::Trim(w_.txtBatch->text());
        w_.Show_BatchHeader(ctl().intBatchIndex, false);
        w_.Set_GridLook(false);
        w_.Enable_DetailControls(false);
        w_.twbCancel->setEnabled(false);
    } else {
        // Otherwise the window goes to the last listed entry. For example, with four entries the
        // index becomes the text "3".
        ctl().strEntryIndex = positionText(m_Entries.size() - 1);
        entry().strEntryNum = m_Entries.back();
        txtEntry->setText(entry().strEntryNum);
        Show_Entry();
        w_.Enable_NewEntryCommands(true);
        w_.Enable_CancelCommands(false);
    }
    // False here keeps the finder only for a batch with at least two entries.
    w_.Apply_EntryNavigation(false);
}

// ---- Commands ---------------------------------------------------------------------------------------

void EntryBand::twbEnMove_Click(int Index)
{
    ui::Hourglass hourglass;
    try {
        if (currentEntryIsNew() && vb::Val(entry().strEntryNum) > Decimal(0)) {
            Cancel_Receipt(1);
            if (!m_bolCancelConfirmed) w_.m_bolBusy = true;
        }
        w_.Set_GridLook(true);
        if (!w_.m_bolBusy) {
            const int i = entryPosition(ctl());
            const int u = int(m_Entries.size()) - 1;
            // Previous stops at the first entry, Next at the last.
            const int moved = entryparts::movedPosition(Index, i, u);
            // Previous (1) is held at 0 and Next (2) at u. For example, Previous at position 0
            // gives moved = -1, which becomes 0. Any other index outside 0..u, or an empty list (u
            // = -1), raises SubscriptOutOfRange.
            const int p = Index == 1 ? std::max(moved, 0) : Index == 2 ? std::min(moved, u) : moved;
            if (p < 0 || p > u) throw VbError::standard(err::SubscriptOutOfRange);
            ctl().strEntryIndex = positionText(std::size_t(p));
            entry().strEntryNum = m_Entries[std::size_t(p)];
            txtEntry->setText(entry().strEntryNum);
            // While bolReceiptDirty is set (twbEnNew_Click sets it, Cancel_Receipt clears it), the
            // index and number move but the entry is not loaded.
            if (!ctl().bolReceiptDirty) {
                Show_Entry();
                w_.Enable_NewEntryCommands(true);
                w_.Enable_CancelCommands(false);
            }
        }
        w_.m_bolBusy = false;
        w_.Apply_EntryNavigation(false);
    } catch (const VbError& e) {
        w_.m_bolBusy = false;
        // SubscriptOutOfRange is the expected stop at a list end and shows no message. Any other
        // error is reported.
        if (e.number() != err::SubscriptOutOfRange)
            ui::MsgBox(e.description(), ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Vequant Error"));
    }
    // Focus goes back to the Entry Number box with m_bolBusy held true, then m_bolBusy is lowered.
    w_.m_bolBusy = true;
    txtEntry->setFocus();
    w_.m_bolBusy = false;
}

void EntryBand::twbEnNew_Click()
{
    m_bolKeepPayCode = false;
    // If unsaved work is not settled, nothing changes.
    if (!Check_UnsavedEntry()) return;
    w_.Select_Batch();
    if (ui::programEnding()) return;
    core::Clear_CustomerInfo(entry().customer);
    w_.m_bolEntryChanged = false;
    // With no readable index, the position starts at 0 with one not-new flag. That makes
    // currentEntryIsNew false, so a new entry is added below.
    if (entryPosition(ctl()) < 0) {
        ctl().strEntryIndex = QStringLiteral("0");
        ctl().bolNewEntry.assign(1, false);
    }
    // When the current entry is already new, no second one is added; only the New Entry commands
    // are turned off.
    if (!currentEntryIsNew()) {
        ctl().bolReceiptDirty = true;
        // The new number is one past Next_AvailableEntry's result. For example, a result of 7
        // appends "8".
        const std::int32_t number = Next_AvailableEntry(entry().strBatchNum) + 1;
        m_Entries.push_back(vb::CStr(static_cast<long long>(number)));
        ctl().strEntryIndex = positionText(m_Entries.size() - 1);
        entry().strEntryNum = m_Entries.back();
        txtEntry->setText(entry().strEntryNum);
        w_.Enable_EntryHeader(true);
        w_.Enable_DetailControls(false);
        Select_TransType(0);
        if (ui::programEnding()) return;
        Load_PaymentTypes();
        // bolNewEntry is grown to the list's length and only the appended last flag is set.
        // Clear_Entry runs after the flag is set.
        ctl().bolNewEntry.resize(m_Entries.size(), false);
        ctl().bolNewEntry.back() = true;
        Clear_Entry();
        if (ui::programEnding()) return;
        if (vb::Trim(txtCustomer->text()).isEmpty()) {
            twbDetails->setEnabled(false);
            w_.mnuCustomerDetails->setEnabled(false);
            w_.mnuPopupCustomerDetails->setEnabled(false);
        }
        w_.Set_GridLook(false);
        w_.Apply_EntryNavigation(false);
    }
    w_.Enable_NewEntryCommands(false);
}

void EntryBand::twbEnSearch_Click()
{
    ui::Hourglass hourglass;
    // The controller is published before the finder runs.
    ctl().publish();
    core::FindAP_BatchEntry(*txtEntry);
    const QString picked = vb::Trim(txtEntry->text());
    // The finder writes its pick into txtEntry. An empty box means nothing was picked.
    if (picked.isEmpty()) return;
    // The receipt being keyed stays when the finder gives back its own number (or nothing new).
    if (currentEntryIsNew() && picked == entry().strEntryNum) return;
    if (!leaveNewEntry(picked)) {
        // If the clerk refuses to leave the new entry, the box gets back the current entry's
        // number.
        txtEntry->setText(entry().strEntryNum);
        return;
    }
    Clear_Entry();
    if (ui::programEnding()) return;
    core::Clear_CustomerInfo(entry().customer);
    entry().strEntryNum = picked;
    // The first matching number in m_Entries becomes the current position.
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i] == picked) {
            txtEntry->setText(m_Entries[i]);
            ctl().strEntryIndex = positionText(i);
            Show_Entry();
            w_.Enable_NewEntryCommands(true);
            w_.Enable_CancelCommands(false);
            // True keeps the finder enabled after a finder pick.
            w_.Apply_EntryNavigation(true);
            return;
        }
    }
}

void EntryBand::txtEntry_GotFocus()
{
    try {
        w_.End_GridEdit();
        core::Select_Text(*txtEntry);
        // Text that is not a number raises TypeMismatch, which is skipped. m_intOldEntry then
        // keeps its earlier value, which txtEntry_Validate restores after an invalid entry.
        resumeNextOn({err::TypeMismatch}, [this] { m_intOldEntry = vb::CLng(txtEntry->text()); });
        // Lowering the flag means txtEntry_Validate acts only on text typed since the box got
        // focus.
        w_.m_bolTextChanged = false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.txtEntry_GotFocus"));
    }
}

void EntryBand::txtEntry_KeyUp(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5 && twbEnSearch->isEnabled()) twbEnSearch_Click();
}

void EntryBand::txtEntry_Validate(bool& Cancel)
{
    // Text left unchanged is accepted as it is.
    if (!w_.m_bolTextChanged) return;
    const QString typed = vb::Trim(txtEntry->text());
    // Matching is exact on the trimmed text, so "05" does not match "5".
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i] != typed) continue;
        // Typing the number of a numbered new entry moves the position to it and asks the cancel
        // question.
        if (ctl().bolNewEntry[i] && vb::Val(m_Entries[i]) > Decimal(0)) {
            ctl().strEntryIndex = positionText(i);
            entry().strEntryNum = m_Entries[i];
            Cancel_Receipt(1);
        } else if (!leaveNewEntry(typed)) {
            // If the clerk refuses to leave, the current number comes back and the box counts as
            // unchanged.
            txtEntry->setText(entry().strEntryNum);
            w_.m_bolTextChanged = false;
        } else {
            ctl().strEntryIndex = positionText(i);
            entry().strEntryNum = m_Entries[i];
            // As in twbEnMove_Click, the entry is not shown while bolReceiptDirty is set.
            if (!ctl().bolReceiptDirty) {
                Show_Entry();
                w_.Enable_NewEntryCommands(true);
                w_.Enable_CancelCommands(false);
            }
        }
        w_.Apply_EntryNavigation(true);
        return;
    }
    ui::MsgBox(QStringLiteral("The Entry number you entered is not a valid Entry.\r\n"
                              "Please enter the Entry number again or use the finder."),
               ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Invalid Entry Number"));
    // Cancel keeps the focus in the box, and the last number read on focus is put back.
    Cancel = true;
    txtEntry->setText(vb::CStr(static_cast<long long>(m_intOldEntry)));
    core::Select_Text(*txtEntry);
    w_.m_bolTextChanged = false;
}

}  // namespace vq::entry54

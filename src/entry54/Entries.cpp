// The current batch's entries: the list of entry numbers, the current entry, the moves between
// entries, New Entry, the entry finder and the Entry Number box, and the procedures every part of
// the window uses when the current entry changes (showing, emptying, the save question, the
// cancel question).

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/finders/FinderWrappers.h"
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

// The position held by g_strEntryIndex; -1 when it holds no number.
int entryPosition()
{
    try {
        return vb::CLng(core::g_strEntryIndex);
    } catch (const VbError&) {
        return -1;
    }
}

QString positionText(std::size_t position) { return vb::CStr(static_cast<long long>(position)); }

// Moves from the receipt being keyed to another entry only once the clerk has cancelled it; true
// when the move may go on.
bool leaveNewEntry(frmVQ54& w, const QString& target)
{
    if (!w.currentEntryIsNew() || target == core::g_strEntryNum || vb::Val(core::g_strEntryNum) <= Decimal(0)) return true;
    w.Cancel_Receipt(1);
    return w.m_bolCancelConfirmed;
}

}  // namespace

bool frmVQ54::currentEntryIsNew() const
{
    const int p = entryPosition();
    return p >= 0 && std::size_t(p) < core::g_bolNewEntry.size() && core::g_bolNewEntry[std::size_t(p)];
}

// ---- The list ------------------------------------------------------------------------------------

void frmVQ54::Load_Entries(const QString& count)
{
    entryparts::loadEntryList(m_Entries, count, receipts::openBatchesOnly(m_strDB), entryparts::EntryListing::AsStored,
                              QStringLiteral("frmVQ54.Load_Entries"));
}

std::int32_t frmVQ54::Next_AvailableEntry(const QString& batch)
{
    return entryparts::nextAvailableEntry(batch, QStringLiteral("frmVQ54.Next_AvailableEntry"));
}

void frmVQ54::Apply_EntryNavigation(bool finderEnabled)
{
    const int i = entryPosition();
    const int u = int(m_Entries.size()) - 1;
    entryparts::enableEntryMoves(m_entryBand, m_commandBar, i != 0, i != u);
    twbEnSearch->setEnabled(finderEnabled || u > 0);
}

void frmVQ54::Enable_NewEntryCommands(bool flag) { entryparts::enableNewEntryCommands(m_entryBand, m_commandBar, flag); }

void frmVQ54::Enable_CancelCommands(bool flag) { entryparts::enableCancelCommands(m_commandBar, m_commandBar, flag); }

// ---- The current entry -------------------------------------------------------------------------------

void frmVQ54::Show_Entry()
{
    if (entryPosition() < 0) return;
    if (currentEntryIsNew()) {
        Clear_Entry();
        if (!ui::programEnding()) Enable_EntryHeader(true);
        return;
    }
    m_bolBusy = true;
    core::Clear_CustomerInfo();
    Get_EntryInfo();
    m_bolBusy = false;
    if (ui::programEnding()) return;
    Enable_EntryHeader(false);
    Enable_DetailControls(false);
    if (!vb::Trim(txtCustomer->text()).isEmpty()) {
        mnuCustomerDetails->setEnabled(true);
        mnuPopupCustomerDetails->setEnabled(true);
    }
}

void frmVQ54::Clear_Entry()
{
    Clear_TheGrid();
    txtEntDesc->clear();
    txtCustomer->clear();
    kqeEnDate->setText(Display_Date(clock::today()));
    kqePostDate->setText(Display_Date(clock::today()));
    Set_FiscalInfo(clock::today());
    if (ui::programEnding()) return;
    kqeAmount->setText(QStringLiteral("0.00"));
    txtReceiptNum->clear();
    txtPayer->clear();
    lblCustAmt->setText(QStringLiteral("0.00"));
    lblAdvCredit->setText(QStringLiteral("0.00"));
    for (QLabel* l : {lblUnapplied, lblCustUnapplied, lblAmtCurr[2], lblDistribution, lblDocNum}) l->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{lblCustUnappl, lblCustUnapplied, lblAmtCurr[2]}) w->hide();
    twbGo->setEnabled(false);
    mnuPopupSearch->setEnabled(false);
    for (QAction* a : {mnuFileSave, mnuPopupSave}) a->setEnabled(false);
    twbSave->setEnabled(false);
    Enable_CancelCommands(true);
    twbPrint->setEnabled(false);
    for (QAction* a : {mnuFilePrint, mnuFilePreview, mnuPopupPrint}) a->setEnabled(false);
    kqeFloat->clear();
    for (controls::EditBox* box : {kqeInvoiceNum, kqeTaxGroup, kqeReference}) box->clear();
}

bool frmVQ54::Has_UnsavedEntry() const
{
    return m_bolEntryChanged || (currentEntryIsNew() && (twbSave->isEnabled() || mnuFileSave->isEnabled()));
}

bool frmVQ54::Check_UnsavedEntry()
{
    return entryparts::checkUnsavedEntry([this] { return Has_UnsavedEntry(); }, [this] { twbSave_Click(); },
                                         [this] {
                                             m_bolEntryChanged = false;
                                             lblUnapplied->setText(kqeAmount->text());
                                         });
}

void frmVQ54::Cancel_Receipt(std::int16_t kind)
{
    const int p = entryPosition();
    m_bolCancelConfirmed = entryparts::confirmCancelReceipt(kind == 1, m_Entries, p);
    if (!m_bolCancelConfirmed) return;
    Enable_NewEntryCommands(true);
    Enable_CancelCommands(false);
    core::g_bolReceiptDirty = false;
    Clear_Entry();
    if (ui::programEnding()) return;
    if (p <= 0) {
        // The batch's blank first entry: it stays, new, with the header open again.
        txtEntry->setText(QStringLiteral("1"));
        core::g_strBatchNum = vb::Trim(txtBatch->text());
        Show_BatchHeader(core::g_intBatchIndex, false);
        Set_GridLook(false);
        Enable_DetailControls(false);
        twbCancel->setEnabled(false);
    } else {
        core::g_strEntryIndex = positionText(m_Entries.size() - 1);
        core::g_strEntryNum = m_Entries.back();
        txtEntry->setText(core::g_strEntryNum);
        Show_Entry();
        Enable_NewEntryCommands(true);
        Enable_CancelCommands(false);
    }
    Apply_EntryNavigation(false);
}

// ---- Commands ---------------------------------------------------------------------------------------

void frmVQ54::twbEnMove_Click(int Index)
{
    ui::Hourglass hourglass;
    try {
        if (currentEntryIsNew() && vb::Val(core::g_strEntryNum) > Decimal(0)) {
            Cancel_Receipt(1);
            if (!m_bolCancelConfirmed) m_bolBusy = true;
        }
        Set_GridLook(true);
        if (!m_bolBusy) {
            const int i = entryPosition();
            const int u = int(m_Entries.size()) - 1;
            // Previous stops at the first entry, Next at the last.
            const int moved = entryparts::movedPosition(Index, i, u);
            const int p = Index == 1 ? std::max(moved, 0) : Index == 2 ? std::min(moved, u) : moved;
            if (p < 0 || p > u) throw VbError::standard(err::SubscriptOutOfRange);
            core::g_strEntryIndex = positionText(std::size_t(p));
            core::g_strEntryNum = m_Entries[std::size_t(p)];
            txtEntry->setText(core::g_strEntryNum);
            if (!core::g_bolReceiptDirty) {
                Show_Entry();
                Enable_NewEntryCommands(true);
                Enable_CancelCommands(false);
            }
        }
        m_bolBusy = false;
        Apply_EntryNavigation(false);
    } catch (const VbError& e) {
        m_bolBusy = false;
        if (e.number() != err::SubscriptOutOfRange)
            ui::MsgBox(e.description(), ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Vequant Error"));
    }
    m_bolBusy = true;
    txtEntry->setFocus();
    m_bolBusy = false;
}

void frmVQ54::twbEnNew_Click()
{
    m_bolKeepPayCode = false;
    if (!Check_UnsavedEntry()) return;
    Select_Batch();
    if (ui::programEnding()) return;
    core::Clear_CustomerInfo();
    m_bolEntryChanged = false;
    if (entryPosition() < 0) {
        core::g_strEntryIndex = QStringLiteral("0");
        core::g_bolNewEntry.assign(1, false);
    }
    if (!currentEntryIsNew()) {
        core::g_bolReceiptDirty = true;
        const std::int32_t number = Next_AvailableEntry(core::g_strBatchNum) + 1;
        m_Entries.push_back(vb::CStr(static_cast<long long>(number)));
        core::g_strEntryIndex = positionText(m_Entries.size() - 1);
        core::g_strEntryNum = m_Entries.back();
        txtEntry->setText(core::g_strEntryNum);
        Enable_EntryHeader(true);
        Enable_DetailControls(false);
        Select_TransType(0);
        if (ui::programEnding()) return;
        Load_PaymentTypes();
        core::g_bolNewEntry.resize(m_Entries.size(), false);
        core::g_bolNewEntry.back() = true;
        Clear_Entry();
        if (ui::programEnding()) return;
        if (vb::Trim(txtCustomer->text()).isEmpty()) {
            twbDetails->setEnabled(false);
            mnuCustomerDetails->setEnabled(false);
            mnuPopupCustomerDetails->setEnabled(false);
        }
        Set_GridLook(false);
        Apply_EntryNavigation(false);
    }
    Enable_NewEntryCommands(false);
}

void frmVQ54::twbEnSearch_Click()
{
    ui::Hourglass hourglass;
    core::FindAP_BatchEntry(*txtEntry);
    const QString picked = vb::Trim(txtEntry->text());
    if (picked.isEmpty()) return;
    // The receipt being keyed stays when the finder gives back its own number (or nothing new).
    if (currentEntryIsNew() && picked == core::g_strEntryNum) return;
    if (!leaveNewEntry(*this, picked)) {
        txtEntry->setText(core::g_strEntryNum);
        return;
    }
    Clear_Entry();
    if (ui::programEnding()) return;
    core::Clear_CustomerInfo();
    core::g_strEntryNum = picked;
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i] == picked) {
            txtEntry->setText(m_Entries[i]);
            core::g_strEntryIndex = positionText(i);
            Show_Entry();
            Enable_NewEntryCommands(true);
            Enable_CancelCommands(false);
            Apply_EntryNavigation(true);
            return;
        }
    }
}

void frmVQ54::txtEntry_GotFocus()
{
    try {
        End_GridEdit();
        core::Select_Text(*txtEntry);
        resumeNextOn({err::TypeMismatch}, [this] { m_intOldEntry = vb::CLng(txtEntry->text()); });
        m_bolTextChanged = false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.txtEntry_GotFocus"));
    }
}

void frmVQ54::txtEntry_KeyUp(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5 && twbEnSearch->isEnabled()) twbEnSearch_Click();
}

void frmVQ54::txtEntry_Validate(bool& Cancel)
{
    if (!m_bolTextChanged) return;
    const QString typed = vb::Trim(txtEntry->text());
    for (std::size_t i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries[i] != typed) continue;
        if (core::g_bolNewEntry[i] && vb::Val(m_Entries[i]) > Decimal(0)) {
            core::g_strEntryIndex = positionText(i);
            core::g_strEntryNum = m_Entries[i];
            Cancel_Receipt(1);
        } else if (!leaveNewEntry(*this, typed)) {
            txtEntry->setText(core::g_strEntryNum);
            m_bolTextChanged = false;
        } else {
            core::g_strEntryIndex = positionText(i);
            core::g_strEntryNum = m_Entries[i];
            if (!core::g_bolReceiptDirty) {
                Show_Entry();
                Enable_NewEntryCommands(true);
                Enable_CancelCommands(false);
            }
        }
        Apply_EntryNavigation(true);
        return;
    }
    ui::MsgBox(QStringLiteral("The Entry number you entered is not a valid Entry.\r\n"
                              "Please enter the Entry number again or use the finder."),
               ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Invalid Entry Number"));
    Cancel = true;
    txtEntry->setText(vb::CStr(static_cast<long long>(m_intOldEntry)));
    core::Select_Text(*txtEntry);
    m_bolTextChanged = false;
}

}  // namespace vq::entry54

// Save and Cancel: the entry being keyed posted into the current batch by the posting procedure
// of its transaction type, or dropped; and the Tab keys of the Save, Cancel and Print buttons.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/utilities/StatusLine.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/ByEntryType.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/EntryNumber.h"
#include "receipts/General.h"
#include "receipts/SaveChecks.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace vq::entry54 {

using namespace lower;

bool frmVQ54::Check_EntryBeforeSave()
{
    // The cell being edited counts as keyed.
    msfgVQ_LeaveCell();
    if (m_intTransType == MiscReceipt) Hide_FloatEdit();
    const QString date = vb::Trim(kqeEnDate->text());
    if (vb::IsDate(date) && !Accept_EntryDate(vb::CDate(date))) return false;
    return m_intTransType != MiscReceipt || receipts::distributionBalanced(lblDistribution->text());
}

void frmVQ54::twbSave_Click()
{
    bool posted = false;
    const QString shownEntry = entry().strEntryNum;
    try {
        if (!Check_EntryBeforeSave()) return;
        if (settings::receiptNumberOn() && vb::Trim(txtReceiptNum->text()).isEmpty())
            txtReceiptNum->setText(receipts::madeReceiptNumber(entry().strBatchNum, entry().strEntryNum, clock::today()));
        const receipts::ReceiptEntry& keyed = entryRecord(batchCurrency());
        // What a posting made is shown before anything reads it.
        auto postedAndShown = [this](const receipts::PostingResult& posting) {
            showPosting(posting);
            return posting.saved;
        };
        // The advance credits went in with the receipt; a refused receipt keeps them and its
        // applications for the next try.
        const auto forgetAdvanceCredits = [this] {
            entry().arrAdvanceCredits.clear();
            entry().arrApplyAmounts.clear();
        };
        const auto keepUnappliedCashNumbers = [this] {
            Get_UnapplCashDocNum();
            Get_UnapplCashRecNum();
        };
        posted = entryparts::postByType(
                     m_intTransType,
                     {.receipt = {[&] { return postedAndShown(receipts::PostReceipts54(keyed)); }, forgetAdvanceCredits},
                      .prepayment = {[&] { return postedAndShown(receipts::Post_PrePay54(keyed, m_strDB)); }, {}},
                      .unappliedCash = {[&] { return postedAndShown(receipts::Post_UnappliedCash54(keyed)); },
                                        keepUnappliedCashNumbers},
                      .miscReceipt = {[&] { return postedAndShown(receipts::Post_MiscReceipts54(keyed, m_strDB)); }, {}}})
                     .value_or(false);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbSave_Click"));
    }
    if (posted) {
        Show_EntryNumber(shownEntry);
        Show_SavedState();
        core::showStatus(*this, core::savedMessage(txtReceiptNum->text(), entry().strEntryNum));
    } else {
        Keep_UnsavedEntry();
    }
    twbExit->setFocus();
}

// A receipt the ERP stored under another number than the one shown (another clerk saved that
// number meanwhile): the clerk is told, and the entry list and box show the number it got.
void frmVQ54::Show_EntryNumber(const QString& shownEntry)
{
    if (!receipts::reportRenumberedEntry(shownEntry, entry().strEntryNum)) return;
    const long position = vb::Val(ctl().strEntryIndex).toInt64(Rounding::HalfEven);
    if (position >= 0 && std::size_t(position) < m_Entries.size()) m_Entries[std::size_t(position)] = entry().strEntryNum;
    txtEntry->setText(entry().strEntryNum);
}

// A saved entry: its header locked, New Entry and the print commands on, Save and Cancel off.
void frmVQ54::Show_SavedState()
{
    ctl().bolReceiptDirty = false;
    Enable_EntryHeader(false);
    Enable_DetailControls(false);
    Refresh_BatchInfo();
    if (hasCurrentBatch() && vb::Val(currentBatch().Entries) == Decimal(1)) Show_BatchHeader(ctl().intBatchIndex, true);
    m_bolEntryChanged = false;
    const long position = vb::Val(ctl().strEntryIndex).toInt64(Rounding::HalfEven);
    if (position >= 0 && std::size_t(position) < ctl().bolNewEntry.size()) ctl().bolNewEntry[std::size_t(position)] = false;
    twbEnNew->setEnabled(true);
    for (QAction* item : {mnuEntryNew, mnuPopupNewEntry, mnuFilePrint, mnuFilePreview, mnuPopupPrint}) item->setEnabled(true);
    twbPrint->setEnabled(true);
    twbSave->setEnabled(false);
    twbCancel->setEnabled(false);
    for (QAction* item : {mnuFileSave, mnuFileCancel, mnuPopupSave, mnuPopupCancel}) item->setEnabled(false);
    if (m_intTransType == Prepayment) msfgVQ->hide();
    if (!msfgVQ->isHidden()) Format_Grid(m_intTransType);
}

// A save that failed: the entry stays being keyed exactly as the clerk keyed it (a receipt keeps
// its applications and rows, the refused one among them), with its unsaved changes still marked
// so that moving away or closing asks about it again, and Save posts what is on screen.
void frmVQ54::Keep_UnsavedEntry()
{
    if (m_intTransType != Prepayment) return;
    try {
        listPrePayDocuments();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbSave_Click"));
    }
}

void frmVQ54::twbCancel_Click() { Cancel_Receipt(2); }

// ---- Tab on the Save, Cancel and Print buttons ------------------------------------------------------

void frmVQ54::twbSave_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != controls::key::Tab) return;
    KeyCode = 0;
    if (Shift == controls::shift::Shift) Tab_BackIntoEntry(false);
    else (twbCancel->isEnabled() ? twbCancel : twbPrint->isEnabled() ? twbPrint : twbExit)->setFocus();
}

void frmVQ54::twbCancel_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != controls::key::Tab) return;
    KeyCode = 0;
    if (Shift != controls::shift::Shift) (twbPrint->isEnabled() ? twbPrint : twbExit)->setFocus();
    else if (twbSave->isEnabled()) twbSave->setFocus();
    else Tab_BackIntoEntry(true);
}

void frmVQ54::Tab_BackIntoEntry(bool fromCancel)
{
    const bool gridOn = msfgVQ->isEnabled();
    switch (m_intTransType) {
    case Receipt:
        if (gridOn) Start_Grid(true);
        else if (twbGo->isEnabled()) twbGo->setFocus();
        else txtReceiptNum->setFocus();
        break;
    case Prepayment:
        if (gridOn) Start_Grid(true);
        break;
    case UnappliedCash: txtReceiptNum->setFocus(); break;
    case MiscReceipt:
        if (gridOn) Start_Grid(false);
        else if (fromCancel) twbAcctTax->setFocus();
        else txtReceiptNum->setFocus();
        break;
    default: break;
    }
}

void frmVQ54::twbPrint_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != controls::key::Tab) return;
    KeyCode = 0;
    if (Shift != controls::shift::Shift) {
        twbExit->setFocus();
    } else if (!currentEntryIsNew()) {
        twbEnNew->setFocus();
    } else if (twbCancel->isEnabled()) {
        twbCancel->setFocus();
    } else if (twbSave->isEnabled()) {
        twbSave->setFocus();
    } else if (m_intTransType == Receipt || m_intTransType == Prepayment || m_intTransType == UnappliedCash) {
        Tab_BackIntoEntry(false);
    }
}

}  // namespace vq::entry54

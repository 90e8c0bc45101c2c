// The entries of the current batch: the entry list, moving through it (buttons, a typed number,
// the entry finder), starting a new entry, and the procedures that blank, lock or unlock the
// entry header and ask about unsaved changes.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/ErpAccess.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/ReceiptLists.h"
#include "entryparts/UnsavedEntry.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/xapi/FilterText.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

void frmVQ::Load_Entries(const QString& count)
{
    entryparts::loadEntryList(m_Entries, ctl().bolNewEntry, entry().strBatchNum, count, openBatchesOnly(),
                              entryparts::EntryListing::AsCounted, QStringLiteral("frmVQ.Load_Entries"));
}

std::int32_t frmVQ::Next_AvailableEntry(const QString& batch)
{
    return entryparts::nextAvailableEntry(batch, QStringLiteral("frmVQ.Next_AvailableEntry"));
}

void frmVQ::Show_Entry()
{
    ctl().publish();
    const int position = entryPosition();
    if (position < 0) return;
    if (entryIsNew(position)) {
        Clear_Entry();
        Enable_EntryHeader(true);
        return;
    }
    m_bolBusy = true;
    Get_EntryInfo();
    m_bolBusy = false;
    Enable_EntryHeader(false);
    if (!vb::Trim(ui.txtCustomer->text()).isEmpty()) enableCustomerDetails(true);
}

void frmVQ::Enable_EntryHeader(bool enabled)
{
    enableGo(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.txtEntDesc, ui.cboTransType, ui.txtCustomer, ui.twbFind,
                                                      ui.txtCustomerName, ui.kqeAmount, ui.kqeEnDate, ui.twbEnDate,
                                                      ui.cboYear, ui.cboPeriod, ui.txtReceiptNum, ui.txtPayer,
                                                      ui.cboPayType, ui.txtPrePay})
        w->setEnabled(enabled);
    for (QAction* a : {ui.mnuTransReceipt, ui.mnuTransPrePay, ui.mnuTransUnCash, ui.mnuTransMisc, ui.mnuCustomerFind,
                       ui.mnuPopupCustomerFind})
        a->setEnabled(enabled);
    enablePrint(!enabled);
    if (vb::Trim(ui.txtCustomer->text()).isEmpty()) enableCustomerDetails(enabled);
}

void frmVQ::Clear_Entry()
{
    Clear_TheGrid();
    ui.txtEntDesc->clear();
    ui.txtCustomer->clear();
    ui.txtCustomerName->clear();
    ui.kqeEnDate->setText(Display_Date(clock::today()));
    if (!Set_FiscalInfo(clock::today())) {
        endForInvalidFiscalYear();
        return;
    }
    ui.kqeAmount->setText(QStringLiteral("0.00"));
    ui.txtReceiptNum->clear();
    ui.txtPayer->clear();
    ui.lblUnapplied->clear();
    ui.lblCustUnapplied->clear();
    ui.lblAmtCurr[2]->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.lblCustUnappl, ui.lblCustUnapplied, ui.lblAmtCurr[2]}) w->hide();
    ui.lblDistribution->clear();
    enableGo(false);
    ui.lblPrePayDocNo->clear();
    ui.txtPrePay->clear();
    ui.lblUnapCashDocNo->clear();
    Enable_SaveCommands(false, false);
    Enable_CancelCommands(true);
    enablePrint(false);
    ui.kqeFloat->clear();
}

bool frmVQ::Has_UnsavedEntry() const
{
    return m_bolEntryChanged || (entryIsNew(entryPosition()) && (ui.twbSave->isEnabled() || ui.mnuFileSave->isEnabled()));
}

bool frmVQ::Check_UnsavedEntry()
{
    return entryparts::checkUnsavedEntry([this] { return Has_UnsavedEntry(); }, [this] { twbSave_Click(); },
                                         [this] {
                                             m_bolEntryChanged = false;
                                             ui.lblUnapplied->setText(ui.kqeAmount->text());
                                         });
}

void frmVQ::twbEnMove_Click(int index)
{
    try {
        {
            ui::Hourglass busy;
            const int position = entryPosition();
            bool move = true;
            if (entryIsNew(position) && vb::Val(m_Entries[std::size_t(position)]) > 0)
                move = Cancel_Receipt(LeavingEntry);
            ui.msfgVQ->setEnabled(true);
            if (move) {
                const int last = static_cast<int>(m_Entries.size()) - 1;
                const int target = entryparts::movedPosition(index, position, last);
                if (target >= 0 && target <= last) {
                    ctl().strEntryIndex = QString::number(target);
                    ui.txtEntry->setText(m_Entries[std::size_t(target)]);
                    entry().strEntryNum = m_Entries[std::size_t(target)];
                }
                if (!ctl().bolReceiptDirty) {
                    Show_Entry();
                    Enable_NewEntryCommands(true);
                    Enable_CancelCommands(false);
                }
            }
            applyEntryPosition();
        }
        if (isVisible()) {
            m_bolBusy = true;
            ui.txtEntry->setFocus();
            m_bolBusy = false;
        }
    } catch (const VbError& e) {
        ui::MsgBox(e.description(), ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Vequant Error"));
    }
}

void frmVQ::txtEntry_GotFocus()
{
    try {
        End_GridEdit();
        core::Select_Text(*ui.txtEntry);
        bool ok = false;
        const int number = vb::Trim(ui.txtEntry->text()).toInt(&ok);
        if (ok) m_intOldEntry = number;
        m_bolTextChanged = false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.txtEntry_GotFocus"));
    }
}

void frmVQ::txtEntry_Validate(bool& cancel)
{
    if (!m_bolTextChanged) return;
    const int found = findEntry(vb::Trim(ui.txtEntry->text()));
    if (found < 0) {
        ui::MsgBox(QStringLiteral("The Entry number you entered is not a valid Entry.") + kCrLf +
                       QStringLiteral("Please enter the Entry number again or use the finder."),
                   ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Entry Number"));
        cancel = true;
        ui.txtEntry->setText(QString::number(m_intOldEntry));
        core::Select_Text(*ui.txtEntry);
        m_bolTextChanged = false;
        return;
    }
    const int position = entryPosition();
    if (entryIsNew(found)) {
        // The number of the new entry itself: the clerk is asked whether to drop it.
        ctl().strEntryIndex = QString::number(found);
        entry().strEntryNum = m_Entries[std::size_t(found)];
        if (vb::Val(entry().strEntryNum) > 0 && Cancel_Receipt(LeavingEntry)) showLastSavedEntry();
    } else {
        // A saved entry while a new one is being keyed: the new one stays current until the
        // clerk agrees to drop it, so that it is never saved under another entry's number.
        if (ctl().bolReceiptDirty && entryIsNew(position) && !Cancel_Receipt(LeavingEntry)) {
            ui.txtEntry->setText(m_Entries[std::size_t(position)]);
            m_bolTextChanged = false;
            return;
        }
        ctl().strEntryIndex = QString::number(found);
        entry().strEntryNum = m_Entries[std::size_t(found)];
        if (!ctl().bolReceiptDirty) {
            Show_Entry();
            Enable_NewEntryCommands(true);
            Enable_CancelCommands(false);
        }
    }
    applyEntryPosition();
}

void frmVQ::twbEnSearch_Click()
{
    ui::Hourglass busy;
    ctl().publish();
    core::FindAP_BatchEntry(*ui.txtEntry);
    const QString picked = vb::Trim(ui.txtEntry->text());
    if (picked.isEmpty()) return;
    const int position = entryPosition();
    const int found = findEntry(picked);
    // Only a number of the list becomes the current entry; anything else puts the current
    // number back.
    if (found < 0) {
        if (position >= 0 && position < static_cast<int>(m_Entries.size())) ui.txtEntry->setText(m_Entries[std::size_t(position)]);
        return;
    }
    if (ctl().bolReceiptDirty && entryIsNew(position)) {
        if (found == position) return;  // the finder closed without a pick: the new entry stays as keyed
        if (!Cancel_Receipt(LeavingEntry)) {
            ui.txtEntry->setText(m_Entries[std::size_t(position)]);
            return;
        }
    }
    entry().strEntryNum = m_Entries[std::size_t(found)];
    ui.txtEntry->setText(entry().strEntryNum);
    ctl().strEntryIndex = QString::number(found);
    Show_Entry();
    Enable_NewEntryCommands(true);
    Enable_CancelCommands(false);
    applyEntryPosition();
}

void frmVQ::twbEnNew_Click()
{
    if (!Check_UnsavedEntry()) return;
    Clear_CustomerInfo();
    m_bolEntryChanged = false;
    int position = entryPosition();
    if (position < 0) {
        position = 0;
        ctl().strEntryIndex = QStringLiteral("0");
        ctl().bolNewEntry = {false};
    }
    if (!entryIsNew(position)) {
        ctl().bolReceiptDirty = true;
        const QString number = vb::Trim(QString::number(Next_AvailableEntry(entry().strBatchNum) + 1));
        // A batch without entries holds one blank place: the new entry takes it.
        if (m_Entries.size() == 1 && m_Entries.front().isEmpty()) m_Entries.front() = number;
        else m_Entries.push_back(number);
        const int last = static_cast<int>(m_Entries.size()) - 1;
        ctl().strEntryIndex = QString::number(last);
        entry().strEntryNum = m_Entries.back();
        ui.txtEntry->setText(entry().strEntryNum);
        Enable_EntryHeader(true);
        Select_TransType(Receipt);
        Load_PaymentTypes();
        ctl().bolNewEntry.resize(m_Entries.size(), false);
        ctl().bolNewEntry.back() = true;
        Clear_Entry();
        if (vb::Trim(ui.txtCustomer->text()).isEmpty()) enableCustomerDetails(false);
        ui.msfgVQ->setEnabled(false);
        enableEntryNavigation(last > 0, false);
    }
    Enable_NewEntryCommands(false);
}

void frmVQ::connectEntries()
{
    using controls::ArrowButton;
    using controls::EditBox;
    for (int i = 0; i < 4; ++i) {
        connect(ui.twbEnMove[std::size_t(i)], &ArrowButton::Click, this,
                guardedSlot(this, QStringLiteral("twbEnMove_Click"), [this, i] { twbEnMove_Click(i); }));
        connect(ui.twbEnMove[std::size_t(i)], &ArrowButton::GotFocus, this,
                guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    }
    connect(ui.twbEnNew, &ArrowButton::Click, this, guarded(this, "twbEnNew_Click", &frmVQ::twbEnNew_Click));
    connect(ui.twbEnNew, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.twbEnSearch, &ArrowButton::Click, this, guarded(this, "twbEnSearch_Click", &frmVQ::twbEnSearch_Click));
    connect(ui.twbEnSearch, &ArrowButton::GotFocus, this, guarded(this, "End_GridEdit", &frmVQ::End_GridEdit));
    connect(ui.txtEntry, &EditBox::Change, this,
            guardedSlot(this, QStringLiteral("txtEntry_Change"), [this] { m_bolTextChanged = true; }));
    connect(ui.txtEntry, &EditBox::GotFocus, this, guarded(this, "txtEntry_GotFocus", &frmVQ::txtEntry_GotFocus));
    connect(ui.txtEntry, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtEntry_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbEnSearch_Click();
    }));
    focus_->watch(ui.txtEntry);
    connect(ui.txtEntry, &EditBox::Validate, this, guarded(this, "txtEntry_Validate", &frmVQ::txtEntry_Validate));
}

}  // namespace vq::entry

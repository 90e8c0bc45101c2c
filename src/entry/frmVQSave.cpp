// Saving the entry into the current batch through the posting procedure of its transaction
// type, cancelling a new entry, Generate Receipt Number, the read-backs of a saved unapplied-cash
// entry, and the Tab walk of the Save, Cancel and Print buttons.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/StatusLine.h"
#include "core/lookups/ErpAccess.h"
#include "entryparts/ByEntryType.h"
#include "entryparts/UnsavedEntry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"
#include "receipts/EntryNumber.h"
#include "receipts/General.h"
#include "receipts/SaveChecks.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {

QString connectInfo() { return core::settingsSection(QStringLiteral("ConnectInfo")); }

// Whether Save makes up a receipt number for an empty receipt-number box.
bool generatesReceiptNumbers()
{
    try {
        return vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, connectInfo(), QStringLiteral("ReceiptNumber"),
                                            QStringLiteral("True")));
    } catch (const VbError&) {
        return false;
    }
}

}  // namespace

bool frmVQ::Check_EntryBeforeSave()
{
    // The cell being edited counts as keyed.
    if (m_intTransType == MiscReceipt) {
        msfgVQ_LeaveCell();
        Hide_FloatEdit();
    }
    const QString date = vb::Trim(ui.kqeEnDate->text());
    if (vb::IsDate(date) && !Set_FiscalInfo(vb::CDate(date))) {
        refuseEntryDate();
        return false;
    }
    return m_intTransType != MiscReceipt || receipts::distributionBalanced(ui.lblDistribution->text());
}

void frmVQ::twbSave_Click()
{
    if (!Check_EntryBeforeSave()) return;
    const QString shownEntry = entry().strEntryNum;
    if (generatesReceiptNumbers() && vb::Trim(ui.txtReceiptNum->text()).isEmpty())
        ui.txtReceiptNum->setText(receipts::madeReceiptNumber(entry().strBatchNum, entry().strEntryNum, clock::today()));

    const receipts::ReceiptEntry& keyed = entryRecord(batchCurrency());
    // What a posting made is shown before anything reads it.
    auto postedAndShown = [this](const receipts::PostingResult& posting) {
        showPosting(posting);
        return posting.saved;
    };
    // A refused receipt keeps its applications for the next try.
    const auto forgetApplications = [this] { entry().arrApplyAmounts.clear(); };
    const std::optional<bool> posted = entryparts::postByType(
        m_intTransType,
        {.receipt = {[&] { return postedAndShown(receipts::PostReceipts(keyed)); }, forgetApplications},
         .prepayment = {[&] { return postedAndShown(receipts::Post_PrePay(keyed, m_strDB)); }, {}},
         .unappliedCash = {[&] { return postedAndShown(receipts::Post_UnappliedCash(keyed)); },
                           [this] {
                               Get_UnapplCashDocNum();
                               Get_UnapplCashRecNum();
                           }},
         .miscReceipt = {[&] { return postedAndShown(receipts::Post_MiscReceipts(keyed)); }, {}}});
    if (!posted) return;
    const bool saved = *posted;

    if (!saved) {
        // The entry stays exactly as the clerk keyed it, still unsaved: Save posts what is on
        // screen, and leaving it asks about it again.
        if (m_intTransType == Prepayment) {
            m_bolBusy = true;
            listPrePayDocuments();
            m_bolBusy = false;
        }
        return;
    }

    if (receipts::reportRenumberedEntry(shownEntry, entry().strEntryNum)) {
        const int shown = entryPosition();
        if (shown >= 0 && shown < static_cast<int>(m_Entries.size())) m_Entries[std::size_t(shown)] = entry().strEntryNum;
        ui.txtEntry->setText(entry().strEntryNum);
    }

    ctl().bolReceiptDirty = false;
    Enable_EntryHeader(false);
    Refresh_BatchInfo();
    if (const core::BatchRecord* batch = currentBatch(); batch && vb::Val(batch->Entries) == 1)
        Show_BatchHeader(ctl().intBatchIndex, true);
    m_bolEntryChanged = false;
    const int position = entryPosition();
    if (position >= 0 && position < static_cast<int>(ctl().bolNewEntry.size()))
        ctl().bolNewEntry[std::size_t(position)] = false;
    Enable_NewEntryCommands(true);
    enablePrint(true);
    Enable_SaveCommands(false, false);
    Enable_CancelCommands(false);
    if (m_intTransType == Prepayment) ui.msfgVQ->hide();
    if (!ui.msfgVQ->isHidden()) Format_Grid(m_intTransType);
    core::showStatus(*this, core::savedMessage(ui.txtReceiptNum->text(), entry().strEntryNum));
}

bool frmVQ::Cancel_Receipt(CancelKind kind)
{
    if (!entryparts::confirmCancelReceipt(kind == LeavingEntry, m_Entries, ctl().bolNewEntry, entryPosition())) return false;
    Enable_NewEntryCommands(true);
    Enable_CancelCommands(false);
    ctl().bolReceiptDirty = false;
    return true;
}

void frmVQ::twbCancel_Click()
{
    if (Cancel_Receipt(CancelCommand)) showLastSavedEntry();
}

void frmVQ::showLastSavedEntry()
{
    const int last = static_cast<int>(m_Entries.size()) - 1;
    if (last >= 0 && !vb::Trim(m_Entries.back()).isEmpty() && !entryIsNew(last)) {
        Clear_Entry();
        ctl().strEntryIndex = QString::number(last);
        ui.txtEntry->setText(m_Entries.back());
        entry().strEntryNum = m_Entries.back();
        Show_Entry();
        Enable_NewEntryCommands(true);
        Enable_CancelCommands(false);
        enableEntryNavigation(last > 0, false);
        return;
    }
    // No saved entry left: the batch as a batch without entries.
    m_Entries = {QString()};
    ctl().bolNewEntry = {false};
    ctl().strEntryIndex = QStringLiteral("0");
    ui.txtEntry->setText(QStringLiteral("1"));
    Clear_Entry();
    Enable_SaveCommands(false, false);
    enablePrint(false);
    Enable_CancelCommands(false);
    if (currentBatch()) Show_BatchHeader(ctl().intBatchIndex, false);
    ui.msfgVQ->setEnabled(false);
    ui.msfgVQ->grid().setForeColorFixed(controls::syscolor::GrayText);
    ui.msfgVQ->grid().setForeColor(controls::syscolor::GrayText);
    enableEntryNavigation(false, false);
    Enable_NewEntryCommands(true);
}

void frmVQ::mnuFileGenerate_Click()
{
    const bool generate = !ui.mnuFileGenerate->isChecked();
    ui.mnuFileGenerate->setChecked(generate);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, connectInfo(), QStringLiteral("ReceiptNumber"), vb::CStr(generate));
}

namespace {

// The saved entry of the current batch and entry, among the batches listed under the company's
// "Open" setting; false when the batch or the entry is not there.
bool findSavedEntry(receipts::ReceiptViews& views, const QString& companySlot, const receipts::ReceiptEntry& entry)
{
    views.batches->browse(receipts::listedBatchFilter(receipts::openBatchesOnly(companySlot), entry.strBatchNum), true);
    if (!views.batches->fetch()) return false;
    views.entries->browse(receipts::entryFilter(entry.strBatchNum, entry.strEntryNum), true);
    return views.entries->fetch();
}

}  // namespace

void frmVQ::Get_UnapplCashDocNum()
{
    try {
        receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        if (!findSavedEntry(views, m_strDB, entry())) return;
        views.details->init();
        views.details->setOrder(0);
        views.details->browse(receipts::entryFilter(entry().strBatchNum, entry().strEntryNum), true);
        if (views.details->fetch())
            ui.lblUnapCashDocNo->setText(QStringLiteral(" ") + core::erp::trimmedText(*views.details, QStringLiteral("IDINVC")));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Get_UnapplCashDocNum"));
    }
}

void frmVQ::Get_UnapplCashRecNum()
{
    try {
        receipts::ReceiptViews views = receipts::ReceiptViews::open(receipts::ViewSet::Short, false);
        views.batches->browse(receipts::listedBatchFilter(receipts::openBatchesOnly(m_strDB), entry().strBatchNum), true);
        if (!views.batches->fetch()) return;
        views.entries->init();
        views.entries->setOrder(0);
        views.entries->browse(receipts::entryFilter(entry().strBatchNum, entry().strEntryNum), true);
        if (views.entries->fetch()) ui.txtReceiptNum->setText(core::erp::trimmedText(*views.entries, QStringLiteral("IDRMIT")));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Get_UnapplCashRecNum"));
    }
}

// ---- The command buttons' Tab walk ------------------------------------------------------------

void frmVQ::focusBackIntoEntry()
{
    const bool gridUsable = ui.msfgVQ->isEnabled() && !ui.msfgVQ->isHidden();
    switch (m_intTransType) {
    case Receipt:
        if (gridUsable) gridStart();
        else if (ui.twbGo->isEnabled() && !ui.twbGo->isHidden()) ui.twbGo->setFocus(Qt::BacktabFocusReason);
        else ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason);
        break;
    case Prepayment:
        if (gridUsable) gridStart();
        else ui.txtPrePay->setFocus(Qt::BacktabFocusReason);
        break;
    case MiscReceipt:
        if (gridUsable) lineStart();
        else ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason);
        break;
    default: ui.txtReceiptNum->setFocus(Qt::BacktabFocusReason); break;
    }
}

void frmVQ::commandButton_KeyDown(controls::ArrowButton* button, int& keyCode, int shift)
{
    if (keyCode != controls::key::Tab) return;
    const bool back = shift == controls::shift::Shift;
    if (button == ui.twbSave) {
        if (back) focusBackIntoEntry();
        else focusFirstEnabled({ui.twbCancel, ui.twbPrint, ui.twbExit});
    } else if (button == ui.twbCancel) {
        if (!back) focusFirstEnabled({ui.twbPrint, ui.twbExit});
        else if (ui.twbSave->isEnabled()) ui.twbSave->setFocus(Qt::BacktabFocusReason);
        else focusBackIntoEntry();
    } else if (button == ui.twbPrint) {
        if (!back) {
            ui.twbExit->setFocus(Qt::TabFocusReason);
        } else if (!entryIsNew(entryPosition())) {
            ui.twbEnNew->setFocus(Qt::BacktabFocusReason);
        } else if (m_intTransType != MiscReceipt) {
            if (ui.twbCancel->isEnabled()) ui.twbCancel->setFocus(Qt::BacktabFocusReason);
            else if (ui.twbSave->isEnabled()) ui.twbSave->setFocus(Qt::BacktabFocusReason);
            else focusBackIntoEntry();
        }
    }
}

void frmVQ::connectCommands()
{
    using controls::ArrowButton;
    connect(ui.twbSave, &ArrowButton::Click, this, guarded(this, "twbSave_Click", &frmVQ::twbSave_Click));
    connect(ui.mnuFileSave, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuFileSave_Click"), [this] { twbSave_Click(); }));
    connect(ui.twbCancel, &ArrowButton::Click, this, guarded(this, "twbCancel_Click", &frmVQ::twbCancel_Click));
    connect(ui.mnuFileCancel, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuFileCancel_Click"), [this] { twbCancel_Click(); }));
    connect(ui.mnuFileGenerate, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuFileGenerate_Click"), [this] {
        // The item's own toggle is undone: the handler turns the check mark.
        ui.mnuFileGenerate->setChecked(!ui.mnuFileGenerate->isChecked());
        mnuFileGenerate_Click();
    }));
    for (ArrowButton* button : {ui.twbSave, ui.twbCancel, ui.twbPrint}) {
        connect(button, &ArrowButton::GotFocus, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_GotFocus"), [this] { enterGridMode(false); }));
        connect(button, &ArrowButton::KeyPress, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_KeyPress"), [](int& keyAscii) {
            if (keyAscii == controls::key::Tab) keyAscii = 0;
        }));
        connect(button, &ArrowButton::KeyDown, this,
                guardedSlot(this, button->objectName() + QStringLiteral("_KeyDown"), [this, button](int& keyCode, int shift) { commandButton_KeyDown(button, keyCode, shift); }));
    }
    connectPrinting();
    connectLines();
}

}  // namespace vq::entry

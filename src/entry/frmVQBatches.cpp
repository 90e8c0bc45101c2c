// The company's receipt batches: the list under the Batch menu's filter, the batch remembered
// from the last run, new batches, moving between batches, a typed batch number, the batch finder,
// and laying the window out for the batch that became current.

#include "entry/frmVQ.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/DistributionLines.h"
#include "entryparts/ReceiptLists.h"
#include "entryparts/UnsavedEntry.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QLabel>

namespace vq::entry {

using entryparts::guarded;
using entryparts::guardedSlot;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString text(xapi::View& view, const char* field) { return view.get(QLatin1String(field)).toString(); }
QString trimmed(xapi::View& view, const char* field) { return vb::Trim(text(view, field)); }

}  // namespace

bool frmVQ::Load_OpenBatches()
{
    return entryparts::loadBatchList(
        m_Batches, openBatchesOnly(), {.trimFields = true, .depositSequence = false},
        [this](const QString& bank) { return Return_BaBankMulti(bank); }, QStringLiteral("frmVQ.Load_OpenBatches"));
}

void frmVQ::Load_BatchSettings()
{
    const QString section = core::batchInfoSection(slotNumber());
    entry().strBatchNum = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), QString());
    ctl().intBatchIndex =
        vb::CLng(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Index"), QStringLiteral("-1")));
    const bool openOnly = openBatchesOnly();
    ui.mnuBatchOpen->setChecked(openOnly);
    ui.mnuBatchBoth->setChecked(!openOnly);
}

void frmVQ::Save_BatchSettings()
{
    const QString section = core::batchInfoSection(slotNumber());
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), entry().strBatchNum);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Index"),
                        vb::CStr(static_cast<long long>(ctl().intBatchIndex)));
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Open"), vb::CStr(ui.mnuBatchOpen->isChecked()));
}

void frmVQ::Get_BatchNumber()
{
    try {
        if (!Load_OpenBatches()) {
            ui::MsgBox(QStringLiteral("Vequant was unable to retrieve any open Batches") + kCrLf +
                           QStringLiteral("or there are no open Batches available.") + kCrLf + QStringLiteral("\n") +
                           QStringLiteral("A new Batch has been created."),
                       ui::style::OKOnly + ui::style::Information, QStringLiteral("New Batch Created"));
            twbBaNew_Click();
            if (currentBatch()) Show_BatchHeader(ctl().intBatchIndex, false);
            return;
        }
        Load_BatchSettings();
        const int last = static_cast<int>(m_Batches.size()) - 1;
        const QString remembered = vb::Trim(entry().strBatchNum);
        if (remembered == QLatin1String("0") || remembered.isEmpty() || ctl().intBatchIndex < 0 ||
            ctl().intBatchIndex > last) {
            clearBatchRow();
            return;
        }
        const int found = findBatch(entry().strBatchNum);
        if (found >= 0) {
            ctl().intBatchIndex = static_cast<std::int32_t>(found);
        } else {
            // Posted, deleted or outside the filter: the last batch of the list instead.
            entry().strBatchNum = m_Batches.back().Batch;
            ctl().intBatchIndex = static_cast<std::int32_t>(last);
        }
        const core::BatchRecord batch = *currentBatch();
        entry().strBankCode = batch.Bank;
        ui.txtBatch->setText(entry().strBatchNum);
        ui.twbEnNew->setEnabled(true);
        Load_Entries(batch.Entries);
        Setup_Batch();
        ctl().strEntryIndex = QStringLiteral("0");
        Show_BatchHeader(ctl().intBatchIndex, vb::Val(batch.Entries) > 0);
        Apply_BatchNavigation();
    } catch (const VbError& e) {
        if (e.number() == err::SubscriptOutOfRange) clearBatchRow();
        else core::ErrorMessenger(e, QStringLiteral("frmVQ.Get_BatchNumber"));
    }
}

void frmVQ::clearBatchRow()
{
    for (QLineEdit* box : {static_cast<QLineEdit*>(ui.txtBatch), static_cast<QLineEdit*>(ui.txtBaDesc),
                           static_cast<QLineEdit*>(ui.txtBaBankCode), static_cast<QLineEdit*>(ui.txtCurrency)})
        box->clear();
    ui.lblBaEntries->setText(QStringLiteral("Entries:  "));
    ui.lblBaTotal->setText(QStringLiteral("Total:  "));
    ui.lblCurrCode->clear();
    ui.lblAmtCurr[0]->clear();
    ui.lblAmtCurr[1]->clear();
    Enable_NewEntryCommands(false);
    for (QAction* a : {ui.mnuEntryFirst, ui.mnuEntryPrevious, ui.mnuEntryNext, ui.mnuEntryLast}) a->setEnabled(false);
}

void frmVQ::showBatchTotals(const core::BatchRecord& batch)
{
    ui.lblBaEntries->setText(QStringLiteral("Entries:  ") + batch.Entries);
    QString amount = batch.Amount;
    ui.lblBaTotal->setText(QStringLiteral("Total:  ") + core::Format_Decimals(core::Return_Amount(amount), 2));
}

void frmVQ::startBlankReceipt()
{
    Clear_CustomerInfo();
    m_bolEntryChanged = false;
    ctl().bolReceiptDirty = true;
    Enable_EntryHeader(true);
    Select_TransType(Receipt);
}

void frmVQ::Create_NewBatch()
{
    try {
        auto batches = receipts::createCashBatch();
        core::BatchRecord& batch = m_Batches.back();
        batch.Batch = trimmed(*batches, "CNTBTCH");
        batch.Bank = trimmed(*batches, "IDBANK");
        batch.Currency = trimmed(*batches, "CODECURN");
        batch.MultiCurrency = Return_BaBankMulti(batch.Bank);
        batch.Description = text(*batches, "BATCHDESC");
        batch.Entries = trimmed(*batches, "CNTENTER");
        batch.Amount = trimmed(*batches, "AMTENTER");
        batch.BatchDate = batches->get(QStringLiteral("DATEBTCH")).toDate();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Create_NewBatch"));
    }
}

void frmVQ::twbBaNew_Click()
{
    try {
        if (!Leave_Batch()) return;
        m_Batches.emplace_back();
        Create_NewBatch();
        if (m_Batches.back().Batch.isEmpty()) {
            // The ERP refused the batch (already reported): the window stays on its batch.
            m_Batches.pop_back();
            return;
        }
        const int last = static_cast<int>(m_Batches.size()) - 1;
        ctl().intBatchIndex = static_cast<std::int32_t>(last);
        entry().strBatchNum = m_Batches.back().Batch;
        entry().strBankCode = m_Batches.back().Bank;
        if (entry().strBatchNum == QLatin1String("0")) return;
        ui.txtBatch->setText(entry().strBatchNum);
        if (m_Batches.size() == 1) {
            Show_BatchHeader(last, false);
            enableBatchNavigation(false, false);
        } else {
            Show_BatchHeader(last, vb::Val(m_Batches.back().Entries) > 0);
            enableBatchNavigation(true, false);
        }
        entry().strEntryNum = QStringLiteral("1");
        m_Entries = {QStringLiteral("1")};
        ctl().strEntryIndex = QStringLiteral("0");
        ui.txtEntry->setText(QStringLiteral("1"));
        enableEntryNavigation(false, false);
        startBlankReceipt();
        Load_PaymentTypes();
        ctl().bolNewEntry = {true};
        Clear_Entry();
        Enable_NewEntryCommands(false);
        ui.txtEntry->setEnabled(true);
        if (isVisible()) ui.txtEntry->setFocus();
        Save_BatchSettings();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.twbBaNew_Click"));
    }
}

void frmVQ::Setup_Batch()
{
    try {
        const core::BatchRecord* batch = currentBatch();
        if (!batch) throw VbError::standard(err::SubscriptOutOfRange);
        const QString entries = batch->Entries;
        ui.txtBatch->setText(entry().strBatchNum);
        entry().strEntryNum = QStringLiteral("1");
        ctl().strEntryIndex = QStringLiteral("0");
        ui.txtEntry->setText(QStringLiteral("1"));
        ui.lblBankCode->setText(QStringLiteral(" ") + entry().strBankCode);
        ui.txtBaBankCode->setText(entry().strBankCode);
        showBatchTotals(*batch);
        ui.txtEntry->setEnabled(true);
        if (entries == QLatin1String("0")) {
            ui.txtBaBankCode->show();
            ui.lblBankCode->hide();
            ui.twbBankCode->setEnabled(true);
            m_Entries = {QStringLiteral("1")};
            ctl().bolNewEntry = {true};
            startBlankReceipt();
            Clear_Entry();
            Enable_NewEntryCommands(false);
        } else {
            ui.txtBaBankCode->hide();
            ui.lblBankCode->show();
            ui.twbBankCode->setEnabled(false);
            // A receipt that was being keyed in the batch left behind is dropped with it.
            ctl().bolReceiptDirty = false;
            Load_Entries(entries);
            Show_Entry();
            ui.txtEntry->setText(entry().strEntryNum);
            Enable_NewEntryCommands(true);
            Enable_CancelCommands(false);
        }
        Apply_BatchNavigation();
        enableEntryNavigation(false, entryPosition() < static_cast<int>(m_Entries.size()) - 1);
        Load_PaymentTypes();
        if (isVisible()) ui.txtEntry->setFocus();
        Save_BatchSettings();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.Setup_Batch"));
    }
}

void frmVQ::Refresh_BatchInfo()
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        batches->browse(receipts::batchCondition(entry().strBatchNum), true);
        core::BatchRecord* batch = currentBatch();
        if (batches->fetch() && batch) {
            batch->Entries = trimmed(*batches, "CNTENTER");
            batch->Amount = trimmed(*batches, "AMTENTER");
            showBatchTotals(*batch);
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ.Refresh_BatchInfo"));
    }
}

void frmVQ::Make_BatchCurrent(int index)
{
    const core::BatchRecord batch = m_Batches[std::size_t(index)];
    entry().strBatchNum = batch.Batch;
    ctl().intBatchIndex = static_cast<std::int32_t>(index);
    Show_BatchHeader(index, vb::Val(batch.Entries) > 0);
    entry().strBankCode = batch.Bank;
    Setup_Batch();
}

bool frmVQ::Leave_Batch()
{
    return entryparts::leaveBatch(Has_UnsavedEntry(), [this] { return Check_UnsavedEntry(); }, m_bolEntryChanged,
                                  ctl().bolReceiptDirty, [this] { Enable_SaveCommands(false, false); });
}

void frmVQ::twbBaMove_Click(int index)
{
    if (m_bolUndoMove) return;
    ui::Hourglass busy;
    try {
        if (!entryparts::leaveForBatchMove(Has_UnsavedEntry(), ctl().bolReceiptDirty, [this] { return Leave_Batch(); },
                                           *ui.txtBatch, entry().strBatchNum, m_bolUndoMove, *ui.twbEnNew,
                                           [this] { Enable_EntryHeader(true); }))
            return;
        Clear_Entry();
        const int last = static_cast<int>(m_Batches.size()) - 1;
        const int target = entryparts::movedPosition(index, ctl().intBatchIndex, last);
        // The list may have changed under the commands (a filter switch): never outside it.
        if (last >= 0 && target >= 0 && target <= last) {
            ctl().intBatchIndex = static_cast<std::int32_t>(target);
            const core::BatchRecord batch = m_Batches[std::size_t(target)];
            ui.txtBatch->setText(batch.Batch);
            if (!vb::Trim(ui.txtBatch->text()).isEmpty()) {
                entry().strBatchNum = ui.txtBatch->text();
                const bool hasEntries = vb::Val(batch.Entries) > 0;
                Show_BatchHeader(target, hasEntries);
                ui.msfgVQ->setEnabled(hasEntries);
                entry().strBankCode = batch.Bank;
                Setup_Batch();
            }
        }
        Apply_BatchNavigation();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ.twbBaMove_Click"));
    }
}

void frmVQ::txtBatch_GotFocus()
{
    if (entryparts::keepFocusInEditor(m_bolInFloatKey, m_bolLineKey, m_bolFloatFinder, *ui.kqeFloat, false)) return;
    End_GridEdit();
    core::Select_Text(*ui.txtBatch);
    bool ok = false;
    const int number = vb::Trim(ui.txtBatch->text()).toInt(&ok);
    if (ok) m_intOldBatch = number;
    m_bolTextChanged = false;
}

void frmVQ::txtBatch_Validate(bool& cancel)
{
    if (!m_bolTextChanged) return;
    const QString typed = vb::Trim(ui.txtBatch->text());
    // The number of the batch shown: nothing changes.
    if (typed == entry().strBatchNum && currentBatch()) {
        m_bolTextChanged = false;
        return;
    }
    const int found = findBatch(typed);
    if (found >= 0) {
        if (!Leave_Batch()) {
            ui.txtBatch->setText(entry().strBatchNum);
            m_bolTextChanged = false;
            return;
        }
        Make_BatchCurrent(found);
        Apply_BatchNavigation();
        return;
    }
    ui::MsgBox(QStringLiteral("The Batch number you entered is not a valid open Batch.") + kCrLf +
                   QStringLiteral("Please enter the Batch number again or use the finder."),
               ui::style::OKOnly + ui::style::Exclamation, QStringLiteral("Invalid Batch Number"));
    cancel = true;
    ui.txtBatch->setText(QString::number(m_intOldBatch));
    core::Select_Text(*ui.txtBatch);
    // The number put back is not a typed one.
    m_bolTextChanged = false;
}

void frmVQ::twbBaSearch_Click()
{
    ui::Hourglass busy;
    const QString before = entry().strBatchNum;
    ctl().publish();
    core::FindAP_Batches(m_strDB);
    const QString picked = core::g_strBatchNum;
    // Until the entry on screen is saved or given up it belongs to the batch it was keyed in.
    ctl().publish();
    // No pick, or the batch shown: nothing changes.
    if (vb::Trim(picked).isEmpty() || picked == before) return;
    if (!Leave_Batch()) return;
    int found = findBatch(picked);
    if (found < 0) {
        // A batch created since the list was read: read the list again so that the number, the
        // position and the bank stay one batch.
        Load_OpenBatches();
        found = findBatch(picked);
        Apply_BatchNavigation();
        if (found < 0) {
            entry().strBatchNum = before;
            const int back = findBatch(before);
            if (back < 0) return;
            found = back;
        }
    }
    Make_BatchCurrent(found);
    Apply_BatchNavigation();
}

void frmVQ::mnuBatchOpen_Click()
{
    if (!Leave_Batch()) {
        keepBatchFilter();
        return;
    }
    ui.mnuBatchOpen->setChecked(true);
    ui.mnuBatchBoth->setChecked(false);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(slotNumber()), QStringLiteral("Open"),
                        QStringLiteral("True"));
    Get_BatchNumber();
}

void frmVQ::mnuBatchBoth_Click()
{
    if (!Leave_Batch()) {
        keepBatchFilter();
        return;
    }
    ui.mnuBatchBoth->setChecked(true);
    ui.mnuBatchOpen->setChecked(false);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(slotNumber()), QStringLiteral("Open"),
                        QStringLiteral("False"));
    Get_BatchNumber();
}

void frmVQ::keepBatchFilter()
{
    const bool openOnly = vb::CBool(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(slotNumber()),
                                                       QStringLiteral("Open"), QStringLiteral("True")));
    ui.mnuBatchOpen->setChecked(openOnly);
    ui.mnuBatchBoth->setChecked(!openOnly);
}

void frmVQ::batchButton_GotFocus(int index)
{
    // The navigation buttons hand the focus back to the grid's editor.
    if (index < 4 && entryparts::keepFocusInEditor(m_bolInFloatKey, m_bolLineKey, m_bolFloatFinder, *ui.kqeFloat, false))
        return;
    End_GridEdit();
}

void frmVQ::connectBatches()
{
    using controls::ArrowButton;
    using controls::EditBox;
    for (int i = 0; i < 4; ++i) {
        connect(ui.twbBaMove[std::size_t(i)], &ArrowButton::Click, this,
                guardedSlot(this, QStringLiteral("twbBaMove_Click"), [this, i] { twbBaMove_Click(i); }));
        connect(ui.twbBaMove[std::size_t(i)], &ArrowButton::GotFocus, this,
                guardedSlot(this, QStringLiteral("twbBaMove_GotFocus"), [this, i] { batchButton_GotFocus(i); }));
    }
    connect(ui.mnuBatchFirst, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchFirst_Click"), [this] { twbBaMove_Click(0); }));
    connect(ui.mnuBatchPrevious, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchPrevious_Click"), [this] { twbBaMove_Click(1); }));
    connect(ui.mnuBatchNext, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchNext_Click"), [this] { twbBaMove_Click(2); }));
    connect(ui.mnuBatchLast, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchLast_Click"), [this] { twbBaMove_Click(3); }));
    connect(ui.twbBaNew, &ArrowButton::Click, this, guarded(this, "twbBaNew_Click", &frmVQ::twbBaNew_Click));
    connect(ui.mnuBatchNew, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchNew_Click"), [this] { twbBaNew_Click(); }));
    connect(ui.twbBaNew, &ArrowButton::GotFocus, this,
            guardedSlot(this, QStringLiteral("twbBaNew_GotFocus"), [this] { batchButton_GotFocus(4); }));
    connect(ui.twbBaSearch, &ArrowButton::Click, this, guarded(this, "twbBaSearch_Click", &frmVQ::twbBaSearch_Click));
    connect(ui.twbBaSearch, &ArrowButton::GotFocus, this,
            guardedSlot(this, QStringLiteral("twbBaSearch_GotFocus"), [this] { batchButton_GotFocus(5); }));
    connect(ui.mnuBatchOpen, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchOpen_Click"), [this] { mnuBatchOpen_Click(); }));
    connect(ui.mnuBatchBoth, &QAction::triggered, this,
            guardedSlot(this, QStringLiteral("mnuBatchBoth_Click"), [this] { mnuBatchBoth_Click(); }));

    connect(ui.txtBatch, &EditBox::Change, this,
            guardedSlot(this, QStringLiteral("txtBatch_Change"), [this] { m_bolTextChanged = true; }));
    connect(ui.txtBatch, &EditBox::GotFocus, this, guarded(this, "txtBatch_GotFocus", &frmVQ::txtBatch_GotFocus));
    connect(ui.txtBatch, &EditBox::KeyUp, this,
            guardedSlot(this, QStringLiteral("txtBatch_KeyUp"), [this](int& keyCode, int) {
        if (keyCode == controls::key::F5) twbBaSearch_Click();
    }));
    focus_->watch(ui.txtBatch);
    connect(ui.txtBatch, &EditBox::Validate, this, guarded(this, "txtBatch_Validate", &frmVQ::txtBatch_Validate));
}

}  // namespace vq::entry

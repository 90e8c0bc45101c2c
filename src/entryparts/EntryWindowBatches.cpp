// The company's receipt batches: the list under the Batch menu's filter, the batch remembered
// from the last run (BatchInfo), moving between batches, a typed batch number, the batch finder,
// new batches, and setting the window up for the batch that became current.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/BatchBank.h"
#include "entryparts/ClerkBatchMemory.h"
#include "entryparts/CommandEnabling.h"
#include "finder/entry/FinderWrappers.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QMenu>
#include <algorithm>
#include <optional>
#include <QLabel>

namespace vq::entryparts {

using entrycontrol::Way;

// ---- The list and the settings --------------------------------------------------------------------

bool EntryWindow::Load_OpenBatches()
{
    m_unlistedBatch.clear();
    return loadBatchList(
        m_Batches, openBatchesOnly(), {.trimFields = true, .depositSequence = listsDepositSequence()},
        [this](const QString& bank) { return Return_BaBankMulti(bank); }, label("Load_OpenBatches"));
}

QString EntryWindow::Load_BatchSettings()
{
    showStoredBatchFilter();
    return rememberedBatch(slotNumber(), core::g_strUserID);
}

void EntryWindow::Load_MachineBatchSettings(QString& batch, std::int32_t& index)
{
    const QString section = core::batchInfoSection(slotNumber());
    batch = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), QString());
    index = vb::CLng(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Index"), QStringLiteral("-1")));
}

void EntryWindow::Save_BatchSettings()
{
    // The batch is the clerk's: kept for this user of the company, so that no other clerk of the
    // machine starts in it. The machine's one value is still written for the programs that read
    // only it; this one reads it only for a company none of whose clerks has a batch of their own
    // yet (kept by an earlier version). The list's filter is the machine's one setting (another
    // clerk of the machine may have chosen it since this window's menu was ticked): only the Batch
    // menu's choice writes it.
    rememberBatch(slotNumber(), core::g_strUserID, entry().batchNumber);
    const QString section = core::batchInfoSection(slotNumber());
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), entry().batchNumber);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Index"),
                        vb::CStr(static_cast<long long>(ctl().intBatchIndex)));
}

QString EntryWindow::filterName()
{
    return openBatchesOnly() ? menus().mnuBatchOpen->text() : menus().mnuBatchBoth->text();
}

void EntryWindow::tellShownBatchUnlisted()
{
    if (!hasCurrentBatch() || findBatchListed(entry().batchNumber)) return;
    tellOnce(QStringLiteral("Batch %1 (%2) is not listed under %3: it stays shown until you choose another batch.")
                 .arg(entry().batchNumber, batchStatusText(currentBatch()), filterName()));
    showCommands();
}

void EntryWindow::showStoredBatchFilter()
{
    const bool openOnly = openBatchesOnly();
    menus().mnuBatchOpen->setChecked(openOnly);
    menus().mnuBatchBoth->setChecked(!openOnly);
}

void EntryWindow::followStoredBatchFilter()
{
    connect(menus().mnuBatch, &QMenu::aboutToShow, this, [this] {
        // A settings store that cannot be read now leaves the ticks as they were; choosing an
        // item reports it.
        try {
            showStoredBatchFilter();
        } catch (const VbError&) {
        }
    });
}

void EntryWindow::clearBatchRow()
{
    BatchRowControls& b = batchRow();
    for (controls::EditBox* box : {b.txtBatch, b.txtBaDesc, b.txtBaBankCode, b.txtCurrency}) box->clear();
    b.lblCurrCode->clear();
    b.lblBaStatus->clear();
    clearBatchExtras();
    Enable_NewEntryCommands(false);
    for (QAction* a : {menus().mnuEntryFirst, menus().mnuEntryPrevious, menus().mnuEntryNext, menus().mnuEntryLast})
        a->setEnabled(false);
}

void EntryWindow::Get_BatchNumber(const QString& keep)
{
    try {
        if (!Load_OpenBatches()) {
            ui::MsgBox(QStringLiteral("Vequant was unable to retrieve any open Batches\r\n"
                                      "or there are no open Batches available.\r\n\n"
                                      "A new Batch has been created."),
                       ui::style::Information + ui::style::OKOnly, QStringLiteral("New Batch Created"));
            twbBaNew_Click();
            if (hasCurrentBatch()) Show_BatchHeader(ctl().intBatchIndex, false);
            return;
        }
        // The batch the window shows, while the list holds it.
        if (const int kept = keep.isEmpty() ? -1 : findBatch(keep); kept >= 0) {
            Make_BatchCurrent(kept);
            return;
        }
        // The batch this clerk last worked in, also when the list no longer holds it (set ready to
        // post, posted or deleted by its status meanwhile): shown as it is, and the clerk told.
        const QString own = vb::Trim(Load_BatchSettings());
        if (!own.isEmpty()) {
            int found = findBatch(own);
            if (found < 0) found = placeUnlistedBatch(own);
            if (found < 0) {
                clearBatchRow();
                return;
            }
            Make_BatchCurrent(found);
            tellShownBatchUnlisted();
            return;
        }
        // A clerk new to the company starts on the first batch listed, once its clerks keep
        // batches of their own; before that, on the batch the machine remembered.
        if (clerksRememberBatches(slotNumber())) {
            clearBatchRow();
            return;
        }
        QString remembered;
        std::int32_t index = -1;
        Load_MachineBatchSettings(remembered, index);
        remembered = vb::Trim(remembered);
        if (remembered.isEmpty() || remembered == QStringLiteral("0") || index < 0 ||
            index >= static_cast<int>(m_Batches.size())) {
            clearBatchRow();
            return;
        }
        // The remembered batch when it is still listed; else the last one of the list.
        const int found = findBatch(remembered);
        Make_BatchCurrent(found >= 0 ? found : static_cast<int>(m_Batches.size()) - 1);
    } catch (const VbError& e) {
        if (e.number() == err::SubscriptOutOfRange) clearBatchRow();
        else core::ErrorMessenger(e, label("Get_BatchNumber"));
    }
}

void EntryWindow::Show_FirstBatch()
{
    if (m_Batches.empty()) throw VbError::standard(err::SubscriptOutOfRange);
    Make_BatchCurrent(0);
}

void EntryWindow::Make_BatchCurrent(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Batches.size())) throw VbError::standard(err::SubscriptOutOfRange);
    ctl().selectBatch(index);
    // The batch as the ERP holds it now (entries and total another clerk saved meanwhile).
    Reread_Batch();
    Show_BatchHeader(index, batchHasEntries(index));
    Setup_Batch();
    if (!ui::programEnding()) Apply_BatchNavigation();
}

void EntryWindow::Apply_BatchNavigation()
{
    const int p = ctl().intBatchIndex;
    const int last = static_cast<int>(m_Batches.size()) - 1;
    if (hasCurrentBatch()) enableBatchMoves(batchRow(), menus(), p > 0, true);
    else if (last <= 0) enableBatchMoves(batchRow(), menus(), false, false);
    else enableBatchMoves(batchRow(), menus(), p > 0, p < last);
}

void EntryWindow::rereadBatchList()
{
    const std::optional<core::BatchRecord> shown =
        hasCurrentBatch() ? std::optional<core::BatchRecord>(currentBatch()) : std::nullopt;
    Load_OpenBatches();
    if (!shown) {
        ctl().intBatchIndex = -1;
        return;
    }
    int index = findBatch(shown->Batch);
    // No longer listed (posted or deleted meanwhile, or outside the filter), but still the batch
    // shown: it keeps its place by its number until the clerk moves away from it.
    if (index < 0) index = placeBatch(*shown);
    ctl().intBatchIndex = index;
}

int EntryWindow::placeBatch(const core::BatchRecord& batch)
{
    const auto at = std::find_if(m_Batches.begin(), m_Batches.end(), [&](const core::BatchRecord& b) {
        return b.Batch.trimmed().toLongLong() > batch.Batch.trimmed().toLongLong();
    });
    const int index = static_cast<int>(at - m_Batches.begin());
    m_Batches.insert(at, batch);
    m_unlistedBatch = batch.Batch.trimmed();
    return index;
}

std::optional<core::BatchRecord> EntryWindow::storedBatch(const QString& number)
{
    auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
    if (!receipts::findBatch(*batches, number)) return std::nullopt;
    return batchRecordRead(*batches, {.trimFields = true, .depositSequence = listsDepositSequence()},
                           [this](const QString& bank) { return Return_BaBankMulti(bank); });
}

int EntryWindow::placeUnlistedBatch(const QString& number)
{
    try {
        const std::optional<core::BatchRecord> batch = storedBatch(number);
        return batch ? placeBatch(*batch) : -1;
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Get_BatchNumber"));
        return -1;
    }
}

bool EntryWindow::findBatchListed(const QString& number) const
{
    return findBatch(number) >= 0 && number.trimmed() != m_unlistedBatch;
}

int EntryWindow::findBatchReading(const QString& number)
{
    const int found = findBatch(number);
    if (found >= 0) return found;
    // A batch created since the list was read: the list is read again, so that the number, the
    // position and the bank stay one batch.
    rereadBatchList();
    Apply_BatchNavigation();
    return findBatch(number);
}

int EntryWindow::findEntryReading(const QString& number)
{
    // The batch's entries as stored now (another clerk's saved meanwhile too).
    readBatchNow();
    return findEntry(number);
}

// ---- Setting the current batch up --------------------------------------------------------------

void EntryWindow::Show_BatchHeader(int index, bool locked)
{
    if (index < 0 || index >= static_cast<int>(m_Batches.size())) throw VbError::standard(err::SubscriptOutOfRange);
    const core::BatchRecord& batch = m_Batches[std::size_t(index)];
    BatchRowControls& b = batchRow();
    const QString blank = QStringLiteral(" ");
    // A batch that takes no receipts (posted, deleted, being posted) is only looked at: its
    // header, description too, cannot be changed.
    locked = locked || !batch.takesReceipts();
    m_bolBatchHeaderLocked = locked;
    b.txtBaDesc->setText(batch.Description);
    b.txtBaDesc->setEnabled(batch.takesReceipts());
    b.lblBaStatus->setText(blank + batchStatusText(batch));
    b.kqeBaDate->setText(Display_Date(batch.BatchDate));
    b.lblLockBaDate->setText(blank + b.kqeBaDate->text());
    b.txtBaBankCode->setText(batch.Bank);
    b.lblBankCode->setText(blank + batch.Bank);
    b.txtCurrency->setText(batch.Currency);
    b.lblCurrCode->setText(blank + batch.Currency);

    b.kqeBaDate->setVisible(!locked);
    b.lblLockBaDate->setVisible(locked);
    b.twbBaDate->setVisible(!locked);
    b.txtBaBankCode->setVisible(!locked);
    b.lblBankCode->setVisible(locked);
    b.twbBankCode->setEnabled(!locked);

    // A multicurrency company shows the batch's currency; a bank that takes several currencies
    // lets an unlocked batch choose it.
    const bool severalCurrencies = multicurrency();
    const bool typed = severalCurrencies && !locked && batch.MultiCurrency;
    b.lblCurrency->setVisible(severalCurrencies);
    b.txtCurrency->setVisible(typed);
    b.lblCurrCode->setVisible(severalCurrencies && !typed);
    b.twbCurrency->setVisible(severalCurrencies);
    b.twbCurrency->setEnabled(typed);
    showBatchHeaderExtras(batch, locked);
}

void EntryWindow::startBlankReceipt()
{
    core::Clear_CustomerInfo(entry().customer);
    Enable_EntryHeader(true);
    Enable_DetailControls(false);
    Set_GridLook(false);
    Select_TransType(Receipt);
}

void EntryWindow::Setup_Batch()
{
    try {
        const core::BatchRecord batch = currentBatch();
        batchRow().txtBatch->setText(batch.Batch);
        entryRow().txtEntry->setText(QStringLiteral("1"));
        entryRow().txtEntry->setEnabled(true);
        if (batch.Entries == QStringLiteral("0")) {
            // Entry 1 of a batch without entries is a new receipt at once, with nothing keyed.
            ctl().listEntries({});
            ctl().startNewEntry(QStringLiteral("1"));
            startBlankReceipt();
            if (ui::programEnding()) return;
            Clear_Entry();
            if (ui::programEnding()) return;
            Enable_NewEntryCommands(false);
        } else {
            Load_Entries(batch.Entries);
            showEntryAt(0);
            if (ui::programEnding()) return;
            Enable_NewEntryCommands(true);
            Enable_CancelCommands(false);
        }
        Apply_BatchNavigation();
        Apply_EntryNavigation(false);
        Load_PaymentTypes();
        if (isVisible()) entryRow().txtEntry->setFocus();
        Save_BatchSettings();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("Setup_Batch"));
    }
}

void EntryWindow::Refresh_BatchInfo()
{
    try {
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        core::BatchRecord* batch = ctl().currentBatch();
        if (!batch || !receipts::findBatch(*batches, entry().batchNumber)) return;
        batch->Entries = vb::Trim(batches->get(QStringLiteral("CNTENTER")).toString());
        batch->Amount = vb::Trim(batches->get(QStringLiteral("AMTENTER")).toString());
        showBatchHeaderExtras(*batch, batchHasEntries(ctl().intBatchIndex));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Refresh_BatchInfo"));
    }
}

// ---- The batch's state as the ERP holds it ---------------------------------------------------------

void EntryWindow::showBatchState()
{
    // The commands the batch's state forbids are off, and on again once it takes receipts: New
    // Entry is offered on any entry but a new one; Save follows the entry (showCommands).
    Enable_NewEntryCommands(hasCurrentBatch() && !currentEntryIsNew());
    showCommands();
}

void EntryWindow::followBatchStatus()
{
    if (!hasCurrentBatch() || m_bolCommandRunning || m_bolFollowingStatus || ui::programEnding()) return;
    m_bolFollowingStatus = true;
    const auto done = qScopeGuard([this] { m_bolFollowingStatus = false; });
    try {
        // Only the status is looked at here; a batch whose status changed is read whole.
        const core::BatchRecord& shown = currentBatch();
        auto batches = core::erp::openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        const std::int32_t now = receipts::findBatch(*batches, entry().batchNumber)
                                     ? std::int32_t(batches->get(QStringLiteral("BATCHSTAT")).toInt())
                                     : core::BatchRecord::BatchGone;
        if (now == shown.Status) return;
    } catch (const VbError&) {
        return;  // the next command that reads the batch says what failed
    }
    readBatchNow();
    showBatchState();
}

void EntryWindow::followBatchStatusAtEveryStep()
{
    // The clerk's every step in the window (a box or button entered, a menu opened, the window
    // activated) looks at the batch's status first, so that a batch another workstation closed or
    // opened again is shown so at once.
    // A command's button is no such step: the command reads the batch itself, and answers for it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && !qobject_cast<controls::ArrowButton*>(now)) followBatchStatus();
    });
    for (QMenu* menu : {menus().mnuFile, menus().mnuBatch, menus().mnuEntry, menus().mnuPopup})
        connect(menu, &QMenu::aboutToShow, this, [this] { followBatchStatus(); });
}

// ---- Moves, the batch box, the finder, the filter -----------------------------------------------

void EntryWindow::twbBaMove_Click(int index)
{
    if (m_bolRestoringBatch) return;
    ui::Hourglass hourglass;
    try {
        // The list as the ERP holds it now (a batch another clerk made since is reached), the
        // step taken from the batch shown by its number.
        rereadBatchList();
        std::vector<QString> numbers;
        numbers.reserve(m_Batches.size());
        for (const core::BatchRecord& b : m_Batches) numbers.push_back(b.Batch);
        const QString from = hasCurrentBatch() ? entry().batchNumber : QString();
        const int to = movedByNumber(index, numbers, from);
        if (to < 0 || to == ctl().intBatchIndex) {
            // Nothing that way: the batch and its entry stay as they are, and the clerk is told.
            Apply_BatchNavigation();
            if (!from.isEmpty())
                tellOnce((index == 0 || index == 1 ? QStringLiteral("No batch is listed before batch %1.")
                                                   : QStringLiteral("No batch is listed after batch %1."))
                             .arg(from));
            return;
        }
        if (!mayLeave(Way::BatchMove)) {
            // The receipt being keyed stays as it is, in its batch.
            m_bolRestoringBatch = true;
            batchRow().txtBatch->setText(entry().batchNumber);
            m_bolRestoringBatch = false;
            Apply_BatchNavigation();
            return;
        }
        Make_BatchCurrent(to);
        if (!ui::programEnding()) Apply_BatchNavigation();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("twbBaMove_Click"));
    }
}

void EntryWindow::txtBatch_GotFocus()
{
    try {
        End_GridEdit();
        core::Select_Text(*batchRow().txtBatch);
        // A text that is no number leaves the remembered number as it was.
        bool ok = false;
        const int number = vb::Trim(batchRow().txtBatch->text()).toInt(&ok);
        if (ok) m_intOldBatch = number;
        m_bolTextChanged = false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("txtBatch_GotFocus"));
    }
}

void EntryWindow::txtBatch_Validate(bool& cancel)
{
    if (!m_bolTextChanged) return;
    controls::EditBox& box = *batchRow().txtBatch;
    const QString typed = vb::Trim(box.text());
    // The number of the batch shown: nothing changes.
    if (typed == entry().batchNumber && hasCurrentBatch()) {
        m_bolTextChanged = false;
        return;
    }
    const int found = findBatchReading(typed);
    if (found >= 0) {
        if (!mayLeave(Way::TypedBatch)) {
            box.setText(entry().batchNumber);
            m_bolTextChanged = false;
            return;
        }
        Make_BatchCurrent(found);
        return;
    }
    ui::MsgBox(QStringLiteral("The Batch number you entered is not a valid open Batch.\r\n"
                              "Please enter the Batch number again or use the finder."),
               ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Invalid Batch Number"));
    cancel = true;
    box.setText(vb::CStr(static_cast<long long>(m_intOldBatch)));
    core::Select_Text(box);
    m_bolTextChanged = false;
}

void EntryWindow::twbBaSearch_Click()
{
    ui::Hourglass hourglass;
    const QString picked = core::FindAP_Batches(m_strDB).value_or(QString());
    // No pick, or the batch shown: nothing changes.
    if (vb::Trim(picked).isEmpty() || picked == entry().batchNumber) return;
    const int found = findBatchReading(picked);
    if (found < 0) {
        // Listed when the finder read its list, gone from it since (deleted or posted meanwhile):
        // the clerk is told, and the batch shown stays.
        QString why = QStringLiteral("Batch %1 no longer exists.").arg(vb::Trim(picked));
        try {
            if (const auto batch = storedBatch(picked))
                why = QStringLiteral("Batch %1 is %2: it is not listed under %3.")
                          .arg(vb::Trim(picked), batchStatusText(*batch), filterName());
        } catch (const VbError&) {
        }
        ui::MsgBox(why + QStringLiteral("\r\nPlease choose another Batch."), ui::style::Exclamation + ui::style::OKOnly,
                   QStringLiteral("Invalid Batch Number"));
        return;
    }
    if (!mayLeave(Way::BatchFinder)) return;
    Make_BatchCurrent(found);
}

void EntryWindow::chooseBatchFilter(bool openOnly)
{
    const QString section = core::batchInfoSection(slotNumber());
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Open"), vb::CStr(openOnly));
    showStoredBatchFilter();
    if (!hasCurrentBatch()) {
        Get_BatchNumber();
        if (!ui::programEnding() && vb::Trim(batchRow().txtBatch->text()).isEmpty()) Show_FirstBatch();
        return;
    }
    // The filter chooses what the list and the moves offer, never the batch: the batch shown
    // stays, with the entry shown and what is keyed in it, listed or not, and it is shown as the
    // ERP holds it now. Only the clerk's move leaves it.
    rereadBatchList();
    readBatchNow();
    Apply_BatchNavigation();
    tellShownBatchUnlisted();
    showBatchState();
}

void EntryWindow::mnuBatchOpen_Click() { chooseBatchFilter(true); }

void EntryWindow::mnuBatchBoth_Click() { chooseBatchFilter(false); }

// ---- New batches -------------------------------------------------------------------------------

void EntryWindow::Create_NewBatch()
{
    try {
        auto batches = receipts::createCashBatch();
        // The new batch as the list would show it, its deposit number too.
        m_Batches.back() = batchRecordRead(*batches, {.trimFields = true, .depositSequence = listsDepositSequence()},
                                           [this](const QString& bank) { return Return_BaBankMulti(bank); });
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Create_NewBatch"));
    }
}

void EntryWindow::twbBaNew_Click()
{
    try {
        if (!mayLeave(Way::NewBatch)) return;
        m_Batches.emplace_back();
        Create_NewBatch();
        const QString number = m_Batches.back().Batch;
        if (number.isEmpty() || number == QStringLiteral("0")) {
            // The ERP gave no batch (already reported): the window keeps its batch, so that
            // nothing is keyed into a batch without a number.
            m_Batches.pop_back();
            return;
        }
        const int index = static_cast<int>(m_Batches.size()) - 1;
        ctl().selectBatch(index);
        batchRow().txtBatch->setText(number);
        Show_BatchHeader(index, m_Batches.size() == 1 ? false : batchHasEntries(index));
        Apply_BatchNavigation();

        // Entry 1 of the new batch is a new receipt with nothing keyed.
        ctl().listEntries({});
        ctl().startNewEntry(QStringLiteral("1"));
        entryRow().txtEntry->setText(QStringLiteral("1"));
        Apply_EntryNavigation(false);
        startBlankReceipt();
        if (ui::programEnding()) return;
        Load_PaymentTypes();
        Clear_Entry();
        if (ui::programEnding()) return;
        Enable_NewEntryCommands(false);
        entryRow().txtEntry->setEnabled(true);
        Save_BatchSettings();
        // The clerk goes on with the batch's first receipt, already started: its first box.
        focusNewEntry();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("twbBaNew_Click"));
    }
}

}  // namespace vq::entryparts

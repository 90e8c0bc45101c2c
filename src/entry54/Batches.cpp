// The company's receipt batches: the list, the current batch and how it is chosen, its header,
// the moves between batches, the batch number box, the finder, the list filter and the batch
// settings (BatchInfo).

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "finder/entry/FinderWrappers.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "entry54/Settings54.h"
#include "entry54/frmVQ54.h"
#include "entryparts/CommandEnabling.h"
#include "entryparts/DistributionLines.h"
#include "entryparts/ReceiptLists.h"
#include "entryparts/UnsavedEntry.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"
#include "receipts/ReceiptViews.h"

#include <QAction>
#include <QLabel>

namespace vq::entry54 {

// ---- The current batch -----------------------------------------------------------------------

bool frmVQ54::multicurrency() const { return core::erp::session().company().multicurrency; }

// ---- The list --------------------------------------------------------------------------------

bool frmVQ54::Load_OpenBatches() { return m_batchBand.loadBatches(receipts::openBatchesOnly(m_strDB)); }

// Loads the open batches and then restores the batch remembered in the settings. If the list loads
// nothing, a new batch is created instead. When nothing can be restored, the batch fields are
// cleared and the entry commands turned off.
void BatchBand::Get_BatchNumber()
{
    // The batch fields empty and the entry commands off: the caller then makes the first batch
    // current.
    const auto nothingRestored = [this] {
        for (controls::EditBox* box : {txtBatch, txtBaDesc, txtBaBankCode, txtCurrency}) box->clear();
        for (QLabel* l : {lblCurrCode, w_.lblAmtCurr[0], w_.lblAmtCurr[1]}) l->clear();
        // New Entry is also turned off, so no entry can be started before a batch is current.
        w_.twbEnNew->setEnabled(false);
        for (QAction* a : {w_.mnuEntryNew, w_.mnuEntryPrevious, w_.mnuEntryFirst, w_.mnuEntryNext, w_.mnuEntryLast, w_.mnuPopupNewEntry})
            a->setEnabled(false);
    };
    try {
        // If the load returns false, for example because no batch is open, the user is told and a
        // batch is created at once through the New Batch button's handler.
        if (!w_.Load_OpenBatches()) {
            ui::MsgBox(QStringLiteral("Vequant was unable to retrieve any open Batches\r\n"
                                      "or there are no open Batches available.\r\n\n"
                                      "A new Batch has been created."),
                       ui::style::Information + ui::style::OKOnly, QStringLiteral("New Batch Created"));
            twbBaNew_Click();
            // twbBaNew_Click can fail and leave no current batch, so the header is shown only when
            // one exists.
            if (hasCurrentBatch()) Show_BatchHeader(ctl().intBatchIndex, false);
            return;
        }
        // This fills the remembered batch number and index; the index defaults to -1.
        Load_BatchSettings();
        const QString remembered = vb::Trim(entry().strBatchNum);
        // The stored index only decides whether anything is restored; the batch itself is found by
        // its number. For example, a stored index of 7 with 5 listed batches restores nothing. A
        // stored number that is empty or "0" also restores nothing.
        if (remembered.isEmpty() || remembered == QStringLiteral("0") || ctl().intBatchIndex == -1 ||
            std::size_t(std::max<int>(ctl().intBatchIndex, 0)) >= m_Batches.size()) {
            nothingRestored();
            return;
        }
        // The remembered number must be one of the listed batches; else the last one is taken.
        int index = int(m_Batches.size()) - 1;
        // A number that is not listed, such as one closed since it was saved, falls back to the
        // last batch.
        for (std::size_t p = 0; p < m_Batches.size(); ++p) {
            if (m_Batches[p].Batch == entry().strBatchNum) {
                index = int(p);
                break;
            }
        }
        ctl().intBatchIndex = std::int32_t(index);
        entry().strBatchNum = m_Batches[std::size_t(index)].Batch;
        entry().strBankCode = m_Batches[std::size_t(index)].Bank;
        txtBatch->setText(entry().strBatchNum);
        // Setup_Batch shows the batch's first entry; it can end the program, in which case the
        // header and moves are left as they are.
        Setup_Batch();
        if (ui::programEnding()) return;
        Show_BatchHeader(index, batchHasEntries(index));
        w_.Apply_BatchNavigation();
    } catch (const VbError& e) {
        // SubscriptOutOfRange raised anywhere in this block counts as nothing restored; any other
        // error is reported.
        if (e.number() == err::SubscriptOutOfRange) {
            nothingRestored();
            return;
        }
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Get_BatchNumber"));
    }
}

// With an empty list this raises SubscriptOutOfRange instead of making a batch current, so the
// caller's handler decides what happens next.
void BatchBand::Show_FirstBatch()
{
    if (m_Batches.empty()) throw VbError::standard(err::SubscriptOutOfRange);
    Make_BatchCurrent(0);
}

// Makes the batch at the index the window's batch: its number, index and bank, then its header,
// locked when batchHasEntries reports entries, then its first entry and the move buttons. The at()
// call throws a standard out_of_range exception, not a VbError, for a bad index.
void BatchBand::Make_BatchCurrent(int index)
{
    const core::BatchRecord& batch = m_Batches.at(std::size_t(index));
    entry().strBatchNum = batch.Batch;
    ctl().intBatchIndex = std::int32_t(index);
    entry().strBankCode = batch.Bank;
    Show_BatchHeader(index, batchHasEntries(index));
    Setup_Batch();
    if (!ui::programEnding()) w_.Apply_BatchNavigation();
}

// The first flag is true only when a batch comes before the current one, and the second only when
// one comes after. For example, with 3 batches, index 0 gives false and true, and index 2 gives
// true and false. A single batch, or an empty list where u is -1, gives false twice.
void frmVQ54::Apply_BatchNavigation()
{
    const int p = ctl().intBatchIndex;
    const int u = int(m_Batches.size()) - 1;
    entryparts::enableBatchMoves(m_batchBand, m_commandBar, p > 0, p < u);
}

// ---- Setting the current batch up --------------------------------------------------------------

void BatchBand::Setup_Batch()
{
    // The batch is taken as a copy, so calls below that change the list do not change it.
    try {
        const core::BatchRecord batch = currentBatch();
        txtBatch->setText(entry().strBatchNum);
        entry().strEntryNum = QStringLiteral("1");
        ctl().strEntryIndex = QStringLiteral("0");
        w_.txtEntry->setText(entry().strEntryNum);
        lblBankCode->setText(QStringLiteral(" ") + entry().strBankCode);
        txtBaBankCode->setText(entry().strBankCode);
        w_.txtEntry->setEnabled(true);
        // Entries holds the batch's entry count as text. Only exactly "0" counts as empty; any
        // other text, such as "3", goes to Load_Entries.
        const bool empty = batch.Entries == QStringLiteral("0");
        // Only a batch without entries may have its bank and deposit number changed. This
        // overrides the locking that Show_BatchHeader set for these pairs.
        txtBaBankCode->setVisible(empty);
        lblBankCode->setVisible(!empty);
        twbBankCode->setEnabled(empty);
        lblDepNum->setVisible(!empty);
        txtDepositNum->setVisible(empty);
        twbDepositNum->setEnabled(empty);
        if (empty) {
            // Entry 1 of a batch without entries is a new receipt at once.
            w_.m_Entries.assign(1, entry().strEntryNum);
            ctl().bolNewEntry.assign(1, true);
            core::Clear_CustomerInfo(entry().customer);
            w_.m_bolEntryChanged = false;
            ctl().bolReceiptDirty = true;
            w_.Enable_EntryHeader(true);
            w_.Enable_DetailControls(false);
            w_.Set_GridLook(false);
            w_.Select_TransType(0);
            if (ui::programEnding()) return;
            w_.Clear_Entry();
            if (ui::programEnding()) return;
            w_.Enable_NewEntryCommands(false);
        } else {
            // A batch with entries loads their numbers and shows the current one. New-entry
            // commands go on and the cancel commands off, since nothing is being keyed yet.
            w_.Load_Entries(batch.Entries);
            w_.Show_Entry();
            if (ui::programEnding()) return;
            w_.txtEntry->setText(entry().strEntryNum);
            w_.Enable_NewEntryCommands(true);
            w_.Enable_CancelCommands(false);
        }
        // Both branches end here: the moves are updated, the payment types are loaded, the focus
        // goes to the entry number, and the batch is saved so the next start returns to it.
        w_.Apply_BatchNavigation();
        w_.Apply_EntryNavigation(false);
        w_.Load_PaymentTypes();
        w_.txtEntry->setFocus();
        Save_BatchSettings();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Setup_Batch"));
    }
}

// Fills the header from the listed batch. A locked batch shows read-only labels in place of the
// date, bank and deposit boxes and turns their finders off. An index outside the list raises
// SubscriptOutOfRange before anything changes.
void BatchBand::Show_BatchHeader(int index, bool locked)
{
    if (index < 0 || std::size_t(index) >= m_Batches.size()) throw VbError::standard(err::SubscriptOutOfRange);
    const core::BatchRecord& r = m_Batches[std::size_t(index)];
    const QString blank = QStringLiteral(" ");
    txtBaDesc->setText(r.Description);
    kqeBaDate->setText(w_.Display_Date(r.BatchDate));
    lblLockBaDate->setText(blank + kqeBaDate->text());
    txtBaBankCode->setText(r.Bank);
    lblBankCode->setText(blank + r.Bank);
    txtDepositNum->setText(r.DepositSeq);
    lblDepNum->setText(blank + r.DepositSeq);
    txtCurrency->setText(r.Currency);
    // Each of these labels shows the currency code after one leading blank, like the other value
    // labels.
    for (QLabel* l : {lblCurrCode, w_.lblAmtCurr[0], w_.lblAmtCurr[1]}) l->setText(blank + r.Currency);

    kqeBaDate->setVisible(!locked);
    lblLockBaDate->setVisible(locked);
    twbBaDate->setVisible(!locked);
    txtBaBankCode->setVisible(!locked);
    lblBankCode->setVisible(locked);
    twbBankCode->setEnabled(!locked);
    txtDepositNum->setVisible(!locked);
    lblDepNum->setVisible(locked);
    twbDepositNum->setEnabled(!locked);

    // Currency controls appear only for a multicurrency company. The code can be typed only in an
    // unlocked batch whose MultiCurrency flag is set; for example, an unlocked batch without that
    // flag shows the label and disables the finder.
    if (w_.multicurrency()) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblCurrency, w_.lblAmtCurr[0], w_.lblAmtCurr[1], twbCurrency}) w->show();
        const bool typed = !locked && r.MultiCurrency;
        txtCurrency->setVisible(typed);
        lblCurrCode->setVisible(!typed);
        twbCurrency->setEnabled(typed);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{lblCurrency, txtCurrency, lblCurrCode, w_.lblAmtCurr[0],
                                                          w_.lblAmtCurr[1], twbCurrency})
            w->hide();
    }
}

// Makes the listed batch whose number matches the trimmed box text current. The shown number, or a
// number that is not listed, changes nothing. Leave_Batch is not consulted before the switch.
void BatchBand::Select_Batch()
{
    const QString typed = vb::Trim(txtBatch->text());
    if (typed == entry().strBatchNum) return;
    for (std::size_t p = 0; p < m_Batches.size(); ++p) {
        if (m_Batches[p].Batch == typed) {
            Make_BatchCurrent(int(p));
            return;
        }
    }
}

// ---- Moves ------------------------------------------------------------------------------------

bool frmVQ54::Leave_Batch()
{
    // Returns false when the user keeps the unsaved entry; the last callback turns the save
    // commands off when the batch can be left.
    return entryparts::leaveBatch(Has_UnsavedEntry(), [this] { return Check_UnsavedEntry(); }, m_bolEntryChanged,
                                  ctl().bolReceiptDirty, [this] { Enable_SaveCommands(false, false); });
}

// Moves by button Index from the current position. m_bolRestoringBatch stops a second move while
// leaveForBatchMove is putting the old number back after a refusal. The hourglass lasts for the
// whole move.
void BatchBand::twbBaMove_Click(int Index)
{
    if (m_bolRestoringBatch) return;
    ui::Hourglass hourglass;
    try {
        // A refused move: the receipt being keyed stays as it is.
        if (!entryparts::leaveForBatchMove(w_.Has_UnsavedEntry(), ctl().bolReceiptDirty, [this] { return w_.Leave_Batch(); },
                                           *txtBatch, entry().strBatchNum, m_bolRestoringBatch, *w_.twbEnNew,
                                           [this] { w_.Enable_EntryHeader(true); }))
            return;
        w_.Clear_Entry();
        if (ui::programEnding()) return;
        const int last = int(m_Batches.size()) - 1;
        const int from = ctl().intBatchIndex;
        const int to = entryparts::movedPosition(Index, from, last);
        // A position outside the list raises SubscriptOutOfRange, which is reported by the handler
        // below.
        if (to < 0 || to > last) throw VbError::standard(err::SubscriptOutOfRange);
        txtBatch->setText(m_Batches[std::size_t(to)].Batch);
        ctl().intBatchIndex = std::int32_t(to);
        // With a blank batch number, only the index and the box change; the entry's batch and the
        // header stay as they were.
        if (!vb::Trim(txtBatch->text()).isEmpty()) {
            entry().strBatchNum = vb::Trim(txtBatch->text());
            const bool locked = batchHasEntries(to);
            Show_BatchHeader(to, locked);
            // The grid is switched on for a batch with entries and off for an empty one.
            w_.Set_GridLook(locked);
            entry().strBankCode = m_Batches[std::size_t(to)].Bank;
            Setup_Batch();
        }
        if (!ui::programEnding()) w_.Apply_BatchNavigation();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbBaMove_Click"));
    }
}

void BatchBand::twbBaMove_GotFocus()
{
    // While the floating grid editor holds a key, line edit or finder, the focus goes back to it
    // and the grid edit is not ended.
    if (entryparts::keepFocusInEditor(w_.m_bolFloatKeyDown, w_.m_bolFloatLineEdit, w_.m_bolFloatFinder, *w_.kqeFloat, true)) return;
    w_.End_GridEdit();
}

// ---- The batch number box -----------------------------------------------------------------------

void BatchBand::txtBatch_GotFocus()
{
    if (entryparts::keepFocusInEditor(w_.m_bolFloatKeyDown, w_.m_bolFloatLineEdit, w_.m_bolFloatFinder, *w_.kqeFloat, false)) return;
    try {
        w_.End_GridEdit();
        core::Select_Text(*txtBatch);
        // A text that is no number leaves the remembered number as it was.
        resumeNextOn({err::TypeMismatch}, [this] { m_intOldBatch = vb::CLng(txtBatch->text()); });
        w_.m_bolTextChanged = false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.txtBatch_GotFocus"));
    }
}

void BatchBand::txtBatch_KeyUp(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbBaSearch_Click();
}

// Runs only after the text was typed. Example: with batch 12 shown and 17 typed but not listed,
// the box returns to "12" with its text selected and keeps the focus. A listed number switches
// batches only if Leave_Batch agrees; otherwise the box shows the current batch again.
void BatchBand::txtBatch_Validate(bool& Cancel)
{
    if (!w_.m_bolTextChanged) return;
    const QString typed = vb::Trim(txtBatch->text());
    // The number of the batch shown: nothing changes.
    if (typed == entry().strBatchNum && hasCurrentBatch()) {
        w_.m_bolTextChanged = false;
        return;
    }
    for (std::size_t p = 0; p < m_Batches.size(); ++p) {
        if (m_Batches[p].Batch == typed) {
            if (!w_.Leave_Batch()) {
                txtBatch->setText(entry().strBatchNum);
                w_.m_bolTextChanged = false;
                return;
            }
            Make_BatchCurrent(int(p));
            return;
        }
    }
    ui::MsgBox(QStringLiteral("The Batch number you entered is not a valid open Batch.\r\n"
                              "Please enter the Batch number again or use the finder."),
               ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Invalid Batch Number"));
    Cancel = true;
    txtBatch->setText(vb::CStr(static_cast<long long>(m_intOldBatch)));
    core::Select_Text(*txtBatch);
    w_.m_bolTextChanged = false;
}

// ---- The finder and the list filter ----------------------------------------------------------------

void BatchBand::twbBaSearch_Click()
{
    // The finder returns its pick through the global g_strBatchNum. The controller is published
    // before the finder runs and again afterwards.
    ui::Hourglass hourglass;
    const QString before = entry().strBatchNum;
    ctl().publish();
    core::FindAP_Batches(w_.m_strDB);
    const QString picked = core::g_strBatchNum;
    // Until the entry on screen is saved or given up it belongs to the batch it was keyed in.
    ctl().publish();
    // No pick, or the batch shown: nothing changes.
    if (vb::Trim(picked).isEmpty() || picked == before) return;
    // A listed pick becomes current only if Leave_Batch agrees; on refusal the box shows the
    // current batch again.
    for (std::size_t p = 0; p < m_Batches.size(); ++p) {
        if (m_Batches[p].Batch == picked) {
            if (!w_.Leave_Batch()) {
                txtBatch->setText(entry().strBatchNum);
                return;
            }
            Make_BatchCurrent(int(p));
            return;
        }
    }
    // A batch the list does not hold (created elsewhere since the list was loaded) is not taken:
    // the window keeps the batch it shows, which is the one that receives the entries.
}

namespace {
// Switches the batch list between open batches only and all batches. The choice is saved under
// "Open" before Get_BatchNumber reloads the list. If no batch number is restored into the box, the
// first listed batch is shown.
void chooseFilter(frmVQ54& w, bool openOnly)
{
    if (!w.Leave_Batch()) {
        // The list stays as it is, and so does its check mark.
        const bool listedOpenOnly = settings::flag(settings::batchInfoKey(w.m_strDB), QStringLiteral("Open"), QStringLiteral("True"));
        w.mnuBatchOpen->setChecked(listedOpenOnly);
        w.mnuBatchBoth->setChecked(!listedOpenOnly);
        return;
    }
    w.mnuBatchOpen->setChecked(openOnly);
    w.mnuBatchBoth->setChecked(!openOnly);
    settings::saveFlag(settings::batchInfoKey(w.m_strDB), QStringLiteral("Open"), openOnly);
    w.Get_BatchNumber();
    // Show_FirstBatch raises SubscriptOutOfRange when the reloaded list is empty.
    if (!ui::programEnding() && vb::Trim(w.txtBatch->text()).isEmpty()) w.Show_FirstBatch();
}
}  // namespace

// Open batches only.
void BatchBand::mnuBatchOpen_Click() { chooseFilter(w_, true); }
// Both open and other batches.
void BatchBand::mnuBatchBoth_Click() { chooseFilter(w_, false); }

// ---- Settings ----------------------------------------------------------------------------------------

void BatchBand::Load_BatchSettings()
{
    // All three values are read from the local machine's settings under the batch key of this
    // database: "Batch" defaults to empty, "Index" to "-1" and "Open" to true. An Index that is
    // not a number makes CLng raise an error.
    const QString key = settings::batchInfoKey(w_.m_strDB);
    entry().strBatchNum = core::Get_RegValue(core::HKEY_LOCAL_MACHINE, key, QStringLiteral("Batch"), QString());
    ctl().intBatchIndex = vb::CLng(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, key, QStringLiteral("Index"), QStringLiteral("-1")));
    const bool openOnly = settings::flag(key, QStringLiteral("Open"), QStringLiteral("True"));
    w_.mnuBatchOpen->setChecked(openOnly);
    w_.mnuBatchBoth->setChecked(!openOnly);
}

// Writes the same three values that Load_BatchSettings reads, with the index stored as decimal
// text and the filter taken from the Open Batches menu check.
void BatchBand::Save_BatchSettings()
{
    const QString key = settings::batchInfoKey(w_.m_strDB);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, key, QStringLiteral("Batch"), entry().strBatchNum);
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, key, QStringLiteral("Index"), vb::CStr(static_cast<long long>(ctl().intBatchIndex)));
    settings::saveFlag(key, QStringLiteral("Open"), w_.mnuBatchOpen->isChecked());
}

}  // namespace vq::entry54

// The current batch's entries: the entry list, the entry shown (saved and read from the ERP, or
// new), moving between entries, New Entry, the entry finder, the Entry Number box and Cancel.
// Every way off a new entry goes through the controller's one rule first.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CustomerLookups.h"
#include "receipts/SavedEntry.h"
#include "core/utilities/TextUtilities.h"
#include "entryparts/CommandEnabling.h"
#include "finder/entry/FinderWrappers.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgramExit.h"

#include <QAction>
#include <algorithm>
#include <QLabel>

namespace vq::entryparts {

using entrycontrol::Way;

// ---- The list ------------------------------------------------------------------------------------

void EntryWindow::Load_Entries(const QString& count)
{
    std::vector<QString> numbers;
    loadEntryList(numbers, entry().batchNumber, count, EntryListing::AsStored, label("Load_Entries"));
    ctl().listEntries(std::move(numbers));
}

void EntryWindow::readBatchNow()
{
    if (!hasCurrentBatch()) return;
    const QString currency = entry().batchCurrency;
    Reread_Batch();
    const int index = ctl().intBatchIndex;
    Show_BatchHeader(index, batchHasEntries(index));
    // A receipt being keyed is rated against the currency the batch has now.
    if (entry().batchCurrency != currency) rateKeyedCustomer();
    std::vector<QString> numbers = storedEntryNumbers(entry().batchNumber, label("Load_Entries"));
    // The entry shown: a saved one by its number; a new one last, after the stored entries, so
    // that its number, when another clerk stored an entry under it meanwhile, finds the stored
    // entry (the ERP gives the new one the next free number when it is saved); none while the
    // window shows a batch whose only new entry was given up.
    int position = 0;
    if (currentEntryIsNew()) {
        numbers.push_back(entry().entryNumber);
        position = static_cast<int>(numbers.size()) - 1;
    } else if (entry().life == receipts::ReceiptEntry::Life::Saved) {
        const auto at = std::find(numbers.begin(), numbers.end(), entry().entryNumber);
        if (at != numbers.end()) position = static_cast<int>(at - numbers.begin());
    }
    ctl().listEntries(std::move(numbers));
    ctl().position = position;
    Apply_EntryNavigation(false);
}

void EntryWindow::showShownEntryIfGone()
{
    if (entry().life != receipts::ReceiptEntry::Life::Saved) return;
    readBatchNow();
    if (std::find(m_Entries.begin(), m_Entries.end(), entry().entryNumber) == m_Entries.end()) Show_Entry();
}

bool EntryWindow::showsEntryAt(int index) const
{
    return index == ctl().position && (currentEntryIsNew() || entry().life == receipts::ReceiptEntry::Life::Saved);
}

std::int32_t EntryWindow::Next_AvailableEntry(const QString& batch)
{
    return nextAvailableEntry(batch, label("Next_AvailableEntry"));
}

void EntryWindow::Apply_EntryNavigation(bool finderEnabled)
{
    const int i = ctl().position;
    const int last = static_cast<int>(m_Entries.size()) - 1;
    // The moves that read the batch at the press: the finder too, which lists the entries as
    // stored then.
    bool readAtPress = true;
    if (entry().life == receipts::ReceiptEntry::Life::Saved) {
        const bool earlier = movedByNumber(1, m_Entries, shownEntryNumber()) >= 0;
        enableEntryMoves(entryRow(), menus(), earlier, true);
    } else if (hasCurrentBatch() && !ctl().hasSavedEntries()) {
        // An empty batch (its new entry, or its empty place): every move reads the batch at the
        // press, to reach what another clerk stored in it meanwhile.
        enableEntryMoves(entryRow(), menus(), true, true);
    } else if (currentEntryIsNew() && hasCurrentBatch()) {
        // A new entry, placed after the stored ones: every move leads to a stored entry (Next and
        // Last to the last one, or to one another clerk stored meanwhile at or above its number).
        enableEntryMoves(entryRow(), menus(), true, true);
    } else {
        enableEntryMoves(entryRow(), menus(), i > 0, i < last);
        readAtPress = false;
    }
    entryRow().twbEnSearch->setEnabled(finderEnabled || last > 0 || (readAtPress && hasCurrentBatch()));
}

QString EntryWindow::shownEntryNumber() const
{
    // A batch's empty place shows no entry.
    return entry().life == receipts::ReceiptEntry::Life::Saved ? entry().entryNumber : QString();
}

// ---- The entry shown -----------------------------------------------------------------------------

void EntryWindow::Clear_Entry()
{
    // A new entry starts afresh, on today's date and its period; a saved or cancelled one keeps
    // what it holds while the screen shows the entry part empty.
    if (entry().isNew()) entry().empty();
    proposeToday();
    if (ui::programEnding()) return;
    docs().twbGo->setEnabled(false);
    menus().mnuPopupSearch->setEnabled(false);
    Enable_CancelCommands(true);
    Enable_PrintCommands(false);
    showEmptied();
}

void EntryWindow::proposeToday()
{
    if (entry().isNew()) {
        entry().entryDate = vb::ShortDate(clock::today());
        entry().postingDate = entry().entryDate;
    }
    // Today in no active fiscal period ends the program.
    Set_FiscalInfo(clock::today());
}

void EntryWindow::Show_Entry()
{
    if (currentEntryIsNew()) {
        Clear_Entry();
        if (!ui::programEnding()) Enable_EntryHeader(true);
        showCommands();
        return;
    }
    {
        const bool wasBusy = m_bolBusy;
        m_bolBusy = true;
        showSavedEntry();
        m_bolBusy = wasBusy;
    }
    if (ui::programEnding()) return;
    Enable_EntryHeader(false);
    Enable_DetailControls(false);
    // An entry no longer stored (another clerk deleted it) shows nothing, and nothing is printed.
    if (ctl().shownEntryGone()) Enable_PrintCommands(false);
    if (!entry().customer.strCustID.trimmed().isEmpty()) {
        menus().mnuCustomerDetails->setEnabled(true);
        menus().mnuPopupCustomerDetails->setEnabled(true);
        entryRow().twbDetails->setEnabled(true);
    }
    Enable_NewEntryCommands(true);
    Enable_CancelCommands(false);
    showCommands();
}

void EntryWindow::showSavedEntry()
{
    // The entry as the ERP holds it is the entry now: read whole, laid out for its type, shown.
    // It is read from the batch shown whatever the list's setting (another workstation may have
    // set it ready to post or posted it meanwhile).
    std::optional<receipts::SavedEntry> saved = receipts::Get_SavedEntry(entry());
    if (saved) {
        Select_TransType(saved->entry.transType);
        if (ui::programEnding()) return;
        layOutSavedEntry();
        ctl().takeSavedEntry(std::move(*saved));
    } else {
        // Not there (another clerk deleted it, or its batch): nothing of it is shown,
        // and nothing of the entry shown before stays.
        ctl().forgetShownEntry();
        Clear_TheGrid();
    }
    showEntry();
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    if (transType() == Receipt) {
        showAppliedDocuments();
        Format_Grid(Receipt);
    } else if (transType() == MiscReceipt) {
        showLines();
        Format_Grid(MiscReceipt);
    } else {
        return;
    }
    grid.setCol(0);
    grid.setRow(0);
}

void EntryWindow::showEntryAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Entries.size())) throw VbError::standard(err::SubscriptOutOfRange);
    ctl().showSavedEntry(index);
    entryRow().txtEntry->setText(m_Entries[std::size_t(index)]);
    Set_GridLook(true);
    Show_Entry();
}

void EntryWindow::showAfterDroppedEntry()
{
    const int shown = ctl().dropNewEntry();
    if (ctl().hasSavedEntries()) showEntryAt(shown);
    else showEmptyBatch();
    Apply_EntryNavigation(false);
}

void EntryWindow::showEmptyBatch()
{
    // An empty entry 1 that nothing can be keyed into until New Entry starts it; the batch
    // header can be changed again.
    Clear_Entry();
    if (ui::programEnding()) return;
    entryRow().txtEntry->setText(entry().entryNumber);
    Show_BatchHeader(ctl().intBatchIndex, false);
    Set_GridLook(false);
    Enable_EntryHeader(false);
    Enable_DetailControls(false);
    Enable_PrintCommands(false);
    Enable_CancelCommands(false);
    Enable_NewEntryCommands(true);
}

// ---- Commands ------------------------------------------------------------------------------------

void EntryWindow::twbEnMove_Click(int index)
{
    {
        ui::Hourglass hourglass;
        try {
            // The batch as it is now: the entries another clerk saved meanwhile are reached.
            readBatchNow();
            if (currentEntryIsNew()) moveFromNewEntry(index);
            else moveFromShownEntry(index);
            Apply_EntryNavigation(false);
        } catch (const VbError& e) {
            if (e.number() != err::SubscriptOutOfRange)
                ui::MsgBox(e.description(), ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Vequant Error"));
        }
    }
    if (isVisible()) {
        m_bolBusy = true;
        entryRow().txtEntry->setFocus();
        m_bolBusy = false;
    }
}

void EntryWindow::moveFromNewEntry(int index)
{
    // The move starts from the new receipt, after the last saved entry: Previous goes to the
    // last saved entry. The receipt being keyed goes first; a clerk who keeps it stays on it.
    // A batch that holds no stored entry has nowhere to go: the receipt stays, unasked.
    const int from = ctl().position;
    if (!ctl().hasSavedEntries()) {
        tellNoEntryStored();
        return;
    }
    // The stored entries, listed before the new one, are walked by the new entry's number, an
    // entry another clerk stored under that number meanwhile found by it (the ERP numbers the new
    // one anew when it is saved): Next reaches the first numbered at or above it, Previous the
    // last numbered at or below it. So the waiting entry 1 of a batch that was empty reaches the
    // entry 1 another clerk stored meanwhile either way.
    const QString number = entry().entryNumber.trimmed();
    const long long value = number.toLongLong();
    const std::vector<QString> stored(m_Entries.begin(), m_Entries.begin() + std::min<std::ptrdiff_t>(from, std::ssize(m_Entries)));
    const auto numbered = [](const QString& entry) { return entry.trimmed().toLongLong(); };
    // First goes to the first, Last (and Next with nothing at or above it) to the last.
    int to = index == 0 ? 0 : static_cast<int>(stored.size()) - 1;
    if (index == 1) {
        const auto at = std::find_if(stored.rbegin(), stored.rend(),
                                     [&](const QString& entry) { return !entry.trimmed().isEmpty() && numbered(entry) <= value; });
        to = at == stored.rend() ? -1 : static_cast<int>(stored.rend() - at) - 1;
    } else if (index == 2) {
        const auto at = std::find_if(stored.begin(), stored.end(), [&](const QString& entry) { return numbered(entry) >= value; });
        if (at != stored.end()) to = static_cast<int>(at - stored.begin());
    }
    if (to < 0) {
        // Nothing stored before it: the receipt stays, unasked.
        tellOnce(QStringLiteral("No entry is stored before entry %1 in batch %2.").arg(number, entry().batchNumber));
        return;
    }
    if (!mayLeave(Way::EntryMove)) return;
    ctl().dropNewEntry();
    showEntryAt(to);
}

int EntryWindow::movedFromNewPlace(int index, int from) const
{
    // The new entry's place is after the stored entries: First goes to the first, the others to
    // the last.
    const int last = static_cast<int>(m_Entries.size()) - 1;
    return std::clamp(movedPosition(index, from, last), 0, std::max(last, 0));
}

void EntryWindow::tellNoEntryStored()
{
    tellOnce(QStringLiteral("No entry is stored in batch %1.").arg(entry().batchNumber));
}

void EntryWindow::moveFromShownEntry(int index)
{
    const QString from = shownEntryNumber();
    // From a batch's empty place (its only new entry given up) the moves go as from a new entry.
    const int to = !ctl().hasSavedEntries() ? -1
                   : from.isEmpty()         ? movedFromNewPlace(index, static_cast<int>(m_Entries.size()))
                                            : movedByNumber(index, m_Entries, from);
    // The entry shown itself (Last on the last entry) is no move.
    if (to >= 0 && m_Entries[std::size_t(to)] != from) {
        showEntryAt(to);
        return;
    }
    if (!ctl().hasSavedEntries() && entry().life == receipts::ReceiptEntry::Life::Saved) {
        // Another clerk deleted every entry of the batch meanwhile.
        showEmptyBatch();
        return;
    }
    // Nothing that way in the batch as it is now: the entry stays (New Entry off once the batch
    // was posted meanwhile), and the clerk is told.
    if (entry().life == receipts::ReceiptEntry::Life::Saved) Enable_NewEntryCommands(true);
    const QString batch = entry().batchNumber;
    if (from.isEmpty()) tellNoEntryStored();
    else if (index == 0 || index == 1)
        tellOnce(QStringLiteral("No entry is stored before entry %1 in batch %2.").arg(from, batch));
    else tellOnce(QStringLiteral("No entry is stored after entry %1 in batch %2.").arg(from, batch));
}

void EntryWindow::twbEnNew_Click()
{
    // The batch as the ERP holds it now, as the arrows, the finder and Save read it: one that
    // takes no receipts now (posted, deleted, being posted meanwhile) takes no new entry (New
    // Entry goes off and the clerk is told why).
    readBatchNow();
    if (hasCurrentBatch() && !currentBatch().takesReceipts()) {
        Enable_NewEntryCommands(false);
        tellOnce(batchClosedReason(currentBatch()));
        return;
    }
    // New Entry is offered on a saved entry, which is left without a question.
    if (!mayLeave(Way::NewEntry)) return;
    if (!currentEntryIsNew()) {
        const std::int32_t number = Next_AvailableEntry(entry().batchNumber) + 1;
        ctl().startNewEntry(vb::CStr(static_cast<long long>(number)));
        entryRow().txtEntry->setText(entry().entryNumber);
        Enable_EntryHeader(true);
        Enable_DetailControls(false);
        Select_TransType(Receipt);
        if (ui::programEnding()) return;
        Load_PaymentTypes();
        Clear_Entry();
        if (ui::programEnding()) return;
        if (vb::Trim(entryRow().txtCustomer->text()).isEmpty()) {
            entryRow().twbDetails->setEnabled(false);
            menus().mnuCustomerDetails->setEnabled(false);
            menus().mnuPopupCustomerDetails->setEnabled(false);
        }
        Set_GridLook(false);
        Apply_EntryNavigation(false);
    }
    Enable_NewEntryCommands(false);
    showCommands();
    focusNewEntry();
}

void EntryWindow::focusNewEntry()
{
    // The next keystroke goes into the entry: its first box.
    if (isVisible()) focusFirstEnabled({entryRow().txtEntDesc, entryRow().txtCustomer, entryRow().txtPayer});
}

void EntryWindow::twbEnSearch_Click()
{
    ui::Hourglass hourglass;
    controls::EditBox& box = *entryRow().txtEntry;
    core::FindAP_BatchEntry(box, entry().batchNumber);
    const QString picked = vb::Trim(box.text());
    if (picked.isEmpty()) return;
    const int found = findEntryReading(picked);
    // Only another entry of the list is taken; anything else puts the current number back.
    if (found < 0 || showsEntryAt(found)) {
        box.setText(entry().entryNumber);
        return;
    }
    if (currentEntryIsNew()) {
        if (!mayLeave(Way::EntryFinder)) {
            box.setText(entry().entryNumber);
            return;
        }
        ctl().dropNewEntry();
    }
    showEntryAt(found);
    Apply_EntryNavigation(true);
}

void EntryWindow::txtEntry_GotFocus()
{
    try {
        End_GridEdit();
        core::Select_Text(*entryRow().txtEntry);
        // A text that is no number leaves the remembered number as it was.
        bool ok = false;
        const int number = vb::Trim(entryRow().txtEntry->text()).toInt(&ok);
        if (ok) m_intOldEntry = number;
        m_bolTextChanged = false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("txtEntry_GotFocus"));
    }
}

void EntryWindow::txtEntry_Validate(bool& cancel)
{
    if (!m_bolTextChanged) return;
    controls::EditBox& box = *entryRow().txtEntry;
    const int found = findEntryReading(vb::Trim(box.text()));
    if (found < 0) {
        ui::MsgBox(QStringLiteral("The Entry number you entered is not a valid Entry.\r\n"
                                  "Please enter the Entry number again or use the finder."),
                   ui::style::Exclamation + ui::style::OKOnly, QStringLiteral("Invalid Entry Number"));
        cancel = true;
        box.setText(vb::CStr(static_cast<long long>(m_intOldEntry)));
        core::Select_Text(box);
        m_bolTextChanged = false;
        return;
    }
    m_bolTextChanged = false;
    // The number of the entry shown: nothing changes.
    if (showsEntryAt(found)) return;
    if (currentEntryIsNew()) {
        if (!mayLeave(Way::TypedEntry)) {
            box.setText(entry().entryNumber);
            return;
        }
        ctl().dropNewEntry();
    }
    showEntryAt(found);
    Apply_EntryNavigation(true);
}

void EntryWindow::twbCancel_Click()
{
    if (!currentEntryIsNew()) return;
    if (!mayLeave(Way::Cancel)) {
        // Kept: the clerk goes on in the box Cancel's button took the focus from.
        auto* focus = findChild<controls::FocusController*>(QString(), Qt::FindDirectChildrenOnly);
        QWidget* back = focus ? focus->leftFor(commands().twbCancel) : nullptr;
        if (focusWidget() == commands().twbCancel && back && back->isVisible() && back->isEnabled())
            back->setFocus(Qt::OtherFocusReason);
        return;
    }
    showAfterDroppedEntry();
    // Cancel is off now: the focus goes to New Entry, to key the receipt anew, else to the
    // entry number.
    if (isVisible()) focusFirstEnabled({entryRow().twbEnNew, entryRow().txtEntry});
}

}  // namespace vq::entryparts

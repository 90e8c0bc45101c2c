// A new receipt batch: created in the ERP, added to the batch list and made current with entry 1
// as a new receipt.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/ui/ProgramExit.h"
#include "receipts/ReceiptViews.h"

#include <QAction>

namespace vq::entry54 {

// Creates a batch in the ERP and makes it current, with entry 1 as a fresh receipt. If Leave_Batch
// refuses, nothing changes. Program exit is checked after each call that can end the program, and
// the batch settings are saved only when every step has run.
void BatchBand::twbBaNew_Click()
{
    try {
        if (!w_.Leave_Batch()) return;
        const std::int32_t previousIndex = ctl().intBatchIndex;
        const QString previousBatch = entry().strBatchNum;
        // The element is added before Create_NewBatch because that function writes into the list's
        // last element.
        m_Batches.emplace_back();
        Create_NewBatch();
        // For example, with three batches already listed, the new one is at index 3.
        ctl().intBatchIndex = std::int32_t(m_Batches.size() - 1);
        entry().strBatchNum = m_Batches.back().Batch;
        // Create_NewBatch reports its own errors and returns, so a failed creation reaches this
        // point with an empty number. The text "0" is also treated as no batch.
        if (entry().strBatchNum.isEmpty() || entry().strBatchNum == QStringLiteral("0")) {
            // The ERP gave no batch: its element goes again and the window keeps its batch, so
            // that nothing is keyed into a batch without a number.
            m_Batches.pop_back();
            ctl().intBatchIndex = previousIndex;
            entry().strBatchNum = previousBatch;
            return;
        }
        const int index = ctl().intBatchIndex;
        entry().strBankCode = m_Batches.back().Bank;
        txtBatch->setText(entry().strBatchNum);
        // When the new batch is the only one in the list, its header is shown unlocked without
        // checking it for entries.
        Show_BatchHeader(index, m_Batches.size() == 1 ? false : batchHasEntries(index));
        w_.Apply_BatchNavigation();

        entry().strEntryNum = QStringLiteral("1");
        // The entry list is reset to the single entry "1" at index "0", so the entry moves and
        // finder below have nothing to move to.
        w_.m_Entries.assign(1, entry().strEntryNum);
        ctl().strEntryIndex = QStringLiteral("0");
        w_.txtEntry->setText(entry().strEntryNum);
        for (controls::ArrowButton* b : w_.twbEnMove) b->setEnabled(false);
        for (QAction* a : {w_.mnuEntryFirst, w_.mnuEntryPrevious, w_.mnuEntryNext, w_.mnuEntryLast}) a->setEnabled(false);
        w_.twbEnSearch->setEnabled(false);

        core::Clear_CustomerInfo(entry().customer);
        w_.m_bolEntryChanged = false;
        ctl().bolReceiptDirty = true;
        w_.Enable_EntryHeader(true);
        w_.Select_TransType(0);
        // Select_TransType can end the program, and so can Clear_Entry further down; the rest is
        // skipped in that case.
        if (ui::programEnding()) return;
        w_.Load_PaymentTypes();
        ctl().bolNewEntry.assign(1, true);
        w_.Clear_Entry();
        if (ui::programEnding()) return;
        w_.Enable_NewEntryCommands(false);
        w_.txtEntry->setEnabled(true);
        w_.txtEntry->setFocus();
        // Saving last means the remembered batch is the new one, but only once every earlier step
        // has completed.
        Save_BatchSettings();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.twbBaNew_Click"));
    }
}

// Fills the list's last element from the batch the ERP creates, so the caller must append an
// element first. The multicurrency flag comes from the bank rather than from the batch view. If a
// read fails, the error is reported and the fields already read stay set.
void BatchBand::Create_NewBatch()
{
    try {
        auto batches = receipts::createCashBatch();
        core::BatchRecord& batch = m_Batches.back();
        batch.Batch = batches->get(QStringLiteral("CNTBTCH")).toString();
        batch.Bank = batches->get(QStringLiteral("IDBANK")).toString();
        batch.Currency = batches->get(QStringLiteral("CODECURN")).toString();
        batch.MultiCurrency = Return_BaBankMulti(batch.Bank);
        batch.Description = batches->get(QStringLiteral("BATCHDESC")).toString();
        batch.Entries = batches->get(QStringLiteral("CNTENTER")).toString();
        batch.Amount = batches->get(QStringLiteral("AMTENTER")).toString();
        batch.BatchDate = batches->get(QStringLiteral("DATEBTCH")).toDate();
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("frmVQ54.Create_NewBatch"));
    }
}

}  // namespace vq::entry54

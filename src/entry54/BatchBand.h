#pragma once
// The batch band of the 5.4 window: the batch row (number, moves, finder, New Batch, description)
// and the batch header (date, bank, deposit number, currency), with the company's batches and
// the batch band's own state. The window runs its procedures; the band owns what they work on.

#include "core/SharedTypes.h"
#include "entryparts/EntryControls.h"

#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QWidget;

namespace vq::entry54 {

class BatchBand : public entryparts::BatchRowControls {
public:
    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);

    // The 5.4 batch header's bank caption and deposit number.
    QLabel* lblBank = nullptr;
    QLabel* lblDeposit = nullptr;
    controls::EditBox* txtDepositNum = nullptr;
    QLabel* lblDepNum = nullptr;
    controls::ArrowButton* twbDepositNum = nullptr;

    // The receipt batches listed, in batch-number order, plus the batches created here since.
    std::vector<core::BatchRecord> m_Batches;
    std::int32_t m_intOldBatch = 0;   // the batch number the batch box held when focused
    bool m_bolRestoringBatch = false; // a refused batch move puts the batch number back

    // The current batch: the element of m_Batches at g_intBatchIndex; raises error 9 when there
    // is none.
    core::BatchRecord& currentBatch();
    bool hasCurrentBatch() const;
    // Whether the batch at `index` has entries (its header is then locked); error 9 when there is
    // no such batch.
    bool batchHasEntries(int index) const;
    // The current batch's currency ("" when there is no current batch).
    QString batchCurrency() const;
    // Lists the company's receipt batches, open ones only or open and posted; true when there is
    // one.
    bool loadBatches(bool openOnly);
    // The current batch's entry count and total read again from the ERP.
    void refreshCurrentBatch();
};

}  // namespace vq::entry54

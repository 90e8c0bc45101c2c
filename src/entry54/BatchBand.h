#pragma once
// The batch band of the 5.4 window: the batch row (number, moves, finder, New Batch, description)
// and the batch header (date, bank, deposit number, currency), with the company's batches and
// the batch band's own state. The window runs its procedures; the band owns what they work on.

#include "core/SharedTypes.h"
#include "entrycontrol/EntryController.h"
#include "entryparts/EntryControls.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

class QLabel;
class QWidget;

namespace vq::entry54 {

class frmVQ54;

class BatchBand : public entryparts::BatchRowControls {
public:
    // The band of `window`, whose procedures and state the band's procedures use besides its own.
    explicit BatchBand(frmVQ54& window) : w_(window) {}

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

    // The current batch: the element of m_Batches at the controller's intBatchIndex; raises error 9 when there
    // is none.
    core::BatchRecord& currentBatch();
    bool hasCurrentBatch() const;
    // Whether the batch at `index` has entries (its header is then locked); error 9 when there is
    // no such batch.
    bool batchHasEntries(int index) const;
    // The current batch's currency ("" when there is no current batch).
    QString batchCurrency() const;
    // -- Batch list, moves, the batch box, the finder, the list filter and new batches (Batches.cpp,
    // BatchCreation.cpp)
    void Get_BatchNumber();
    void Show_FirstBatch();
    void Load_BatchSettings();
    void Save_BatchSettings();
    void Setup_Batch();
    void Show_BatchHeader(int index, bool locked);
    void Select_Batch();
    // Makes the batch at `index` of m_Batches current (number, index, bank, header, set-up).
    void Make_BatchCurrent(int index);
    void twbBaMove_Click(int Index);
    void twbBaMove_GotFocus();
    void twbBaSearch_Click();
    void txtBatch_GotFocus();
    void txtBatch_KeyUp(int& KeyCode, int Shift);
    void txtBatch_Validate(bool& Cancel);
    void mnuBatchOpen_Click();
    void mnuBatchBoth_Click();
    void twbBaNew_Click();
    void Create_NewBatch();

    // -- Batch header editing: each change checked against the ERP's bank views and written to the
    // batch record (BatchHeader.cpp).
    void Update_BatchDesc();
    void Update_BatchDate(const QDate& date);
    void Update_BatchCurrency(const QString& currency);
    void Update_BankInfo();
    bool Check_BankCode(const QString& bank);
    bool Check_DespositNumber(std::int32_t serial);
    bool Check_CurrencyCode(const QString& currency, const QString& bank);
    void Get_BaBankInfo(const QString& bank);
    bool Return_BaBankMulti(const QString& bank);
    QString Return_BankCode(const QString& batch);
    QString Return_BankCodeDesc(const QString& bank);
    void Setup_Bank();
    void txtBaDesc_Validate(bool& Cancel);
    void txtBaBankCode_KeyPress(int& KeyAscii);
    void txtBaBankCode_KeyUp(int& KeyCode, int Shift);
    void txtBaBankCode_Validate(bool& Cancel);
    void twbBankCode_Click();
    void txtDepositNum_KeyDown(int& KeyCode, int Shift);
    void txtDepositNum_Validate(bool& Cancel);
    void twbDepositNum_Click();
    void txtCurrency_KeyDown(int& KeyCode, int Shift);
    void txtCurrency_KeyPress(int& KeyAscii);
    void txtCurrency_Validate(bool& Cancel);
    void twbCurrency_Click();

    // Lists the company's receipt batches, open ones only or open and posted; true when there is
    // one.
    bool loadBatches(bool openOnly);
    // The current batch's entry count and total read again from the ERP.
    void refreshCurrentBatch();

private:
    // The window's entry and its controller.
    receipts::ReceiptEntry& entry() const;
    entrycontrol::EntryController& ctl() const;

    frmVQ54& w_;
    std::int32_t m_intOldBatch = 0;   // the batch number the batch box held when focused
    bool m_bolRestoringBatch = false; // a refused batch move puts the batch number back
};

}  // namespace vq::entry54

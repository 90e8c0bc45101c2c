#pragma once
// The batch band of the 5.4 window: the batch row (number, moves, finder, New Batch, description)
// and the batch header (date, bank, deposit number, currency). What the batch row and header do
// is the shared entry window's; the band builds the controls and keeps the deposit number.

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

    // -- The batch header's deposit number and bank look-ups of this window (BatchHeader.cpp); the
    // rest of the batch row and header is the shared entry window's.
    bool Check_DespositNumber(std::int32_t serial);
    QString Return_BankCode(const QString& batch);
    QString Return_BankCodeDesc(const QString& bank);
    void txtDepositNum_KeyDown(int& KeyCode, int Shift);
    void txtDepositNum_Validate(bool& Cancel);
    void twbDepositNum_Click();

private:
    // The window's entry and its controller.
    receipts::ReceiptEntry& entry() const;
    entrycontrol::EntryController& ctl() const;

    frmVQ54& w_;
};

}  // namespace vq::entry54

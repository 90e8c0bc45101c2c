#pragma once
// What the reading and posting procedures of module General (General.h) use of the two
// receipt-entry windows: the controls and members they read or write, by the names the windows
// give them. `frmVQ54` (AR "54A" and "55A") and `frmVQ` (every other AR version) each implement
// their interface; the procedures reach the window through `current()`, the way the windows'
// code reaches them by name.
//
//   class frmVQ54 : public QMainWindow, public vq::receipts::frmVQ54Controls { ... };
//
// A window becomes "the" frmVQ54 (or frmVQ) when it is constructed and stops being it when it is
// destroyed; while none exists, `current()` raises error 91 (object not set), which the
// procedures report like any other failure.
//
// The controls are the real widgets of the window (they may be hidden); the procedures read
// their texts, list indexes and captions and write only the texts named below. The company slot
// (the windows' m_strDB) is not read here: the callers pass it to the procedures that need it.

#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGridModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace vq::receipts {

// The controls that both entry windows have.
class EntryWindowControls {
public:
    EntryWindowControls() = default;
    EntryWindowControls(const EntryWindowControls&) = delete;
    EntryWindowControls& operator=(const EntryWindowControls&) = delete;
    virtual ~EntryWindowControls() = default;

    // The transaction-type list: "Receipt", "Prepayment", "Unapplied Cash", "Misc. Receipt"
    // (list index 0 to 3); the row writers read its list index for every cell.
    virtual QComboBox& cboTransType() = 0;
    // Entry description.
    virtual QLineEdit& txtEntDesc() = 0;
    // Entry date (text convertible to a date).
    virtual controls::EditBox& kqeEnDate() = 0;
    // Fiscal year and fiscal period ("01" ...), by their texts.
    virtual QComboBox& cboYear() = 0;
    virtual QComboBox& cboPeriod() = 0;
    // Payment code list; its list index is the index into g_arrPaymentCodes.
    virtual QComboBox& cboPayType() = 0;
    // Check / receipt number; posting writes the ERP's receipt number back into it when the
    // program does not number receipts itself.
    virtual QLineEdit& txtReceiptNum() = 0;
    // Payer (of every type in frmVQ54; of a Misc. Receipt in frmVQ).
    virtual QLineEdit& txtPayer() = 0;
    // Receipt amount as typed ("1,234.50").
    virtual controls::EditBox& kqeAmount() = 0;
    // The document grid: the readers write its rows from row 1, posting reads the distribution
    // lines of a Misc. Receipt and the applied documents' numbers from it.
    virtual controls::FlexGridModel& msfgVQ() = 0;

    // Empties the grid and lays it out (columns, captions in row 0) for the window's current
    // transaction type. The readers fill a grid that the caller laid out this way.
    virtual void Clear_TheGrid() = 0;
};

// The receipt-entry window of AR "54A" and "55A".
class frmVQ54Controls : public EntryWindowControls {
public:
    frmVQ54Controls();
    ~frmVQ54Controls() override;

    // The window the procedures work on; raises error 91 when there is none.
    static frmVQ54Controls& current();

    // Posting date (AR "55A").
    virtual controls::EditBox& kqePostDate() = 0;
    // Reference of the entry.
    virtual controls::EditBox& kqeReference() = 0;
    // The tax group of a Misc. Receipt; the "Apply To" document of a Prepayment.
    virtual controls::EditBox& kqeTaxGroup() = 0;
    // The invoice number of a Misc. Receipt.
    virtual controls::EditBox& kqeInvoiceNum() = 0;
    // The entry's document number: " " followed by the number once a prepayment is saved.
    virtual QLabel& lblDocNum() = 0;
    // The total tax of a Misc. Receipt (a plain number text).
    virtual QLabel& lblTotTax() = 0;
};

// The receipt-entry window of the AR versions other than "54A" and "55A".
class frmVQControls : public EntryWindowControls {
public:
    frmVQControls();
    ~frmVQControls() override;

    // The window the procedures work on; raises error 91 when there is none.
    static frmVQControls& current();

    // Customer name: the payer of a Receipt, Prepayment and Unapplied Cash.
    virtual QLineEdit& txtCustomerName() = 0;
    // "Apply Prepayment to": the document a prepayment is applied to.
    virtual QLineEdit& txtPrePay() = 0;
    // "Prepayment Doc. No.": " " followed by the number once a prepayment is saved.
    virtual QLabel& lblPrePayDocNo() = 0;
};

}  // namespace vq::receipts

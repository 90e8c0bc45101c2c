#pragma once
// The entry band of the 5.4 window: the entry row (number, moves, finder, New Entry, description)
// and the entry header (type, dates with fiscal year and period, customer and payer, payment
// code, receipt number, reference, amounts, document and invoice numbers, advance credit, taxes
// and Apply By), with the header's own state. The band lays the header out for each type; the
// entry row is the shared entry window's.

#include "entrycontrol/EntryController.h"
#include "entryparts/EntryControls.h"
#include "platform/runtime/Decimal.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QWidget;

namespace vq::entry54 {

class frmVQ54;

class EntryBand : public entryparts::EntryHeaderControls {
public:
    // The band of `window`, whose procedures and state the band's procedures use besides its own.
    explicit EntryBand(frmVQ54& window) : w_(window) {}

    // Creates the part's controls on the window's client area in their designed places (twips),
    // in the window's tab order.
    void build(QWidget& form);

    // -- What the entry band does of its own (the entry row and the type switch's question are
    // the shared entry window's): the layout of each transaction type (TransType.cpp) and the
    // next invoice number of a Misc. Receipt.
    void layOutTransType();
    void Get_InvNum();

    QLabel* lblPostDate = nullptr;
    controls::EditBox* kqePostDate = nullptr;
    controls::ArrowButton* twbPostDate = nullptr;
    QLabel* lblReference = nullptr;
    controls::EditBox* kqeReference = nullptr;
    // Currency codes: 0 beside the amount, 1 beside the unapplied amount, 2 beside the customer's
    // unapplied amount, 3 beside the customer amount, 4 beside the advance credit.
    std::array<QLabel*, 5> lblAmtCurr{};
    QLabel* lblCustAmount = nullptr;
    QLabel* lblCustAmt = nullptr;
    // The rate the receipt is converted into the customer's currency at, and its date.
    QLabel* lblRate = nullptr;
    QLabel* lblDocumentNum = nullptr;
    QLabel* lblDocNum = nullptr;
    QLabel* lblInvoiceNum = nullptr;
    controls::EditBox* kqeInvoiceNum = nullptr;
    QLabel* lblAdvanceCredit = nullptr;
    QLabel* lblAdvCredit = nullptr;
    QLabel* lblTotTax = nullptr;
    QComboBox* cboApplyBy = nullptr;
    QLabel* lblApplyTo = nullptr;
    controls::ArrowButton* twbAdvCrDetails = nullptr;
    QLabel* lblTaxGroup = nullptr;
    controls::EditBox* kqeTaxGroup = nullptr;
    controls::ArrowButton* twbTaxGroup = nullptr;
    controls::ArrowButton* twbApplyTo = nullptr;
    controls::ArrowButton* twbDocTax = nullptr;
    controls::ArrowButton* twbAcctTax = nullptr;

    bool m_bolCustRequired = false;    // the entry needs a customer and none is entered
    Decimal m_dblOldAmount;            // the receipt amount when the amount box got the focus
    bool m_bolFindFromKey = false;     // the customer finder was asked for with F5
    bool m_bolCustomerByReturn = false;  // Return took the customer and the box keeps the focus

private:
    // The window's entry and its controller.
    receipts::ReceiptEntry& entry() const;
    entrycontrol::EntryController& ctl() const;

    frmVQ54& w_;
};

}  // namespace vq::entry54

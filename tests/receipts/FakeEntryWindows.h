#pragma once
// Stand-ins of the two receipt-entry windows for the receipt procedures' tests: real (unshown)
// widgets behind the windows' interfaces, with the grid laid out the way the windows lay it out
// for each transaction type.

#include "receipts/EntryWindowControls.h"

#include "platform/runtime/VbError.h"

namespace vq::test {

enum TransType { Receipt = 0, Prepayment = 1, UnappliedCash = 2, MiscReceipt = 3 };

// The controls both windows have.
template <class Controls>
class FakeWindow : public Controls {
public:
    FakeWindow()
    {
        transType.addItems({"Receipt", "Prepayment", "Unapplied Cash", "Misc. Receipt"});
        transType.setCurrentIndex(Receipt);
    }

    QComboBox& cboTransType() override { return transType; }
    QLineEdit& txtEntDesc() override { return entryDescription; }
    controls::EditBox& kqeEnDate() override { return entryDate; }
    QComboBox& cboYear() override { return year; }
    QComboBox& cboPeriod() override { return period; }
    QComboBox& cboPayType() override { return paymentCode; }
    QLineEdit& txtReceiptNum() override
    {
        if (++receiptNumberReads == failReceiptNumberAt) throw VbError(err::ObjectNotSet, QStringLiteral("receipt number box gone"));
        return receiptNumber;
    }
    QLineEdit& txtPayer() override { return payer; }
    controls::EditBox& kqeAmount() override { return amount; }
    controls::FlexGridModel& msfgVQ() override { return grid; }

    // Sets the transaction type and lays the grid out for it.
    void layOut(TransType type)
    {
        transType.setCurrentIndex(type);
        this->Clear_TheGrid();
    }

    QComboBox transType, year, period, paymentCode;
    QLineEdit entryDescription, receiptNumber, payer;
    controls::EditBox entryDate, amount;
    controls::FlexGridModel grid;
    // The n-th use of txtReceiptNum raises an error (0: never), to fail a posting at that point.
    int failReceiptNumberAt = 0;
    int receiptNumberReads = 0;

protected:
    void layOutGrid(int columns, const QString& format)
    {
        grid.Clear();
        grid.setRows(10);
        grid.setCols(columns);
        grid.setFormatString(format);
    }
};

class FakeWindow54 final : public FakeWindow<receipts::frmVQ54Controls> {
public:
    controls::EditBox& kqePostDate() override { return postingDate; }
    controls::EditBox& kqeReference() override { return reference; }
    controls::EditBox& kqeTaxGroup() override { return taxGroup; }
    controls::EditBox& kqeInvoiceNum() override { return invoiceNumber; }
    QLabel& lblDocNum() override { return documentNumber; }
    QLabel& lblTotTax() override { return totalTax; }
    // Receipt: the Select Mode layout.
    void Clear_TheGrid() override;

    controls::EditBox postingDate, reference, taxGroup, invoiceNumber;
    QLabel documentNumber, totalTax;
};

class FakeWindowVQ final : public FakeWindow<receipts::frmVQControls> {
public:
    QLineEdit& txtCustomerName() override { return customerName; }
    QLineEdit& txtPrePay() override { return prePay; }
    QLabel& lblPrePayDocNo() override { return prePayDocumentNumber; }
    void Clear_TheGrid() override;

    QLineEdit customerName, prePay;
    QLabel prePayDocumentNumber;
};

// The cells of one grid row, joined with "|".
inline QString gridRow(const controls::FlexGridModel& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
    return cells.join(QLatin1Char('|'));
}

}  // namespace vq::test

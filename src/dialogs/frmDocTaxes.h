#pragma once
// The Document Taxes dialog of the 5.4 entry window: the receipt's tax group with its finder, the
// group's authorities with the customer's tax classes and each authority's tax (its lines' taxes
// added up, shown on the lines' total as base), the Calculate Tax option (a per-user setting read by
// both tax dialogs), and the Calculate Taxes, Distribute Taxes and Close buttons.
//
// Opening (the entry window's Document Taxes button):
//
//   frmDocTaxes dialog(entryWindow);                  // entryWindow: the DialogHost
//   dialog.m_strTaxGroup = vb::Trim(entryWindow.entry().taxGroup);
//   dialog.Show();                                    // modal; returns when closed
//
// What leaves the dialog, in the entry: a group accepted in the box or picked with the finder is
// the entry's at once (receipts::changeTaxGroup: the classes given stay with their authorities);
// a class taken in the grid is the entry's for its authority (receipts::giveTaxClass). The grid
// shows the taxes the receipt's lines carry. The Calculate Tax option (the per-user setting) is
// saved as it is ticked: ticking it charges the lines at once; with it off the amounts read 0.00
// until Calculate Taxes charges the lines, and Distribute Taxes (then enabled while there is tax)
// sets the entry's taxesToDistribute for the Account/Tax dialog opened next. Closed with the group
// box emptied, the dialog gives the entry back the group, classes and taxes it came with.

#include "dialogs/TaxDialog.h"
#include "receipts/TaxTotal.h"

#include <QString>

class QCheckBox;

namespace vq::controls {
class ArrowButton;
}

namespace vq::dialogs {

class DialogHost;

class frmDocTaxes : public TaxDialog {
    Q_OBJECT
public:
    explicit frmDocTaxes(DialogHost& host);

    // The receipt's tax group: set by the opener; then the group accepted or picked here.
    QString m_strTaxGroup;

    bool m_bolCalcTaxes = false;  // taxes are computed when the grid is refilled
    bool m_bolLoading = false;

    QLabel* lblTaxGroup = nullptr;
    controls::EditBox* kqeTaxGroup = nullptr;
    controls::ArrowButton* twbFind = nullptr;
    QLabel* lblTGDetail = nullptr;
    QCheckBox* chkCalculate = nullptr;
    controls::ArrowButton* twbCalcTaxes = nullptr;
    controls::ArrowButton* twbDistribute = nullptr;
    controls::ArrowButton* twbClose = nullptr;

    void Enable_Controls(bool enabled);
    void Calculate_DocTaxes();

    // ---- handlers -----------------------------------------------------------------------------
    void kqeTaxGroup_GotFocus();
    void kqeTaxGroup_Change();
    void kqeTaxGroup_Validate(bool& cancel);
    void twbFind_Click();
    void chkCalculate_Click();
    void twbCalcTaxes_Click();
    void twbDistribute_Click();
    void twbClose_Click();
    void twbClose_GotFocus();
    void twbClose_KeyDown(int& keyCode, int shift);
    void twbClose_KeyPress(int& keyAscii);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void leaveGridForward() override;
    receipts::ReceiptTaxes currentTaxes() const override;
    Decimal currentTaxBase() const override;

private:
    void showNoGroup();
    void loadGroup(const QString& group);

    DialogHost& host_;
    receipts::EntryTaxes opened_;  // the entry's taxes as the dialog found them
};

}  // namespace vq::dialogs

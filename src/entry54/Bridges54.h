#pragma once
// The entry window as the receipt procedures and the tax and detail dialogs see it. Their
// interfaces name the window's controls by the controls' own names, so the window keeps them as
// members and these small objects hand them out.

#include "dialogs/DialogHost.h"
#include "receipts/EntryWindowControls.h"

namespace vq::entry54 {

class frmVQ54;

// What the receipt procedures read and write: the window becomes "the" frmVQ54 for them while
// this object lives.
class Receipts54Bridge final : public receipts::frmVQ54Controls {
public:
    explicit Receipts54Bridge(frmVQ54& window) : w_(window) {}

    QComboBox& cboTransType() override;
    QLineEdit& txtEntDesc() override;
    controls::EditBox& kqeEnDate() override;
    QComboBox& cboYear() override;
    QComboBox& cboPeriod() override;
    QComboBox& cboPayType() override;
    QLineEdit& txtReceiptNum() override;
    QLineEdit& txtPayer() override;
    controls::EditBox& kqeAmount() override;
    controls::FlexGridModel& msfgVQ() override;
    void Clear_TheGrid() override;
    controls::EditBox& kqePostDate() override;
    controls::EditBox& kqeReference() override;
    controls::EditBox& kqeTaxGroup() override;
    controls::EditBox& kqeInvoiceNum() override;
    QLabel& lblDocNum() override;
    QLabel& lblTotTax() override;

private:
    frmVQ54& w_;
};

// What the dialogs the window opens use of it.
class DialogHost54 final : public dialogs::DialogHost {
public:
    explicit DialogHost54(frmVQ54& window) : w_(window) {}

    QWidget& window() override;
    controls::ArrowButton& twbDetails() override;
    controls::EditBox& kqeTaxGroup() override;
    QLabel& lblTotTax() override;
    Decimal& m_AdvCreditTotal() override;
    void setMousePointer(int pointer) override;

private:
    frmVQ54& w_;
};

}  // namespace vq::entry54

// Switching the entry header and the detail controls on and off as the entry moves through its
// states (new, saved, with or without a customer).

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

namespace {

// The back colour of an input control: edit boxes keep it as set, lists draw it as their face.
void setBackColor(QWidget* w, controls::OleColor color)
{
    if (auto* box = qobject_cast<controls::EditBox*>(w)) {
        box->setBackColor(color);
    } else if (qobject_cast<QComboBox*>(w)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, controls::toQColor(color));
        p.setColor(QPalette::Button, controls::toQColor(color));
        w->setPalette(p);
    }
}

// One row of the detail controls' table: its controls, and per transaction type whether the row
// is switched (Enabled) and whether its box also takes the back colour (Coloured).
enum Mark { Untouched, Enabled, Coloured };
struct DetailRow {
    std::vector<QWidget*> controls;
    std::array<Mark, 4> byType;  // Receipt, Prepayment, Unapplied Cash, Misc. Receipt
};

}  // namespace

void frmVQ54::Enable_EntryHeader(bool flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{twbGo, txtEntDesc, lblTransType, cboTransType, txtCustomer, twbFind,
                                                      lblCustomers, kqeAmount, lblDate, kqeEnDate, twbEnDate, lblYear,
                                                      lblPeriod, cboYear, cboPeriod, lblPostDate, kqePostDate, twbPostDate,
                                                      txtReceiptNum, txtPayer, cboPayType})
        w->setEnabled(flag);
    for (QAction* a : {mnuPopupSearch, mnuTransReceipt, mnuTransPrePay, mnuTransUnCash, mnuTransMisc, mnuCustomerFind,
                       mnuPopupCustomerFind})
        a->setEnabled(flag);
    twbPrint->setEnabled(!flag);
    for (QAction* a : {mnuFilePrint, mnuFilePreview, mnuPopupPrint}) a->setEnabled(!flag);
    twbDetails->setEnabled(flag);
    if (vb::Trim(entry().typedCustomerNumber).isEmpty()) {
        mnuCustomerDetails->setEnabled(flag);
        mnuPopupCustomerDetails->setEnabled(flag);
    }
    kqeReference->setEnabled(flag);
    if (transType() == 1)
        for (QWidget* w : std::initializer_list<QWidget*>{cboApplyBy, kqeTaxGroup, twbApplyTo}) w->setEnabled(flag);
}

void frmVQ54::Enable_DetailControls(bool flag)
{
    const controls::OleColor colour = flag ? controls::syscolor::WindowBackground : controls::syscolor::ButtonFace;
    const Mark U = Untouched, E = Enabled, C = Coloured;
    const DetailRow rows[] = {
        {{twbDetails}, {E, E, E, E}},
        {{txtPayer}, {C, C, C, C}},
        {{lblPayer}, {U, U, U, E}},
        {{lblPayType, cboPayType}, {C, C, C, C}},
        {{lblReceiptNum, txtReceiptNum}, {C, C, C, C}},
        {{lblReference, kqeReference}, {C, C, C, C}},
        {{lblAmount, kqeAmount}, {C, C, C, C}},
        {{lblAmtCurr[0]}, {E, E, E, E}},
        {{lblDocumentNum, lblDocNum}, {E, E, E, E}},
        {{lblDistributionInfo, lblUnapplied}, {E, U, U, E}},
        {{lblAmtCurr[1]}, {E, U, U, E}},
        {{lblDistribution}, {U, U, U, E}},
        {{lblAdvanceCredit}, {E, E, U, E}},
        {{lblAdvCredit, twbAdvCrDetails}, {E, U, U, U}},
        {{twbDocTax}, {E, U, U, E}},
        {{twbAcctTax}, {U, U, U, E}},
        {{chkMode, chkApply}, {E, U, U, U}},
        {{lblDocType, cboDocType, lblOrderBy, cboOrderBy}, {C, U, U, U}},
        {{lblOrderByInfo, kqeOrderByInfo, twbOrderByInfo}, {C, U, U, U}},
        {{cboApplyBy}, {U, C, U, U}},
        {{lblApplyTo, kqeTaxGroup, twbApplyTo}, {U, C, U, U}},
        {{lblInvoiceNum, kqeInvoiceNum}, {U, U, U, C}},
        {{lblTotTax}, {U, U, U, E}},
        {{lblTaxGroup, kqeTaxGroup, twbTaxGroup}, {U, U, U, C}},
    };
    if (transType() < 0 || transType() > 3) return;
    for (const DetailRow& row : rows) {
        const Mark mark = row.byType[std::size_t(transType())];
        if (mark == Untouched) continue;
        for (QWidget* w : row.controls) {
            w->setEnabled(flag);
            if (mark == Coloured) setBackColor(w, colour);
        }
    }
    if (transType() == 0) {
        Enable_Mode(flag);
        // The Go button and its Invoice Search item go off together.
        if (!flag) {
            twbGo->setEnabled(false);
            mnuPopupSearch->setEnabled(false);
        }
    }
}

}  // namespace vq::entry54

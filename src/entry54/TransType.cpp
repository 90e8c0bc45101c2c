// One set of controls laid out as a Receipt, Prepayment, Unapplied Cash or Misc. Receipt entry
// (the layout part of the type switch), and the next invoice number of a Misc. Receipt.

#include "core/program/ProgramInfo.h"
#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/lookups/ErpAccess.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/ProgramExit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalBlocker>

namespace vq::entry54 {

namespace {

// Indexed by the type number from transType(), so its order must stay receipt 0, prepayment 1,
// unapplied cash 2, misc. receipt 3. That is the same order as the flags in layOutTransType and
// the Trans menu items.
const char* const kCaptionSuffix[] = {" - Receipt Entry", " - PrePayment Entry", " - Unapplied Cash Entry",
                                      " - Misc. Receipt Entry"};

// Gives every listed widget the same visibility, for groups of controls that appear and disappear
// together.
void showAll(std::initializer_list<QWidget*> controls, bool visible)
{
    for (QWidget* w : controls) w->setVisible(visible);
}

}  // namespace

// Each step shows, hides, captions or places controls for the selected type. A control that a step
// leaves alone for some types keeps whatever state the previous type gave it. Any VbError is
// reported under the combo's click-handler name.
void EntryBand::layOutTransType()
{
    try {
        m_dblOldAmount = Decimal();
        w_.kqeFloat->hide();
        w_.picFloat->hide();

        const int type = w_.transType();
        const bool receipt = type == 0, prepayment = type == 1, unapplied = type == 2, misc = type == 3;
        const bool multi = w_.multicurrency();

        w_.twbGo->setVisible(receipt);
        if (receipt) {
            w_.twbGo->setEnabled(true);
            w_.mnuPopupSearch->setEnabled(false);
            w_.Enable_Mode(false);
        }
        lblUnapplied->setVisible(receipt);
        // For a prepayment or unapplied cash, lblAmtCurr[0] keeps its earlier visibility while
        // lblAmtCurr[1] is hidden. For a receipt or misc. receipt, both follow the multicurrency
        // setting.
        if (receipt || misc) lblAmtCurr[0]->setVisible(multi);
        lblAmtCurr[1]->setVisible((receipt || misc) && multi);

        // The customer-currency pair: its caption by the type; shown for a receipt converted into
        // the customer's currency (showFigures).
        showAll({lblCustUnappl, lblCustUnapplied, lblAmtCurr[2]}, false);
        lblCustUnappl->setText(misc ? QStringLiteral("Customer Undistributed") : QStringLiteral("Customer Unapplied"));

        lblAmtCurr[4]->setVisible(receipt && multi);
        if (!prepayment) showAll({lblCustAmount, lblCustAmt, lblAmtCurr[3]}, multi);
        showAll({lblCustomers, txtCustomer, twbFind, twbDetails, lblPayer, txtPayer}, true);
        for (QAction* a : {w_.mnuCustomerFind, w_.mnuCustomerDetails, w_.mnuPopupCustomerFind, w_.mnuPopupCustomerDetails}) a->setEnabled(true);
        // Either placement puts the payer box's right edge in the same place: 4560 + 5655 and 4080
        // + 6135 are both 10215 twips.
        controls::setLeftTwips(*txtPayer, misc ? 4560 : 4080);
        controls::setWidthTwips(*txtPayer, misc ? 5655 : 6135);

        lblDistributionInfo->setVisible(receipt || misc);
        if (!unapplied) lblDistributionInfo->setText(misc ? QStringLiteral("Receipt Undistributed") : QStringLiteral("Receipt Unapplied"));
        lblDistribution->setVisible(misc);
        if (receipt || misc) showAll({lblReference, kqeReference}, true);
        showAll({lblDocumentNum, lblDocNum}, true);
        lblTotTax->setVisible(misc);

        lblAdvanceCredit->setVisible(!unapplied);
        if (!unapplied)
            lblAdvanceCredit->setText(receipt ? QStringLiteral("Advance Credit") : prepayment ? QStringLiteral("Apply By")
                                                                                             : QStringLiteral("Total Tax"));
        showAll({lblAdvCredit, twbAdvCrDetails}, receipt);
        // With one currency, lblAmtCurr[4] was hidden above, so the details button moves to 90
        // twips left of where that label sits.
        if (receipt && !multi) controls::setLeftTwips(*twbAdvCrDetails, controls::leftTwips(*lblAmtCurr[4]) - 90);

        cboApplyBy->setVisible(prepayment);
        showAll({lblApplyTo, twbApplyTo}, prepayment);
        if (prepayment) cboApplyBy->setCurrentIndex(0);
        kqeTaxGroup->setVisible(prepayment || misc);
        if (prepayment || misc) {
            // A prepayment's box ends at 4680 + 2160 = 6840 twips and takes free text. A misc.
            // receipt's box is narrower, ending at 5640 + 1215 = 6855, and takes a code.
            controls::setLeftTwips(*kqeTaxGroup, prepayment ? 4680 : 5640);
            controls::setWidthTwips(*kqeTaxGroup, prepayment ? 2160 : 1215);
            kqeTaxGroup->setEditType(prepayment ? controls::edittype::Text : controls::edittype::Code);
        }
        showAll({lblTaxGroup, twbTaxGroup, twbDocTax, twbAcctTax}, misc);
        showAll({lblInvoiceNum, kqeInvoiceNum}, misc);
        // A new misc. receipt's invoice number is made by the ERP unless the clerk types one.
        if (misc && entry().isNew()) entry().invoiceNumber = core::kNumberNotTyped;

        w_.chkMode->setVisible(receipt);
        w_.chkApply->setVisible(receipt);
        if (receipt) {
            w_.chkMode->setChecked(true);
            w_.chkApply->setChecked(false);
        }
        showAll({w_.lblDocType, w_.cboDocType, w_.lblOrderBy, w_.cboOrderBy, w_.lblOrderByInfo, w_.kqeOrderByInfo, w_.twbOrderByInfo}, receipt);
        // For a receipt, the order-by date button keeps its current visibility.
        if (!receipt) w_.twbOrderByDate->hide();

        // Pending events run here, so queued handlers of this window can run in the middle of the
        // layout.
        if (receipt) QCoreApplication::processEvents();
        // A misc. receipt always gets its detail controls; the other types get them only once the
        // entry has a customer ID.
        w_.Enable_DetailControls(misc || !entry().customer.strCustID.isEmpty());

        w_.msfgVQ->setVisible(receipt || misc);
        if (misc) w_.Set_GridLook(true);

        w_.setWindowTitle(programName() + QStringLiteral(": ") + core::erp::session().company().name +
                       QString::fromLatin1(kCaptionSuffix[type]));
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.cboTransType_Click"));
    }
}

// Builds the next invoice number from the AR0002 record: the trimmed prefix, then the sequence
// left-padded with zeros to the stored length. For example, length 6 and sequence 123 give the
// prefix followed by 000123. A sequence already at or over the length gets no zeros.
void EntryBand::Get_InvNum()
{
    try {
        auto numbers = core::erp::openView(QStringLiteral("AR0002"), QStringLiteral("AR"));
        // With no record to read, the invoice box keeps its text.
        if (!numbers->read()) return;
        const int length = int(numbers->get(QStringLiteral("CNTIVPFLEN")).toInt());
        const QString sequence = numbers->get(QStringLiteral("CNTIVSEQ")).toString();
        const QString prefix = numbers->get(QStringLiteral("TEXTIVPF")).toString();
        // Padding counts the untrimmed sequence: length 6 and sequence "12 " give "000", so the
        // box shows the prefix and 00012 after trimming.
        const QString zeros(std::max(0, length - int(sequence.size())), QLatin1Char('0'));
        kqeInvoiceNum->setText(vb::Trim(prefix) + vb::Trim(zeros + sequence));
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, QStringLiteral("modGeneral.Get_InvNum"));
    }
}

}  // namespace vq::entry54

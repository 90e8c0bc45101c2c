// The upper half's controls in their designed places (twips) and the window's menus.

#include "entry54/FormBuilder.h"
#include "entry54/frmVQ54.h"
#include "entryparts/EntryMenus.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/MonthView.h"
#include "platform/controls/TwipsGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vq::entry54 {

using build::Glyph;
using controls::edittype::Code;
using controls::edittype::Date;
using controls::edittype::Number;

void frmVQ54::Create_UpperHalf()
{
    QWidget* f = form_;
    Line1 = build::line(f, "Line1", 0, 0, 10455);
    Line2 = build::line(f, "Line2", 120, 1200, 10215);

    // Row 240: the batch.
    lblBatch = build::label(f, "lblBatch", QStringLiteral("Batch Number"), 120, 285, 1215);
    twbBaMove[0] = build::pictureButton(f, "twbBaMove0", Glyph::First, QStringLiteral("View First Batch"), 1380, 240);
    twbBaMove[1] = build::pictureButton(f, "twbBaMove1", Glyph::Previous, QStringLiteral("View Previous Batch"), 1665, 240);
    txtBatch = build::editBox(f, "txtBatch", 1960, 240, 1020);
    twbBaMove[2] = build::pictureButton(f, "twbBaMove2", Glyph::Next, QStringLiteral("View Next Batch"), 3000, 240);
    twbBaMove[3] = build::pictureButton(f, "twbBaMove3", Glyph::Last, QStringLiteral("View Last Batch"), 3280, 240);
    twbBaSearch = build::pictureButton(f, "twbBaSearch", Glyph::Finder, QStringLiteral("Batch Finder"), 3570, 240);
    twbBaNew = build::pictureButton(f, "twbBaNew", Glyph::New, QStringLiteral("Create New Batch"), 3850, 240);
    txtBaDesc = build::editBox(f, "txtBaDesc", 4320, 240, 5895);

    // Row 720: the batch header.
    lblBaDate = build::label(f, "lblBaDate", QStringLiteral("Batch Date"), 120, 765, 1215);
    kqeBaDate = build::editBox(f, "kqeBaDate", 1380, 720, 1620, Date);
    lblLockBaDate = build::valueLabel(f, "lblLockBaDate", 1380, 720, 1620);
    twbBaDate = build::pictureButton(f, "twbBaDate", Glyph::Calendar, QStringLiteral("Select Batch Date"), 3000, 720);
    lblBank = build::label(f, "lblBank", QStringLiteral("Bank"), 3600, 765, 675);
    txtBaBankCode = build::editBox(f, "txtBaBankCode", 4320, 720, 1165);
    lblBankCode = build::valueLabel(f, "lblBankCode", 4320, 720, 1165);
    twbBankCode = build::pictureButton(f, "twbBankCode", Glyph::Finder, QStringLiteral("Bank Code Finder"), 5485, 720);
    lblDeposit = build::label(f, "lblDeposit", QStringLiteral("Deposit Number"), 6000, 765, 1260);
    txtDepositNum = build::editBox(f, "txtDepositNum", 7275, 720, 720);
    lblDepNum = build::valueLabel(f, "lblDepNum", 7275, 720, 720);
    twbDepositNum = build::pictureButton(f, "twbDepositNum", Glyph::Finder, QStringLiteral("Deposit Number Finder"), 7995, 720);
    lblCurrency = build::label(f, "lblCurrency", QStringLiteral("Currency"), 8520, 765, 735);
    txtCurrency = build::editBox(f, "txtCurrency", 9315, 720, 720);
    lblCurrCode = build::valueLabel(f, "lblCurrCode", 9360, 720, 675);
    twbCurrency = build::pictureButton(f, "twbCurrency", Glyph::Finder, QStringLiteral("Currency Code Finder"), 10035, 720);

    // Row 1440: the entry.
    lblEntry = build::label(f, "lblEntry", QStringLiteral("Entry Number"), 120, 1485, 1215);
    twbEnMove[0] = build::pictureButton(f, "twbEnMove0", Glyph::First, QStringLiteral("View First Entry"), 1380, 1440);
    twbEnMove[1] = build::pictureButton(f, "twbEnMove1", Glyph::Previous, QStringLiteral("View Previous Entry"), 1660, 1440);
    txtEntry = build::editBox(f, "txtEntry", 1960, 1440, 1020);
    twbEnMove[2] = build::pictureButton(f, "twbEnMove2", Glyph::Next, QStringLiteral("View Next Entry"), 3000, 1440);
    twbEnMove[3] = build::pictureButton(f, "twbEnMove3", Glyph::Last, QStringLiteral("View Last Entry"), 3280, 1440);
    twbEnSearch = build::pictureButton(f, "twbEnSearch", Glyph::Finder, QStringLiteral("Entry Finder"), 3570, 1440);
    twbEnNew = build::pictureButton(f, "twbEnNew", Glyph::New, QStringLiteral("Create New Entry"), 3850, 1440);
    txtEntDesc = build::editBox(f, "txtEntDesc", 4560, 1440, 5655);

    // Row 1920: type, date, fiscal year and period or posting date.
    lblTransType = build::label(f, "lblTransType", QStringLiteral("Transaction Type"), 120, 1965, 1545);
    cboTransType = build::list(f, "cboTransType",
                               {QStringLiteral("Receipt"), QStringLiteral("Prepayment"), QStringLiteral("Unapplied Cash"),
                                QStringLiteral("Misc. Receipt")},
                               1680, 1920, 1845);
    lblDate = build::label(f, "lblDate", QStringLiteral("Date"), 4080, 1965, 435);
    kqeEnDate = build::editBox(f, "kqeEnDate", 4560, 1920, 1665, Date);
    twbEnDate = build::pictureButton(f, "twbEnDate", Glyph::Calendar, QStringLiteral("Select Entry Date"), 6225, 1920);
    lblYear = build::label(f, "lblYear", QStringLiteral("Year"), 6720, 1965, 435);
    cboYear = build::list(f, "cboYear", {}, 7200, 1920, 1335);
    lblPeriod = build::label(f, "lblPeriod", QStringLiteral("Period"), 8640, 1965, 555);
    cboPeriod = build::list(f, "cboPeriod", {}, 9240, 1920, 975);
    lblPostDate = build::label(f, "lblPostDate", QStringLiteral("Posting Date"), 6720, 1965, 1035);
    kqePostDate = build::editBox(f, "kqePostDate", 7800, 1920, 1305, Date);
    twbPostDate = build::pictureButton(f, "twbPostDate", Glyph::Calendar, QStringLiteral("Select Entry Date"), 9105, 1920);

    // Row 2400: customer and payer. The payer box covers its caption for the types that move it
    // to the left.
    lblCustomers = build::label(f, "lblCustomers", QStringLiteral("Customer Number"), 120, 2445, 1545);
    txtCustomer = build::editBox(f, "txtCustomer", 1680, 2400, 1680);
    twbFind = build::pictureButton(f, "twbFind", Glyph::Finder, QStringLiteral("Customer Finder"), 3360, 2400);
    twbDetails = build::pictureButton(f, "twbDetails", Glyph::Details, QStringLiteral("View Customer Details"), 3660, 2400);
    lblPayer = build::label(f, "lblPayer", QStringLiteral("Payer"), 4080, 2445, 435);
    txtPayer = build::editBox(f, "txtPayer", 4560, 2400, 5655);

    // Rows 2760 and 3120: payment code, receipt number, reference.
    lblPayType = build::label(f, "lblPayType", QStringLiteral("Payment Code"), 120, 2805, 1455);
    cboPayType = build::list(f, "cboPayType", {}, 1680, 2760, 1845);
    lblReceiptNum = build::label(f, "lblReceiptNum", QStringLiteral("Check / Receipt No."), 4560, 2805, 1515);
    txtReceiptNum = build::editBox(f, "txtReceiptNum", 6120, 2760, 2700);
    lblReference = build::label(f, "lblReference", QStringLiteral("Reference"), 120, 3165, 1455);
    kqeReference = build::editBox(f, "kqeReference", 1680, 3120, 7125);

    // Rows 3480 and 3840: amounts.
    lblAmount = build::label(f, "lblAmount", QStringLiteral("Receipt Amount"), 120, 3525, 1455);
    kqeAmount = build::editBox(f, "kqeAmount", 1680, 3480, 1845, Number);
    kqeAmount->setDecimals(2);
    kqeAmount->setAlignmentCode(1);
    lblAmtCurr[0] = build::label(f, "lblAmtCurr0", QString(), 3555, 3525, 555);
    lblDistributionInfo = build::label(f, "lblDistributionInfo", QStringLiteral("Receipt Undistributed"), 5760, 3525, 1815);
    lblDistributionInfo->hide();
    lblUnapplied = build::valueLabel(f, "lblUnapplied", 7680, 3480, 1845, true);
    lblDistribution = build::valueLabel(f, "lblDistribution", 7680, 3480, 1845, true);
    lblAmtCurr[1] = build::label(f, "lblAmtCurr1", QString(), 9555, 3525, 555);
    lblCustAmount = build::label(f, "lblCustAmount", QStringLiteral("Customer Amount"), 120, 3885, 1545);
    lblCustAmt = build::valueLabel(f, "lblCustAmt", 1680, 3840, 1845, true);
    lblAmtCurr[3] = build::label(f, "lblAmtCurr3", QString(), 3555, 3885, 555);
    lblCustUnappl = build::label(f, "lblCustUnappl", QStringLiteral("Customer Undistributed"), 5760, 3885, 1815);
    lblCustUnapplied = build::valueLabel(f, "lblCustUnapplied", 7680, 3840, 1845, true);
    lblAmtCurr[2] = build::label(f, "lblAmtCurr2", QString(), 9555, 3885, 555);

    // Row 4200: document and invoice numbers.
    lblDocumentNum = build::label(f, "lblDocumentNum", QStringLiteral("Document Number"), 120, 4245, 1545);
    lblDocumentNum->hide();
    lblDocNum = build::valueLabel(f, "lblDocNum", 1680, 4200, 1845);
    lblInvoiceNum = build::label(f, "lblInvoiceNum", QStringLiteral("Invoice Number"), 5760, 4245, 1815);
    kqeInvoiceNum = build::editBox(f, "kqeInvoiceNum", 7680, 4200, 1845);

    // Row 4560: advance credit, total tax or Apply By; tax group or Apply To.
    lblAdvanceCredit = build::label(f, "lblAdvanceCredit", QStringLiteral("Advance Credit"), 120, 4605, 1455);
    lblAdvCredit = build::valueLabel(f, "lblAdvCredit", 1680, 4560, 1845, true);
    lblTotTax = build::valueLabel(f, "lblTotTax", 1680, 4560, 1845, true);
    cboApplyBy = build::list(f, "cboApplyBy",
                             {QStringLiteral("Document Number"), QStringLiteral("PO Number"), QStringLiteral("Order Number")},
                             1680, 4560, 1845);
    lblAmtCurr[4] = build::label(f, "lblAmtCurr4", QString(), 3600, 4605, 480);
    lblApplyTo = build::label(f, "lblApplyTo", QStringLiteral("Apply To"), 3840, 4605, 795);
    twbAdvCrDetails = build::pictureButton(f, "twbAdvCrDetails", Glyph::Details, QStringLiteral("Advance Credit Details"), 4080, 4560);
    lblTaxGroup = build::label(f, "lblTaxGroup", QStringLiteral("Tax Group"), 4680, 4605, 915);
    kqeTaxGroup = build::editBox(f, "kqeTaxGroup", 5640, 4560, 1215, Code);
    twbTaxGroup = build::pictureButton(f, "twbTaxGroup", Glyph::Finder, QStringLiteral("Tax Group Finder"), 6840, 4560);
    twbApplyTo = build::pictureButton(f, "twbApplyTo", Glyph::Finder, QStringLiteral("Apply To Finder"), 6840, 4560);
    twbDocTax = build::button(f, "twbDocTax", QStringLiteral("Document Taxes..."), QStringLiteral("Document Taxes..."), 7230, 4560, 1620, 315);
    twbAcctTax = build::button(f, "twbAcctTax", QStringLiteral("Account/Tax..."), QStringLiteral("Account/Tax..."), 8910, 4560, 1305, 315);

    // The calendar, hidden until a date button opens it.
    mvwVQ = new controls::MonthView(f);
    mvwVQ->setObjectName(QStringLiteral("mvwVQ"));
    controls::setTwipsGeometry(*mvwVQ, 1380, 1035, 2670, 2310);
    mvwVQ->hide();
}

void frmVQ54::Create_Menus()
{
    fh4 = entryparts::buildEntryMenus(*this, *this, {"fh4", QStringLiteral("Verify Receipt Style")});
}

}  // namespace vq::entry54

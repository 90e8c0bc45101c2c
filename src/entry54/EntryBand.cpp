// The entry band's controls in their designed places.

#include "entry54/EntryBand.h"

#include "entry54/FormBuilder.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"

#include <QComboBox>
#include <QLabel>

namespace vq::entry54 {

using build::Glyph;
using controls::edittype::Code;
using controls::edittype::Date;
using controls::edittype::Number;

// Controls are created in tab order, with each call taking x and y in twips followed by a width.
// Each caption sits 45 twips below its row's top. For example, lblEntry is at 1485 on row 1440.
void EntryBand::build(QWidget& form)
{
    // Row 1440: the entry.
    lblEntry = build::label(&form, "lblEntry", QStringLiteral("Entry Number"), 120, 1485, 1215);
    // Indices 0 to 3 are First, Previous, Next and Last. twbEnMove_Click holds Previous (1) at the
    // first entry and Next (2) at the last.
    twbEnMove[0] = build::pictureButton(&form, "twbEnMove0", Glyph::First, QStringLiteral("View First Entry"), 1380, 1440);
    twbEnMove[1] = build::pictureButton(&form, "twbEnMove1", Glyph::Previous, QStringLiteral("View Previous Entry"), 1660, 1440);
    // The box runs from 1960 to 2980, which fits between Previous and Next at 3000.
    txtEntry = build::editBox(&form, "txtEntry", 1960, 1440, 1020);
    twbEnMove[2] = build::pictureButton(&form, "twbEnMove2", Glyph::Next, QStringLiteral("View Next Entry"), 3000, 1440);
    twbEnMove[3] = build::pictureButton(&form, "twbEnMove3", Glyph::Last, QStringLiteral("View Last Entry"), 3280, 1440);
    twbEnSearch = build::pictureButton(&form, "twbEnSearch", Glyph::Finder, QStringLiteral("Entry Finder"), 3570, 1440);
    twbEnNew = build::pictureButton(&form, "twbEnNew", Glyph::New, QStringLiteral("Create New Entry"), 3850, 1440);
    txtEntDesc = build::editBox(&form, "txtEntDesc", 4560, 1440, 5655);

    // Row 1920: type, date, fiscal year and period or posting date.
    lblTransType = build::label(&form, "lblTransType", QStringLiteral("Transaction Type"), 120, 1965, 1545);
    // The list order gives the indices 0 Receipt, 1 Prepayment, 2 Unapplied Cash and 3 Misc.
    // Receipt, matching kReceipt, kPrepayment and kMiscReceipt in EntryHeader.cpp.
    cboTransType = build::list(&form, "cboTransType",
                               {QStringLiteral("Receipt"), QStringLiteral("Prepayment"), QStringLiteral("Unapplied Cash"),
                                QStringLiteral("Misc. Receipt")},
                               1680, 1920, 1845);
    lblDate = build::label(&form, "lblDate", QStringLiteral("Date"), 4080, 1965, 435);
    kqeEnDate = build::editBox(&form, "kqeEnDate", 4560, 1920, 1665, Date);
    twbEnDate = build::pictureButton(&form, "twbEnDate", Glyph::Calendar, QStringLiteral("Select Entry Date"), 6225, 1920);
    lblYear = build::label(&form, "lblYear", QStringLiteral("Year"), 6720, 1965, 435);
    // The year and period lists are built empty.
    cboYear = build::list(&form, "cboYear", {}, 7200, 1920, 1335);
    lblPeriod = build::label(&form, "lblPeriod", QStringLiteral("Period"), 8640, 1965, 555);
    cboPeriod = build::list(&form, "cboPeriod", {}, 9240, 1920, 975);
    // The posting date caption takes the same x as the Year caption, so the posting date shares
    // the year and period area.
    lblPostDate = build::label(&form, "lblPostDate", QStringLiteral("Posting Date"), 6720, 1965, 1035);
    kqePostDate = build::editBox(&form, "kqePostDate", 7800, 1920, 1305, Date);
    twbPostDate = build::pictureButton(&form, "twbPostDate", Glyph::Calendar, QStringLiteral("Select Entry Date"), 9105, 1920);

    // Row 2400: customer and payer. The payer box covers its caption for the types that move it
    // to the left.
    lblCustomers = build::label(&form, "lblCustomers", QStringLiteral("Customer Number"), 120, 2445, 1545);
    txtCustomer = build::editBox(&form, "txtCustomer", 1680, 2400, 1680);
    twbFind = build::pictureButton(&form, "twbFind", Glyph::Finder, QStringLiteral("Customer Finder"), 3360, 2400);
    twbDetails = build::pictureButton(&form, "twbDetails", Glyph::Details, QStringLiteral("View Customer Details"), 3660, 2400);
    lblPayer = build::label(&form, "lblPayer", QStringLiteral("Payer"), 4080, 2445, 435);
    // The payer box starts at 4560, lined up with the entry description and entry date.
    txtPayer = build::editBox(&form, "txtPayer", 4560, 2400, 5655);

    // Rows 2760 and 3120: payment code, receipt number, reference.
    lblPayType = build::label(&form, "lblPayType", QStringLiteral("Payment Code"), 120, 2805, 1455);
    cboPayType = build::list(&form, "cboPayType", {}, 1680, 2760, 1845);
    lblReceiptNum = build::label(&form, "lblReceiptNum", QStringLiteral("Check / Receipt No."), 4560, 2805, 1515);
    txtReceiptNum = build::editBox(&form, "txtReceiptNum", 6120, 2760, 2700);
    lblReference = build::label(&form, "lblReference", QStringLiteral("Reference"), 120, 3165, 1455);
    kqeReference = build::editBox(&form, "kqeReference", 1680, 3120, 7125);

    // Rows 3480 and 3840: amounts.
    lblAmount = build::label(&form, "lblAmount", QStringLiteral("Receipt Amount"), 120, 3525, 1455);
    // The amount is a number box with two decimals.
    kqeAmount = build::editBox(&form, "kqeAmount", 1680, 3480, 1845, Number);
    kqeAmount->setDecimals(2);
    kqeAmount->setAlignmentCode(1);
    // The currency code labels are created with no text.
    lblAmtCurr[0] = build::label(&form, "lblAmtCurr0", QString(), 3555, 3525, 555);
    lblDistributionInfo = build::label(&form, "lblDistributionInfo", QStringLiteral("Receipt Undistributed"), 5760, 3525, 1815);
    // The undistributed caption is hidden at creation.
    lblDistributionInfo->hide();
    lblUnapplied = build::valueLabel(&form, "lblUnapplied", 7680, 3480, 1845, true);
    // lblDistribution takes exactly the place of lblUnapplied.
    lblDistribution = build::valueLabel(&form, "lblDistribution", 7680, 3480, 1845, true);
    lblAmtCurr[1] = build::label(&form, "lblAmtCurr1", QString(), 9555, 3525, 555);
    lblCustAmount = build::label(&form, "lblCustAmount", QStringLiteral("Customer Amount"), 120, 3885, 1545);
    lblCustAmt = build::valueLabel(&form, "lblCustAmt", 1680, 3840, 1845, true);
    lblAmtCurr[3] = build::label(&form, "lblAmtCurr3", QString(), 3555, 3885, 555);
    lblCustUnappl = build::label(&form, "lblCustUnappl", QStringLiteral("Customer Undistributed"), 5760, 3885, 1815);
    lblCustUnapplied = build::valueLabel(&form, "lblCustUnapplied", 7680, 3840, 1845, true);
    lblAmtCurr[2] = build::label(&form, "lblAmtCurr2", QString(), 9555, 3885, 555);
    // lblCustUnappliedCurrency is the same label as lblAmtCurr[2], so hiding or clearing either
    // one affects both.
    lblCustUnappliedCurrency = lblAmtCurr[2];
    lblRate = build::label(&form, "lblRate", QString(), 10200, 3885, 4800);
    // The rate label is wide (4800) and hidden at creation.
    lblRate->hide();

    // Row 4200: document and invoice numbers.
    lblDocumentNum = build::label(&form, "lblDocumentNum", QStringLiteral("Document Number"), 120, 4245, 1545);
    // The document number caption is hidden while its value label lblDocNum is not.
    lblDocumentNum->hide();
    lblDocNum = build::valueLabel(&form, "lblDocNum", 1680, 4200, 1845);
    lblInvoiceNum = build::label(&form, "lblInvoiceNum", QStringLiteral("Invoice Number"), 5760, 4245, 1815);
    kqeInvoiceNum = build::editBox(&form, "kqeInvoiceNum", 7680, 4200, 1845);

    // Row 4560: advance credit, total tax or Apply By; tax group or Apply To.
    lblAdvanceCredit = build::label(&form, "lblAdvanceCredit", QStringLiteral("Advance Credit"), 120, 4605, 1455);
    lblAdvCredit = build::valueLabel(&form, "lblAdvCredit", 1680, 4560, 1845, true);
    // lblAdvCredit, lblTotTax and cboApplyBy all occupy 1680, 4560.
    lblTotTax = build::valueLabel(&form, "lblTotTax", 1680, 4560, 1845, true);
    cboApplyBy = build::list(&form, "cboApplyBy",
                             {QStringLiteral("Document Number"), QStringLiteral("PO Number"), QStringLiteral("Order Number")},
                             1680, 4560, 1845);
    // The advance credit's currency code is placed at 3600 with a width of 480, unlike the
    // 555-wide codes at 3555.
    lblAmtCurr[4] = build::label(&form, "lblAmtCurr4", QString(), 3600, 4605, 480);
    lblApplyTo = build::label(&form, "lblApplyTo", QStringLiteral("Apply To"), 3840, 4605, 795);
    twbAdvCrDetails = build::pictureButton(&form, "twbAdvCrDetails", Glyph::Details, QStringLiteral("Advance Credit Details"), 4080, 4560);
    lblTaxGroup = build::label(&form, "lblTaxGroup", QStringLiteral("Tax Group"), 4680, 4605, 915);
    kqeTaxGroup = build::editBox(&form, "kqeTaxGroup", 5640, 4560, 1215, Code);
    twbTaxGroup = build::pictureButton(&form, "twbTaxGroup", Glyph::Finder, QStringLiteral("Tax Group Finder"), 6840, 4560);
    // twbApplyTo shares twbTaxGroup's place at 6840, 4560.
    twbApplyTo = build::pictureButton(&form, "twbApplyTo", Glyph::Finder, QStringLiteral("Apply To Finder"), 6840, 4560);
    // These two buttons are given both a width and a 315 height, unlike the picture buttons.
    twbDocTax = build::button(&form, "twbDocTax", QStringLiteral("Document Taxes..."), QStringLiteral("Document Taxes..."), 7230, 4560, 1620, 315);
    twbAcctTax = build::button(&form, "twbAcctTax", QStringLiteral("Account/Tax..."), QStringLiteral("Account/Tax..."), 8910, 4560, 1305, 315);
}

}  // namespace vq::entry54

// The report table of each transaction type: its columns in order, and the values a receipt
// posted through the ERP views puts into them.

#include "PrintTestSupport.h"

#include "platform/runtime/VbConvert.h"

using namespace vq;
using namespace vq::test;
using xapi::support::text;

namespace {

using ReportTables = PrintingTest;

// A text as a view returns it: blank-padded to the field's width.
QString pad(const QString& value, int width)
{
    // leftJustified pads but never truncates, so a value longer than width stays whole. For
    // example, pad("1140", 12) gives "1140" and eight blanks.
    return value.leftJustified(width, u' ');
}

QStringList customerCells(const QString& name, const QString& street, const QString& city, const QString& state,
                          const QString& postal, const QString& street2 = QString())
{
    return {"Customer Name=" + pad(name, 60),
            "Customer Address1=" + pad(street, 60),
            "Customer Address2=" + pad(street2, 60),
            "Customer Address3=" + pad(QString(), 60),
            "Customer Address4=" + pad(QString(), 60),
            "Customer City=" + pad(city, 30),
            "Customer State=" + pad(state, 30),
            "Customer Postal=" + pad(postal, 20)};
}

// What was received: a receipt in the company's own currency.
QStringList kReceivedInCad(const QString& amount)
{
    // For a receipt in CAD the customer-currency amount is left empty.
    return {"Customer Currency=CAD", "Receipt Currency=CAD", "Amount Received=$" + amount, "Customer Amount Received="};
}

// These company cells are the same in every SAMLTD print.
const QStringList kSampleLimited = {"Company Name=Sample Company Limited", "Company Address=2255 Dollarton Highway",
                                    "Company City=North Vancouver", "Company State=BC", "Company Postal=V7H 3B1"};

TEST_F(ReportTables, AReceiptHasOneRowPerAppliedDocumentWithTheRunningBalance)
{
    signOn("SAMLTD");
    // The balance is read before posting, so the expected net balances subtract the applied
    // amounts from the balance the customer had.
    const Decimal balanceDue = customerRecord("1140")->get("AMTBALDUET").toDecimal();
    const Keyed k = postReceipt("1140", 2);
    // The receipt number is read back from the posted entry's IDRMIT field and padded to 24 for
    // the expected cell.
    const QString receiptNumber = text(*storedEntry(k), "IDRMIT");
    print(Kind::Receipt, k);

    const QString today = vb::LongDate(site.today());
    // Row 0 describes the first applied invoice, IN001029 for 725.35. The totals 2434.47 are
    // 725.35 plus the second invoice's 1709.12.
    QStringList expected = {"Invoice Number=" + pad("IN001029", 22),
                            "Invoice Description=Installation - October 2026",
                            "Receipt Amount=$725.35",
                            "Discount Taken=$0.00",
                            "Total Amount Remitted=$2434.47",
                            "Total Amount Applied=$2434.47",
                            "Total Discount Amount=$0.00",
                            "Receipt Number=" + pad(receiptNumber, 24),
                            "Receipt Date=" + today};
    // Net Balance is the prior balance less what this row and earlier rows applied. In this table
    // the batch and entry cells begin with a blank.
    expected << customerCells("Prairie Grain Co-op", "284 Harbour Street", "Regina", "SK", "S4P 3Y2") << kSampleLimited
             << "Payor Name=" + pad("Prairie Grain Co-op", 60) << "Customer ID=" + pad("1140", 12)
             << "Payment Type=Check" << "Net Balance=$" + (balanceDue - *Decimal::parse(u"725.35")).toFixed(2)
             << "User ID=ADMIN" << "Batch Number= " + k.batch << "Entry Number= " + k.entry
             << kReceivedInCad("2434.47") << "Unapplied Amount=$0.00" << "Advance Credit Claims="
             << "Payment Kind=Payment applied to invoices";
    // rowCells gives "name=value" texts in the table's column order, so the list order matters.
    EXPECT_EQ(rowCells(0), expected);

    // The values that change from row to row.
    EXPECT_EQ(column("Invoice Number"), QStringList({pad("IN001029", 22), pad("IN001030", 22)}));
    // The column() values carry no "$", while the row cells above show one.
    EXPECT_EQ(column("Receipt Amount"), QStringList({"725.35", "1709.12"}));
    // The balance runs. Row 0 subtracts 725.35; row 1 subtracts the cumulative 2434.47 (725.35 +
    // 1709.12).
    EXPECT_EQ(column("Net Balance"),
              QStringList({(balanceDue - *Decimal::parse(u"725.35")).toFixed(2),
                           (balanceDue - *Decimal::parse(u"2434.47")).toFixed(2)}));
    // The remitted total repeats unchanged on every row.
    EXPECT_EQ(column("Total Amount Remitted"), QStringList({"2434.47", "2434.47"}));
    EXPECT_TRUE(takeBoxTitles().isEmpty());
}

TEST_F(ReportTables, PrepaymentUnappliedCashAndMiscReceiptFillTheirOwnColumns)
{
    signOn("SAMLTD");
    const QString today = vb::LongDate(site.today());
    const Keyed prepay = postPrepayment("1130", "150.00", "IN001021");
    const Keyed cash = postUnappliedCash("1100", "75.00");
    const Keyed misc = postMisc("Walk-in", "BC");
    // Padding to 22 matches the width of the stored document number cell.
    auto documentOf = [&](const Keyed& k) { return pad(text(*storedEntry(k), "DOCNBR"), 22); };
    auto header = [&](const Keyed& k) {
        // Every kind's row carries the receipt number padded to 24 and today's long date.
        return QStringList{"Receipt Number=" + pad(k.receiptNumber, 24), "Receipt Date=" + today};
    };

    // Each Case holds a reference to one of the Keyed locals above, which outlive the array.
    const struct Case {
        Kind kind;
        const Keyed& entry;
        QStringList cells;
    } cases[] = {
        {Kind::Prepayment, prepay,
         QStringList{"Apply Prepayment To=" + pad("IN001021", 22), "Description=Consulting services - October 2026",
                     "Prepayment Number=" + documentOf(prepay), "Amount Applied=$150.00"}
             << header(prepay) << customerCells("Coastal Timber Ltd.", "238 Harbour Street", "Nanaimo", "BC", "V9R 5K1")
             << kSampleLimited << "Payor Name=" + pad("Coastal Timber Ltd.", 60) << "Customer ID=" + pad("1130", 12)
             << "Payment Type=Cash" << "User ID=ADMIN" << "Batch Number= " + prepay.batch
             << "Entry Number=" + prepay.entry << kReceivedInCad("150.00") << "Advance Credit Claims="},
        {Kind::UnappliedCash, cash,
         QStringList{"Unapplied Cash Doc Num=" + documentOf(cash), "Amount Applied=$75.00"}
             << header(cash)
             << customerCells("Ronald Black Contracting", "100 Harbour Street", "Vancouver", "BC", "V6B 1A1", "Unit 1")
             << kSampleLimited << "Payor Name=" + pad("Ronald Black Contracting", 60) << "Customer ID=" + pad("1100", 12)
             << "Payment Type=Cash" << "Description=" + pad("On account", 60) << "User ID=ADMIN"
             << "Batch Number=" + cash.batch << "Entry Number=" + cash.entry << kReceivedInCad("75.00")
             << "Advance Credit Claims="},
        {Kind::Misc, misc,
         QStringList{"Distribution Code=" + pad("SERV", 6), "Account Number=" + pad("4200", 45),
                     "GL Description=" + pad("Service call", 60), "Distribution Amount=$200.00",
                     "Receipt Amount=$300.00"}
             << header(misc) << kSampleLimited << "Payor Name=" + pad("Walk-in", 60) << "Payment Type=Cash"
             << "User ID=ADMIN" << "Batch Number=" + misc.batch << "Entry Number=" + misc.entry
             << "Receipt Currency=CAD"
             << QStringList{"Tax Authority 1=GST", "Tax Authority 2=BCPST", "Tax Authority 3=", "Tax Authority 4=",
                            "Tax Authority 5=", "Tax Amount 1=$10.00", "Tax Amount 2=$14.00", "Tax Amount 3=$0.00",
                            "Tax Amount 4=$0.00", "Tax Amount 5=$0.00"}},  // the ERP's taxes of the line
    };
    // Each print replaces the bound table, so rowCells and boundTable refer to the print just
    // made.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        print(c.kind, c.entry);
        EXPECT_EQ(rowCells(0), c.cells);
        // The misc receipt has two distribution lines; the other kinds have one row.
        EXPECT_EQ(boundTable().rows.size(), c.kind == Kind::Misc ? 2 : 1);
    }
    // After the loop the table is still the misc one. Its second line has a blank code and 100.00,
    // which with the first line's 200.00 makes the 300.00 receipt amount.
    EXPECT_EQ(column("Distribution Code"), QStringList({pad("SERV", 6), pad("", 6)}));
    EXPECT_EQ(column("Distribution Amount"), QStringList({"200.00", "100.00"}));
    EXPECT_TRUE(takeBoxTitles().isEmpty());
}

// IN001029's description gets surrounding blanks so that trimming shows, and IN001030 is removed
// so that a missing invoice can be tested.
TEST_F(ReportTables, InvoiceDescriptionsAreLookedUpOnlyWhenAsked)
{
    signOn("SAMLTD");
    // The first invoice's description has blanks around it; the second invoice is gone.
    auto invoices = session->openView("AR0032", "AR");
    invoices->browse("IDINVC = \"IN001029\"", true);
    ASSERT_TRUE(invoices->fetch());
    invoices->put("INVCDESC", "  Spring order  ");
    invoices->update();
    invoices->browse("IDINVC = \"IN001030\"", true);
    ASSERT_TRUE(invoices->fetch());
    invoices->remove();

    // The receipt applies to IN001029 and IN001030. One prepayment applies to IN001029, and one
    // has no apply-to document.
    const Keyed receipt = postReceipt("1140", 2);
    const Keyed prepay = postPrepayment("1140", "50.00", "IN001029");
    const Keyed noApplyTo = postPrepayment("1140", "20.00", "");
    const QStringList invoiceViews = {"AR0031", "AR0032", "AR0033", "AR0034"};
    // Collects, in opening order, the recorded view ids that are invoice views, then clears the
    // record so the next check starts empty.
    auto openedInvoiceViews = [&] {
        QStringList found;
        for (const QString& id : recorder->opened)
            if (invoiceViews.contains(id)) found << id;
        recorder->opened.clear();
        return found;
    };

    // The fourth argument asks for invoice descriptions.
    print(Kind::Receipt, receipt, false, true);
    // The kept description is trimmed, and the removed invoice gives an empty description rather
    // than an error box.
    EXPECT_EQ(column("Invoice Description"), QStringList({"Spring order", ""}));
    // A lookup opens all four invoice views, in the listed order.
    EXPECT_EQ(openedInvoiceViews(), invoiceViews);
    print(Kind::Prepayment, prepay, false, true);
    EXPECT_EQ(column("Description"), QStringList{"Spring order"});
    print(Kind::Prepayment, noApplyTo, false, true);
    // With no apply-to document the description is empty.
    EXPECT_EQ(column("Description"), QStringList{""});
    // Discards the views opened by the prepayment prints so that the following check sees only the
    // prints below.
    openedInvoiceViews();

    // Skip Invoice Description: every other column is filled, the invoice views stay shut.
    print(Kind::Receipt, receipt, false, false);
    // Skipped descriptions are empty, but the rows are still written.
    EXPECT_EQ(column("Invoice Description"), QStringList({"", ""}));
    EXPECT_EQ(column("Customer ID"), QStringList({pad("1140", 12), pad("1140", 12)}));
    print(Kind::Prepayment, prepay, false, false);
    EXPECT_EQ(column("Description"), QStringList{""});
    EXPECT_EQ(column("Apply Prepayment To"), QStringList{pad("IN001029", 22)});
    EXPECT_EQ(openedInvoiceViews(), QStringList());
    EXPECT_TRUE(takeBoxTitles().isEmpty());
}

// The newer AR data (SAMINC) opens two views more than OLDLTD, AR0406 and AR0170, and its misc
// table has 28 columns instead of 18.
TEST_F(ReportTables, TheViewSetAndTheMiscColumnsFollowTheArVersion)
{
    const struct Case {
        const char* company;
        QStringList receiptViews;
        int miscColumns;
        QString distributionAmount;
    } cases[] = {
        {"SAMINC", {"AR0024", "AR0041", "AR0042", "AR0044", "AR0045", "AR0043", "AR0061", "AR0406", "AR0170"}, 28,
         "200.00"},
        {"OLDLTD", {"AR0024", "AR0041", "AR0042", "AR0044", "AR0045", "AR0043", "AR0061"}, 18, "200.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        signOn(c.company);
        const Keyed cash = postUnappliedCash("1100", "10.00");
        const Keyed misc = postMisc("Walk-in", QString());
        recorder->opened.clear();
        print(Kind::UnappliedCash, cash);
        EXPECT_EQ(recorder->opened, c.receiptViews);
        recorder->opened.clear();
        print(Kind::Misc, misc);
        // A misc receipt opens the same views except the first, AR0024.
        EXPECT_EQ(recorder->opened, c.receiptViews.mid(1));
        EXPECT_EQ(boundTable().columns.size(), c.miscColumns);
        EXPECT_EQ(column("Distribution Amount").value(0), c.distributionAmount);
        // Tax authority columns exist only in the 28-column table, so they are checked only there.
        if (c.miscColumns == 28) {
            EXPECT_EQ(column("Tax Authority 1").value(0), QString());
        }
        EXPECT_TRUE(takeBoxTitles().isEmpty());
        // Globals are reset so the next company signs on fresh.
        core::resetGlobals();
    }
}

TEST_F(ReportTables, AMiscReceiptPrintsTheAuthoritiesOfItsOwnTaxGroupBesideItsLineTaxes)
{
    signOn("SAMLTD");
    const Keyed misc = postMisc("Walk-in", "GSTONLY");
    // Line taxes as the tax dialogs leave them: the ERP told to keep the taxes put.
    auto entries = session->openView("AR0042", "AR");
    entries->browse("CNTBTCH = " + misc.batch + " AND CNTITEM = " + misc.entry, true);
    ASSERT_TRUE(entries->fetch());
    // With tax calculation switched off the ERP keeps the line taxes put below instead of
    // recomputing them.
    entries->put("SWCALCTX", false);
    entries->update();
    auto lines = session->openView("AR0043", "AR");
    lines->browse("CNTBTCH = " + misc.batch + " AND CNTITEM = " + misc.entry, true);
    // The two lines get first-authority taxes of 10.00 and 5.00 and second-authority taxes of 0.70
    // each.
    for (const char* tax : {"10.00", "5.00"}) {
        ASSERT_TRUE(lines->fetch());
        lines->put("TXAMT1TC", tax);
        lines->put("TXAMT2TC", "0.70");
        lines->update();
    }
    print(Kind::Misc, misc);
    EXPECT_EQ(column("Tax Authority 1"), QStringList({"GST", "GST"}));
    // The authorities come from the GSTONLY group, which names only GST, so authority 2 is blank
    // even though its amount column holds 0.70.
    EXPECT_EQ(column("Tax Authority 2"), QStringList({"", ""}));
    EXPECT_EQ(column("Tax Amount 1"), QStringList({"10.00", "5.00"}));
    EXPECT_EQ(column("Tax Amount 2"), QStringList({"0.70", "0.70"}));
    EXPECT_EQ(column("Tax Amount 5"), QStringList({"0.00", "0.00"}));
}

TEST_F(ReportTables, EachEntryPrintsWithItsOwnCustomer)
{
    signOn("SAMLTD");
    const Keyed receipt = postReceipt("1140", 1);
    print(Kind::Receipt, receipt);
    // The single applied document prints with the entry's own customer 1140.
    EXPECT_EQ(column("Customer Name"), QStringList{pad("Prairie Grain Co-op", 60)});
    EXPECT_EQ(column("Customer ID"), QStringList{pad("1140", 12)});
    EXPECT_EQ(column("Invoice Number"), QStringList{pad("IN001029", 22)});
}

}  // namespace

// Reading a customer's documents for the grid: the open documents of the apply-document process
// (Get_Invoices, older window) and the documents a prepayment can be applied to (Get_PrePayInfo,
// either window), written into the grid as the window writes them.

#include "ProcedureFixture.h"

#include <QRegularExpression>

#include "platform/runtime/VbConvert.h"

using namespace vq;
using namespace vq::test;
using vq::xapi::support::text;

namespace {

using DocumentReadingTest = ReceiptProcedureTest;

TEST_F(DocumentReadingTest, OpenDocumentsFillTheOlderGridRowByKey)
{
    signOn("OLDLTD");
    keyEntry("1140", "100.00", Receipt);
    const QStringList listed = processListing("1140");
    ASSERT_GE(listed.size(), 2);
    // A receipt already in the batch applied to the second document: it shows as pending.
    applyRows({2});
    ASSERT_TRUE(receipts::PostReceipts(record(), context()).saved);
    keyEntry("1140", "100.00", Receipt);

    EXPECT_TRUE(listOpenDocuments());

    EXPECT_TRUE(shownTitles().isEmpty());
    for (int k = 1; k <= listed.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(grid.TextMatrix(k, 2) + "|" + grid.TextMatrix(k, 19), listed[k - 1]) << "row k is key -k";
        EXPECT_EQ(grid.TextMatrix(k, 0), k == 2 ? "Pend" : "No");
        // Amounts formatted, dates as their short text, the other texts trimmed.
        for (int column = 3; column <= 13; ++column)
            EXPECT_TRUE(QRegularExpression("^-?\\d{1,3}(,\\d{3})*\\.\\d\\d$").match(grid.TextMatrix(k, column)).hasMatch())
                << column << ": " << grid.TextMatrix(k, column).toStdString();
        EXPECT_TRUE(vb::IsDate(grid.TextMatrix(k, 16)));
        EXPECT_TRUE(grid.TextMatrix(k, 14).startsWith("PO-1140-"));
    }
    EXPECT_EQ(grid.TextMatrix(2, 11), "100.00") << "the pending payment of the entry in the batch";
    EXPECT_EQ(grid.Rows(), listed.size() + 1) << "cut to two rows, then grown row by row";
    // The Document Type column shows each document's own type.
    for (int k = 1; k <= listed.size(); ++k) EXPECT_EQ(grid.TextMatrix(k, 1), "Invoice") << k;
}

// An early-payment discount is listed while the receipt's date is on or before the document's
// discount date, and not after it.
TEST_F(DocumentReadingTest, TheDiscountListedIsTheOneStillOpenOnTheReceiptsDate)
{
    signOn("OLDLTD");
    auto schedules = core::vqSession->openView("AR0037", "AR");
    schedules->browse("AMTDSCRMTC > 0", true);
    ASSERT_TRUE(schedules->fetch());
    const QString customer = text(*schedules, "IDCUST");
    const QString document = text(*schedules, "IDINVC");
    const QDate discountDate = schedules->get("DATEDISC").toDate();
    const QString discount = schedules->get("AMTDSCRMTC").toDecimal().format(2);
    ASSERT_TRUE(discountDate.isValid());
    for (const QDate& received : {discountDate, discountDate.addDays(1)}) {
        SCOPED_TRACE(received.toString(Qt::ISODate).toStdString());
        keyEntry(customer, "1000.00", Receipt);
        entry.entryDate = vb::ShortDate(received);
        ASSERT_TRUE(listOpenDocuments());
        int row = 1;
        while (row < grid.Rows() && grid.TextMatrix(row, 2) != document) ++row;
        ASSERT_LT(row, grid.Rows());
        EXPECT_EQ(grid.TextMatrix(row, 5), received == discountDate ? discount : QStringLiteral("0.00"));
    }
}

TEST_F(DocumentReadingTest, CustomerWithoutOpenDocumentsLeavesOneUntouchedRow)
{
    signOn("OLDLTD");
    keyEntry("1250", "10.00", Receipt);
    grid.setTextMatrix(1, 2, "earlier");
    EXPECT_TRUE(listOpenDocuments());
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), "earlier");
    EXPECT_TRUE(shownTitles().isEmpty());
}

TEST_F(DocumentReadingTest, DocumentRowCodesBecomeTexts)
{
    struct Case {
        xapi::Value transactionType, documentType, paid;
        const char* transactionText;
        const char* documentText;
        const char* paidText;
    };
    const Case cases[] = {
        {13, 1, true, "Invoice - Recurring Charge", "Invoice", "Yes"},
        {31, 3, false, "Credit Note - Item Isssued", "Credit Note", "No"},
        {35, 4, 0, "credit Note - Item Entered", "Invoice", "No"},
        {23, 5, 2, "23", "5", "2"},
    };
    for (const Case& c : cases) {
        receipts::RowValues values(14);
        values[6] = c.transactionType;
        values[7] = c.documentType;
        values[10] = dec("1234.5");
        values[11] = Decimal();
        values[12] = c.paid;
        receipts::Format_DocumentRow(values);
        EXPECT_EQ(values[6].toString(), c.transactionText);
        EXPECT_EQ(values[7].toString(), c.documentText);
        EXPECT_EQ(values[10].toString(), "1,234.50");
        EXPECT_EQ(values[11].toString(), "0.00");
        EXPECT_EQ(values[12].toString(), c.paidText);
    }
}

// The documents with an amount due, from row 1 without gaps, into the grid of the window that
// serves the AR version.
TEST_F(DocumentReadingTest, PrepaymentDocumentsGoToTheVersionsWindow)
{
    for (const char* companyId : {"SAMINC", "OLDLTD"}) {
        SCOPED_TRACE(companyId);
        signOn(companyId);
        keyEntry("1100", "0.00", Prepayment);
        QStringList due;
        auto documents = core::vqSession->openView("AR0036", "AR");
        documents->browse("IDCUST = \"1100\"", true);
        bool skipsPaid = false;
        while (documents->fetch()) {
            if (documents->get("AMTDUETC").toDecimal() > Decimal())
                due << documents->get("IDINVC").toString();
            else
                skipsPaid = true;
        }
        ASSERT_TRUE(skipsPaid) << "the demo customer has a paid document";

        listInGrid(receipts::Get_PrePayInfo(record()));

        // The first row whole: values as the view gives them (texts padded, dates as short
        // dates), codes as texts, amounts formatted.
        documents->browse("IDCUST = \"1100\" AND IDINVC = \"" + due[0].trimmed() + "\"", true);
        ASSERT_TRUE(documents->fetch());
        QStringList expected;
        for (const char* field : {"IDINVC", "IDRMIT", "IDORDERNBR", "IDCUSTPO", "DATEDUE"})
            expected << documents->get(field).toString();
        expected << "Invoice - Item Issued" << "Invoice" << documents->get("DATEINVC").toString()
                 << documents->get("DATEDISC").toString() << documents->get("AMTDUETC").toDecimal().format(2)
                 << documents->get("AMTDISCTC").toDecimal().format(2) << "No" << documents->get("IDPREPAID").toString();
        EXPECT_EQ(gridRow(grid, 1), expected.join('|'));
        for (int row = 1; row <= due.size(); ++row) {
            EXPECT_EQ(grid.TextMatrix(row, 0), due[row - 1]) << "untrimmed document number";
            EXPECT_EQ(grid.TextMatrix(row, 5), "Invoice - Item Issued");
            EXPECT_EQ(grid.TextMatrix(row, 6), "Invoice");
            EXPECT_EQ(grid.TextMatrix(row, 11), "No");
            EXPECT_TRUE(grid.TextMatrix(row, 9).contains('.'));
        }
        EXPECT_EQ(grid.Rows(), due.size() + 1);
        EXPECT_TRUE(shownTitles().isEmpty());
    }
}

}  // namespace

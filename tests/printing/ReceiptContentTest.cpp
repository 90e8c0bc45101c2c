// What the printed receipt tells the customer: every amount with its currency, the amount
// received in the currency received (and in the customer's beside it where the two differ), one
// statement of what was applied and what stays on account, the balance after a discount, and the
// advance credits the receipt claims. Checked in the PDF files the receipts print to.

#include "PrintTestSupport.h"

#include "platform/xapi/engine/Sqlite.h"
#include "printing/ReportFrame.h"

#include <QDir>

using namespace vq;
using namespace vq::test;
using xapi::support::text;

namespace {

class ReceiptContent : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        signOn("SAMLTD");
        printToPdfPrinter();
    }
    // Prints the entry on `style` to the PDF printer and answers the PDF's text (as laid out, or
    // in the order it was drawn), its runs of blanks made one.
    QString printedText(Kind kind, const Keyed& k, int style, bool inDrawingOrder = false)
    {
        core::g_lngReceiptStyle = style;
        print(kind, k);
        EXPECT_EQ(takeBoxTitles(), QStringList());
        auto report = printing::lastReport();
        if (!report || report->lastOutputFile().isEmpty()) return {};
        // VQ_KEEP_SAMPLE_RECEIPTS names a folder that keeps the PDF files, to look at them.
        if (const QString keep = qEnvironmentVariable("VQ_KEEP_SAMPLE_RECEIPTS"); !keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::copy(report->lastOutputFile(),
                        QDir(keep).filePath(QStringLiteral("%1-%2-%3.pdf").arg(k.customer).arg(k.entry).arg(style)));
        }
        return pdfText(report->lastOutputFile(), inDrawingOrder).simplified();
    }
    // A receipt of `customer` in the demo's CAD batch, kept on account or paying documents.
    Keyed receiptOf(const QString& customer, const char* amount, const Decimal& rate)
    {
        Keyed k = keyed(customer, amount);
        k.rate = rate;
        k.receiptNumber = QStringLiteral("FX-%1").arg(k.entry);
        k.paymentCode = "CHECK";
        return k;
    }
};

// A receipt of a USD customer paid in CAD (the batch's bank currency), nothing applied: the
// amount received in CAD with the USD figure beside it, every other amount in USD, and one
// statement of what stays on account.
TEST_F(ReceiptContent, AForeignCurrencyReceiptKeptOnAccountSaysWhatWasReceivedInEachCurrency)
{
    const Decimal balanceDue = customerRecord("1200")->get("AMTBALDUET").toDecimal();
    Keyed k = receiptOf("1200", "1400.00", *Decimal::parse(u"1.365"));
    xapi::support::Steps steps;
    xapi::support::postReceipts55(*session, k, steps);
    ASSERT_TRUE(storedEntry(k));

    print(Kind::Receipt, k);
    ASSERT_EQ(boundTable().rows.size(), 1);
    EXPECT_EQ(column("Invoice Number"), QStringList{"On account"});
    EXPECT_EQ(column("Receipt Amount"), QStringList{"0.00"});  // nothing applied on that line
    EXPECT_EQ(column("Unapplied Amount"), QStringList{"1025.64"});
    EXPECT_EQ(column("Net Balance"), QStringList{(balanceDue - *Decimal::parse(u"1025.64")).toFixed(2)});
    EXPECT_EQ(column("Amount Received"), QStringList{"1400.00"});
    EXPECT_EQ(column("Customer Amount Received"), QStringList{"1,025.64 USD"});

    for (int style : {0, 1, 2, 3}) {
        SCOPED_TRACE(style);
        const QString pdf = printedText(Kind::Receipt, k, style);
        EXPECT_TRUE(pdf.contains("1,400.00 CAD")) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("Customer's currency: 1,025.64 USD")) << pdf.toStdString();
        EXPECT_FALSE(pdf.contains("1,025.64 CAD")) << pdf.toStdString();
        if (style != 1) {  // the 3-panel copies show the lines and the total only
            EXPECT_TRUE(pdf.contains("Total Applied 0.00 USD")) << pdf.toStdString();
            EXPECT_TRUE(pdf.contains("Kept on Account 1,025.64 USD")) << pdf.toStdString();
        }
    }

    // Unapplied cash of the same customer: the same two figures.
    Keyed cash = receiptOf("1200", "1400.00", *Decimal::parse(u"1.365"));
    ASSERT_TRUE(postUnappliedCash54(*session, cash, steps));
    for (int style : {1, 2}) {
        const QString pdf = printedText(Kind::UnappliedCash, cash, style);
        EXPECT_TRUE(pdf.contains("1,400.00 CAD")) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("Customer's currency: 1,025.64 USD")) << pdf.toStdString();
    }
}

// A discounted payment: the balance printed is the one after the payment and the discount.
TEST_F(ReceiptContent, TheAccountBalanceAfterADiscountedPaymentCountsTheDiscount)
{
    Keyed k;
    Decimal balance, discount;
    for (const char* customer : {"1100", "1105", "1110", "1115", "1120", "1125", "1130", "1135", "1140", "1145", "1150"}) {
        k = keyed(customer, "0");
        const QStringList open = documents(k);
        for (int row = 1; row <= open.size() && discount.isZero(); ++row) {
            discount = xapi::support::dec(xapi::support::cell(open[row - 1], 4));
            balance = xapi::support::dec(xapi::support::cell(open[row - 1], 3));
            if (!discount.isZero()) k.applyRows = {row};
        }
        if (!discount.isZero()) break;
    }
    ASSERT_FALSE(discount.isZero()) << "the demo has no document with a discount";
    const Decimal due = customerRecord(k.customer)->get("AMTBALDUET").toDecimal();
    k.amount = balance - discount;
    k.applyAmounts = {k.amount.toFixed(2)};
    k.receiptNumber = QStringLiteral("DS-%1").arg(k.entry);
    k.paymentCode = "CHECK";
    xapi::support::Steps steps;
    xapi::support::postReceipts55(*session, k, steps);
    ASSERT_TRUE(storedEntry(k));

    print(Kind::Receipt, k);
    EXPECT_EQ(column("Discount Taken"), QStringList{discount.toFixed(2)});
    EXPECT_EQ(column("Net Balance"), QStringList{(due - balance).toFixed(2)});
    const QString pdf = printedText(Kind::Receipt, k, 0);
    EXPECT_TRUE(pdf.contains(printing::frame::moneyText(due - balance, "CAD"))) << pdf.toStdString();
}

// The account balance a receipt prints is the one after it: the customer's receipts saved before
// it in the batch count too, and once the batch is posted (its receipts then in the customer's
// balance) a reprint prints the same figure, the payment not taken twice.
TEST_F(ReceiptContent, TheAccountBalanceAfterAReceiptCountsTheCustomersEarlierReceiptsInTheBatch)
{
    const Decimal due = customerRecord("1100")->get("AMTBALDUET").toDecimal();
    xapi::support::Steps steps;
    Keyed first = receiptOf("1100", "1000.00", Decimal(1));
    xapi::support::postReceipts55(*session, first, steps);
    Keyed other = receiptOf("1140", "300.00", Decimal(1));
    xapi::support::postReceipts55(*session, other, steps);
    Keyed later = receiptOf("1100", "500.00", Decimal(1));
    xapi::support::postReceipts55(*session, later, steps);
    ASSERT_TRUE(storedEntry(first) && storedEntry(later));

    const auto printedBalance = [&](const Keyed& k) {
        print(Kind::Receipt, k);
        return column("Net Balance");
    };
    const QStringList afterFirst{(due - Decimal(1000)).toFixed(2)};
    const QStringList afterLater{(due - Decimal(1500)).toFixed(2)};
    EXPECT_EQ(printedBalance(first), afterFirst);
    EXPECT_EQ(printedBalance(later), afterLater);

    // The batch posted: its receipts come off the customer's balance. The clerk lists posted
    // batches to reprint from one.
    storeSetting("Database1\\BatchInfo", "Open", "False");
    {
        xapi::sql::Database db(site.databasePath("SAMLTD"), xapi::sql::Database::Mode::ReadWrite);
        auto posted = db.query("UPDATE ar_receipt_batches SET BATCHSTAT = 3 WHERE CODEPYMTYP = 'CA' AND CNTBTCH = ?");
        posted.bind(1, first.batch.toLongLong()).run();
        auto paid = db.query("UPDATE ar_customers SET AMTBALDUET = AMTBALDUET - 1500000 WHERE IDCUST = '1100'");
        paid.run();
    }
    EXPECT_EQ(printedBalance(first), afterFirst);
    EXPECT_EQ(printedBalance(later), afterLater);
}

// The note under a receipt's heading says what the receipt did with the money, on every style
// that prints it: applied to invoices in full, kept on account in full, or both. The copies of
// the two-part style carry their copy labels instead.
TEST_F(ReceiptContent, TheNoteUnderTheHeadingSaysWhetherTheReceiptWasAppliedOrKeptOnAccount)
{
    const QString applied = QStringLiteral("Payment applied to invoices");
    const QString onAccount = QStringLiteral("Payment on account");
    const QString both = QStringLiteral("Payment applied to invoices, the rest on account");
    const QStringList notes = {applied, onAccount, both};

    // Customer 1140's first open document still owing, paid in full with `extra` more kept on
    // account, or, with no document, `extra` kept on account; keyed when it is posted, as the
    // next entry.
    auto receiptKeeping = [this](bool applying, const Decimal& extra) {
        Keyed k = receiptOf("1140", "0", Decimal(1));
        k.amount = extra;
        const QStringList open = applying ? documents(k) : QStringList();
        for (int row = 1; row <= open.size() && k.applyRows.empty(); ++row) {
            const Decimal balance = xapi::support::dec(xapi::support::cell(open[row - 1], 3));
            if (balance <= Decimal()) continue;
            k.applyRows = {row};
            k.applyAmounts = {balance.toFixed(2)};
            k.amount += balance;
        }
        EXPECT_EQ(k.applyRows.empty(), !applying) << "customer 1140 has no open document left";
        return k;
    };
    const struct {
        const char* what;
        bool applying;
        Decimal kept;
        QString note;
    } cases[] = {
        {"fully applied", true, Decimal(), applied},
        {"nothing applied", false, Decimal(75), onAccount},
        {"partly applied", true, Decimal(100), both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Keyed k = receiptKeeping(c.applying, c.kept);
        xapi::support::Steps steps;
        xapi::support::postReceipts55(*session, k, steps);
        ASSERT_TRUE(storedEntry(k));
        print(Kind::Receipt, k);
        EXPECT_EQ(column("Payment Kind").value(0), c.note);

        for (int style : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(style);
            const QString pdf = printedText(Kind::Receipt, k, style, true);
            EXPECT_TRUE(pdf.contains(c.note)) << pdf.toStdString();
            for (const QString& other : notes) {
                if (c.note.contains(other)) continue;
                EXPECT_FALSE(pdf.contains(other)) << pdf.toStdString();
            }
        }
        const QString twoPart = printedText(Kind::Receipt, k, 0, true);
        for (const QString& note : notes) EXPECT_FALSE(twoPart.contains(note)) << twoPart.toStdString();
    }
}

// The advance credits a receipt claims are printed on it.
TEST_F(ReceiptContent, TheReceiptsAdvanceCreditClaimsArePrinted)
{
    Keyed k = receiptOf("1110", "80.00", Decimal(1));
    xapi::support::Steps steps;
    xapi::support::postReceipts55(*session, k, steps);
    k.claims = {{"CN000001", "R1", "Returned goods", "50.00"}};
    ASSERT_TRUE(xapi::support::postAdvanceCreditToEntry(*session, k, steps));

    print(Kind::Receipt, k);
    EXPECT_EQ(column("Advance Credit Claims"), QStringList{"CN000001 50.00 CAD"});
    for (int style : {0, 2, 3}) {
        const QString pdf = printedText(Kind::Receipt, k, style);
        EXPECT_TRUE(pdf.contains("Advance credits claimed: CN000001 50.00 CAD")) << pdf.toStdString();
    }
}

}  // namespace

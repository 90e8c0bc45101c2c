// Receipts of every transaction type printed on every receipt style to the PDF printer: the
// file, named after the style's report and the receipt, holds what the customer must see on the
// receipt.

#include "PrintTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace vq;
using namespace vq::test;
using xapi::support::text;

namespace {

using ReceiptPdf = PrintingTest;

TEST_F(ReceiptPdf, EveryTransactionTypeOnEveryStyle)
{
    signOn("SAMLTD");
    printToPdfPrinter();
    const Keyed receipt = postReceipt("1140", 2);
    const Keyed prepay = postPrepayment("1130", "150.00", "IN001021");
    const Keyed cash = postUnappliedCash("1100", "75.00");
    const Keyed misc = postMisc("Walk-in Customer", "BC");
    const struct {
        Kind kind;
        const Keyed& entry;
        const char* file;
        QStringList texts;  // besides the receipt number
    } cases[] = {
        {Kind::Receipt, receipt, "Receipt", {"Prairie Grain Co-op", "IN001029", "IN001030", "725.35", "1,709.12", "2,434.47"}},
        {Kind::Prepayment, prepay, "PrePay_Receipt", {"Coastal Timber Ltd.", "IN001021", "150.00"}},
        {Kind::UnappliedCash, cash, "UnAppCash_Receipt", {"Ronald Black Contracting", "75.00"}},
        {Kind::Misc, misc, "Misc_Receipt", {"Walk-in Customer", "Service call", "Freight", "200.00", "100.00", "300.00"}},
    };
    const char* styles[] = {"2P", "3P", "4I", "C1", "C2", "C3"};
    for (int style = 0; style < 6; ++style) {
        core::g_lngReceiptStyle = style;
        for (const auto& c : cases) {
            const QString name = QStringLiteral("%1_%2").arg(c.file, styles[style]);
            SCOPED_TRACE(name.toStdString());
            print(c.kind, c.entry);
            ASSERT_EQ(takeBoxTitles(), QStringList());
            const QString file = printing::lastReport()->lastOutputFile();
            const QString receiptNumber = text(*storedEntry(c.entry), "IDRMIT").trimmed();
            const QString receiptName = QStringLiteral("Receipt %1 (entry %2 of batch %3)").arg(receiptNumber, c.entry.entry, c.entry.batch);
            EXPECT_TRUE(QFileInfo(file).fileName().startsWith(name + " SAMLTD " + receiptName + " ")) << file.toStdString();
            const QString pdf = pdfText(file);
            EXPECT_TRUE(pdf.contains(receiptNumber)) << pdf.toStdString();
            for (const QString& t : c.texts) EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
        }
    }
}

// The same made receipt number in two companies: each PDF file's name carries its company.
TEST_F(ReceiptPdf, TheFileNameCarriesTheCompany)
{
    for (const char* company : {"SAMLTD", "SAMINC"}) {
        SCOPED_TRACE(company);
        signOn(company);
        printToPdfPrinter();
        const Keyed cash = postUnappliedCash("1100", "20.00");
        print(Kind::UnappliedCash, cash);
        ASSERT_EQ(takeBoxTitles(), QStringList());
        const QString receiptNumber = text(*storedEntry(cash), "IDRMIT").trimmed();
        const QString file = QFileInfo(printing::lastReport()->lastOutputFile()).fileName();
        EXPECT_TRUE(file.contains(QStringLiteral(" %1 Receipt %2 (entry %3 of batch %4) ")
                                      .arg(QLatin1String(company), receiptNumber, cash.entry, cash.batch)))
            << file.toStdString();
    }
}

}  // namespace

namespace {

// The largest amount the Amount box takes (the ERP's 14 digits before the decimal point), saved
// as unapplied cash and printed on every style: its PDF shows the amount received whole with its
// currency, never cut.
TEST_F(ReceiptPdf, TheLargestAmountTheAmountBoxTakesPrintsWholeOnEveryStyle)
{
    signOn("SAMLTD");
    printToPdfPrinter();
    const Keyed cash = postUnappliedCash("1100", "99999999999999.99");
    const QRegularExpression whole(QStringLiteral("99,999,999,999,999\\.99 [A-Z]{3}\\b"));
    const char* styles[] = {"2P", "3P", "4I", "C1", "C2", "C3"};
    for (int style = 0; style < 6; ++style) {
        SCOPED_TRACE(styles[style]);
        core::g_lngReceiptStyle = style;
        print(Kind::UnappliedCash, cash);
        ASSERT_EQ(takeBoxTitles(), QStringList());
        const QString pdf = pdfText(printing::lastReport()->lastOutputFile());
        EXPECT_TRUE(whole.match(pdf).hasMatch()) << pdf.toStdString();
        EXPECT_FALSE(pdf.contains(u'\u2026')) << pdf.toStdString();
        // Every figure of it on the receipt is whole.
        EXPECT_FALSE(QString(pdf).remove(QStringLiteral("99,999,999,999,999.99")).contains(QStringLiteral("99,999"))) << pdf.toStdString();
    }
}

}  // namespace

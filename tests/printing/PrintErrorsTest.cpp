// How printing failures are shown, and the payment-code look-up of the reports.

#include "DialogTestSupport.h"
#include "core/FakeSession.h"
#include "core/Globals.h"
#include "printing/Printing.h"
#include "support/FakePrinters.h"
#include "support/TestEnvironment.h"

#include <QApplication>

using namespace vq;
using namespace vq::test;

namespace {

class PrintErrors : public ::testing::Test {
protected:
    void SetUp() override { core::resetGlobals(); }
    void TearDown() override
    {
        core::resetGlobals();
        qunsetenv("VEQUANT_PROGRAM_DIR");
    }

    // Every box shown as "title|icon|text", then forgets them.
    static QStringList takeBoxes()
    {
        QStringList out;
        for (const auto& b : messageBoxes().shown) out << QStringLiteral("%1|%2|%3").arg(b.title).arg(int(b.icon)).arg(b.text);
        messageBoxes().clear();
        return out;
    }
};

TEST_F(PrintErrors, TheNumberChoosesTheBox)
{
    const QString printing = QStringLiteral(
        "Printing Error|1|A printing error has occurred.\r\nPlease ensure that the program is installed correctly.\r\n\n"
        "Please contact Sorbex if this error occurs frequently.");
    const QString notFound = QStringLiteral(
        "Receipt Report Not Found|1|The specified receipt report could not be found.\r\n\nPlease ensure that the "
        "reports are located in a\r\nfolder called 'Reports'. This 'Reports' folder must\r\nbe located within the main "
        "folder for the application.");
    const struct {
        long number;
        QStringList boxes;
    } cases[] = {
        {91, {printing}},
        {429, {printing}},
        {20507, {notFound}},
        {20545, {}},
        {13,
         {QStringLiteral("Vequant Error|0|13: Type mismatch\r\nA printing error has occurred.\r\n\nIn Procedure: "
                         "modPrinting.Print_Misc.\r\n\nPlease contact Sorbex if this error occurs frequently.")}},
    };
    for (const auto& c : cases) {
        printing::Handle_PrintError(c.number, QStringLiteral("Type mismatch"), QStringLiteral("modPrinting.Print_Misc"));
        EXPECT_EQ(takeBoxes(), c.boxes) << c.number;
    }
}

TEST_F(PrintErrors, PendingSessionErrorsAreShownInsteadOfTheNumber)
{
    auto session = std::make_shared<FakeSession>();
    core::vqSession = session;
    for (int i = 1; i <= 6; ++i) session->errorList.add(3, QStringLiteral("Error %1").arg(i));
    printing::Handle_PrintError(20507, QString(), QStringLiteral("modPrinting.Print_Receipt"));
    QStringList expected;
    for (int i : {1, 2, 4, 5, 6})
        expected << QStringLiteral("Sage Accpac Error|3|3: Error %1\r\nIn procedure modPrinting.Print_Receipt.").arg(i);
    EXPECT_EQ(takeBoxes(), expected);
    EXPECT_EQ(session->errorList.count(), 0);

    session->errorList.add(2, QStringLiteral("Only one"));
    printing::Handle_PrintError(91, QString(), QStringLiteral("modPrinting.Print_Misc"));
    EXPECT_EQ(takeBoxes().size(), 1);
}

TEST_F(PrintErrors, AMissingReportFileIsReportedAndNothingIsPrintedOrShown)
{
    qputenv("VEQUANT_PROGRAM_DIR", machineHome().toUtf8());
    report::FakePrinters printers;
    report::setPrinterProvider(&printers);
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    printing::Print_Receipt(1, 1, QStringLiteral("1"), false, true);
    printing::Print_Misc(1, 1, QStringLiteral("1"), true);
    const QStringList boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 2);
    for (const QString& b : boxes) EXPECT_TRUE(b.startsWith(QStringLiteral("Receipt Report Not Found|"))) << b.toStdString();
    EXPECT_TRUE(printers.jobs.empty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_EQ(printing::lastReport(), nullptr);

    // Errors left on the session by an earlier call are shown instead, and cleared.
    auto session = std::make_shared<FakeSession>();
    core::vqSession = session;
    session->errorList.add(2, QStringLiteral("Earlier refusal"));
    printing::Print_Prepayment(1, 1, QStringLiteral("1"), false, false);
    EXPECT_EQ(takeBoxes(), QStringList{QStringLiteral(
                               "Sage Accpac Error|3|2: Earlier refusal\r\nIn procedure modPrinting.Print_Prepayment.")});
    EXPECT_EQ(session->errorList.count(), 0);
    report::setPrinterProvider(nullptr);
}

TEST_F(PrintErrors, PaymentTypeIsTheDescriptionOfTheExactCode)
{
    EXPECT_EQ(printing::Replace_ReceiptType(QStringLiteral("CHECK")), QString());
    core::g_arrPaymentCodes = {{QStringLiteral("CASH        "), QStringLiteral("Cash"), 1},
                               {QStringLiteral("CHECK       "), QStringLiteral("Cheque"), 2}};
    EXPECT_EQ(printing::Replace_ReceiptType(QStringLiteral("CHECK       ")), QStringLiteral("Cheque"));
    EXPECT_EQ(printing::Replace_ReceiptType(QStringLiteral("check       ")), QString());
    EXPECT_EQ(printing::Replace_ReceiptType(QStringLiteral("CHECK")), QString());
    EXPECT_EQ(printing::Replace_ReceiptType(QStringLiteral("VISA        ")), QString());
}

}  // namespace

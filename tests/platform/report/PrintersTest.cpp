// The printers the program offers: the system's list in its order, the PDF printer always last,
// the default and the program's current printer.

#include "platform/report/Printers.h"
#include "support/FakePrinters.h"

#include <gtest/gtest.h>

using namespace vq::report;

namespace {

TEST(Printers, TheSystemListIsFollowedByThePdfPrinter)
{
    FakePrinters fake;
    const PrinterInfo front{QStringLiteral("Front Desk"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Front Desk")};
    const PrinterInfo back{QStringLiteral("Back Office"), QStringLiteral("Brother"), QStringLiteral("CUPS:Back Office")};
    fake.printers = {front, back};
    fake.defaultName = QStringLiteral("Back Office");
    setPrinterProvider(&fake);

    EXPECT_EQ(installedPrinters(), (QList<PrinterInfo>{front, back, pdfPrinter()}));
    EXPECT_TRUE(pdfPrinter().isPdf);
    for (const PrinterInfo& p : installedPrinters()) {
        EXPECT_FALSE(p.deviceName.isEmpty());
        EXPECT_FALSE(p.driverName.isEmpty());
        EXPECT_FALSE(p.port.isEmpty());
    }
    EXPECT_EQ(defaultPrinter(), back);
    EXPECT_EQ(findPrinter(QStringLiteral(" front desk ")), front);
    EXPECT_FALSE(findPrinter(QStringLiteral("Lobby")));

    // The current printer starts as the default and keeps a choice for the whole run.
    EXPECT_EQ(currentPrinter(), back);
    setCurrentPrinter(front);
    EXPECT_EQ(currentPrinter(), front);

    // No default named (or a default that is gone): the PDF printer.
    fake.defaultName = QStringLiteral("Gone");
    setPrinterProvider(&fake);
    EXPECT_EQ(defaultPrinter(), pdfPrinter());
    EXPECT_EQ(currentPrinter(), pdfPrinter());

    // A machine without printers still has one.
    FakePrinters none;
    setPrinterProvider(&none);
    EXPECT_EQ(installedPrinters(), QList<PrinterInfo>{pdfPrinter()});
    EXPECT_EQ(defaultPrinter(), pdfPrinter());
}

}  // namespace

// What every receipt print does around its table: finding the entry, binding the report and
// its subreports, choosing the printer, printing or previewing, and the failures it reports.

#include "PrintTestSupport.h"

#include "platform/report/ReportViewer.h"

using namespace vq;
using namespace vq::test;

namespace {

using ReceiptPrint = PrintingTest;

// Entry 77 is the entry the expected message names as not found; the batch stays the one keyed()
// gives for customer 1100.
TEST_F(ReceiptPrint, AnEntryThatCannotBeFoundPrintsAndShowsNothing)
{
    signOn("SAMLTD");
    Keyed missing = keyed("1100");
    missing.entry = "77";
    // The same lookup runs for a print and for a preview. Each pass must show exactly one box, and
    // the boxes are cleared after each pass so the next pass counts from zero.
    for (bool preview : {false, true}) {
        print(Kind::UnappliedCash, missing, preview);
        ASSERT_EQ(messageBoxes().shown.size(), 1);
        EXPECT_EQ(messageBoxes().last().title, QStringLiteral("Receipt Not Found"));
        EXPECT_EQ(messageBoxes().last().text,
                  QStringLiteral("Entry 77 of batch %1 could not be found.\r\nNothing was printed.").arg(missing.batch));
        messageBoxes().clear();
    }
    // Neither pass may leave a print job or open a preview window.
    EXPECT_TRUE(printers.jobs.empty());
    EXPECT_TRUE(previews().isEmpty());

    // An entry of a posted batch is found whatever batches the company's batch list takes: the
    // window prints the entry of the batch it shows, posted meanwhile too.
    Keyed posted;
    posted.batch = demoBatch("Receipts - posted");
    posted.entry = "1";
    // The batch list setting is tried both ways. Jobs are cleared on each pass so the size check
    // counts only this pass's job.
    for (const char* openOnly : {"True", "False"}) {
        SCOPED_TRACE(openOnly);
        storeSetting("Database1\\BatchInfo", "Open", openOnly);
        printers.jobs.clear();
        print(Kind::UnappliedCash, posted);
        EXPECT_EQ(takeBoxTitles(), QStringList());
        ASSERT_EQ(printers.jobs.size(), 1);
        // The cell is blank-padded to 12, so "1100" is followed by eight blanks.
        EXPECT_EQ(column("Customer ID"), QStringList{QStringLiteral("1100").leftJustified(12)});
    }
}

// 40000 is above 32767, the largest signed 16-bit value, so the batch number only survives if it
// is carried in a wider integer.
TEST_F(ReceiptPrint, BatchAndEntryNumbersNeedNotFitSixteenBits)
{
    signOn("SAMLTD");
    // The batch is inserted straight through the batch view, so its number is the one put here
    // rather than one the ERP assigns.
    auto batches = session->openView("AR0041", "AR");
    batches->init();
    batches->put("CNTBTCH", 40000);
    batches->put("BATCHDESC", "Large batch number");
    batches->put("DATEBTCH", site.today());
    batches->insert();
    ASSERT_EQ(demoBatch("Large batch number"), "40000");

    Keyed k = keyed("1100", "12.50");
    k.batch = "40000";
    k.entry = "1";
    xapi::support::Steps steps;
    // The receipt is posted into batch 40000 itself, so the print must find it under that number.
    ASSERT_TRUE(postUnappliedCash54(*session, k, steps));
    print(Kind::UnappliedCash, k);
    EXPECT_EQ(takeBoxTitles(), QStringList());
    // The number reaches the report unchanged and is not wrapped to a 16-bit value.
    EXPECT_EQ(column("Batch Number"), QStringList{"40000"});
    EXPECT_EQ(column("Amount Applied"), QStringList{"12.50"});
}

TEST_F(ReceiptPrint, TheStoredPrinterIsSelectedOnlyWhenItIsComplete)
{
    const report::PrinterInfo counter{"Counter", "Epson TM", "CUPS:Counter"};
    printers.printers = {office, counter};
    // The provider now lists Office and Counter, so a stored printer is matched against both.
    report::setPrinterProvider(&printers);
    signOn("SAMLTD");
    const Keyed cash = postUnappliedCash("1100", "20.00");
    // Counter is chosen when the flag is false, ignoring case and surrounding blanks in the flag,
    // driver, name and port. A blank port or driver, or a true flag, falls back to Office. A
    // complete setting that names an absent printer, and a flag that is neither true nor false,
    // both show an error box and send no job.
    const struct {
        const char* useDefault;
        const char* driver;
        const char* name;
        const char* port;
        const char* printer;  // where the job goes; "" for none
        const char* box;
    } cases[] = {
        {"False", "Epson TM", "Counter", "CUPS:Counter", "Counter", ""},
        {"false", " Epson TM ", " Counter ", " CUPS:Counter ", "Counter", ""},
        {"False", "Epson TM", "Counter", "", "Office", ""},
        {"False", "", "Counter", "CUPS:Counter", "Office", ""},
        {"True", "Epson TM", "Counter", "CUPS:Counter", "Office", ""},
        {"False", "Brother", "Gone", "CUPS:Gone", "", "Vequant Error"},
        {"Maybe", "", "", "", "", "Vequant Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.useDefault + QStringLiteral("|") + c.name + "|" + c.port).toStdString());
        storeSetting("Printer", "Default", c.useDefault);
        storeSetting("Printer", "Driver", c.driver);
        storeSetting("Printer", "Name", c.name);
        storeSetting("Printer", "Port", c.port);
        printers.jobs.clear();
        print(Kind::UnappliedCash, cash);
        // *c.box tests the first character, so an empty box string means no box is expected.
        EXPECT_EQ(takeBoxTitles(), *c.box ? QStringList{c.box} : QStringList());
        if (*c.printer) {
            ASSERT_EQ(printers.jobs.size(), 1);
            EXPECT_EQ(printers.jobs[0].printer, c.printer);
        } else {
            EXPECT_TRUE(printers.jobs.empty());
        }
    }
}

TEST_F(ReceiptPrint, TheTableIsBoundToTheReportAndToEachOfItsSubreports)
{
    signOn("SAMLTD");
    const Keyed receipt = postReceipt("1140", 2);
    for (int style : {0, 2, 3}) {
        SCOPED_TRACE(style);
        // The global style is read by the print itself, so it must be set before print() runs.
        core::g_lngReceiptStyle = style;
        print(Kind::Receipt, receipt);
        auto rpt = printing::lastReport();
        ASSERT_TRUE(rpt && rpt->isBound());
        int subreports = 0;
        // Sections and report objects are indexed from 1, hence the inclusive upper bounds.
        for (int i = 1; i <= rpt->sections().count(); ++i) {
            report::ReportObjects& objects = rpt->sections().item(i).reportObjects();
            for (int j = 1; j <= objects.count(); ++j) {
                // Only objects whose kind() is 5 are opened as subreports and counted.
                if (objects.item(j).kind() != 5) continue;
                ++subreports;
                const report::Report& sub = objects.item(j).openSubreport();
                EXPECT_TRUE(sub.isBound());
                // Each subreport must be bound to the same two-row table as the main report.
                EXPECT_EQ(sub.boundData().rows.size(), 2);
            }
        }
        // Style 0 holds two subreports, style 2 holds one and style 3 holds none.
        EXPECT_EQ(subreports, style == 0 ? 2 : style == 2 ? 1 : 0);
        EXPECT_EQ(rpt->boundData().rows.size(), 2);
    }
    // Jobs are never cleared in the loop, so the three styles leave one job each.
    EXPECT_EQ(printers.jobs.size(), 3);
    EXPECT_TRUE(takeBoxTitles().isEmpty());
}

TEST_F(ReceiptPrint, EveryPreviewIsAWindowOfItsOwn)
{
    signOn("SAMLTD");
    const Keyed receipt = postReceipt("1140", 1);
    const Keyed prepay = postPrepayment("1130", "150.00", "IN001021");
    const Keyed cash = postUnappliedCash("1100", "75.00");
    const Keyed misc = postMisc("Walk-in", "BC");
    print(Kind::Receipt, receipt, true);
    print(Kind::Prepayment, prepay, true);
    print(Kind::UnappliedCash, cash, true);
    print(Kind::Misc, misc, true);
    EXPECT_TRUE(printers.jobs.empty());
    QStringList titles;
    // Each preview opens maximized, at 100% zoom, with its viewer filling the window's whole
    // client area.
    for (printing::frmPreview* p : previews()) {
        titles << p->windowTitle();
        EXPECT_TRUE(p->isMaximized());
        EXPECT_EQ(p->caxrViewer->zoom(), 100);
        EXPECT_EQ(p->caxrViewer->geometry(), p->rect());
    }
    // Sorting makes the check independent of the order previews() returns.
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Vequant - Misc. Receipt Preview", "Vequant - PrePayment Receipt Preview",
                                   "Vequant - Receipt Preview", "Vequant - Unapplied Cash Receipt Preview"}));

    // Closing one leaves the others with their own receipts.
    auto titled = [&](const QString& title) -> printing::frmPreview* {
        for (printing::frmPreview* p : previews())
            if (p->windowTitle() == title) return p;
        return nullptr;
    };
    // The pointer is kept so that, after another preview is deleted, the test can check that this
    // preview still shows the very same report.
    auto prepayReport = titled("Vequant - PrePayment Receipt Preview")->caxrViewer->reportSource();
    delete titled("Vequant - Receipt Preview");
    ASSERT_EQ(previews().size(), 3);
    EXPECT_EQ(titled("Vequant - PrePayment Receipt Preview")->caxrViewer->reportSource(), prepayReport);
    EXPECT_EQ(prepayReport->boundData().rows.size(), 1);
    // The misc preview holds a report of its own, not the prepayment's.
    EXPECT_NE(titled("Vequant - Misc. Receipt Preview")->caxrViewer->reportSource(), prepayReport);
    EXPECT_TRUE(takeBoxTitles().isEmpty());
}

// "0" and "11" fall outside the slots the print accepts. "1\..\2" and "" are no number at all. All
// four are refused.
TEST_F(ReceiptPrint, ACompanySlotThatIsNoSlotNumberIsRefused)
{
    signOn("SAMLTD");
    const Keyed cash = postUnappliedCash("1100", "20.00");
    for (const char* slot : {"0", "11", "1\\..\\2", ""}) {
        // The print routine is called directly so that the raw slot text reaches it unchecked by
        // the fixture.
        printing::Print_UnappliedCash(cash.batch.toInt(), cash.entry.toInt(), slot, false);
        EXPECT_EQ(takeBoxTitles(), QStringList{"Vequant Error"}) << slot;
    }
    // " 10 " is accepted, so blanks around the number are ignored and 10 lies within the accepted
    // slots.
    printing::Print_UnappliedCash(cash.batch.toInt(), cash.entry.toInt(), " 10 ", false);
    EXPECT_EQ(takeBoxTitles(), QStringList());
    // Only the accepted call leaves a job; the refused calls printed nothing.
    EXPECT_EQ(printers.jobs.size(), 1);
}

}  // namespace

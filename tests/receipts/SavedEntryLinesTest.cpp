// A saved entry's lines for the grid: the documents a receipt applied (Show_Receipts) and the
// distribution lines of a miscellaneous receipt (Show_MiscReceipts, Show_MiscReceipts54), found
// through the company slot's "Open" setting, written into the grid as the window writes them.

#include "ProcedureFixture.h"

#include <QRegularExpression>

#include "core/settings/RegistryHelpers.h"

using namespace vq;
using namespace vq::test;
using vq::xapi::support::text;

namespace {

using SavedEntryLinesTest = ReceiptProcedureTest;

// Posts a receipt applied to two documents, reads it back through slot "1" and expects the grid
// rebuilt in the eight-column applied-documents layout, row by row in the order of the stored
// AR0044 details.
TEST_F(SavedEntryLinesTest, ReceiptsDocumentsInTheirOwnLayout)
{
    signOn("OLDLTD");
    keyEntry("1140", "20000.00", Receipt);  // pays both documents off
    applyRows({1, 2});
    ASSERT_TRUE(receipts::PostReceipts(record(), context()).saved);
    // The document numbers and applied amounts stored in AR0044 are the expected values. Index 0
    // belongs to grid row 1 and index 1 to grid row 2.
    const QStringList numbers = entryColumn("AR0044", "IDINVC");
    const QStringList applied = entryColumn("AR0044", "AMTPAYM");
    ASSERT_EQ(numbers.size(), 2);

    layOut(Receipt);
    // Row 3 is filled before the show, so the check below proves that rows past the shown
    // documents are emptied and not left as they were.
    grid.setTextMatrix(3, 0, "earlier");
    showAppliedInGrid(receipts::Show_Receipts(record(), "1"));

    EXPECT_TRUE(shownTitles().isEmpty());
    EXPECT_EQ(grid.Cols(), 8);
    EXPECT_EQ(gridRow(grid, 0).split('|').replaceInStrings(QRegularExpression(" +$"), ""),
              QStringList({"Document Number", "Payment Number", "Net Balance", "Current Balance", "Discount Available",
                           "Applied Amount", "Discount Taken", "Adjustment Amount"}));
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(grid.TextMatrix(row, 0), numbers[row - 1]);
        EXPECT_EQ(grid.TextMatrix(row, 1), "1");
        // The stored amount is parsed and formatted to two decimals. For example, a stored "20.5"
        // is expected as "20.50".
        EXPECT_EQ(grid.TextMatrix(row, 5), Decimal::parse(applied[row - 1])->format(2));
    }
    EXPECT_EQ(gridRow(grid, 3), "|||||||") << "the layout empties the rows below";
    // The grid keeps ten rows although only two documents are written into it.
    EXPECT_EQ(grid.Rows(), 10);
}

TEST_F(SavedEntryLinesTest, MiscLinesOfBothWindows)
{
    // Each company runs the same steps, and window54 decides which cell layout is typed and which
    // post and show procedures are called.
    for (const char* companyId : {"SAMINC", "OLDLTD"}) {
        SCOPED_TRACE(companyId);
        signOn(companyId);
        keyEntry("", "1247.00", MiscReceipt);
        // In the typed cells the line numbers are 3 and 7, the account is "4000-200" and the
        // amount is "12.5". They come back as 1 and 2, "4000200" and "12.50".
        const QStringList cells54[] = {{"3", "SERV", "Service call", "4200", "", "1,234.50", "REF-A"},
                                       {"7", "", "Freight", "4000-200", "", "12.5", ""}};
        const QStringList cellsVQ[] = {{"SERV", "4200", "1,234.50", "REF-A", "Service call"},
                                       {"", "4000-200", "12.5", "", "Freight"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < (window54 ? 7 : 5); ++c)
                grid.setTextMatrix(r + 1, c, window54 ? cells54[r][c] : cellsVQ[r][c]);
        // Setting lineCount to 2 limits the posted lines to grid rows 1 and 2.
        entry.lineCount = 2;
        ASSERT_TRUE((window54 ? receipts::Post_MiscReceipts54(record(), context()) : receipts::Post_MiscReceipts(record(), context())).saved);

        layOut(MiscReceipt);
        if (window54) {
            showLinesInGrid(receipts::Show_MiscReceipts54(record(), "1"));
            // Line numbers are the lines' positions; the account's description is looked up.
            EXPECT_EQ(gridRow(grid, 1), "1|SERV|Service call|4200|Service Revenue|1,234.50|REF-A");
            EXPECT_EQ(gridRow(grid, 2), "2||Freight|4000200|Sales - Western Region|12.50|");
        } else {
            showLinesInGrid(receipts::Show_MiscReceipts(record(), "1"));
            EXPECT_EQ(gridRow(grid, 1), "SERV|4200|1,234.50|REF-A|Service call");
            EXPECT_EQ(gridRow(grid, 2), "|4000200|12.50||Freight");
        }
        EXPECT_EQ(grid.TextMatrix(3, 0), "");
        EXPECT_TRUE(shownTitles().isEmpty());
    }
}

// The demo's posted batch is listed only when the slot's "Open" setting is "False".
TEST_F(SavedEntryLinesTest, OpenSettingOfTheSlotDecidesWhetherAPostedBatchIsRead)
{
    // Each case sets the slot passed to the show, the value written as "Open" (nullptr writes
    // nothing), whether the posted line is expected and the expected message box title, if any.
    struct Case {
        const char* slot;
        const char* setting;  // nullptr: missing
        bool shown;
        const char* box;
    };
    const Case cases[] = {
        {"1", nullptr, false, nullptr},
        {"1", "True", false, nullptr},
        {" 10 ", "False", true, nullptr},
        {"1", "maybe", false, "Vequant Error"},
    };
    signOn("OLDLTD");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << "/" << (c.setting ? c.setting : "missing"));
        // Settings are not cleared between cases, which is why the case with the setting missing
        // comes first.
        if (c.setting)
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsKey() + "\\Database" + QString(c.slot).trimmed() + "\\BatchInfo",
                                "Open", c.setting);
        entry.batchNumber = demoBatch("Receipts - posted");
        entry.entryNumber = "2";
        layOut(MiscReceipt);
        showLinesInGrid(receipts::Show_MiscReceipts(record(), c.slot));
        // "||||" is the empty five-column row that stays when the batch is not read.
        EXPECT_EQ(gridRow(grid, 1), c.shown ? "MISC|4500|100.00||Sundry sales" : "||||");
        if (c.box) {
            ASSERT_EQ(messageBoxes().shown.size(), 1u);
            EXPECT_EQ(messageBoxes().shown[0].title, c.box);
            EXPECT_TRUE(messageBoxes().shown[0].text.contains("In Procedure: modGeneral.Show_MiscReceipts."));
        }
        EXPECT_EQ(shownTitles().size(), c.box ? 1 : 0);

        // A receipt's documents that are not read leave the caller's layout.
        layOut(Receipt);
        showAppliedInGrid(receipts::Show_Receipts(record(), c.slot));
        // A count of 20 columns means the Receipt layout from layOut was left unchanged. A count
        // of 8 means the documents were written.
        EXPECT_EQ(grid.Cols(), c.shown ? 8 : 20);
        shownTitles();
    }
}

}  // namespace

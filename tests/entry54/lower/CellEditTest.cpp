// The grid's floating editor and the commit of the cell being left: documents keyed by their
// number, applied amounts and discounts, the grid's keyboard walk.

#include "LowerFixture.h"

namespace vq::test {

namespace {

constexpr int kMarked = 8117497;

}  // namespace

TEST_F(LowerTest, ADocumentLookedUpByNumberFillsTheFirstRow)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    w.chkMode->setChecked(false);
    typeCustomer(w, "1120");
    typeAmount(w, "1,000.00");
    clickCell(w, 3, 0);
    // The Document Number cell has the editor with the finder button at its right end.
    ASSERT_TRUE(shown(w.kqeFloat));
    EXPECT_TRUE(shown(w.picFloat));
    EXPECT_EQ(left(w.picFloat) + width(w.picFloat), left(w.msfgVQ) + grid(w).CellLeft() + grid(w).CellWidth());
    lookupPicks(2);
    w.picFloat_Click();
    // The document takes the first row; the empty row below it takes the next one.
    EXPECT_EQ(grid(w).Rows(), 3);
    EXPECT_EQ(rowTexts(w, 1), QStringList({"IN001015", "1", "2,694.67", "1,893.82", "0.00", "0.00", "0.00", "0.00",
                                           "800.85", "0.00", "0.00"}));
    EXPECT_EQ(grid(w).Row(), 1);
    EXPECT_EQ(grid(w).Col(), 0);
    EXPECT_EQ(w.kqeFloat->text(), "IN001015");
    // A number that differs in letter case is not found, and is refused: the row keeps what it
    // shows.
    w.kqeFloat->setText("in001016");
    w.Get_DocNumInfo();
    EXPECT_EQ(grid(w).TextMatrix(1, 0), "IN001015");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes().front().text.startsWith("in001016 is not an open document of customer 1120.")) << shownBoxes();
    clearBoxes();
    // A finder closed without a pick changes nothing.
    lookupPicks(0);
    w.picFloat_Click();
    EXPECT_EQ(grid(w).TextMatrix(1, 0), "IN001015");
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

TEST_F(LowerTest, AnAmountAppliedToADocumentKeyedByNumberIsSaved)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    w.chkMode->setChecked(false);
    typeCustomer(w, "1120");
    typeAmount(w, "1,000.00");
    clickCell(w, 1, 0);
    lookupPicks(2);
    w.picFloat_Click();
    enterValue(w, 1, 5, "500", 1, 6);
    EXPECT_EQ(grid(w).TextMatrix(1, 5), "500.00");
    EXPECT_EQ(grid(w).TextMatrix(1, 3), "1,393.82");
    EXPECT_EQ(w.lblUnapplied->text(), "500.00");
    EXPECT_EQ(applications(), QStringList({"1=500.00"}));
    // A discount beyond what the document offers is warned about and not taken: the row shows
    // the discount it had.
    enterValue(w, 1, 6, "12.5", 1, 7);
    EXPECT_EQ(rowTexts(w, 1).mid(3, 4), QStringList({"1,393.82", "0.00", "500.00", "0.00"}));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Warning - Discount Exceeded");
    clearBoxes();
    enterValue(w, 1, 6, "0", 1, 7);
    w.twbSave_Click();
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(storedLines("AR0044", {"IDINVC", "CNTPAYM", "AMTPAYM"}), QStringList({"IN001015|1|500.00"}));
    // Another document looked up over the row takes the amount keyed for the one before.
    w.twbEnNew_Click();
    w.Select_TransType(kReceipt);
    w.chkMode->setChecked(false);
    typeCustomer(w, "1120");
    typeAmount(w, "100.00");
    clickCell(w, 1, 0);
    lookupPicks(3);
    w.picFloat_Click();
    enterValue(w, 1, 5, "100", 1, 6);
    EXPECT_EQ(applications(), QStringList({"1=100.00"}));
    lookupPicks(2);
    clickCell(w, 1, 0);
    w.picFloat_Click();
    EXPECT_EQ(applications(), QStringList({"1=100.00"}));
    EXPECT_EQ(grid(w).TextMatrix(1, 0), "IN001015");
    EXPECT_EQ(w.lblUnapplied->text(), "0.00");
}

TEST_F(LowerTest, InSelectModeOnlyAnAppliedRowsAmountsTakeInput)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "3,000.00", true);
    ASSERT_EQ(applications(), QStringList({"2=1,893.82", "3=761.50", "4=344.68"}));
    // A row that is not applied is only marked.
    clickCell(w, 5, 5);
    EXPECT_FALSE(shown(w.kqeFloat));
    EXPECT_EQ(grid(w).cellBackColorAt(5, 5), kMarked);
    clickCell(w, 2, 5);
    EXPECT_EQ(grid(w).cellBackColorAt(5, 5), controls::syscolor::WindowBackground);
    ASSERT_TRUE(shown(w.kqeFloat));
    EXPECT_EQ(w.kqeFloat->EditType(), 6);
    EXPECT_EQ(w.kqeFloat->AlignmentCode(), 1);
    EXPECT_EQ(w.kqeFloat->text(), "1,893.82");
    EXPECT_EQ(left(w.kqeFloat), left(w.msfgVQ) + grid(w).CellLeft());
    EXPECT_EQ(width(w.kqeFloat), grid(w).CellWidth());
    // A new applied amount: the row's net balance, the unapplied amount and the list follow.
    typeInEditor(w, "1,500");
    EXPECT_EQ(grid(w).TextMatrix(2, 5), "1,500");
    clickCell(w, 2, 7);
    EXPECT_EQ(grid(w).TextMatrix(2, 5), "1,500.00");
    EXPECT_EQ(grid(w).TextMatrix(2, 9), "393.82");
    EXPECT_EQ(w.lblUnapplied->text(), "393.82");
    EXPECT_EQ(applications(), QStringList({"2=1,500.00", "3=761.50", "4=344.68"}));
    EXPECT_TRUE(w.m_bolSkipEnterCol0);
    // A discount of exactly 0.00 changes only its own cell.
    typeInEditor(w, "0.00");
    clickCell(w, 3, 7);
    EXPECT_EQ(rowTexts(w, 2).mid(5, 5), QStringList({"1,500.00", "0.00", "0.00", "0.00", "393.82"}));
    // A discount the document does not offer (none here) is refused with a word, and the row
    // keeps what it showed.
    clearBoxes();
    typeInEditor(w, "1,250");
    clickCell(w, 3, 5);
    EXPECT_EQ(rowTexts(w, 3).mid(6, 4), QStringList({"0.00", "0.00", "0.00", "0.00"}));
    ASSERT_EQ(boxes().size(), 1u) << shownBoxes();
    EXPECT_EQ(boxes()[0].title, "Warning - Discount Exceeded");
    // The first entry into column 0 after an applied amount is skipped once.
    typeInEditor(w, "700");
    clickCell(w, 3, 0);
    EXPECT_FALSE(w.m_bolSkipEnterCol0);
    EXPECT_FALSE(grid(w).cellBackColorAt(3, 0).has_value());
    clickCell(w, 4, 0);
    EXPECT_EQ(grid(w).cellBackColorAt(4, 0), kMarked);
}

TEST_F(LowerTest, AGreyOrBusyGridCommitsNothing)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "3,000.00", true);
    clickCell(w, 2, 5);
    w.kqeFloat->setText("10");
    w.m_bolBusy = true;
    w.msfgVQ_LeaveCell();
    w.m_bolBusy = false;
    grid(w).setForeColorFixed(controls::syscolor::GrayText);
    w.msfgVQ_LeaveCell();
    EXPECT_EQ(grid(w).TextMatrix(2, 5), "1,893.82");
    EXPECT_EQ(w.lblUnapplied->text(), "0.00");
}

TEST_F(LowerTest, EnterOnARowAppliesItAsADoubleClickDoes)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "100.00", false);
    clickCell(w, 3, 0);
    int enter = 13;
    w.msfgVQ_KeyPress(enter);
    EXPECT_EQ(applications(), QStringList({"3=100.00"}));
}

TEST_F(LowerTest, TheLookUpCellsOfALineUseTheFindersAndAScrollHidesTheEditor)
{
    frmVQ54& w = newEntry("SAMINC", kMisc);
    typeAmount(w, "100.00");
    clickCell(w, 1, 1);
    // F5 over the code: the code and its description, then the account that goes with it.
    finderPicks("CONSLT");
    editorKey(w, controls::key::F5);
    EXPECT_EQ(rowTexts(w, 1).mid(1, 4), QStringList({"CONSLT", "Consulting Services", "4100", "Consulting Revenue"}));
    EXPECT_EQ(grid(w).Col(), 2);
    EXPECT_TRUE(w.m_bolFinderUsed);
    EXPECT_EQ(w.mousePointer(), 0);
    // F5 elsewhere does nothing.
    editorKey(w, controls::key::F5);
    EXPECT_EQ(ui::modalLog().size(), 1);
    // The account finder writes the account and moves on to its description.
    clickCell(w, 1, 3);
    finderPicks("1020");
    w.picFloat_Click();
    EXPECT_EQ(rowTexts(w, 1).mid(3, 2), QStringList({"1020", "Bank - Operating Account"}));
    EXPECT_EQ(grid(w).Col(), 4);
    // A scroll hides the editor and leaves the cell as it was last written (at the designed
    // size, where the lines' columns do not all fit).
    w.setOuterSize(10455, 8595);
    clickCell(w, 1, 6);
    typeInEditor(w, "ref 7");
    ASSERT_TRUE(shown(w.kqeFloat));
    grid(w).setLeftCol(3);
    EXPECT_FALSE(shown(w.kqeFloat));
    EXPECT_EQ(w.kqeFloat->text(), "ref 7");
    EXPECT_EQ(grid(w).TextMatrix(1, 6), "ref 7");
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

TEST_F(LowerTest, AStartingValueFromTheFinderEmptiesTheGrid)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "100.00", false);
    ASSERT_EQ(grid(w).TextMatrix(1, 2), "DN000002");
    w.cboOrderBy->setCurrentIndex(1);
    w.twbGo_Click();
    lookupPicks(2);
    w.twbOrderByInfo_Click();
    EXPECT_EQ(w.kqeOrderByInfo->text(), "PO-1120-2");
    EXPECT_EQ(grid(w).TextMatrix(1, 2), "");
    EXPECT_EQ(w.mousePointer(), 0);
    // Closed without a pick: the box and the grid stay.
    w.twbGo_Click();
    ASSERT_EQ(grid(w).TextMatrix(1, 2), "IN001016");
    lookupPicks(0);
    w.twbOrderByInfo_Click();
    EXPECT_EQ(w.kqeOrderByInfo->text(), "PO-1120-2");
    EXPECT_EQ(grid(w).TextMatrix(1, 2), "IN001016");
}

}  // namespace vq::test

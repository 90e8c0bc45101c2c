// The open-document search of a receipt in Select Mode, its selection row, and applying the
// receipt to the documents it lists.

#include "LowerFixture.h"

namespace vq::test {

namespace {

// The columns of the Select Mode grid the tests read.
constexpr int kApply = 0, kDocType = 1, kDocNumber = 2, kPayment = 3, kPending = 4, kApplied = 5, kNet = 9, kCurrent = 10;

}  // namespace

TEST_F(LowerTest, GoListsTheCustomersDocumentsInTheProcessOrder)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "1,000.00", false);
    EXPECT_EQ(column(w, kDocNumber), QStringList({"DN000002", "IN001015", "IN001016", "IN001016", "IN001016"}));
    EXPECT_EQ(column(w, kPayment), QStringList({"1", "1", "1", "2", "3"}));
    EXPECT_EQ(column(w, kDocType), QStringList({"Debit Note", "Invoice", "Invoice", "Invoice", "Invoice"}));
    // Documents that other entries of the batch pay show "Pend".
    EXPECT_EQ(column(w, kApply), QStringList({"Pend", "Pend", "No", "No", "No"}));
    EXPECT_EQ(column(w, kApplied), QStringList({"0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(rowTexts(w, 2).mid(4, 11),
              QStringList({"1,893.82", "0.00", "0.00", "0.00", "0.00", "1,893.82", "2,694.67", "2,694.67", "800.85", "0.00", "0.00"}));
    EXPECT_EQ(rowTexts(w, 2).mid(15, 2), QStringList({"PO-1120-1", "ORD5015"}));
    // The search leaves the grid open for input, on its caption row, with nothing applied.
    EXPECT_TRUE(w.msfgVQ->isEnabled());
    EXPECT_FALSE(w.Grid_IsGrey());
    EXPECT_EQ(grid(w).Row(), 0);
    EXPECT_EQ(keyed().applicationCount(), 0);
    EXPECT_EQ(w.lblUnapplied->text(), "1,000.00");
    EXPECT_FALSE(w.m_bolBusy);
}

TEST_F(LowerTest, AutoApplyPaysTheListedDocumentsInOrderUntilNothingIsLeft)
{
    struct Case {
        const char* amount;
        QStringList apply, applied, net;
        const char* unapplied;
    };
    const Case cases[] = {
        // The debit note is paid in full by another entry of the batch: nothing is applied to it.
        {"1,000.00", {"Pend", "Yes", "No", "No", "No"}, {"0.00", "1,000.00", "0.00", "0.00", "0.00"},
         {"0.00", "893.82", "761.50", "761.50", "761.50"}, "0.00"},
        {"2,500.00", {"Pend", "Yes", "Yes", "No", "No"}, {"0.00", "1,893.82", "606.18", "0.00", "0.00"},
         {"0.00", "0.00", "155.32", "761.50", "761.50"}, "0.00"},
        {"5,000.00", {"Pend", "Yes", "Yes", "Yes", "Yes"}, {"0.00", "1,893.82", "761.50", "761.50", "761.50"},
         {"0.00", "0.00", "0.00", "0.00", "0.00"}, "821.68"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        frmVQ54& w = searchedReceipt("SAMINC", "1120", c.amount, true);
        EXPECT_EQ(column(w, kApply), c.apply);
        EXPECT_EQ(column(w, kApplied), c.applied);
        EXPECT_EQ(column(w, kNet), c.net);
        EXPECT_EQ(w.lblUnapplied->text(), c.unapplied);
        QStringList expected;
        for (int r = 1; r <= c.apply.size(); ++r)
            if (c.apply[r - 1] == "Yes") expected << QString::number(r) + "=" + c.applied[r - 1];
        EXPECT_EQ(applications(), expected);
        // The Save button and both Save menu items save an applied receipt alike.
        EXPECT_TRUE(w.twbSave->isEnabled());
        EXPECT_TRUE(w.mnuFileSave->isEnabled());
        EXPECT_TRUE(w.mnuPopupSave->isEnabled());
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        closeWindow();
    }
}

TEST_F(LowerTest, DoubleClicksApplyAndTakeBackDocuments)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "5,000.00", false);
    const auto doubleClick = [&](int row, int col = 0) {
        clickCell(w, row, col);
        grid(w).doubleClickAt(row, col);
    };
    for (int row : {2, 3, 4}) doubleClick(row);
    EXPECT_EQ(applications(), QStringList({"2=1,893.82", "3=761.50", "4=761.50"}));
    EXPECT_EQ(w.lblUnapplied->text(), "1,583.18");
    // Taking back the second keeps the others in their order and restores the row.
    doubleClick(3);
    EXPECT_EQ(applications(), QStringList({"2=1,893.82", "4=761.50"}));
    EXPECT_EQ(rowTexts(w, 3).mid(kApply, 1), QStringList({"No"}));
    EXPECT_EQ(grid(w).TextMatrix(3, kApplied), "0.00");
    EXPECT_EQ(grid(w).TextMatrix(3, kNet), "761.50");
    EXPECT_EQ(w.lblUnapplied->text(), "2,344.68");
    EXPECT_TRUE(w.twbSave->isEnabled());
    // A click outside the Apply column, or on a document with nothing left to pay, does nothing.
    doubleClick(5, kPending);
    doubleClick(1);
    EXPECT_EQ(applications(), QStringList({"2=1,893.82", "4=761.50"}));
    // Taking back the last one leaves nothing to save.
    doubleClick(2);
    doubleClick(4);
    EXPECT_EQ(keyed().applicationCount(), 0);
    EXPECT_FALSE(w.twbSave->isEnabled());
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(w.lblUnapplied->text(), "5,000.00");
    EXPECT_EQ(column(w, kApply), QStringList({"Pend", "Pend", "No", "No", "No"}));
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    // With nothing left unapplied a document cannot be applied.
    typeAmount(w, "1,893.82");
    doubleClick(2);
    doubleClick(3);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().title, "Warning - Invalid Entry");
    EXPECT_EQ(boxes().front().text, "The unapplied amount must be greater than $0.00.");
    EXPECT_EQ(applications(), QStringList({"2=1,893.82"}));
}

TEST_F(LowerTest, AForeignCustomerIsAppliedInItsOwnCurrency)
{
    frmVQ54& w = searchedReceipt("SAMLTD", "1200", "500.00", false);
    ASSERT_TRUE(keyed().convertsCurrency());
    const Decimal rate = keyed().customer.sngExchangeRate;
    QString customerText = w.lblCustUnapplied->text();
    const Decimal customerAmount = core::Return_Amount(customerText);
    ASSERT_GT(customerAmount, Decimal(0));
    int row = 1;
    while (row < grid(w).Rows() && !receipts::hasAmountToApply(*w.ctl().documents().at(row), w.entry().receiptDate())) ++row;
    ASSERT_LT(row, grid(w).Rows());
    QString pendingText = grid(w).TextMatrix(row, kPending);
    const Decimal pending = core::Return_Amount(pendingText);
    clickCell(w, row, 0);
    grid(w).doubleClickAt(row, 0);
    const Decimal left = pending >= customerAmount ? Decimal() : customerAmount - pending;
    EXPECT_EQ(w.lblCustUnapplied->text(), core::Format_Decimals(left, 2));
    EXPECT_EQ(w.lblUnapplied->text(), core::Format_Decimals(left.multiply(rate, 7, Rounding::HalfAwayFromZero), 2));
}

TEST_F(LowerTest, ANewListingTakesBackWhatWasAppliedToTheOldRows)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "3,000.00", true);
    ASSERT_EQ(keyed().applicationCount(), 3);
    // Asked first: No keeps the documents applied and the order they were listed in.
    messageBoxes().answerNext(ui::Answer::No);
    w.cboOrderBy->setCurrentIndex(2);
    EXPECT_EQ(boxTitles(), QStringList({"Documents Applied"}));
    EXPECT_EQ(keyed().applicationCount(), 3);
    EXPECT_EQ(w.cboOrderBy->currentIndex(), 0);
    clearBoxes();
    messageBoxes().answerNext(ui::Answer::Yes);
    w.cboOrderBy->setCurrentIndex(2);
    EXPECT_EQ(keyed().applicationCount(), 0);
    EXPECT_EQ(w.lblUnapplied->text(), "3,000.00");
    EXPECT_EQ(column(w, kDocNumber), QStringList(9, QString()));
    EXPECT_FALSE(w.twbSave->isEnabled());
    // Searching again (now by due date) with Auto Apply applies the whole amount once, not twice.
    w.twbGo_Click();
    EXPECT_EQ(column(w, kDocNumber), QStringList({"IN001016", "IN001015", "DN000002", "IN001016", "IN001016"}));
    EXPECT_EQ(applications(), QStringList({"1=761.50", "2=1,893.82", "4=344.68"}));
    EXPECT_EQ(w.lblUnapplied->text(), "0.00");
}

TEST_F(LowerTest, TheSelectionRowSendsTypeOrderAndStartingValue)
{
    struct Case {
        const char* name;
        int docType, orderBy;
        const char* start;
        bool autoApply;
        QStringList documents;
    };
    const Case cases[] = {
        {"invoices only", 1, 0, "", false, {"IN001015", "IN001016", "IN001016", "IN001016"}},
        {"by balance from 700", 0, 5, "700", false, {"IN001016", "IN001016", "IN001016", "IN001015"}},
        {"from a document number", 0, 0, "IN001016", false, {"IN001016", "IN001016", "IN001016"}},
        // Auto Apply hides the starting value and sends none.
        {"auto apply", 0, 0, "IN001016", true, {"DN000002", "IN001015", "IN001016", "IN001016", "IN001016"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmVQ54& w = newEntry("SAMINC", kReceipt);
        typeCustomer(w, "1120");
        typeAmount(w, "100.00");
        w.cboDocType->setCurrentIndex(c.docType);
        w.cboOrderBy->setCurrentIndex(c.orderBy);
        w.kqeOrderByInfo->setText(c.start);
        w.chkApply->setChecked(c.autoApply);
        w.twbGo_Click();
        EXPECT_EQ(column(w, kDocNumber), c.documents);
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        closeWindow();
    }
}

TEST_F(LowerTest, GoFollowsTheAmountWhenTheRowIsEnabled)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    typeCustomer(w, "1120");
    const std::pair<const char*, bool> amounts[] = {{"0.00", false}, {"", false}, {"-5.00", false}, {"0.01", true}, {"1,500.00", true}};
    for (const auto& [amount, on] : amounts) {
        SCOPED_TRACE(amount);
        w.kqeAmount->setText(amount);
        w.Enable_Mode(true);
        EXPECT_EQ(w.twbGo->isEnabled(), on);
        EXPECT_EQ(w.mnuPopupSearch->isEnabled(), on);
        EXPECT_TRUE(w.cboOrderBy->isEnabled());
    }
    w.Enable_Mode(false);
    EXPECT_FALSE(w.chkMode->isEnabled());
    EXPECT_FALSE(w.kqeOrderByInfo->isEnabled());
}

TEST_F(LowerTest, TheOrderSetsTheStartingValueBox)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    struct Step {
        int index;
        const char* caption;
        const char* finderTip;
        int boxLeft, boxWidth, alignment;
        bool dateButton;
        const char* textAfter;
    };
    // Text orders empty the box; date orders keep its alignment, and a date from the other date
    // order (a value of another kind is emptied).
    const Step steps[] = {
        {5, "Starting Balance", "Balance Finder", 7680, 2295, 1, false, ""},
        {2, "Starting Due Date", "Due Date Finder", 8040, 1635, 1, true, ""},
        {4, "Starting Document Date", "Document Date Finder", 8040, 1635, 1, true, "typed"},
        {1, "Starting PO Number", "PO Number Finder", 7680, 2295, 0, false, ""},
        {3, "Starting Order Number", "Order Number Finder", 7680, 2295, 0, false, ""},
        {0, "Starting Document No.", "Document Number Finder", 7680, 2295, 0, false, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        w.kqeOrderByInfo->setText("typed");
        w.cboOrderBy->setCurrentIndex(s.index);
        EXPECT_EQ(w.lblOrderByInfo->text(), s.caption);
        EXPECT_EQ(w.twbOrderByInfo->toolTip(), s.finderTip);
        EXPECT_EQ(left(w.kqeOrderByInfo), s.boxLeft);
        EXPECT_EQ(width(w.kqeOrderByInfo), s.boxWidth);
        EXPECT_EQ(w.kqeOrderByInfo->AlignmentCode(), s.alignment);
        EXPECT_EQ(shown(w.twbOrderByDate), s.dateButton);
        EXPECT_EQ(w.kqeOrderByInfo->text(), s.textAfter);
    }
    w.cboOrderBy->setCurrentIndex(2);
    EXPECT_EQ(w.twbOrderByDate->toolTip(), "Due Date");
    // Auto Apply hides the starting value but not the date button.
    w.chkApply->setChecked(true);
    EXPECT_FALSE(shown(w.kqeOrderByInfo));
    EXPECT_FALSE(shown(w.twbOrderByInfo));
    EXPECT_FALSE(shown(w.cboDocType));
    EXPECT_TRUE(shown(w.twbOrderByDate));
    // Without it both lists show their first entries again.
    w.chkApply->setChecked(false);
    EXPECT_EQ(w.cboOrderBy->currentIndex(), 0);
    EXPECT_EQ(w.lblOrderByInfo->text(), "Starting Document No.");
}

TEST_F(LowerTest, TheDateButtonOpensTheCalendarOnTheStartingValue)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    w.cboOrderBy->setCurrentIndex(2);
    w.kqeOrderByInfo->setText(vb::ShortDate(QDate(2024, 3, 15)));
    w.twbOrderByDate_Click();
    EXPECT_TRUE(w.m_bolOrderByDate);
    EXPECT_TRUE(shown(w.mvwVQ));
    EXPECT_EQ(top(w.mvwVQ), top(w.kqeOrderByInfo));
    EXPECT_EQ(left(w.mvwVQ), left(w.kqeOrderByInfo) - 405);
    EXPECT_EQ(w.mvwVQ->Value(), QDate(2024, 3, 15));
    w.mvwVQ->pick(QDate(2024, 4, 2));
    EXPECT_EQ(w.kqeOrderByInfo->text(), w.Display_Date(QDate(2024, 4, 2)));
    EXPECT_FALSE(w.m_bolOrderByDate);
    // A box without a date opens the calendar on today.
    w.kqeOrderByInfo->setText("IN001");
    w.twbOrderByDate_Click();
    EXPECT_EQ(w.mvwVQ->Value(), clock::today());
}

}  // namespace vq::test

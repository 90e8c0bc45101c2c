// The 5.4 entry window under the clerk's own keys and clicks, sent to the focused widget of the
// shown, active window: amounts typed into the Receipt Amount box however it was entered, the
// Misc. Receipt grid's editor over its cell while the grid scrolls, the Tab order of each
// transaction type and the Transaction menu's shortcuts from a text box.

#include "LowerFixture.h"
#include "support/ClerkKeys.h"

namespace vq::test {
namespace {

namespace k = keys;

class ClerkKeysTest : public LowerTest {
protected:
    // A new entry of `type`, shown and active, with customer 1120 typed and the box left by Tab.
    frmVQ54& keyedEntry(int type)
    {
        frmVQ54& w = newEntry("SAMINC", type);
        k::showActive(w);
        k::click(w.txtCustomer);
        k::type(QStringLiteral("1120"));
        k::press(Qt::Key_Tab);
        return w;
    }
    // The rectangle of grid cell (row, col) in the grid's viewport.
    static QRect cellRect(frmVQ54& w, int row, int col)
    {
        const auto& g = grid(w);
        return w.msfgVQ->visualRect(w.msfgVQ->model()->index(row - g.FixedRows(), col - g.FixedCols()));
    }
};

TEST_F(ClerkKeysTest, AnAmountTypedIntoTheReceiptAmountBoxIsWhatItHolds)
{
    enum class Way { Click, Tab, FinderPick };
    for (const Way way : {Way::Click, Way::Tab, Way::FinderPick}) {
        for (const k::TypedAmount& typed : k::typedAmounts()) {
            SCOPED_TRACE(std::string(way == Way::Click ? "click" : way == Way::Tab ? "Tab" : "finder pick") + ", " +
                         typed.keys);
            frmVQ54& w = newEntry("SAMINC", kReceipt);
            k::showActive(w);
            if (way == Way::FinderPick) {
                finderPicks("1120");
                k::click(w.twbFind);
                k::showActive(w);  // the desktop gives the window back its activation
            } else {
                k::click(w.txtCustomer);
                k::type(QStringLiteral("1120"));
                k::press(Qt::Key_Tab);  // the customer's validation takes the focus to the amount
                k::click(w.kqeReference);
                if (way == Way::Click) k::click(w.kqeAmount);
                else k::press(Qt::Key_Tab);
            }
            ASSERT_EQ(k::focusedName(), "kqeAmount");
            EXPECT_EQ(w.kqeAmount->text(), "0.00");
            k::type(QString::fromLatin1(typed.keys));
            EXPECT_EQ(w.kqeAmount->text(), typed.holds);
            closeWindow();
        }
    }
}

// The editor over an applied document's Applied Amount cell takes the typed amount in place of
// the one it shows.
TEST_F(ClerkKeysTest, AnAmountTypedIntoTheAppliedAmountCellIsWhatTheEditorHolds)
{
    constexpr int appliedAmount = 5;
    for (const k::TypedAmount& typed : k::typedAmounts()) {
        SCOPED_TRACE(typed.keys);
        frmVQ54& w = keyedEntry(kReceipt);
        k::type(QStringLiteral("3000"));
        k::click(w.chkApply);
        ASSERT_TRUE(w.chkApply->isChecked());
        k::click(w.twbGo);
        ASSERT_EQ(grid(w).TextMatrix(2, 0), "Yes");
        k::click(w.msfgVQ->viewport(), cellRect(w, 2, appliedAmount).center());
        ASSERT_EQ(k::focusedName(), "kqeFloat");
        EXPECT_EQ(w.kqeFloat->text(), "1,893.82");
        k::type(QString::fromLatin1(typed.keys));
        EXPECT_EQ(w.kqeFloat->text(), typed.holds);
        closeWindow();
    }
}

// The Misc. Receipt editor is laid over its cell as the grid draws it, also for the Amount
// column the grid scrolls to, and the amount typed there is what the cell gets.
TEST_F(ClerkKeysTest, TheMiscReceiptEditorSitsOverItsCellAsTheGridScrolls)
{
    frmVQ54& w = keyedEntry(kMisc);
    k::click(w.kqeAmount);
    k::type(QStringLiteral("5000"));
    k::click(w.msfgVQ->viewport(), cellRect(w, 1, 1).center());
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    QWidget* form = w.kqeFloat->parentWidget();
    const auto editorOverCell = [&] {
        const QRect cell = w.msfgVQ->currentCellRect(*form);
        EXPECT_FALSE(cell.isEmpty()) << "the current cell is in sight";
        EXPECT_EQ(w.kqeFloat->geometry().topLeft(), cell.topLeft());
        EXPECT_EQ(w.kqeFloat->geometry().bottom(), cell.bottom());
        EXPECT_LE(w.kqeFloat->geometry().right(), cell.right());
        EXPECT_TRUE(w.msfgVQ->viewport()->rect().contains(
            cellRect(w, grid(w).Row(), grid(w).Col()).adjusted(0, 0, -1, -1)));
    };
    editorOverCell();
    k::type(QStringLiteral("SERV"));
    // Tab through Description, Account and Account Description to Amount, off to the right.
    for (int col = 2; col <= 5; ++col) {
        k::press(Qt::Key_Tab);
        ASSERT_EQ(grid(w).Col(), col);
        ASSERT_TRUE(w.kqeFloat->isVisible()) << col;
        editorOverCell();
    }
    EXPECT_EQ(w.kqeFloat->text(), "0.00");
    k::type(QStringLiteral("2000"));
    EXPECT_EQ(w.kqeFloat->text(), "2000");
    k::press(Qt::Key_Tab);
    EXPECT_EQ(grid(w).TextMatrix(1, 5), "2,000.00") << boxTitles().join(", ").toStdString();
    EXPECT_EQ(grid(w).Col(), 6);
    editorOverCell();
    const QRect amountCell(w.msfgVQ->viewport()->mapTo(form, cellRect(w, 1, 5).topLeft()), cellRect(w, 1, 5).size());
    EXPECT_FALSE(w.kqeFloat->geometry().intersects(amountCell))
        << "the committed amount is not hidden under the editor";
}

// Where Tab takes the clerk through a new entry: from the description down the header to the
// customer, then to the amount once a customer is typed (its validation puts the focus there),
// then on through the entry's own boxes in the window's order; Cancel and Exit come only after
// them.
TEST_F(ClerkKeysTest, TabFollowsTheLayoutOfEachTransactionType)
{
    const std::vector<QString> header = {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear",
                                         "cboPeriod",    "txtCustomer", "kqeAmount"};
    struct Case {
        int type;
        std::vector<QString> afterAmount;  // 250 typed into the amount
    };
    const Case cases[] = {
        {kReceipt, {"twbAdvCrDetails", "chkMode", "chkApply", "twbGo", "msfgVQ"}},
        {kPrepayment, {"cboApplyBy", "kqeTaxGroup", "twbApplyTo", "twbCancel", "twbExit"}},
        {kUnappliedCash, {"twbSave", "twbCancel", "twbExit"}},
        {kMisc, {"kqeInvoiceNum", "kqeTaxGroup", "twbTaxGroup", "twbDocTax", "twbAcctTax", "msfgVQ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmVQ54& w = newEntry("SAMINC", c.type);
        k::showActive(w);
        k::click(w.txtEntDesc);
        std::vector<QString> expected = header;
        expected.insert(expected.end(), c.afterAmount.begin(), c.afterAmount.end());
        const std::vector<QString> walk =
            k::tabWalkTyping(expected, {{"txtCustomer", "1120"}, {"kqeAmount", "250"}});
        EXPECT_EQ(QStringList(walk.begin(), walk.end()), QStringList(expected.begin(), expected.end()));
        closeWindow();
    }
}

// The Transaction menu's shortcuts change the type while the focus is in a text box.
TEST_F(ClerkKeysTest, TransactionShortcutsWorkFromATextBox)
{
    frmVQ54& w = keyedEntry(kReceipt);
    const std::pair<Qt::Key, int> shortcuts[] = {
        {Qt::Key_U, kUnappliedCash}, {Qt::Key_M, kMisc}, {Qt::Key_P, kPrepayment}, {Qt::Key_R, kReceipt}};
    // The keyed customer is given up at the first change; the others find nothing keyed.
    messageBoxes().answerNext(ui::Answer::Yes);
    for (const auto& [key, type] : shortcuts) {
        k::click(w.txtEntDesc);
        ASSERT_EQ(k::focusedName(), "txtEntDesc");
        k::press(key, Qt::ControlModifier);
        EXPECT_EQ(w.cboTransType->currentIndex(), type) << char(key);
    }
    EXPECT_EQ(shownBoxes(), "Cancel Current Receipt: The current receipt has not been saved.\r\n"
                            "Do you want to cancel the current receipt?");
}

// A date box left by Tab with a date that does not exist says so and lets the focus go; the
// batch date box shows the batch's date again.
TEST_F(ClerkKeysTest, AnImpossibleDateIsRefusedWithAMessageAndTheFocusMovesOn)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    k::showActive(w);
    const QString batchDate = w.kqeBaDate->text();
    for (controls::EditBox* box : {w.kqeEnDate, w.kqeBaDate}) {
        for (const char* impossible : {"02/31/2026", "31/02/2026"}) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + impossible);
            messageBoxes().clear();
            const QString period = w.cboPeriod->currentText();
            k::click(box);
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::type(QString::fromLatin1(impossible));
            k::press(Qt::Key_Tab);
            EXPECT_EQ(boxTitles(), QStringList({"Invalid Entry"}));
            EXPECT_NE(k::focusedName(), box->objectName());
            EXPECT_EQ(w.cboPeriod->currentText(), period);
        }
    }
    EXPECT_EQ(w.kqeBaDate->text(), batchDate);
}

}  // namespace
}  // namespace vq::test

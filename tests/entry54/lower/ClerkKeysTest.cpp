// The 5.4 entry window under the clerk's own keys and clicks, sent to the focused widget of the
// shown, active window: amounts typed into the Receipt Amount box however it was entered, the
// Misc. Receipt grid's editor over its cell while the grid scrolls, the Tab order of each
// transaction type and the Transaction menu's shortcuts from a text box.

#include "LowerFixture.h"
#include "support/ClerkGridKeys.h"
#include "support/ClerkKeys.h"
#include "support/GridCellMarks.h"
#include "support/TabWalk.h"

#include "dialogs/frmAcctTaxes.h"
#include "dialogs/frmAdvCredit.h"

#include <QScrollBar>
#include <QStatusBar>

namespace vq::test {
namespace {

namespace k = keys;

class ClerkKeysTest : public LowerTest {
protected:
    // A new entry of `type`, shown and active, with customer 1120 typed and the box left by Tab.
    frmVQ54& keyedEntry(int type, const QString& customer = QStringLiteral("1120"))
    {
        frmVQ54& w = newEntry("SAMINC", type);
        k::showActive(w);
        k::click(w.txtCustomer);
        k::type(customer);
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
// then on through every input of the entry in the window's layout order (the document selection
// row included; a Misc. Receipt's distribution line cell by cell) to Cancel and Exit; Shift+Tab
// from Exit walks the same way back to the amount, the grid one stop (left for Exit, it starts
// again on its first cell).
TEST_F(ClerkKeysTest, TabWalksEveryInputOfEachTransactionTypeInLayoutOrder)
{
    const QStringList header = {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear", "cboPeriod", "txtCustomer", "kqeAmount"};
    struct Case {
        int type;
        QStringList afterAmount;  // 250 typed into the amount, to Exit
        QStringList back;         // from Exit back to the amount
    };
    const QStringList miscLine = {"msfgVQ 1,0",   "kqeFloat 1,1", "kqeFloat 1,2", "kqeFloat 1,3",
                                  "kqeFloat 1,4", "kqeFloat 1,5", "kqeFloat 1,6"};
    const Case cases[] = {
        {kReceipt,
         {"twbAdvCrDetails", "chkMode", "chkApply", "cboDocType", "cboOrderBy", "kqeOrderByInfo", "twbOrderByInfo",
          "twbGo", "msfgVQ 1,0", "twbCancel", "twbExit"},
         {"twbCancel", "msfgVQ 1,0", "twbGo", "twbOrderByInfo", "kqeOrderByInfo", "cboOrderBy", "cboDocType", "chkApply",
          "chkMode", "twbAdvCrDetails", "kqeAmount"}},
        {kPrepayment,
         {"cboApplyBy", "kqeTaxGroup", "twbApplyTo", "twbCancel", "twbExit"},
         {"twbCancel", "twbApplyTo", "kqeTaxGroup", "cboApplyBy", "kqeAmount"}},
        {kUnappliedCash, {"twbSave", "twbCancel", "twbExit"}, {"twbCancel", "twbSave", "kqeAmount"}},
        {kMisc,
         QStringList{"kqeInvoiceNum", "kqeTaxGroup", "twbTaxGroup", "twbDocTax", "twbAcctTax"} + miscLine +
             QStringList{"twbCancel", "twbExit"},
         {"twbCancel", "msfgVQ 1,0", "twbAcctTax", "twbDocTax", "twbTaxGroup", "kqeTaxGroup", "kqeInvoiceNum", "kqeAmount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        frmVQ54& w = newEntry("SAMINC", c.type);
        k::showActive(w);
        k::click(w.txtEntDesc);
        const QStringList expected = header + c.afterAmount;
        EXPECT_EQ(k::walkStops(*w.msfgVQ, expected, false, {{"txtCustomer", "1120"}, {"kqeAmount", "250"}}), expected);
        EXPECT_EQ(k::walkStops(*w.msfgVQ, c.back, true), c.back);
        closeWindow();
    }
}

// Tab into the searched documents shows the grid's first cell (the Apply cell); Tab leaves the
// grid as it stands, however often it is pressed; Shift+Tab from Save comes back to the cell the
// grid was left on, shown.
TEST_F(ClerkKeysTest, TabEntersTheDocumentGridOnItsFirstCellAndLeavesItAsItStands)
{
    frmVQ54& w = keyedEntry(kReceipt);
    k::type(QStringLiteral("3000"));
    k::click(w.twbGo);
    ASSERT_GT(grid(w).Rows(), 3);
    ASSERT_TRUE(k::tabTo(w.msfgVQ, 8));
    const auto expectCellShown = [&](int row, int col) {
        EXPECT_EQ(k::focusedName(), "msfgVQ");
        EXPECT_EQ(grid(w).Row(), row);
        EXPECT_EQ(grid(w).Col(), col);
        EXPECT_FALSE(w.msfgVQ->currentCellRect(*w.msfgVQ->parentWidget()).isEmpty()) << "the current cell is in sight";
    };
    expectCellShown(1, 0);
    const int scrolled = w.msfgVQ->horizontalScrollBar()->value();
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "twbCancel");
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    expectCellShown(1, 0);
    // Down to a document nothing else pays; Enter applies it; Save comes on; Shift+Tab from Save
    // comes back to its Apply cell.
    int row = 1;
    while (row < grid(w).Rows() - 1 && !grid(w).TextMatrix(row, 0).isEmpty()) {
        k::press(Qt::Key_Down);
        ++row;
    }
    ASSERT_EQ(grid(w).Row(), row);
    k::press(Qt::Key_Return);
    ASSERT_EQ(grid(w).TextMatrix(row, 0), "Yes");
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "twbSave");
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    expectCellShown(row, 0);
    for (int i = 0; i < 3; ++i) {
        k::press(Qt::Key_Tab);
        EXPECT_EQ(k::focusedName(), "twbSave");
        EXPECT_EQ(w.msfgVQ->horizontalScrollBar()->value(), scrolled) << "Tab never scrolls the grid sideways";
        k::press(Qt::Key_Backtab, Qt::ShiftModifier);
        expectCellShown(row, 0);
    }
}

// The editor over an applied document's Applied Amount cell: Tab goes on to its Discount Taken
// cell, then out of the grid with both amounts committed; Shift+Tab brings the editor back over
// the cell it was left on.
TEST_F(ClerkKeysTest, TabInTheCellEditorGoesOnToTheNextAmountThenOutOfTheGrid)
{
    constexpr int appliedAmount = 5, discountTaken = 7;
    frmVQ54& w = keyedEntry(kReceipt);
    k::type(QStringLiteral("3000"));
    k::click(w.chkApply);
    k::click(w.twbGo);
    ASSERT_EQ(grid(w).TextMatrix(2, 0), "Yes");
    k::click(w.msfgVQ->viewport(), cellRect(w, 2, appliedAmount).center());
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    k::type(QStringLiteral("1000"));
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_EQ(grid(w).Col(), discountTaken);
    EXPECT_EQ(grid(w).TextMatrix(2, appliedAmount), "1,000.00");
    k::type(QStringLiteral("0"));
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "twbSave");
    EXPECT_FALSE(w.kqeFloat->isVisible());
    EXPECT_EQ(grid(w).TextMatrix(2, discountTaken), "0.00");
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_TRUE(w.kqeFloat->isVisible());
    EXPECT_EQ(grid(w).Col(), discountTaken);
    EXPECT_EQ(w.kqeFloat->text(), "0.00");
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

// A document applied by a double-click on its Apply cell, the grid entered by Tab first or by the
// double-click itself: Tab goes on to Save, and Shift+Tab from Save comes back to that Apply cell,
// marked and in view.
TEST_F(ClerkKeysTest, ShiftTabFromSaveShowsTheApplyCellADoubleClickApplied)
{
    for (const bool tabbedInFirst : {false, true}) {
        SCOPED_TRACE(tabbedInFirst ? "grid entered by Tab" : "grid entered by the double-click");
        frmVQ54& w = keyedEntry(kReceipt);
        k::type(QStringLiteral("500"));
        k::click(w.twbGo);
        int row = 1;
        while (row < grid(w).Rows() - 1 && grid(w).TextMatrix(row, 0) != "No") ++row;
        ASSERT_EQ(grid(w).TextMatrix(row, 0), "No");
        if (tabbedInFirst) {
            ASSERT_TRUE(k::tabTo(w.msfgVQ, 8));
        }
        k::doubleClickCell(*w.msfgVQ, row, 0);
        ASSERT_EQ(grid(w).TextMatrix(row, 0), "Yes");
        EXPECT_EQ(grid(w).TextMatrix(row, 5), "500.00");
        k::press(Qt::Key_Tab);
        ASSERT_EQ(k::focusedName(), "twbSave");
        k::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(k::focusedName(), "msfgVQ");
        EXPECT_EQ(grid(w).Row(), row);
        EXPECT_EQ(grid(w).Col(), 0);
        EXPECT_FALSE(k::currentCellInView(*w.msfgVQ).isEmpty()) << "the Apply cell lies in the grid's visible area";
        EXPECT_TRUE(k::currentCellMarked(*w.msfgVQ)) << "the Apply cell is marked";
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        closeWindow();
    }
}

// A Misc. Receipt: Tab walks the distribution line cell by cell, then leaves the grid; Shift+Tab
// from Save comes back to the cell the grid was left on, shown.
TEST_F(ClerkKeysTest, ShiftTabFromSaveInAMiscReceiptShowsWhereTheFocusIs)
{
    frmVQ54& w = keyedEntry(kMisc);
    k::click(w.kqeAmount);
    k::type(QStringLiteral("100.00"));  // a line of 100.00: an export customer pays no tax
    ASSERT_TRUE(k::tabTo(w.msfgVQ, 8));
    EXPECT_EQ(grid(w).Row(), 1);
    EXPECT_EQ(grid(w).Col(), 0);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_EQ(grid(w).Col(), 1);
    k::type(QStringLiteral("CONSLT"));
    for (int col = 2; col <= 5; ++col) k::press(Qt::Key_Tab);
    ASSERT_EQ(grid(w).Col(), 5);
    k::type(QStringLiteral("100"));
    k::press(Qt::Key_Tab);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "twbSave") << shownBoxes();
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* focus = k::focused();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    EXPECT_TRUE(focus == w.kqeFloat || focus == w.msfgVQ) << focus->objectName().toStdString();
    EXPECT_EQ(grid(w).Row(), 1);
    EXPECT_FALSE(w.msfgVQ->currentCellRect(*w.msfgVQ->parentWidget()).isEmpty());
    EXPECT_EQ(grid(w).TextMatrix(1, 5), "100.00");
}

// The same, the way the clerk reached it on a desktop: no customer, the Payer and the amount
// clicked, the line's first cell clicked, the Account cell's text replaced, the grid scrolled to
// its last column. After Shift+Tab from Save the Reference cell's editor is shown over its cell,
// and what is typed goes into it.
TEST_F(ClerkKeysTest, ShiftTabFromSaveShowsTheReferenceEditorAfterAClickedLine)
{
    frmVQ54& w = newEntry("SAMLTD", kMisc);
    k::showActive(w);
    k::click(w.txtPayer);
    k::type(QStringLiteral("Walk-in"));
    k::click(w.kqeAmount);
    k::press(Qt::Key_A, Qt::ControlModifier);
    k::type(QStringLiteral("60"));
    k::press(Qt::Key_Tab);
    k::click(w.msfgVQ->viewport(), cellRect(w, 1, 1).center());
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    k::type(QStringLiteral("CONSLT"));
    k::press(Qt::Key_Tab);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(grid(w).Col(), 3);
    k::press(Qt::Key_A, Qt::ControlModifier);
    k::type(QStringLiteral("4100"));
    k::press(Qt::Key_Tab);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(grid(w).Col(), 5);
    k::type(QStringLiteral("60"));
    k::press(Qt::Key_Tab);
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "twbSave") << shownBoxes();
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_EQ(grid(w).Row(), 1);
    EXPECT_EQ(grid(w).Col(), grid(w).Cols() - 1);
    const QRect cell = w.msfgVQ->currentCellRect(*w.kqeFloat->parentWidget());
    EXPECT_FALSE(cell.isEmpty()) << "the Reference cell is scrolled into view";
    EXPECT_TRUE(w.kqeFloat->isVisible());
    EXPECT_EQ(w.kqeFloat->geometry().intersected(cell), w.kqeFloat->geometry()) << "the editor lies over its cell";
    k::type(QStringLiteral("x"));
    EXPECT_EQ(grid(w).TextMatrix(1, grid(w).Cols() - 1), "x");
    EXPECT_EQ(grid(w).TextMatrix(1, 3), "4100");
    EXPECT_EQ(grid(w).TextMatrix(1, 5), "60.00");
}



// F5 in the Tax Group box of a Misc. Receipt and in the Apply To box of a Prepayment opens the
// box's finder, as the finder button beside it does.
TEST_F(ClerkKeysTest, F5InTheTaxGroupAndApplyToBoxesOpensTheirFinders)
{
    for (const int type : {kMisc, kPrepayment}) {
        SCOPED_TRACE(type);
        frmVQ54& w = keyedEntry(type);
        k::click(w.kqeTaxGroup);
        ASSERT_EQ(k::focusedName(), "kqeTaxGroup");
        const auto shownBefore = ui::modalLog().size();
        lookupPicks(1);
        k::press(Qt::Key_F5);
        EXPECT_EQ(ui::modalLog().size(), shownBefore + 1) << "a finder was shown";
        EXPECT_FALSE(w.kqeTaxGroup->text().trimmed().isEmpty()) << "its pick is in the box";
        closeWindow();
    }
}

// Escape closes the Account/Tax and Document Taxes dialogs opened from the window over a keyed
// distribution line, wherever the focus stands in them (a box, a button, the tax grid), as it
// closes Customer Details.
TEST_F(ClerkKeysTest, EscapeClosesTheTaxDialogsWhereverTheFocusStands)
{
    frmVQ54& w = keyedEntry(kMisc);
    k::click(w.kqeAmount);
    k::type(QStringLiteral("107.25"));
    ASSERT_TRUE(k::tabTo(w.msfgVQ, 8));
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    k::type(QStringLiteral("CONSLT"));
    for (int col = 2; col <= 5; ++col) k::press(Qt::Key_Tab);
    k::type(QStringLiteral("100"));
    k::press(Qt::Key_Tab);
    k::click(w.kqeTaxGroup);
    lookupPicks(1);
    k::press(Qt::Key_F5);
    k::showActive(w);  // the desktop gives the window back its activation
    ASSERT_FALSE(w.kqeTaxGroup->text().trimmed().isEmpty());
    for (controls::ArrowButton* button : {w.twbAcctTax, w.twbDocTax}) {
        QStringList stops, stayed;
        for (int tabs = 0; tabs < 14; ++tabs) {
            ui::queueModalScript([&, tabs](QWidget& dialog) {
                k::showActive(dialog);
                for (int i = 0; i < tabs; ++i) k::press(Qt::Key_Tab);
                const QString stop = k::focusedName();
                stops << stop;
                k::press(Qt::Key_Escape);
                if (!dialog.isVisible()) return;
                stayed << stop;
                dialog.hide();
            });
            ASSERT_TRUE(k::tabTo(button)) << button->objectName().toStdString();
            k::press(Qt::Key_Space);
            k::showActive(w);
        }
        stops.removeDuplicates();
        EXPECT_GE(stops.size(), 3) << stops.join(' ').toStdString();
        EXPECT_TRUE(stayed.isEmpty()) << button->objectName().toStdString() << " stayed open at "
                                      << stayed.join(' ').toStdString();
    }
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

// The amount boxes of the dialogs the window opens: "1o0" typed into the Account/Tax amount or an
// advance credit's Claim Amount is never taken as 10.00. Tab does not leave the box, the window's
// status line says why; a claim cell left by a click keeps the amount it held.
TEST_F(ClerkKeysTest, TheDialogsDoNotTakeAnAmountTheirBoxCouldNotReadWhole)
{
    const auto status = [](frmVQ54& w) { return w.statusBar()->currentMessage().toStdString(); };
    const QString notWhole = QStringLiteral("is not the whole amount typed");
    {
        SCOPED_TRACE("Account/Tax");
        frmVQ54& w = keyedEntry(kMisc);
        k::click(w.kqeAmount);
        k::type(QStringLiteral("100"));
        ui::queueModalScript([&](QWidget& dialog) {
            auto& d = static_cast<dialogs::frmAcctTaxes&>(dialog);
            k::showActive(d);
            k::click(d.twbNew);
            k::click(d.kqeAmount);
            k::type(QStringLiteral("1o0"));
            k::press(Qt::Key_Tab);
            EXPECT_EQ(k::focusedName(), "kqeAmount");
            EXPECT_TRUE(w.statusBar()->currentMessage().contains(notWhole)) << status(w);
            k::click(d.kqeDescription);
            EXPECT_EQ(k::focusedName(), "kqeAmount") << "a click does not leave it either";
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::press(Qt::Key_Backspace);
            k::type(QStringLiteral("25"));
            k::press(Qt::Key_Tab);
            EXPECT_NE(k::focusedName(), "kqeAmount") << "corrected, it is left";
            d.hide();
        });
        k::click(w.twbAcctTax);
        closeWindow();
    }
    {
        SCOPED_TRACE("Advance Credit");
        constexpr int description = 2, claimAmount = 3;
        frmVQ54& w = keyedEntry(kReceipt, QStringLiteral("1110"));  // holds credit note CN000001
        k::type(QStringLiteral("500"));
        ui::queueModalScript([&](QWidget& dialog) {
            auto& d = static_cast<dialogs::frmAdvCredit&>(dialog);
            k::showActive(d);
            controls::FlexGridModel& claims = d.flgAdvCredit->grid();
            ASSERT_EQ(k::focusedName(), "kqeFloat");
            k::type(QStringLiteral("CN000001"));
            for (int col = 1; col <= claimAmount; ++col) k::press(Qt::Key_Tab);
            ASSERT_EQ(claims.Col(), claimAmount);
            k::type(QStringLiteral("1o0"));
            k::press(Qt::Key_Tab);
            EXPECT_EQ(k::focusedName(), "kqeFloat");
            EXPECT_EQ(claims.Col(), claimAmount) << "Tab does not leave the amount";
            EXPECT_TRUE(w.statusBar()->currentMessage().contains(notWhole)) << status(w);
            const QModelIndex cell = d.flgAdvCredit->model()->index(0, description);
            k::click(d.flgAdvCredit->viewport(), d.flgAdvCredit->visualRect(cell).center());
            EXPECT_EQ(claims.TextMatrix(1, claimAmount), "") << "the cell keeps what it held";
            EXPECT_NE(d.lblAdvCreditTotal->text(), "10.00");
            k::press(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            d.hide();
        });
        k::click(w.twbAdvCrDetails);
        // The amount was never taken: the claim of nothing leaves with the dialog.
        EXPECT_TRUE(w.entry().advanceCredits.empty());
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

namespace vq::test {
namespace {

// Customer Amount: a customer who pays in US dollars in a Canadian-dollar batch sees the receipt
// amount in US dollars (converted at the entry's rate, as Save stores it), with its currency; a
// customer in the batch's currency sees the box empty and greyed, no amount that looks like a box
// to fill.
TEST_F(ClerkKeysTest, CustomerAmountShowsTheAmountInTheCustomersCurrencyOrIsGreyed)
{
    frmVQ54& w = newEntry("SAMLTD", kReceipt);
    k::showActive(w);
    ASSERT_EQ(w.currentBatch().Currency, "CAD");
    EXPECT_FALSE(w.lblCustAmt->isEnabled()) << "no customer yet";
    EXPECT_EQ(w.lblCustAmt->text(), "");
    k::click(w.txtCustomer);
    k::type(QStringLiteral("1200"));
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "kqeAmount");
    k::type(QStringLiteral("1400"));
    k::press(Qt::Key_Tab);
    const Decimal rate = w.entry().customer.sngExchangeRate;
    ASSERT_GT(rate, Decimal(0));
    EXPECT_TRUE(shown(w.lblCustAmt));
    EXPECT_TRUE(w.lblCustAmt->isEnabled());
    EXPECT_EQ(w.lblCustAmt->text(), core::Format_Decimals(Decimal(1400).divide(rate, 2, Rounding::HalfAwayFromZero), 2));
    EXPECT_NE(w.lblCustAmt->text(), "1,400.00");
    EXPECT_EQ(w.lblAmtCurr[3]->text(), " USD");

    // Another customer, in the batch's currency (the receipt given up first).
    messageBoxes().answerNext(ui::Answer::Yes);
    k::click(w.txtCustomer);
    k::press(Qt::Key_A, Qt::ControlModifier);
    k::type(QStringLiteral("1120"));
    k::press(Qt::Key_Tab);
    ASSERT_EQ(w.entry().customer.strCustCurrency, "CAD");
    k::type(QStringLiteral("250"));
    k::press(Qt::Key_Tab);
    EXPECT_FALSE(w.lblCustAmt->isEnabled());
    EXPECT_FALSE(w.lblCustAmount->isEnabled());
    EXPECT_EQ(w.lblCustAmt->text(), "");
}

// The starting value of the document search takes the kind of value its order asks for: a
// document, PO or order number as typed (letters too), a date for the two date orders, an amount
// for the balance; a key the kind refuses is left out. F5 in it opens its order's finder, whose
// pick it takes. The order is chosen in its list by the keyboard.
TEST_F(ClerkKeysTest, TheStartingValueTakesTheKindOfValueItsOrderAsksFor)
{
    struct Case {
        int order;
        const char* typed;
        const char* holds;
    };
    const Case cases[] = {
        {0, "in001044", "IN001044"}, {1, "PO-77a", "PO-77A"},       {2, "03/16/2026", "03/16/2026"},
        {3, "ord 12#", "ORD 12#"},    {4, "2026-03-16#", "2026-03-16"}, {5, "1500.5x", "1500.5"},
    };
    frmVQ54& w = keyedEntry(kReceipt);
    k::type(QStringLiteral("3000"));
    if (!w.chkMode->isChecked()) k::click(w.chkMode);
    ASSERT_TRUE(w.chkMode->isChecked());
    ASSERT_TRUE(w.kqeOrderByInfo->isVisible());
    const auto chooseOrder = [&](int order) {
        k::click(w.kqeOrderByInfo);
        k::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(k::focusedName(), "cboOrderBy");
        k::press(Qt::Key_Home);
        for (int i = 0; i < order; ++i) k::press(Qt::Key_Down);
        ASSERT_EQ(w.cboOrderBy->currentIndex(), order);
        k::press(Qt::Key_Tab);
        ASSERT_EQ(k::focusedName(), "kqeOrderByInfo");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        chooseOrder(c.order);
        k::press(Qt::Key_A, Qt::ControlModifier);
        k::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.kqeOrderByInfo->text(), c.holds);
    }
    for (const int order : {0, 5}) {
        SCOPED_TRACE(order);
        k::showActive(w);  // the desktop gives the window back its activation after a finder
        chooseOrder(order);
        const auto shownBefore = ui::modalLog().size();
        auto picked = std::make_shared<QString>();
        lookupPicks(1, picked);
        k::press(Qt::Key_F5);
        EXPECT_EQ(ui::modalLog().size(), shownBefore + 1) << "the order's finder was shown";
        EXPECT_FALSE(picked->isEmpty());
        EXPECT_FALSE(w.kqeOrderByInfo->text().trimmed().isEmpty()) << "its pick is in the box";
    }
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
}

// The first line of a Misc. Receipt shows its number as soon as the grid is entered, by Tab onto
// its Line Number cell or by a click on another of its cells.
TEST_F(ClerkKeysTest, TheFirstMiscLineShowsItsNumberAtOnce)
{
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicked" : "tabbed");
        frmVQ54& w = keyedEntry(kMisc);
        k::click(w.kqeAmount);
        k::type(QStringLiteral("100"));
        if (byClick) k::click(w.msfgVQ->viewport(), cellRect(w, 1, 2).center());
        else ASSERT_TRUE(k::tabTo(w.msfgVQ, 8));
        EXPECT_EQ(grid(w).TextMatrix(1, 0), "1");
        closeWindow();
    }
}

}  // namespace
}  // namespace vq::test

// The entry window under the clerk's own keys and clicks, sent to the focused widget of the
// shown, active window: amounts typed into the Receipt Amount box however it was entered, the
// Tab order of each transaction type from the customer (or payer) box, and the Transaction
// menu's shortcuts from a text box.

#include "EntryFixture.h"
#include "support/ClerkGridKeys.h"
#include "support/ClerkKeys.h"
#include "support/GridCellMarks.h"
#include "support/LookupFinderPicks.h"
#include "support/TabWalk.h"

#include "platform/ui/Modal.h"

#include <QScrollBar>
#include <QTest>
#include <memory>

namespace vq::test {
namespace {

namespace k = keys;
using entry::frmVQ;

class EntryClerkKeysTest : public EntryWindowTest {
protected:
    // A new entry of `type` in the demo's empty batch of OLDLTD, the window shown and active.
    void newKeyedEntry(int type)
    {
        signOn(QStringLiteral("OLDLTD"));
        openWindow();
        selectBatch(demoBatch(QStringLiteral("Receipts - new")));
        k::showActive(w());
        k::click(ui().twbEnNew);
        if (type != frmVQ::Receipt) w().Select_TransType(type);
    }
    // A new Receipt of customer 1150 for 100.00, its documents searched (Go clicked).
    void searchedReceipt()
    {
        newKeyedEntry(frmVQ::Receipt);
        k::click(ui().txtCustomer);
        k::type(QStringLiteral("1150"));
        k::press(Qt::Key_Tab);
        ASSERT_EQ(k::focusedName(), "kqeAmount");
        k::type(QStringLiteral("100"));
        k::click(ui().twbGo);
    }
    // The window closed and the session with it, for the next case on the same site.
    void closeWindow()
    {
        delete window.data();
        settle();
        core::vqSession->close();
        core::resetGlobals();
        messageBoxes().clear();
    }
};

TEST_F(EntryClerkKeysTest, AnAmountTypedIntoTheReceiptAmountBoxIsWhatItHolds)
{
    enum class Way { Click, Tab, FinderPick };
    for (const Way way : {Way::Click, Way::Tab, Way::FinderPick}) {
        for (const k::TypedAmount& typed : k::typedAmounts()) {
            SCOPED_TRACE(std::string(way == Way::Click ? "click" : way == Way::Tab ? "Tab" : "finder pick") + ", " +
                         typed.keys);
            newKeyedEntry(frmVQ::Receipt);
            if (way == Way::FinderPick) {
                finderPicks(QStringLiteral("1110"));
                k::click(ui().twbFind);
                k::showActive(w());  // the desktop gives the window back its activation
            } else {
                k::click(ui().txtCustomer);
                k::type(QStringLiteral("1110"));
                k::press(Qt::Key_Tab);
                k::click(ui().txtEntDesc);
                if (way == Way::Click) k::click(ui().kqeAmount);
                else ASSERT_TRUE(k::tabTo(ui().kqeAmount));
            }
            ASSERT_EQ(k::focusedName(), "kqeAmount");
            EXPECT_EQ(ui().kqeAmount->text(), "0.00");
            k::type(QString::fromLatin1(typed.keys));
            EXPECT_EQ(ui().kqeAmount->text(), typed.holds);
            closeWindow();
        }
    }
}

// Where Tab takes the clerk through a new entry: from the description down the header to the
// customer (or a Misc. Receipt's payer), the amount and on through every input of the entry in
// the window's layout order (the document grid on its first cell, a Misc. Receipt's line cell by
// cell) to Cancel and Exit. Shift+Tab from Exit walks back to the description through every
// input, the customer's name and buttons too (the customer's validation took Tab past them to
// the amount); the grid, left for Exit, starts again on its first cell.
TEST_F(EntryClerkKeysTest, TabWalksEveryInputOfEachTransactionTypeInLayoutOrder)
{
    const QStringList header = {"cboTransType", "kqeEnDate", "twbEnDate", "cboYear", "cboPeriod"};
    const QStringList amount = {"kqeAmount", "cboPayType", "txtReceiptNum"};
    const QStringList headerBack = {"cboPeriod", "cboYear", "twbEnDate", "kqeEnDate", "cboTransType", "txtEntDesc"};
    const QStringList customerBack = QStringList{"txtReceiptNum", "cboPayType", "kqeAmount", "txtCustomerName", "twbDetails",
                                                 "twbFind", "txtCustomer"} +
                                     headerBack;
    struct Case {
        int type;
        QStringList walk;  // from the entry's description to Exit
        QStringList back;  // from Exit back to the description
    };
    const Case cases[] = {
        {frmVQ::Receipt, header + QStringList{"txtCustomer"} + amount + QStringList{"twbGo", "msfgVQ 1,0", "twbCancel", "twbExit"},
         QStringList{"twbCancel", "msfgVQ 1,0", "twbGo"} + customerBack},
        {frmVQ::Prepayment,
         header + QStringList{"txtCustomer"} + amount + QStringList{"txtPrePay", "msfgVQ 1,0", "twbCancel", "twbExit"},
         QStringList{"twbCancel", "msfgVQ 1,0", "txtPrePay"} + customerBack},
        {frmVQ::UnappliedCash, header + QStringList{"txtCustomer"} + amount + QStringList{"twbSave", "twbCancel", "twbExit"},
         QStringList{"twbCancel", "twbSave"} + customerBack},
        {frmVQ::MiscReceipt,
         header + QStringList{"txtPayer"} + amount +
             QStringList{"kqeFloat 1,0", "kqeFloat 1,1", "kqeFloat 1,2", "kqeFloat 1,3", "kqeFloat 1,4", "twbCancel", "twbExit"},
         QStringList{"twbCancel", "kqeFloat 1,0", "txtReceiptNum", "cboPayType", "kqeAmount", "txtPayer"} + headerBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        newKeyedEntry(c.type);
        k::click(ui().txtEntDesc);
        const QStringList walk = k::walkStops(
            *ui().msfgVQ, c.walk, false, {{"txtCustomer", "1110"}, {"txtPayer", "Walk-in customer"}, {"kqeAmount", "250"}});
        EXPECT_EQ(walk, c.walk);
        EXPECT_EQ(k::walkStops(*ui().msfgVQ, c.back, true), c.back);
        closeWindow();
    }
}

// Tab from Go into the listed documents shows the grid's first cell (the Apply cell); Tab leaves
// the grid as it stands, however often it is pressed, and never scrolls it sideways; Shift+Tab
// from Save comes back to the cell the grid was left on, shown; any other control ends the grid
// keyboard mode.
TEST_F(EntryClerkKeysTest, TabEntersTheDocumentGridOnItsFirstCellAndLeavesItAsItStands)
{
    searchedReceipt();
    if (HasFatalFailure()) return;
    controls::FlexGrid& table = *ui().msfgVQ;
    controls::FlexGridModel& grid = table.grid();
    ASSERT_GT(grid.Rows(), 2);
    const auto expectCellShown = [&](int row, int col) {
        EXPECT_EQ(k::stopName(table), QStringLiteral("msfgVQ %1,%2").arg(row).arg(col));
        EXPECT_FALSE(table.currentCellRect(*table.parentWidget()).isEmpty()) << "the current cell is in sight";
        EXPECT_TRUE(w().m_bolKeyPreview);
    };
    k::press(Qt::Key_Tab);
    expectCellShown(1, 0);
    const int scrolled = table.horizontalScrollBar()->value();
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "twbCancel");
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    expectCellShown(1, 0);
    k::press(Qt::Key_Return);
    ASSERT_EQ(grid.TextMatrix(1, 0), "Yes");
    for (int i = 0; i < 3; ++i) {
        k::press(Qt::Key_Tab);
        EXPECT_EQ(k::focusedName(), "twbSave");
        EXPECT_EQ(table.horizontalScrollBar()->value(), scrolled) << "Tab never scrolls the grid sideways";
        k::press(Qt::Key_Backtab, Qt::ShiftModifier);
        expectCellShown(1, 0);
    }
    k::click(ui().txtEntDesc);
    EXPECT_FALSE(w().m_bolKeyPreview);
    EXPECT_EQ(grid.Row(), 0);
}

// A document applied by a double-click on its Apply cell: Tab goes on to Save, and Shift+Tab from
// Save comes back to that Apply cell, marked and in view.
TEST_F(EntryClerkKeysTest, ShiftTabFromSaveShowsTheApplyCellADoubleClickApplied)
{
    searchedReceipt();
    if (HasFatalFailure()) return;
    controls::FlexGrid& table = *ui().msfgVQ;
    controls::FlexGridModel& grid = table.grid();
    ASSERT_GT(grid.Rows(), 1);
    ASSERT_NE(grid.TextMatrix(1, 0), "Yes");
    k::doubleClickCell(table, 1, 0);
    ASSERT_EQ(grid.TextMatrix(1, 0), "Yes");
    k::press(Qt::Key_Tab);
    ASSERT_EQ(k::focusedName(), "twbSave");
    k::press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(k::stopName(table), "msfgVQ 1,0");
    EXPECT_FALSE(k::currentCellInView(table).isEmpty()) << "the Apply cell lies in the grid's visible area";
    EXPECT_TRUE(k::currentCellMarked(table)) << "the Apply cell is marked";
}

// F5 in a prepayment's Apply To box lists the customer's documents in the finder; the pick goes
// into the box, and a finder closed without a pick leaves what the clerk typed.
TEST_F(EntryClerkKeysTest, F5InTheApplyToBoxOpensTheDocumentFinder)
{
    for (const int row : {1, 0}) {
        SCOPED_TRACE(row);
        newKeyedEntry(frmVQ::Prepayment);
        k::click(ui().txtCustomer);
        k::type(QStringLiteral("1110"));
        k::press(Qt::Key_Tab);
        ASSERT_EQ(k::focusedName(), "kqeAmount");
        k::type(QStringLiteral("250"));
        k::click(ui().txtPrePay);
        ASSERT_EQ(k::focusedName(), "txtPrePay");
        k::type(QStringLiteral("typed"));
        const auto shownBefore = ui::modalLog().size();
        const auto picked = std::make_shared<QString>();
        lookupPicks(row, picked);
        k::press(Qt::Key_F5);
        EXPECT_EQ(ui::modalLog().size(), shownBefore + 1) << "a finder was shown";
        EXPECT_EQ(ui().txtPrePay->text(), row ? picked->trimmed() : QStringLiteral("typed"));
        if (row) {
            EXPECT_FALSE(picked->trimmed().isEmpty());
        }
        EXPECT_TRUE(messageBoxes().shown.empty()) << messageBoxes().last().title.toStdString() << ": "
                                                   << messageBoxes().last().text.toStdString();
        closeWindow();
    }
}

// The Transaction menu's shortcuts change the type while the focus is in a text box.
TEST_F(EntryClerkKeysTest, TransactionShortcutsWorkFromATextBox)
{
    newKeyedEntry(frmVQ::Receipt);
    const std::pair<Qt::Key, int> shortcuts[] = {{Qt::Key_U, frmVQ::UnappliedCash},
                                                 {Qt::Key_M, frmVQ::MiscReceipt},
                                                 {Qt::Key_P, frmVQ::Prepayment},
                                                 {Qt::Key_R, frmVQ::Receipt}};
    for (const auto& [key, type] : shortcuts) {
        k::click(ui().txtEntDesc);
        ASSERT_EQ(k::focusedName(), "txtEntDesc");
        k::press(key, Qt::ControlModifier);
        EXPECT_EQ(ui().cboTransType->currentIndex(), type) << char(key);
    }
}

// A date box left by Tab with a date that does not exist says so and lets the focus go.
TEST_F(EntryClerkKeysTest, AnImpossibleDateIsRefusedWithAMessageAndTheFocusMovesOn)
{
    newKeyedEntry(frmVQ::Receipt);
    for (const char* impossible : {"02/31/2026", "31/02/2026"}) {
        SCOPED_TRACE(impossible);
        messageBoxes().clear();
        const QString period = ui().cboPeriod->currentText();
        k::click(ui().kqeEnDate);
        k::press(Qt::Key_A, Qt::ControlModifier);
        k::type(QString::fromLatin1(impossible));
        k::press(Qt::Key_Tab);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Entry")});
        EXPECT_NE(k::focusedName(), "kqeEnDate");
        EXPECT_EQ(ui().cboPeriod->currentText(), period);
    }
}

}  // namespace
}  // namespace vq::test

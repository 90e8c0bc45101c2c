// Typed amounts are never changed silently, in both entry windows: a key the Receipt Amount box
// refuses is told on the status line as it is typed ("$12" and " 12.3 " alike), and the box is
// not left with the amount it could not read whole, nor with text that is no amount by the one
// amount rule ("12,34": a comma only stands between groups of three digits), until the clerk
// corrects it (the focus stays, the status line says why).

#include "entryways/EntryWindows.h"

#include "platform/controls/EditBox.h"
#include "support/ClerkKeys.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGrid.h"

#include <QRegularExpression>
#include <QStatusBar>

namespace vq::test {

namespace {

namespace k = keys;

class TypedAmountsTest : public EntryWindowsTest {
protected:
    QString statusLine() { return w().statusBar()->currentMessage(); }
};

TEST_F(TypedAmountsTest, AnAmountTheBoxCouldNotReadIsNotTakenAndTheStatusLineSaysWhy)
{
    struct Case {
        const char* keys;
        const char* holds;         // what the box shows after the keys
        const char* firstRefusal;  // the status line after the first refused key (nullptr: none refused)
        const char* leaving;       // what the status line says when the box is not left
    };
    const Case cases[] = {
        {"1o0", "10", "\"o\" cannot be part of an amount.", "is not the whole amount typed"},
        // A currency sign or a blank, typed first over the amount the box held, or last: refused
        // alike, the rest typed over the old amount taking nothing refused out.
        {"$12", "12", "\"$\" cannot be part of an amount.", "is not the whole amount typed"},
        {" 12.3 ", "12.3", "\" \" cannot be part of an amount.", "is not the whole amount typed"},
        {"1.234,56", "1.23", "An amount has at most 2 decimals.", "is not the whole amount typed"},
        // Every key is taken, but a comma out of its place is never read as thousands.
        {"12,34", "12,34", nullptr, "\"12,34\" is not an amount: a comma only stands between groups of three digits"},
        {"1234,567", "1234,567", nullptr, "\"1234,567\" is not an amount"},
        // Beyond the 14 digits the ERP holds before the decimal point.
        {"100000000000000", "100000000000000", nullptr, "is more than the ERP holds (at most 14 digits"},
    };
    for (const WindowKind* wk : {&window54(), &window55(), &windowOlder()}) {
        open(*wk);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(wk->name) + ", " + c.keys);
            startNewEntry();
            typeCustomer(wk->customer);
            ASSERT_EQ(k::focusedName(), "kqeAmount");
            controls::EditBox& box = *w().entryRow().kqeAmount;
            const QString keys = QString::fromLatin1(c.keys);
            if (c.firstRefusal) {
                // Up to the first refused key: its reason is on the status line at once.
                const int firstBad = keys.indexOf(QRegularExpression(QStringLiteral("[^0-9.]|(?<=\\.\\d\\d)\\d")));
                k::type(keys.left(firstBad + 1));
                EXPECT_EQ(statusLine(), QString::fromLatin1(c.firstRefusal));
                k::type(keys.mid(firstBad + 1));
                // The keys typed after it leave the reason on the status line while the box is marked.
                EXPECT_EQ(statusLine(), QString::fromLatin1(c.firstRefusal));
            } else {
                k::type(keys);
            }
            EXPECT_EQ(box.text(), QString::fromLatin1(c.holds));
            // Tab does not leave the box, and nothing was taken.
            k::press(Qt::Key_Tab);
            EXPECT_EQ(k::focusedName(), "kqeAmount");
            EXPECT_TRUE(statusLine().contains(QString::fromLatin1(c.leaving))) << statusLine().toStdString();
            EXPECT_TRUE(w().entry().receiptAmount.isZero()) << w().entry().receiptAmount.toString().toStdString();
            EXPECT_FALSE(w().commands().twbSave->isEnabled());
            // A click elsewhere does not leave it either.
            k::click(w().entryRow().txtEntDesc);
            EXPECT_EQ(k::focusedName(), "kqeAmount");
            // Corrected (what the clerk typed taken out and typed again), it is taken.
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::press(Qt::Key_Backspace);
            k::type(QStringLiteral("1,234"));
            k::press(Qt::Key_Tab);
            EXPECT_NE(k::focusedName(), "kqeAmount");
            EXPECT_EQ(box.text(), "1,234.00");
            EXPECT_EQ(w().entry().receiptAmount.toString(), "1234");
            // The entry is given up for the next case.
            k::click(w().commands().twbCancel);
            takeBoxTitles();
        }
        close();
    }
}

// The same in the document grid's editor: a Misc. Receipt line's amount the editor could not read
// is not left by Tab and never becomes the line's amount; corrected, it is.
TEST_F(TypedAmountsTest, TheGridEditorDoesNotTakeAnAmountItCouldNotReadWhole)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const int amountCol = wk->is54 ? 5 : 2;
        startNewEntry();
        k::click(w().entryRow().txtEntDesc);
        k::press(Qt::Key_M, Qt::ControlModifier);
        ASSERT_EQ(w().transType(), entryparts::EntryWindow::MiscReceipt);
        k::click(w().entryRow().kqeAmount);
        k::type(QStringLiteral("100"));
        ASSERT_TRUE(k::tabTo(w().docs().kqeFloat));
        controls::FlexGridModel& lines = grid().grid();
        for (int i = 0; i < 6 && lines.Col() != amountCol; ++i) k::press(Qt::Key_Tab);
        ASSERT_EQ(lines.Col(), amountCol);
        const auto lineAmounts = [&] {
            QStringList amounts;
            for (const core::MiscLineRecord& line : w().entry().lines) amounts << line.Amount.toString();
            return amounts;
        };
        const std::pair<const char*, const char*> unread[] = {{"1o0", "is not the whole amount typed"},
                                                              {"12,34", "is not an amount"}};
        for (const auto& [typed, reason] : unread) {
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::press(Qt::Key_Backspace);
            k::type(QString::fromLatin1(typed));
            k::press(Qt::Key_Tab);
            EXPECT_EQ(k::focusedName(), "kqeFloat") << typed;
            EXPECT_EQ(lines.Col(), amountCol);
            EXPECT_TRUE(statusLine().contains(QString::fromLatin1(reason))) << statusLine().toStdString();
            for (const char* wrong : {"10", "1234"}) {
                EXPECT_NE(lines.TextMatrix(1, amountCol), QString::fromLatin1(wrong) + ".00");
                EXPECT_FALSE(lineAmounts().contains(QString::fromLatin1(wrong))) << lineAmounts().join(' ').toStdString();
            }
        }
        // Corrected, the amount is the line's.
        k::press(Qt::Key_A, Qt::ControlModifier);
        k::press(Qt::Key_Backspace);
        k::type(QStringLiteral("100"));
        k::press(Qt::Key_Tab);
        EXPECT_EQ(lines.TextMatrix(1, amountCol), "100.00");
        EXPECT_TRUE(lineAmounts().contains("100")) << lineAmounts().join(' ').toStdString();
        k::click(w().commands().twbCancel);
        takeBoxTitles();
        close();
    }
}

// The 5.4 window's Applied Amount editor over a document the receipt applies: a comma out of its
// place is refused there too, and the application keeps what it paid until the amount is corrected.
TEST_F(TypedAmountsTest, TheAppliedAmountEditorRefusesACommaOutOfItsPlace)
{
    open(window54());
    keyHeader();
    ASSERT_GT(applyDocuments(), 0);
    const receipts::ReceiptEntry& e = w().entry();
    // The first row Auto Apply applied.
    int row = 1;
    while (row < grid().grid().Rows() && !e.applicationAt(row)) ++row;
    ASSERT_TRUE(e.applicationAt(row));
    const Decimal paid = e.applicationAt(row)->Payment;
    constexpr int appliedCol = 5;
    clickCell(row, appliedCol);
    ASSERT_EQ(k::focusedName(), "kqeFloat");
    k::press(Qt::Key_A, Qt::ControlModifier);
    k::press(Qt::Key_Backspace);
    k::type(QStringLiteral("12,34"));
    k::press(Qt::Key_Tab);
    EXPECT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_TRUE(statusLine().contains(QStringLiteral("\"12,34\" is not an amount"))) << statusLine().toStdString();
    ASSERT_TRUE(e.applicationAt(row));
    EXPECT_EQ(e.applicationAt(row)->Payment, paid);
    // A click on another cell does not take it either.
    clickCell(row + 1, 0);
    EXPECT_EQ(k::focusedName(), "kqeFloat");
    EXPECT_EQ(e.applicationAt(row)->Payment, paid);
    k::press(Qt::Key_A, Qt::ControlModifier);
    k::press(Qt::Key_Backspace);
    k::type(QStringLiteral("12.34"));
    k::press(Qt::Key_Tab);
    ASSERT_TRUE(e.applicationAt(row));
    EXPECT_EQ(e.applicationAt(row)->Payment.toString(), "12.34");
    EXPECT_EQ(grid().grid().TextMatrix(row, appliedCol), "12.34");
}

}  // namespace
}  // namespace vq::test

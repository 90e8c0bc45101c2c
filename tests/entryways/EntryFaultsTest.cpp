// The seams between the states of the receipt being keyed, in both entry windows, through keys
// and clicks with the stored rows read back: Cancel, the one question before an entry is left or
// the program ends, the amount under applied documents, the discount the grid shows and the ERP
// stores, the amounts posted after taking a document back, advance credits, documents with
// nothing left, and the one state behind Save, File > Save and the status line.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/xapi/FilterText.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/ViewRecords.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace vq::test {

namespace {

// The grid columns of a listed document in each window.
struct Columns {
    int applied, discountTaken, net;
};
Columns columnsOf(const WindowKind& k) { return k.is54 ? Columns{5, 7, 9} : Columns{4, 6, 8}; }

}  // namespace

class EntryFaultsTest : public EntryWindowsTest {
protected:
    // The grid row that lists document `number`, or 0.
    int rowOf(const QString& number)
    {
        for (int r = 1; r < grid().grid().Rows(); ++r)
            if (grid().grid().TextMatrix(r, 2).trimmed() == number) return r;
        return 0;
    }
    // A new receipt of `customer` for `amount` with its documents listed (nothing applied).
    void listedReceipt(const QString& customer, const QString& amount)
    {
        startNewEntry();
        typeCustomer(customer);
        typeAmount(amount);
        keys::click(w().docs().twbGo);
        takeBoxTitles();
    }
    // The clerk clicks the cell, types over what its editor shows and leaves it with Tab.
    void typeIntoCell(int row, int col, const QString& text)
    {
        clickCell(row, col);
        ASSERT_EQ(keys::focusedName(), "kqeFloat") << "the cell's editor takes the keys";
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(text);
        keys::press(Qt::Key_Tab);
    }
    QString unappliedShown() { return w().entryRow().lblUnapplied->text(); }
    // A field of a stored entry header.
    QString storedHeader(const QString& batch, const QString& entry, const char* field)
    {
        return storedEntry(batch, entry, {QString::fromLatin1(field)}).value(0);
    }
    // The batch posted by someone else meanwhile (its entries can no longer be saved), or open again.
    void setBatchStatus(const QString& batch, int status)
    {
        auto session = site->open(kind->company);
        auto v = session->openView(QStringLiteral("AR0041"), QStringLiteral("AR"));
        v->browse(xapi::FilterText::condition("CNTBTCH", "=", batch), true);
        ASSERT_TRUE(v->fetch());
        v->put(QStringLiteral("BATCHSTAT"), status);
        v->update();
    }
};

// Fault 1: Yes to Cancel drops the receipt and shows the last remaining entry; nothing asks
// afterwards and nothing is stored, also when the receipt is left by the entry finder.
TEST_F(EntryFaultsTest, ACancelledReceiptIsGoneAndNothingAsksOrSavesItAfterwards)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const bool byFinder : {false, true}) {
            SCOPED_TRACE(testing::Message() << k->name << (byFinder ? ", entry finder" : ", Cancel"));
            open(*k);
            const QString batch = w().entry().batchNumber;
            const QStringList before = storedEntries(batch);
            const std::size_t exits = exitCalls().size();
            keyHeader();
            ASSERT_GT(applyDocuments(), 0);
            messageBoxes().answerNext(ui::Answer::Yes);
            if (byFinder) {
                finderPicks(QStringLiteral("1"));
                keys::click(w().entryRow().twbEnSearch);
            } else {
                keys::click(w().commands().twbCancel);
            }
            EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
            EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
            // What is shown is the saved entry, with its own applications only.
            EXPECT_EQ(w().entry().applicationCount(),
                      storedApplications(batch, w().entry().entryNumber).size());
            // A batch move and the end of the program ask nothing more and store nothing.
            controls::ArrowButton* next = w().batchRow().twbBaMove[2];
            keys::click(next->isEnabled() ? next : w().batchRow().twbBaMove[1]);
            keys::click(w().commands().twbExit);
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            EXPECT_EQ(exitCalls().size(), exits + 1);
            EXPECT_EQ(storedEntries(batch), before);
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

// Fault 2: a receipt with customer, amount and check number but nothing applied is asked about
// before another type empties it; the end of the program asks with a Cancel button, and Cancel
// (also what Escape gives) keeps the window and the entry; in the older window the batch arrows
// with documents applied ask "Cancel Current Receipt" first, and No keeps the receipt.
TEST_F(EntryFaultsTest, OneQuestionBeforeAKeyedReceiptIsEmptiedAndAWayBackAtTheEnd)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        keyHeader();
        keys::click(w().entryRow().txtReceiptNum);
        keys::type(QStringLiteral("CHK-1"));
        keys::press(Qt::Key_Tab);
        takeBoxTitles();

        // Ctrl+M asks; No keeps the receipt as keyed.
        keys::click(w().entryRow().txtEntDesc);
        messageBoxes().answerNext(ui::Answer::No);
        keys::press(Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
        EXPECT_EQ(w().transType(), entryparts::EntryWindow::Receipt);
        EXPECT_EQ(w().entryRow().kqeAmount->text(), k->amount);
        EXPECT_EQ(w().entryRow().txtReceiptNum->text(), "CHK-1");

        // Ctrl+X asks whether to save, with Cancel; Cancel keeps the window and the entry.
        const std::size_t exits = exitCalls().size();
        w().commands().twbExit->setFocus();
        messageBoxes().answerNext(ui::Answer::Cancel);
        keys::press(Qt::Key_X, Qt::ControlModifier);
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        const ui::MessageBoxRequest& asked = messageBoxes().shown.front();
        EXPECT_EQ(asked.title, "Warning - Unsaved Entry");
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(asked.cancelAnswer(), ui::Answer::Cancel) << "Escape and the close box give Cancel";
        takeBoxTitles();
        EXPECT_EQ(exitCalls().size(), exits);
        ASSERT_TRUE(windowOpen());
        EXPECT_EQ(w().entryRow().kqeAmount->text(), k->amount);
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);

        // With documents applied a batch arrow asks to cancel the receipt first; No keeps it.
        ASSERT_GT(applyDocuments(), 0);
        const int applied = w().entry().applicationCount();
        controls::ArrowButton* next = w().batchRow().twbBaMove[2];
        messageBoxes().answerNext(ui::Answer::No);
        keys::click(next->isEnabled() ? next : w().batchRow().twbBaMove[1]);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
        EXPECT_EQ(w().entry().batchNumber, batch);
        EXPECT_EQ(w().entry().applicationCount(), applied);
        EXPECT_TRUE(storedEntry(batch, w().entry().entryNumber, {"IDCUST"}).isEmpty());
        close();
    }
}

// Fault 3: the clerk is told when the amount drops below what is applied, Save refuses (never
// trims), and after Save the window shows what the ERP stored.
TEST_F(EntryFaultsTest, AnAmountBelowWhatIsAppliedIsToldAndNeverSavedTrimmed)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        listedReceipt(QStringLiteral("1150"), QStringLiteral("500.00"));
        int row = 1;
        while (row < grid().grid().Rows() && w().entry().applications.empty()) doubleClickCell(row++, 0);
        ASSERT_EQ(w().entry().applicationCount(), 1);
        takeBoxTitles();
        const QString entry = w().entry().entryNumber;
        const Decimal applied = w().entry().appliedTotal();

        typeAmount(QStringLiteral("100"));
        if (applied > Decimal(100)) {
            EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
            EXPECT_FALSE(w().commands().twbSave->isEnabled());
            EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());
            keys::click(w().commands().twbSave);
            EXPECT_TRUE(storedEntry(batch, entry, {"IDCUST"}).isEmpty());
            EXPECT_EQ(w().entry().appliedTotal(), applied) << "nothing is trimmed";
        }

        typeAmount(QStringLiteral("500"));
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        const QString stored = w().entry().entryNumber;
        EXPECT_EQ(storedHeader(batch, stored, "AMTRMIT"), "500.00");
        EXPECT_EQ(storedApplications(batch, stored).size(), 1);
        // The window shows the stored entry: its amount and what it left unapplied.
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(w().entryRow().kqeAmount->text(), "500.00");
        EXPECT_EQ(QString(unappliedShown()).remove(QLatin1Char(',')), storedHeader(batch, stored, "REMUNAPLTC"));
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Fault 4: a document paid off by a double click shows the discount it takes, and the ERP stores
// exactly the discount shown; a discount typed as 0.00 is stored as 0.00.
TEST_F(EntryFaultsTest, TheDiscountTheGridShowsIsTheDiscountStored)
{
    struct Case {
        const WindowKind* kind;
        const char* amount;
        const char* typedDiscount;  // "" when the discount is left as the double click shows it
        const char* shownDiscount;
        const char* stored;
    };
    const Case cases[] = {
        {&window54(), "326.31", "", "6.66", "IN001035|326.31|6.66"},
        {&window54(), "326.31", "0.00", "0.00", "IN001035|326.31|0.00"},
        {&windowOlder(), "746.16", "", "15.23", "IN001035|746.16|15.23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind->name << " " << c.typedDiscount);
        open(*c.kind);
        const QString batch = w().entry().batchNumber;
        const Columns col = columnsOf(*c.kind);
        listedReceipt(QStringLiteral("1150"), QString::fromLatin1(c.amount));
        const int row = rowOf(QStringLiteral("IN001035"));
        ASSERT_GT(row, 0);
        doubleClickCell(row, 0);
        if (*c.typedDiscount) typeIntoCell(row, col.discountTaken, QString::fromLatin1(c.typedDiscount));
        EXPECT_EQ(grid().grid().TextMatrix(row, col.discountTaken), c.shownDiscount);
        if (!*c.typedDiscount) {
            EXPECT_EQ(grid().grid().TextMatrix(row, col.net), "0.00");
        }
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(storedApplications(batch, w().entry().entryNumber), QStringList{QString::fromLatin1(c.stored)});
        expectStoredReceiptsConsistent(*site, c.kind->company);
        close();
    }
}

// A discount refused where it is typed is gone: the next click in the grid and the next Save
// neither bring it back nor tell it again, and the Save they give is not lost.
TEST_F(EntryFaultsTest, ARefusedDiscountIsNotTypedAgainByTheNextClickOrSave)
{
    open(window54());
    const QString batch = w().entry().batchNumber;
    const Columns col = columnsOf(window54());
    listedReceipt(QStringLiteral("1150"), QStringLiteral("326.31"));
    const int row = rowOf(QStringLiteral("IN001035"));
    ASSERT_GT(row, 0);
    doubleClickCell(row, 0);
    takeBoxTitles();
    typeIntoCell(row, col.discountTaken, QStringLiteral("25.00"));
    EXPECT_EQ(takeBoxTitles(), QStringList{"Warning - Discount Exceeded"});
    EXPECT_EQ(grid().grid().TextMatrix(row, col.discountTaken), "6.66");
    clickCell(row, col.applied);
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    EXPECT_EQ(grid().grid().TextMatrix(row, col.discountTaken), "6.66");
    clickSave();
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
    EXPECT_EQ(storedApplications(batch, w().entry().entryNumber), QStringList{"IN001035|326.31|6.66"});
    expectStoredReceiptsConsistent(*site, window54().company);
}

// Fault 5: after a document is taken back, the ERP gets the amounts the window shows.
TEST_F(EntryFaultsTest, TheAmountsShownAfterTakingADocumentBackAreTheAmountsPosted)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        const Columns col = columnsOf(*k);
        listedReceipt(QStringLiteral("1150"), QStringLiteral("500.00"));
        const int debit = rowOf(QStringLiteral("DN000004"));
        const int invoice = rowOf(QStringLiteral("IN001034"));
        ASSERT_GT(debit, 0);
        ASSERT_GT(invoice, 0);
        doubleClickCell(debit, 0);
        doubleClickCell(invoice, 0);
        doubleClickCell(debit, 0);  // taken back
        takeBoxTitles();
        ASSERT_EQ(w().entry().applicationCount(), 1);
        const QString shownApplied = grid().grid().TextMatrix(invoice, col.applied);
        const QString shownUnapplied = unappliedShown();
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        const QString entry = w().entry().entryNumber;
        const QStringList stored = storedApplications(batch, entry);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].section(QLatin1Char('|'), 0, 1), QStringLiteral("IN001034|") + QString(shownApplied).remove(QLatin1Char(',')));
        EXPECT_EQ(storedHeader(batch, entry, "REMUNAPLTC"), QString(shownUnapplied).remove(QLatin1Char(',')));
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Fault 6: claims are shown on their own; what can be applied is the receipt's amount, in the
// window as in the ERP, and the receipt saves.
TEST_F(EntryFaultsTest, AdvanceCreditsAreShownApartAndDoNotRaiseWhatCanBeApplied)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    startNewEntry();
    typeCustomer(QStringLiteral("1150"));
    typeAmount(QStringLiteral("500.00"));
    claimAdvanceCredit();
    EXPECT_EQ(w54.lblAdvCredit->text(), "150.00");
    EXPECT_EQ(unappliedShown(), "500.00");
    ASSERT_GT(applyDocuments(), 0);
    EXPECT_EQ(w().entry().appliedTotal() <= Decimal(500), true);
    clickSave();
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    const QString entry = w().entry().entryNumber;
    EXPECT_EQ(storedHeader(batch, entry, "AMTRMIT"), "500.00");
    expectStoredReceiptsConsistent(*site, window54().company);
}

// Fault 7: a document with nothing left is not applied, and the Applied Amount cell of a row that
// is not applied opens no editor.
TEST_F(EntryFaultsTest, ADocumentWithNothingLeftIsNotOfferedForApplying)
{
    open(window54());
    listedReceipt(QStringLiteral("1120"), QStringLiteral("1,000.00"));
    const int empty = rowOf(QStringLiteral("DN000002"));
    ASSERT_GT(empty, 0);
    doubleClickCell(empty, 0);
    EXPECT_NE(grid().grid().TextMatrix(empty, 0), "Yes");
    EXPECT_TRUE(w().entry().applications.empty());
    // Another row not applied: its Applied Amount cell takes no typing.
    const int other = empty == 1 ? 2 : 1;
    ASSERT_NE(grid().grid().TextMatrix(other, 0), "Yes");
    clickCell(other, columnsOf(window54()).applied);
    EXPECT_FALSE(w().docs().kqeFloat->isVisible());
    keys::type(QStringLiteral("25"));
    EXPECT_TRUE(w().entry().applications.empty());
    EXPECT_FALSE(w().commands().twbSave->isEnabled());
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

// Fault 8: one state drives Save, File > Save (Ctrl+S) and the status line.
TEST_F(EntryFaultsTest, SaveItsMenuAndTheStatusLineFollowOneState)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        keyHeader();
        ASSERT_GT(applyDocuments(), 0);
        // The amount typed again: Save, its menu item and Ctrl+S are on together.
        typeAmount(k->amount);
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        EXPECT_TRUE(w().menus().mnuFileSave->isEnabled());
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_FALSE(storedEntry(batch, w().entry().entryNumber, {"IDCUST"}).isEmpty());
        EXPECT_TRUE(w().statusBar()->currentMessage().contains(QStringLiteral("saved")));

        // The next receipt keyed: the saved one's message goes for what Save still waits for.
        startNewEntry();
        typeCustomer(k->customer);
        EXPECT_EQ(w().statusBar()->currentMessage(),
                  "The receipt amount must be greater than 0.00 before the entry can be saved.");
        EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());

        // A refused save shows no saved message either: the line says why the batch takes none.
        typeAmount(k->amount);
        ASSERT_GT(applyDocuments(), 0);
        setBatchStatus(batch, 3);
        clickSave();
        EXPECT_FALSE(takeBoxTitles().isEmpty());
        EXPECT_EQ(w().statusBar()->currentMessage(),
                  QStringLiteral("Batch %1 is posted: its receipts can be looked at and printed; nothing more is saved "
                                 "into it.")
                      .arg(batch));
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
        close();
    }
}

}  // namespace vq::test

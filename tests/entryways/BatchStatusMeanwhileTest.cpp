// Another workstation changes the batch a clerk keys into, in both windows and through keys and
// clicks: a batch set ready to post meanwhile takes the Save, and the receipt just saved is shown
// as stored and printed, whatever the batch list's setting, as are its other entries, also when
// the batch is typed again; a batch deleted meanwhile refuses the Save, is shown closed and never
// takes a later Save, whatever batch is made after it; New Entry in a batch posted meanwhile opens
// no receipt; Next from a waiting entry 1 reaches another clerk's entry 1; Print of an entry
// deleted meanwhile takes it off the screen; a refused claim's credit row shows the credit as the
// ERP now holds it; the end of the program still asks about a receipt a posted batch refused. The
// stored rows are read back each time.

#include "entryways/OtherClerk.h"

#include "dialogs/frmAdvCredit.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FlexGridModel.h"
#include "receipts/ListedDocument.h"
#include "support/FakePrinters.h"
#include "support/StoredReceiptChecks.h"
#include "support/TestEnvironment.h"
#include "platform/ui/Modal.h"

#include <QRegularExpression>
#include <QCheckBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

namespace vq::test {

class BatchStatusMeanwhileTest : public BatchHeaderTest {
protected:
    void SetUp() override
    {
        BatchHeaderTest::SetUp();
        printers.printers = {{QStringLiteral("Office"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Office")}};
        printers.defaultName = QStringLiteral("Office");
        report::setPrinterProvider(&printers);
    }
    void TearDown() override
    {
        BatchHeaderTest::TearDown();
        report::setPrinterProvider(nullptr);
    }
    QString statusLine() { return w().statusBar()->currentMessage(); }
    QString shownCustomer() { return w().entryRow().txtCustomer->text(); }
    // The stored entry's customer ("" when it is not stored).
    QString storedCustomer(const QString& batch, const QString& entry)
    {
        return storedEntry(batch, entry, {"IDCUST"}).value(0);
    }
    bool saveOffered() { return w().commands().twbSave->isEnabled() || w().menus().mnuFileSave->isEnabled(); }

    report::FakePrinters printers;
};

// Clerk A keys a receipt in the open demo batch (Open Batches Only, as delivered); another
// workstation sets the batch ready to post; Save stores it there, the window shows it as stored
// with its receipt number, Print prints it, and the batch's other entries are read as stored.
TEST_F(BatchStatusMeanwhileTest, AReceiptSavedIntoABatchSetReadyMeanwhileIsShownAndPrinted)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        startNewEntry();
        keyUnappliedCash(QStringLiteral("6"));
        otherClerkSetsStatus(batch, 7);

        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        const QString saved = w().entry().entryNumber;
        const QStringList stored = storedEntry(batch, saved, {"IDCUST", "AMTRMIT", "IDRMIT"});
        ASSERT_EQ(stored.value(0), k->customer) << "stored in the batch keyed into";
        const QString receipt = stored.value(2);
        ASSERT_FALSE(receipt.isEmpty());
        EXPECT_EQ(statusLine(), QStringLiteral("Receipt %1 saved").arg(receipt));
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(shownCustomer(), k->customer) << "the receipt just saved is shown as stored";
        EXPECT_EQ(w().entryRow().kqeAmount->text(), QStringLiteral("6.00"));
        EXPECT_EQ(w().entryRow().txtReceiptNum->text(), receipt);
        EXPECT_EQ(storedBatch(batch, {"BATCHSTAT"}), QStringLiteral("7"));
        EXPECT_TRUE(w().entryRow().twbEnNew->isEnabled()) << "a batch ready to post takes entries";

        // Print finds it.
        printers.jobs.clear();
        keys::click(w().commands().twbPrint);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(printers.jobs.size(), 1u);
        EXPECT_TRUE(printers.jobs[0].documentName.startsWith(k->company + QStringLiteral(" Receipt ") + receipt))
            << printers.jobs[0].documentName.toStdString();
        EXPECT_EQ(shownCustomer(), k->customer);

        // The entry before it is read as stored, and so is the saved one again.
        keys::press(Qt::Key_F8);
        const QString before = w().entry().entryNumber;
        ASSERT_NE(before, saved);
        EXPECT_EQ(shownCustomer(), storedCustomer(batch, before));
        EXPECT_EQ(w().entryRow().kqeAmount->text().remove(QLatin1Char(',')), storedEntry(batch, before, {"AMTRMIT"}).value(0));
        keys::press(Qt::Key_F9);
        EXPECT_EQ(w().entry().entryNumber, saved);
        EXPECT_EQ(shownCustomer(), k->customer);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// The clerk leaves the open demo batch for a new one; another workstation sets the demo batch
// ready to post. Its number typed again (the window's list still holds it) shows its entries as
// stored, the first one first.
TEST_F(BatchStatusMeanwhileTest, ABatchSetReadyMeanwhileShowsItsEntriesWhenTypedAgain)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        typeIn(w().batchRow().txtBatch, demoBatch(QStringLiteral("Receipts - new")));
        otherClerkSetsStatus(batch, 7);
        typeIn(w().batchRow().txtBatch, batch);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        const QString first = storedEntries(batch).value(0).section(QLatin1Char('|'), 0, 0);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_EQ(w().entry().batchNumber, batch);
        EXPECT_EQ(w().entry().entryNumber, first);
        EXPECT_EQ(w().entryRow().txtEntry->text(), first);
        EXPECT_EQ(shownCustomer(), storedCustomer(batch, first));
        EXPECT_EQ(w().entryRow().kqeAmount->text().remove(QLatin1Char(',')), storedEntry(batch, first, {"AMTRMIT"}).value(0));
        close();
    }
}

// Clerk A keys into a new, empty batch; another workstation deletes it. Save is refused, the
// batch is shown closed (header locked, Save and New Entry off, the status line says why), and
// the batch the other workstation makes next has a new number: a Save pressed again stores
// nothing, in neither batch.
TEST_F(BatchStatusMeanwhileTest, ABatchDeletedMeanwhileTakesNoSaveAndItsNumberIsNotGivenAgain)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = newBatch();
        keyUnappliedCash(QStringLiteral("25"));
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        otherClerkDeletesBatch(batch);
        ASSERT_EQ(storedBatch(batch, {"CNTBTCH"}), QString());

        clickSave();
        expectOneBox(QStringLiteral("Receipt Not Saved"), QStringLiteral("Batch %1 cannot be found").arg(batch));
        EXPECT_FALSE(saveOffered());
        EXPECT_FALSE(w().entryRow().twbEnNew->isEnabled());
        EXPECT_TRUE(headerLocked());
        EXPECT_TRUE(statusLine().contains(QStringLiteral("Batch %1 was deleted on another workstation").arg(batch)))
            << statusLine().toStdString();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed) << "the receipt stays as keyed";

        const QString made = otherClerkMakesBatch();
        EXPECT_EQ(made.toLongLong(), batch.toLongLong() + 1) << "the deleted batch's number is not given again";
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(statusLine().contains(QStringLiteral("Batch %1 was deleted on another workstation").arg(batch)))
            << "Ctrl+S keeps the message: " << statusLine().toStdString();
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_TRUE(storedEntries(made).isEmpty()) << "nothing lands in the other clerk's batch";
        EXPECT_TRUE(storedEntries(batch).isEmpty());
        EXPECT_EQ(w().entry().batchNumber, batch);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// New Entry, by its button and by Ctrl+E, reads the batch first: posted meanwhile, no receipt is
// opened, New Entry goes off and the status line says why; set ready to post meanwhile, the new
// receipt opens as usual.
TEST_F(BatchStatusMeanwhileTest, NewEntryReadsTheBatchFirst)
{
    struct Case {
        const char* name;
        int status;
        bool byKey;
        bool opens;
    };
    const Case cases[] = {
        {"button, posted meanwhile", 3, false, false},
        {"Ctrl+E, posted meanwhile", 3, true, false},
        {"button, ready to post meanwhile", 7, false, true},
    };
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k->name) + ": " + c.name);
            open(*k);
            const QString batch = w().entry().batchNumber;
            const QStringList before = storedEntries(batch);
            ASSERT_TRUE(w().entryRow().twbEnNew->isEnabled());
            otherClerkSetsStatus(batch, c.status);
            if (c.byKey) {
                keys::click(w().entryRow().txtEntry);
                keys::press(Qt::Key_E, Qt::ControlModifier);
            } else {
                keys::click(w().entryRow().twbEnNew);
            }
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            EXPECT_EQ(w().currentEntryIsNew(), c.opens);
            EXPECT_EQ(w().entryRow().twbEnNew->isEnabled(), false);
            if (!c.opens) {
                EXPECT_TRUE(headerLocked());
                EXPECT_FALSE(saveOffered());
                EXPECT_EQ(statusLine(),
                          QStringLiteral("Batch %1 is posted: its receipts can be looked at and printed; nothing more "
                                         "is saved into it.")
                              .arg(batch));
                EXPECT_FALSE(shownCustomer().isEmpty()) << "the saved entry stays shown";
            } else {
                EXPECT_TRUE(w().entryRow().txtCustomer->isEnabled());
            }
            EXPECT_EQ(storedEntries(batch), before);
            close();
        }
    }
}

// New Batch waits on entry 1 with nothing keyed; another clerk saves entries 1 and 2 into the
// batch. Previous (F8) and Next (F9) from the waiting entry both reach the other clerk's entry 1,
// stored under the waiting entry's number, not the last one; the entry finder, on from the first,
// lists the other clerk's entries.
TEST_F(BatchStatusMeanwhileTest, NextFromAWaitingEntryOneReachesAnotherClerksEntryOne)
{
    enum class Way { Previous, Next, Finder };
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const Way way : {Way::Previous, Way::Next, Way::Finder}) {
            SCOPED_TRACE(testing::Message() << k->name << ", way " << int(way));
            open(*k);
            const QString batch = newBatch();
            EXPECT_TRUE(w().entryRow().twbEnSearch->isEnabled()) << "the finder reads the batch at the press";
            otherClerkSaves(batch, k->otherCustomer);
            otherClerkSaves(batch, k->customer);
            ASSERT_EQ(storedEntries(batch).size(), 2);
            keys::click(w().entryRow().txtEntry);
            if (way == Way::Finder) {
                ASSERT_TRUE(w().entryRow().twbEnSearch->isEnabled());
                finderPicks(QStringLiteral("2"));
                keys::click(w().entryRow().twbEnSearch);
                keys::showActive(w());
                EXPECT_EQ(takeBoxTitles(), QStringList{});
                EXPECT_EQ(w().entry().entryNumber, QStringLiteral("2"));
                EXPECT_EQ(shownCustomer(), k->customer);
                close();
                continue;
            }
            keys::press(way == Way::Previous ? Qt::Key_F8 : Qt::Key_F9);
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            EXPECT_EQ(w().entry().entryNumber, QStringLiteral("1"));
            EXPECT_EQ(w().entryRow().txtEntry->text(), QStringLiteral("1"));
            EXPECT_EQ(shownCustomer(), k->otherCustomer);
            keys::press(Qt::Key_F9);
            EXPECT_EQ(w().entry().entryNumber, QStringLiteral("2"));
            EXPECT_EQ(shownCustomer(), k->customer);
            EXPECT_EQ(storedEntries(batch).size(), 2);
            close();
        }
    }
}

// The entry shown is deleted on another workstation: Print says it cannot be found and the
// receipt leaves the screen at once; Next steps on from its number.
TEST_F(BatchStatusMeanwhileTest, PrintOfAnEntryDeletedMeanwhileTakesItOffTheScreen)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        typeIn(w().entryRow().txtEntry, QStringLiteral("3"));
        ASSERT_EQ(w().entry().entryNumber, QStringLiteral("3"));
        ASSERT_FALSE(shownCustomer().isEmpty());
        otherClerkDeletes(batch, QStringLiteral("3"));
        printers.jobs.clear();
        keys::click(w().commands().twbPrint);
        expectOneBox(QStringLiteral("Receipt Not Found"), QStringLiteral("Entry 3 of batch %1 could not be found").arg(batch));
        EXPECT_TRUE(printers.jobs.empty());
        EXPECT_EQ(shownCustomer(), QString()) << "the deleted receipt is not shown";
        EXPECT_EQ(w().entryRow().kqeAmount->text().remove(QRegularExpression(QStringLiteral("[0.,]"))), QString());
        EXPECT_FALSE(w().commands().twbPrint->isEnabled()) << "nothing is left to print";
        keys::click(w().entryRow().txtEntry);
        keys::press(Qt::Key_F9);
        EXPECT_EQ(w().entry().entryNumber, QStringLiteral("4"));
        EXPECT_EQ(shownCustomer(), storedCustomer(batch, QStringLiteral("4")));
        EXPECT_TRUE(w().commands().twbPrint->isEnabled());
        close();
    }
}

// The 5.4 window's receipt claims an advance credit the customer's listing shows too; another
// clerk applies the whole credit meanwhile. The Save is refused, and the credit's row shows at
// once what the ERP holds of it now, as the applied rows do, without another Go.
TEST_F(BatchStatusMeanwhileTest, ARefusedClaimShowsTheCreditAsTheErpHoldsItNow)
{
    open(window54());
    const QString batch = newBatch();
    startNewEntry();
    typeCustomer(QStringLiteral("1150"));
    typeAmount(QStringLiteral("500.00"));
    // The customer's credit note claimed for 10.00 in the advance credit dialog, then the
    // receipt applied: the credit is listed, not applied.
    const QString credit = QStringLiteral("CN000003");
    ui::queueModalScript([&](QWidget& window) {
        auto& d = static_cast<dialogs::frmAdvCredit&>(window);
        d.flgAdvCredit->grid().clickCell(1, 0);
        QTest::keyClick(d.kqeFloat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.kqeFloat, credit);
        d.flgAdvCredit->grid().clickCell(1, 3);
        QTest::keyClicks(d.kqeFloat, QStringLiteral("10"));
        d.flgAdvCredit->grid().clickCell(1, 0);
        QTest::mouseClick(d.twbClose, Qt::LeftButton);
    });
    keys::click(dynamic_cast<entry54::frmVQ54&>(w()).twbAdvCrDetails);
    keys::showActive(w());
    takeBoxTitles();
    ASSERT_EQ(w().entry().advanceCredits.size(), 1u);
    ASSERT_EQ(w().entry().advanceCredits.at(0).DocNumber.trimmed(), credit);
    ASSERT_GT(applyDocuments(), 0);
    takeBoxTitles();
    int row = 0;
    for (const receipts::ListedDocument& d : w().ctl().documents())
        if (d.DocumentNumber.trimmed() == credit) row = d.Row;
    ASSERT_GT(row, 0) << "the credit is listed";
    ASSERT_FALSE(w().entry().applicationAt(row)) << "a claimed credit is not applied";
    const Decimal before = w().ctl().documents().at(row)->PendingBalance;
    ASSERT_LT(before.sign(), 0);

    otherClerkPays(demoBatch(QStringLiteral("Receipts - open")), QStringLiteral("1150"), credit, QStringLiteral("10.00"));
    clickSave();
    ASSERT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Receipt Not Saved")});
    EXPECT_TRUE(storedEntries(batch).isEmpty());
    const receipts::ListedDocument* now = w().ctl().documents().at(row);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->PendingBalance.isZero()) << now->PendingBalance.toFixed(2).toStdString();
    const controls::FlexGridModel& cells = grid().grid();
    QString shown;
    for (int c = 0; c < cells.Cols(); ++c)
        if (cells.TextMatrix(0, c).trimmed() == QStringLiteral("Pending Balance")) shown = cells.TextMatrix(row, c).trimmed();
    EXPECT_EQ(shown, QStringLiteral("0.00"));
    // Save is off now, and the status line says why.
    EXPECT_FALSE(saveOffered());
    EXPECT_TRUE(statusLine().startsWith(
        QStringLiteral("The advance credit of 10.00 claimed from document %1 is more than the 0.00 left of it now").arg(credit)))
        << statusLine().toStdString();
    expectStoredReceiptsConsistent(*site, window54().company);
}

// A credit note the receipt applies (a double click on its row, in both windows) is taken whole
// by another clerk's receipt meanwhile: the Save is refused, and Save stays off with the status
// line saying that the credit has nothing left now, not that the receipt takes money from it.
TEST_F(BatchStatusMeanwhileTest, ACreditNoteAnotherClerkTookIsToldAsSuch)
{
    const QString credit = QStringLiteral("CN000003");
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        startNewEntry();
        typeCustomer(QStringLiteral("1150"));
        typeAmount(QStringLiteral("500.00"));
        if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w()); w54 && w54->chkApply->isChecked()) keys::click(w54->chkApply);
        keys::click(w().docs().twbGo);
        int row = 0;
        for (const receipts::ListedDocument& d : w().ctl().documents())
            if (d.DocumentNumber.trimmed() == credit) row = d.Row;
        ASSERT_GT(row, 0) << "the credit is listed";
        doubleClickCell(row, 0);
        ASSERT_TRUE(w().entry().applicationAt(row));
        ASSERT_TRUE(w().entry().applicationAt(row)->Payment.isNegative());
        takeBoxTitles();
        const QStringList before = storedEntries(batch);

        otherClerkPays(demoBatch(QStringLiteral("Receipts - new")), QStringLiteral("1150"), credit, QStringLiteral("10.00"));
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Receipt Not Saved")});
        EXPECT_EQ(storedEntries(batch), before);
        EXPECT_FALSE(saveOffered());
        EXPECT_TRUE(statusLine().startsWith(QStringLiteral("Document %1 (payment 1) has nothing left to apply now").arg(credit)))
            << statusLine().toStdString();
        EXPECT_FALSE(statusLine().contains(QStringLiteral("negative"))) << statusLine().toStdString();
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// The clerk who makes a batch sees its deposit number as the ERP holds it, as the batch list shows
// it to everyone else (5.4 window).
TEST_F(BatchStatusMeanwhileTest, TheClerkWhoMakesABatchSeesItsDepositNumber)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = newBatch();
    const QString stored = storedBatch(batch, {"DEPSEQ"});
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(w54.txtDepositNum->text().trimmed(), stored);
    // Listed again (a move away and back), the batch shows the same.
    keys::click(w().batchRow().twbBaMove[0]);
    keys::click(w().batchRow().twbBaMove[3]);
    ASSERT_EQ(w().entry().batchNumber, batch);
    EXPECT_EQ(w54.txtDepositNum->text().trimmed(), stored);
}

// A Save a batch posted meanwhile refused keeps the receipt keyed: every Exit (its button, Ctrl+X,
// the close box) asks about it again, offering no Save (the batch takes none) but to give the
// receipt up, No the default: No stays, Yes ends the program without storing it.
TEST_F(BatchStatusMeanwhileTest, EveryExitAsksAboutAReceiptAPostedBatchRefused)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const bool newOne : {true, false}) {
            SCOPED_TRACE(std::string(k->name) + (newOne ? ", a new batch" : ", a batch with entries"));
            open(*k);
            QString batch = w().entry().batchNumber;
            if (newOne) batch = newBatch();
            else startNewEntry();
            keyUnappliedCash(QStringLiteral("25"));
            const QStringList before = storedEntries(batch);
            otherClerkPosts(batch);
            clickSave();
            expectOneBox(QStringLiteral("Receipt Not Saved"), QStringLiteral("is posted"));

            // No (the default) stays. By the button, by Ctrl+X and by the close box alike.
            enum class Way { Button, Key, CloseBox };
            const std::size_t exits = exitCalls().size();
            for (const Way way : {Way::Button, Way::Key, Way::CloseBox}) {
                SCOPED_TRACE(int(way));
                messageBoxes().answerNext(ui::Answer::No);
                if (way == Way::Button) keys::click(w().commands().twbExit);
                else if (way == Way::Key) keys::press(Qt::Key_X, Qt::ControlModifier);
                else w().close();
                ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                EXPECT_EQ(messageBoxes().shown.front().defaultAnswer(), ui::Answer::No);
                EXPECT_EQ(messageBoxes().shown.front().buttons, ui::Buttons::YesNo) << "no Save offered";
                EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
                ASSERT_TRUE(windowOpen());
                EXPECT_EQ(exitCalls().size(), exits);
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
            }
            messageBoxes().answerNext(ui::Answer::Yes);
            keys::click(w().commands().twbExit);
            EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
            EXPECT_EQ(exitCalls().size(), exits + 1);
            EXPECT_EQ(storedEntries(batch), before);
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

// One table of the batch's states against the commands, in both window kinds. The clerk keys an
// Unapplied Cash receipt into the demo batch that holds entries (an empty new batch for the
// batch deleted outright); another workstation, through the ERP's batch view, sets the batch
// ready to post, reopens it, posts it, deletes it by its status, sets it being posted, or deletes
// it (the empty one). Save takes the receipt while the batch takes receipts; otherwise it is
// refused, Save and New Entry go off, the status line says why (also after Ctrl+S) and nothing
// is stored. The batch shows its status as the ERP names it. Its stored receipts are reached by
// the arrows and the entry finder and printed; Print Batch prints receipts of the batch shown
// only. The stored rows are read back and the invariants run.
TEST_F(BatchStatusMeanwhileTest, EveryBatchStateAgainstTheCommands)
{
    struct State {
        const char* name;
        std::vector<int> statuses;  // set in turn by the other workstation; none: the batch deleted
        const char* shown;          // the batch's status beside its description
        bool takesReceipts;
        const char* why;            // the status line when it takes none
    };
    const State states[] = {
        {"ready to post", {7}, "Ready To Post", true, nullptr},
        {"reopened", {7, 1}, "Open", true, nullptr},
        {"posted", {3}, "Posted", false, "is posted: its receipts can be looked at and printed"},
        {"deleted by its status", {2}, "Deleted", false, "is deleted: its receipts can be looked at and printed"},
        {"being posted", {4}, "Post in Progress", false, "is being posted: its receipts can be looked at and printed"},
        {"deleted", {}, "Deleted", false, "was deleted on another workstation"},
    };
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(k->name) + ": " + state.name);
            open(*k);
            const bool gone = state.statuses.empty();
            const QString batch = keyCashIntoTheBatchToChange(gone);
            ASSERT_TRUE(w().commands().twbSave->isEnabled());
            const QStringList before = storedEntries(batch);
            otherClerkChangesBatch(batch, state.statuses);

            // Save.
            clickSave();
            if (state.takesReceipts) {
                EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
                EXPECT_EQ(storedEntries(batch).size(), before.size() + 1);
                EXPECT_TRUE(w().entryRow().twbEnNew->isEnabled());
            } else {
                EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Receipt Not Saved")});
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed) << "the receipt stays as keyed";
                EXPECT_FALSE(saveOffered());
                EXPECT_FALSE(w().entryRow().twbEnNew->isEnabled());
                EXPECT_TRUE(headerLocked());
                EXPECT_TRUE(statusLine().contains(QStringLiteral("Batch %1 ").arg(batch) + QString::fromLatin1(state.why)))
                    << statusLine().toStdString();
                // Ctrl+S, New Entry's key: nothing, and the status line still says why.
                keys::click(w().entryRow().txtEntDesc);
                keys::press(Qt::Key_S, Qt::ControlModifier);
                keys::press(Qt::Key_E, Qt::ControlModifier);
                EXPECT_EQ(takeBoxTitles(), QStringList{});
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
                EXPECT_TRUE(statusLine().contains(QString::fromLatin1(state.why))) << statusLine().toStdString();
                EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
            }
            EXPECT_EQ(w().batchRow().lblBaStatus->text().trimmed(), QString::fromLatin1(state.shown));
            if (gone) {
                // Nothing stored to reach: the receipt stays, unasked.
                keys::click(w().entryRow().twbEnMove[0]);
                EXPECT_EQ(takeBoxTitles(), QStringList{});
                EXPECT_TRUE(w().currentEntryIsNew());
                EXPECT_FALSE(w().commands().twbPrint->isEnabled());
                EXPECT_TRUE(storedEntries(batch).isEmpty());
                close();
                continue;
            }

            // The arrows reach the stored receipts, as stored (the receipt kept is given up).
            const QStringList stored = storedEntries(batch);
            const QString first = stored.value(0).section(QLatin1Char('|'), 0, 0);
            const QString second = stored.value(1).section(QLatin1Char('|'), 0, 0);
            if (!state.takesReceipts) messageBoxes().answerNext(ui::Answer::Yes);
            keys::click(w().entryRow().twbEnMove[0]);
            takeBoxTitles();
            EXPECT_EQ(w().entry().entryNumber, first);
            EXPECT_EQ(shownCustomer(), storedCustomer(batch, first));
            keys::click(w().entryRow().twbEnMove[2]);
            EXPECT_EQ(w().entry().entryNumber, second);
            EXPECT_EQ(shownCustomer(), storedCustomer(batch, second));
            EXPECT_EQ(w().entryRow().twbEnNew->isEnabled(), state.takesReceipts);

            // The entry finder lists them.
            ASSERT_TRUE(w().entryRow().twbEnSearch->isEnabled());
            finderPicks(first);
            keys::click(w().entryRow().twbEnSearch);
            keys::showActive(w());
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            EXPECT_EQ(w().entry().entryNumber, first);
            EXPECT_EQ(shownCustomer(), storedCustomer(batch, first));

            // Print prints the receipt shown; a batch deleted will never be posted, and no receipt
            // of it is printed: the clerk is told why.
            const QString receipt = storedEntry(batch, first, {"IDRMIT"}).value(0);
            printers.jobs.clear();
            ASSERT_TRUE(w().commands().twbPrint->isEnabled());
            const bool deleted = state.statuses == std::vector<int>{2};
            if (deleted) {
                keys::click(w().commands().twbPrint);
                expectOneBox(QStringLiteral("Receipt Not Printed"),
                             QStringLiteral("Batch %1 is deleted: its receipts will never be posted").arg(batch));
                EXPECT_TRUE(printers.jobs.empty());
                chooseMenuItem(w().menus().mnuFile, w().menus().mnuFilePreview);
                expectOneBox(QStringLiteral("Receipt Not Printed"), QStringLiteral("is deleted"));
                chooseMenuItem(w().menus().mnuFile, w().menus().mnuFileBatch);
                ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                EXPECT_TRUE(messageBoxes().shown.front().text.contains(QStringLiteral("is deleted"))) << shownBoxes();
                takeBoxTitles();
                EXPECT_TRUE(printers.jobs.empty());
                EXPECT_EQ(w().entry().batchNumber, batch);
                close();
                continue;
            }
            keys::click(w().commands().twbPrint);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            ASSERT_EQ(printers.jobs.size(), 1u);
            EXPECT_TRUE(printers.jobs[0].documentName.startsWith(k->company + QStringLiteral(" Receipt ") + receipt))
                << printers.jobs[0].documentName.toStdString();
            EXPECT_EQ(shownCustomer(), storedCustomer(batch, first)) << "still shown as stored";

            // Print Batch prints nothing but receipts of the batch shown.
            QStringList receipts;
            for (const QString& entry : stored) receipts << storedEntry(batch, entry.section(QLatin1Char('|'), 0, 0), {"IDRMIT"}).value(0);
            printers.jobs.clear();
            chooseMenuItem(w().menus().mnuFile, w().menus().mnuFileBatch);
            takeBoxTitles();
            for (const report::FakePrinters::Job& job : printers.jobs) {
                const QString printed = job.documentName.section(QLatin1Char(' '), 2, 2);
                EXPECT_TRUE(receipts.contains(printed)) << job.documentName.toStdString();
            }
            // An open batch's receipts are printed (what Print Batch reports of the others is its own).
            if (state.statuses == std::vector<int>{7, 1}) {
                EXPECT_FALSE(printers.jobs.empty());
            }
            EXPECT_EQ(w().entry().batchNumber, batch);
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

}  // namespace vq::test

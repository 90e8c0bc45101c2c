// The batch list and the current batch: restoring the remembered batch, moving, a typed number,
// the finder, new batches, the Batch menu's filter; and the batch header with its writes.

#include "EntryFixture.h"

#include "platform/runtime/Clock.h"

#include <QCalendarWidget>
#include <QTest>

namespace vq::test {

using entry::frmVQ;

namespace {
// Checks the widget's own hidden flag rather than isVisible, so the result does not depend on
// whether the window or its parents are shown.
bool shown(const QWidget* w) { return !w->isHidden(); }
}  // namespace

// Each case stores a remembered batch number and list index in the batch settings, then opens the
// window and checks which batch it settles on.
TEST_F(EntryWindowTest, TheRememberedBatchIsFoundInTheListOrReplaced)
{
    signOn(QStringLiteral("OLDLTD"));
    const QString open = demoBatch(QStringLiteral("Receipts - open"));
    const QString empty = demoBatch(QStringLiteral("Receipts - new"));
    const QString posted = demoBatch(QStringLiteral("Receipts - posted"));
    // The what field labels the trace; batch and index are the stored settings; expected is the
    // batch the window must show; position is the index it must hold.
    struct Case {
        const char* what;
        QString batch, index, expected;
        int position;
    };
    // The open list holds "Receipts - open" at 0 and "Receipts - new" at 1. A remembered batch
    // that is no longer listed falls to the last batch, the empty one at 1. An index past the
    // list, even one too large for sixteen bits, falls to the first batch at 0.
    const Case cases[] = {
        {"first start", "", "-1", open, 0},
        {"remembered at another position", empty, "0", empty, 1},
        {"remembered batch posted meanwhile: the last one", posted, "0", empty, 1},
        {"index beyond a shorter list: the first one", open, "5", open, 0},
        {"index beyond sixteen bits: the first one", open, "40000", open, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBatchInfo(QStringLiteral("Batch"), c.batch);
        setBatchInfo(QStringLiteral("Index"), c.index);
        openWindow();
        EXPECT_EQ(ui().txtBatch->text(), c.expected);
        EXPECT_EQ(keyed().batchNumber, c.expected);
        EXPECT_EQ(ctl().intBatchIndex, c.position);
        // Resolving the remembered batch shows no message box in any case.
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(keyed().bankCode, QStringLiteral("CHQ"));
        EXPECT_EQ(batchInfo(QStringLiteral("Batch")), c.expected) << "kept for the next start";
        // Each case needs a fresh window, so the window is deleted, the globals reset, and the
        // session and AR version set again before the next openWindow.
        delete window.data();
        core::resetGlobals();
        core::vqSession = site->open(company);
        core::g_strARVersion = QStringLiteral("53A");
    }
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(EntryWindowTest, WithoutAnOpenBatchANewOneIsCreatedAndReadyForItsFirstEntry)
{
    signOn(QStringLiteral("OLDLTD"));
    // With both demo open batches set to status 7, the window opens a batch of its own, as the box
    // title and the one-item list below show.
    setBatchStatus(demoBatch(QStringLiteral("Receipts - open")), 7);
    setBatchStatus(demoBatch(QStringLiteral("Receipts - new")), 7);
    openWindow();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("New Batch Created")});
    // The created batch is found by its description, which carries the same date that DATEBTCH is
    // checked for below.
    const QString created = demoBatch(QStringLiteral("Sorbex - 3/16/2026"));
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(ui().txtBatch->text(), created);
    EXPECT_EQ(w().m_Batches.size(), 1u);
    // The only batch: First and Previous off; Next and Last read the list again at the press.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui().twbBaMove[std::size_t(i)]->isEnabled(), i >= 2);
    EXPECT_EQ(batchField(created, QStringLiteral("DATEBTCH")), QStringLiteral("3/16/2026"));
    // A batch with no entries starts on a new entry 1 with its amount open for typing.
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("1"));
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_TRUE(ui().kqeAmount->isEnabled());
    EXPECT_TRUE(shown(ui().kqeBaDate)) << "a batch without entries can still be changed";
    EXPECT_EQ(batchInfo(QStringLiteral("Batch")), created);
}

TEST_F(EntryWindowTest, MovingAwayFromAReceiptBeingKeyedAsksFirst)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const QString open = demoBatch(QStringLiteral("Receipts - open"));
    const QString empty = demoBatch(QStringLiteral("Receipts - new"));
    // Next moves from the open batch at 0 to the empty batch at 1.
    ui().twbBaMove[2]->click();
    // The empty batch: entry 1 is being keyed, the header can be changed.
    EXPECT_EQ(ui().txtBatch->text(), empty);
    EXPECT_EQ(ui().lblBaEntries->text(), QStringLiteral("Entries:  0"));
    EXPECT_EQ(ui().lblBaTotal->text(), QStringLiteral("Total:  0.00"));
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_TRUE(ui().twbCancel->isEnabled());
    EXPECT_FALSE(ui().twbEnNew->isEnabled());
    EXPECT_TRUE(ui().twbBaMove[0]->isEnabled());
    EXPECT_TRUE(ui().twbBaMove[3]->isEnabled()) << "the last batch's Last reads the list at the press";
    EXPECT_TRUE(shown(ui().txtBaBankCode));
    EXPECT_TRUE(ui().twbBankCode->isEnabled());

    // Something keyed asks before the receipt goes.
    enter(ui().txtCustomer, QStringLiteral("1100"), ui().txtEntDesc);
    // Drops any titles left from keying the customer, so the check after the move sees only the
    // move's question.
    takeBoxTitles();
    // Answering No keeps the receipt being keyed, so First leaves the batch and the new entry
    // unchanged.
    messageBoxes().answerNext(ui::Answer::No);
    ui().twbBaMove[0]->click();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
    EXPECT_EQ(ui().txtBatch->text(), empty);
    EXPECT_EQ(keyed().batchNumber, empty);
    EXPECT_TRUE(ctl().entry().isNew());

    // Answering Yes drops the keyed receipt and First reaches the open batch, whose first entry is
    // saved, so it is shown read-only with the batch date locked.
    messageBoxes().answerNext(ui::Answer::Yes);
    ui().twbBaMove[0]->click();
    EXPECT_EQ(keyed().batchNumber, open);
    EXPECT_FALSE(ctl().entry().isNew());
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1120")) << "its first entry, read-only";
    EXPECT_TRUE(shown(ui().lblLockBaDate));
}

TEST_F(EntryWindowTest, ANewBatchIsCreatedInTheErpAndBecomesTheLastOfTheList)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // The menu creates the batch in the ERP and appends it to the two-batch list, so it lands at
    // index 2 of three.
    ui().mnuBatchNew->trigger();
    const QString created = demoBatch(QStringLiteral("Sorbex - 3/16/2026"));
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(keyed().batchNumber, created);
    EXPECT_EQ(ctl().intBatchIndex, 2);
    EXPECT_EQ(w().m_Batches.size(), 3u);
    EXPECT_TRUE(ui().mnuBatchFirst->isEnabled());
    EXPECT_TRUE(ui().mnuBatchPrevious->isEnabled());
    EXPECT_TRUE(ui().mnuBatchNext->isEnabled()) << "the last batch's Next reads the list at the press";
    EXPECT_TRUE(ui().mnuBatchLast->isEnabled());
    EXPECT_EQ(ui().txtBaDesc->text().trimmed(), QStringLiteral("Sorbex - 3/16/2026"));
    EXPECT_EQ(ui().kqeBaDate->text(), QStringLiteral("3/16/2026"));
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("1"));
    // The new batch's entry list holds only the new entry 1, so there is no other entry to start.
    EXPECT_EQ(w().m_Entries, std::vector<QString>{QStringLiteral("1")});
    EXPECT_FALSE(ui().twbEnNew->isEnabled());
    // Both the batch number and its index are written to the settings for the next start.
    EXPECT_EQ(batchInfo(QStringLiteral("Batch")), created);
    EXPECT_EQ(batchInfo(QStringLiteral("Index")), QStringLiteral("2"));
}

TEST_F(EntryWindowTest, ATypedBatchNumberMustBeOneOfTheList)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const QString open = demoBatch(QStringLiteral("Receipts - open"));
    const QString posted = demoBatch(QStringLiteral("Receipts - posted"));
    // The posted batch is not in the open list, so leaving the box refuses it, puts back the
    // current batch and keeps the focus there.
    typeInto(ui().txtBatch, posted);
    leaveTo(ui().txtBaDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Batch Number")});
    EXPECT_EQ(ui().txtBatch->text(), open);
    EXPECT_TRUE(ui().txtBatch->hasFocus());
    EXPECT_EQ(keyed().batchNumber, open);
    // The text now matches the current batch, so leaving again raises no check.
    leaveTo(ui().txtBaDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << "leaving again without typing checks nothing";

    const QString empty = demoBatch(QStringLiteral("Receipts - new"));
    // A listed batch typed and left becomes current at its index in the list.
    enter(ui().txtBatch, empty, ui().txtBaDesc);
    EXPECT_EQ(keyed().batchNumber, empty);
    EXPECT_EQ(ctl().intBatchIndex, 1);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(EntryWindowTest, TheBatchFinderMakesThePickedBatchCurrentAlsoOneCreatedSinceTheListWasRead)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const QString empty = demoBatch(QStringLiteral("Receipts - new"));
    finderPicks(empty);
    w().twbBaSearch_Click();
    EXPECT_EQ(keyed().batchNumber, empty);
    EXPECT_EQ(ctl().intBatchIndex, 1);

    // A batch entered elsewhere after the list was read.
    auto b = view(QStringLiteral("AR0041"));
    b->putWithoutVerification(QStringLiteral("CODEPYMTYP"), QStringLiteral("CA"));
    b->putWithoutVerification(QStringLiteral("CNTBTCH"), QStringLiteral("0"));
    b->init();
    b->put(QStringLiteral("BATCHDESC"), QStringLiteral("Entered elsewhere"));
    b->update();
    // Reading CNTBTCH after update gives the number the finder is told to pick.
    const QString elsewhere = b->get(QStringLiteral("CNTBTCH")).toString();
    finderPicks(elsewhere);
    // The empty batch's new receipt, with nothing keyed, is left without a question.
    w().twbBaSearch_Click();
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    EXPECT_EQ(keyed().batchNumber, elsewhere);
    // Picking an unlisted batch adds it to the list, growing it from two to three, and makes it
    // current.
    ASSERT_EQ(w().m_Batches.size(), 3u);
    EXPECT_EQ(w().m_Batches[std::size_t(ctl().intBatchIndex)].Batch, elsewhere);
    EXPECT_EQ(ui().txtBaDesc->text(), QStringLiteral("Entered elsewhere"));

    // A finder closed without a pick leaves the current batch and shows no box.
    finderCancelled();
    w().twbBaSearch_Click();
    EXPECT_EQ(keyed().batchNumber, elsewhere);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(EntryWindowTest, TheBatchFilterListsPostedBatchesToo)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const QString open = demoBatch(QStringLiteral("Receipts - open"));
    // Listing open and posted batches gives four, and the open batch stays current, now at index
    // 2; the filter is kept in the settings as Open "False".
    ui().mnuBatchBoth->trigger();
    EXPECT_TRUE(ui().mnuBatchBoth->isChecked());
    EXPECT_FALSE(ui().mnuBatchOpen->isChecked());
    EXPECT_EQ(batchInfo(QStringLiteral("Open")), QStringLiteral("False"));
    EXPECT_EQ(w().m_Batches.size(), 4u);
    EXPECT_EQ(keyed().batchNumber, open);
    EXPECT_EQ(ctl().intBatchIndex, 2);

    // Back to open batches: the remembered position lies beyond the shorter list, so the first
    // batch of the list becomes current (as in the 5.4 window).
    ui().mnuBatchOpen->trigger();
    EXPECT_EQ(w().m_Batches.size(), 2u);
    EXPECT_EQ(ctl().intBatchIndex, 0);
    EXPECT_EQ(ui().txtBatch->text(), w().m_Batches[0].Batch);
    EXPECT_EQ(keyed().batchNumber, w().m_Batches[0].Batch);
    // The navigation stays inside the list.
    ui().twbBaMove[3]->click();
    EXPECT_EQ(keyed().batchNumber, demoBatch(QStringLiteral("Receipts - new")));
}

// ---- The batch header ------------------------------------------------------------------------

TEST_F(EntryWindowTest, HeaderChangesAreWrittenToTheBatchAsTheBoxesAreLeft)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const QString empty = demoBatch(QStringLiteral("Receipts - new"));
    selectBatch(empty);
    // Each header box is written to the batch's ERP field once the focus leaves it.
    enter(ui().txtBaDesc, QStringLiteral("Monday deposits"), ui().txtBaBankCode);
    EXPECT_EQ(batchField(empty, QStringLiteral("BATCHDESC")), QStringLiteral("Monday deposits"));
    enter(ui().kqeBaDate, QStringLiteral("3/14/2026"), ui().txtBaBankCode);
    EXPECT_EQ(batchField(empty, QStringLiteral("DATEBTCH")), QStringLiteral("3/14/2026"));
    // An emptied date comes back unwritten.
    enter(ui().kqeBaDate, QString(), ui().txtBaBankCode);
    EXPECT_EQ(ui().kqeBaDate->text(), QStringLiteral("3/14/2026"));

    // An unknown bank code shows a message, keeps the focus in the box and leaves IDBANK at CHQ.
    enter(ui().txtBaBankCode, QStringLiteral("NOSUCH"), ui().txtBaDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Entry")});
    EXPECT_TRUE(ui().txtBaBankCode->hasFocus());
    EXPECT_EQ(batchField(empty, QStringLiteral("IDBANK")), QStringLiteral("CHQ"));
    // A bank code that would widen the look-up is only a code.
    enter(ui().txtBaBankCode, QStringLiteral("X\" OR BANK > \"A"), ui().txtBaDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Entry")});

    // Takes any bank other than CHQ from BK0001 so the test does not depend on a particular code.
    auto banks = view(QStringLiteral("BK0001"));
    banks->browse(QStringLiteral("BANK <> \"CHQ\""), true);
    ASSERT_TRUE(banks->fetch());
    const QString other = banks->get(QStringLiteral("BANK")).toString().trimmed();
    // Typed in lower case, the code is accepted and stored as the bank list holds it, in the ERP,
    // in the keyed entry and in the cached list entry of the empty batch at index 1.
    enter(ui().txtBaBankCode, other.toLower(), ui().txtBaDesc);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    EXPECT_EQ(keyed().bankCode, other);
    EXPECT_EQ(batchField(empty, QStringLiteral("IDBANK")), other);
    EXPECT_EQ(w().m_Batches[1].Bank, other);

    // Moving away and back shows what the batch holds.
    ui().twbBaMove[0]->click();
    messageBoxes().clear();
    ui().twbBaMove[3]->click();
    takeBoxTitles();
    EXPECT_EQ(ui().txtBaDesc->text(), QStringLiteral("Monday deposits"));
}

TEST_F(EntryWindowTest, TheCalendarSetsTheBatchDate)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const QString empty = demoBatch(QStringLiteral("Receipts - new"));
    selectBatch(empty);
    ui().kqeBaDate->setFocus();
    // T in the date box opens the calendar on the same day the created batches in this file carry.
    QTest::keyClick(ui().kqeBaDate, Qt::Key_T);
    ASSERT_TRUE(shown(ui().mvwVQ));
    EXPECT_EQ(ui().mvwVQ->selectedDate(), QDate(2026, 3, 16));
    // Picking a day hides the calendar, fills the box and writes DATEBTCH at once.
    w().mvwVQ_DateClick(QDate(2026, 3, 12));
    EXPECT_FALSE(shown(ui().mvwVQ));
    EXPECT_EQ(ui().kqeBaDate->text(), QStringLiteral("3/12/2026"));
    EXPECT_EQ(batchField(empty, QStringLiteral("DATEBTCH")), QStringLiteral("3/12/2026"));
}

}  // namespace vq::test

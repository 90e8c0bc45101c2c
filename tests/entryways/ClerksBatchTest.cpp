// A window's batch is its clerk's, in both windows and through keys and clicks: another
// workstation sets the batch shown to each of the ERP's statuses, deletes it or opens it again,
// and the clerk switches the Batch menu's filter either way: the batch and the receipt keyed in it
// stay, unasked, shown with the status the ERP gives it and the commands that status allows, and
// the status line says when the list no longer holds it. The batch remembered for the next start
// is each clerk's (user and company), also when it is no longer listed. The stored rows are read
// back each time.

#include "entryways/OtherClerk.h"

#include "core/settings/RegistryHelpers.h"
#include "support/StoredReceiptChecks.h"

#include <QStatusBar>
#include <map>

namespace vq::test {

class ClerksBatchTest : public BatchHeaderTest {
protected:
    QString statusLine() { return w().statusBar()->currentMessage(); }
    bool saveOffered() { return w().commands().twbSave->isEnabled() || w().menus().mnuFileSave->isEnabled(); }
    // The batch list's filter chosen by clicks in the Batch menu.
    void chooseFilter(bool openOnly)
    {
        chooseMenuItem(w().menus().mnuBatch, openOnly ? w().menus().mnuBatchOpen : w().menus().mnuBatchBoth);
    }
    // Another clerk of the machine worked last in `batch`: the machine-wide memory says so.
    void otherClerkWorkedIn(const QString& batch)
    {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), QStringLiteral("Batch"), batch);
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::batchInfoSection(1), QStringLiteral("Index"), QStringLiteral("1"));
    }
};

// One table of the batch's states, set by another workstation, against both filters and the
// commands of both windows. The clerk keys an Unapplied Cash receipt into the open demo batch (an
// empty new batch for the batch deleted outright); then chooses "Open and Posted Batches" and
// "Open Batches Only" in turn. Each switch keeps the batch and the receipt (no question, the same
// entry number), shows the status, offers Save only where the batch takes receipts, keeps New
// Entry off on the new receipt, and says when the batch is not listed. Save then stores the
// receipt into that batch, or nowhere.
TEST_F(ClerksBatchTest, EveryBatchStateKeepsTheBatchThroughEveryFilterSwitch)
{
    struct State {
        const char* name;
        std::vector<int> statuses;  // set in turn by the other workstation; none: the batch deleted
        const char* shown;          // the batch's status beside its description
        bool takesReceipts;
        bool listedWithPosted;      // listed under "Open and Posted Batches"
        bool listedOpenOnly;        // listed under "Open Batches Only"
    };
    const State states[] = {
        {"ready to post", {7}, "Ready To Post", true, true, false},
        {"reopened", {7, 1}, "Open", true, true, true},
        {"posted", {3}, "Posted", false, true, false},
        {"deleted by its status", {2}, "Deleted", false, false, false},
        {"being posted", {4}, "Post in Progress", false, false, false},
        {"deleted", {}, "Deleted", false, false, false},
    };
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const State& state : states) {
            SCOPED_TRACE(std::string(k->name) + ": " + state.name);
            open(*k);
            const bool gone = state.statuses.empty();
            const QString batch = keyCashIntoTheBatchToChange(gone);
            const QString entry = w().entry().entryNumber;
            const QStringList before = storedEntries(batch);
            std::map<QString, QStringList> others;
            for (const QString& other : {demoBatch(QStringLiteral("Receipts - new")), demoBatch(QStringLiteral("Receipts - open"))})
                if (other != batch) others[other] = storedEntries(other);
            otherClerkWorkedIn(demoBatch(QStringLiteral("Receipts - new")) == batch ? demoBatch(QStringLiteral("Receipts - open"))
                                                                                    : demoBatch(QStringLiteral("Receipts - new")));
            otherClerkChangesBatch(batch, state.statuses);

            for (const bool openOnly : {false, true}) {
                SCOPED_TRACE(openOnly ? "open batches only" : "open and posted batches");
                chooseFilter(openOnly);
                EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
                EXPECT_EQ(w().entry().batchNumber, batch) << "the window keeps its batch";
                EXPECT_EQ(w().batchRow().txtBatch->text(), batch);
                EXPECT_TRUE(w().currentEntryIsNew());
                EXPECT_EQ(w().entry().entryNumber, entry) << "the receipt keyed stays where it was";
                EXPECT_EQ(w().entryRow().txtEntry->text(), entry);
                EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
                EXPECT_EQ(w().entryRow().kqeAmount->text(), QStringLiteral("25.00"));
                EXPECT_EQ(w().batchRow().lblBaStatus->text().trimmed(), QString::fromLatin1(state.shown));
                EXPECT_EQ(saveOffered(), state.takesReceipts);
                EXPECT_FALSE(w().entryRow().twbEnNew->isEnabled()) << "a new receipt is shown";
                const bool listed = openOnly ? state.listedOpenOnly : state.listedWithPosted;
                EXPECT_EQ(statusLine().contains(QStringLiteral("Batch %1 (%2) is not listed").arg(batch, state.shown)), !listed)
                    << statusLine().toStdString();
            }

            clickSave();
            if (state.takesReceipts) {
                EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
                EXPECT_EQ(storedEntries(batch).size(), before.size() + 1);
                EXPECT_EQ(storedEntry(batch, w().entry().entryNumber, {"IDCUST"}).value(0), k->customer);
            } else {
                // Save is off already: the click says why on the status line.
                EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
                EXPECT_TRUE(statusLine().contains(QStringLiteral("Batch %1 ").arg(batch))) << statusLine().toStdString();
                EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
            }
            for (const auto& [other, stored] : others)
                EXPECT_EQ(storedEntries(other), stored) << "nothing in batch " << other.toStdString();
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

// A batch another workstation sets ready to post, opens again or deletes is shown so at the
// clerk's next step in the window (another box entered), without a batch move: its status, New
// Entry and Save follow it.
TEST_F(ClerksBatchTest, ABatchChangedMeanwhileIsShownSoAtTheNextStep)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        ASSERT_FALSE(w().currentEntryIsNew()) << "a stored receipt is shown";
        keys::click(w().entryRow().txtEntry);

        otherClerkSetsStatus(batch, 7);
        keys::click(w().batchRow().txtBatch);
        EXPECT_EQ(w().batchRow().lblBaStatus->text().trimmed(), QStringLiteral("Ready To Post"));
        EXPECT_TRUE(w().entryRow().twbEnNew->isEnabled());
        otherClerkSetsStatus(batch, 1);
        keys::click(w().entryRow().txtEntry);
        EXPECT_EQ(w().batchRow().lblBaStatus->text().trimmed(), QStringLiteral("Open"));
        EXPECT_TRUE(w().entryRow().twbEnNew->isEnabled());
        EXPECT_TRUE(w().menus().mnuEntryNew->isEnabled());

        keys::click(w().entryRow().twbEnNew);
        EXPECT_TRUE(w().currentEntryIsNew());
        keyUnappliedCash(QStringLiteral("30"));
        EXPECT_TRUE(w().commands().twbSave->isEnabled());
        const QStringList before = storedEntries(batch);

        // Deleted while the receipt is keyed: Save goes off at the next box, the reason shows.
        otherClerkSetsStatus(batch, 2);
        keys::click(w().entryRow().txtEntDesc);
        EXPECT_EQ(w().batchRow().lblBaStatus->text().trimmed(), QStringLiteral("Deleted"));
        EXPECT_FALSE(saveOffered());
        EXPECT_FALSE(w().entryRow().twbEnNew->isEnabled());
        EXPECT_TRUE(statusLine().contains(QStringLiteral("Batch %1 is deleted").arg(batch))) << statusLine().toStdString();
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        keys::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(storedEntries(batch), before);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Each clerk starts where they worked last: clerk A's batch, clerk B's batch, never the other's;
// a memory of another company in the slot is none; a batch no longer listed (set ready to post
// meanwhile) is shown with its status and the status line says so.
TEST_F(ClerksBatchTest, TheBatchRememberedIsEachClerksOwn)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(1), QStringLiteral("DB1"), k->company);
        open(*k, QStringLiteral("ADMIN"));
        const QString first = demoBatch(QStringLiteral("Receipts - open"));
        const QString mine = demoBatch(QStringLiteral("Receipts - new"));
        // Clerk A moves on to the next batch.
        if (w().entry().batchNumber != mine) keys::click(w().batchRow().twbBaMove[2]);
        takeBoxTitles();
        ASSERT_EQ(w().entry().batchNumber, mine);
        close();

        // Clerk B, new on this machine, starts on the first listed batch, and makes one.
        open(*k, QStringLiteral("CLERKB"), false);
        EXPECT_EQ(w().entry().batchNumber, first) << "not clerk A's batch";
        const QString theirs = newBatch();
        ASSERT_NE(theirs, mine);
        close();

        open(*k, QStringLiteral("ADMIN"), false);
        EXPECT_EQ(w().entry().batchNumber, mine) << "clerk A's own batch, not the one B made";
        close();
        open(*k, QStringLiteral("CLERKB"), false);
        EXPECT_EQ(w().entry().batchNumber, theirs);
        close();

        // Another company set up in the slot since (Company Setup empties the machine's memory):
        // nothing of the clerk's memory is taken.
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(1), QStringLiteral("DB1"), QStringLiteral("OTHERCO"));
        otherClerkWorkedIn(QString());
        open(*k, QStringLiteral("ADMIN"), false);
        EXPECT_EQ(w().entry().batchNumber, first);
        close();
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::databaseSection(1), QStringLiteral("DB1"), k->company);
        open(*k, QStringLiteral("ADMIN"), false);
        keys::click(w().batchRow().twbBaMove[2]);
        takeBoxTitles();
        ASSERT_EQ(w().entry().batchNumber, mine);
        close();

        // A's batch set ready to post meanwhile: A's window opens on it all the same, says so, and
        // takes A's receipt into it.
        otherClerkSetsStatus(mine, 7);
        open(*k, QStringLiteral("ADMIN"), false);
        EXPECT_EQ(w().entry().batchNumber, mine);
        EXPECT_EQ(w().batchRow().lblBaStatus->text().trimmed(), QStringLiteral("Ready To Post"));
        EXPECT_TRUE(statusLine().contains(QStringLiteral("Batch %1 (Ready To Post) is not listed").arg(mine)))
            << statusLine().toStdString();
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        keyUnappliedCash(QStringLiteral("40"));
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(storedEntries(mine).size(), 1);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

}  // namespace vq::test

// Two clerks on one batch, in both windows: the entry arrows, the entry box and the batch's count
// and total follow the batch as the ERP holds it at each move (another clerk's new entries are
// reached, a waiting new entry of an empty batch does not hide the other clerk's entry 1); the
// batch date is refused once the batch holds entries; a batch posted meanwhile is shown read-only
// and a description changed meanwhile is read again at the next move, Save or refusal; the
// refusals of the batch header are told as the ERP words them; Generate Receipt Number and the
// batch list's filter are the machine's one setting each, which a window reads as stored, and a
// window keeps its batch when it reads the list under another filter. Through keys and clicks,
// the stored rows read back.

#include "entryways/OtherClerk.h"

#include "core/settings/RegistryHelpers.h"
#include "core/utilities/TextUtilities.h"
#include "entry/frmVQ.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/runtime/Decimal.h"
#include "receipts/EntryNumber.h"
#include "receipts/ListedDocument.h"
#include "support/StoredReceiptChecks.h"

#include <QAction>
#include <QMenuBar>
#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <array>

namespace vq::test {

class BatchAsItIsNowTest : public BatchHeaderTest {
protected:
    // The older window shows the batch's count and total as the ERP holds them.
    void expectStoredTotalsShown(const QString& batch)
    {
        if (kind->is54) return;
        const QStringList stored = storedBatch(batch, {"CNTENTER", "AMTENTER"}).split(QLatin1Char('|'));
        QString amount = stored.value(1);
        auto* older = static_cast<entry::frmVQ*>(&w());
        EXPECT_EQ(older->ui.lblBaEntries->text(), QStringLiteral("Entries:  ") + stored.value(0));
        EXPECT_EQ(older->ui.lblBaTotal->text(),
                  QStringLiteral("Total:  ") + core::Format_Decimals(core::Return_Amount(amount), 2));
    }
    QString shownCustomer() { return w().entryRow().txtCustomer->text(); }
};

// Paging from the last entry read: Previous, Next and Next again reach the entry another clerk
// saved after the list was read, and the older window's Entries / Total follow every move.
TEST_F(BatchAsItIsNowTest, TheEntryArrowsReachAnotherClerksNewEntries)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        auto& arrows = w().entryRow().twbEnMove;
        keys::click(arrows[3]);
        const QString last = w().entry().entryNumber;
        ASSERT_TRUE(arrows[2]->isEnabled()) << "Next stays on at the last entry read: it reads the batch at the press";
        expectStoredTotalsShown(batch);

        otherClerkSaves(batch, k->otherCustomer);
        const QString added = storedEntries(batch).last().section('|', 0, 0);
        ASSERT_NE(added, last);
        keys::click(arrows[1]);
        expectStoredTotalsShown(batch);
        EXPECT_TRUE(arrows[2]->isEnabled()) << "the batch holds entries after the one shown";
        keys::click(arrows[2]);
        EXPECT_EQ(w().entry().entryNumber, last);
        keys::click(arrows[2]);
        EXPECT_EQ(w().entry().entryNumber, added);
        EXPECT_EQ(w().entryRow().txtEntry->text(), added);
        EXPECT_EQ(shownCustomer(), k->otherCustomer);

        // First and Last read the batch too.
        otherClerkSaves(batch, k->customer);
        const QString another = storedEntries(batch).last().section('|', 0, 0);
        keys::click(arrows[0]);
        expectStoredTotalsShown(batch);
        keys::click(arrows[3]);
        EXPECT_EQ(w().entry().entryNumber, another);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        close();
    }
}

namespace {

// How the clerk gives a move command: its button, its key, or its item in the menu bar.
enum class By { Button, Key, Menu };
constexpr int First = 0, Previous = 1, Next = 2, Last = 3;

// A move command given through the window as the clerk gives it.
struct MoveCommand {
    int command;
    By by;
};

}  // namespace

class ArrowsAsTheBatchIsNowTest : public BatchAsItIsNowTest {
protected:
    // The entry move `move` given through the window.
    void moveEntry(MoveCommand move)
    {
        const Qt::Key keys[] = {Qt::Key_F8, Qt::Key_F8, Qt::Key_F9, Qt::Key_F9};
        const QAction* items[] = {w().menus().mnuEntryFirst, w().menus().mnuEntryPrevious, w().menus().mnuEntryNext,
                                  w().menus().mnuEntryLast};
        give(move, w().entryRow().twbEnMove, keys, w().menus().mnuEntry, items);
    }
    // The batch move `move` given through the window.
    void moveBatch(MoveCommand move)
    {
        const Qt::Key keys[] = {Qt::Key_F6, Qt::Key_F6, Qt::Key_F7, Qt::Key_F7};
        const QAction* items[] = {w().menus().mnuBatchFirst, w().menus().mnuBatchPrevious, w().menus().mnuBatchNext,
                                  w().menus().mnuBatchLast};
        give(move, w().batchRow().twbBaMove, keys, w().menus().mnuBatch, items);
    }
    QString statusLine() { return w().statusBar()->currentMessage(); }
    // The entry arrows' state, "1" for each one enabled, its button and menu item alike.
    QString entryArrows()
    {
        const QAction* items[] = {w().menus().mnuEntryFirst, w().menus().mnuEntryPrevious, w().menus().mnuEntryNext,
                                  w().menus().mnuEntryLast};
        return arrowState(w().entryRow().twbEnMove, items);
    }
    QString batchArrows()
    {
        const QAction* items[] = {w().menus().mnuBatchFirst, w().menus().mnuBatchPrevious, w().menus().mnuBatchNext,
                                  w().menus().mnuBatchLast};
        return arrowState(w().batchRow().twbBaMove, items);
    }

private:
    void give(MoveCommand move, const std::array<controls::ArrowButton*, 4>& buttons, const Qt::Key (&keys)[4], QMenu* menu,
              const QAction* (&items)[4])
    {
        switch (move.by) {
        case By::Button: keys::click(buttons[std::size_t(move.command)]); break;
        case By::Key:
            keys::press(keys[move.command], move.command == First || move.command == Last ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case By::Menu: chooseMenuItem(menu, const_cast<QAction*>(items[move.command])); break;
        }
    }
    static QString arrowState(const std::array<controls::ArrowButton*, 4>& buttons, const QAction* (&items)[4])
    {
        QString state;
        for (std::size_t i = 0; i < 4; ++i) {
            const bool on = buttons[i]->isEnabled();
            state += on != items[i]->isEnabled() ? QLatin1Char('?') : on ? QLatin1Char('1') : QLatin1Char('0');
        }
        return state;
    }
};

// Where the clerk stands in the demo batch (entries 1 to 5), what the other clerk does
// meanwhile, the move given -> the entry shown, and what the status line says. The entry shown
// is the one the ERP stores under its number; nothing is stored or lost by a move.
TEST_F(ArrowsAsTheBatchIsNowTest, EntryMovesWalkTheBatchAsTheErpHoldsItAtThePress)
{
    enum class Other { Saves, DeletesShown, DeletesFirst, DeletesFourth, Posts, Nothing };
    struct Case {
        const char* name;
        const char* stand;  // the entry shown, or "new" for a new entry with nothing keyed
        Other other;
        MoveCommand move;
        const char* shown;
        bool toldNoneThatWay;
    };
    const Case cases[] = {
        {"Next button on the last entry reaches the other clerk's entry", "5", Other::Saves, {Next, By::Button}, "6", false},
        {"F9 on the last entry", "5", Other::Saves, {Next, By::Key}, "6", false},
        {"Shift+F9 on the last entry", "5", Other::Saves, {Last, By::Key}, "6", false},
        {"Entry > Next on the last entry", "5", Other::Saves, {Next, By::Menu}, "6", false},
        {"Entry > Last on the last entry", "5", Other::Saves, {Last, By::Menu}, "6", false},
        {"Last button on an earlier entry", "2", Other::Saves, {Last, By::Button}, "6", false},
        {"Next from the entry before the last takes one step", "4", Other::Saves, {Next, By::Key}, "5", false},
        {"Next on the last entry of a batch nobody changed stays", "5", Other::Nothing, {Next, By::Button}, "5", true},
        {"Shift+F9 on the last entry of a batch nobody changed stays", "5", Other::Nothing, {Last, By::Key}, "5", true},
        {"Entry > Next on the last entry of a batch nobody changed stays", "5", Other::Nothing, {Next, By::Menu}, "5", true},
        {"Next on the last entry of a batch posted meanwhile stays", "5", Other::Posts, {Next, By::Button}, "5", true},
        {"Previous in a batch posted meanwhile reads the entry as stored", "5", Other::Posts, {Previous, By::Key}, "4", false},
        {"Previous from a new entry reaches the other clerk's entry", "new", Other::Saves, {Previous, By::Key}, "6", false},
        {"Next from an entry the other clerk deleted", "3", Other::DeletesShown, {Next, By::Key}, "4", false},
        {"Previous from an entry the other clerk deleted", "3", Other::DeletesShown, {Previous, By::Button}, "2", false},
        {"First after the other clerk deleted the first entry", "5", Other::DeletesFirst, {First, By::Key}, "2", false},
        {"Previous over an entry the other clerk deleted", "5", Other::DeletesFourth, {Previous, By::Menu}, "3", false},
    };
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k->name) + ": " + c.name);
            open(*k);
            const QString batch = w().entry().batchNumber;
            ASSERT_EQ(storedEntries(batch).size(), 5);
            const QString stand = QString::fromLatin1(c.stand);
            if (stand == QLatin1String("new")) startNewEntry();
            else typeIn(w().entryRow().txtEntry, stand);
            ASSERT_EQ(w().entryRow().txtEntry->text(), stand == QLatin1String("new") ? QStringLiteral("6") : stand);
            switch (c.other) {
            case Other::Saves: otherClerkSaves(batch, k->otherCustomer); break;
            case Other::DeletesShown: otherClerkDeletes(batch, stand); break;
            case Other::DeletesFirst: otherClerkDeletes(batch, QStringLiteral("1")); break;
            case Other::DeletesFourth: otherClerkDeletes(batch, QStringLiteral("4")); break;
            case Other::Posts: otherClerkPosts(batch); break;
            case Other::Nothing: break;
            }
            const QStringList stored = storedEntries(batch);
            takeBoxTitles();

            moveEntry(c.move);
            const QString shown = QString::fromLatin1(c.shown);
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            EXPECT_FALSE(w().currentEntryIsNew());
            EXPECT_EQ(w().entry().entryNumber, shown);
            EXPECT_EQ(w().entryRow().txtEntry->text(), shown);
            EXPECT_EQ(shownCustomer(), storedEntry(batch, shown, {"IDCUST"}).value(0).trimmed()) << "the stored entry";
            // A batch posted meanwhile says so, unless the move found nothing that way.
            const QString posted =
                c.other == Other::Posts
                    ? QStringLiteral("Batch %1 is posted: its receipts can be looked at and printed; nothing more is "
                                     "saved into it.")
                          .arg(batch)
                    : QString();
            EXPECT_EQ(statusLine(), c.toldNoneThatWay
                                        ? QStringLiteral("No entry is stored after entry %1 in batch %2.").arg(shown, batch)
                                        : posted);
            // A saved entry: Next and Last stay on; First and Previous while an entry is stored before it.
            const bool earlier = stored.first().section('|', 0, 0) != shown;
            EXPECT_EQ(entryArrows(), earlier ? QStringLiteral("1111") : QStringLiteral("0011"));
            // Nothing is keyed into a batch posted meanwhile.
            EXPECT_EQ(w().entryRow().twbEnNew->isEnabled(), c.other != Other::Posts);
            EXPECT_EQ(headerLocked(), true);
            EXPECT_EQ(w().batchRow().txtBaDesc->isEnabled(), c.other != Other::Posts);
            EXPECT_EQ(storedEntries(batch), stored) << "a move stores nothing";
            expectStoredTotalsShown(batch);
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

// Standing on the last batch listed, the empty demo batch (its new entry 1 with nothing keyed,
// or an Unapplied Cash receipt keyed), what the other clerk does meanwhile, the batch move given
// -> the batch shown with its header as stored, and what the status line says.
TEST_F(ArrowsAsTheBatchIsNowTest, BatchMovesWalkTheListAsTheErpHoldsItAtThePress)
{
    enum class Other { MakesBatch, PostsShownAndMakesBatch, PostsTheOneBefore, Nothing };
    enum class Shown { Made, Stood, TheOneBefore };
    struct Case {
        const char* name;
        bool keyed;  // an Unapplied Cash receipt keyed into the new entry
        Other other;
        MoveCommand move;
        Shown shown;
        const char* told;  // "" none; else "before" or "after"
    };
    const Case cases[] = {
        {"Next button on the last batch reaches the other clerk's batch", false, Other::MakesBatch, {Next, By::Button}, Shown::Made, ""},
        {"F7 on the last batch", false, Other::MakesBatch, {Next, By::Key}, Shown::Made, ""},
        {"Shift+F7 on the last batch", false, Other::MakesBatch, {Last, By::Key}, Shown::Made, ""},
        {"Batch > Next on the last batch", false, Other::MakesBatch, {Next, By::Menu}, Shown::Made, ""},
        {"Batch > Last on the last batch", false, Other::MakesBatch, {Last, By::Menu}, Shown::Made, ""},
        {"Next from a batch posted meanwhile", false, Other::PostsShownAndMakesBatch, {Next, By::Key}, Shown::Made, ""},
        {"Next on the last batch when nobody made one stays", false, Other::Nothing, {Next, By::Button}, Shown::Stood, "after"},
        {"Shift+F7 on the last batch when nobody made one stays", false, Other::Nothing, {Last, By::Key}, Shown::Stood, "after"},
        {"F7 with a receipt keyed stays without a question", true, Other::Nothing, {Next, By::Key}, Shown::Stood, "after"},
        {"Previous when the batch before was posted meanwhile", false, Other::PostsTheOneBefore, {Previous, By::Key}, Shown::Stood, "before"},
        {"Previous button after the other clerk made a batch", false, Other::MakesBatch, {Previous, By::Button}, Shown::TheOneBefore, ""},
    };
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k->name) + ": " + c.name);
            open(*k);
            const QString before = w().entry().batchNumber;
            const QString last = demoBatch(QStringLiteral("Receipts - new"));
            typeIn(w().batchRow().txtBatch, last);
            ASSERT_EQ(w().entry().batchNumber, last);
            ASSERT_TRUE(w().currentEntryIsNew());
            ASSERT_EQ(w().ctl().intBatchIndex + 1, static_cast<int>(w().m_Batches.size())) << "the last batch listed";
            if (c.keyed) keyUnappliedCash(QStringLiteral("25"));
            QString made;
            switch (c.other) {
            case Other::MakesBatch: made = otherClerkMakesBatch(); break;
            case Other::PostsShownAndMakesBatch:
                otherClerkPosts(last);
                made = otherClerkMakesBatch();
                break;
            case Other::PostsTheOneBefore: otherClerkPosts(before); break;
            case Other::Nothing: break;
            }
            if (!made.isEmpty()) otherClerkDescribes(made, QStringLiteral("Afternoon receipts"));
            takeBoxTitles();

            moveBatch(c.move);
            const QString shown = c.shown == Shown::Made ? made : c.shown == Shown::Stood ? last : before;
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << "nothing keyed is lost, nothing asked";
            EXPECT_EQ(w().entry().batchNumber, shown);
            EXPECT_EQ(w().batchRow().txtBatch->text(), shown);
            EXPECT_EQ(w().batchRow().txtBaDesc->text().trimmed(), storedBatch(shown, {"BATCHDESC"}).trimmed());
            const QString told = QString::fromLatin1(c.told);
            EXPECT_EQ(statusLine(), told.isEmpty() ? QString()
                                                   : QStringLiteral("No batch is listed %1 batch %2.").arg(told, shown));
            if (c.keyed) {
                EXPECT_TRUE(w().currentEntryIsNew());
                EXPECT_EQ(shownCustomer(), k->customer) << "the receipt keyed stays";
                EXPECT_TRUE(w().commands().twbSave->isEnabled());
            }
            // Next and Last stay on; First and Previous while a batch is listed before it (the
            // demo lists two open batches).
            const bool earlier = c.other != Other::PostsTheOneBefore && c.shown != Shown::TheOneBefore;
            EXPECT_EQ(batchArrows(), earlier ? QStringLiteral("1111") : QStringLiteral("0011"));
            EXPECT_TRUE(storedEntries(last).isEmpty());
            if (!made.isEmpty()) {
                EXPECT_TRUE(storedEntries(made).isEmpty());
            }
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

// In a company of several currencies, a saved Unapplied Cash entry has no Receipt Unapplied, and
// no currency label beside it: reading the batch at Next (nothing later: the entry stays) keeps it
// so.
TEST_F(ArrowsAsTheBatchIsNowTest, ReadingTheBatchAtAMoveKeepsTheLayoutOfTheEntryShown)
{
    open(window55());
    const QString batch = newBatch();
    keyUnappliedCash(QStringLiteral("25"));
    clickSave();
    takeBoxTitles();
    ASSERT_EQ(storedEntries(batch).size(), 1) << shownBoxes();
    auto* unappliedCurrency = w().findChild<QLabel*>(QStringLiteral("lblAmtCurr1"));
    ASSERT_TRUE(unappliedCurrency);
    ASSERT_FALSE(unappliedCurrency->isVisible());

    moveEntry({Next, By::Key});
    EXPECT_EQ(statusLine(), QStringLiteral("No entry is stored after entry 1 in batch %1.").arg(batch));
    EXPECT_FALSE(unappliedCurrency->isVisible());
    close();
}

// Where the clerk stands in an empty batch (New Batch's waiting entry 1, an Unapplied Cash receipt
// keyed into it, or the batch's empty place once that receipt is cancelled), whether the other
// clerk stores an entry into the batch meanwhile, the move given: the entry arrows are on, and
// the move reads the batch as stored at the press. The other clerk's entry is shown as stored (a
// keyed receipt asks first, and Yes gives it up); with nothing stored the status line says so and
// the clerk stays where they were, a keyed receipt as keyed, unasked.
TEST_F(ArrowsAsTheBatchIsNowTest, EntryMovesInAnEmptyBatchReadTheBatchAtThePress)
{
    enum class Stand { Waiting, Keyed, Cancelled };
    struct Case {
        const char* name;
        Stand stand;
        bool otherSaves;
        MoveCommand move;
    };
    const Case cases[] = {
        {"F9 on New Batch's waiting entry", Stand::Waiting, true, {Next, By::Key}},
        {"Previous button on New Batch's waiting entry", Stand::Waiting, true, {Previous, By::Button}},
        {"Entry > First on the batch's empty place", Stand::Cancelled, true, {First, By::Menu}},
        {"Shift+F9 on the batch's empty place", Stand::Cancelled, true, {Last, By::Key}},
        {"Previous on the empty place", Stand::Cancelled, true, {Previous, By::Button}},
        {"F8 off a keyed receipt asks", Stand::Keyed, true, {Previous, By::Key}},
        {"Last on a waiting entry of a batch nobody stored into", Stand::Waiting, false, {Last, By::Button}},
        {"Entry > Next on a keyed receipt of a batch nobody stored into", Stand::Keyed, false, {Next, By::Menu}},
        {"F8 on the empty place of a batch nobody stored into", Stand::Cancelled, false, {Previous, By::Key}},
    };
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k->name) + ": " + c.name);
            open(*k);
            const QString batch = newBatch();
            if (c.stand != Stand::Waiting) keyUnappliedCash(QStringLiteral("25"));
            if (c.stand == Stand::Cancelled) {
                messageBoxes().answerNext(ui::Answer::Yes);
                keys::click(w().commands().twbCancel);
                takeBoxTitles();
                ASSERT_FALSE(w().currentEntryIsNew());
            }
            const QString keyedAmount = w().entryRow().kqeAmount->text();
            EXPECT_EQ(entryArrows(), QStringLiteral("1111")) << "an empty batch's arrows read the batch at the press";
            if (c.otherSaves) otherClerkSaves(batch, k->otherCustomer);
            const QStringList stored = storedEntries(batch);
            ASSERT_EQ(stored.size(), c.otherSaves ? 1 : 0);
            takeBoxTitles();

            if (c.stand == Stand::Keyed && c.otherSaves) messageBoxes().answerNext(ui::Answer::Yes);
            moveEntry(c.move);
            const QStringList asked = c.stand == Stand::Keyed && c.otherSaves
                                          ? QStringList{QStringLiteral("Cancel Current Receipt")}
                                          : QStringList{};
            EXPECT_EQ(takeBoxTitles(), asked);
            if (c.otherSaves) {
                const QString other = stored.first().section('|', 0, 0);
                EXPECT_FALSE(w().currentEntryIsNew());
                EXPECT_EQ(w().entry().entryNumber, other);
                EXPECT_EQ(w().entryRow().txtEntry->text(), other);
                EXPECT_EQ(shownCustomer(), k->otherCustomer) << "the stored entry";
                EXPECT_EQ(statusLine(), QString());
                EXPECT_EQ(entryArrows(), QStringLiteral("0011"));
                EXPECT_TRUE(headerLocked());
            } else {
                EXPECT_EQ(statusLine(), QStringLiteral("No entry is stored in batch %1.").arg(batch));
                EXPECT_EQ(w().currentEntryIsNew(), c.stand != Stand::Cancelled);
                EXPECT_EQ(w().entryRow().kqeAmount->text(), keyedAmount) << "the receipt stays as keyed";
                if (c.stand == Stand::Keyed) {
                    EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
                }
                EXPECT_EQ(w().entryRow().txtEntry->text(), QStringLiteral("1"));
                EXPECT_EQ(entryArrows(), QStringLiteral("1111"));
            }
            EXPECT_EQ(storedEntries(batch), stored) << "a move stores nothing";
            expectStoredTotalsShown(batch);
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

// A new batch waits on a new entry 1 with nothing keyed; another clerk saves entry 1 into it.
// The number typed shows the other clerk's entry; the batch's count and total and its locked
// header come with it; the clerk's own next receipt is stored beside it.
TEST_F(BatchAsItIsNowTest, AWaitingEntryDoesNotHideAnotherClerksEntryOne)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = newBatch();
        ASSERT_EQ(w().entryRow().txtEntry->text(), QStringLiteral("1"));
        otherClerkSaves(batch, k->otherCustomer);
        ASSERT_EQ(storedEntries(batch).value(0).section('|', 0, 0), QStringLiteral("1"));

        typeIn(w().entryRow().txtEntry, QStringLiteral("1"));
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_FALSE(w().currentEntryIsNew()) << "the stored entry 1 is shown";
        EXPECT_EQ(w().entry().entryNumber, QStringLiteral("1"));
        EXPECT_EQ(shownCustomer(), k->otherCustomer);
        EXPECT_TRUE(headerLocked());
        expectStoredTotalsShown(batch);

        startNewEntry();
        EXPECT_EQ(w().entryRow().txtEntry->text(), QStringLiteral("2"));
        keyUnappliedCash(QStringLiteral("25"));
        clickSave();
        takeBoxTitles();
        EXPECT_EQ(storedEntries(batch).size(), 2) << shownBoxes();
        expectStoredTotalsShown(batch);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// The clerk is in the date box of an empty batch when another clerk saves into it: the new date
// typed is refused in the ERP's words, the header shows the batch as stored, locked, and the
// stored date stays.
TEST_F(BatchAsItIsNowTest, TheBatchDateIsRefusedOnceTheBatchHoldsEntries)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = newBatch();
        const QString dated = storedBatch(batch, {"DATEBTCH"});
        keys::click(w().batchRow().kqeBaDate);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << "the batch is still empty";
        otherClerkSaves(batch, k->customer);

        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(w().Display_Date(site->today().addDays(-2)));
        keys::press(Qt::Key_Tab);
        expectOneBox(QStringLiteral("Batch Not Changed"), QStringLiteral("its date can no longer be changed"));
        EXPECT_TRUE(headerLocked());
        EXPECT_EQ(storedBatch(batch, {"DATEBTCH"}), dated);
        EXPECT_EQ(w().batchRow().lblLockBaDate->text().trimmed(), w().Display_Date(site->today()));
        close();
    }
}

// Another clerk changes the description of the batch shown and then posts it: the next move shows
// the new description, then the batch read-only. A batch posted while the clerk keys a receipt
// into it: Save is refused in the ERP's words, nothing is stored, and the batch is shown
// read-only with Save off. A header change the ERP refuses for a posted batch is its plain
// warning, not the error box.
TEST_F(BatchAsItIsNowTest, ABatchChangedOrPostedMeanwhileIsShownAsTheErpHoldsIt)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        auto& arrows = w().entryRow().twbEnMove;
        otherClerkSaves(batch, k->otherCustomer);  // so that the batch holds two entries at least
        otherClerkDescribes(batch, QStringLiteral("Counter receipts"));
        keys::click(arrows[3]);
        EXPECT_EQ(w().batchRow().txtBaDesc->text(), QStringLiteral("Counter receipts"));
        otherClerkPosts(batch);
        keys::click(arrows[0]);
        EXPECT_TRUE(headerLocked());
        EXPECT_FALSE(w().batchRow().txtBaDesc->isEnabled());
        EXPECT_FALSE(w().entryRow().twbEnNew->isEnabled());
        EXPECT_EQ(takeBoxTitles(), QStringList{});

        // Posted while a receipt is keyed into it.
        const QString keyedInto = newBatch();
        keyUnappliedCash(QStringLiteral("25"));
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        otherClerkPosts(keyedInto);
        clickSave();
        expectOneBox(QStringLiteral("Receipt Not Saved"), QStringLiteral("is posted"));
        EXPECT_TRUE(storedEntries(keyedInto).isEmpty());
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());
        EXPECT_TRUE(headerLocked());
        EXPECT_FALSE(w().batchRow().txtBaDesc->isEnabled());

        // Posted while the clerk is in the bank box of an empty batch (the receipt that cannot
        // be saved given up).
        messageBoxes().answerNext(ui::Answer::Yes);
        const QString empty = newBatch();
        const QString bank = storedBank(empty);
        keys::click(w().batchRow().txtBaBankCode);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        otherClerkPosts(empty);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(k->is54 ? QStringLiteral("PETTY") : QStringLiteral("SAV"));
        keys::press(Qt::Key_Tab);
        expectOneBox(QStringLiteral("Batch Not Changed"), QStringLiteral("is posted"));
        EXPECT_TRUE(headerLocked());
        EXPECT_EQ(storedBank(empty), bank);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Both clerks pay the same document; the other clerk saves first. The clerk's Save is refused in
// the ERP's words, and the refused row shows what the ERP holds of the document now: nothing
// pending, the discount gone, the net below nothing; Save stays off, the status line names it.
TEST_F(BatchAsItIsNowTest, TheRowsOfARefusedSaveShowTheDocumentsAsTheErpHoldsThem)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = newBatch();
        keyHeader();
        if (k->is54) {
            ASSERT_GT(applyDocuments(), 0);
        } else {
            // The first invoice listed applied by a double click on its Apply cell.
            keys::click(w().docs().twbGo);
            for (int row = 1; row <= w().ctl().documents().size(); ++row) {
                if (w().ctl().documents().at(row)->PendingBalance.sign() <= 0) continue;
                doubleClickCell(row, 0);
                break;
            }
        }
        takeBoxTitles();
        // An invoice the receipt applies.
        core::ApplyAmountRecord applied;
        for (const core::ApplyAmountRecord& a : w().entry().applications) {
            const receipts::ListedDocument* listed = w().ctl().documents().at(a.Row);
            if (listed && listed->PendingBalance.sign() > 0 && applied.Row == 0) applied = a;
        }
        ASSERT_GT(applied.Row, 0);
        const receipts::ListedDocument* document = w().ctl().documents().at(applied.Row);
        ASSERT_TRUE(document);
        const QString number = document->DocumentNumber.trimmed();
        const Decimal left = document->PendingBalance - receipts::discountTakenOn(*document, site->today());
        otherClerkPays(demoBatch(QStringLiteral("Receipts - open")), k->customer, number, left.toFixed(2));

        clickSave();
        expectOneBox(QStringLiteral("Receipt Not Saved"),
                     QStringLiteral("cannot be applied to document %1, whose pending balance is 0.00").arg(number));
        EXPECT_TRUE(storedEntries(batch).isEmpty());
        const receipts::ListedDocument* now = w().ctl().documents().at(applied.Row);
        ASSERT_TRUE(now);
        EXPECT_TRUE(now->PendingBalance.isZero());
        const controls::FlexGridModel& cells = grid().grid();
        const auto cell = [&](const QString& caption) {
            for (int c = 0; c < cells.Cols(); ++c)
                if (cells.TextMatrix(0, c).trimmed() == caption) return cells.TextMatrix(applied.Row, c).trimmed();
            return QStringLiteral("no column ") + caption;
        };
        EXPECT_EQ(cell(QStringLiteral("Pending Balance")), QStringLiteral("0.00"));
        EXPECT_EQ(cell(QStringLiteral("Net Balance")),
                  core::Format_Decimals(Decimal() - applied.Payment - applied.Discount, 2));
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        EXPECT_TRUE(w().statusBar()->currentMessage().contains(number)) << w().statusBar()->currentMessage().toStdString();
        close();
    }
}

// Generate Receipt Number is one setting for the machine: the other clerk unticks it, and the
// clerk's File menu shows it unticked when it opens; Save then takes no number of the program's
// making. Ticked again from the menu, the next Save makes one.
TEST_F(BatchAsItIsNowTest, GenerateReceiptNumberIsTheMachinesOneSetting)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    const QString section = core::settingsSection(QStringLiteral("ConnectInfo"));
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        QAction* item = w().menus().mnuFileGenerate;
        ASSERT_TRUE(item->isChecked());
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("ReceiptNumber"), QStringLiteral("False"));

        const QString batch = newBatch();
        keyUnappliedCash(QStringLiteral("25"));
        QMenuBar* bar = w().menuBar();
        keys::click(bar, bar->actionGeometry(w().menus().mnuFile->menuAction()).center());
        ASSERT_TRUE(w().menus().mnuFile->isVisible());
        EXPECT_FALSE(item->isChecked()) << "shown as stored";
        QTest::keyClick(w().menus().mnuFile, Qt::Key_Escape);
        ASSERT_FALSE(w().menus().mnuFile->isVisible());
        clickSave();
        takeBoxTitles();
        const QString made = receipts::madeReceiptNumber(batch, QStringLiteral("1"), site->today());
        ASSERT_EQ(storedEntries(batch).size(), 1) << shownBoxes();
        EXPECT_NE(storedEntry(batch, QStringLiteral("1"), {"IDRMIT"}).value(0), made);

        chooseMenuItem(w().menus().mnuFile, item);
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("ReceiptNumber"), QString()),
                  QStringLiteral("True"));
        startNewEntry();
        keyUnappliedCash(QStringLiteral("30"));
        clickSave();
        takeBoxTitles();
        ASSERT_EQ(storedEntries(batch).size(), 2) << shownBoxes();
        EXPECT_EQ(storedEntry(batch, QStringLiteral("2"), {"IDRMIT"}).value(0),
                  receipts::madeReceiptNumber(batch, QStringLiteral("2"), site->today()));
        close();
    }
}

// Two clerks of one machine share the batch list's filter and the batch it remembers (BatchInfo).
// Clerk B's moves and filter choices are written there; clerk A's window keeps the batch its
// clerk chose when A chooses the other filter, A's Batch menu shows the filter as stored whenever
// it opens, and A's own batch moves never write A's tick over B's choice.
TEST_F(BatchAsItIsNowTest, TheBatchListFilterIsTheMachinesOneSettingAndAWindowKeepsItsBatch)
{
    const QString section = core::batchInfoSection(1);
    const auto stored = [&] {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Open"), QString());
    };
    // Clerk B moved to their batch, under the filter they chose.
    const auto otherClerkChooses = [&](const QString& batch, bool openOnly) {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Batch"), batch);
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Index"), QStringLiteral("1"));
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Open"), openOnly ? QStringLiteral("True") : QStringLiteral("False"));
    };
    // The Batch menu opened: its ticks, "open only" and "open and posted"; closed again.
    const auto ticks = [&] {
        QMenuBar* bar = w().menuBar();
        keys::click(bar, bar->actionGeometry(w().menus().mnuBatch->menuAction()).center());
        EXPECT_TRUE(w().menus().mnuBatch->isVisible());
        const std::pair<bool, bool> shown{w().menus().mnuBatchOpen->isChecked(), w().menus().mnuBatchBoth->isChecked()};
        QTest::keyClick(w().menus().mnuBatch, Qt::Key_Escape);
        return shown;
    };
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString mine = w().entry().batchNumber;
        const QString theirs = demoBatch(QStringLiteral("Receipts - new"));
        ASSERT_NE(mine, theirs);

        otherClerkChooses(theirs, false);
        EXPECT_EQ(ticks(), std::make_pair(false, true)) << "the menu shows the filter as stored";
        chooseMenuItem(w().menus().mnuBatch, w().menus().mnuBatchOpen);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(w().entry().batchNumber, mine) << "the window keeps its batch";
        EXPECT_EQ(w().batchRow().txtBatch->text(), mine);
        EXPECT_EQ(stored(), QStringLiteral("True"));

        otherClerkChooses(theirs, false);
        chooseMenuItem(w().menus().mnuBatch, w().menus().mnuBatchBoth);
        EXPECT_EQ(w().entry().batchNumber, mine) << "the window keeps its batch";
        EXPECT_EQ(ticks(), std::make_pair(false, true));

        // B chooses open batches only; A's next batch move lists them so and writes no tick.
        otherClerkChooses(theirs, true);
        keys::click(w().batchRow().twbBaMove[2]);
        takeBoxTitles();
        EXPECT_EQ(stored(), QStringLiteral("True")) << "A's move keeps B's choice";
        EXPECT_EQ(ticks(), std::make_pair(true, false));
        for (const core::BatchRecord& listed : w().m_Batches)
            EXPECT_TRUE(listed.Status == core::BatchRecord::BatchOpen || listed.Batch == mine) << listed.Batch.toStdString();
        close();
    }
}

}  // namespace vq::test

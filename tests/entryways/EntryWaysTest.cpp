// One table, run in both entry windows: each way into or out of the entry shown against each
// state of the entry, driven through keys and clicks on the shown window: the question asked, the
// answer given, where the window is afterwards and what the ERP stored.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/ui/ProgramExit.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"

#include <QAction>
#include <QComboBox>
#include <functional>

namespace vq::test {

namespace {

enum class State { Nothing, Header, Documents, Claims, Saved };
enum class Way {
    NewEntry,
    EntryArrow,
    EntryFinder,
    TypedEntry,
    BatchArrow,
    BatchFinder,
    NewBatch,
    TypeByMenu,
    TypeByKey,
    CustomerChange,
    Cancel,
    Exit,
    CloseBox,
    CtrlX,
};

const char* nameOf(State s)
{
    switch (s) {
    case State::Nothing: return "nothing keyed";
    case State::Header: return "header keyed";
    case State::Documents: return "documents applied";
    case State::Claims: return "claims";
    case State::Saved: return "saved";
    }
    return "";
}

const char* nameOf(Way w)
{
    switch (w) {
    case Way::NewEntry: return "New Entry";
    case Way::EntryArrow: return "entry arrow";
    case Way::EntryFinder: return "entry finder";
    case Way::TypedEntry: return "typed entry number";
    case Way::BatchArrow: return "batch arrow";
    case Way::BatchFinder: return "batch finder";
    case Way::NewBatch: return "New Batch";
    case Way::TypeByMenu: return "type by menu";
    case Way::TypeByKey: return "type by Ctrl+U";
    case Way::CustomerChange: return "customer change";
    case Way::Cancel: return "Cancel";
    case Way::Exit: return "Exit";
    case Way::CloseBox: return "close box";
    case Way::CtrlX: return "Ctrl+X";
    }
    return "";
}

// The questions, by their texts.
constexpr const char* kNone = "";
constexpr const char* kLeave = "Cancel Current Receipt: The current receipt has not been saved.\r\nDo you want to cancel the current receipt?";
constexpr const char* kCancel = "Cancel Current Receipt: Are you sure that you want to cancel the\r\ncurrent receipt?";
constexpr const char* kSave = "Warning - Unsaved Entry: Do you want to save the current entry?";

// Where the window is after the way.
enum class After {
    Unavailable,  // the way's control is off: nothing happens
    Stays,        // the receipt being keyed is still shown as it was
    Left,         // another entry is shown (the receipt being keyed is given up)
    Emptied,      // the same new entry, emptied for the new type or customer
    Ended,        // the program ended
};

struct Outcome {
    After after;
    int stored;  // entries stored by the way in the starting batch
};

// One row: a way against a state, the question, and the outcome after Yes and after No (the
// same outcome twice when no question is asked).
struct Row {
    Way way;
    State state;
    const char* question;
    Outcome yes;
    Outcome no;
};

constexpr Outcome kStays{After::Stays, 0}, kLeft{After::Left, 0}, kEmptied{After::Emptied, 0}, kEnded{After::Ended, 0},
    kOff{After::Unavailable, 0};

// The table both windows run. Keyed states are "header keyed", "documents applied" and "claims".
std::vector<Row> table()
{
    std::vector<Row> rows;
    const State keyed[] = {State::Header, State::Documents, State::Claims};
    const auto add = [&](Way way, State state, const char* question, Outcome yes, Outcome no) {
        rows.push_back({way, state, question, yes, no});
    };
    // Ways that leave the entry: nothing keyed or saved leaves without a question; anything keyed
    // asks to cancel the receipt first.
    for (Way way : {Way::EntryArrow, Way::EntryFinder, Way::TypedEntry, Way::BatchArrow, Way::BatchFinder, Way::NewBatch}) {
        add(way, State::Nothing, kNone, kLeft, kLeft);
        for (State s : keyed) add(way, s, kLeave, kLeft, kStays);
        add(way, State::Saved, kNone, kLeft, kLeft);
    }
    // New Entry is offered on a saved entry only.
    add(Way::NewEntry, State::Nothing, kNone, kOff, kOff);
    for (State s : keyed) add(Way::NewEntry, s, kNone, kOff, kOff);
    add(Way::NewEntry, State::Saved, kNone, kLeft, kLeft);
    // Another type empties the new entry; a saved entry's type cannot be changed.
    for (Way way : {Way::TypeByMenu, Way::TypeByKey}) {
        add(way, State::Nothing, kNone, kEmptied, kEmptied);
        for (State s : keyed) add(way, s, kLeave, kEmptied, kStays);
        add(way, State::Saved, kNone, kOff, kOff);
    }
    // Another customer: the same question when more than the customer is keyed.
    add(Way::CustomerChange, State::Nothing, kNone, kEmptied, kEmptied);
    for (State s : keyed) add(Way::CustomerChange, s, kLeave, kEmptied, kStays);
    add(Way::CustomerChange, State::Saved, kNone, kOff, kOff);
    // Cancel confirms itself for any new entry.
    add(Way::Cancel, State::Nothing, kCancel, kLeft, kStays);
    for (State s : keyed) add(Way::Cancel, s, kCancel, kLeft, kStays);
    add(Way::Cancel, State::Saved, kNone, kOff, kOff);
    // The end of the program asks whether to save: Yes saves what can be saved (a receipt applied
    // to documents; the others are refused and the window stays), No gives the receipt up.
    for (Way way : {Way::Exit, Way::CloseBox, Way::CtrlX}) {
        add(way, State::Nothing, kNone, kEnded, kEnded);
        add(way, State::Header, kSave, kStays, kEnded);
        add(way, State::Documents, kSave, {After::Ended, 1}, kEnded);
        add(way, State::Claims, kSave, kStays, kEnded);
        add(way, State::Saved, kNone, kEnded, kEnded);
    }
    return rows;
}

}  // namespace

class EntryWaysTest : public EntryWindowsTest {
protected:
    // Brings the window's entry into `state` through the clerk's keys and clicks.
    void bringInto(State state)
    {
        switch (state) {
        case State::Nothing: startNewEntry(); break;
        case State::Header: keyHeader(); break;
        case State::Documents:
            keyHeader();
            ASSERT_GT(applyDocuments(), 0);
            break;
        case State::Claims:
            keyHeader();
            claimAdvanceCredit();
            break;
        case State::Saved:
            keyHeader();
            ASSERT_GT(applyDocuments(), 0);
            clickSave();
            ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
            break;
        }
        takeBoxTitles();
    }

    // Takes the way through the window's controls; false when its control is off.
    bool take(Way way, const QString& otherBatch)
    {
        entryparts::EntryWindow& win = w();
        const auto clickIfOn = [](QWidget* control) {
            if (!control->isEnabled() || !control->isVisible()) return false;
            keys::click(control);
            return true;
        };
        switch (way) {
        case Way::NewEntry: return clickIfOn(win.entryRow().twbEnNew);
        case Way::EntryArrow: return clickIfOn(win.entryRow().twbEnMove[0]);
        case Way::EntryFinder:
            finderPicks(QStringLiteral("1"));
            return clickIfOn(win.entryRow().twbEnSearch);
        case Way::TypedEntry:
            keys::click(win.entryRow().txtEntry);
            keys::press(Qt::Key_Home);
            keys::press(Qt::Key_End, Qt::ShiftModifier);
            keys::type(QStringLiteral("1"));
            keys::press(Qt::Key_Tab);
            return true;
        case Way::BatchArrow:
            return clickIfOn(win.batchRow().twbBaMove[2]) || clickIfOn(win.batchRow().twbBaMove[1]);
        case Way::BatchFinder:
            finderPicks(otherBatch);
            return clickIfOn(win.batchRow().twbBaSearch);
        case Way::NewBatch: return clickIfOn(win.batchRow().twbBaNew);
        case Way::TypeByMenu:
            if (!win.menus().mnuTransUnCash->isEnabled()) return false;
            win.menus().mnuTransUnCash->trigger();
            keys::settle();
            return true;
        case Way::TypeByKey:
            if (!win.menus().mnuTransUnCash->isEnabled()) return false;
            keys::click(win.entryRow().txtEntDesc);
            keys::press(Qt::Key_U, Qt::ControlModifier);
            return true;
        case Way::CustomerChange:
            if (!win.entryRow().txtCustomer->isEnabled()) return false;
            typeCustomer(kind->otherCustomer);
            return true;
        case Way::Cancel: return clickIfOn(win.commands().twbCancel);
        case Way::Exit: return clickIfOn(win.commands().twbExit);
        case Way::CloseBox:
            win.close();
            keys::settle();
            return true;
        case Way::CtrlX:
            // From a control that is no text box: in a text box Ctrl+X cuts the text.
            win.commands().twbExit->setFocus();
            keys::press(Qt::Key_X, Qt::ControlModifier);
            return true;
        }
        return false;
    }

    void runTable(const WindowKind& windowKind)
    {
        for (const Row& row : table()) {
            if (row.state == State::Claims && !windowKind.is54) continue;
            const bool asks = *row.question != '\0';
            for (const ui::Answer answer : {ui::Answer::Yes, ui::Answer::No}) {
                if (!asks && answer == ui::Answer::No) continue;
                SCOPED_TRACE(testing::Message() << windowKind.name << ": " << nameOf(row.way) << " / " << nameOf(row.state)
                                                << (asks ? (answer == ui::Answer::Yes ? ", Yes" : ", No") : ""));
                runRow(windowKind, row, answer);
                close();
            }
        }
    }

    void runRow(const WindowKind& windowKind, const Row& row, ui::Answer answer)
    {
        open(windowKind);
        const QString batch = w().entry().batchNumber;
        const QString otherBatch = demoBatch(QStringLiteral("Receipts - new"));
        bringInto(row.state);
        if (HasFatalFailure()) return;
        const QString entryNumber = w().entry().entryNumber;
        const QString amountShown = w().entryRow().kqeAmount->text();
        const QStringList storedBefore = storedEntries(batch);
        const std::size_t exits = exitCalls().size();

        messageBoxes().answerNext(answer);
        const bool taken = take(row.way, otherBatch);
        const Outcome expected = answer == ui::Answer::Yes ? row.yes : row.no;

        // The question asked (the first box), and nothing at all when none is asked.
        const QString firstBox = messageBoxes().shown.empty()
                                     ? QString()
                                     : messageBoxes().shown.front().title + QStringLiteral(": ") + messageBoxes().shown.front().text;
        EXPECT_EQ(firstBox, QString::fromLatin1(row.question)) << shownBoxes();
        if (!*row.question) messageBoxes().clear();

        // Where the window is.
        const bool ended = exitCalls().size() > exits;
        if (!windowOpen()) {
            EXPECT_EQ(expected.after, After::Ended) << "the window was closed";
            EXPECT_TRUE(ended);
        } else {
            checkWindow(expected, row, taken, ended, batch, entryNumber, amountShown);
        }

        // What the ERP stored: the entry saved by the way (its applications with it), nothing else.
        const QStringList storedAfter = storedEntries(batch);
        EXPECT_EQ(storedAfter.size(), storedBefore.size() + expected.stored);
        if (expected.stored) {
            EXPECT_EQ(storedEntry(batch, entryNumber, {"IDCUST", "AMTRMIT"}),
                      QStringList({kind->customer, QString(kind->amount).remove(QLatin1Char(','))}));
            EXPECT_FALSE(storedApplications(batch, entryNumber).isEmpty());
        }
        expectStoredReceiptsConsistent(*site, windowKind.company);
    }

    void checkWindow(const Outcome& expected, const Row& row, bool taken, bool ended, const QString& batch,
                     const QString& entryNumber, const QString& amountShown)
    {
        const receipts::ReceiptEntry& e = w().entry();
        const bool sameEntry = e.isNew() && e.batchNumber == batch && e.entryNumber == entryNumber;
        switch (expected.after) {
        case After::Unavailable:
            EXPECT_FALSE(taken) << "the way is not offered";
            EXPECT_FALSE(ended);
            EXPECT_EQ(w().entryRow().kqeAmount->text(), amountShown);
            break;
        case After::Stays:
            EXPECT_TRUE(taken);
            EXPECT_FALSE(ended);
            EXPECT_TRUE(sameEntry);
            EXPECT_EQ(w().entryRow().kqeAmount->text(), amountShown);
            EXPECT_EQ(e.state(), row.state == State::Nothing ? receipts::EntryState::Blank : receipts::EntryState::Keyed);
            break;
        case After::Left:
            EXPECT_TRUE(taken);
            EXPECT_FALSE(ended);
            EXPECT_FALSE(sameEntry && w().entryRow().kqeAmount->text() == amountShown && row.state != State::Nothing &&
                         row.state != State::Saved);
            if (row.state != State::Nothing) {
                EXPECT_FALSE(e.isNew() && e.entryNumber == entryNumber && e.batchNumber == batch);
            }
            break;
        case After::Emptied:
            EXPECT_TRUE(taken);
            EXPECT_FALSE(ended);
            EXPECT_TRUE(sameEntry);
            EXPECT_EQ(w().entryRow().kqeAmount->text(), QStringLiteral("0.00"));
            EXPECT_TRUE(e.applications.empty());
            EXPECT_TRUE(e.advanceCredits.empty());
            break;
        case After::Ended:
            EXPECT_TRUE(taken);
            EXPECT_TRUE(ended);
            break;
        }
    }
};

TEST_F(EntryWaysTest, The54WindowAsksByTheOneRuleOnEveryWay) { runTable(window54()); }

TEST_F(EntryWaysTest, TheOlderWindowAsksByTheOneRuleOnEveryWay) { runTable(windowOlder()); }

}  // namespace vq::test

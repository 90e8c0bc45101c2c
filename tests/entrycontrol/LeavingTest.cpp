// The one rule for leaving or emptying the receipt being keyed, with no window: every way out
// against every state of the entry, the question asked, the answer and what is left.

#include "entrycontrol/ScriptedQuestions.h"

#include "entrycontrol/EntryController.h"

#include <gtest/gtest.h>

namespace vq::test {

namespace {

using entrycontrol::EntryController;
using entrycontrol::Way;
using receipts::EntryState;
using receipts::ReceiptEntry;
using Answer = entrycontrol::EntryQuestions::Answer;

enum class Kept { Nothing, Header, Customer, Documents, Claims, Lines, Saved, Cancelled };

const char* nameOf(Kept k)
{
    switch (k) {
    case Kept::Nothing: return "nothing keyed";
    case Kept::Header: return "header keyed";
    case Kept::Customer: return "customer only";
    case Kept::Documents: return "documents applied";
    case Kept::Claims: return "claims";
    case Kept::Lines: return "distribution lines";
    case Kept::Saved: return "saved";
    case Kept::Cancelled: return "cancelled";
    }
    return "";
}

const char* nameOf(Way w)
{
    switch (w) {
    case Way::NewEntry: return "New Entry";
    case Way::EntryMove: return "entry move";
    case Way::EntryFinder: return "entry finder";
    case Way::TypedEntry: return "typed entry";
    case Way::BatchMove: return "batch move";
    case Way::BatchFinder: return "batch finder";
    case Way::TypedBatch: return "typed batch";
    case Way::NewBatch: return "New Batch";
    case Way::BatchFilter: return "batch filter";
    case Way::TypeChange: return "type change";
    case Way::CustomerChange: return "customer change";
    case Way::Cancel: return "Cancel";
    case Way::Exit: return "Exit";
    }
    return "";
}

// A controller whose entry is in the given state, in a batch of two saved entries and a new one.
void prepare(EntryController& c, Kept kept)
{
    c.listEntries({QStringLiteral("1"), QStringLiteral("2")});
    c.startNewEntry(QStringLiteral("3"));
    ReceiptEntry& e = c.entry();
    e.customer.strCustID = QStringLiteral("1100");
    switch (kept) {
    case Kept::Nothing: e.customer = {}; break;
    case Kept::Header: e.receiptAmount = Decimal(20); break;
    case Kept::Customer: break;
    case Kept::Documents:
        e.receiptAmount = Decimal(20);
        e.applications.push_back({1, QStringLiteral("IN1006"), {}, Decimal(50), Decimal(), Decimal(20), Decimal(), {}});
        break;
    case Kept::Claims: e.advanceCredits.push_back({QStringLiteral("***NEW***"), {}, {}, Decimal(150)}); break;
    case Kept::Lines:
        e.transType = receipts::MiscReceipt;
        e.customer = {};
        e.lineCount = 1;
        e.lines.resize(2);
        break;
    case Kept::Saved: c.showSavedEntry(1); break;
    case Kept::Cancelled: c.dropNewEntry(); break;
    }
}

}  // namespace

// Each row: a way, the entry's state, the question asked ("" none, "leave", "cancel", "save"),
// the answer, whether the way goes on, and the entry's state afterwards.
TEST(EntryLeavingTest, EveryWayOutAgainstEveryStateAsksByOneRule)
{
    struct Row {
        Way way;
        Kept kept;
        const char* question;
        Answer answer;
        bool goesOn;
        EntryState after;
    };
    const Way leaving[] = {Way::NewEntry,  Way::EntryMove, Way::EntryFinder, Way::TypedEntry, Way::BatchMove,
                           Way::BatchFinder, Way::TypedBatch, Way::NewBatch, Way::BatchFilter};
    std::vector<Row> rows;
    // Leaving the entry: nothing keyed, saved or cancelled goes without a question; anything keyed
    // asks to cancel the receipt, Yes gives it up, No keeps it as it is.
    for (Way way : leaving) {
        for (Kept k : {Kept::Nothing, Kept::Saved, Kept::Cancelled})
            rows.push_back({way, k, "", Answer::No, true,
                            k == Kept::Nothing ? EntryState::Blank
                                               : k == Kept::Saved ? EntryState::Saved : EntryState::Cancelled});
        for (Kept k : {Kept::Header, Kept::Customer, Kept::Documents, Kept::Claims, Kept::Lines}) {
            rows.push_back({way, k, "leave", Answer::Yes, true, EntryState::Cancelled});
            rows.push_back({way, k, "leave", Answer::No, false, EntryState::Keyed});
        }
    }
    // Emptying it for another type: the same question; Yes empties the new entry for the type.
    rows.push_back({Way::TypeChange, Kept::Nothing, "", Answer::No, true, EntryState::Blank});
    for (Kept k : {Kept::Header, Kept::Customer, Kept::Documents, Kept::Claims, Kept::Lines}) {
        rows.push_back({Way::TypeChange, k, "leave", Answer::Yes, true, EntryState::Blank});
        rows.push_back({Way::TypeChange, k, "leave", Answer::No, false, EntryState::Keyed});
    }
    // Another customer loses only what was keyed besides the customer.
    rows.push_back({Way::CustomerChange, Kept::Customer, "", Answer::No, true, EntryState::Keyed});
    for (Kept k : {Kept::Header, Kept::Documents, Kept::Claims}) {
        rows.push_back({Way::CustomerChange, k, "leave", Answer::Yes, true, EntryState::Blank});
        rows.push_back({Way::CustomerChange, k, "leave", Answer::No, false, EntryState::Keyed});
    }
    // The Cancel command asks its own question for any new entry.
    for (Kept k : {Kept::Nothing, Kept::Header, Kept::Documents, Kept::Claims}) {
        rows.push_back({Way::Cancel, k, "cancel", Answer::Yes, true, EntryState::Cancelled});
        rows.push_back({Way::Cancel, k, "cancel", Answer::No, false,
                        k == Kept::Nothing ? EntryState::Blank : EntryState::Keyed});
    }
    // The end of the program asks whether to save: Yes saves (the save given here fails, so the
    // window stays), No gives the receipt up, Cancel keeps the window and the entry.
    for (Kept k : {Kept::Nothing, Kept::Saved})
        rows.push_back({Way::Exit, k, "", Answer::Yes, true, k == Kept::Nothing ? EntryState::Blank : EntryState::Saved});
    for (Kept k : {Kept::Header, Kept::Documents, Kept::Claims, Kept::Lines}) {
        rows.push_back({Way::Exit, k, "save", Answer::Yes, false, EntryState::Keyed});
        rows.push_back({Way::Exit, k, "save", Answer::No, true, EntryState::Cancelled});
        rows.push_back({Way::Exit, k, "save", Answer::Cancel, false, EntryState::Keyed});
    }

    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << nameOf(r.way) << " / " << nameOf(r.kept));
        ScriptedQuestions questions;
        EntryController c(&questions);
        prepare(c, r.kept);
        const ReceiptEntry before = c.entry();
        questions.answers = {r.answer};
        bool saveAsked = false;
        const bool goesOn = c.mayLeave(r.way, [&] {
            saveAsked = true;
            return false;
        });
        EXPECT_EQ(questions.asked.join(QLatin1Char(',')).toStdString(), r.question);
        EXPECT_EQ(goesOn, r.goesOn);
        EXPECT_EQ(c.state(), r.after);
        EXPECT_EQ(saveAsked, r.way == Way::Exit && r.answer == Answer::Yes && *r.question);
        // A kept entry is kept whole; another customer keeps the entry's number and type.
        if (!r.goesOn) {
            EXPECT_EQ(c.entry().receiptAmount, before.receiptAmount);
            EXPECT_EQ(c.entry().applicationCount(), before.applicationCount());
            EXPECT_EQ(c.entry().advanceCredits.size(), before.advanceCredits.size());
        }
        EXPECT_EQ(c.entry().entryNumber, before.entryNumber);
    }
}

TEST(EntryLeavingTest, TheEntryListFollowsNewCancelledAndSavedEntries)
{
    EntryController c;
    // A batch without entries lists one blank place; its new entry takes it.
    c.listEntries({});
    EXPECT_FALSE(c.hasSavedEntries());
    c.startNewEntry(QStringLiteral("1"));
    EXPECT_EQ(c.entries, std::vector<QString>{QStringLiteral("1")});
    EXPECT_FALSE(c.hasSavedEntries());
    // Given up, the place stays blank and nothing can be keyed into it until New Entry.
    c.dropNewEntry();
    EXPECT_EQ(c.state(), EntryState::Cancelled);
    EXPECT_EQ(c.entries, std::vector<QString>{QString()});
    c.startNewEntry(QStringLiteral("1"));
    EXPECT_EQ(c.entries, std::vector<QString>{QStringLiteral("1")});
    EXPECT_EQ(c.state(), EntryState::Blank);

    // In a batch with entries the new one is the last; given up, the last saved one is shown.
    c.listEntries({QStringLiteral("1"), QStringLiteral("2")});
    c.startNewEntry(QStringLiteral("3"));
    EXPECT_EQ(c.position, 2);
    EXPECT_TRUE(c.hasSavedEntries());
    EXPECT_EQ(c.dropNewEntry(), 1);
    EXPECT_EQ(c.entries, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2")}));
    // A saved entry shown is a fresh one: nothing of the entry before stays.
    c.entry().receiptAmount = Decimal(5);
    c.showSavedEntry(0);
    EXPECT_EQ(c.state(), EntryState::Saved);
    EXPECT_EQ(c.entry().entryNumber, QStringLiteral("1"));
    EXPECT_TRUE(c.entry().receiptAmount.isZero());
}

}  // namespace vq::test

// Saving the receipt being keyed, with no window: what Save refuses and says, the receipt number
// the program makes (and does not keep after a refused save), the number the ERP stored the entry
// under, and the warning when the amount falls below what is applied.

#include "entrycontrol/ScriptedQuestions.h"

#include "entrycontrol/EntryController.h"
#include "receipts/EntryNumber.h"

#include <gtest/gtest.h>

namespace vq::test {

namespace {

using entrycontrol::EntryController;
using receipts::EntryState;
using receipts::PostingResult;
using receipts::ReceiptEntry;

// What a posting answers for an entry saved under `entryNumber` (with `receiptNumber`).
PostingResult savedAs(const QString& entryNumber, std::optional<QString> receiptNumber = std::nullopt)
{
    PostingResult result;
    result.saved = true;
    result.entryNumber = entryNumber;
    result.receiptNumber = std::move(receiptNumber);
    return result;
}

// A fixed day, so that every receipt number the program makes ends with a known date suffix that
// the expected strings below spell out.
const QDate kToday(2026, 3, 16);

// Every application built here has 1,000 pending and no discount, so a payment above 1,000 is
// beyond what is left of its document.
core::ApplyAmountRecord applied(int row, int payment)
{
    core::ApplyAmountRecord a;
    a.Row = row;
    // The document number follows the row, so row 2 applies IN2 unless a case renames it.
    a.DocumentNumber = QStringLiteral("IN%1").arg(row);
    a.PendingBalance = Decimal(1000);
    a.Payment = Decimal(payment);
    return a;
}

// A controller on a new receipt, entry 3 of batch 12 (entries 1 and 2 saved).
void newReceipt(EntryController& c)
{
    // Entries 1 and 2 are listed before entry 3 is started, so the new entry is the third place in
    // the list.
    c.listEntries({QStringLiteral("1"), QStringLiteral("2")});
    c.startNewEntry(QStringLiteral("3"));
    // The batch is set after the entry starts, so a made receipt number pads batch 12 and entry 3
    // to 0012-003.
    c.entry().batchNumber = QStringLiteral("12");
}

}  // namespace

TEST(EntrySavingTest, SaveRefusesWhatCannotBeStoredAndSaysWhy)
{
    // Each case keys a fresh new receipt through `key`. Save and canSave must agree with
    // `refusal`.
    struct Case {
        const char* name;
        std::function<void(ReceiptEntry&)> key;
        const char* refusal;  // the start of the text told; "" when it saves
    };
    const Case cases[] = {
        {"receipt without customer", [](ReceiptEntry& e) { e.receiptAmount = Decimal(10); },
         "A customer number is required"},
        {"receipt without amount",
         [](ReceiptEntry& e) {
             e.customer.strCustID = QStringLiteral("1100");
             e.applications = {applied(1, 10)};
         },
         "The receipt amount must be greater than 0.00"},
        {"receipt applied to nothing",
         [](ReceiptEntry& e) {
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(10);
         },
         "The receipt is not applied to any document yet"},
        {"receipt applied beyond its amount",
         [](ReceiptEntry& e) {
             // 60 + 50 = 110 against a receipt of 100: the refusal names both sums.
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(100);
             e.applications = {applied(1, 60), applied(2, 50)};
         },
         "The documents applied add up to 110.00, more than the receipt amount of 100.00."},
        {"receipt paying a document less than nothing",
         [](ReceiptEntry& e) {
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(100);
             // Row 1 already pays the whole 100, so the only fault left is the negative payment on
             // IN2.
             e.applications = {applied(1, 100), applied(2, -25)};
         },
         "The payment of -25.00 applied to document IN2 is negative"},
        {"receipt paying a document beyond what is left of it",
         [](ReceiptEntry& e) {
             e.customer.strCustID = QStringLiteral("1100");
             // The receipt of 5,000 covers the 1,200 payment, but IN1 has only 1,000 left, so the
             // document limit alone refuses it.
             e.receiptAmount = Decimal(5000);
             e.applications = {applied(1, 1200)};
         },
         "The payment of 1,200.00 and discount of 0.00 applied to document IN1 are more than the 1,000.00 left to pay "
         "on it."},
        {"one document and payment applied on two rows, within what is left of it",
         [](ReceiptEntry& e) {
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(500);
             // Row 2 keeps its row number but is renamed to IN1. The 100 + 50 = 150 stays within
             // IN1's 1,000, yet the refusal still lists each row.
             core::ApplyAmountRecord again = applied(2, 50);
             again.DocumentNumber = QStringLiteral("IN1");
             e.applications = {applied(1, 100), again};
         },
         "Document IN1 is applied on 2 rows: 100.00 in row 1, 50.00 in row 2, 150.00 in all of the 1,000.00 left "
         "to pay on it."},
        {"receipt applied within its amount, claims aside",
         [](ReceiptEntry& e) {
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(100);
             e.applications = {applied(1, 100)};
             // A claim of 150 above a receipt of 100 still saves, so advance credits are not added
             // to what is applied.
             e.advanceCredits = {{QStringLiteral("***NEW***"), {}, {}, Decimal(150)}};
         },
         ""},
        {"prepayment without its document",
         [](ReceiptEntry& e) {
             e.transType = receipts::Prepayment;
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(10);
         },
         "Choose the document the prepayment applies to"},
        {"unapplied cash",
         [](ReceiptEntry& e) {
             // Unapplied cash saves with no application at all, unlike the plain receipt in the
             // case above.
             e.transType = receipts::UnappliedCash;
             e.customer.strCustID = QStringLiteral("1100");
             e.receiptAmount = Decimal(10);
         },
         ""},
        {"misc. receipt with money undistributed",
         [](ReceiptEntry& e) {
             e.transType = receipts::MiscReceipt;
             e.receiptAmount = Decimal(100);
             e.lineCount = 1;
             // With lineCount 1 and the lines resized to two, the distributed line sits at index
             // 1.
             e.lines.resize(2);
             // 80 plus the 13 of its first tax makes 93, leaving 7.00 of the 100 undistributed.
             // The next case's 87 + 13 closes it exactly.
             e.lines[1].Amount = Decimal(80);
             e.lines[1].Taxes[0] = 13;
         },
         "The distribution lines do not add up to the receipt amount:\r\n7.00 is still undistributed."},
        {"misc. receipt distributed with its tax",
         [](ReceiptEntry& e) {
             e.transType = receipts::MiscReceipt;
             e.receiptAmount = Decimal(100);
             e.lineCount = 1;
             e.lines.resize(2);
             e.lines[1].Amount = Decimal(87);
             e.lines[1].Taxes[0] = 13;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedQuestions questions;
        EntryController controller(&questions);
        newReceipt(controller);
        c.key(controller.entry());
        // canSave must give the same verdict as Save, before Save is ever called.
        EXPECT_EQ(controller.canSave(), !*c.refusal);
        int posted = 0;
        // The post callback counts its calls, so a refused save can be shown never to reach the
        // ERP.
        const auto outcome = controller.save(
            [&](const ReceiptEntry& e) {
                ++posted;
                return savedAs(e.entryNumber);
            },
            false, kToday);
        if (*c.refusal) {
            EXPECT_FALSE(outcome.saved);
            EXPECT_EQ(posted, 0);
            // A refusal is told exactly once, and in the one text that Save shows.
            ASSERT_EQ(questions.told.size(), 1);
            EXPECT_TRUE(questions.told[0].startsWith(QString::fromLatin1(c.refusal))) << questions.told[0].toStdString();
            // Save's box says the entry was not saved; the reason alone (what the status line
            // shows while the entry is keyed, before any Save) does not.
            EXPECT_TRUE(questions.told[0].endsWith("\r\nThe entry has not been saved.")) << questions.told[0].toStdString();
            // The status-line reason must not carry Save's closing sentence, which only the box
            // adds.
            EXPECT_FALSE(controller.saveRefusal().contains("not been saved")) << controller.saveRefusal().toStdString();
            // A refused save leaves the entry Keyed, so the clerk can mend it.
            EXPECT_EQ(controller.state(), EntryState::Keyed);
        } else {
            EXPECT_TRUE(outcome.saved);
            EXPECT_EQ(posted, 1);
            // A successful save tells nothing and posts exactly once.
            EXPECT_TRUE(questions.told.isEmpty());
            EXPECT_EQ(controller.state(), EntryState::Saved);
        }
    }
}

TEST(EntrySavingTest, AMadeReceiptNumberFollowsTheEntryAndARefusedSaveDoesNotKeepIt)
{
    ScriptedQuestions questions;
    EntryController c(&questions);
    newReceipt(c);
    ReceiptEntry& e = c.entry();
    e.transType = receipts::UnappliedCash;
    e.customer.strCustID = QStringLiteral("1100");
    e.receiptAmount = Decimal(75);

    // The ERP refuses the first save: the number made for it goes with it.
    QStringList postedNumbers;
    // A default PostingResult stands for the ERP refusing the save. The callback records the
    // receipt number it was offered.
    auto outcome = c.save(
        [&](const ReceiptEntry& posted) {
            postedNumbers << posted.receiptNumber;
            return PostingResult{};
        },
        true, kToday);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(postedNumbers, QStringList{QStringLiteral("0012-003-20260316")});
    // The refused save takes back the number it made and clears the made flag, so a retry makes
    // the number anew.
    EXPECT_TRUE(e.receiptNumber.isEmpty());
    EXPECT_FALSE(e.receiptNumberMade);
    EXPECT_EQ(c.state(), EntryState::Keyed);

    // The retry makes it anew; the ERP stores the entry under the next free number (another
    // clerk took 3), and the number of the entry list follows.
    outcome = c.save(
        [&](const ReceiptEntry& posted) {
            postedNumbers << posted.receiptNumber;
            // The ERP answers with entry 4 and its own receipt number. The controller must adopt
            // both.
            return savedAs(QStringLiteral("4"), QStringLiteral("0012-004-20260316"));
        },
        true, kToday);
    EXPECT_TRUE(outcome.saved);
    // shownNumber is still the 3 the entry was keyed as, while the entry and the last place of the
    // list take the stored 4.
    EXPECT_EQ(outcome.shownNumber, QStringLiteral("3"));
    EXPECT_EQ(e.entryNumber, QStringLiteral("4"));
    EXPECT_EQ(e.receiptNumber, QStringLiteral("0012-004-20260316"));
    EXPECT_EQ(c.entries, (std::vector<QString>{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
    EXPECT_EQ(c.state(), EntryState::Saved);

    // A number the clerk keyed is never replaced; without the setting none is made.
    EntryController keyedNumber(&questions);
    newReceipt(keyedNumber);
    // The saved entry is copied back to New with a clerk-typed number and the made flag off. Even
    // with the setting passed as true, the post must see the number as typed.
    keyedNumber.entry() = e;
    keyedNumber.entry().life = ReceiptEntry::Life::New;
    keyedNumber.entry().receiptNumber = QStringLiteral("CHK-77");
    keyedNumber.entry().receiptNumberMade = false;
    QString posted;
    keyedNumber.save([&](const ReceiptEntry& p) { posted = p.receiptNumber; return savedAs(p.entryNumber); },
                     true, kToday);
    EXPECT_EQ(posted, QStringLiteral("CHK-77"));
    // Batch and entry numbers are padded, never cut.
    EXPECT_EQ(receipts::madeReceiptNumber(QStringLiteral("12345"), QStringLiteral("1234"), kToday),
              QStringLiteral("12345-1234-20260316"));
    // " 7" becomes 0007 and "2" becomes 002. Above, 12345 and 1234 are longer than the padding and
    // are kept whole.
    EXPECT_EQ(receipts::madeReceiptNumber(QStringLiteral(" 7"), QStringLiteral("2"), kToday), QStringLiteral("0007-002-20260316"));
}

TEST(EntrySavingTest, TheClerkIsToldWhenTheAmountFallsBelowWhatIsApplied)
{
    ScriptedQuestions questions;
    EntryController c(&questions);
    newReceipt(c);
    ReceiptEntry& e = c.entry();
    e.customer.strCustID = QStringLiteral("1100");
    e.receiptAmount = Decimal(500);
    e.applications = {applied(1, 500)};
    // 600 is above the 500 applied, so nothing is asked.
    c.keepAmount(Decimal(600));
    EXPECT_TRUE(questions.asked.isEmpty());
    // 100 is below the 500 applied: one warning is told and nothing else is asked.
    c.keepAmount(Decimal(100));
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("tell: Warning - Invalid Entry")});
    EXPECT_TRUE(questions.told.value(0).startsWith(QStringLiteral("The receipt amount of 100.00 is less than the 500.00 applied")));
    // The applications are left as they are: Save refuses until the clerk mends it.
    EXPECT_EQ(e.applications[0].Payment, Decimal(500));
    // The 500 still applied against a receipt of 100 is what keeps Save refused.
    EXPECT_FALSE(c.canSave());
}

}  // namespace vq::test

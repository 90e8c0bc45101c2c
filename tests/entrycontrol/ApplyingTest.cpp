// Applying a receipt to documents, with no window: what a document takes, the discount the grid
// shows being the one stored, a document with nothing left (or claimed by the entry) not applied,
// what the clerk types, and the applications that pay beyond their document found.

#include "entrycontrol/ScriptedQuestions.h"

#include "entrycontrol/Applications.h"
#include "entrycontrol/EntryController.h"
#include "platform/runtime/VbConvert.h"

#include <gtest/gtest.h>

namespace vq::test {

namespace {

using entrycontrol::ApplyRefusal;
using entrycontrol::ListedDocument;

Decimal money(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

ListedDocument document(int row, const char* pending, const char* discount)
{
    ListedDocument d;
    d.Row = row;
    d.DocumentNumber = QStringLiteral("IN%1").arg(row);
    d.PendingBalance = money(pending);
    d.DiscountAvailable = money(discount);
    d.ApplyText = QStringLiteral("No");
    return d;
}

}  // namespace

TEST(EntryApplyingTest, ADocumentTakesWhatIsLeftOrIsPaidOffWithItsDiscount)
{
    struct Case {
        const char* amount;
        const char* pending;
        const char* discount;
        const char* payment;       // "" when refused
        const char* discountTaken;
        const char* net;
    };
    const Case cases[] = {
        // Enough to pay the document less its discount: paid off, the discount taken, nothing left.
        {"326.31", "332.97", "6.66", "326.31", "6.66", "0.00"},
        {"500.00", "332.97", "6.66", "326.31", "6.66", "0.00"},
        // Less than that: all of it goes to the document and no discount is taken.
        {"100.00", "332.97", "6.66", "100.00", "0.00", "232.97"},
        // A credit note is applied whole.
        {"100.00", "-35.53", "0.00", "-35.53", "0.00", "0.00"},
        // Nothing left on the document, or in the receipt: refused.
        {"100.00", "0.00", "0.00", "", "", ""},
        {"0.00", "332.97", "6.66", "", "", ""},
        {"100.00", "0.00", "6.66", "", "", ""},
        // What is left is the discount still offered, or less (a few cents left after posted
        // payments): the discount closes it, never more than is left, and nothing is paid; the
        // receipt needs no money left for that.
        {"100.00", "6.66", "6.66", "0.00", "6.66", "0.00"},
        {"0.00", "6.66", "6.66", "0.00", "6.66", "0.00"},
        {"100.00", "2.97", "6.66", "0.00", "2.97", "0.00"},
        // A little more left than the discount: paid off with it.
        {"100.00", "10.00", "6.66", "3.34", "6.66", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " on " << c.pending << " less " << c.discount);
        receipts::ReceiptEntry e;
        e.receiptAmount = money(c.amount);
        ApplyRefusal why = ApplyRefusal::None;
        const auto a = entrycontrol::applyDocument(e, document(1, c.pending, c.discount), &why);
        if (!*c.payment) {
            EXPECT_FALSE(a);
            EXPECT_NE(why, ApplyRefusal::None);
            EXPECT_TRUE(e.applications.empty());
            continue;
        }
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Payment, money(c.payment));
        EXPECT_EQ(a->Discount, money(c.discountTaken));
        EXPECT_EQ(entrycontrol::netBalance(*a), money(c.net));
        ASSERT_EQ(e.applicationCount(), 1);
        EXPECT_EQ(e.applications[0].Payment, a->Payment);
        EXPECT_EQ(e.applications[0].Discount, a->Discount);
    }
}

// A document the receipt claims as an advance credit is not applied by it.
TEST(EntryApplyingTest, ADocumentTheEntryClaimsIsNotApplied)
{
    receipts::ReceiptEntry e;
    e.receiptAmount = Decimal(500);
    ListedDocument credit = document(1, "-35.53", "0.00");
    credit.DocumentNumber = QStringLiteral("CN000003");
    core::AdvanceCreditRecord claim;
    claim.DocNumber = QStringLiteral("CN000003 ");
    claim.ClaimAmount = Decimal(10);
    e.advanceCredits.push_back(claim);
    ApplyRefusal why = ApplyRefusal::None;
    EXPECT_FALSE(entrycontrol::applyDocument(e, credit, &why));
    EXPECT_EQ(why, ApplyRefusal::ClaimedByEntry);
    EXPECT_TRUE(entrycontrol::applyDocument(e, document(2, "100.00", "0.00")));
}

// The applications that pay their document beyond what is left of it, or against its sign, are
// found whichever way they came to be and cease to be found once put right.
TEST(EntryApplyingTest, AnApplicationBeyondItsDocumentIsFoundAsTheApplicationsChange)
{
    using Record = core::ApplyAmountRecord;
    const auto record = [](int row, const char* pending, const char* payment, const char* discount) {
        Record r;
        r.Row = row;
        r.DocumentNumber = QStringLiteral("D%1").arg(row);
        r.PendingBalance = money(pending);
        r.Payment = money(payment);
        r.Discount = money(discount);
        return r;
    };
    receipts::ApplicationList list;
    const auto first = [&] {
        const Record* r = list.firstOverApplying();
        return r ? r->DocumentNumber : QString();
    };
    list.push_back(record(1, "100.00", "98.00", "2.00"));
    list.push_back(record(2, "-35.53", "-35.53", "0.00"));  // a credit note, applied whole
    EXPECT_EQ(first(), "");
    list.setPayment(1, money("-5.00"));
    EXPECT_EQ(first(), "D1") << "a negative payment of an invoice";
    list.setPayment(1, money("99.00"));
    EXPECT_EQ(first(), "D1") << "with its discount beyond the invoice";
    list.setDiscount(1, money("1.00"));
    EXPECT_EQ(first(), "");
    list.setPayment(2, money("5.00"));
    EXPECT_EQ(first(), "D2") << "against the credit's sign";
    list.push_back(record(2, "-35.53", "-10.00", "0.00"));
    EXPECT_EQ(first(), "");
    list.push_back(record(3, "0.00", "6.66", "0.00"));
    EXPECT_EQ(first(), "D3") << "nothing left of it";
    list.take(3);
    EXPECT_EQ(first(), "");
    list.push_back(record(4, "50.00", "60.00", "0.00"));
    list.clear();
    EXPECT_EQ(first(), "");
    EXPECT_TRUE(list.paymentTotal().isZero());
}

// Two applications of one document and payment number are found whichever way they came to be,
// and cease to be found once one of them goes or names another payment.
TEST(EntryApplyingTest, ADocumentAndPaymentAppliedTwiceIsFoundAsTheApplicationsChange)
{
    using Record = core::ApplyAmountRecord;
    const auto record = [](int row, const char* document, std::optional<std::int64_t> payment, const char* paid) {
        Record r;
        r.Row = row;
        r.DocumentNumber = QString::fromLatin1(document);
        r.PaymentNumber = payment;
        r.PendingBalance = money("1554.82");
        r.Payment = money(paid);
        return r;
    };
    receipts::ApplicationList list;
    const auto first = [&] {
        const Record* r = list.firstRepeated();
        return r ? r->Row : 0;
    };
    list.push_back(record(1, "IN001036", 1, "1500.00"));
    list.push_back(record(2, "IN001036", 2, "1000.00"));
    EXPECT_EQ(first(), 0) << "two payments of one document";
    list.push_back(record(2, "IN001036 ", 1, "1000.00"));
    EXPECT_EQ(first(), 1) << "row 2 names row 1's payment";
    EXPECT_EQ(list.applicationsOf(list[0]).size(), 2u);
    list.push_back(record(3, "IN001036", 1, "50.00"));
    EXPECT_EQ(list.applicationsOf(list[0]).size(), 3u);
    list.take(1);
    EXPECT_EQ(first(), 2) << "rows 2 and 3 still";
    list.push_back(record(3, "IN001037", 1, "50.00"));
    EXPECT_EQ(first(), 0);
    list.push_back(record(4, "IN001037", 1, "50.00"));
    EXPECT_EQ(first(), 3);
    list.clear();
    EXPECT_EQ(first(), 0);
}

// The discount a document offers follows the receipt's date both ways: a date past its discount
// date offers none and takes back a discount taken; a date back inside it offers the discount
// again, and a document the receipt pays off takes it (paid less by it), while one paid in part
// keeps what is paid. The rows whose offer changed are handed on to be shown.
TEST(EntryApplyingTest, TheDiscountOfferedFollowsTheReceiptsDateBothWays)
{
    const QDate discountDate(2026, 3, 18);
    const QString inside = vb::ShortDate(discountDate), after = vb::ShortDate(discountDate.addDays(1));
    ScriptedQuestions questions;
    entrycontrol::EntryController c(&questions);
    c.startNewEntry(QStringLiteral("1"));
    c.entry().customer.strCustID = QStringLiteral("1100");
    c.entry().receiptAmount = Decimal(1000);
    c.entry().entryDate = after;
    ListedDocument paidOff = document(1, "332.97", "6.66");
    ListedDocument paidInPart = document(2, "900.00", "18.00");
    paidOff.DiscountDate = paidInPart.DiscountDate = discountDate;
    c.listDocument(paidOff, false);
    c.listDocument(paidInPart, false);
    ASSERT_TRUE(c.toggleApplication(1));
    c.keepPayment(2, money("500.00"));
    EXPECT_EQ(c.entry().applicationAt(1)->Payment, money("332.97"));
    EXPECT_TRUE(c.entry().applicationAt(1)->Discount.isZero());

    std::vector<int> shown;
    const auto showRows = [&](const std::vector<int>& rows) { shown = rows; };
    c.takeEntryDate(inside, showRows);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.entry().applicationAt(1)->Payment, money("326.31"));
    EXPECT_EQ(c.entry().applicationAt(1)->Discount, money("6.66"));
    EXPECT_TRUE(entrycontrol::netBalance(*c.entry().applicationAt(1)).isZero());
    EXPECT_EQ(c.entry().applicationAt(2)->Payment, money("500.00"));
    EXPECT_TRUE(c.entry().applicationAt(2)->Discount.isZero());
    EXPECT_TRUE(questions.told.empty());
    EXPECT_TRUE(c.saveRefusal().isEmpty()) << c.saveRefusal().toStdString();

    // Past the date again: the discount goes back, told; the payment stays.
    c.takeEntryDate(after, showRows);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.entry().applicationAt(1)->Payment, money("326.31"));
    EXPECT_TRUE(c.entry().applicationAt(1)->Discount.isZero());
    EXPECT_EQ(questions.told.size(), 1u);
    // And back inside: the payment less the discount pays the document off again with it.
    c.takeEntryDate(inside, showRows);
    EXPECT_EQ(c.entry().applicationAt(1)->Payment, money("326.31"));
    EXPECT_EQ(c.entry().applicationAt(1)->Discount, money("6.66"));
}

// A discount typed for an applied invoice is kept within what the invoice offers and what the
// payment leaves of it; beyond either it is refused, told, and the discount stays as it was.
TEST(EntryApplyingTest, ATypedDiscountNeverTakesMoreThanIsLeftOfTheDocument)
{
    ScriptedQuestions questions;
    entrycontrol::EntryController c(&questions);
    c.startNewEntry(QStringLiteral("1"));
    c.entry().receiptAmount = Decimal(1000);
    c.listDocument(document(1, "332.97", "6.66"), false);
    c.keepPayment(1, money("330.00"));
    struct Case {
        const char* typed;
        const char* kept;  // the discount afterwards
        bool told;
    };
    const Case cases[] = {{"2.97", "2.97", false}, {"3.00", "2.97", true}, {"6.66", "2.97", true}, {"0.00", "0.00", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        questions.told.clear();
        EXPECT_EQ(c.keepDiscount(1, money(k.typed)), !k.told);
        EXPECT_EQ(c.entry().applicationAt(1)->Discount, money(k.kept));
        EXPECT_EQ(questions.told.size(), k.told ? 1 : 0);
    }
}

TEST(EntryApplyingTest, TakingBackAndTypingChangeOnlyTheirOwnRow)
{
    receipts::ReceiptEntry e;
    e.receiptAmount = Decimal(500);
    ASSERT_TRUE(entrycontrol::applyDocument(e, document(1, "100.00", "2.00")));
    ASSERT_TRUE(entrycontrol::applyDocument(e, document(2, "300.00", "0.00")));
    EXPECT_EQ(e.unapplied(), money("102.00"));
    // The clerk's typed payment and discount for row 2.
    entrycontrol::keepPayment(e, document(2, "300.00", "0.00"), Decimal(250));
    entrycontrol::keepDiscount(e, 2, Decimal(0));
    EXPECT_EQ(e.applicationAt(2)->Payment, Decimal(250));
    // A discount typed for a row that is not applied changes nothing.
    entrycontrol::keepDiscount(e, 3, Decimal(5));
    EXPECT_EQ(e.applicationCount(), 2);
    // A payment typed for a row that is not applied applies it; zero takes it back.
    entrycontrol::keepPayment(e, document(3, "40.00", "0.00"), Decimal(40));
    EXPECT_EQ(e.applicationCount(), 3);
    entrycontrol::keepPayment(e, document(3, "40.00", "0.00"), Decimal(0));
    EXPECT_EQ(e.applicationCount(), 2);
    // Taking row 1 back answers what it held; a row this entry does not apply answers nothing.
    const auto taken = entrycontrol::unapplyDocument(e, 1);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Payment, Decimal(98));
    EXPECT_EQ(taken->Discount, Decimal(2));
    EXPECT_FALSE(entrycontrol::unapplyDocument(e, 1));
    EXPECT_EQ(e.appliedTotal(), Decimal(250));
    EXPECT_EQ(e.unapplied(), Decimal(250));
}

}  // namespace vq::test

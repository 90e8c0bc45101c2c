// Applying a receipt to documents, with no window: what a document takes, the discount the grid
// shows being the one stored, a document with nothing left not applied, and what the clerk types.

#include "entrycontrol/Applications.h"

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
        {"100.00", "6.66", "6.66", "", "", ""},
        {"0.00", "332.97", "6.66", "", "", ""},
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

// An early-payment discount is offered up to the document's discount date by the receipt's date,
// in both entry windows, whichever way the clerk reaches it: a receipt dated after it lists the
// document without a discount and a double click or Auto Apply takes none; a date typed after the
// document was applied takes the discount back (the payment stays) and says so; a discount typed
// into its cell is refused with the reason. What is saved is read back from the company database.

#include "entryways/EntryWindows.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "platform/runtime/Clock.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"

#include <QCheckBox>
#include <sqlite3.h>

namespace vq::test {

namespace {

namespace k = keys;

// Document IN001035 of customer 1150 offers its discount up to two days after the demo site was
// made (the fixture's today); the receipts below are dated the day after that.
const QString kDocument = QStringLiteral("IN001035");

enum class Way {
    DatedThenDoubleClicked,  // the later date typed, then Go and a double click on the document
    DatedThenAutoApplied,    // the later date typed, then Auto Apply and Go (5.4 window)
    AppliedThenDated,        // Go and a double click while the discount is offered, then the later date
};

class DiscountDateTest : public EntryWindowsTest {
protected:
    const receipts::ListedDocument* listed()
    {
        for (const receipts::ListedDocument& d : w().ctl().documents())
            if (d.DocumentNumber.trimmed() == kDocument) return &d;
        return nullptr;
    }
    void go(bool autoApply)
    {
        if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w())) {
            if (w54->chkApply->isChecked() != autoApply) k::click(w54->chkApply);
        }
        k::click(w().docs().twbGo);
    }
    QString shownDiscountAvailable(int row)
    {
        const bool is54 = kind->is54;
        return grid().grid().TextMatrix(row, is54 ? 6 : 5).trimmed();
    }
    QString shownNetBalance(int row) { return grid().grid().TextMatrix(row, kind->is54 ? 9 : 8).trimmed(); }
    const receipts::ListedDocument* listedDocument(const QString& number)
    {
        for (const receipts::ListedDocument& d : w().ctl().documents())
            if (d.DocumentNumber.trimmed() == number) return &d;
        return nullptr;
    }

    // A document of the company that offers an early-payment discount, as the ERP holds it.
    struct OfferingDocument {
        QString customer, number;
        QDate discountDate;
        Decimal discount;
    };
    OfferingDocument offeringDocument()
    {
        auto session = site->open(kind->company);
        auto schedules = session->openView(QStringLiteral("AR0037"), QStringLiteral("AR"));
        schedules->browse(QStringLiteral("AMTDSCRMTC > 0"), true);
        if (!schedules->fetch()) return {};
        return {schedules->get(QStringLiteral("IDCUST")).toString().trimmed(),
                schedules->get(QStringLiteral("IDINVC")).toString().trimmed(), schedules->get(QStringLiteral("DATEDISC")).toDate(),
                schedules->get(QStringLiteral("AMTDSCRMTC")).toDecimal()};
    }
    // The window opened and a new receipt of 20,000.00 keyed for the customer of a document that
    // offers a discount; the document and the window's batch are returned.
    struct KeyedForOffer {
        OfferingDocument offer;
        QString batch;
    };
    KeyedForOffer keyReceiptForAnOfferingDocument(const WindowKind& window)
    {
        open(window);
        KeyedForOffer keyed{offeringDocument(), w().entry().batchNumber};
        if (keyed.offer.number.isEmpty()) return keyed;
        startNewEntry();
        typeCustomer(keyed.offer.customer);
        typeAmount(QStringLiteral("20,000.00"));
        return keyed;
    }
};

TEST_F(DiscountDateTest, ADiscountIsOfferedUpToItsDateByTheReceiptsDateWhicheverWayItIsTaken)
{
    const QDate later = clock::today().addDays(3);
    struct Case {
        const WindowKind* window;
        Way way;
    };
    const Case cases[] = {
        {&window54(), Way::DatedThenDoubleClicked}, {&window54(), Way::DatedThenAutoApplied},
        {&window54(), Way::AppliedThenDated},       {&windowOlder(), Way::DatedThenDoubleClicked},
        {&windowOlder(), Way::AppliedThenDated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window->name) + " way " + std::to_string(int(c.way)));
        open(*c.window);
        const QString batch = w().entry().batchNumber;
        startNewEntry();
        typeCustomer(QStringLiteral("1150"));
        typeAmount(QStringLiteral("20,000.00"));
        if (c.way != Way::AppliedThenDated) typeEntryDate(vb::ShortDate(later));
        EXPECT_EQ(w().entry().receiptDate(), c.way == Way::AppliedThenDated ? clock::today() : later);
        go(c.way == Way::DatedThenAutoApplied);
        const receipts::ListedDocument* document = listed();
        ASSERT_TRUE(document);
        const int row = document->Row;
        // What the receipt pays on the document: its whole balance, as no discount closes it;
        // applied while the discount was offered, the balance less the discount, which it keeps.
        Decimal paid = document->PendingBalance;
        if (c.way == Way::AppliedThenDated) {
            ASSERT_LT(document->DiscountDate, later);
            ASSERT_GT(document->DiscountAvailable, Decimal());
            doubleClickCell(row, 0);
            ASSERT_TRUE(w().entry().applicationAt(row));
            ASSERT_EQ(w().entry().applicationAt(row)->Discount, document->DiscountAvailable);
            paid = w().entry().applicationAt(row)->Payment;
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            typeEntryDate(vb::ShortDate(later));
            EXPECT_EQ(takeBoxTitles(), QStringList{"Warning - Discount Exceeded"}) << "the discount taken back is told";
        } else {
            EXPECT_EQ(shownDiscountAvailable(row), "0.00") << "a receipt of this date is offered no discount";
            if (c.way == Way::DatedThenDoubleClicked) doubleClickCell(row, 0);
            EXPECT_EQ(takeBoxTitles(), QStringList{});
        }
        const core::ApplyAmountRecord* applied = w().entry().applicationAt(row);
        ASSERT_TRUE(applied);
        EXPECT_TRUE(applied->Discount.isZero());
        EXPECT_EQ(shownDiscountAvailable(row), "0.00");
        EXPECT_EQ(applied->Payment, paid);

        if (c.window->is54) {
            // A discount typed into the document's Discount Taken cell is refused with the reason.
            clickCell(row, 7);
            ASSERT_EQ(k::focusedName(), "kqeFloat");
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::type(QStringLiteral("1.00"));
            k::press(Qt::Key_Tab);
            const std::string told = shownBoxes();
            EXPECT_EQ(takeBoxTitles(), QStringList{"Warning - Discount Exceeded"});
            EXPECT_NE(told.find("offers its discount up to"), std::string::npos) << told;
            EXPECT_TRUE(w().entry().applicationAt(row)->Discount.isZero());
            EXPECT_EQ(grid().grid().TextMatrix(row, 7).trimmed(), "0.00");
        }

        clickSave();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
        const QStringList stored = storedApplications(batch, w().entry().entryNumber);
        EXPECT_TRUE(stored.contains(kDocument + "|" + paid.format(2) + "|0.00")) << stored.join(", ").toStdString();
        expectStoredReceiptsConsistent(*site, kind->company);
        close();
    }
}

// The receipt's date moved back inside the discount period after Go offers the discount again in
// the three windows: listed, the Discount Available cell shows it and a double click takes it;
// applied while the later date offered none, the document the receipt pays off takes it, paid less
// by it. What is saved is what the grid showed.
TEST_F(DiscountDateTest, ADateMovedBackIntoTheDiscountPeriodOffersTheDiscountAgain)
{
    for (const WindowKind* window : {&window54(), &windowOlder(), &window55()}) {
        for (const bool appliedFirst : {false, true}) {
            SCOPED_TRACE(std::string(window->name) + (appliedFirst ? ", applied then dated back" : ", dated back then applied"));
            const auto [offer, batch] = keyReceiptForAnOfferingDocument(*window);
            ASSERT_FALSE(offer.number.isEmpty());
            typeEntryDate(vb::ShortDate(offer.discountDate.addDays(1)));
            go(false);
            const receipts::ListedDocument* document = listedDocument(offer.number);
            ASSERT_TRUE(document);
            const int row = document->Row;
            const Decimal pending = document->PendingBalance;
            EXPECT_EQ(shownDiscountAvailable(row), "0.00");
            if (appliedFirst) {
                doubleClickCell(row, 0);
                ASSERT_TRUE(w().entry().applicationAt(row));
                EXPECT_EQ(w().entry().applicationAt(row)->Payment, pending);
            }
            typeEntryDate(vb::ShortDate(offer.discountDate));
            if (!appliedFirst) {
                EXPECT_EQ(shownDiscountAvailable(row), offer.discount.format(2));
                doubleClickCell(row, 0);
            }
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            const core::ApplyAmountRecord* applied = w().entry().applicationAt(row);
            ASSERT_TRUE(applied);
            EXPECT_EQ(applied->Discount, offer.discount);
            EXPECT_EQ(applied->Payment, pending - offer.discount);
            EXPECT_EQ(shownDiscountAvailable(row), "0.00") << "all of it taken";
            EXPECT_EQ(shownNetBalance(row), "0.00");

            clickSave();
            EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
            const QStringList stored = storedApplications(batch, w().entry().entryNumber);
            EXPECT_EQ(stored, QStringList{offer.number + "|" + (pending - offer.discount).toFixed(2) + "|" +
                                          offer.discount.toFixed(2)});
            expectStoredReceiptsConsistent(*site, kind->company);
            close();
        }
    }
}


// The document's offer changed by the administrator while the receipt that takes its discount is
// keyed (the discount lowered to 1.00, or its date moved before the receipt's): the Save checks the
// discount against the document as it is then and stores nothing; applied anew, the document takes
// what it offers now, and that is saved. In the three windows.
TEST_F(DiscountDateTest, ADiscountTheDocumentNoLongerOffersIsNotSavedAndIsOfferedAnewAsItIsNow)
{
    struct Change {
        const char* name;
        const char* statement;
        const char* told;
        Decimal offeredNow;
    };
    const Change changes[] = {
        {"the discount lowered", "UPDATE ar_scheduled_payments SET AMTDSCRMTC = 1000 WHERE IDINVC = '%1'",
         "whose available discount is 1.00", Decimal(1)},
        {"the discount date moved back", "UPDATE ar_scheduled_payments SET DATEDISC = 20260301 WHERE IDINVC = '%1'",
         "offers its discount up to 2026-03-01", Decimal()},
    };
    for (const Change& change : changes) {
        for (const WindowKind* window : {&window54(), &windowOlder(), &window55()}) {
            SCOPED_TRACE(std::string(window->name) + ", " + change.name);
            const auto [offer, batch] = keyReceiptForAnOfferingDocument(*window);
            ASSERT_FALSE(offer.number.isEmpty());
            go(false);
            const receipts::ListedDocument* document = listedDocument(offer.number);
            ASSERT_TRUE(document);
            const int row = document->Row;
            const Decimal pending = document->PendingBalance;
            doubleClickCell(row, 0);
            ASSERT_TRUE(w().entry().applicationAt(row));
            ASSERT_EQ(w().entry().applicationAt(row)->Discount, offer.discount);

            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(site->databasePath(kind->company).toUtf8().constData(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, QString::fromLatin1(change.statement).arg(offer.number).toUtf8().constData(), nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
            clickSave();
            const std::string told = shownBoxes();
            EXPECT_EQ(takeBoxTitles(), QStringList{"Receipt Not Saved"});
            EXPECT_NE(told.find(change.told), std::string::npos) << told;
            EXPECT_NE(w().ctl().state(), receipts::EntryState::Saved);
            EXPECT_TRUE(storedApplications(batch, w().entry().entryNumber).isEmpty()) << "nothing stored";

            // Taken back and applied anew by double clicks: the document as it is now.
            doubleClickCell(row, 0);
            ASSERT_FALSE(w().entry().applicationAt(row));
            doubleClickCell(row, 0);
            ASSERT_TRUE(w().entry().applicationAt(row));
            EXPECT_EQ(w().entry().applicationAt(row)->Discount, change.offeredNow);
            EXPECT_EQ(takeBoxTitles(), QStringList{});
            clickSave();
            EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
            EXPECT_EQ(storedApplications(batch, w().entry().entryNumber),
                      QStringList{offer.number + "|" + (pending - change.offeredNow).toFixed(2) + "|" + change.offeredNow.toFixed(2)});
            expectStoredReceiptsConsistent(*site, kind->company);
            close();
        }
    }
}

}  // namespace

}  // namespace vq::test

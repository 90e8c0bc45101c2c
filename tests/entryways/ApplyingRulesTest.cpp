// Applying a receipt to documents, in both entry windows where the way exists, through keys and
// clicks on the shown window, with the stored rows read back and the invariants run: the discount
// taken never exceeds what is left of a document and no document's payment is negative (a double
// click, Auto Apply), a document the receipt claims as an advance credit is not applied by it,
// a payment typed beyond what is left of a document, or below nothing, is refused at Save in
// words that name the document, a discount typed with nothing paid closes a keyed document only
// when it is all that is left of it, and a document closed by its discount alone whose discount a
// later receipt date ends keeps Save off with the reason on the status line.

#include "entryways/EntryWindows.h"

#include "dialogs/frmAdvCredit.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Modal.h"
#include "platform/xapi/FilterText.h"
#include "support/ClerkGridKeys.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/ViewRecords.h"

#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>

namespace vq::test {

namespace {

namespace k = keys;
using xapi::FilterText::allOf;
using xapi::FilterText::condition;

// Customer 1150 of both demo companies owes invoice IN001035 in one payment, which still offers
// its early-payment discount.
const QString kCustomer = QStringLiteral("1150");
const QString kDiscounted = QStringLiteral("IN001035");

class ApplyingRulesTest : public EntryWindowsTest {
protected:
    // The listed row of document `number` (its first payment); 0 when none lists it.
    int rowOf(const QString& number)
    {
        const controls::FlexGridModel& g = grid().grid();
        for (int row = 1; row < g.Rows(); ++row)
            if (g.TextMatrix(row, 2).trimmed() == number) return row;
        return 0;
    }
    // The discount `number` offers, and what is left of it, as the company's scheduled payments
    // hold them; `left` becomes what is left of it when given (other receipts, posted, paid the
    // rest).
    Decimal discountOf(const QString& number)
    {
        auto session = site->open(kind->company);
        const QStringList rows = viewRecords(*session, QStringLiteral("AR0037"),
                                             allOf(condition("IDCUST", "=", kCustomer), condition("IDINVC", "=", number)),
                                             {"AMTDSCRMTC"});
        return rows.size() == 1 ? *Decimal::parse(rows[0]) : Decimal();
    }
    void leaveOnDocument(const QString& number, const Decimal& left)
    {
        auto session = site->open(kind->company);
        auto payments = session->openView(QStringLiteral("AR0037"), QStringLiteral("AR"));
        payments->put(QStringLiteral("IDCUST"), kCustomer);
        payments->put(QStringLiteral("IDINVC"), number);
        payments->put(QStringLiteral("CNTPAYM"), 1);
        ASSERT_TRUE(payments->read());
        payments->put(QStringLiteral("AMTPYMRMTC"), left);
        payments->update();
    }
    // What the entry applies, each as "document payment discount", and whether every application
    // is sound: a payment above zero (or none, where the discount closes the document), and with
    // the discount no more than is left of the document.
    void expectSoundApplications()
    {
        for (const core::ApplyAmountRecord& a : w().entry().applications) {
            if (a.PendingBalance.isNegative()) continue;  // a credit note is applied whole
            if (a.Discount != a.PendingBalance) {
                EXPECT_GT(a.Payment, Decimal()) << a.DocumentNumber.toStdString();
            }
            EXPECT_FALSE(a.Payment.isNegative()) << a.DocumentNumber.toStdString();
            EXPECT_LE(a.Payment + a.Discount, a.PendingBalance) << a.DocumentNumber.toStdString();
            EXPECT_LE(a.Discount, a.PendingBalance) << a.DocumentNumber.toStdString();
        }
        EXPECT_LE(w().entry().unapplied(), w().entry().receiptAmount) << "Receipt Unapplied never exceeds the cheque";
    }
    // The stored applications of the entry shown, as the ERP holds them: none negative.
    void expectStoredApplicationsSound(const QString& batch)
    {
        for (const QString& stored : storedApplications(batch, w().entry().entryNumber)) {
            const QStringList f = stored.split(QLatin1Char('|'));
            EXPECT_FALSE(f.value(1).startsWith(QLatin1Char('-')) && !f.value(0).startsWith("CN")) << stored.toStdString();
        }
        expectStoredReceiptsConsistent(*site, kind->company);
    }
    QString statusLine() { return w().statusBar()->currentMessage(); }
};

}  // namespace

// Invoice IN001035 with less left of it than the discount it offers, exactly that much, or a
// little more: a double click (both windows) takes the discount only up to what is left, so that
// no payment is negative and Receipt Unapplied never exceeds the cheque; a document whose discount
// covers what is left is closed by the discount, nothing paid on it. The receipt, applied to
// another document too, is saved.
TEST_F(ApplyingRulesTest, ADoubleClickNeverTakesMoreDiscountThanIsLeftOfADocument)
{
    struct Case {
        const char* name;
        int centsBeyondDiscount;  // what is left of the invoice, against its discount
    };
    const Case cases[] = {
        {"less left than its discount", -369},
        {"its discount left", 0},
        {"a little more than its discount left", 340},
    };
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(wk->name) + ": " + c.name);
            open(*wk);
            const QString batch = w().entry().batchNumber;
            const Decimal discount = discountOf(kDiscounted);
            ASSERT_GT(discount, Decimal());
            const Decimal left = discount + Decimal::fromUnits(c.centsBeyondDiscount, 2);
            leaveOnDocument(kDiscounted, left);
            startNewEntry();
            typeCustomer(kCustomer);
            typeAmount(QStringLiteral("100.00"));
            if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w()); w54 && w54->chkApply->isChecked()) k::click(w54->chkApply);
            k::click(w().docs().twbGo);
            const int row = rowOf(kDiscounted);
            ASSERT_GT(row, 0);
            doubleClickCell(row, 0);
            takeBoxTitles();
            const core::ApplyAmountRecord* applied = w().entry().applicationAt(row);
            ASSERT_TRUE(applied);
            const Decimal taken = std::min(discount, left);
            EXPECT_EQ(applied->Discount, taken);
            EXPECT_EQ(applied->Payment, left - taken);
            EXPECT_EQ(grid().grid().TextMatrix(row, 0), "Yes");
            expectSoundApplications();
            // Another invoice takes the rest of the cheque; the receipt is saved.
            const int other = rowOf(QStringLiteral("IN001036"));
            ASSERT_GT(other, 0);
            doubleClickCell(other, 0);
            takeBoxTitles();
            ASSERT_TRUE(w().entry().applicationAt(other));
            clickSave();
            ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
            expectStoredApplicationsSound(batch);
            close();
        }
    }
}

// A document another workstation paid off between Go and Save: Save is refused in a plain box
// that names the document, never the program's error box, and nothing is stored; the entry stays
// as keyed. In both windows.
TEST_F(ApplyingRulesTest, ADocumentPaidOffElsewhereSinceGoIsRefusedNamingIt)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        const QStringList storedBefore = storedEntries(batch);
        startNewEntry();
        typeCustomer(kCustomer);
        typeAmount(QStringLiteral("100.00"));
        if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w()); w54 && w54->chkApply->isChecked()) k::click(w54->chkApply);
        k::click(w().docs().twbGo);
        const int row = rowOf(QStringLiteral("IN001036"));
        ASSERT_GT(row, 0);
        doubleClickCell(row, 0);
        ASSERT_TRUE(w().entry().applicationAt(row));
        takeBoxTitles();
        leaveOnDocument(QStringLiteral("IN001036"), Decimal());
        clickSave();
        ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
        EXPECT_EQ(messageBoxes().shown.front().title, "Receipt Not Saved");
        EXPECT_TRUE(messageBoxes().shown.front().text.startsWith(
            "Document IN001036 (payment 1) is no longer among the customer's open documents"))
            << shownBoxes();
        takeBoxTitles();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
        EXPECT_EQ(storedEntries(batch), storedBefore);
        close();
    }
}

// The 5.4 window's Auto Apply, on its own, over a customer's every document: the invoice with less
// left than its discount is not paid a negative amount, the credit note is applied whole, and the
// receipt is saved as applied.
TEST_F(ApplyingRulesTest, AutoApplyNeverPaysADocumentANegativeAmount)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    const Decimal discount = discountOf(kDiscounted);
    leaveOnDocument(kDiscounted, discount - Decimal::fromUnits(369, 2));
    startNewEntry();
    typeCustomer(kCustomer);
    typeAmount(QStringLiteral("60,000.00"));
    if (!w54.chkApply->isChecked()) k::click(w54.chkApply);
    k::click(w54.twbGo);
    ASSERT_GT(w().entry().applicationCount(), 2);
    EXPECT_FALSE(w().entry().applicationAt(rowOf(kDiscounted)));
    expectSoundApplications();
    EXPECT_TRUE(w54.twbSave->isEnabled()) << statusLine().toStdString();
    const int applied = w().entry().applicationCount();
    clickSave();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
    EXPECT_EQ(storedApplications(batch, w().entry().entryNumber).size(), applied);
    expectStoredApplicationsSound(batch);
}

// A credit note the receipt claims as an advance credit (5.4 window) is applied neither by Auto
// Apply nor by a double click (which says why); the receipt is saved with its claim and the
// documents it applies.
TEST_F(ApplyingRulesTest, ADocumentTheReceiptClaimsIsNotAppliedByIt)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    const QString credit = QStringLiteral("CN000001");  // customer 1110's credit note
    startNewEntry();
    typeCustomer(QStringLiteral("1110"));
    typeAmount(QStringLiteral("5,000.00"));
    ui::queueModalScript([&](QWidget& window) {
        auto& d = static_cast<dialogs::frmAdvCredit&>(window);
        k::showActive(d);
        for (const QString& typed : {credit, QStringLiteral("ref"), QStringLiteral("claimed"), QStringLiteral("50")}) {
            ASSERT_EQ(k::focusedName(), "kqeFloat");
            k::type(typed);
            k::press(Qt::Key_Tab);
        }
        k::press(Qt::Key_Return);
    });
    k::click(w54.twbAdvCrDetails);
    k::showActive(w());
    ASSERT_EQ(w().entry().advanceCreditTotal(), Decimal(50)) << shownBoxes();
    if (!w54.chkApply->isChecked()) k::click(w54.chkApply);
    k::click(w54.twbGo);
    const int row = rowOf(credit);
    ASSERT_GT(row, 0);
    ASSERT_GT(w().entry().applicationCount(), 0);
    EXPECT_FALSE(w().entry().applicationAt(row)) << "Auto Apply leaves the credit the receipt claims";
    takeBoxTitles();
    doubleClickCell(row, 0);
    EXPECT_FALSE(w().entry().applicationAt(row)) << "so does a double click";
    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
    EXPECT_TRUE(messageBoxes().shown[0].text.contains(credit + " is claimed by this receipt")) << shownBoxes();
    takeBoxTitles();
    clickSave();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
    const QString entry = w().entry().entryNumber;
    EXPECT_TRUE(storedApplications(batch, entry).filter(credit).isEmpty());
    auto session = site->open(kind->company);
    EXPECT_EQ(viewRecords(*session, QStringLiteral("AR0170"), allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", entry)),
                          {"DOCNUM", "AMTACCTC"}),
              QStringList{credit + "|50.00"});
    expectStoredReceiptsConsistent(*site, kind->company);
}

// A payment typed into an applied document's Applied Amount cell (5.4 window, Select Mode): below
// nothing, or beyond what is left of the document (though within the receipt), is refused at Save
// in words that name the document; nothing is stored until a payment within it is typed.
TEST_F(ApplyingRulesTest, APaymentTypedBelowNothingOrBeyondTheDocumentIsRefusedNamingIt)
{
    constexpr int appliedColumn = 5;
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    const QStringList storedBefore = storedEntries(batch);
    startNewEntry();
    typeCustomer(kCustomer);
    typeAmount(QStringLiteral("20,000.00"));
    if (w54.chkApply->isChecked()) k::click(w54.chkApply);
    k::click(w54.twbGo);
    const int row = rowOf(QStringLiteral("DN000004"));
    ASSERT_GT(row, 0);
    doubleClickCell(row, 0);
    const core::ApplyAmountRecord* applied = w().entry().applicationAt(row);
    ASSERT_TRUE(applied);
    const Decimal pending = applied->PendingBalance;
    struct Case {
        QString typed;
        QString says;  // "" : Save is on
    };
    const Case cases[] = {
        {QStringLiteral("-25"), QStringLiteral("The payment of -25.00 applied to document DN000004 (payment 1) is negative")},
        {(pending + Decimal(100)).toFixed(2),
         QStringLiteral("applied to document DN000004 (payment 1) are more than the %1 left to pay on it").arg(pending.format(2))},
        {pending.toFixed(2), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickCell(row, appliedColumn);
        k::press(Qt::Key_A, Qt::ControlModifier);
        k::type(c.typed);
        k::press(Qt::Key_Tab);
        ASSERT_TRUE(w().entry().applicationAt(row));
        if (c.says.isEmpty()) break;
        // Save refused, whichever way it says so: greyed with the reason on the status line, or a
        // box when pressed.
        takeBoxTitles();
        clickSave();
        const QString told = messageBoxes().shown.empty() ? statusLine() : messageBoxes().shown[0].text;
        EXPECT_TRUE(told.contains(c.says)) << told.toStdString();
        EXPECT_TRUE(w().currentEntryIsNew());
        EXPECT_EQ(storedEntries(batch), storedBefore);
        takeBoxTitles();
    }
    clickSave();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
    EXPECT_EQ(storedApplications(batch, w().entry().entryNumber), QStringList{"DN000004|" + pending.toFixed(2) + "|0.00"});
    expectStoredReceiptsConsistent(*site, kind->company);
}

// Invoice IN001035 with exactly its discount left, keyed by its number (5.4 window, Select Mode
// off): a discount typed with nothing paid that is all that is left of it closes it, nothing
// paid; any other discount with nothing paid is refused with a box that says why. The receipt,
// which pays another invoice, is stored with the document closed by its discount.
TEST_F(ApplyingRulesTest, ADiscountTypedWithNothingPaidClosesAKeyedDocumentWhoseRemainderItIs)
{
    constexpr int numberColumn = 0, netColumn = 3, appliedColumn = 5, discountColumn = 6;
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    const Decimal discount = discountOf(kDiscounted);
    ASSERT_GT(discount, Decimal());
    leaveOnDocument(kDiscounted, discount);
    startNewEntry();
    typeCustomer(kCustomer);
    typeAmount(QStringLiteral("100.00"));
    if (w54.chkMode->isChecked()) k::click(w54.chkMode);
    retypeCell(1, numberColumn, kDiscounted);
    ASSERT_EQ(grid().grid().TextMatrix(1, numberColumn).trimmed(), kDiscounted);
    EXPECT_EQ(grid().grid().TextMatrix(1, netColumn).trimmed(), discount.format(2));
    EXPECT_EQ(takeBoxTitles(), QStringList{});

    retypeCell(1, discountColumn, (discount - Decimal::fromUnits(100, 2)).toFixed(2));
    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
    EXPECT_TRUE(messageBoxes().shown[0].text.startsWith(QStringLiteral("Nothing is paid on document %1 (payment 1)").arg(kDiscounted)))
        << shownBoxes();
    takeBoxTitles();
    EXPECT_FALSE(w().entry().applicationAt(1));
    EXPECT_EQ(grid().grid().TextMatrix(1, discountColumn).trimmed(), "0.00");

    // The discount cell, left by Tab out of the grid, opens again at a click on it.
    retypeCell(1, discountColumn, discount.toFixed(2));
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    const core::ApplyAmountRecord* closed = w().entry().applicationAt(1);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->Payment.isZero());
    EXPECT_EQ(closed->Discount, discount);
    EXPECT_EQ(grid().grid().TextMatrix(1, netColumn).trimmed(), "0.00");

    retypeCell(2, numberColumn, QStringLiteral("IN001036"));
    retypeCell(2, appliedColumn, QStringLiteral("100"));
    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    clickSave();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
    QStringList stored = storedApplications(batch, w().entry().entryNumber);
    stored.sort();
    EXPECT_EQ(stored, (QStringList{kDiscounted + "|0.00|" + discount.toFixed(2), QStringLiteral("IN001036|100.00|0.00")}));
    expectStoredApplicationsSound(batch);
}

// Invoice IN001035 with exactly its discount left, closed by its discount alone (a double click in
// either window, or the discount typed into the keyed row), the receipt paying another invoice:
// a later receipt date ends the discount; the box says so, and Save stays off with the document
// named on the status line, even when Ctrl+S is pressed. The date moved back closes it again, and
// the receipt is stored so.
TEST_F(ApplyingRulesTest, ARowClosedByItsDiscountWhoseDiscountALaterDateEndsKeepsSaveOff)
{
    enum class Way { DoubleClicked, KeyedDiscount };
    struct Case {
        const WindowKind* window;
        Way way;
    };
    const Case cases[] = {{&window54(), Way::DoubleClicked}, {&window54(), Way::KeyedDiscount}, {&windowOlder(), Way::DoubleClicked}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window->name) + (c.way == Way::KeyedDiscount ? ", keyed" : ", double-clicked"));
        open(*c.window);
        auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w());
        const QString batch = w().entry().batchNumber;
        const Decimal discount = discountOf(kDiscounted);
        leaveOnDocument(kDiscounted, discount);
        startNewEntry();
        typeCustomer(kCustomer);
        typeAmount(QStringLiteral("100.00"));
        int row = 0;
        if (c.way == Way::DoubleClicked) {
            if (w54 && w54->chkApply->isChecked()) k::click(w54->chkApply);
            k::click(w().docs().twbGo);
            row = rowOf(kDiscounted);
            ASSERT_GT(row, 0);
            doubleClickCell(row, 0);
            const int other = rowOf(QStringLiteral("IN001036"));
            ASSERT_GT(other, 0);
            doubleClickCell(other, 0);
        } else {
            if (w54->chkMode->isChecked()) k::click(w54->chkMode);
            row = 1;
            retypeCell(1, 0, kDiscounted);
            retypeCell(1, 6, discount.toFixed(2));
            retypeCell(2, 0, QStringLiteral("IN001036"));
            retypeCell(2, 5, QStringLiteral("100"));
        }
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_TRUE(w().entry().applicationAt(row));
        ASSERT_EQ(w().entry().applicationAt(row)->Discount, discount);
        ASSERT_TRUE(w().commands().twbSave->isEnabled()) << statusLine().toStdString();
        const QStringList storedBefore = storedEntries(batch);

        typeEntryDate(vb::ShortDate(clock::today().addDays(3)));
        EXPECT_EQ(takeBoxTitles(), QStringList{"Warning - Discount Exceeded"});
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        const QString says = QStringLiteral("Nothing is paid on document %1 (payment 1)").arg(kDiscounted);
        EXPECT_TRUE(statusLine().startsWith(says)) << statusLine().toStdString();
        k::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_TRUE(statusLine().startsWith(says)) << statusLine().toStdString();
        EXPECT_EQ(storedEntries(batch), storedBefore);

        typeEntryDate(vb::ShortDate(clock::today()));
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_TRUE(w().entry().applicationAt(row));
        EXPECT_EQ(w().entry().applicationAt(row)->Discount, discount);
        ASSERT_TRUE(w().commands().twbSave->isEnabled()) << statusLine().toStdString();
        clickSave();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
        EXPECT_TRUE(storedApplications(batch, w().entry().entryNumber).contains(kDiscounted + "|0.00|" + discount.toFixed(2)));
        expectStoredApplicationsSound(batch);
        close();
    }
}

}  // namespace vq::test

// The batch side of both windows with two clerks on one company: a batch that holds receipts
// keeps its bank and currency (the window reads the batch again before its header can be edited,
// the ERP refuses a change another clerk's save came before); a Save refused because the other
// clerk changed the batch shows the batch as it now is; refused header values do not stay on
// screen; entries and batches the other clerk saved are reached; a posted batch is read-only.
// Through keys and clicks in both windows, the stored rows read back.

#include "entryways/OtherClerk.h"

#include "entry/frmVQ.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/Decimal.h"
#include "platform/xapi/FilterText.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/ViewRecords.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vq::test {

namespace {

struct HeaderCase {
    const WindowKind* kind;
    QString otherBank;  // a bank the clerk types over the batch's
};

// The 5.4 window on the multicurrency company (a US-dollar bank for a Canadian-dollar batch),
// the older window on its single-currency company.
const WindowKind& window54Multicurrency()
{
    static const WindowKind kind{"5.4 window on SAMLTD", QStringLiteral("SAMLTD"), true, QStringLiteral("1100"),
                                 QStringLiteral("70.00"), QStringLiteral("1110")};
    return kind;
}

}  // namespace

TEST_F(BatchHeaderTest, ABatchThatHoldsReceiptsKeepsItsBankAndCurrency)
{
    const HeaderCase cases[] = {{&window54Multicurrency(), QStringLiteral("USD")}, {&windowOlder(), QStringLiteral("SAV")}};
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.kind->name);
        open(*c.kind);

        // Another clerk's save into the batch shown empty is noticed as the clerk goes to its bank.
        const QString first = newBatch();
        const QString bank = storedBank(first);
        otherClerkSaves(first, c.kind->customer);
        keys::click(w().batchRow().txtBaBankCode);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Batch Header Locked")});
        EXPECT_TRUE(headerLocked());
        EXPECT_EQ(storedBank(first), bank);

        // The other clerk saves while the clerk is in the bank box: the ERP refuses the new bank
        // with its reason, and the header shows the batch as the ERP holds it, locked.
        const QString second = newBatch();
        keys::click(w().batchRow().txtBaBankCode);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        otherClerkSaves(second, c.kind->customer);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(c.otherBank);
        keys::press(Qt::Key_Tab);
        ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
        EXPECT_TRUE(messageBoxes().shown.front().text.contains(
            QStringLiteral("Batch %1 already holds receipts entered for bank %2").arg(second, bank.section('/', 0, 0))))
            << shownBoxes();
        EXPECT_TRUE(messageBoxes().shown.front().text.contains("its bank can no longer be changed")) << shownBoxes();
        takeBoxTitles();
        EXPECT_TRUE(headerLocked());
        EXPECT_EQ(w().batchRow().lblBankCode->text().trimmed(), bank.section('/', 0, 0));
        EXPECT_EQ(storedBank(second), bank);

        // The clerk's own save locks the header, also when the batch holds another clerk's entry.
        const QString third = newBatch();
        otherClerkSaves(third, c.kind->customer);
        startNewEntry();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);
        typeCustomer(c.kind->customer);
        typeAmount(QStringLiteral("25"));
        takeBoxTitles();
        clickSave();
        takeBoxTitles();
        ASSERT_EQ(storedEntries(third).size(), 2);
        EXPECT_TRUE(headerLocked());
        EXPECT_EQ(storedBank(third), bank);
        expectStoredReceiptsConsistent(*site, c.kind->company);
        close();
    }
}

// Another clerk changes the bank of the empty batch the clerk keys a receipt into: Save is
// refused with the reason, nothing is stored, and the window shows the batch as it now is, the
// receipt rated against its currency; the Save that follows stores the receipt at that rate into
// the batch's new bank.
TEST_F(BatchHeaderTest, ASaveRefusedForAChangedBatchShowsTheBatchAsItNowIs)
{
    struct ChangeCase {
        const WindowKind* kind;
        QString bank;      // the bank clerk B gives the batch
        QString currency;  // and its currency, or "" for the bank's own
    };
    const ChangeCase cases[] = {{&window54Multicurrency(), QStringLiteral("USD"), QStringLiteral("USD")},
                                {&windowOlder(), QStringLiteral("SAV"), QString()}};
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.kind->name);
        open(*c.kind);
        const QString batch = newBatch();
        const QString keptCurrency = storedBank(batch).section('/', 1);
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_U, Qt::ControlModifier);  // Unapplied Cash
        typeCustomer(c.kind->customer);
        typeAmount(QStringLiteral("123.45"));
        takeBoxTitles();
        const Decimal keyedRate = w().entry().customer.sngExchangeRate;
        otherClerkChangesBank(batch, c.bank, c.currency);
        const QString nowCurrency = c.currency.isEmpty() ? keptCurrency : c.currency;

        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Receipt Not Saved")});
        EXPECT_TRUE(storedEntries(batch).isEmpty());
        EXPECT_TRUE(w().currentEntryIsNew());
        EXPECT_EQ(w().entryRow().txtCustomer->text(), c.kind->customer) << "what was keyed stays";
        EXPECT_EQ(w().batchRow().txtBaBankCode->text(), c.bank);
        EXPECT_EQ(w().batchRow().lblBankCode->text().trimmed(), c.bank);
        EXPECT_EQ(w().entry().bankCode, c.bank);
        EXPECT_EQ(w().entry().batchCurrency, nowCurrency);
        if (!c.currency.isEmpty()) {
            EXPECT_EQ(w().batchRow().lblCurrCode->text().trimmed(), c.currency);
            EXPECT_NE(w().entry().customer.sngExchangeRate, keyedRate) << "rated against the batch's new currency";
        }

        clickSave();
        takeBoxTitles();
        ASSERT_EQ(storedEntries(batch).size(), 1) << shownBoxes();
        EXPECT_EQ(storedBank(batch), c.bank + "/" + nowCurrency);
        const QStringList stored = storedEntry(batch, QStringLiteral("1"), {"AMTRMIT", "AMTRMITTC"});
        const Decimal amount = *Decimal::parse(u"123.45");
        EXPECT_EQ(Decimal::parse(stored.value(0)), amount);
        if (!c.currency.isEmpty()) {
            // Converted at the rate of the batch's new currency, not at 1.
            const Decimal converted =
                amount.divide(w().entry().customer.sngExchangeRate, 2, Rounding::HalfAwayFromZero);
            EXPECT_NE(converted, amount);
            EXPECT_EQ(Decimal::parse(stored.value(1)), converted) << stored.join('|').toStdString();
        }
        expectStoredReceiptsConsistent(*site, c.kind->company);
        close();
    }
}

// A bank code or currency the ERP does not know is refused where it is typed; the box left again
// shows the batch's bank and currency, which the batch keeps.
TEST_F(BatchHeaderTest, ARefusedBankCodeDoesNotStayOnScreen)
{
    const WindowKind* kinds[] = {&window54Multicurrency(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = newBatch();
        const QString stored = storedBank(batch);
        keys::click(w().batchRow().txtBaBankCode);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(QStringLiteral("ZZZ"));
        keys::press(Qt::Key_Tab);
        EXPECT_FALSE(takeBoxTitles().isEmpty()) << "the unknown bank is told";
        EXPECT_EQ(QApplication::focusWidget(), w().batchRow().txtBaBankCode) << "the box keeps the focus";
        keys::press(Qt::Key_Tab);
        takeBoxTitles();
        EXPECT_NE(QApplication::focusWidget(), w().batchRow().txtBaBankCode);
        EXPECT_EQ(w().batchRow().txtBaBankCode->text(), stored.section('/', 0, 0));
        EXPECT_EQ(w().entry().bankCode, stored.section('/', 0, 0));
        EXPECT_EQ(storedBank(batch), stored);
        close();
    }
}

// Entries and batches another clerk saved after the window read its lists are reached: a typed
// entry number and a pick in the entry finder show the entry; a typed batch number shows the new
// batch; a listed batch the other clerk saved into is entered with its entries and total as the
// ERP holds them, its entries reachable.
TEST_F(BatchHeaderTest, EntriesAndBatchesAnotherClerkSavedAreReached)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);

        otherClerkSaves(batch, kind->otherCustomer);
        const QString typed = storedEntries(batch).last().section('|', 0, 0);
        ASSERT_EQ(storedEntries(batch).size(), before.size() + 1);
        typeIn(w().entryRow().txtEntry, typed);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(w().entry().entryNumber, typed);
        EXPECT_EQ(w().entryRow().txtCustomer->text(), kind->otherCustomer);

        otherClerkSaves(batch, kind->otherCustomer);
        const QString picked = storedEntries(batch).last().section('|', 0, 0);
        finderPicks(picked);
        keys::click(w().entryRow().twbEnSearch);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(w().entry().entryNumber, picked);
        EXPECT_EQ(w().entryRow().txtEntry->text(), picked);
        keys::showActive(w());  // the window active again once the finder is gone
        // The list holds them all: Previous goes back to the one typed.
        keys::click(w().entryRow().twbEnMove[1]);
        EXPECT_EQ(w().entry().entryNumber, typed);

        // A batch the other clerk made, with two entries: typed, it is shown with them.
        const QString made = otherClerkMakesBatch();
        otherClerkSaves(made, kind->customer);
        otherClerkSaves(made, kind->otherCustomer);
        typeIn(w().batchRow().txtBatch, made);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(w().entry().batchNumber, made);
        EXPECT_FALSE(w().currentEntryIsNew());
        EXPECT_TRUE(w().entryRow().twbEnMove[2]->isEnabled()) << "the second entry is reachable";

        // A listed empty batch the other clerk saved two entries into: entered with them.
        const QString listed = demoBatch(QStringLiteral("Receipts - new"));
        otherClerkSaves(listed, kind->customer);
        otherClerkSaves(listed, kind->otherCustomer);
        typeIn(w().batchRow().txtBatch, listed);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(w().entry().batchNumber, listed);
        EXPECT_FALSE(w().currentEntryIsNew()) << "its first entry is shown, not a new one";
        EXPECT_TRUE(headerLocked());
        EXPECT_TRUE(w().entryRow().twbEnMove[2]->isEnabled());
        keys::click(w().entryRow().twbEnMove[3]);
        EXPECT_EQ(w().entryRow().txtCustomer->text(), kind->otherCustomer);
        if (!k->is54) {
            auto* older = static_cast<entry::frmVQ*>(&w());
            EXPECT_EQ(older->ui.lblBaEntries->text(), QStringLiteral("Entries:  2"));
            EXPECT_EQ(older->ui.lblBaTotal->text(), QStringLiteral("Total:  140.00"));
        }
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// A posted batch, listed with "Open and Posted Batches", is only looked at: New Entry (button,
// menu item and its key), the description and Save are off and nothing can be keyed; the open
// batch moved to after it takes new entries again.
TEST_F(BatchHeaderTest, APostedBatchIsShownReadOnly)
{
    const WindowKind* kinds[] = {&window54(), &windowOlder()};
    for (const WindowKind* k : kinds) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString open = w().entry().batchNumber;
        const QString posted = demoBatch(QStringLiteral("Receipts - posted"));
        const QStringList stored = storedEntries(posted);
        ASSERT_FALSE(stored.isEmpty());
        chooseMenuItem(w().menus().mnuBatch, w().menus().mnuBatchBoth);
        typeIn(w().batchRow().txtBatch, posted);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_EQ(w().entry().batchNumber, posted);

        EXPECT_FALSE(w().entryRow().twbEnNew->isEnabled());
        EXPECT_FALSE(w().menus().mnuEntryNew->isEnabled());
        EXPECT_FALSE(w().batchRow().txtBaDesc->isEnabled());
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        EXPECT_FALSE(w().entryRow().txtCustomer->isEnabled());
        EXPECT_TRUE(headerLocked());
        keys::press(Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(w().currentEntryIsNew());
        EXPECT_EQ(storedEntries(posted), stored);

        typeIn(w().batchRow().txtBatch, open);
        ASSERT_EQ(w().entry().batchNumber, open);
        EXPECT_TRUE(w().entryRow().twbEnNew->isEnabled());
        EXPECT_TRUE(w().batchRow().txtBaDesc->isEnabled());
        close();
    }
}

}  // namespace vq::test

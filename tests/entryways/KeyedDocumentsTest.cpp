// Documents keyed by their number with Select Mode off, in the 5.4 window (SAMINC) and the 5.5
// window (SAMLTD), through keys and clicks on the shown window, with the stored rows read back and
// the invariants run: a number that names no open document stops every command that would save
// the receipt, with a box that says so; what is left of a keyed document is its pending balance,
// as the Select Mode listing and the ERP have it; a number alone takes the first payment of the
// document that other entries do not pay off and no other row holds, a refusal names the payment,
// and another payment number typed keeps the amount typed for the row.

#include "entryways/KeyedDocuments.h"

#include "platform/ui/ProgramExit.h"

#include <QTest>

namespace vq::test {

namespace {

namespace k = keys;
using xapi::FilterText::allOf;
using xapi::FilterText::condition;

}  // namespace

// A keyed document's number retyped with a number that names no open document of the customer,
// and at once a command that saves: Ctrl+S, a click on Save, Alt+X answered Yes. The command
// stops with the box every refusing box gives, nothing is stored and the window stays; the row
// still shows the document it holds. Corrected, the receipt is saved against what the row shows.
TEST_F(KeyedDocumentsTest, ANumberNamingNoOpenDocumentStopsEveryCommandThatSaves)
{
    enum class Command { CtrlS, SaveClicked, ExitAnsweredYes };
    struct Case {
        const char* name;
        Command command;
        const char* typed;  // nullptr: a paid-off invoice's number
    };
    const Case cases[] = {
        {"Ctrl+S after a number of no document", Command::CtrlS, "IN999999"},
        {"Save clicked after a paid-off invoice's number", Command::SaveClicked, nullptr},
        {"Alt+X answered Yes after a typo", Command::ExitAnsweredYes, "IN00136"},
    };
    for (const WindowKind* wk : {&window54(), &window55()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(wk->name) + ": " + c.name);
            open(*wk);
            const QString customer = QStringLiteral("1100");  // with open and paid-off invoices
            const QString batch = w().entry().batchNumber;
            const QStringList open = openInvoices(customer);
            ASSERT_FALSE(open.isEmpty());
            const QString keyed = open.front().section(QLatin1Char('|'), 1, 1);
            QString typed = c.typed ? QString::fromLatin1(c.typed) : QString();
            if (!c.typed) {
                auto session = site->open(wk->company);
                typed = viewRecords(*session, QStringLiteral("AR0036"),
                                    allOf(condition("IDCUST", "=", customer), condition("SWPAID", "=", QStringLiteral("1"))),
                                    {"IDINVC"})
                            .value(0);
                ASSERT_FALSE(typed.isEmpty());
            }
            keyReceipt(customer, QStringLiteral("10.00"));
            retypeCell(1, kNumber, keyed);
            retypeCell(1, kApplied, QStringLiteral("10"));
            ASSERT_EQ(takeBoxTitles(), QStringList{});
            ASSERT_TRUE(w().commands().twbSave->isEnabled()) << statusLine().toStdString();
            const QStringList before = storedEntries(batch);

            clickCell(1, kNumber);
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::type(typed);
            switch (c.command) {
            case Command::CtrlS: k::press(Qt::Key_S, Qt::ControlModifier); break;
            case Command::SaveClicked: k::click(w().commands().twbSave); break;
            case Command::ExitAnsweredYes:
                messageBoxes().answerNext(ui::Answer::Yes);
                k::press(Qt::Key_X, Qt::AltModifier);
                // The mnemonic clicks Exit a moment later.
                for (int i = 0; i < 100 && windowOpen() && w().commands().twbExit->isDown(); ++i) QTest::qWait(10);
                k::settle();
                break;
            }
            ASSERT_TRUE(windowOpen());
            ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
            EXPECT_TRUE(messageBoxes().shown.front().text.contains(
                QStringLiteral("%1 is not an open document of customer %2").arg(typed, customer)))
                << shownBoxes();
            EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
            EXPECT_EQ(cell(1, kNumber), keyed) << "the row shows the document it holds";
            EXPECT_EQ(w().entry().applicationAt(1)->DocumentNumber.trimmed(), keyed);

            // The editor keeps the number typed, selected, to be corrected; corrected, the receipt
            // is saved against what the row shows.
            ASSERT_EQ(k::focusedName(), "kqeFloat");
            EXPECT_EQ(w().docs().kqeFloat->selectedText(), typed);
            k::type(keyed);
            k::press(Qt::Key_Tab);
            k::press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
            const QStringList stored = storedApplications(batch, w().entry().entryNumber);
            ASSERT_EQ(stored.size(), 1);
            EXPECT_EQ(stored[0].section(QLatin1Char('|'), 0, 0), keyed);
            EXPECT_EQ(*Decimal::parse(stored[0].section(QLatin1Char('|'), 1, 1)), Decimal(10));
            expectStoredReceiptsConsistent(*site, wk->company);
            close();
        }
    }
}

// A partly paid invoice keyed by its number shows as left what the ERP and the Select Mode
// listing say is left of it (its pending balance), not its original amount: a payment beyond it
// keeps Save off with the document named, a payment of all of it leaves a Net Balance of 0.00,
// and that payment is stored.
TEST_F(KeyedDocumentsTest, WhatIsLeftOfAKeyedDocumentIsItsPendingBalance)
{
    for (const WindowKind* wk : {&window54(), &window55()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        const QStringList invoice = partlyPaidInvoice().split(QLatin1Char('|'));
        ASSERT_EQ(invoice.size(), 4) << "a partly paid invoice";
        const QString customer = invoice[0], number = invoice[1];
        const Decimal left = *Decimal::parse(invoice[3]);
        ASSERT_LT(left, *Decimal::parse(invoice[2]));

        // What the Select Mode listing says is left of it.
        startNewEntry();
        typeCustomer(customer);
        typeAmount(QStringLiteral("99,999.00"));
        if (w54().chkApply->isChecked()) k::click(w54().chkApply);
        k::click(w().docs().twbGo);
        Decimal listed;
        for (const receipts::ListedDocument& d : w().ctl().documents())
            if (d.DocumentNumber.trimmed() == number && d.PaymentNumber == 1) listed = d.PendingBalance;
        EXPECT_EQ(listed, left);
        messageBoxes().answerNext(ui::Answer::Yes);
        k::click(w().commands().twbCancel);
        takeBoxTitles();

        keyReceipt(customer, QStringLiteral("99,999.00"));
        retypeCell(1, kNumber, number);
        ASSERT_EQ(cell(1, kNumber), number);
        EXPECT_EQ(cell(1, kCurrentBalance), left.format(2));
        EXPECT_EQ(cell(1, kNetBalance), left.format(2));

        // More than is left is refused at Save, naming the document.
        retypeCell(1, kApplied, (left + Decimal(100)).format(2));
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        EXPECT_TRUE(statusLine().contains(number)) << statusLine().toStdString();
        EXPECT_TRUE(statusLine().contains(QStringLiteral("more than the %1 left").arg(left.format(2))))
            << statusLine().toStdString();

        retypeCell(1, kApplied, left.format(2));
        EXPECT_EQ(cell(1, kNetBalance), QStringLiteral("0.00"));
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedLines(), QStringList{number + QStringLiteral("|1|") + left.toFixed(2)});
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

// A document of three scheduled payments keyed by its number: the number alone takes the first
// payment that other entries do not pay off and that no other row holds; a payment number typed
// over a row's keeps the amount typed for it; a payment another row holds is refused with the
// payment named. Each row kept is stored as the grid shows it.
TEST_F(KeyedDocumentsTest, ANumberAloneTakesTheFirstPaymentLeftToPay)
{
    enum class Before { Nothing, OtherEntryPaysPaymentOne };
    struct Case {
        const char* name;
        Before before;
        // Row by row: the payment number typed ("": the number alone), and the payment number
        // the row shows afterwards ("": refused, the row shows nothing).
        std::vector<std::pair<const char*, const char*>> rows;
        // A box refused a row, naming this.
        const char* refusal;
    };
    const Case cases[] = {
        {"payment 1 paid off by another entry", Before::OtherEntryPaysPaymentOne, {{"", "2"}}, nullptr},
        {"payment 1 in another row", Before::Nothing, {{"", "1"}, {"", "2"}, {"", "3"}}, nullptr},
        {"every payment in other rows", Before::Nothing, {{"", "1"}, {"", "2"}, {"", "3"}, {"", ""}}, "(payment 1) is keyed in row 1"},
        {"a payment number typed over another row's", Before::Nothing, {{"", "1"}, {"1", "2"}}, "(payment 1) is keyed in row 1"},
    };
    for (const WindowKind* wk : {&window54(), &window55()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(wk->name) + ": " + c.name);
            open(*wk);
            const QString batch = w().entry().batchNumber;
            const QStringList found = instalments().split(QLatin1Char('|'));
            ASSERT_EQ(found.size(), 2) << "a document of three payments";
            const QString customer = found[0], number = found[1];
            const std::vector<Decimal> balances = payments(customer, number);
            if (c.before == Before::OtherEntryPaysPaymentOne)
                otherClerkPays(batch, customer, number, balances[0].toFixed(2));

            keyReceipt(customer, QStringLiteral("99,999.00"));
            QStringList expected;
            int row = 0;
            for (const auto& [payment, shown] : c.rows) {
                ++row;
                retypeCell(row, kNumber, number);
                if (*payment) retypeCell(row, kPayment, QString::fromLatin1(payment));
                if (!*shown) {
                    EXPECT_EQ(cell(row, kNumber), QString()) << "row " << row;
                    continue;
                }
                EXPECT_EQ(cell(row, kNumber), number) << "row " << row;
                EXPECT_EQ(cell(row, kPayment), QString::fromLatin1(shown)) << "row " << row;
                const Decimal balance = balances[std::size_t(QString::fromLatin1(shown).toInt() - 1)];
                EXPECT_EQ(cell(row, kNetBalance), balance.format(2)) << "row " << row;
                retypeCell(row, kApplied, balance.format(2));
                expected << number + QLatin1Char('|') + QString::fromLatin1(shown) + QLatin1Char('|') + balance.toFixed(2);
            }
            if (c.refusal) {
                ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                EXPECT_TRUE(messageBoxes().shown.front().text.contains(
                    QStringLiteral("Document %1 %2").arg(number, QString::fromLatin1(c.refusal))))
                    << shownBoxes();
                EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
            } else {
                EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            }
            clickSave();
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
            expected.sort();
            EXPECT_EQ(storedLines(), expected);
            expectStoredReceiptsConsistent(*site, wk->company);
            close();
        }
    }
}

// Another payment number typed over a keyed row's keeps the amount typed for the row: the new
// payment takes it, and it is stored so.
TEST_F(KeyedDocumentsTest, AnotherPaymentNumberKeepsTheAmountTyped)
{
    for (const WindowKind* wk : {&window54(), &window55()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QStringList found = instalments().split(QLatin1Char('|'));
        ASSERT_EQ(found.size(), 2) << "a document of three payments";
        const QString customer = found[0], number = found[1];
        keyReceipt(customer, QStringLiteral("100.00"));
        retypeCell(1, kNumber, number);
        retypeCell(1, kApplied, QStringLiteral("12.50"));
        ASSERT_EQ(cell(1, kPayment), QStringLiteral("1"));
        retypeCell(1, kPayment, QStringLiteral("3"));
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(cell(1, kPayment), QStringLiteral("3"));
        EXPECT_EQ(cell(1, kApplied), QStringLiteral("12.50"));
        ASSERT_TRUE(w().entry().applicationAt(1));
        EXPECT_EQ(w().entry().applicationAt(1)->PaymentNumber, std::optional<std::int64_t>(3));
        EXPECT_EQ(w().entry().applicationAt(1)->Payment, *Decimal::parse(QStringLiteral("12.50")));
        typeAmount(QStringLiteral("12.50"));
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedLines(), QStringList{number + QStringLiteral("|3|12.50")});
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

}  // namespace vq::test

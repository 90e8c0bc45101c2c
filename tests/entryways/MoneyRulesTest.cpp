// What no clerk may post, told in both entry windows where the clerk keys it, through keys and
// clicks, with what the ERP stored read back: amounts of zero or below for every type.

#include "entryways/EntryWindows.h"

#include "core/Globals.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "support/ClerkKeys.h"
#include "support/HookedSession.h"
#include "support/StoredReceiptChecks.h"
#include "support/ViewRecords.h"
#include "platform/xapi/FilterText.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>

namespace vq::test {

namespace {

const QString kAmountReason = QStringLiteral("The receipt amount must be greater than 0.00 before the entry can be saved.");

}  // namespace

class MoneyRulesTest : public EntryWindowsTest {
protected:
    QString statusLine() { return w().statusBar()->currentMessage(); }
    // The kind's window opened on the demo batch, with the entries that batch stores now.
    void openWindow(const WindowKind& k)
    {
        open(k);
        batch = w().entry().batchNumber;
        storedBefore = storedEntries(batch);
    }
    // The batch stores no entry more than when the window was opened.
    void expectNothingStored() { EXPECT_EQ(storedEntries(batch), storedBefore); }

    QString batch;
    QStringList storedBefore;
    // The distribution-line columns of the window: code and amount.
    int codeColumn() const { return kind->is54 ? 1 : 0; }
    int amountColumn() const { return kind->is54 ? 5 : 2; }
    // A Misc. Receipt of `amount` (no customer) with one line of `code` for the whole amount.
    void keyMiscReceipt(const QString& code, const QString& amount)
    {
        startNewEntry();
        chooseType(entryparts::EntryWindow::MiscReceipt);
        typeAmount(amount);
        clickCell(1, codeColumn());
        keys::type(code);
        keys::press(Qt::Key_Tab);
        clickCell(1, amountColumn());
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(amount);
        keys::press(Qt::Key_Tab);
    }
    // A second clerk makes a customer (AR0024) or a distribution code (AR0015) inactive.
    void makeInactive(const QString& viewId, const char* keyField, const QString& key)
    {
        auto session = site->open(kind->company);
        auto v = session->openView(viewId, QStringLiteral("AR"));
        v->put(QString::fromLatin1(keyField), key);
        ASSERT_TRUE(v->read());
        v->put(QStringLiteral("SWACTV"), 0);
        v->update();
    }
    // The text of the only box shown since the last look, then forgets it.
    QString onlyBoxText()
    {
        const QString text = messageBoxes().shown.size() == 1 ? messageBoxes().shown.front().text : QString();
        EXPECT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
        takeBoxTitles();
        return text;
    }
    // Today's rate of `source` in `home`, as the company's rates give it, changed to `rate`.
    void setTodaysRate(const QString& source, const QString& home, const char* rate)
    {
        auto session = site->open(kind->company);
        auto rates = session->openView(QStringLiteral("CS0006"), QStringLiteral("CS"));
        rates->browse(xapi::FilterText::allOf(xapi::FilterText::condition("HOMECUR", "=", home),
                                              xapi::FilterText::condition("SOURCECUR", "=", source)),
                      true);
        int changed = 0;
        while (rates->fetch()) {
            if (rates->get(QStringLiteral("RATEDATE")).toDate() != site->today()) continue;
            rates->put(QStringLiteral("RATE"), QString::fromLatin1(rate));
            rates->update();
            ++changed;
        }
        ASSERT_GT(changed, 0);
    }
};

// Every type needs an amount above zero: leaving the amount box with 0.00 or -50.00 keeps Save
// off and the status line says why; a negative amount is told in a box as the box is left and
// stays shown as typed. Nothing is stored, by the button or by Ctrl+S.
TEST_F(MoneyRulesTest, AnAmountOfZeroOrBelowIsToldAtTheAmountBoxAndNothingIsSaved)
{
    const char* const typeNames[] = {"Receipt", "Prepayment", "Unapplied Cash", "Misc. Receipt"};
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        openWindow(*k);
        for (int type = 0; type < 4; ++type) {
            for (const char* typed : {"0", "-50"}) {
                SCOPED_TRACE(testing::Message() << k->name << ", " << typeNames[type] << " of " << typed);
                const QString amount = QString::fromLatin1(typed);
                startNewEntry();
                chooseType(type);
                if (type != entryparts::EntryWindow::MiscReceipt) typeCustomer(k->customer);
                takeBoxTitles();
                typeAmount(amount);
                const bool negative = amount.startsWith(QLatin1Char('-'));
                if (negative) {
                    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                    EXPECT_EQ(messageBoxes().shown.front().title, "Warning - Invalid Entry");
                    EXPECT_TRUE(messageBoxes().shown.front().text.contains("-50.00 cannot be saved")) << shownBoxes();
                    takeBoxTitles();
                    EXPECT_EQ(w().entryRow().kqeAmount->text(), "-50.00") << "the amount stays as typed";
                } else {
                    EXPECT_EQ(takeBoxTitles(), QStringList{});
                }
                EXPECT_EQ(statusLine(), kAmountReason);
                EXPECT_FALSE(w().commands().twbSave->isEnabled());
                EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());
                EXPECT_FALSE(w().docs().twbGo->isEnabled());
                // Typing elsewhere keeps the reason while the amount stands.
                keys::click(w().entryRow().txtReceiptNum);
                keys::type(QStringLiteral("CHK"));
                EXPECT_EQ(statusLine(), kAmountReason);
                keys::click(w().entryRow().txtEntDesc);
                keys::press(Qt::Key_S, Qt::ControlModifier);
                clickSave();
                expectNothingStored();
                // Nothing asks before this entry is given up but the Cancel question.
                messageBoxes().answerNext(ui::Answer::Yes);
                keys::click(w().commands().twbCancel);
                takeBoxTitles();
            }
        }
        // An amount above zero takes the reason away.
        startNewEntry();
        chooseType(entryparts::EntryWindow::UnappliedCash);
        typeCustomer(k->customer);
        typeAmount(QStringLiteral("0"));
        EXPECT_EQ(statusLine(), kAmountReason);
        typeAmount(QStringLiteral("25"));
        EXPECT_EQ(statusLine(), QString());
        EXPECT_TRUE(w().commands().twbSave->isEnabled());
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Whatever gets past the window, the ERP refuses an amount of zero or below with its own message,
// which the clerk is shown; the entry stays as keyed, unsaved, and saves once what is posted is
// the amount shown. (Here the entry's amount is changed on its way to the ERP, as a faulty
// caller would.)
TEST_F(MoneyRulesTest, TheErpsRefusalOfAnAmountReachesTheClerk)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        openWindow(*k);
        bool tamper = true;
        core::vqSession = std::make_shared<HookedSession>(core::vqSession, [&tamper](xapi::View& view, const char* operation) {
            if (tamper && view.viewId() == "AR0042" && QLatin1String(operation) == QLatin1String("insert"))
                view.putWithoutVerification(QStringLiteral("AMTRMIT"), QStringLiteral("-25.00"));
        });
        startNewEntry();
        chooseType(entryparts::EntryWindow::UnappliedCash);
        typeCustomer(k->customer);
        typeAmount(QStringLiteral("25"));
        takeBoxTitles();
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        clickSave();
        ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
        EXPECT_TRUE(messageBoxes().shown.front().text.contains(
            "The receipt amount must be greater than zero; -25.00 cannot be saved."))
            << shownBoxes();
        takeBoxTitles();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
        EXPECT_EQ(w().entryRow().kqeAmount->text(), "25.00");
        expectNothingStored();
        tamper = false;
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedEntry(batch, w().entry().entryNumber, {"AMTRMIT"}), QStringList{"25.00"});
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// An inactive customer is refused like an unknown one, typed or picked, with the ERP's reason: the
// entry keeps the customer it had (none, or the one shown again in the box) and cannot be saved.
TEST_F(MoneyRulesTest, AnInactiveCustomerIsRefusedAtTheCustomerBoxWithTheReason)
{
    const QString reason =
        QStringLiteral("Customer 1250 (Closed Account Ltd.) is inactive; no receipt can be entered for it.");
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        openWindow(*k);
        startNewEntry();
        chooseType(entryparts::EntryWindow::UnappliedCash);
        typeCustomer(QStringLiteral("1250"));
        EXPECT_TRUE(onlyBoxText().startsWith(reason));
        EXPECT_EQ(w().entry().customer.strCustID, QString());
        typeAmount(QStringLiteral("25"));
        takeBoxTitles();
        EXPECT_FALSE(w().commands().twbSave->isEnabled());

        // Over a customer taken: the box shows that customer again, and it stays the entry's.
        typeCustomer(k->customer);
        ASSERT_EQ(w().entry().customer.strCustID, k->customer);
        typeAmount(QStringLiteral("25"));
        typeCustomer(QStringLiteral("1250"));
        EXPECT_TRUE(onlyBoxText().startsWith(reason));
        EXPECT_EQ(w().entryRow().txtCustomer->text(), k->customer);
        EXPECT_EQ(w().entry().customer.strCustID, k->customer);

        // Picked in the finder: told, and no pick.
        finderPicks(QStringLiteral("1250"), true);
        keys::click(w().entryRow().twbFind);
        EXPECT_TRUE(onlyBoxText().startsWith(reason));
        EXPECT_EQ(w().entry().customer.strCustID, k->customer);
        expectNothingStored();
        close();
    }
}

// An inactive distribution code is refused at the code cell of a Misc. Receipt, typed or picked,
// with the ERP's reason; the line does not take it.
TEST_F(MoneyRulesTest, AnInactiveDistributionCodeIsRefusedAtItsCell)
{
    const QString reason = QStringLiteral("Distribution code OLD (Discontinued Code) is inactive; it cannot be used.");
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        openWindow(*k);
        startNewEntry();
        chooseType(entryparts::EntryWindow::MiscReceipt);
        typeAmount(QStringLiteral("30"));
        // Typed: told, and the cell is offered again for another code.
        clickCell(1, codeColumn());
        keys::type(QStringLiteral("OLD"));
        keys::press(Qt::Key_Tab);
        ASSERT_GE(messageBoxes().shown.size(), 1u);
        EXPECT_EQ(messageBoxes().shown.front().title, "Invalid Entry");
        EXPECT_TRUE(messageBoxes().shown.front().text.startsWith(reason)) << shownBoxes();
        takeBoxTitles();
        EXPECT_EQ(grid().grid().Col(), codeColumn());
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::press(Qt::Key_Delete);
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(grid().grid().TextMatrix(1, codeColumn()).trimmed(), QString());
        // Picked in the finder: told, and the cell keeps what it held.
        clickCell(1, codeColumn());
        finderPicks(QStringLiteral("OLD"), true);
        keys::click(w().docs().picFloat);
        EXPECT_TRUE(onlyBoxText().startsWith(reason));
        EXPECT_EQ(grid().grid().TextMatrix(1, codeColumn()).trimmed(), QString());
        keys::click(w().entryRow().txtEntDesc);
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        expectNothingStored();
        close();
    }
}

// A customer or code made inactive by another clerk after this clerk keyed it: the ERP refuses the
// save with its reason, which the clerk is shown; nothing is stored and the entry stays as keyed.
TEST_F(MoneyRulesTest, TheErpsRefusalOfWhatBecameInactiveReachesTheClerk)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        openWindow(*k);
        startNewEntry();
        chooseType(entryparts::EntryWindow::UnappliedCash);
        typeCustomer(k->customer);
        typeAmount(QStringLiteral("25"));
        takeBoxTitles();
        const QString name = w().entry().customer.strCustName;
        makeInactive(QStringLiteral("AR0024"), "IDCUST", k->customer);
        clickSave();
        EXPECT_TRUE(onlyBoxText().contains(
            QStringLiteral("Customer %1 (%2) is inactive; no receipt can be entered for it.").arg(k->customer, name)));
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
        messageBoxes().answerNext(ui::Answer::Yes);
        keys::click(w().commands().twbCancel);
        takeBoxTitles();

        keyMiscReceipt(QStringLiteral("SERV"), QStringLiteral("30"));
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        keys::click(w().entryRow().txtEntDesc);
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        makeInactive(QStringLiteral("AR0015"), "IDDIST", QStringLiteral("SERV"));
        clickSave();
        EXPECT_TRUE(onlyBoxText().contains("Distribution code SERV (Service Contracts) is inactive; it cannot be used."));
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
        expectNothingStored();
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// A prepayment's Apply To typed by hand names one of the customer's documents: the 5.4 window
// takes an order number (Apply By "Order Number") as the document that carries it, as its finder
// does, and shows that document; a text that names no document of the customer is refused where
// it is typed and again at Save, in both windows, and nothing is stored that names no document.
TEST_F(MoneyRulesTest, APrepaymentsTypedApplyToIsResolvedToItsDocumentOrRefused)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        openWindow(*k);
        // The customer's first invoice, by its number and its order number.
        QString document, order;
        {
            auto session = site->open(k->company);
            const QStringList first = viewRecords(
                *session, QStringLiteral("AR0036"),
                xapi::FilterText::allOf(xapi::FilterText::condition("IDCUST", "=", k->customer),
                                        xapi::FilterText::condition("TRXTYPETXT", "=", QStringLiteral("1"))),
                {"IDINVC", "IDORDERNBR"});
            ASSERT_FALSE(first.isEmpty());
            document = first.front().section(QLatin1Char('|'), 0, 0);
            order = first.front().section(QLatin1Char('|'), 1, 1);
            ASSERT_TRUE(order.startsWith("ORD"));
        }
        controls::EditBox* applyTo = k->is54 ? dynamic_cast<entry54::frmVQ54&>(w()).kqeTaxGroup
                                             : w().findChild<controls::EditBox*>(QStringLiteral("txtPrePay"));
        ASSERT_TRUE(applyTo);
        const auto typeApplyTo = [&](const QString& text) {
            keys::click(applyTo);
            keys::press(Qt::Key_A, Qt::ControlModifier);
            keys::type(text);
            keys::press(Qt::Key_Tab);
        };
        startNewEntry();
        chooseType(entryparts::EntryWindow::Prepayment);
        typeCustomer(k->customer);
        typeAmount(QStringLiteral("75"));
        takeBoxTitles();

        // No document of the customer: told as the box is left, and again at Save.
        for (const QString& text : {QStringLiteral("NOSUCH"), k->is54 ? QStringLiteral("NOSUCH") : order}) {
            typeApplyTo(text);
            EXPECT_TRUE(onlyBoxText().startsWith(
                QStringLiteral("There is no document %1 of customer %2 to apply the prepayment to.").arg(text, k->customer)));
            clickSave();
            EXPECT_TRUE(onlyBoxText().startsWith(QStringLiteral("There is no document %1").arg(text)));
            expectNothingStored();
        }

        QString stored = document;
        if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w())) {
            // By order number: the document that carries it, shown in the box as the finder's pick.
            keys::click(w54->cboApplyBy);
            keys::press(Qt::Key_Escape);
            keys::press(Qt::Key_Down);
            keys::press(Qt::Key_Down);
            ASSERT_EQ(w54->cboApplyBy->currentText(), "Order Number");
            typeApplyTo(order);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            EXPECT_EQ(applyTo->text(), document);
            EXPECT_EQ(statusLine(), QStringLiteral("%1 is document %2 of customer %3: the prepayment is applied to it.")
                                        .arg(order, document, k->customer));
        } else {
            typeApplyTo(document);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        }
        ASSERT_TRUE(w().commands().twbSave->isEnabled());
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
        EXPECT_EQ(storedEntry(batch, w().entry().entryNumber, {"IDINVCMTCH"}), QStringList{stored});
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// An amount in another currency than the customer's is above zero in the customer's currency
// too: 0.01 Canadian dollars from a customer who pays in US dollars at 3.00 is nothing, and the
// window says so as the amount box is left; Save stays off.
TEST_F(MoneyRulesTest, AnAmountThatIsNothingInTheCustomersCurrencyIsNotSaved)
{
    static const WindowKind samltd{"5.4 window on SAMLTD", QStringLiteral("SAMLTD"), true, QStringLiteral("1200"),
                                   QStringLiteral("0.01"), QStringLiteral("1100")};
    openWindow(samltd);
    setTodaysRate(QStringLiteral("USD"), QStringLiteral("CAD"), "3.0000000");
    for (const int type : {entryparts::EntryWindow::UnappliedCash, entryparts::EntryWindow::Prepayment}) {
        SCOPED_TRACE(type);
        startNewEntry();
        chooseType(type);
        typeCustomer(samltd.customer);
        typeAmount(samltd.amount);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_EQ(statusLine(), "The receipt amount of 0.01 is 0.00 in the customer's currency (USD); it must be "
                                "greater than 0.00 before the entry can be saved.");
        EXPECT_FALSE(w().commands().twbSave->isEnabled());
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        expectNothingStored();
        typeAmount(QStringLiteral("0.02"));
        // The amount is enough now; a prepayment still waits for its document.
        EXPECT_FALSE(statusLine().contains("customer's currency")) << statusLine().toStdString();
        messageBoxes().answerNext(ui::Answer::Yes);
        keys::click(w().commands().twbCancel);
        takeBoxTitles();
    }
}

// A prepayment's Apply To typed by hand never names a document with nothing left to pay (the
// finder does not list one either), a document paid in full or a credit note, each said as what
// it is: refused where it is typed, and again at Save, in both windows.
TEST_F(MoneyRulesTest, APrepaymentIsNotAppliedToADocumentPaidInFull)
{
    struct Kind {
        const char* name;
        const char* filter;  // the documents of the kind
        const char* told;    // what the box says of it ("%1" the document, "%2" the customer)
    };
    const Kind kinds[] = {
        {"paid in full", "SWPAID = 1", "Document %1 of customer %2 is paid in full"},
        {"a credit note", "AMTDUETC < 0", "Document %1 of customer %2 is a credit of "},
    };
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(k->name) + ": " + kind.name);
            openWindow(*k);
            // A document of the kind, of a customer the ERP takes receipts for.
            QString customer, document;
            {
                auto session = site->open(k->company);
                for (const QString& row : viewRecords(*session, QStringLiteral("AR0036"), QString::fromLatin1(kind.filter),
                                                      {"IDCUST", "IDINVC"})) {
                    const QString id = row.section(QLatin1Char('|'), 0, 0);
                    if (viewRecords(*session, QStringLiteral("AR0024"),
                                    xapi::FilterText::allOf(xapi::FilterText::condition("IDCUST", "=", id),
                                                            xapi::FilterText::condition("SWACTV", "=", QStringLiteral("1"))),
                                    {"IDCUST"})
                            .isEmpty())
                        continue;
                    customer = id;
                    document = row.section(QLatin1Char('|'), 1, 1);
                    break;
                }
            }
            ASSERT_FALSE(document.isEmpty());
            controls::EditBox* applyTo = k->is54 ? dynamic_cast<entry54::frmVQ54&>(w()).kqeTaxGroup
                                                 : w().findChild<controls::EditBox*>(QStringLiteral("txtPrePay"));
            ASSERT_TRUE(applyTo);
            startNewEntry();
            chooseType(entryparts::EntryWindow::Prepayment);
            typeCustomer(customer);
            typeAmount(QStringLiteral("75"));
            takeBoxTitles();
            keys::click(applyTo);
            keys::press(Qt::Key_A, Qt::ControlModifier);
            keys::type(document);
            keys::press(Qt::Key_Tab);
            const QString told = QString::fromLatin1(kind.told).arg(document, customer);
            EXPECT_TRUE(onlyBoxText().startsWith(told)) << shownBoxes();
            clickSave();
            EXPECT_TRUE(onlyBoxText().startsWith(told)) << shownBoxes();
            EXPECT_EQ(w().ctl().state(), receipts::EntryState::Keyed);
            expectNothingStored();
            close();
        }
    }
}

}  // namespace vq::test

// A command's key in the three windows, sent to the focused box of the shown window: a key
// pressed with Alt never types into the box it lands in, whether its command is on, greyed or
// none at all; Save given while greyed (Ctrl+S, Alt+S, File > Save) takes the focused box first
// and saves when the box taken made the entry one that may be saved, else the status line says
// why; Cancel gives up what a box holds instead of refusing it again. The stored rows are read
// back from the company's database.

#include "entryways/EntryWindows.h"

#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "support/ClerkGridKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/ViewRecords.h"
#include "platform/xapi/FilterText.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <functional>
#include <sqlite3.h>

namespace vq::test {

namespace {

using entryparts::EntryWindow;
using xapi::FilterText::allOf;
using xapi::FilterText::condition;

class CommandKeysTest : public EntryWindowsTest {
protected:
    // A button's mnemonic: the button, when on, clicks itself a moment later.
    void pressMnemonic(Qt::Key key, controls::ArrowButton* button)
    {
        QPointer<controls::ArrowButton> b(button);
        keys::press(key, Qt::AltModifier);
        for (int i = 0; i < 100 && b && b->isDown(); ++i) QTest::qWait(10);
        keys::settle();
    }
    // Save's mnemonic, Print's mnemonic and a key with Alt that no command has.
    void pressCommandKeys()
    {
        pressMnemonic(Qt::Key_S, w().commands().twbSave);
        pressMnemonic(Qt::Key_P, w().commands().twbPrint);
        keys::press(Qt::Key_Y, Qt::AltModifier);
    }
    // A menu item chosen by clicks on the menu bar's title and on the item.
    void chooseMenuItem(QMenu* menu, QAction* item)
    {
        QMenuBar* bar = w().menuBar();
        keys::click(bar, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString() << " greyed in the open menu";
        keys::click(menu, menu->actionGeometry(item).center());
    }

    int codeColumn() const { return kind->is54 ? 1 : 0; }
    int amountColumn() const { return kind->is54 ? 5 : 2; }
    // A Misc. Receipt of `amount` with one line SERV, its amount cell holding `line` typed and
    // not yet left.
    void keyMiscWithOpenLine(const QString& customer, const QString& amount, const QString& line)
    {
        startNewEntry();
        chooseType(EntryWindow::MiscReceipt);
        if (!customer.isEmpty()) typeCustomer(customer);
        typeAmount(amount);
        clickCell(1, codeColumn());
        keys::type(QStringLiteral("SERV"));
        keys::press(Qt::Key_Tab);
        clickCell(1, amountColumn());
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(line);
    }
    QStringList storedLines(const QString& batch, const QString& entry) const
    {
        auto session = site->open(kind->company);
        return viewRecords(*session, QStringLiteral("AR0043"), allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", entry)),
                           {"IDDISTCODE", "AMTDIST"});
    }
    QString newlyStored(const QString& batch, const QStringList& before) const
    {
        for (const QString& row : storedEntries(batch))
            if (!before.contains(row)) return row.section(QLatin1Char('|'), 0, 0);
        return {};
    }
    QString statusLine() { return w().statusBar()->currentMessage(); }
    // The company's rates from `currency` into the home currency removed behind the ERP's back:
    // none is in effect.
    void removeRates(const QString& currency)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(site->databasePath(kind->company).toUtf8().constData(), &db), SQLITE_OK);
        const QString sql = QStringLiteral("DELETE FROM cs_currency_rates WHERE SOURCECUR = '%1'").arg(currency);
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // The number of the first invoice of the kind's customer that is still open.
    QString firstInvoice() const
    {
        auto session = site->open(kind->company);
        return viewRecords(*session, QStringLiteral("AR0036"),
                           allOf(allOf(condition("IDCUST", "=", kind->customer), condition("TRXTYPETXT", "=", QStringLiteral("1"))),
                                 condition("SWPAID", "=", QStringLiteral("0"))),
                           {"IDINVC"})
            .value(0);
    }
};

}  // namespace

// Alt+S while Save is greyed, Alt+P while Print is greyed and Alt+Y, which no command has, in
// each box of a Misc. Receipt and in its line's amount cell: nothing is typed, and what Save
// stores is what was typed.
TEST_F(CommandKeysTest, AKeyWithAltNeverTypesIntoABox)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        startNewEntry();
        chooseType(EntryWindow::MiscReceipt);
        ASSERT_FALSE(w().commands().twbSave->isEnabled());
        ASSERT_FALSE(w().commands().twbPrint->isEnabled());

        // Each box typed into, and what it shows after the keys (Save's key, reaching the gate,
        // takes the box: the amount is shown as taken).
        struct Box {
            const char* name;
            controls::EditBox* box;
            QString typed, shown;
        };
        std::vector<Box> boxes{{"description", w().entryRow().txtEntDesc, QStringLiteral("Qp"), QStringLiteral("Qp")},
                               {"amount", w().entryRow().kqeAmount, QStringLiteral("50"), QStringLiteral("50.00")}};
        if (k->is54)
            boxes.push_back({"reference", dynamic_cast<entry54::frmVQ54&>(w()).kqeReference, QStringLiteral("REF"), QStringLiteral("REF")});
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            keys::click(b.box);
            keys::press(Qt::Key_A, Qt::ControlModifier);
            keys::type(b.typed);
            pressCommandKeys();
            EXPECT_EQ(QApplication::focusWidget(), b.box);
            EXPECT_EQ(b.box->text(), b.shown);
            keys::press(Qt::Key_Tab);
        }
        EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        EXPECT_EQ(w().entry().description, "Qp");

        // The line's amount cell: Print's key and a key of no command type nothing into it.
        clickCell(1, codeColumn());
        keys::type(QStringLiteral("SERV"));
        keys::press(Qt::Key_Tab);
        clickCell(1, amountColumn());
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(QStringLiteral("50"));
        pressMnemonic(Qt::Key_P, w().commands().twbPrint);
        keys::press(Qt::Key_Y, Qt::AltModifier);
        EXPECT_EQ(w().docs().kqeFloat->text(), "50");
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(grid().grid().TextMatrix(1, amountColumn()), "50.00");

        const QStringList before = storedEntries(batch);
        clickSave();
        ASSERT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        const QString entry = newlyStored(batch, before);
        ASSERT_FALSE(entry.isEmpty());
        const QStringList stored = storedEntry(batch, entry, {"TEXTRMIT", "TXTRMITREF", "AMTRMIT"});
        EXPECT_EQ(stored.value(0).trimmed(), "Qp");
        if (k->is54) {
            EXPECT_EQ(stored.value(1).trimmed(), "REF");
        }
        EXPECT_EQ(Decimal::parse(stored.value(2).trimmed()), Decimal::parse(QStringLiteral("50")));
        ASSERT_EQ(storedLines(batch, entry).size(), 1);
        EXPECT_EQ(Decimal::parse(storedLines(batch, entry)[0].section(QLatin1Char('|'), 1).trimmed()),
                  Decimal::parse(QStringLiteral("50")));
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// Save given while greyed, by its key, its mnemonic and its menu item, while the focused cell or
// box holds what decides it: the line amount that balances the receipt is taken and the entry
// saved with it; a line amount that leaves 10.00 to distribute is taken, nothing is stored and no
// box is shown, and the status line says what is undistributed now; tax group ON over BC (whose
// 13 % balances the receipt) is taken and saved; an applied amount that applies the receipt
// whole is taken and saved with its document.
TEST_F(CommandKeysTest, SaveGivenWhileGreyedTakesTheFocusedBoxThenDecides)
{
    enum class Way { CtrlS, AltS, FileSave };
    struct Case {
        const char* name;
        bool in54, inOlder, in55;
        std::function<void()> key;  // the entry keyed, the edit left open
        bool saves;
        const char* lineStored;  // the line's stored amount; nullptr: a Receipt's application
        const char* groupStored;
        const char* says;  // the status line, when nothing is saved
    };
    const Case cases[] = {
        {"balancing line amount", true, true, true,
         [this] { keyMiscWithOpenLine({}, QStringLiteral("50.00"), QStringLiteral("50")); }, true, "50.00", "",
         nullptr},
        {"line amount leaving 10.00", true, true, true,
         [this] { keyMiscWithOpenLine({}, QStringLiteral("50.00"), QStringLiteral("40")); }, false, nullptr,
         nullptr, "10.00 is still undistributed"},
        {"tax group ON over BC", false, false, true,
         [this] {
             // 113.00 on a line of 100.00: BC's 12.00 leaves 1.00, ON's 13.00 balances it.
             keyMiscWithOpenLine(QStringLiteral("1100"), QStringLiteral("113.00"), QStringLiteral("100"));
             keys::press(Qt::Key_Tab);
             auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
             ASSERT_EQ(w().entry().taxGroup, "BC");
             keys::click(w54.kqeTaxGroup);
             keys::press(Qt::Key_A, Qt::ControlModifier);
             keys::type(QStringLiteral("ON"));
         },
         true, "100.00", "ON", nullptr},
        // A Receipt of 10.00 keyed document by document (Select Mode off): 10 typed into the
        // Applied Amount cell of the open invoice typed by its number applies the whole receipt.
        {"applied amount", true, false, true,
         [this] {
             auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
             startNewEntry();
             chooseType(EntryWindow::Receipt);
             typeCustomer(kind->customer);
             typeAmount(QStringLiteral("10.00"));
             keys::click(w54.chkMode);
             clickCell(1, 0);
             keys::type(firstInvoice());
             keys::press(Qt::Key_Tab);
             clickCell(1, 5);
             keys::press(Qt::Key_A, Qt::ControlModifier);
             keys::type(QStringLiteral("10"));
         },
         true, nullptr, "", nullptr},
    };
    for (const Case& c : cases)
        for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
            if (!(k == &window54() ? c.in54 : k == &windowOlder() ? c.inOlder : c.in55)) continue;
            for (const Way way : {Way::CtrlS, Way::AltS, Way::FileSave}) {
                SCOPED_TRACE(std::string(k->name) + " / " + c.name + " / way " + std::to_string(int(way)));
                open(*k);
                const QString batch = w().entry().batchNumber;
                c.key();
                if (HasFatalFailure()) return;
                QWidget* box = QApplication::focusWidget();
                ASSERT_TRUE(qobject_cast<controls::EditBox*>(box));
                ASSERT_FALSE(w().commands().twbSave->isEnabled());
                takeBoxTitles();
                const QStringList before = storedEntries(batch);
                switch (way) {
                case Way::CtrlS: keys::press(Qt::Key_S, Qt::ControlModifier); break;
                case Way::AltS: pressMnemonic(Qt::Key_S, w().commands().twbSave); break;
                case Way::FileSave: chooseMenuItem(w().menus().mnuFile, w().menus().mnuFileSave); break;
                }
                if (HasFatalFailure()) return;
                EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
                const QString entry = newlyStored(batch, before);
                if (c.saves) {
                    ASSERT_FALSE(entry.isEmpty()) << statusLine().toStdString();
                    EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
                    if (c.lineStored) {
                        const QStringList lines = storedLines(batch, entry);
                        ASSERT_EQ(lines.size(), 1);
                        EXPECT_EQ(Decimal::parse(lines[0].section(QLatin1Char('|'), 1).trimmed()),
                                  Decimal::parse(QString::fromLatin1(c.lineStored)));
                        EXPECT_EQ(storedEntry(batch, entry, {"CODETAXGRP"}).value(0).trimmed(), c.groupStored);
                    } else {
                        const QStringList applied = storedApplications(batch, entry);
                        ASSERT_EQ(applied.size(), 1);
                        EXPECT_EQ(Decimal::parse(applied[0].section(QLatin1Char('|'), 1, 1).trimmed()),
                                  Decimal::parse(QStringLiteral("10.00")));
                    }
                    EXPECT_TRUE(statusLine().contains(QStringLiteral("saved"))) << statusLine().toStdString();
                    expectStoredReceiptsConsistent(*site, k->company);
                } else {
                    EXPECT_EQ(entry, QString());
                    EXPECT_TRUE(w().currentEntryIsNew());
                    EXPECT_FALSE(w().commands().twbSave->isEnabled());
                    EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());
                    EXPECT_EQ(w().entryRow().lblDistribution->text(), "10.00");
                    EXPECT_TRUE(statusLine().contains(QString::fromLatin1(c.says))) << statusLine().toStdString();
                }
                close();
            }
        }
}

// Save given while greyed, by each of its ways (Ctrl+S, Alt+S, a click on the greyed button,
// File > Save), for each type of entry in a state it may not be saved in, with a box of the entry
// holding the focus and nothing in it that changes that: the box is taken, no box is shown,
// nothing is stored, Save stays greyed, and the status line says why in the entry's own words,
// also on an entry with nothing keyed yet and on one without an exchange rate in effect.
TEST_F(CommandKeysTest, SaveGivenWhileGreyedSaysWhyAlikeForEveryType)
{
    enum class Way { CtrlS, AltS, ClickGreyed, FileSave };
    struct Case {
        const char* name;
        bool in54, inOlder, in55;
        int type;
        bool withoutRate;         // the customer pays in pounds, of which no rate is in effect
        const char* customer;     // nullptr: none; "": the window's own
        const char* amount;       // typed into the amount box, which keeps the focus; nullptr: none
        const char* says;
    };
    const Case cases[] = {
        {"blank receipt", true, true, false, EntryWindow::Receipt, false, nullptr, nullptr,
         "A customer number is required before the entry can be saved."},
        {"blank unapplied cash", true, true, false, EntryWindow::UnappliedCash, false, nullptr, nullptr,
         "A customer number is required before the entry can be saved."},
        {"receipt not applied", true, true, false, EntryWindow::Receipt, false, "", "100.00",
         "The receipt is not applied to any document yet."},
        {"prepayment without a document", true, true, false, EntryWindow::Prepayment, false, "", "100.00",
         "Choose the document the prepayment applies to"},
        {"unapplied cash of 0.00", true, true, false, EntryWindow::UnappliedCash, false, "", "0",
         "The receipt amount must be greater than 0.00"},
        {"misc. receipt undistributed", true, true, false, EntryWindow::MiscReceipt, false, nullptr, "100.00",
         "100.00 is still undistributed."},
        {"receipt without a rate", false, false, true, EntryWindow::Receipt, true, "1245", "100.00",
         "No exchange rate from GBP into CAD is in effect"},
        {"unapplied cash without a rate", false, false, true, EntryWindow::UnappliedCash, true, "1245", "100.00",
         "No exchange rate from GBP into CAD is in effect"},
    };
    for (const Case& c : cases)
        for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
            if (!(k == &window54() ? c.in54 : k == &windowOlder() ? c.inOlder : c.in55)) continue;
            for (const Way way : {Way::CtrlS, Way::AltS, Way::ClickGreyed, Way::FileSave}) {
                SCOPED_TRACE(std::string(k->name) + " / " + c.name + " / way " + std::to_string(int(way)));
                open(*k);
                if (c.withoutRate) removeRates(QStringLiteral("GBP"));
                const QString batch = w().entry().batchNumber;
                startNewEntry();
                chooseType(c.type);
                if (c.customer) typeCustomer(*c.customer ? QString::fromLatin1(c.customer) : k->customer);
                if (c.amount) {
                    keys::click(w().entryRow().kqeAmount);
                    keys::press(Qt::Key_A, Qt::ControlModifier);
                    keys::type(QString::fromLatin1(c.amount));
                }
                takeBoxTitles();
                QWidget* box = QApplication::focusWidget();
                ASSERT_TRUE(qobject_cast<controls::EditBox*>(box)) << (box ? box->objectName().toStdString() : "nothing");
                ASSERT_FALSE(w().commands().twbSave->isEnabled());
                // A line that says something else first, so that what the command says is seen.
                w().statusBar()->showMessage(QStringLiteral("-"));
                const QStringList before = storedEntries(batch);
                switch (way) {
                case Way::CtrlS: keys::press(Qt::Key_S, Qt::ControlModifier); break;
                case Way::AltS: pressMnemonic(Qt::Key_S, w().commands().twbSave); break;
                case Way::ClickGreyed: keys::click(w().commands().twbSave); break;
                case Way::FileSave: chooseMenuItem(w().menus().mnuFile, w().menus().mnuFileSave); break;
                }
                if (HasFatalFailure()) return;
                EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
                EXPECT_EQ(storedEntries(batch), before);
                EXPECT_TRUE(w().currentEntryIsNew());
                EXPECT_FALSE(w().commands().twbSave->isEnabled());
                EXPECT_FALSE(w().menus().mnuFileSave->isEnabled());
                EXPECT_TRUE(statusLine().contains(QString::fromLatin1(c.says))) << statusLine().toStdString();
                // Without a rate, nothing applied: all of the amount received is unapplied.
                if (c.withoutRate && c.type == EntryWindow::Receipt) {
                    EXPECT_EQ(w().entryRow().lblUnapplied->text().trimmed(), QString::fromLatin1(c.amount));
                }
                close();
            }
        }
}

// A prepayment's Apply To, in the windows that have it: a text naming no document is refused as
// the box is left and the box keeps the focus; Cancel clicked then asks to cancel the receipt
// (No keeps it) rather than refusing the box again; a document number typed in small letters
// is the document, shown and stored in capitals.
TEST_F(CommandKeysTest, ApplyToKeepsTheFocusWhenRefusedTakesSmallLettersAndCancelAsks)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        startNewEntry();
        chooseType(EntryWindow::Prepayment);
        typeCustomer(k->customer);
        typeAmount(QStringLiteral("50.00"));
        ASSERT_FALSE(w().ctl().documents().empty());
        const QString document = w().ctl().documents().begin()->DocumentNumber.trimmed();
        ASSERT_NE(document, document.toLower());
        auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w());
        controls::EditBox* applyTo = w54 ? w54->kqeTaxGroup : dynamic_cast<entry::frmVQ&>(w()).ui.txtPrePay;
        takeBoxTitles();

        keys::click(applyTo);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(QStringLiteral("ZZ-NONE"));
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(takeBoxTitles().size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), applyTo);
        EXPECT_EQ(applyTo->selectedText(), "ZZ-NONE");

        keys::click(w().commands().twbCancel);
        EXPECT_EQ(takeBoxTitles(), QStringList{"Cancel Current Receipt"});
        EXPECT_TRUE(w().currentEntryIsNew());
        EXPECT_EQ(w().entry().receiptAmount, *Decimal::parse(QStringLiteral("50.00")));

        keys::click(applyTo);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(document.toLower());
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        EXPECT_EQ(applyTo->text(), document);
        EXPECT_EQ(w().entry().applyTo, document);
        const QStringList before = storedEntries(batch);
        clickSave();
        ASSERT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        const QString entry = newlyStored(batch, before);
        ASSERT_FALSE(entry.isEmpty());
        EXPECT_EQ(storedEntry(batch, entry, {"IDINVCMTCH"}).value(0).trimmed(), document);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// The customer taken by Return: the Tab that follows goes to the amount, and the amount typed
// there is the receipt's.
TEST_F(CommandKeysTest, AfterReturnTakesTheCustomerTabGoesToTheAmount)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        startNewEntry();
        chooseType(EntryWindow::UnappliedCash);
        keys::click(w().entryRow().txtCustomer);
        keys::type(k->customer);
        keys::press(Qt::Key_Return);
        EXPECT_EQ(w().entry().customer.strCustID, k->customer);
        if (QApplication::focusWidget() == w().entryRow().txtCustomer) keys::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w().entryRow().kqeAmount);
        keys::type(QStringLiteral("75"));
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(w().entry().receiptAmount, *Decimal::parse(QStringLiteral("75")));
        const QStringList before = storedEntries(batch);
        clickSave();
        ASSERT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        const QString entry = newlyStored(batch, before);
        ASSERT_FALSE(entry.isEmpty());
        EXPECT_EQ(Decimal::parse(storedEntry(batch, entry, {"AMTRMIT"}).value(0).trimmed()), Decimal::parse(QStringLiteral("75")));
        close();
    }
}

// Select Mode unticked by the clerk's click, then a document typed by its number into the first
// row of the grid, by a click on its cell or by Tab from the box: the first number typed is the
// row's document.
TEST_F(CommandKeysTest, TheFirstDocumentNumberTypedAfterSelectModeIsUntickedIsTaken)
{
    for (const WindowKind* k : {&window54(), &window55()}) {
        for (const int way : {0, 1, 2, 3}) {
            const bool byClick = way != 1;
            SCOPED_TRACE(std::string(k->name) + " / way " + std::to_string(way));
            open(*k);
            auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
            startNewEntry();
            chooseType(EntryWindow::Receipt);
            typeCustomer(k->customer);
            if (way == 2) keys::click(w54.chkMode);
            typeAmount(QStringLiteral("10.00"));
            const QString document = firstInvoice();
            ASSERT_FALSE(document.isEmpty());
            ASSERT_EQ(w54.chkMode->isChecked(), way != 2);
            if (way == 2) {
            } else if (byClick) {
                keys::click(w54.chkMode);
            } else {
                while (QApplication::focusWidget() != w54.chkMode && QApplication::focusWidget()) keys::press(Qt::Key_Tab);
                keys::press(Qt::Key_Space);
            }
            ASSERT_FALSE(w54.chkMode->isChecked());
            if (byClick) clickCell(1, 0);
            else keys::press(Qt::Key_Tab);
            keys::type(document);
            keys::press(way == 3 ? Qt::Key_Return : Qt::Key_Tab);
            EXPECT_EQ(grid().grid().TextMatrix(1, 0), document) << keys::focusedName().toStdString();
            EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
            close();
        }
    }
}

}  // namespace vq::test

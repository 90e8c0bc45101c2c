// The document grid's cells and the entry's lines agree, in both entry windows, through keys and
// clicks on the shown window, with the stored rows read back: a distribution line's Amount cell
// shows what the line counts (an emptied cell counts nothing; an amount the grid refuses, a
// negative one as the Detail Accounts / Taxes dialog refuses it, counts nothing either), a
// distribution code picked in its finder brings its description into the line as a typed code
// does, the dialog gives a line the description of its account from the look-up, an applied
// row keeps its Apply cell when the clerk keeps the listing, a refused distribution code leaves
// the line's code shown, and a row of the keyed documents that holds no document shows nothing
// typed into it. A Misc. Receipt's invoice number is stored only when the clerk typed one.

#include "entryways/EntryWindows.h"

#include "core/lookups/AccountLookups.h"
#include "dialogs/frmAcctTaxes.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/ui/Modal.h"
#include "platform/xapi/FilterText.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/ViewRecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

namespace vq::test {

namespace {

namespace k = keys;
using xapi::FilterText::allOf;
using xapi::FilterText::condition;

class GridCellsTest : public EntryWindowsTest {
protected:
    // The distribution-line columns of the window.
    int codeColumn() const { return kind->is54 ? 1 : 0; }
    int descriptionColumn() const { return kind->is54 ? 2 : 4; }
    int accountColumn() const { return kind->is54 ? 3 : 1; }
    int amountColumn() const { return kind->is54 ? 5 : 2; }
    QString cell(int row, int col) { return grid().grid().TextMatrix(row, col); }

    // A new Misc. Receipt of `amount`, no customer.
    void startMiscReceipt(const QString& amount)
    {
        startNewEntry();
        chooseType(entryparts::EntryWindow::MiscReceipt);
        typeAmount(amount);
    }
    // The distribution lines stored for entry `entry` of `batch`, as "code|description|account|amount".
    QStringList storedLines(const QString& batch, const QString& entry) const
    {
        auto session = site->open(kind->company);
        return viewRecords(*session, QStringLiteral("AR0043"),
                           allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", entry)),
                           {"IDDISTCODE", "GLDESC", "IDACCT", "AMTDIST"});
    }
    // The number of the first invoice of `customer` that is paid off (`paid`) or still open.
    QString invoiceOf(const QString& customer, bool paid) const
    {
        auto session = site->open(kind->company);
        return viewRecords(*session, QStringLiteral("AR0036"),
                           allOf(allOf(condition("IDCUST", "=", customer), condition("TRXTYPETXT", "=", QStringLiteral("1"))),
                                 condition("SWPAID", "=", paid ? QStringLiteral("1") : QStringLiteral("0"))),
                           {"IDINVC"})
            .value(0);
    }
    // Save clicked: the entry is saved; answers the number it was stored under.
    QString saveEntry()
    {
        clickSave();
        EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
        return w().entry().entryNumber;
    }
};

}  // namespace

// A line's Amount cell, retyped again and again: what the cell shows is what the line counts in
// Undistributed and what Save stores. An emptied cell is 0.00; a negative amount is refused with
// the words of the Detail Accounts / Taxes dialog, and an amount beyond what is left to distribute
// with its own box; either way the line counts nothing.
TEST_F(GridCellsTest, ALinesAmountCellShowsWhatTheLineCountsAndSaveStores)
{
    struct Case {
        const char* typed;
        const char* shown;          // the Amount cell afterwards
        const char* counted;        // the line's amount
        const char* undistributed;  // of a receipt of 100.00
        const char* box;            // the title of the box that refuses it; nullptr: none
        const char* says;
    };
    const Case cases[] = {
        {"30", "30.00", "30.00", "70.00", nullptr, nullptr},
        {"-25", "0", "0.00", "100.00", "Invalid Amount", "The amount of a distribution line cannot be negative."},
        {"30", "30.00", "30.00", "70.00", nullptr, nullptr},
        {"150", "0", "0.00", "100.00", "Warning - Invalid Input", "greater than the Undistributed Amount"},
        {"30", "30.00", "30.00", "70.00", nullptr, nullptr},
        {"", "0.00", "0.00", "100.00", nullptr, nullptr},
    };
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        startMiscReceipt(QStringLiteral("100.00"));
        retypeCell(1, codeColumn(), QStringLiteral("SERV"));
        ASSERT_EQ(takeBoxTitles(), QStringList{});
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
            retypeCell(1, amountColumn(), QString::fromLatin1(c.typed));
            if (c.box) {
                ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                EXPECT_EQ(messageBoxes().shown[0].title, c.box);
                EXPECT_TRUE(messageBoxes().shown[0].text.contains(QString::fromLatin1(c.says))) << shownBoxes();
            } else {
                EXPECT_EQ(messageBoxes().shown.size(), 0u) << shownBoxes();
            }
            takeBoxTitles();
            EXPECT_EQ(cell(1, amountColumn()), c.shown);
            EXPECT_EQ(w().entry().lines.at(1).Amount.toFixed(2), c.counted);
            EXPECT_EQ(w().entryRow().lblDistribution->text(), c.undistributed);
        }
        // A second line takes the whole amount: Save stores the lines as the grid shows them.
        clickCell(1, codeColumn());
        k::press(Qt::Key_Insert);
        ASSERT_EQ(w().entry().lineCount, 2);
        k::type(QStringLiteral("SERV"));
        k::press(Qt::Key_Tab);
        retypeCell(2, amountColumn(), QStringLiteral("100"));
        EXPECT_EQ(w().entryRow().lblDistribution->text(), "0.00");
        const QStringList shown{cell(1, amountColumn()), cell(2, amountColumn())};
        EXPECT_EQ(shown, (QStringList{"0.00", "100.00"}));
        const QString entry = saveEntry();
        EXPECT_EQ(storedLines(batch, entry),
                  (QStringList{"SERV|Service Contracts|4200|0.00", "SERV|Service Contracts|4200|100.00"}));
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

// A line's distribution code typed over with a code the ERP does not know, then Ctrl+S at once (the
// Save stops) or Tab: the code is refused with its box, and the row and the cell's editor show
// the code the line holds; the next Ctrl+S stores that code, the one shown.
TEST_F(GridCellsTest, ARefusedDistributionCodeLeavesTheLinesCodeShown)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        for (const bool tabbed : {false, true}) {
            SCOPED_TRACE(std::string(wk->name) + (tabbed ? ", left by Tab" : ", Ctrl+S at once"));
            open(*wk);
            const QString batch = w().entry().batchNumber;
            startMiscReceipt(QStringLiteral("100.00"));
            retypeCell(1, codeColumn(), QStringLiteral("SERV"));
            retypeCell(1, amountColumn(), QStringLiteral("100"));
            ASSERT_EQ(takeBoxTitles(), QStringList{});
            ASSERT_TRUE(w().commands().twbSave->isEnabled());
            const QStringList before = storedEntries(batch);

            clickCell(1, codeColumn());
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::type(QStringLiteral("NOSUCH"));
            k::press(tabbed ? Qt::Key_Tab : Qt::Key_S, tabbed ? Qt::NoModifier : Qt::ControlModifier);
            ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
            EXPECT_TRUE(messageBoxes().shown.front().text.contains(QStringLiteral("Distribution Code"))) << shownBoxes();
            takeBoxTitles();
            EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
            EXPECT_EQ(cell(1, codeColumn()), QStringLiteral("SERV"));
            EXPECT_EQ(w().entry().lines.at(1).DistCode, QStringLiteral("SERV"));
            if (w().docs().kqeFloat->isVisible()) {
                EXPECT_EQ(w().docs().kqeFloat->text().trimmed(), QStringLiteral("SERV"));
            }

            k::press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved);
            EXPECT_EQ(storedLines(batch, w().entry().entryNumber), QStringList{"SERV|Service Contracts|4200|100.00"});
            expectStoredReceiptsConsistent(*site, wk->company);
            close();
        }
    }
}

// A distribution code typed, picked by F5 or picked by the finder button: the line takes the
// code with its description, revenue account and that account's description, the grid shows
// them (the older window its description too), the 5.4 window's Account/Tax shows the line's
// description and Escape there blanks nothing, and Save stores the description (GLDESC, which the
// printed receipt shows).
TEST_F(GridCellsTest, ACodePickedInItsFinderIsTakenAsATypedCodeIs)
{
    enum class Way { Typed, F5, FinderButton };
    const std::pair<Way, const char*> ways[] = {
        {Way::Typed, "typed"}, {Way::F5, "F5"}, {Way::FinderButton, "finder button"}};
    const QString description = QStringLiteral("Consulting Services");
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        open(*wk);
        const QString batch = w().entry().batchNumber;
        const QString accountDescription = core::Return_AccountDesc(QStringLiteral("4100"));
        ASSERT_FALSE(accountDescription.isEmpty());
        for (const auto& [way, name] : ways) {
            SCOPED_TRACE(std::string(wk->name) + ", " + name);
            startMiscReceipt(QStringLiteral("100.00"));
            clickCell(1, codeColumn());
            switch (way) {
            case Way::Typed:
                k::type(QStringLiteral("CONSLT"));
                k::press(Qt::Key_Tab);
                break;
            case Way::F5:
                finderPicks(QStringLiteral("CONSLT"));
                k::press(Qt::Key_F5);
                break;
            case Way::FinderButton:
                finderPicks(QStringLiteral("CONSLT"));
                k::click(w().docs().picFloat);
                break;
            }
            // The window is the clerk's again once the finder is closed.
            k::showActive(w());
            ASSERT_EQ(messageBoxes().shown.size(), 0u) << shownBoxes();
            const core::MiscLineRecord& line = w().entry().lines.at(1);
            EXPECT_EQ(line.DistCode, "CONSLT");
            EXPECT_EQ(line.Description, description);
            EXPECT_EQ(line.Account, "4100");
            EXPECT_EQ(line.AccountDesc, accountDescription);
            EXPECT_EQ(cell(1, codeColumn()), "CONSLT");
            EXPECT_EQ(cell(1, descriptionColumn()), description);
            EXPECT_EQ(cell(1, accountColumn()), "4100");
            if (wk->is54) {
                EXPECT_EQ(cell(1, 4), accountDescription);
            }
            retypeCell(1, amountColumn(), QStringLiteral("100"));

            if (auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w())) {
                ui::queueModalScript([&](QWidget& dialog) {
                    auto& d = static_cast<dialogs::frmAcctTaxes&>(dialog);
                    k::showActive(d);
                    EXPECT_EQ(d.kqeDistCode->text(), "CONSLT");
                    EXPECT_EQ(d.kqeDescription->text(), description);
                    EXPECT_EQ(d.lblAccountDesc->text(), accountDescription);
                    k::press(Qt::Key_Escape);
                });
                k::click(w54->twbAcctTax);
                k::showActive(w());
                EXPECT_EQ(cell(1, descriptionColumn()), description) << "Escape in Account/Tax blanks nothing";
                EXPECT_EQ(w().entry().lines.at(1).Description, description);
            }
            const QString entry = saveEntry();
            EXPECT_EQ(storedLines(batch, entry), QStringList{"CONSLT|" + description + "|4100|100.00"});
        }
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

// Account/Tax saves a line with the description of its account as the look-up gives it, not as
// its label showed it: another clerk renames the account while the receipt is keyed, and the
// line's amount is changed in the dialog.
TEST_F(GridCellsTest, AccountTaxGivesALineTheDescriptionOfItsAccountFromTheLookUp)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    startMiscReceipt(QStringLiteral("100.00"));
    retypeCell(1, codeColumn(), QStringLiteral("SERV"));
    retypeCell(1, amountColumn(), QStringLiteral("60"));
    const QString account = w().entry().lines.at(1).Account;
    ASSERT_FALSE(w().entry().lines.at(1).AccountDesc.isEmpty());
    const QString renamed = QStringLiteral("Service Contracts Revenue");
    {
        auto session = site->open(kind->company);
        auto accounts = session->openView(QStringLiteral("GL0001"), QStringLiteral("GL"));
        accounts->put(QStringLiteral("ACCTID"), account);
        ASSERT_TRUE(accounts->read());
        accounts->put(QStringLiteral("ACCTDESC"), renamed);
        accounts->update();
    }
    ui::queueModalScript([&](QWidget& dialog) {
        auto& d = static_cast<dialogs::frmAcctTaxes&>(dialog);
        k::showActive(d);
        k::click(d.kqeAmount);
        k::press(Qt::Key_A, Qt::ControlModifier);
        k::type(QStringLiteral("100"));
        k::click(d.twbSave);
        k::click(d.twbClose);
    });
    k::click(w54.twbAcctTax);
    k::showActive(w());
    const core::MiscLineRecord& line = w().entry().lines.at(1);
    EXPECT_EQ(line.Amount, Decimal(100));
    EXPECT_EQ(line.AccountDesc, renamed);
    EXPECT_EQ(cell(1, 4), renamed);
}

// A Receipt keyed document by document (Select Mode off), in both windows that have the way: a
// row that holds no document shows nothing once the cell typed into is left by Tab, whichever
// cell that is (the number of a document that is paid off, refused with a box as naming no open
// document, a payment number, an applied amount, a discount), and the receipt applies nothing;
// the paid-off number typed over a keyed document is refused the same way and leaves the row
// showing that document. The amount applied to the keyed document is what its
// cell shows, Receipt Unapplied and Save store.
TEST_F(GridCellsTest, ARowWithoutADocumentShowsNothingTypedIntoIt)
{
    struct Case {
        const char* name;
        int col;
        QString typed;  // empty: the paid-off invoice's number
    };
    const Case cases[] = {{"document number", 0, {}},
                          {"payment number", 1, QStringLiteral("1")},
                          {"applied amount", 5, QStringLiteral("10")},
                          {"discount taken", 6, QStringLiteral("1")}};
    const QString customer = QStringLiteral("1100");
    for (const WindowKind* wk : {&window54(), &window55()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        const QString paidOff = invoiceOf(customer, true), open = invoiceOf(customer, false);
        ASSERT_FALSE(paidOff.isEmpty());
        ASSERT_FALSE(open.isEmpty());
        startNewEntry();
        chooseType(entryparts::EntryWindow::Receipt);
        typeCustomer(customer);
        typeAmount(QStringLiteral("10.00"));
        k::click(dynamic_cast<entry54::frmVQ54&>(w()).chkMode);
        const auto rowShown = [&](int row) {
            QStringList texts;
            for (int col = 0; col < grid().grid().Cols(); ++col) texts << cell(row, col);
            return texts.join(QLatin1Char('|'));
        };
        const QString emptyRow(grid().grid().Cols() - 1, QLatin1Char('|'));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            retypeCell(1, c.col, c.typed.isEmpty() ? paidOff : c.typed);
            EXPECT_EQ(takeBoxTitles(), c.typed.isEmpty() ? QStringList{QStringLiteral("Warning - Invalid Entry")} : QStringList{});
            EXPECT_EQ(rowShown(1), emptyRow);
            EXPECT_EQ(w().entry().applicationCount(), 0);
            EXPECT_EQ(w().entryRow().lblUnapplied->text(), "10.00");
        }

        retypeCell(1, 0, open);
        ASSERT_EQ(cell(1, 0), open);
        retypeCell(1, 0, paidOff);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
        EXPECT_EQ(cell(1, 0), open);
        retypeCell(1, 5, QStringLiteral("10"));
        EXPECT_EQ(cell(1, 5), "10.00");
        retypeCell(2, 5, QStringLiteral("10"));
        EXPECT_EQ(rowShown(2), emptyRow);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        ASSERT_EQ(w().entry().applicationCount(), 1);
        EXPECT_EQ(w().entryRow().lblUnapplied->text(), "0.00");

        const QString entry = saveEntry();
        const QStringList stored = storedApplications(batch, entry);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].section(QLatin1Char('|'), 0, 0).trimmed(), open);
        EXPECT_EQ(Decimal::parse(stored[0].section(QLatin1Char('|'), 1, 1).trimmed()), Decimal::parse(QStringLiteral("10.00")));
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

// The last cell of a distribution line that takes input (the 5.4 window's Reference, the older
// window's Description) typed and left by Tab, which leaves the grid with that cell current:
// a click on that same cell brings its editor back at once, the text typed there is the line's,
// and Save stores it. Another Tab leaves the grid again, and a second click on the cell once more
// opens it.
TEST_F(GridCellsTest, AClickOnTheCellTabLeftTheGridFromOpensItsEditor)
{
    for (const WindowKind* wk : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const QString batch = w().entry().batchNumber;
        const QString storedField = wk->is54 ? QStringLiteral("GLREF") : QStringLiteral("GLDESC");
        startMiscReceipt(QStringLiteral("100.00"));
        const int lastColumn = grid().grid().Cols() - 1;
        retypeCell(1, codeColumn(), QStringLiteral("SERV"));
        retypeCell(1, amountColumn(), QStringLiteral("100"));
        for (const char* text : {"FIRST", "SECOND", "THIRD"}) {
            SCOPED_TRACE(text);
            const QString typed = QString::fromLatin1(text);
            clickCell(1, lastColumn);
            ASSERT_FALSE(w().docs().kqeFloat->isHidden()) << "no editor over the cell clicked";
            ASSERT_EQ(QApplication::focusWidget(), w().docs().kqeFloat);
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::type(typed);
            k::press(Qt::Key_Tab);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            // Out of the grid, which stays on the cell.
            EXPECT_TRUE(w().docs().kqeFloat->isHidden());
            EXPECT_NE(QApplication::focusWidget(), w().docs().kqeFloat);
            EXPECT_NE(QApplication::focusWidget(), &grid());
            EXPECT_EQ(grid().grid().Row(), 1);
            EXPECT_EQ(grid().grid().Col(), lastColumn);
            EXPECT_EQ(cell(1, lastColumn), typed);
        }
        const QString entry = saveEntry();
        auto session = site->open(wk->company);
        EXPECT_EQ(viewRecords(*session, QStringLiteral("AR0043"), allOf(condition("CNTBTCH", "=", batch), condition("CNTITEM", "=", entry)),
                              {"IDDISTCODE", storedField, "AMTDIST"}),
                  QStringList{QStringLiteral("SERV|THIRD|100.00")});
        expectStoredReceiptsConsistent(*site, wk->company);
        close();
    }
}

// Select Mode clicked while the current cell is an applied row's Apply cell, and No to the
// question: the listing stays as it was, the row still shows "Yes", and Save stores the
// application.
TEST_F(GridCellsTest, NoToTheSelectModeQuestionKeepsTheAppliedRowsApplyCell)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    keyHeader();
    ASSERT_GT(applyDocuments(), 0);
    const int row = w().entry().applications[0].Row;
    const QString document = w().entry().applications[0].DocumentNumber;
    clickCell(row, 0);
    messageBoxes().answerNext(ui::Answer::No);
    k::click(w54.chkMode);
    EXPECT_EQ(takeBoxTitles(), QStringList{"Documents Applied"});
    EXPECT_TRUE(w54.chkMode->isChecked());
    ASSERT_TRUE(w().entry().applicationAt(row));
    EXPECT_EQ(cell(row, 0), "Yes");
    const int applied = w().entry().applicationCount();
    clickSave();
    ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
    const QStringList stored = storedApplications(batch, w().entry().entryNumber);
    EXPECT_EQ(stored.size(), applied);
    EXPECT_TRUE(stored.filter(document.trimmed() + "|").size() == 1) << stored.join("\n").toStdString();
    expectStoredReceiptsConsistent(*site, kind->company);
}

// A Misc. Receipt of the 5.4 window stores the invoice number typed into its Invoice Number box;
// the box's "***NEW***", shown until a number is typed, names no invoice and is stored as none.
TEST_F(GridCellsTest, AMiscReceiptStoresTheInvoiceNumberTypedAndNoneForNew)
{
    for (const WindowKind* wk : {&window54(), &window55()}) {
        for (const QString& typed : {QString(), QStringLiteral("INV-77")}) {
            SCOPED_TRACE(std::string(wk->name) + ": " + (typed.isEmpty() ? "the box left as shown" : "a number typed"));
            open(*wk);
            auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
            const QString batch = w().entry().batchNumber;
            startMiscReceipt(QStringLiteral("100.00"));
            EXPECT_EQ(w54.kqeInvoiceNum->text(), QStringLiteral("***NEW***"));
            if (!typed.isEmpty()) {
                k::click(w54.kqeInvoiceNum);
                k::press(Qt::Key_A, Qt::ControlModifier);
                k::type(typed);
                k::press(Qt::Key_Tab);
            }
            retypeCell(1, codeColumn(), QStringLiteral("SERV"));
            retypeCell(1, amountColumn(), QStringLiteral("100"));
            ASSERT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            const QString entry = saveEntry();
            EXPECT_EQ(storedEntry(batch, entry, {"RMITTYPE", "IDINVCMTCH"}), (QStringList{QStringLiteral("5"), typed}));
            expectStoredReceiptsConsistent(*site, kind->company);
            close();
        }
    }
}

}  // namespace vq::test

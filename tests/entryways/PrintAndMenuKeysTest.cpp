// The File menu and the print commands by the clerk's keys, in the three windows: a path of keys
// in the File menu always reaches the same item, whichever items are greyed (the arrows stop on
// them), and Return on a greyed one runs nothing; No to "cancel the receipt?" gives the focus
// back to the box Cancel was given from; Print Batch prints the batch shown, also one set ready
// to post meanwhile under Open Batches Only, and shows the batch's entries as they are now; a
// document search's starting value typed in small letters starts where the same value in
// capitals starts; keys typed while Print works reach the box they were typed in, not the box
// Print shows late; a line the status bar told for an earlier step is not left behind the box
// of a later command.

#include "entryways/OtherClerk.h"

#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/report/Printers.h"
#include "printing/frmPreview.h"
#include "support/FakePrinters.h"
#include "support/StoredReceiptChecks.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace vq::test {

namespace {

using entryparts::EntryWindow;

class PrintAndMenuKeysTest : public BatchHeaderTest {
protected:
    void SetUp() override
    {
        BatchHeaderTest::SetUp();
        printers.printers = {{QStringLiteral("Office"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Office")}};
        printers.defaultName = QStringLiteral("Office");
        report::setPrinterProvider(&printers);
    }
    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<printing::frmPreview*>(top)) top->deleteLater();
        BatchHeaderTest::TearDown();
        report::setPrinterProvider(nullptr);
    }
    // A key pressed where the clerk's keys go: the open menu, else the focused control.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        ASSERT_TRUE(to);
        QTest::keyClick(to, key, modifiers);
        keys::settle();
    }
    // Alt+F, then Down `downs` times: the File menu is open; answers its item under the arrows.
    QAction* fileMenuAfterDowns(int downs)
    {
        pressKey(Qt::Key_F, Qt::AltModifier);
        EXPECT_TRUE(w().menus().mnuFile->isVisible()) << "Alt+F opens the File menu";
        for (int i = 0; i < downs; ++i) pressKey(Qt::Key_Down);
        return w().menus().mnuFile->activeAction();
    }
    void closeMenus()
    {
        for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i) pressKey(Qt::Key_Escape);
    }
    // The File menu's items, in order, without its separators.
    QList<QAction*> fileItems()
    {
        QList<QAction*> items;
        for (QAction* a : w().menus().mnuFile->actions())
            if (!a->isSeparator()) items << a;
        return items;
    }
    QString statusLine() { return w().statusBar()->currentMessage(); }
    // The receipts stored in `batch` that print (entry types 1, 2, 3 and 5).
    int storedReceipts(const QString& batch)
    {
        auto s = site->open(kind->company);
        int count = 0;
        for (const QString& type : viewRecords(*s, QStringLiteral("AR0042"), xapi::FilterText::condition("CNTBTCH", "=", batch), {"RMITTYPE"}))
            if (QStringList{"1", "2", "3", "5"}.contains(type.trimmed())) ++count;
        return count;
    }

    report::FakePrinters printers;
};

}  // namespace

// Alt+F and Down, Down, ... on a saved entry shown (Save and Cancel greyed) and on a new receipt
// being keyed (Cancel on, Print greyed): each path of keys stops on the same item either way, and
// Return on a greyed item runs nothing.
TEST_F(PrintAndMenuKeysTest, AFileMenuPathOfKeysAlwaysReachesTheSameItem)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QList<QAction*> items = fileItems();
        ASSERT_GE(items.size(), 5);
        ASSERT_EQ(items[1], w().menus().mnuFileCancel);
        ASSERT_EQ(items[4], w().menus().mnuFileBatch);
        struct State {
            const char* name;
            std::function<void()> reach;
        };
        // A saved entry: Alt+F Down Return stops on the greyed Cancel and runs nothing (it never
        // reaches Print Batch).
        ASSERT_FALSE(w().currentEntryIsNew());
        ASSERT_FALSE(w().menus().mnuFileCancel->isEnabled());
        takeBoxTitles();
        fileMenuAfterDowns(1);
        pressKey(Qt::Key_Return);
        closeMenus();
        EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        EXPECT_TRUE(printers.jobs.empty());
        const State states[] = {
            {"saved entry shown", [] {}},
            {"new receipt keyed",
             [this] {
                 startNewEntry();
                 typeCustomer(kind->customer);
                 typeAmount(kind->amount);
             }},
        };
        for (const State& state : states) {
            SCOPED_TRACE(state.name);
            state.reach();
            for (int downs = 0; downs < 5; ++downs) {
                SCOPED_TRACE(downs);
                EXPECT_EQ(fileMenuAfterDowns(downs), items[downs]);
                closeMenus();
            }
        }
        close();
    }
}

// Cancel given by a click on its button and by the File menu's keys, while the amount box holds
// what was typed; No to the question: the focus is back in the amount box.
TEST_F(PrintAndMenuKeysTest, NoToCancelGivesTheFocusBackToTheBoxItLeft)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        for (const bool byMenu : {false, true}) {
            SCOPED_TRACE(std::string(k->name) + (byMenu ? " / File > Cancel" : " / Cancel clicked"));
            open(*k);
            startNewEntry();
            typeCustomer(k->customer);
            keys::click(w().entryRow().kqeAmount);
            keys::type(QStringLiteral("12"));
            takeBoxTitles();
            messageBoxes().answerNext(ui::Answer::No);
            if (byMenu) {
                EXPECT_EQ(fileMenuAfterDowns(1), w().menus().mnuFileCancel);
                pressKey(Qt::Key_Return);
            } else {
                keys::click(w().commands().twbCancel);
            }
            EXPECT_EQ(takeBoxTitles(), QStringList{"Cancel Current Receipt"});
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_EQ(keys::focusedName(), w().entryRow().kqeAmount->objectName());
            close();
        }
    }
}

// Another workstation saves a receipt into the batch shown and sets the batch ready to post,
// under Open Batches Only (as delivered); Print Batch by the File menu's keys prints every
// receipt the batch holds now, and the older window's batch box counts them.
TEST_F(PrintAndMenuKeysTest, PrintBatchPrintsTheBatchShownAsTheErpHoldsItNow)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString batch = w().entry().batchNumber;
        otherClerkSaves(batch, k->otherCustomer);
        otherClerkSetsStatus(batch, 7);
        const int receipts = storedReceipts(batch);
        ASSERT_GT(receipts, 1);
        printers.jobs.clear();
        printers.followed.clear();
        takeBoxTitles();

        EXPECT_EQ(fileMenuAfterDowns(4), w().menus().mnuFileBatch);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        EXPECT_EQ(int(printers.jobs.size()), receipts);
        EXPECT_EQ(int(printers.followed.size()), receipts) << "each receipt's job followed";
        EXPECT_TRUE(statusLine().contains(QStringLiteral("Printed %1 receipts on Office").arg(receipts))) << statusLine().toStdString();
        if (auto* older = dynamic_cast<entry::frmVQ*>(&w())) {
            EXPECT_EQ(older->ui.lblBaEntries->text(), QStringLiteral("Entries:  %1").arg(storedBatch(batch, {"CNTENTER"}).trimmed()));
        }
        close();
    }
}

// The starting value of a search by document number, PO number or order number typed in small
// letters lists what the same value in capitals lists, and the box shows it in capitals.
TEST_F(PrintAndMenuKeysTest, ASearchStartsAtACodeTypedInSmallLetters)
{
    for (const WindowKind* k : {&window54(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
        startNewEntry();
        typeCustomer(k->customer);
        typeAmount(k->amount);
        ASSERT_TRUE(w54.chkMode->isChecked());
        ASSERT_FALSE(w54.chkApply->isChecked());
        // The customer's documents from the start, to take a starting value from.
        keys::click(w54.twbGo);
        ASSERT_FALSE(w().ctl().documents().empty());
        QString last;
        for (const auto& d : w().ctl().documents()) last = QString(d.DocumentNumber).trimmed();
        struct Order {
            int index;  // in the Order By list
            QString start;
        };
        const Order orders[] = {{0, last}, {1, QStringLiteral("PO-%1").arg(k->customer)}, {3, QStringLiteral("ORD")}};
        for (const Order& order : orders) {
            SCOPED_TRACE(order.start.toStdString());
            // The order chosen by keys: Shift+Tab from the starting value to the list, Home, Down.
            keys::click(w54.kqeOrderByInfo);
            keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(keys::focusedName(), "cboOrderBy");
            keys::press(Qt::Key_Home);
            for (int i = 0; i < order.index; ++i) keys::press(Qt::Key_Down);
            ASSERT_EQ(w54.cboOrderBy->currentIndex(), order.index);
            const auto listFrom = [&](const QString& typed) {
                keys::click(w54.kqeOrderByInfo);
                keys::press(Qt::Key_A, Qt::ControlModifier);
                keys::type(typed);
                keys::click(w54.twbGo);
                QStringList listed;
                for (const auto& d : w().ctl().documents()) listed << QString(d.DocumentNumber).trimmed();
                return listed;
            };
            const QStringList fromCapitals = listFrom(order.start);
            ASSERT_FALSE(fromCapitals.isEmpty());
            EXPECT_EQ(listFrom(order.start.toLower()), fromCapitals);
            EXPECT_EQ(w54.kqeOrderByInfo->text(), order.start);
            EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
        }
        close();
    }
}

// Print given by its key while no printer can be reached (the print service does not answer):
// a key the clerk types while Print works reaches the box it was typed in before the box that
// tells where the receipt went shows, so that box, shown late, takes none of it.
TEST_F(PrintAndMenuKeysTest, KeysTypedWhilePrintWorksReachTheirBoxNotTheLateBox)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        ASSERT_FALSE(w().currentEntryIsNew());
        controls::EditBox* box = w().entryRow().txtEntry;
        keys::click(box);
        keys::press(Qt::Key_End);
        const QString before = box->text();
        printers.service = report::ServiceState::NotAnswering;
        bool typed = false;
        printers.whileAsked = [&] {
            if (typed || !QApplication::focusWidget()) return;
            typed = true;
            QCoreApplication::postEvent(QApplication::focusWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
            QCoreApplication::postEvent(QApplication::focusWidget(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
        };
        QString atTheBox = QStringLiteral("<no box>");
        takeBoxTitles();
        messageBoxes().whileShown = [&](const ui::MessageBoxRequest& request) {
            if (request.title == QLatin1String("No Printer Reached")) atTheBox = box->text();
        };
        pressKey(Qt::Key_P, Qt::AltModifier);
        for (int i = 0; i < 50 && atTheBox == QLatin1String("<no box>"); ++i) QTest::qWait(10);
        ASSERT_TRUE(typed);
        EXPECT_EQ(atTheBox, before + QLatin1Char('7')) << "the key reached its box before the box showed";
        EXPECT_EQ(takeBoxTitles(), QStringList{"No Printer Reached"});
        EXPECT_TRUE(statusLine().startsWith(QStringLiteral("No printer could be reached: "))) << statusLine().toStdString();
        printers.whileAsked = nullptr;
        printers.service = report::ServiceState::Answering;
        close();
    }
}

// Return on a greyed File item, then Escape: the menus close, the focus shows in the box the
// clerk was in, and the next key typed reaches that box.
TEST_F(PrintAndMenuKeysTest, AfterAGreyedItemAndEscapeTheNextKeyReachesTheBox)
{
    for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        startNewEntry();
        typeCustomer(k->customer);
        keys::click(w().entryRow().kqeAmount);
        ASSERT_EQ(fileMenuAfterDowns(2), w().menus().mnuFilePrint);
        ASSERT_FALSE(w().menus().mnuFilePrint->isEnabled());
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(keys::focusedName(), w().entryRow().kqeAmount->objectName());
        pressKey(Qt::Key_7);
        EXPECT_TRUE(w().entryRow().kqeAmount->text().contains(QLatin1Char('7'))) << w().entryRow().kqeAmount->text().toStdString();
        close();
    }
}

// A line told for an earlier step is not left behind the box of a later command, nor after it:
// F7 on the last batch tells that no batch follows, and Ctrl+C's question that follows shows over
// an empty line. Why a typed key was refused stays behind Cancel's question while its box is
// marked.
TEST_F(PrintAndMenuKeysTest, AnEarlierStepsLineIsNotLeftBehindALaterCommandsBox)
{
    for (const WindowKind* kind : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(kind->name);
        open(*kind);
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_B, Qt::ControlModifier);  // a new batch: the last one listed
        const QString batch = w().entry().batchNumber;
        keys::press(Qt::Key_U, Qt::ControlModifier);
        ASSERT_TRUE(keys::tabTo(w().entryRow().txtCustomer, 20)) << keys::focusedName().toStdString();
        keys::type(kind->customer);
        keys::press(Qt::Key_Tab);
        ASSERT_EQ(keys::focused(), w().entryRow().kqeAmount) << keys::focusedName().toStdString();
        keys::type(QStringLiteral("45"));
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_F7);
        EXPECT_EQ(w().entry().batchNumber, batch);
        EXPECT_EQ(w().statusBar()->currentMessage(), QStringLiteral("No batch is listed after batch %1.").arg(batch));

        QStringList linesBehind;
        messageBoxes().whileShown = [&](const ui::MessageBoxRequest&) { linesBehind << w().statusBar()->currentMessage(); };
        messageBoxes().answerNext(ui::Answer::No);
        keys::press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{"Cancel Current Receipt"});
        EXPECT_EQ(linesBehind, QStringList{QString()});
        EXPECT_EQ(w().statusBar()->currentMessage(), QString()) << "nothing is left to tell";
        EXPECT_TRUE(w().currentEntryIsNew());

        // A letter typed into the amount is refused; the line saying so stays behind the question.
        keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(keys::focused(), w().entryRow().kqeAmount) << keys::focusedName().toStdString();
        keys::press(Qt::Key_End);
        keys::type(QStringLiteral("x"));
        const QString refusal = w().statusBar()->currentMessage();
        ASSERT_FALSE(refusal.isEmpty());
        linesBehind.clear();
        messageBoxes().whileShown = [&](const ui::MessageBoxRequest&) { linesBehind << w().statusBar()->currentMessage(); };
        messageBoxes().answerNext(ui::Answer::No);
        keys::click(w().commands().twbCancel);  // Cancel, which gives up what the box holds
        EXPECT_EQ(takeBoxTitles(), QStringList{"Cancel Current Receipt"});
        EXPECT_EQ(linesBehind, QStringList{refusal});
        EXPECT_EQ(w().statusBar()->currentMessage(), refusal);
        close();
    }
}

}  // namespace vq::test

// Save's state and the status line follow the entry after every change, in both entry windows,
// through keys and clicks on the shown window: a document keyed by its number and paid, an
// over-payment refused by Save and then typed down, a saved entry, a move to another entry after a
// save. One table: what the clerk does, then whether Save (with File > Save) is on and what the
// status line may and may not say. The entries a case saves are read back and checked.

#include "entryways/EntryWindows.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"
#include "support/TestEnvironment.h"
#include "support/ScriptedMessageBoxes.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <functional>
#include <utility>
#include <vector>

namespace vq::test {

namespace {

const QString kNotApplied = QStringLiteral("The receipt is not applied to any document yet");

}  // namespace

class SaveStateTest : public EntryWindowsTest {
protected:
    int rowOf(const QString& number, int col)
    {
        for (int r = 1; r < grid().grid().Rows(); ++r)
            if (grid().grid().TextMatrix(r, col).trimmed() == number) return r;
        return 0;
    }
    // The clerk clicks the cell, types over what its editor shows and leaves it with Tab.
    void typeIntoCell(int row, int col, const QString& text)
    {
        clickCell(row, col);
        ASSERT_EQ(keys::focusedName(), "kqeFloat") << "the cell's editor takes the keys";
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(text);
        keys::press(Qt::Key_Tab);
    }
    QString status() { return w().statusBar()->currentMessage(); }
    bool saveOn()
    {
        EXPECT_EQ(w().commands().twbSave->isEnabled(), w().menus().mnuFileSave->isEnabled())
            << "Save and File > Save follow one state";
        return w().commands().twbSave->isEnabled();
    }

    // Select Mode off (5.4 window): the document keyed by its number in the first row and
    // 300.00 typed as its paymen
    void keyDocumentByNumber()
    {
        auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
        startNewEntry();
        typeCustomer(QStringLiteral("1105"));
        typeAmount(QStringLiteral("500.00"));
        if (w54.chkMode->isChecked()) keys::click(w54.chkMode);
        ASSERT_FALSE(w54.chkMode->isChecked()) << shownBoxes();
        takeBoxTitles();
        typeIntoCell(1, 0, QStringLiteral("IN001003"));
        ASSERT_EQ(grid().grid().TextMatrix(1, 0).trimmed(), "IN001003") << shownBoxes();
        EXPECT_GE(grid().grid().Rows(), 3) << "an empty row below takes the next document";
        typeIntoCell(1, 5, QStringLiteral("300.00"));
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(w().entryRow().lblUnapplied->text(), "200.00");
    }

    // 9,999.00 typed as the payment of customer 1150's debit note (5.4 window, its balance kept
    // in `balance`), Ctrl+S refused, then the balance typed.
    void overPayThenTypeTheBalance(QString& balance, QString& refusedStatus)
    {
        startNewEntry();
        typeCustomer(QStringLiteral("1150"));
        typeAmount(QStringLiteral("500.00"));
        keys::click(w().docs().twbGo);
        takeBoxTitles();
        const int row = rowOf(QStringLiteral("DN000004"), 2);
        ASSERT_GT(row, 0);
        const int applied = 5;
        doubleClickCell(row, 0);
        balance = grid().grid().TextMatrix(row, applied);
        takeBoxTitles();
        typeIntoCell(row, applied, QStringLiteral("9,999.00"));
        takeBoxTitles();
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        takeBoxTitles();
        ASSERT_TRUE(w().currentEntryIsNew()) << "Save refuses the over-payment";
        refusedStatus = status();
        typeIntoCell(row, applied, balance);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
    }
};

TEST_F(SaveStateTest, SaveAndTheStatusLineFollowEveryChange)
{
    struct Case {
        const char* name;
        const WindowKind* kind;
        std::function<void()> steps;
        bool saveOn;
        std::function<void()> after;  // further checks on the window as left
    };
    QString balance, refused;
    const Case cases[] = {
        {"document keyed by its number, paid", &window54(), [&] { keyDocumentByNumber(); }, true,
         [&] {
             EXPECT_FALSE(status().contains(kNotApplied)) << status().toStdString();
             // The next row opens by a click and by Down.
             clickCell(2, 0);
             EXPECT_EQ(keys::focusedName(), "kqeFloat");
             EXPECT_EQ(grid().grid().Row(), 2);
             clickCell(1, 0);
             ASSERT_EQ(keys::focusedName(), "kqeFloat");
             keys::press(Qt::Key_Down);
             EXPECT_EQ(grid().grid().Row(), 2);
             EXPECT_EQ(keys::focusedName(), "kqeFloat");
             // A second document keyed there and paid too: both are saved.
             typeIntoCell(2, 0, QStringLiteral("IN001004"));
             EXPECT_EQ(grid().grid().TextMatrix(1, 0).trimmed(), "IN001003");
             EXPECT_EQ(grid().grid().TextMatrix(2, 0).trimmed(), "IN001004");
             typeIntoCell(2, 5, QStringLiteral("50.00"));
             EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
             EXPECT_EQ(w().entryRow().lblUnapplied->text(), "150.00");
             EXPECT_EQ(w().entry().applicationCount(), 2);
         }},
        {"over-payment refused, then the balance typed", &window54(),
         [&] { overPayThenTypeTheBalance(balance, refused); }, true,
         [&] {
             EXPECT_TRUE(refused.contains(QStringLiteral("9,999.00"))) << refused.toStdString();
             EXPECT_FALSE(status().contains(QStringLiteral("9,999.00"))) << status().toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind->name << ": " << c.name);
        open(*c.kind);
        const QString batch = w().entry().batchNumber;
        c.steps();
        EXPECT_EQ(saveOn(), c.saveOn) << status().toStdString();
        c.after();
        if (c.saveOn) {
            // What Save is on for is saved, and the saved entry is not shown under what Save
            // waited for.
            clickSave();
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            EXPECT_EQ(w().ctl().state(), receipts::EntryState::Saved);
            EXPECT_FALSE(storedEntry(batch, w().entry().entryNumber, {"IDCUST"}).value(0).isEmpty());
            EXPECT_TRUE(status().contains(QStringLiteral("saved"))) << status().toStdString();
            EXPECT_FALSE(saveOn());
            // Another entry shown after the save: the saved message goes.
            const QString saved = w().entry().entryNumber;
            QAction* previous = w().menus().mnuEntryPrevious;
            if (!previous->isEnabled()) previous = w().menus().mnuEntryFirst;
            const QKeyCombination key = previous->shortcut()[0];
            keys::press(key.key(), key.keyboardModifiers());
            takeBoxTitles();
            if (w().entry().entryNumber != saved) {
                EXPECT_FALSE(status().contains(QStringLiteral("saved"))) << status().toStdString();
                EXPECT_FALSE(status().contains(kNotApplied)) << status().toStdString();
            }
            expectStoredReceiptsConsistent(*site, c.kind->company);
        }
        close();
    }
}

// A Misc. Receipt of 100.00 distributed to the cent, then one figure changed with the focus left
// where it is typed and Ctrl+S pressed: Save refuses the entry, and the amount its message says is
// still undistributed is the one the Undistributed box shows behind the message and after it, as
// is any the status line tells.
TEST_F(SaveStateTest, ARefusedSaveSaysTheUndistributedAmountTheWindowShows)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> field;  // where the clerk types
        const char* typed;
    };
    const Case cases[] = {
        {"the line's amount in the cell's editor",
         [&]() -> QWidget* {
             clickCell(1, kind->is54 ? 5 : 2);
             return w().docs().kqeFloat;
         },
         "99"},
        {"the receipt amount in its box",
         [&]() -> QWidget* {
             keys::click(w().entryRow().kqeAmount);
             return w().entryRow().kqeAmount;
         },
         "101.00"},
    };
    for (const WindowKind* k : {&window54(), &windowOlder()})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k->name << ": " << c.name);
            open(*k);
            const QString batch = w().entry().batchNumber;
            const QStringList storedBefore = storedEntries(batch);
            startNewEntry();
            chooseType(entryparts::EntryWindow::MiscReceipt);
            typeAmount(QStringLiteral("100.00"));
            typeIntoCell(1, kind->is54 ? 1 : 0, QStringLiteral("SERV"));
            typeIntoCell(1, kind->is54 ? 5 : 2, QStringLiteral("100.00"));
            ASSERT_EQ(w().entryRow().lblDistribution->text(), "0.00");
            ASSERT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();

            QWidget* field = c.field();
            ASSERT_EQ(QApplication::focusWidget(), field);
            keys::press(Qt::Key_A, Qt::ControlModifier);
            keys::type(QString::fromLatin1(c.typed));
            ASSERT_EQ(QApplication::focusWidget(), field);
            std::vector<std::pair<QString, QString>> saidAndShown;
            messageBoxes().whileShown = [&](const ui::MessageBoxRequest& request) {
                if (request.text.contains(QStringLiteral("undistributed")))
                    saidAndShown.emplace_back(request.text, w().entryRow().lblDistribution->text());
            };
            keys::press(Qt::Key_S, Qt::ControlModifier);

            // Told in a box as Save is pressed, or, when taking the box turned Save off, on the
            // status line.
            if (saidAndShown.empty()) saidAndShown.emplace_back(status(), w().entryRow().lblDistribution->text());
            ASSERT_EQ(saidAndShown.size(), 1u) << shownBoxes();
            const auto& [said, shownThen] = saidAndShown.front();
            EXPECT_EQ(shownThen, "1.00");
            EXPECT_TRUE(said.contains(shownThen + QStringLiteral(" is still undistributed"))) << said.toStdString();
            takeBoxTitles();
            EXPECT_EQ(w().entryRow().lblDistribution->text(), "1.00");
            if (status().contains(QStringLiteral("undistributed"))) {
                EXPECT_TRUE(status().contains(QStringLiteral("1.00 is still undistributed"))) << status().toStdString();
            }
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_EQ(storedEntries(batch), storedBefore);
            close();
        }
}

// A message wider than the window is shown whole on the status line, wrapped onto its second
// row, below the window's buttons and inside the window, in both windows.
TEST_F(SaveStateTest, TheStatusLineShowsALongMessageWhole)
{
    const QString message = QStringLiteral(
        "The payment of 4,999.00 and discount of 0.00 applied to document IN001002 are more than the 2,559.83 left to "
        "pay on it. Reduce what is applied to it; the entry has not been saved.");
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        w().statusBar()->showMessage(message);
        keys::settle();
        auto* text = w().statusBar()->findChild<QLabel*>(QStringLiteral("statusText"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->text(), message);
        EXPECT_GT(text->fontMetrics().horizontalAdvance(message), text->width()) << "the message is wider than the line";
        EXPECT_LE(text->heightForWidth(text->width()), text->height()) << "every row of the message has room";
        const QRect line(w().statusBar()->mapTo(&w(), QPoint()), w().statusBar()->size());
        EXPECT_LE(line.bottom(), w().height() - 1);
        const controls::ArrowButton* exit = w().commands().twbExit;
        EXPECT_GE(line.top(), exit->mapTo(&w(), QPoint(0, exit->height())).y()) << "below the buttons";
        w().statusBar()->clearMessage();
        EXPECT_EQ(text->text(), QString());
        close();
    }
}

}  // namespace vq::test


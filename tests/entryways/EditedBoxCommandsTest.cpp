// A command given while a box holds an edit not yet taken (the focus still in the box): every
// command takes the box first as leaving it takes it. One table of boxes against one list of
// commands, in both entry windows, through keys and clicks on the shown window, with the stored
// rows read back: the command acts on what the box shows, or the box's check or question stops
// it and nothing is stored.

#include "entryways/EntryWindows.h"

#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "support/ClerkGridKeys.h"
#include "support/StoredReceiptChecks.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace vq::test {

namespace {

using entryparts::EntryWindow;

// The commands a clerk can give while a box of a new entry holds an edit (New Entry is off while
// the entry is new). Save by its key, its mnemonic and its menu item; the arrows by their keys,
// which ask whether to give up the entry (No, the default, keeps it); Exit by its mnemonic, which
// asks whether to save it (Yes, the default).
enum class Command { CtrlS, AltS, FileSave, EntryArrow, BatchArrow, Exit };

const char* commandName(Command c)
{
    switch (c) {
    case Command::CtrlS: return "Ctrl+S";
    case Command::AltS: return "Alt+S";
    case Command::FileSave: return "File > Save";
    case Command::EntryArrow: return "entry arrow (its key)";
    case Command::BatchArrow: return "batch arrow (its key)";
    case Command::Exit: return "Exit (Alt+X)";
    }
    return "";
}

constexpr Command kCommands[] = {Command::CtrlS,      Command::AltS,       Command::FileSave,
                                 Command::EntryArrow, Command::BatchArrow, Command::Exit};

bool saves(Command c) { return c != Command::EntryArrow && c != Command::BatchArrow; }

// A box whose value the entry takes as the box is left, the edit typed into it, and what follows
// any command given before it is left.
struct BoxCase {
    const char* name;
    bool in54, inOlder, in55;  // the windows that have the box
    int type;                  // the transaction type keyed
    std::function<controls::EditBox*(EntryWindow&)> box;
    std::function<QString(const WindowKind&)> typed;
    // The stored field that holds what the box shows once the command acted, and its value;
    // none: the box's check or question stops the command (a box is shown, nothing stored).
    QString field;
    std::function<bool(const QString& stored)> stored;
    // The entry holds what the box shows (a command that kept the entry).
    std::function<bool(const receipts::ReceiptEntry&)> taken;
};

const QString kAmount = QStringLiteral("50.00");

std::vector<BoxCase> boxCases()
{
    using T = EntryWindow::TransType;
    const auto same = [](const QString& expected) {
        return [expected](const QString& stored) { return stored.trimmed() == expected; };
    };
    return {
        // Another customer: the entry holds an amount, so leaving asks whether to give it up
        // (No, the default, keeps the entry and its customer).
        {"customer", true, true, true, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().txtCustomer; },
         [](const WindowKind& k) { return k.otherCustomer; }, {}, {}, {}},
        // Another amount is taken with the command.
        {"amount", true, true, true, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().kqeAmount; },
         [](const WindowKind&) { return QStringLiteral("75.25"); }, QStringLiteral("AMTRMIT"),
         [](const QString& stored) { return Decimal::parse(stored.trimmed()) == Decimal::parse(QStringLiteral("75.25")); },
         [](const receipts::ReceiptEntry& e) { return e.receiptAmount == *Decimal::parse(QStringLiteral("75.25")); }},
        // Another entry date in the same period is taken with the command; a date that is none
        // is refused as leaving refuses it.
        {"entry date", true, true, true, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().kqeEnDate; },
         [](const WindowKind&) { return QStringLiteral("03/20/2026"); }, QStringLiteral("DATERMIT"),
         [](const QString& stored) { return stored.contains(QStringLiteral("20")) && !stored.contains(QStringLiteral("16")); },
         [](const receipts::ReceiptEntry& e) { return e.receiptDate() == QDate(2026, 3, 20); }},
        {"entry date that is none", true, true, true, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().kqeEnDate; },
         [](const WindowKind&) { return QStringLiteral("02/30/2026"); }, {}, {}, {}},
        // The receipt (check) number is taken as typed.
        {"check number", true, true, true, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().txtReceiptNum; },
         [](const WindowKind&) { return QStringLiteral("CHK-4711"); }, QStringLiteral("IDRMIT"), same(QStringLiteral("CHK-4711")),
         [](const receipts::ReceiptEntry& e) { return e.receiptNumber == QStringLiteral("CHK-4711"); }},
        // A prepayment's Apply To naming no document of the customer is refused.
        {"apply-to naming no document", true, true, false, T::Prepayment,
         [](EntryWindow& w) {
             auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w);
             return w54 ? w54->kqeTaxGroup : dynamic_cast<entry::frmVQ&>(w).ui.txtPrePay;
         },
         [](const WindowKind&) { return QStringLiteral("ZZ-NONE"); }, {}, {}, {}},
        // The posting date (AR 5.5A) that is no date is refused as the entry date is.
        {"posting date that is none", false, false, true, T::UnappliedCash,
         [](EntryWindow& w) { return dynamic_cast<entry54::frmVQ54&>(w).kqePostDate; },
         [](const WindowKind&) { return QStringLiteral("02/30/2026"); }, {}, {}, {}},
    };
}

}  // namespace

class EditedBoxCommandsTest : public EntryWindowsTest {
protected:
    // A menu item chosen by clicks on the menu bar's title and on the item.
    void chooseMenuItem(QMenu* menu, QAction* item)
    {
        QMenuBar* bar = w().menuBar();
        keys::click(bar, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        keys::click(menu, menu->actionGeometry(item).center());
    }

    // A button's mnemonic: the button clicks itself a moment later.
    void pressMnemonic(Qt::Key key, controls::ArrowButton* button)
    {
        QPointer<controls::ArrowButton> b(button);
        keys::press(key, Qt::AltModifier);
        for (int i = 0; i < 100 && b && b->isDown(); ++i) QTest::qWait(10);
        keys::settle();
    }

    // The shortcut of the first enabled item of `items`.
    void pressShortcutOfEnabled(std::initializer_list<QAction*> items)
    {
        for (QAction* item : items) {
            if (!item->isEnabled()) continue;
            const QKeyCombination key = item->shortcut()[0];
            keys::press(key.key(), key.keyboardModifiers());
            return;
        }
        ADD_FAILURE() << "none of the moves is enabled";
    }

    void give(Command c)
    {
        entryparts::EntryMenus& m = w().menus();
        switch (c) {
        case Command::CtrlS: keys::press(Qt::Key_S, Qt::ControlModifier); break;
        case Command::AltS: pressMnemonic(Qt::Key_S, w().commands().twbSave); break;
        case Command::FileSave: chooseMenuItem(m.mnuFile, m.mnuFileSave); break;
        case Command::EntryArrow: pressShortcutOfEnabled({m.mnuEntryPrevious, m.mnuEntryFirst}); break;
        case Command::BatchArrow: pressShortcutOfEnabled({m.mnuBatchNext, m.mnuBatchPrevious}); break;
        case Command::Exit: pressMnemonic(Qt::Key_X, w().commands().twbExit); break;
        }
    }

    // The entry stored since `before` (the batch's stored entries then); "" when none.
    QString newlyStored(const QString& batch, const QStringList& before) const
    {
        for (const QString& row : storedEntries(batch))
            if (!before.contains(row)) return row.section(QLatin1Char('|'), 0, 0);
        return {};
    }

    void runCase(const WindowKind& k, const BoxCase& c, Command command)
    {
        SCOPED_TRACE(std::string(k.name) + " / " + c.name + " / " + commandName(command));
        open(k);
        const QString batch = w().entry().batchNumber;
        const QStringList before = storedEntries(batch);
        startNewEntry();
        chooseType(c.type);
        typeCustomer(k.customer);
        typeAmount(kAmount);
        ASSERT_EQ(w().entry().receiptAmount, *Decimal::parse(kAmount));
        takeBoxTitles();

        // The edit, the focus left in the box.
        controls::EditBox* box = c.box(w());
        const QString typed = c.typed(k);
        keys::click(box);
        keys::press(Qt::Key_Home);
        keys::press(Qt::Key_End, Qt::ShiftModifier);
        keys::type(typed);
        ASSERT_EQ(QApplication::focusWidget(), box);
        give(command);

        const QString stored = newlyStored(batch, before);
        if (c.field.isEmpty()) {
            // Stopped: told in a box, nothing stored, the entry still being keyed, its box showing
            // what the entry holds.
            EXPECT_FALSE(takeBoxTitles().isEmpty());
            EXPECT_EQ(stored, QString()) << shownBoxes();
            ASSERT_TRUE(windowOpen());
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_EQ(w().entry().receiptAmount, *Decimal::parse(kAmount));
            if (c.box(w()) == w().entryRow().txtCustomer) {
                EXPECT_EQ(w().entryRow().txtCustomer->text().trimmed(), w().entry().customer.strCustID);
            }
            return;
        }
        if (!saves(command)) {
            // Asked whether to give up the entry, and kept: it holds what the box shows.
            EXPECT_EQ(stored, QString()) << shownBoxes();
            ASSERT_TRUE(windowOpen());
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_TRUE(c.taken(w().entry()));
            EXPECT_EQ(c.box(w())->text().trimmed(), typed);
            return;
        }
        ASSERT_FALSE(stored.isEmpty()) << shownBoxes();
        const QString value = storedEntry(batch, stored, {c.field}).value(0);
        EXPECT_TRUE(c.stored(value)) << c.field.toStdString() << " stored as " << value.toStdString();
        expectStoredReceiptsConsistent(*site, k.company);
        close();
    }
};

TEST_F(EditedBoxCommandsTest, EveryCommandTakesTheFocusedBoxFirst)
{
    for (const BoxCase& c : boxCases())
        for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
            const bool has = k == &window54() ? c.in54 : k == &windowOlder() ? c.inOlder : c.in55;
            if (!has) continue;
            for (const Command command : kCommands) {
                runCase(*k, c, command);
                close();
            }
        }
}

}  // namespace vq::test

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
#include "support/FakePrinters.h"
#include "support/ViewRecords.h"
#include "platform/report/Printers.h"
#include "platform/ui/Modal.h"
#include "platform/xapi/FilterText.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <utility>

namespace vq::test {

namespace {

using entryparts::EntryWindow;

// The commands a clerk can give while a box holds an edit. On an entry being keyed: Save by its
// key, its mnemonic and its menu item; the arrows by their keys, which ask whether to give up the
// entry (No, the default, keeps it); Exit by its mnemonic, which asks whether to save it (Yes, the
// default); on a Receipt, Go by a click (it has no key). On a saved entry (where Print and New
// Entry are on, and the entry's boxes are not): Print by its mnemonic and its menu item, New Entry
// by its key and its menu item.
enum class Command { CtrlS, AltS, FileSave, EntryArrow, BatchArrow, Exit, Go, Print, FilePrint, NewEntryKey, EntryNew };

const char* commandName(Command c)
{
    switch (c) {
    case Command::CtrlS: return "Ctrl+S";
    case Command::AltS: return "Alt+S";
    case Command::FileSave: return "File > Save";
    case Command::EntryArrow: return "entry arrow (its key)";
    case Command::BatchArrow: return "batch arrow (its key)";
    case Command::Exit: return "Exit (Alt+X)";
    case Command::Go: return "Go (clicked)";
    case Command::Print: return "Print (Alt+P)";
    case Command::FilePrint: return "File > Print";
    case Command::NewEntryKey: return "New Entry (Ctrl+E)";
    case Command::EntryNew: return "Entry > New";
    }
    return "";
}

constexpr Command kCommands[] = {Command::CtrlS, Command::AltS,  Command::FileSave,  Command::EntryArrow,
                                 Command::BatchArrow, Command::Exit, Command::Go,   Command::Print,
                                 Command::FilePrint,  Command::NewEntryKey, Command::EntryNew};

bool saves(Command c) { return c == Command::CtrlS || c == Command::AltS || c == Command::FileSave || c == Command::Exit; }
bool prints(Command c) { return c == Command::Print || c == Command::FilePrint; }
// The command is on only once the entry is saved.
bool onSavedEntry(Command c) { return prints(c) || c == Command::NewEntryKey || c == Command::EntryNew; }

// What the row keys before the edit.
enum class SetUp {
    Keyed,      // the row's type, the kind's customer, 50.00
    MiscLine,   // a Misc. Receipt of 50.00, no customer, one line SERV 50.00
    MiscTaxed,  // a Misc. Receipt of 112.00 for 1100 (tax group BC), one line SERV 100.00: Total Tax
                // 12.00, Undistributed 0.00
    Saved,      // the Keyed entry (Unapplied Cash) saved
};

// What follows any command given before the box is left.
enum class Outcome {
    Stopped,  // the box's check or question stops the command: a box is shown, nothing stored
    Taken,    // the command acts on what the box shows
    Refused,  // the box is taken, and Save then refuses the entry as the box left it
};

// A box whose value the entry takes as the box is left, the edit typed into it, and what follows
// any command given before it is left.
struct BoxCase {
    const char* name;
    bool in54, inOlder, in55;  // the windows that have the box
    SetUp setUp;
    int type;  // the transaction type keyed (SetUp::Keyed)
    std::function<controls::EditBox*(EntryWindow&)> box;
    std::function<QString(const WindowKind&)> typed;
    Outcome outcome;
    // Taken: the stored field of the entry (AR0042) or, on a saved entry, of the batch (AR0041)
    // that holds what the box shows, and its value.
    QString field;
    std::function<bool(const QString& stored)> stored;
    // The entry holds what the box shows (a command that kept the entry).
    std::function<bool(const receipts::ReceiptEntry&)> taken;
    // Refused: the Total Tax and Undistributed shown once the box is taken.
    const char* totalTax = nullptr;
    const char* undistributed = nullptr;
};

const QString kAmount = QStringLiteral("50.00");

controls::EditBox* taxGroupBox(EntryWindow& w) { return dynamic_cast<entry54::frmVQ54&>(w).kqeTaxGroup; }

std::vector<BoxCase> boxCases()
{
    using T = EntryWindow::TransType;
    const auto same = [](const QString& expected) {
        return [expected](const QString& stored) { return stored.trimmed() == expected; };
    };
    const auto group = [](const QString& expected) {
        return [expected](const receipts::ReceiptEntry& e) { return e.taxGroup == expected; };
    };
    return {
        // Another customer: the entry holds an amount, so leaving asks whether to give it up
        // (No, the default, keeps the entry and its customer).
        {"customer", true, true, true, SetUp::Keyed, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().txtCustomer; },
         [](const WindowKind& k) { return k.otherCustomer; }, Outcome::Stopped, {}, {}, {}},
        // Another amount is taken with the command.
        {"amount", true, true, true, SetUp::Keyed, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().kqeAmount; },
         [](const WindowKind&) { return QStringLiteral("75.25"); }, Outcome::Taken, QStringLiteral("AMTRMIT"),
         [](const QString& stored) { return Decimal::parse(stored.trimmed()) == Decimal::parse(QStringLiteral("75.25")); },
         [](const receipts::ReceiptEntry& e) { return e.receiptAmount == *Decimal::parse(QStringLiteral("75.25")); }},
        // Another entry date in the same period is taken with the command; a date that is none
        // is refused as leaving refuses it.
        {"entry date", true, true, true, SetUp::Keyed, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().kqeEnDate; },
         [](const WindowKind&) { return QStringLiteral("03/20/2026"); }, Outcome::Taken, QStringLiteral("DATERMIT"),
         [](const QString& stored) { return stored.contains(QStringLiteral("20")) && !stored.contains(QStringLiteral("16")); },
         [](const receipts::ReceiptEntry& e) { return e.receiptDate() == QDate(2026, 3, 20); }},
        {"entry date that is none", true, true, true, SetUp::Keyed, T::UnappliedCash,
         [](EntryWindow& w) { return w.entryRow().kqeEnDate; }, [](const WindowKind&) { return QStringLiteral("02/30/2026"); },
         Outcome::Stopped, {}, {}, {}},
        // The receipt (check) number is taken as typed.
        {"check number", true, true, true, SetUp::Keyed, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().txtReceiptNum; },
         [](const WindowKind&) { return QStringLiteral("CHK-4711"); }, Outcome::Taken, QStringLiteral("IDRMIT"),
         same(QStringLiteral("CHK-4711")), [](const receipts::ReceiptEntry& e) { return e.receiptNumber == QStringLiteral("CHK-4711"); }},
        // A prepayment's Apply To naming no document of the customer is refused.
        {"apply-to naming no document", true, true, false, SetUp::Keyed, T::Prepayment,
         [](EntryWindow& w) {
             auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w);
             return w54 ? w54->kqeTaxGroup : dynamic_cast<entry::frmVQ&>(w).ui.txtPrePay;
         },
         [](const WindowKind&) { return QStringLiteral("ZZ-NONE"); }, Outcome::Stopped, {}, {}, {}},
        // The posting date (AR 5.5A) that is no date is refused as the entry date is.
        {"posting date that is none", false, false, true, SetUp::Keyed, T::UnappliedCash,
         [](EntryWindow& w) { return dynamic_cast<entry54::frmVQ54&>(w).kqePostDate; },
         [](const WindowKind&) { return QStringLiteral("02/30/2026"); }, Outcome::Stopped, {}, {}, {}},
        // A Misc. Receipt's reference is taken as typed.
        {"reference", true, false, true, SetUp::MiscLine, T::MiscReceipt,
         [](EntryWindow& w) { return dynamic_cast<entry54::frmVQ54&>(w).kqeReference; },
         [](const WindowKind&) { return QStringLiteral("REF-0815"); }, Outcome::Taken, QStringLiteral("TXTRMITREF"),
         same(QStringLiteral("REF-0815")), [](const receipts::ReceiptEntry& e) { return e.reference == QStringLiteral("REF-0815"); }},
        // Another tax group works the taxes out again before the command: at ON's 13 % the lines
        // no longer distribute the receipt, and Save refuses it; emptied, no tax is charged and
        // 12.00 is left to distribute. Nothing is stored at BC's taxes or out of balance.
        {"tax group", false, false, true, SetUp::MiscTaxed, T::MiscReceipt, taxGroupBox,
         [](const WindowKind&) { return QStringLiteral("ON"); }, Outcome::Refused, {}, {}, group(QStringLiteral("ON")), "13.00",
         "-1.00"},
        {"tax group emptied", false, false, true, SetUp::MiscTaxed, T::MiscReceipt, taxGroupBox,
         [](const WindowKind&) { return QString(); }, Outcome::Refused, {}, {}, group(QString()), "0.00", "12.00"},
        // On a saved entry: the entry number of another stored entry shows that entry, and the
        // command acts on it; a number no entry has is refused.
        {"entry number", true, true, true, SetUp::Saved, T::UnappliedCash, [](EntryWindow& w) { return w.entryRow().txtEntry; },
         [](const WindowKind&) { return QStringLiteral("1"); }, Outcome::Taken, {}, {},
         [](const receipts::ReceiptEntry& e) { return e.entryNumber == QStringLiteral("1"); }},
        {"entry number no entry has", true, true, true, SetUp::Saved, T::UnappliedCash,
         [](EntryWindow& w) { return w.entryRow().txtEntry; }, [](const WindowKind&) { return QStringLiteral("999"); },
         Outcome::Stopped, {}, {}, {}},
        // The batch description is stored as the box is left.
        {"batch description", true, true, true, SetUp::Saved, T::UnappliedCash, [](EntryWindow& w) { return w.batchRow().txtBaDesc; },
         [](const WindowKind&) { return QStringLiteral("Counter receipts"); }, Outcome::Taken, QStringLiteral("BATCHDESC"),
         same(QStringLiteral("Counter receipts")), {}},
    };
}

// The commands the row's entry has on: Save, the arrows and Exit on an entry being keyed, Go on
// a Receipt being keyed (the Keyed rows, keyed as a Receipt), Print and New Entry on a saved one.
bool commandOn(const BoxCase& c, Command command)
{
    if (c.setUp == SetUp::Saved) return onSavedEntry(command);
    if (onSavedEntry(command)) return false;
    if (command == Command::Go) return c.setUp == SetUp::Keyed && c.type != EntryWindow::Prepayment;
    return true;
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
        case Command::Go: keys::click(w().docs().twbGo); break;
        case Command::Print: pressMnemonic(Qt::Key_P, w().commands().twbPrint); break;
        case Command::FilePrint: chooseMenuItem(m.mnuFile, m.mnuFilePrint); break;
        case Command::NewEntryKey: keys::press(Qt::Key_E, Qt::ControlModifier); break;
        case Command::EntryNew: chooseMenuItem(m.mnuEntry, m.mnuEntryNew); break;
        }
    }

    // The entry stored since `before` (the batch's stored entries then); "" when none.
    QString newlyStored(const QString& batch, const QStringList& before) const
    {
        for (const QString& row : storedEntries(batch))
            if (!before.contains(row)) return row.section(QLatin1Char('|'), 0, 0);
        return {};
    }

    // The stored description of `batch`.
    QString storedBatchDescription(const QString& batch) const
    {
        auto session = site->open(kind->company);
        return viewRecords(*session, QStringLiteral("AR0041"), xapi::FilterText::condition("CNTBTCH", "=", batch), {"BATCHDESC"})
            .value(0);
    }

    // The distribution-line columns of the window: code and amount.
    int codeColumn() const { return kind->is54 ? 1 : 0; }
    int amountColumn() const { return kind->is54 ? 5 : 2; }
    void keyLine(const QString& code, const QString& amount)
    {
        clickCell(1, codeColumn());
        keys::type(code);
        keys::press(Qt::Key_Tab);
        clickCell(1, amountColumn());
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(amount);
        keys::press(Qt::Key_Tab);
    }

    // The row's entry keyed (and saved) before the edit.
    void setUp(const WindowKind& k, const BoxCase& c, Command command)
    {
        startNewEntry();
        switch (c.setUp) {
        case SetUp::Keyed:
        case SetUp::Saved:
            chooseType(command == Command::Go ? EntryWindow::Receipt : c.type);
            typeCustomer(k.customer);
            typeAmount(kAmount);
            ASSERT_EQ(w().entry().receiptAmount, *Decimal::parse(kAmount));
            if (command == Command::Go) {
                ASSERT_TRUE(w().docs().twbGo->isVisible() && w().docs().twbGo->isEnabled());
            }
            if (c.setUp == SetUp::Saved) {
                clickSave();
                ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
                ASSERT_TRUE(w().commands().twbPrint->isEnabled());
                ASSERT_TRUE(w().entryRow().twbEnNew->isEnabled());
            }
            break;
        case SetUp::MiscLine:
            chooseType(EntryWindow::MiscReceipt);
            typeAmount(kAmount);
            keyLine(QStringLiteral("SERV"), kAmount);
            ASSERT_EQ(w().entryRow().lblDistribution->text(), "0.00");
            break;
        case SetUp::MiscTaxed: {
            chooseType(EntryWindow::MiscReceipt);
            typeCustomer(QStringLiteral("1100"));
            typeAmount(QStringLiteral("112.00"));
            keyLine(QStringLiteral("SERV"), QStringLiteral("100.00"));
            auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
            ASSERT_EQ(w().entry().taxGroup, "BC");
            ASSERT_EQ(w54.lblTotTax->text(), "12.00");
            ASSERT_EQ(w().entryRow().lblDistribution->text(), "0.00");
            break;
        }
        }
        EXPECT_EQ(takeBoxTitles(), QStringList()) << "the set-up";
    }

    void runCase(const WindowKind& k, const BoxCase& c, Command command)
    {
        SCOPED_TRACE(std::string(k.name) + " / " + c.name + " / " + commandName(command));
        open(k);
        const QString batch = w().entry().batchNumber;
        const QString batchDescription = storedBatchDescription(batch);
        setUp(k, c, command);
        if (::testing::Test::HasFatalFailure()) return;
        const QStringList before = storedEntries(batch);
        const receipts::ReceiptEntry keyed = w().entry();
        printers.jobs.clear();

        // The edit, the focus left in the box.
        controls::EditBox* box = c.box(w());
        const QString typed = c.typed(k);
        keys::click(box);
        keys::press(Qt::Key_Home);
        keys::press(Qt::Key_End, Qt::ShiftModifier);
        if (typed.isEmpty()) keys::press(Qt::Key_Delete);
        else keys::type(typed);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Each box that speaks of an undistributed amount, with the Undistributed the window shows
        // behind it.
        std::vector<std::pair<QString, QString>> saidAndShown;
        messageBoxes().whileShown = [&](const ui::MessageBoxRequest& request) {
            if (windowOpen() && request.text.contains(QStringLiteral("undistributed")))
                saidAndShown.emplace_back(request.text, w().entryRow().lblDistribution->text());
        };
        give(command);

        const QString stored = newlyStored(batch, before);
        switch (c.outcome) {
        case Outcome::Stopped:
            // Told in a box, nothing stored or printed, the entry as it was, its box showing what
            // the entry holds.
            EXPECT_FALSE(takeBoxTitles().isEmpty());
            EXPECT_EQ(stored, QString()) << shownBoxes();
            EXPECT_TRUE(printers.jobs.empty());
            ASSERT_TRUE(windowOpen());
            EXPECT_EQ(w().currentEntryIsNew(), c.setUp != SetUp::Saved);
            EXPECT_EQ(w().entry().entryNumber, keyed.entryNumber);
            EXPECT_EQ(w().entry().receiptAmount, keyed.receiptAmount);
            if (c.box(w()) == w().entryRow().txtCustomer) {
                EXPECT_EQ(w().entryRow().txtCustomer->text().trimmed(), w().entry().customer.strCustID);
            }
            if (c.box(w()) == w().entryRow().txtEntry) {
                EXPECT_EQ(w().entryRow().txtEntry->text().trimmed(), keyed.entryNumber);
            }
            return;
        case Outcome::Refused: {
            // The box taken: the taxes worked out again and shown; Save refuses the entry so
            // (told in words that agree with the figures shown), and nothing is stored.
            auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
            takeBoxTitles();
            EXPECT_EQ(stored, QString()) << "stored out of balance";
            ASSERT_TRUE(windowOpen());
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_TRUE(c.taken(w().entry()));
            EXPECT_EQ(w54.lblTotTax->text(), c.totalTax);
            EXPECT_EQ(w().entryRow().lblDistribution->text(), c.undistributed);
            if (saves(command)) {
                ASSERT_EQ(saidAndShown.size(), 1u) << "Save refused without a word";
                const auto& [said, shownThen] = saidAndShown.front();
                EXPECT_EQ(shownThen, c.undistributed);
                EXPECT_TRUE(said.contains(shownThen + QStringLiteral(" is still undistributed"))) << said.toStdString();
            }
            expectStoredReceiptsConsistent(*site, k.company);
            return;
        }
        case Outcome::Taken: break;
        }
        if (c.setUp == SetUp::Saved) {
            // Printed, or a new entry started, after the box was taken.
            EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
            EXPECT_EQ(stored, QString());
            ASSERT_TRUE(windowOpen());
            if (prints(command)) {
                ASSERT_EQ(printers.jobs.size(), 1u);
                if (c.taken) {
                    EXPECT_TRUE(c.taken(w().entry()));
                    EXPECT_TRUE(printers.jobs[0].texts.contains(batch + QStringLiteral(" / ") + typed))
                        << printers.jobs[0].texts.join(QStringLiteral(" | ")).left(400).toStdString();
                }
            } else {
                EXPECT_TRUE(w().currentEntryIsNew());
            }
            if (!c.field.isEmpty()) {
                EXPECT_TRUE(c.stored(storedBatchDescription(batch))) << storedBatchDescription(batch).toStdString();
            } else {
                EXPECT_EQ(storedBatchDescription(batch), batchDescription);
            }
            return;
        }
        if (!saves(command)) {
            // Asked whether to give up the entry and kept, or the documents listed: the entry
            // holds what the box shows.
            EXPECT_EQ(stored, QString()) << shownBoxes();
            ASSERT_TRUE(windowOpen());
            EXPECT_TRUE(w().currentEntryIsNew());
            EXPECT_TRUE(c.taken(w().entry()));
            EXPECT_EQ(c.box(w())->text().trimmed(), typed);
            if (command == Command::Go) {
                EXPECT_FALSE(w().ctl().documents().empty());
                EXPECT_EQ(takeBoxTitles(), QStringList()) << shownBoxes();
            }
            return;
        }
        ASSERT_FALSE(stored.isEmpty()) << shownBoxes();
        const QString value = storedEntry(batch, stored, {c.field}).value(0);
        EXPECT_TRUE(c.stored(value)) << c.field.toStdString() << " stored as " << value.toStdString();
        expectStoredReceiptsConsistent(*site, k.company);
        close();
    }

    void SetUp() override
    {
        EntryWindowsTest::SetUp();
        printers.printers = {{QStringLiteral("Office"), QStringLiteral("HP LaserJet"), QStringLiteral("CUPS:Office")}};
        printers.defaultName = QStringLiteral("Office");
        report::setPrinterProvider(&printers);
    }
    void TearDown() override
    {
        EntryWindowsTest::TearDown();
        report::setPrinterProvider(nullptr);
    }

    report::FakePrinters printers;
};

TEST_F(EditedBoxCommandsTest, EveryCommandTakesTheFocusedBoxFirst)
{
    for (const BoxCase& c : boxCases())
        for (const WindowKind* k : {&window54(), &windowOlder(), &window55()}) {
            const bool has = k == &window54() ? c.in54 : k == &windowOlder() ? c.inOlder : c.in55;
            if (!has) continue;
            for (const Command command : kCommands) {
                if (!commandOn(c, command)) continue;
                runCase(*k, c, command);
                close();
            }
        }
}

}  // namespace vq::test

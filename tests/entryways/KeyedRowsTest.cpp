// The ways into a keyed document row (Select Mode off) against the commands that follow, in the
// 5.4 window (SAMINC) and the 5.5 window (SAMLTD), by keys and clicks on the shown window, with the
// stored rows read back and the invariants run. A number the row refuses stays the clerk's pending
// edit: every command meets it first with the same box, the second one too, and nothing is stored
// until it is corrected. Another document typed, pasted or picked over a keyed row takes the row's
// amount; the finder's pick is the document and scheduled payment picked; an emptied cell asks
// whether the document leaves the receipt. What is stored is what the screen showed.

#include "entryways/KeyedDocuments.h"

#include "finder/program/ProgramFinderDialog.h"
#include "platform/controls/EditBox.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <map>
#include <optional>

namespace vq::test {

namespace {

namespace k = keys;

// Three open invoices of one payment each, of one customer, each with at least 20.00 left, none
// applied by an unposted entry.
struct ThreeInvoices {
    QString customer;
    QStringList numbers;
};

class KeyedRowsTest : public KeyedDocumentsTest {
protected:
    // The open invoices of one payment each with at least 20.00 left, none applied by an unposted
    // entry, by customer: what threeInvoices takes from. Read once, it stays true while the
    // invoices taken from it are not offered again.
    std::map<QString, QStringList> invoicePool() const
    {
        std::map<QString, QStringList> byCustomer;
        for (const QString& row : openInvoices()) {
            const QStringList f = row.split(QLatin1Char('|'));
            if (*Decimal::parse(f[3]) < Decimal(20) || payments(f[0], f[1]).size() != 1) continue;
            byCustomer[f[0]] << f[1];
        }
        return byCustomer;
    }
    static ThreeInvoices takeThreeInvoices(std::map<QString, QStringList>& pool)
    {
        for (auto& [customer, numbers] : pool) {
            if (numbers.size() < 3) continue;
            ThreeInvoices taken{customer, numbers.mid(0, 3)};
            numbers.remove(0, 3);
            return taken;
        }
        return {};
    }
    ThreeInvoices threeInvoices() const
    {
        auto pool = invoicePool();
        return takeThreeInvoices(pool);
    }
    // Row 1 keyed with `first` and 10.00 paid, row 2 with `second` and 5.00, of a receipt of 15.00.
    void keyTwoRows(const QString& customer, const QString& first, const QString& second)
    {
        keyReceipt(customer, QStringLiteral("15.00"));
        retypeCell(1, kNumber, first);
        retypeCell(1, kApplied, QStringLiteral("10"));
        retypeCell(2, kNumber, second);
        retypeCell(2, kApplied, QStringLiteral("5"));
        ASSERT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_TRUE(w().commands().twbSave->isEnabled()) << statusLine().toStdString();
    }
    // The next document finder picks the row of `number` and scheduled payment `payment` by a
    // double-click.
    static void finderPicksPayment(const QString& number, const QString& payment)
    {
        ui::queueModalScript([number, payment](QWidget& window) {
            auto& d = static_cast<finder::ProgramFinderDialog&>(window);
            for (int r = 1; r < d.grid().Rows(); ++r) {
                if (d.grid().TextMatrix(r, 0).trimmed() != number || d.grid().TextMatrix(r, 1).trimmed() != payment)
                    continue;
                d.grid().clickCell(r, 0);
                QTest::mouseClick(d.twbSelect, Qt::LeftButton);
                return;
            }
            ADD_FAILURE() << "the finder lists no " << number.toStdString() << " payment " << payment.toStdString();
            QTest::mouseClick(d.twbCancel, Qt::LeftButton);
        });
    }
    // The row of the listing (Select Mode) that shows document `number`, or 0.
    int listedRow(const QString& number)
    {
        for (int row = 1; row < grid().grid().Rows(); ++row)
            if (cell(row, 2) == number) return row;
        return 0;
    }
    // Go: its button where the mode shows it, else the grid's menu item Invoice Search (opened
    // by Shift+F10).
    void giveGo()
    {
        if (w54().twbGo->isVisible()) {
            k::click(w54().twbGo);
            return;
        }
        k::press(Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = w().menus().mnuPopup;
        ASSERT_TRUE(menu->isVisible());
        ASSERT_TRUE(w().menus().mnuPopupSearch->isEnabled());
        k::click(menu, menu->actionGeometry(w().menus().mnuPopupSearch).center());
    }
    void expectSavedAs(const QStringList& expected)
    {
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes() << statusLine().toStdString();
        QStringList sorted = expected;
        sorted.sort();
        EXPECT_EQ(storedLines(), sorted);
        expectStoredReceiptsConsistent(*site, kind->company);
    }
};

// The commands a clerk gives with a refused number still in its cell.
enum class Command { CtrlS, AltS, SaveClicked, FileSave, Down, Tab, ShiftTab, ClickOtherCell, F7, Go, EntryArrow, Exit, CloseBox };

const std::pair<Command, const char*> kCommands[] = {
    {Command::CtrlS, "Ctrl+S"},
    {Command::AltS, "Alt+S"},
    {Command::SaveClicked, "Save clicked"},
    {Command::FileSave, "File > Save"},
    {Command::Down, "Down"},
    {Command::Tab, "Tab"},
    {Command::ShiftTab, "Shift+Tab"},
    {Command::ClickOtherCell, "a click on another cell"},
    {Command::F7, "F7"},
    {Command::Go, "Go"},
    {Command::EntryArrow, "the entry's First arrow"},
    {Command::Exit, "Exit clicked"},
    {Command::CloseBox, "the close box"},
};

}  // namespace

// A number the row refuses (a document number of no open document, a payment number the document
// has not) when a command takes the cell is held as the cell's pending edit: the command, and a
// second command after the box, meets the same box first; nothing is stored, the window stays,
// the editor keeps the number typed. Left for another cell instead (Tab, Down, a click, a click
// on a button that takes the focus), the box tells why and the row shows what it holds again. Corrected, the
// receipt is saved as the rows show it.
TEST_F(KeyedRowsTest, ARefusedNumberStopsEveryCommandUntilCorrected)
{
    struct Way {
        const char* name;
        int col;
        const char* typed;
        const char* box;  // what the box says (the document's number follows "%1")
    };
    const Way ways[] = {
        {"a document number of no open document", kNumber, "IN99999", "IN99999 is not an open document of customer"},
        {"a payment number the document has not", kPayment, "9", "Document %1 has no open payment 9."},
    };
    for (const WindowKind* wk : {&window54(), &window55()}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(wk->name) + ": " + way.name);
            open(*wk);
            const QString batch = w().entry().batchNumber;
            const ThreeInvoices docs = threeInvoices();
            ASSERT_EQ(docs.numbers.size(), 3) << "a customer with three open invoices";
            keyTwoRows(docs.customer, docs.numbers[0], docs.numbers[1]);
            const QStringList before = storedEntries(batch);
            const QString typed = QString::fromLatin1(way.typed);
            QString box = QString::fromLatin1(way.box);
            if (box.contains(QLatin1String("%1"))) box = box.arg(docs.numbers[0]);
            const QString held = way.col == kNumber ? docs.numbers[0] : QStringLiteral("1");

            for (const auto& [command, name] : kCommands) {
                SCOPED_TRACE(name);
                clickCell(1, way.col);
                k::press(Qt::Key_A, Qt::ControlModifier);
                k::type(typed);
                switch (command) {
                case Command::CtrlS: k::press(Qt::Key_S, Qt::ControlModifier); break;
                case Command::AltS:
                    k::press(Qt::Key_S, Qt::AltModifier);
                    // The mnemonic clicks Save a moment later.
                    for (int i = 0; i < 100 && w().commands().twbSave->isDown(); ++i) QTest::qWait(10);
                    break;
                case Command::SaveClicked: clickSave(); break;
                case Command::FileSave: chooseMenuItem(w().menus().mnuFile, w().menus().mnuFileSave); break;
                case Command::Down: k::press(Qt::Key_Down); break;
                case Command::Tab: k::press(Qt::Key_Tab); break;
                case Command::ShiftTab: k::press(Qt::Key_Tab, Qt::ShiftModifier); break;
                case Command::ClickOtherCell: clickCell(2, kApplied); break;
                case Command::F7: k::press(Qt::Key_F7); break;
                case Command::Go: giveGo(); break;
                case Command::EntryArrow:
                    ASSERT_TRUE(w().entryRow().twbEnMove[0]->isEnabled());
                    k::click(w().entryRow().twbEnMove[0]);
                    break;
                case Command::Exit: k::click(w().commands().twbExit); break;
                case Command::CloseBox: w().close(); break;
                }
                k::settle();
                ASSERT_TRUE(windowOpen());
                // The box tells why the number was not taken, and either the row shows what it
                // holds again (the cell was left: for another cell, or by a click that gave a
                // button the focus, which then clicks nothing) or the number stays the cell's
                // pending edit, which the next command meets first. A command given by keys, or
                // the close box, leaves the focus where it is: the edit stays pending.
                const bool byKeys = command == Command::CtrlS || command == Command::AltS || command == Command::FileSave ||
                                    command == Command::F7 || command == Command::Go || command == Command::CloseBox;
                const bool leaves = command == Command::Down || command == Command::Tab || command == Command::ShiftTab ||
                                    command == Command::ClickOtherCell;
                if (byKeys) {
                    EXPECT_TRUE(w54().cellEditPending());
                }
                if (leaves) {
                    EXPECT_FALSE(w54().cellEditPending());
                }
                if (!w54().cellEditPending()) {
                    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                    EXPECT_TRUE(messageBoxes().shown.front().text.contains(box)) << shownBoxes();
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
                    EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
                    EXPECT_EQ(cell(1, way.col), held);
                    EXPECT_NE(w().docs().kqeFloat->text(), typed);
                    continue;
                }
                // A command: the same box each time, and no question before it.
                for (int press = 1; press <= 2; ++press) {
                    SCOPED_TRACE(press == 1 ? "the command" : "Ctrl+S after the box");
                    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                    EXPECT_TRUE(messageBoxes().shown.front().text.contains(box)) << shownBoxes();
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
                    EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
                    EXPECT_TRUE(w().currentEntryIsNew());
                    // The editor stays on the cell with the number typed, selected.
                    EXPECT_EQ(k::focusedName(), "kqeFloat");
                    EXPECT_EQ(grid().grid().Row(), 1);
                    EXPECT_EQ(grid().grid().Col(), way.col);
                    EXPECT_EQ(w().docs().kqeFloat->text(), typed);
                    EXPECT_EQ(w().docs().kqeFloat->selectedText(), typed);
                    ASSERT_TRUE(w().entry().applicationAt(1));
                    EXPECT_EQ(w().entry().applicationAt(1)->DocumentNumber.trimmed(), docs.numbers[0]);
                    if (press == 1) k::press(Qt::Key_S, Qt::ControlModifier);
                }
            }
            // Corrected, the receipt is saved as the rows show it.
            clickCell(1, way.col);
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::type(typed);
            k::press(Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
            ASSERT_TRUE(w54().cellEditPending());
            k::type(held);
            k::press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            expectSavedAs({docs.numbers[0] + QStringLiteral("|1|10.00"), docs.numbers[1] + QStringLiteral("|1|5.00")});
            close();
        }
    }
}

// A row reached another way than by its number typed over it: another document over a keyed row
// (typed, pasted, or picked in the finder with a later scheduled payment), the row's number
// emptied, a listed document applied by a double-click on its Apply cell, or Select Mode ticked
// on a keyed entry (its rows taken back) and two listed documents applied, the payment of one typed
// over with nothing;
// then, from the cell, Ctrl+S, Alt+S, a click on Save, File > Save by keys, Go (its question
// answered No, and Ctrl+S after it), the entry's arrow (kept, and Ctrl+S after it), F7 (the
// receipt given up), the close box or Exit clicked (saved). Every command takes the cell first:
// the receipt is stored as the rows showed it at the command, or nothing of it when given up, and
// each question (Go's, the arrow's, F7's, Exit's and the close box's) is asked over what the rows
// show.
TEST_F(KeyedRowsTest, AReplacedOrEmptiedDocumentIsStoredAsTheRowsShowIt)
{
    enum class Way { Typed, Pasted, FinderLaterPayment, EmptiedTakenOut, EmptiedKept, DoubleClicked, SelectModeOn };
    enum class Then { CtrlS, AltS, SaveClicked, FileSave, Go, EntryArrow, F7, CloseBox, Exit };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"another open document typed", Way::Typed},
        {"another open document pasted", Way::Pasted},
        {"the finder's pick of a later payment", Way::FinderLaterPayment},
        {"emptied, taken out of the receipt", Way::EmptiedTakenOut},
        {"emptied, kept", Way::EmptiedKept},
        {"a listed document double-clicked", Way::DoubleClicked},
        {"Select Mode ticked, a listed document's payment typed over with nothing", Way::SelectModeOn},
    };
    // Each way is keyed in a new entry before each command, on one window (a fresh site) until a
    // command closes it. The arrow asks whether to give the receipt up (No keeps it, and Ctrl+S
    // saves it after); F7 (the next batch) asks the same, answered Yes: nothing is stored; Exit
    // and the close box ask whether to save it, answered Yes: it is stored and the window closes.
    const std::pair<Then, const char*> commands[] = {
        {Then::CtrlS, ", Ctrl+S"},
        {Then::AltS, ", Alt+S"},
        {Then::SaveClicked, ", Save clicked"},
        {Then::FileSave, ", File > Save by keys"},
        {Then::Go, ", Go"},
        {Then::EntryArrow, ", the entry's First arrow (kept)"},
        {Then::F7, ", F7 (given up)"},
        {Then::CloseBox, ", the close box (saved)"},
        {Then::Exit, ", Exit clicked (saved)"},
    };
    const auto give = [this](Then then) {
        switch (then) {
        case Then::CtrlS: k::press(Qt::Key_S, Qt::ControlModifier); break;
        case Then::AltS:
            k::press(Qt::Key_S, Qt::AltModifier);
            // The mnemonic clicks Save a moment later.
            for (int i = 0; i < 100 && windowOpen() && w().commands().twbSave->isDown(); ++i) QTest::qWait(10);
            break;
        case Then::SaveClicked: clickSave(); break;
        case Then::FileSave: {
            k::press(Qt::Key_F, Qt::AltModifier);
            QMenu* menu = w().menus().mnuFile;
            ASSERT_TRUE(menu->isVisible());
            // The open menu takes the keys.
            for (int i = 0; i < 10 && menu->activeAction() != w().menus().mnuFileSave; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            ASSERT_EQ(menu->activeAction(), w().menus().mnuFileSave);
            QTest::keyClick(menu, Qt::Key_Return);
            break;
        }
        case Then::Go: giveGo(); break;
        case Then::EntryArrow:
            ASSERT_TRUE(w().entryRow().twbEnMove[0]->isEnabled());
            k::click(w().entryRow().twbEnMove[0]);
            break;
        case Then::F7: k::press(Qt::Key_F7); break;
        case Then::CloseBox: w().close(); break;
        case Then::Exit: k::click(w().commands().twbExit); break;
        }
        k::settle();
    };
    // What the entry holds, as the stored rows read: "document|payment number|payment", sorted.
    const auto held = [this] {
        QStringList lines;
        for (const core::ApplyAmountRecord& a : w().entry().applications)
            if (!a.Payment.isZero())
                lines << a.DocumentNumber.trimmed() + QLatin1Char('|') + QString::number(a.PaymentNumber.value_or(1)) +
                             QLatin1Char('|') + a.Payment.toFixed(2);
        lines.sort();
        return lines;
    };
    std::optional<std::map<QString, QStringList>> pool;  // of the window's site
    for (const WindowKind* wk : {&window54(), &window55()}) {
        for (const Case& c : cases) {
            for (const auto& [then, thenName] : commands) {
                SCOPED_TRACE(std::string(wk->name) + ": " + c.name + thenName);
                // Each way's receipts follow one another on one window: a receipt keyed by
                // number follows one saved in Select Mode too.
                if (!windowOpen()) {
                    open(*wk);
                    pool.reset();
                }
                const auto nextThreeInvoices = [&] {
                    if (!pool) pool = invoicePool();
                    return takeThreeInvoices(*pool);
                };
                QStringList expected;
                if (c.way == Way::FinderLaterPayment) {
                    const QStringList found = instalments().split(QLatin1Char('|'));
                    ASSERT_EQ(found.size(), 2) << "a document of three payments";
                    const QString number = found[1];
                    keyReceipt(found[0], QStringLiteral("10.00"));
                    retypeCell(1, kNumber, number);
                    retypeCell(1, kApplied, QStringLiteral("10"));
                    ASSERT_EQ(cell(1, kPayment), QStringLiteral("1"));
                    clickCell(1, kNumber);
                    installServerLibraries();  // the lookup library's finders
                    finderPicksPayment(number, QStringLiteral("3"));
                    k::click(w().docs().picFloat);
                    k::showActive(w());  // the window active again once the finder is gone
                    EXPECT_EQ(messageBoxes().shown.size(), 0u) << shownBoxes();
                    takeBoxTitles();
                    // The row shows the payment picked with the amount keyed for it; the editor
                    // stays on the row.
                    EXPECT_EQ(cell(1, kNumber), number);
                    EXPECT_EQ(cell(1, kPayment), QStringLiteral("3"));
                    EXPECT_EQ(cell(1, kApplied), QStringLiteral("10.00"));
                    EXPECT_EQ(grid().grid().Row(), 1);
                    EXPECT_EQ(k::focusedName(), "kqeFloat");
                    expected << number + QStringLiteral("|3|10.00");
                } else if (c.way == Way::DoubleClicked) {
                    const ThreeInvoices docs = nextThreeInvoices();
                    ASSERT_EQ(docs.numbers.size(), 3) << "a customer with three open invoices";
                    startNewEntry();
                    chooseType(entryparts::EntryWindow::Receipt);
                    typeCustomer(docs.customer);
                    typeAmount(QStringLiteral("15.00"));
                    ASSERT_TRUE(w54().chkMode->isChecked());
                    if (w54().chkApply->isChecked()) k::click(w54().chkApply);
                    k::click(w54().twbGo);
                    const int row = listedRow(docs.numbers[0]);
                    ASSERT_GT(row, 0);
                    doubleClickCell(row, 0);
                    ASSERT_TRUE(w().entry().applicationAt(row));
                    EXPECT_EQ(cell(row, kApplied), QStringLiteral("15.00"));
                    expected << docs.numbers[0] + QStringLiteral("|1|15.00");
                } else {
                    const ThreeInvoices docs = nextThreeInvoices();
                    ASSERT_EQ(docs.numbers.size(), 3) << "a customer with three open invoices";
                    keyTwoRows(docs.customer, docs.numbers[0], docs.numbers[1]);
                    if (c.way == Way::SelectModeOn) {
                        clickCell(1, kApplied);
                        messageBoxes().answerNext(ui::Answer::Yes);
                        k::click(w54().chkMode);
                        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Documents Applied")}) << shownBoxes();
                        ASSERT_TRUE(w54().chkMode->isChecked());
                        ASSERT_EQ(w().entry().applicationCount(), 0);
                        if (w54().chkApply->isChecked()) k::click(w54().chkApply);
                        k::click(w54().twbGo);
                        // One document applied with 10.00 of the receipt, another with the
                        // rest; the second one's payment typed over with nothing stays in the
                        // cell's editor for the command, which takes it out of the receipt.
                        const int kept = listedRow(docs.numbers[2]), nothingPaid = listedRow(docs.numbers[0]);
                        ASSERT_GT(kept, 0);
                        ASSERT_GT(nothingPaid, 0);
                        doubleClickCell(kept, 0);
                        retypeCell(kept, kApplied, QStringLiteral("10"));
                        doubleClickCell(nothingPaid, 0);
                        ASSERT_EQ(w().entry().applicationCount(), 2);
                        EXPECT_EQ(cell(nothingPaid, kApplied), QStringLiteral("5.00"));
                        clickCell(nothingPaid, kApplied);
                        k::press(Qt::Key_A, Qt::ControlModifier);
                        k::type(QStringLiteral("0"));
                        ASSERT_EQ(k::focusedName(), "kqeFloat");
                        expected << docs.numbers[2] + QStringLiteral("|1|10.00");
                    } else {
                        clickCell(1, kNumber);
                        switch (c.way) {
                        case Way::Typed: k::type(docs.numbers[2]); break;
                        case Way::Pasted:
                            QApplication::clipboard()->setText(docs.numbers[2]);
                            k::press(Qt::Key_V, Qt::ControlModifier);
                            break;
                        default:
                            messageBoxes().answerNext(c.way == Way::EmptiedTakenOut ? ui::Answer::Yes : ui::Answer::No);
                            k::press(Qt::Key_Backspace);
                            break;
                        }
                        switch (c.way) {
                        case Way::Typed:
                        case Way::Pasted:
                            expected << docs.numbers[2] + QStringLiteral("|1|10.00") << docs.numbers[1] + QStringLiteral("|1|5.00");
                            break;
                        case Way::EmptiedTakenOut: expected << docs.numbers[1] + QStringLiteral("|1|5.00"); break;
                        default:
                            expected << docs.numbers[0] + QStringLiteral("|1|10.00") << docs.numbers[1] + QStringLiteral("|1|5.00");
                            break;
                        }
                    }
                }
                const bool emptied = c.way == Way::EmptiedTakenOut || c.way == Way::EmptiedKept;
                const QString batch = w().entry().batchNumber;
                const QStringList before = storedEntries(batch);
                // The emptied cell asks first, whatever the command: the command stops at the
                // question, and the same command given again (Ctrl+S after Go) acts on what the
                // rows show after it.
                Then acting = then;
                if (emptied) {
                    give(then);
                    ASSERT_TRUE(windowOpen());
                    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                    EXPECT_TRUE(messageBoxes().shown.front().text.contains(QStringLiteral("out of the receipt")))
                        << shownBoxes();
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Document Emptied")});
                    EXPECT_TRUE(w().currentEntryIsNew());
                    EXPECT_EQ(storedEntries(batch), before) << "nothing is stored";
                    EXPECT_EQ(cell(1, kNumber), expected.front().section(QLatin1Char('|'), 0, 0));
                    if (then == Then::Go) acting = Then::CtrlS;
                }
                // Go over a listing asks before it takes what is applied back: the question
                // counts the documents the rows show applied, the cell being edited taken first.
                const bool goAsks = acting == Then::Go && w54().chkMode->isChecked();
                if (goAsks) messageBoxes().answerNext(ui::Answer::No);
                const bool givesUp = acting == Then::F7, closes = acting == Then::CloseBox || acting == Then::Exit;
                if (acting == Then::EntryArrow) messageBoxes().answerNext(ui::Answer::No);
                if (givesUp || closes) messageBoxes().answerNext(ui::Answer::Yes);
                // What the entry holds when the arrow, F7, Exit or the close box asks: the cell
                // was taken before the question.
                QStringList heldAtQuestion{QStringLiteral("(no question)")};
                messageBoxes().whileShown = [&](const ui::MessageBoxRequest& request) {
                    if (request.title == QStringLiteral("Cancel Current Receipt") ||
                        request.title == QStringLiteral("Warning - Unsaved Entry"))
                        heldAtQuestion = held();
                };
                QStringList sorted = expected;
                sorted.sort();
                const std::size_t exits = exitCalls().size();
                give(acting);
                if (goAsks) {
                    ASSERT_EQ(messageBoxes().shown.size(), 1u) << shownBoxes();
                    EXPECT_TRUE(messageBoxes().shown.front().text.contains(
                        QStringLiteral("applied to %1 document(s)").arg(expected.size())))
                        << shownBoxes();
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Documents Applied")});
                }
                if (closes) {
                    // Saved as the rows showed it, and the window gone.
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Unsaved Entry")});
                    EXPECT_EQ(heldAtQuestion, sorted);
                    EXPECT_TRUE(!windowOpen() || !w().isVisible() || exitCalls().size() > exits) << "the window stays";
                    QString entry;
                    for (const QString& row : storedEntries(batch))
                        if (!before.contains(row)) entry = row.section(QLatin1Char('|'), 0, 0);
                    ASSERT_FALSE(entry.isEmpty()) << "nothing is stored";
                    auto session = site->open(kind->company);
                    QStringList lines = viewRecords(
                        *session, QStringLiteral("AR0044"),
                        xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", batch),
                                                xapi::FilterText::condition("CNTITEM", "=", entry)),
                        {"IDINVC", "CNTPAYM", "AMTPAYM"});
                    lines.sort();
                    EXPECT_EQ(lines, sorted);
                    expectStoredReceiptsConsistent(*site, kind->company);
                    close();
                    continue;
                }
                ASSERT_TRUE(windowOpen());
                if (givesUp) {
                    // Given up: nothing stored of it.
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
                    EXPECT_EQ(heldAtQuestion, sorted);
                    EXPECT_EQ(storedEntries(batch), before) << "the receipt given up is stored";
                    expectStoredReceiptsConsistent(*site, kind->company);
                    continue;
                }
                if (acting == Then::EntryArrow) {
                    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
                    EXPECT_EQ(heldAtQuestion, sorted);
                }
                // Go saves nothing, nor does the arrow answered No: Ctrl+S after it does.
                if (acting == Then::Go || acting == Then::EntryArrow) {
                    EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
                    EXPECT_TRUE(w().currentEntryIsNew());
                    EXPECT_EQ(storedEntries(batch), before) << "stored by " << thenName;
                    k::press(Qt::Key_S, Qt::ControlModifier);
                }
                EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
                expectSavedAs(expected);
            }
        }
    }
}

// Select Mode ticked on a keyed entry, the question answered No: the mode and the rows stay as
// they were, and are stored so.
TEST_F(KeyedRowsTest, SelectModeKeptAnsweredNoLeavesTheRowsAsTheyWere)
{
    for (const WindowKind* wk : {&window54(), &window55()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const ThreeInvoices docs = threeInvoices();
        ASSERT_EQ(docs.numbers.size(), 3) << "a customer with three open invoices";
        keyTwoRows(docs.customer, docs.numbers[0], docs.numbers[1]);
        QStringList shown;
        for (int col = 0; col < grid().grid().Cols(); ++col) shown << cell(1, col);
        clickCell(1, kApplied);
        messageBoxes().answerNext(ui::Answer::No);
        k::click(w54().chkMode);
        EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Documents Applied")}) << shownBoxes();
        EXPECT_FALSE(w54().chkMode->isChecked());
        QStringList after;
        for (int col = 0; col < grid().grid().Cols(); ++col) after << cell(1, col);
        EXPECT_EQ(after, shown);
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        expectSavedAs({docs.numbers[0] + QStringLiteral("|1|10.00"), docs.numbers[1] + QStringLiteral("|1|5.00")});
        close();
    }
}

// A click into a keyed cell selects what it holds: what is typed next replaces it.
TEST_F(KeyedRowsTest, AClickIntoAKeyedCellSelectsWhatItHolds)
{
    for (const WindowKind* wk : {&window54(), &window55()}) {
        SCOPED_TRACE(wk->name);
        open(*wk);
        const ThreeInvoices docs = threeInvoices();
        ASSERT_EQ(docs.numbers.size(), 3) << "a customer with three open invoices";
        keyTwoRows(docs.customer, docs.numbers[0], docs.numbers[1]);
        clickCell(1, kApplied);
        EXPECT_EQ(w().docs().kqeFloat->selectedText(), QStringLiteral("10.00"));
        k::type(QStringLiteral("7"));
        clickCell(1, kNumber);
        EXPECT_EQ(w().docs().kqeFloat->selectedText(), docs.numbers[0]);
        k::type(docs.numbers[2]);
        k::press(Qt::Key_Tab);
        EXPECT_EQ(cell(1, kNumber), docs.numbers[2]);
        EXPECT_EQ(cell(1, kApplied), QStringLiteral("7.00"));
        typeAmount(QStringLiteral("12.00"));
        clickSave();
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        expectSavedAs({docs.numbers[2] + QStringLiteral("|1|7.00"), docs.numbers[1] + QStringLiteral("|1|5.00")});
        close();
    }
}

}  // namespace vq::test


// A new batch by keys alone, in both windows: Ctrl+B leaves the focus in the first box of the
// batch's first receipt, Tab leaves the Entry Number box, the menu keys work from there, and the
// clerk keys and saves receipts of every type into the new batch without touching the mouse:
// the documents listed by Go and applied by Enter, a prepayment's document typed, a misc.
// receipt's distribution line keyed cell by cell. The stored rows are read back.

#include "entryways/OtherClerk.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/FlexGrid.h"
#include "support/StoredReceiptChecks.h"
#include "support/TabWalk.h"
#include "support/ViewRecords.h"

namespace vq::test {

class NewBatchByKeysTest : public BatchHeaderTest {
protected:
    using EntryWindow = entryparts::EntryWindow;
    QString cell(int row, int col) { return grid().grid().TextMatrix(row, col).trimmed(); }
    QString stopName() { return keys::stopName(grid()); }
    // Tab, Tab, Shift+Tab, Shift+Tab from the editor over an amount cell holding what the clerk
    // typed: on to the next cell that takes input, out of the grid to `outTo`, and back the same
    // way to the amount cell, its amount taken as leaving the cell takes it.
    void tabOutAndBack(int amountColumn, const QString& next, const QString& outTo, const QString& amount)
    {
        const int row = grid().grid().Row();
        const QString amountStop = QStringLiteral("kqeFloat %1,%2").arg(row).arg(amountColumn);
        ASSERT_EQ(stopName(), amountStop);
        const QStringList expected = {next, outTo};
        EXPECT_EQ(keys::walkStops(grid(), expected), expected);
        EXPECT_EQ(cell(row, amountColumn), amount) << "the typed amount is taken as the cell is left";
        const QStringList back = {next, amountStop};
        EXPECT_EQ(keys::walkStops(grid(), back, true), back);
        EXPECT_EQ(w().docs().kqeFloat->text(), amount) << "the editor shows the amount the cell holds";
    }
    // From the amount box left by Tab: Go pressed by Enter, Tab into the listed documents, Down to
    // the first invoice nobody pays yet, Enter applies it; in the 5.4 window Right to its Applied
    // Amount, where 25 is typed over what Enter applied.
    void applyAnInvoiceByKeys()
    {
        ASSERT_TRUE(keys::tabTo(w().docs().twbGo, 12)) << stopName().toStdString();
        keys::press(Qt::Key_Return);
        keys::press(Qt::Key_Tab);
        ASSERT_EQ(stopName(), "msfgVQ 1,0");
        for (int row = 1; row < grid().grid().Rows() - 1; ++row) {
            if (cell(row, 1) == "Invoice" && cell(row, 0).isEmpty()) break;
            keys::press(Qt::Key_Down);
        }
        ASSERT_EQ(cell(grid().grid().Row(), 1), "Invoice");
        keys::press(Qt::Key_Return);
        ASSERT_EQ(cell(grid().grid().Row(), 0), "Yes") << "Enter applies the document";
        if (!kind->is54) return;
        const int applied = 5;
        while (grid().grid().Col() < applied) keys::press(Qt::Key_Right);
        keys::type(QStringLiteral("25"));
        tabOutAndBack(applied, QStringLiteral("kqeFloat %1,7").arg(grid().grid().Row()), QStringLiteral("twbSave"),
                      QStringLiteral("25.00"));
    }
    // From the amount box left by Tab: to the Apply To box, the customer's first listed document
    // typed there, the box left by Tab. Answers the document.
    QString applyToByKeys()
    {
        auto* w54 = dynamic_cast<entry54::frmVQ54*>(&w());
        QWidget* applyTo = w54 ? static_cast<QWidget*>(w54->kqeTaxGroup) : w().findChild<QWidget*>(QStringLiteral("txtPrePay"));
        EXPECT_TRUE(keys::tabTo(applyTo, 12)) << stopName().toStdString();
        EXPECT_FALSE(w().ctl().documents().empty());
        if (w().ctl().documents().empty()) return {};
        const QString document = w().ctl().documents().begin()->DocumentNumber.trimmed();
        keys::type(document);
        keys::press(Qt::Key_Tab);
        return document;
    }
    // From the amount box left by Tab: into the first distribution line, SERV typed as its code,
    // Tab on to its amount, `amount` typed there.
    void distributeByKeys(const QString& amount)
    {
        const int code = kind->is54 ? 1 : 0, lineAmount = kind->is54 ? 5 : 2;
        ASSERT_TRUE(keys::tabTo(w().docs().kqeFloat, 12)) << stopName().toStdString();
        ASSERT_EQ(stopName(), QStringLiteral("kqeFloat 1,%1").arg(code));
        keys::type(QStringLiteral("SERV"));
        while (grid().grid().Col() < lineAmount && stopName().startsWith(QLatin1String("kqeFloat"))) keys::press(Qt::Key_Tab);
        keys::type(amount);
        // Past the amount, the 5.4 window's line has one cell that takes input, the older window's two.
        const QString outTo = kind->is54 ? QStringLiteral("twbSave") : QStringLiteral("kqeFloat 1,%1").arg(lineAmount + 2);
        tabOutAndBack(lineAmount, QStringLiteral("kqeFloat 1,%1").arg(lineAmount + 1), outTo, amount + QStringLiteral(".00"));
    }
    QStringList storedLines(const QString& batch)
    {
        auto s = site->open(kind->company);
        return viewRecords(*s, QStringLiteral("AR0043"),
                           xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", batch),
                                                   xapi::FilterText::condition("CNTITEM", "=", QStringLiteral("1"))),
                           {"IDDISTCODE", "AMTDIST"});
    }
};

TEST_F(NewBatchByKeysTest, FromCtrlBToSavedReceiptsByKeysAlone)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        const QString before = w().entry().batchNumber;
        keys::click(w().entryRow().txtEntry);

        keys::press(Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        const QString batch = w().entry().batchNumber;
        ASSERT_NE(batch, before) << "a new batch";
        EXPECT_EQ(keys::focused(), w().entryRow().txtEntDesc) << keys::focusedName().toStdString();

        // Back to the Entry Number box and out of it again by Tab.
        for (int i = 0; i < 6 && QApplication::focusWidget() != w().entryRow().txtEntry; ++i)
            keys::press(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(keys::focused(), w().entryRow().txtEntry) << keys::focusedName().toStdString();
        keys::press(Qt::Key_Tab);
        EXPECT_NE(keys::focused(), w().entryRow().txtEntry) << "Tab leaves the Entry Number box";
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();

        // The type's key works from the Entry Number box too; the receipt is keyed and saved.
        keys::press(Qt::Key_Tab, Qt::ShiftModifier);
        keys::press(Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(w().transType(), entryparts::EntryWindow::UnappliedCash);
        ASSERT_TRUE(keys::tabTo(w().entryRow().txtEntDesc, 10));
        keys::type(QStringLiteral("By keys"));
        ASSERT_TRUE(keys::tabTo(w().entryRow().txtCustomer, 20)) << keys::focusedName().toStdString();
        keys::type(k->customer);
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(keys::focused(), w().entryRow().kqeAmount) << keys::focusedName().toStdString();
        keys::type(QStringLiteral("45"));
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        ASSERT_EQ(storedEntries(batch).size(), 1);
        EXPECT_EQ(storedEntry(batch, QStringLiteral("1"), {"IDCUST", "AMTRMIT", "RMITTYPE"}),
                  (QStringList{k->customer, QStringLiteral("45.00"), QStringLiteral("3")}));

        // The next receipt by Ctrl+E, the same way.
        keys::press(Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(w().currentEntryIsNew());
        EXPECT_EQ(keys::focused(), w().entryRow().txtEntDesc) << keys::focusedName().toStdString();
        keys::press(Qt::Key_U, Qt::ControlModifier);
        ASSERT_TRUE(keys::tabTo(w().entryRow().txtCustomer, 20)) << keys::focusedName().toStdString();
        keys::type(k->customer);
        keys::press(Qt::Key_Tab);
        keys::type(QStringLiteral("55"));
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
        EXPECT_EQ(storedEntries(batch).size(), 2);
        expectStoredReceiptsConsistent(*site, k->company);
        close();
    }
}

// One walk for each type, from Ctrl+B to the saved receipt, by keys alone: the type's key, the
// description typed, Tab down to the customer and the amount, on to what the type needs, Ctrl+S.
TEST_F(NewBatchByKeysTest, EachTypeFromCtrlBToASavedReceiptByKeysAlone)
{
    struct Walk {
        const char* name;
        Qt::Key typeKey;  // with Ctrl
        int type;
        int storedType;  // RMITTYPE
    };
    const Walk walks[] = {
        {"receipt", Qt::Key_R, EntryWindow::Receipt, 1},
        {"prepayment", Qt::Key_P, EntryWindow::Prepayment, 2},
        {"misc. receipt", Qt::Key_M, EntryWindow::MiscReceipt, 5},
    };
    for (const WindowKind* k : {&window55(), &windowOlder()}) {
        for (const Walk& walk : walks) {
            SCOPED_TRACE(std::string(k->name) + ", " + walk.name);
            open(*k);
            keys::click(w().entryRow().txtEntry);  // the clerk's place as the window shows
            keys::press(Qt::Key_B, Qt::ControlModifier);
            const QString batch = w().entry().batchNumber;
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            ASSERT_EQ(keys::focused(), w().entryRow().txtEntDesc) << stopName().toStdString();
            keys::press(walk.typeKey, Qt::ControlModifier);
            ASSERT_EQ(w().transType(), walk.type);
            keys::type(QStringLiteral("By keys"));
            if (walk.type != EntryWindow::MiscReceipt || k->is54) {
                ASSERT_TRUE(keys::tabTo(w().entryRow().txtCustomer, 12)) << stopName().toStdString();
                keys::type(k->customer);
            }
            ASSERT_TRUE(keys::tabTo(w().entryRow().kqeAmount, 12)) << stopName().toStdString();
            // The misc. receipt's line takes the amount less the tax the 5.5 company charges on it.
            const bool misc = walk.type == EntryWindow::MiscReceipt;
            const QString amount = misc ? QStringLiteral("56") : QStringLiteral("40");
            keys::type(amount);
            QString applyTo;
            if (walk.type == EntryWindow::Receipt) applyAnInvoiceByKeys();
            else if (walk.type == EntryWindow::Prepayment) applyTo = applyToByKeys();
            else distributeByKeys(k->is54 ? QStringLiteral("50") : amount);
            if (HasFatalFailure()) return;
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();
            keys::press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(takeBoxTitles(), QStringList{}) << shownBoxes();

            ASSERT_EQ(storedEntries(batch).size(), 1);
            const QStringList stored = storedEntry(batch, QStringLiteral("1"), {"RMITTYPE", "AMTRMIT", "IDINVCMTCH"});
            EXPECT_EQ(stored.value(0).toInt(), walk.storedType);
            EXPECT_EQ(stored.value(1), amount + QStringLiteral(".00"));
            if (walk.type == EntryWindow::Receipt) {
                const QStringList applied = storedApplications(batch, QStringLiteral("1"));
                ASSERT_EQ(applied.size(), 1);
                if (k->is54) {
                    EXPECT_EQ(applied.front().section(QLatin1Char('|'), 1, 1), "25.00");
                }
            } else if (walk.type == EntryWindow::Prepayment) {
                EXPECT_EQ(stored.value(2).trimmed(), applyTo);
            } else {
                EXPECT_EQ(storedLines(batch), QStringList{k->is54 ? QStringLiteral("SERV|50.00") : QStringLiteral("SERV|56.00")});
            }
            expectStoredReceiptsConsistent(*site, k->company);
            close();
        }
    }
}

}  // namespace vq::test

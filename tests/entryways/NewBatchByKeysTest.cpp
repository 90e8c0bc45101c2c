// A new batch by keys alone, in both windows: Ctrl+B leaves the focus in the first box of the
// batch's first receipt, Tab leaves the Entry Number box, the menu keys work from there, and the
// clerk keys and saves receipts into the new batch without touching the mouse. The stored rows
// are read back.

#include "entryways/OtherClerk.h"

#include "support/StoredReceiptChecks.h"

namespace vq::test {

class NewBatchByKeysTest : public BatchHeaderTest {};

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

}  // namespace vq::test

// Keyboard work between entries in both windows: where the focus goes after Save, New Entry and
// a change of type; leaving an untouched entry number after New Batch; and a saved Misc.
// Receipt shown again with what the ERP stored.

#include "entryways/EntryWindows.h"

#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "support/ClerkGridKeys.h"

#include <QLabel>

namespace vq::test {

class EntryFocusTest : public EntryWindowsTest {};

// After Save the focus is on New Entry, not Exit; New Entry (Ctrl+E) and another type (Ctrl+U)
// put it into the entry's first box.
TEST_F(EntryFocusTest, TheFocusGoesWhereTheNextKeystrokeIsUseful)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        keyHeader();
        ASSERT_GT(applyDocuments(), 0);
        clickSave();
        ASSERT_EQ(w().ctl().state(), receipts::EntryState::Saved) << shownBoxes();
        EXPECT_EQ(keys::focusedName(), "twbEnNew");
        keys::press(Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(w().currentEntryIsNew());
        EXPECT_EQ(keys::focusedName(), "txtEntDesc");
        keys::press(Qt::Key_U, Qt::ControlModifier);
        EXPECT_EQ(w().transType(), entryparts::EntryWindow::UnappliedCash);
        EXPECT_EQ(keys::focusedName(), "txtEntDesc");
        EXPECT_TRUE(takeBoxTitles().isEmpty());
        close();
    }
}

// Right after New Batch (Ctrl+B) the entry number box has the focus; leaving it untouched asks
// nothing.
TEST_F(EntryFocusTest, LeavingTheUntouchedEntryNumberOfANewBatchAsksNothing)
{
    for (const WindowKind* k : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(k->name);
        open(*k);
        keys::click(w().entryRow().txtEntDesc);
        keys::press(Qt::Key_B, Qt::ControlModifier);
        ASSERT_EQ(w().entry().entryNumber, "1");
        keys::click(w().entryRow().txtEntry);
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_Tab);
        EXPECT_EQ(takeBoxTitles(), QStringList{});
        EXPECT_TRUE(w().currentEntryIsNew());
        close();
    }
}

// A saved Misc. Receipt shows the tax group and the total tax it was stored with, when it is
// saved and when the clerk comes back to it.
TEST_F(EntryFocusTest, ASavedMiscReceiptShowsItsStoredTaxGroupAndTotalTax)
{
    open(window54());
    auto& w54 = dynamic_cast<entry54::frmVQ54&>(w());
    const QString batch = w().entry().batchNumber;
    startNewEntry();
    keys::click(w().entryRow().txtEntDesc);
    keys::press(Qt::Key_M, Qt::ControlModifier);
    typeCustomer(QStringLiteral("1105"));  // group CA: its line is taxed
    const QString group = w54.kqeTaxGroup->text();
    ASSERT_FALSE(group.isEmpty());
    typeAmount(QStringLiteral("1000"));
    // One line of 100.00; the receipt's amount made to match the line and its tax.
    keys::clickCell(*w54.msfgVQ, 1, 1);
    keys::type(QStringLiteral("SERV"));
    keys::clickCell(*w54.msfgVQ, 1, 5);
    keys::press(Qt::Key_A, Qt::ControlModifier);
    keys::type(QStringLiteral("100"));
    keys::clickCell(*w54.msfgVQ, 1, 2);
    const QString tax = w54.lblTotTax->text();
    ASSERT_NE(tax, "0.00");
    typeAmount((Decimal(100) + *Decimal::parse(tax)).toFixed(2));
    takeBoxTitles();
    ASSERT_TRUE(w().commands().twbSave->isEnabled()) << w54.lblDistribution->text().toStdString();
    clickSave();
    ASSERT_EQ(takeBoxTitles(), QStringList{});
    const QString entry = w().entry().entryNumber;
    EXPECT_EQ(storedEntry(batch, entry, {"CODETAXGRP", "TXTOTTC"}), QStringList({group, tax}));
    EXPECT_EQ(w54.kqeTaxGroup->text(), group);
    EXPECT_EQ(w54.lblTotTax->text(), tax);
    // Away and back.
    keys::click(w().entryRow().twbEnMove[0]);
    keys::click(w().entryRow().twbEnMove[3]);
    ASSERT_EQ(w().entry().entryNumber, entry);
    EXPECT_EQ(w54.kqeTaxGroup->text(), group);
    EXPECT_EQ(w54.lblTotTax->text(), tax);
}

}  // namespace vq::test

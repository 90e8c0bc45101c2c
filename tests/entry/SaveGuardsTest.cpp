// What the clerk keyed in the older entry window is what the ERP gets: every way out of an entry
// with unsaved work asks first, the type already chosen changes nothing, and Save checks the
// entry date and a miscellaneous receipt's lines itself, committing the line being edited. The
// clerk's keys and clicks go to the shown, active window; the stored rows are read back and
// checked.

#include "EntryFixture.h"

#include "platform/runtime/VbConvert.h"
#include "platform/ui/ProgramExit.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"

#include <QTest>

namespace vq::test {

using entry::frmVQ;

namespace {

class SaveGuardsTest : public EntryWindowTest {
protected:
    void TearDown() override
    {
        if (site) expectStoredReceiptsConsistent(*site, QStringLiteral("OLDLTD"));
        EntryWindowTest::TearDown();
    }
    // An Unapplied Cash entry for customer 1100, 75.50, with Save on, in the demo's empty batch.
    void savableCash()
    {
        signOn(QStringLiteral("OLDLTD"));
        openWindow();
        batch = demoBatch(QStringLiteral("Receipts - new"));
        if (keyed().batchNumber != batch) selectBatch(batch);
        if (!ctl().entry().isNew()) w().twbEnNew_Click();
        w().Select_TransType(frmVQ::UnappliedCash);
        enter(ui().txtCustomer, QStringLiteral("1100"), ui().kqeAmount);
        enter(ui().kqeAmount, QStringLiteral("75.50"), ui().txtReceiptNum);
        ASSERT_TRUE(ui().twbSave->isEnabled());
        takeBoxTitles();
    }
    // The window and the session gone, as after the program ended; the site stays.
    void closeAll()
    {
        delete window.data();
        settle();
        if (core::vqSession) core::vqSession->close();
        core::resetGlobals();
        messageBoxes().clear();
    }
    controls::FlexGridModel& grid() { return ui().msfgVQ->grid(); }
    void typeInCell(const QString& text, Qt::Key key = Qt::Key_Tab)
    {
        ui().kqeFloat->selectAll();
        QTest::keyClicks(ui().kqeFloat, text);
        QTest::keyClick(ui().kqeFloat, key);
        settle();
    }

    QString batch;
};

TEST_F(SaveGuardsTest, EveryWayOutOfASavableEntryAsksFirst)
{
    struct Way {
        const char* name;
        bool endsProgram;
        std::function<void()> take;
    };
    const Way ways[] = {
        {"Exit button", true, [this] { keys::click(ui().twbExit); }},
        // From a list: in a text box Ctrl+X cuts the text.
        {"Ctrl+X", true,
         [this] {
             ui().cboTransType->setFocus();
             keys::press(Qt::Key_X, Qt::ControlModifier);
         }},
        {"title-bar close", true, [this] { w().close(); }},
        {"New Batch", false, [this] { keys::click(ui().twbBaNew); }},
        {"typed batch number", false,
         [this] { enter(ui().txtBatch, demoBatch(QStringLiteral("Receipts - open")), ui().txtBaDesc); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ui::resetProgramEnding();
        savableCash();
        const QString entry = ui().txtEntry->text();
        const std::size_t exits = exitCalls().size();
        messageBoxes().answerNext(ui::Answer::Yes);
        way.take();
        auto stored = storedEntry(batch, entry);
        if (way.endsProgram) {
            // Yes to the save question saved the entry before the program ended.
            EXPECT_EQ(takeBoxTitles().value(0), QStringLiteral("Warning - Unsaved Entry"));
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->get(QStringLiteral("AMTRMIT")).toDecimal().toFixed(2), QStringLiteral("75.50"));
            EXPECT_EQ(exitCalls().size(), exits + 1);
        } else {
            // Yes to the cancel question gave the entry up before the window went on.
            EXPECT_EQ(takeBoxTitles().value(0), QStringLiteral("Cancel Current Receipt"));
            EXPECT_FALSE(stored);
            EXPECT_NE(keyed().batchNumber, batch);
        }
        closeAll();
    }
}

TEST_F(SaveGuardsTest, ChoosingTheTypeAlreadyChosenChangesNothing)
{
    savableCash();
    keys::showActive(w());
    keys::press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1100"));
    EXPECT_EQ(ui().kqeAmount->text(), QStringLiteral("75.50"));
    EXPECT_TRUE(ui().twbSave->isEnabled());
}

TEST_F(SaveGuardsTest, AnEntryDatePickedOutsideEveryFiscalYearIsRefusedAndTheLastGoodOneSaved)
{
    savableCash();
    const QString good = ui().kqeEnDate->text();
    w().mvwVQ_DateClick(QDate(1990, 1, 1));
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Invalid Fiscal Year")});
    EXPECT_EQ(ui().kqeEnDate->text(), good);
    keys::click(ui().twbSave);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    auto header = storedEntry(batch, QStringLiteral("1"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->get(QStringLiteral("DATERMIT")).toDate(), vb::CDate(good));
}

TEST_F(SaveGuardsTest, SaveCommitsTheLineAmountBeingEditedAndRefusesAnUnbalancedEntry)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    batch = demoBatch(QStringLiteral("Receipts - new"));
    selectBatch(batch);
    w().Select_TransType(frmVQ::MiscReceipt);
    enter(ui().txtPayer, QStringLiteral("Walk-in customer"), ui().txtEntDesc);
    enter(ui().kqeAmount, QStringLiteral("300"), ui().txtEntDesc);
    grid().clickCell(1, 0);
    typeInCell(QStringLiteral("SERV"));
    typeInCell(QStringLiteral("200"));
    QTest::keyClick(ui().kqeFloat, Qt::Key_Insert);
    settle();
    typeInCell(QStringLiteral("FREIGH"));
    typeInCell(QStringLiteral("100"));
    ASSERT_EQ(ui().lblDistribution->text(), QStringLiteral("0.00"));
    ASSERT_TRUE(ui().twbSave->isEnabled());
    // The first line's amount retyped, and Save clicked without leaving the cell.
    grid().clickCell(1, 2);
    ui().kqeFloat->selectAll();
    QTest::keyClicks(ui().kqeFloat, QStringLiteral("150"));
    takeBoxTitles();
    keys::click(ui().twbSave);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Invalid Entry")});
    EXPECT_FALSE(storedEntry(batch, QStringLiteral("1")));
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("150.00"));
    EXPECT_EQ(ui().lblDistribution->text(), QStringLiteral("50.00"));
}

}  // namespace

}  // namespace vq::test

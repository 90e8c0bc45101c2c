// What the clerk keyed is what the ERP gets: every way out of an entry with unsaved work asks
// first (the program's end whether to save it, the other ways whether to cancel it), the type already chosen changes nothing, a refused Save keeps the entry as keyed, Save
// checks the entry date and a Misc. Receipt's balance itself, and a number another clerk saved
// meanwhile gives way to the next free one. The clerk's keys and clicks go to the shown, active
// window; the stored rows are read back and checked.

#include "LowerFixture.h"
#include "platform/runtime/Clock.h"
#include "receipts/EntryNumber.h"
#include "support/ClerkKeys.h"
#include "support/StoredReceiptChecks.h"

#include <QCloseEvent>

namespace vq::test {

namespace {

class UnsavedEntryTest : public LowerTest {
protected:
    void TearDown() override
    {
        for (const char* company : {"SAMINC", "SAMLTD"}) expectStoredReceiptsConsistent(*site, company);
        LowerTest::TearDown();
    }
    // An Unapplied Cash entry for customer 1100, 75.50, with Save on, in the active window.
    frmVQ54& savableCash(const QString& company = QStringLiteral("SAMINC"))
    {
        frmVQ54& w = newEntry(company, kUnappliedCash);
        typeCustomer(w, "1100");
        typeAmount(w, "75.50");
        EXPECT_TRUE(w.twbSave->isEnabled());
        keys::showActive(w);
        return w;
    }
    // The stored entries of customer 1100 for 75.50 in `batch`, as "entry|receipt number".
    QStringList storedCash(const QString& company, const QString& batch)
    {
        auto session = site->open(company);
        auto v = session->openView("AR0042", "AR");
        v->browse(xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", batch),
                                          xapi::FilterText::condition("IDCUST", "=", "1100")),
                  true);
        QStringList rows;
        while (v->fetch())
            if (v->get("AMTRMIT").toDecimal().toFixed(2) == "75.50")
                rows << v->get("CNTITEM").toString() + "|" + v->get("IDRMIT").toString().trimmed();
        return rows;
    }
};

TEST_F(UnsavedEntryTest, EveryWayOutOfASavableEntryAsksFirstAndActsOnTheAnswer)
{
    struct Way {
        const char* name;
        bool endsProgram;
        std::function<void(frmVQ54&)> take;
    };
    const Way ways[] = {
        {"Exit button", true, [](frmVQ54& w) { keys::click(w.twbExit); }},
        {"Ctrl+X", true, [](frmVQ54&) { keys::press(Qt::Key_X, Qt::ControlModifier); }},
        {"title-bar close", true, [](frmVQ54& w) { w.close(); }},
        {"New Batch", false, [](frmVQ54& w) { keys::click(w.twbBaNew); }},
        {"typed batch number", false,
         [](frmVQ54& w) {
             keys::click(w.txtBatch);
             keys::press(Qt::Key_Home);
             keys::press(Qt::Key_End, Qt::ShiftModifier);
             keys::type("3");
             keys::press(Qt::Key_Tab);
         }},
        {"batch finder", false,
         [](frmVQ54& w) {
             finderPicks("3");
             keys::click(w.twbBaSearch);
         }},
        // The batch filter menu is no way out: the window keeps its batch and the receipt keyed.
    };
    for (const Way& way : ways) {
        for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
            SCOPED_TRACE(testing::Message() << way.name << (answer == ui::Answer::Yes ? ", Yes" : ", No"));
            ui::resetProgramEnding();
            setBatchInfo("Open", "True");
            // The window comes back on the demo's batch for new receipts (not on one made here).
            setBatchInfo("Batch", "4");
            frmVQ54& w = savableCash();
            const QString batch = keyed().batchNumber;
            const QStringList before = storedCash("SAMINC", batch);
            const std::size_t exits = exitCalls().size();
            w.mnuFileReceipt2V->setChecked(true);
            w.mnuFileReceipt3V->setChecked(false);
            clearBoxes();
            messageBoxes().answerNext(answer);
            way.take(w);
            ASSERT_FALSE(boxes().empty());
            const bool yes = answer == ui::Answer::Yes;
            if (way.endsProgram) {
                // The save question: Yes saves, No gives the receipt up; the program ends.
                EXPECT_EQ(boxes().front().title, "Warning - Unsaved Entry");
                EXPECT_EQ(storedCash("SAMINC", batch).size(), before.size() + (yes ? 1 : 0));
                EXPECT_EQ(exitCalls().size(), exits + 1);
                EXPECT_EQ(batchInfo("Batch"), batch);
                EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ReceiptStyle"), "2panel", "<none>"), "True");
            } else {
                // The cancel question: Yes gives the receipt up and the way goes on, No keeps it;
                // nothing is stored either way.
                EXPECT_EQ(boxes().front().title, "Cancel Current Receipt");
                EXPECT_EQ(storedCash("SAMINC", batch), before);
                if (yes) {
                    EXPECT_FALSE(w.currentEntryIsNew() && w.kqeAmount->text() == "75.50");
                } else {
                    EXPECT_EQ(w.kqeAmount->text(), "75.50");
                    EXPECT_TRUE(w.currentEntryIsNew());
                }
            }
            closeWindow();
        }
    }
}

TEST_F(UnsavedEntryTest, AFailedSaveAskedForOnTheWayOutKeepsTheEntryAndTheWindow)
{
    frmVQ54& w = savableCash();
    // Another program is posting the batch: the save is refused.
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 4 WHERE CNTBTCH = " + keyed().batchNumber);
    messageBoxes().answerNext(ui::Answer::Yes);
    const std::size_t exits = exitCalls().size();
    keys::click(w.twbExit);
    EXPECT_EQ(exitCalls().size(), exits);
    EXPECT_EQ(w.txtCustomer->text(), "1100");
    EXPECT_EQ(w.kqeAmount->text(), "75.50");
    // A batch being posted takes no receipt: Save is off.
    EXPECT_FALSE(w.twbSave->isEnabled());
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 1 WHERE CNTBTCH = " + keyed().batchNumber);
}

TEST_F(UnsavedEntryTest, ChoosingTheTypeAlreadyChosenChangesNothing)
{
    frmVQ54& w = savableCash();
    keys::press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(w.txtCustomer->text(), "1100");
    EXPECT_EQ(w.kqeAmount->text(), "75.50");
    EXPECT_TRUE(w.twbSave->isEnabled());
}

TEST_F(UnsavedEntryTest, AnotherCustomerAfterAutoApplyAsksAndThenStartsAfresh)
{
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::Yes ? "Yes" : "No");
        frmVQ54& w = searchedReceipt("SAMINC", "1120", "1,000.00", true);
        ASSERT_GT(keyed().applicationCount(), 0);
        keys::showActive(w);
        keys::click(w.txtCustomer);
        keys::press(Qt::Key_Home);
        keys::press(Qt::Key_End, Qt::ShiftModifier);
        keys::type("1100");
        messageBoxes().answerNext(answer);
        keys::press(Qt::Key_Tab);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().front().title, "Cancel Current Receipt");
        if (answer == ui::Answer::Yes) {
            // The receipt starts afresh for the new customer.
            EXPECT_EQ(keyed().applicationCount(), 0);
            EXPECT_EQ(w.txtCustomer->text(), "1100");
            EXPECT_EQ(keyed().customer.strCustID, "1100");
            EXPECT_FALSE(w.twbSave->isEnabled());
        } else {
            // The receipt stays with its own customer and documents.
            EXPECT_EQ(w.txtCustomer->text(), "1120");
            EXPECT_EQ(keyed().customer.strCustID, "1120");
            EXPECT_GT(keyed().applicationCount(), 0);
        }
        EXPECT_FALSE(storedHeader("RMITTYPE").toInt());
        closeWindow();
    }
}

TEST_F(UnsavedEntryTest, ARefusedSaveKeepsTheReceiptAsKeyedAndTheNextSavePostsIt)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "1,000.00", false);
    // The clerk applies one document of the list.
    clickCell(w, 2, 0);
    grid(w).doubleClickAt(2, 0);
    const QStringList applied = applications();
    const QString unapplied = w.lblUnapplied->text();
    ASSERT_FALSE(applied.isEmpty());
    keys::showActive(w);
    // Another program is posting the batch: the save is refused.
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 4 WHERE CNTBTCH = " + keyed().batchNumber);
    keys::click(w.twbSave);
    ASSERT_FALSE(boxes().empty());
    EXPECT_FALSE(storedHeader("RMITTYPE").toInt());
    EXPECT_EQ(applications(), applied);
    EXPECT_EQ(w.lblUnapplied->text(), unapplied);
    // A batch being posted takes no receipt: Save is off.
    EXPECT_FALSE(w.twbSave->isEnabled());
    // The receipt number made for the refused save is not kept: the next save makes its own.
    EXPECT_EQ(w.txtReceiptNum->text(), "");
    const QString receiptNumber = receipts::madeReceiptNumber(keyed().batchNumber, keyed().entryNumber, clock::today());
    // The posting did not finish: the batch is open again, and Ctrl+S (Save greyed) reads it so.
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 1 WHERE CNTBTCH = " + keyed().batchNumber);
    clearBoxes();
    keys::click(w.txtEntDesc);
    keys::press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(boxes().empty()) << shownBoxes();
    EXPECT_EQ(storedHeader("IDRMIT").toString().trimmed(), receiptNumber);
    EXPECT_EQ(storedHeader("REMUNAPL").toDecimal().toFixed(2), QString(unapplied).remove(','));
    EXPECT_EQ(storedLines("AR0044", {"IDINVC"}).size(), applied.size());
}

TEST_F(UnsavedEntryTest, SaveRefusesAnEntryDateInNoFiscalYear)
{
    struct Case {
        const char* company;
        const char* how;
    };
    const Case cases[] = {{"SAMINC", "button"}, {"SAMLTD", "button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.company << " " << c.how);
        frmVQ54& w = savableCash(c.company);
        w.kqeEnDate->setText(w.Display_Date(QDate(1990, 1, 1)));
        clearBoxes();
        keys::click(w.twbSave);
        EXPECT_EQ(boxTitles(), QStringList({"Invalid Fiscal Year"}));
        EXPECT_FALSE(storedHeader("RMITTYPE").toInt());
        EXPECT_TRUE(w.currentEntryIsNew());
        closeWindow();
    }
}

TEST_F(UnsavedEntryTest, SaveCommitsTheLineAmountBeingEditedAndRefusesAnUnbalancedEntry)
{
    frmVQ54& w = newEntry("SAMINC", kMisc);
    w.txtPayer->setText("Service counter");
    typeAmount(w, "300.00");
    keyDistributionLines(w, {{"SERV", "200"}, {"FREIGH", "100"}});
    ASSERT_EQ(w.lblDistribution->text(), "0.00");
    keys::showActive(w);
    // The second line's amount retyped, and Save clicked without leaving the cell.
    clickCell(w, 2, 5);
    ASSERT_EQ(keys::focusedName(), "kqeFloat");
    keys::press(Qt::Key_Home);
    keys::press(Qt::Key_End, Qt::ShiftModifier);
    keys::type("50");
    keys::click(w.twbSave);
    EXPECT_EQ(boxTitles(), QStringList({"Warning - Invalid Entry"}));
    EXPECT_FALSE(storedHeader("RMITTYPE").toInt());
    EXPECT_EQ(grid(w).TextMatrix(2, 5), "50.00");
    EXPECT_EQ(w.lblDistribution->text(), "50.00");
}

TEST_F(UnsavedEntryTest, ANumberAnotherClerkSavedMeanwhileGivesWayToTheNextFreeOne)
{
    frmVQ54& w = savableCash();
    const QString batch = keyed().batchNumber;
    const QString taken = keyed().entryNumber;
    // Another clerk saves an entry under the same number first.
    auto other = site->open("SAMINC");
    auto batches = other->openView("AR0041", "AR");
    auto entries = other->openView("AR0042", "AR");
    batches->compose({entries});
    entries->compose({batches});
    batches->putWithoutVerification("CODEPYMTYP", "CA");
    batches->putWithoutVerification("CNTBTCH", batch);
    ASSERT_TRUE(batches->read());
    entries->init();
    entries->put("CNTITEM", taken);
    entries->put("IDCUST", "1200");
    entries->put("AMTRMIT", "10.00");
    entries->insert();
    keys::click(w.twbSave);
    EXPECT_EQ(boxTitles(), QStringList({"Entry Number Changed"}));
    const QString got = QString::number(taken.toInt() + 1);
    EXPECT_EQ(storedCash("SAMINC", batch).value(0).section('|', 0, 0), got);
    EXPECT_EQ(w.txtEntry->text(), got);
    EXPECT_EQ(w.m_Entries.back(), got);
    EXPECT_FALSE(w.currentEntryIsNew());
}

}  // namespace

}  // namespace vq::test

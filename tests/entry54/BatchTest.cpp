// The batch list: which batch the window restores, moves between batches, the batch number box,
// the finder, the list filter, new batches, and the header edits written to the ERP.

#include "Entry54Fixture.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Hourglass.h"

#include <QTest>


namespace vq::test {

namespace {

// The four move buttons' enabled states, first to last ("0011": only Next and Last).
QString moves(const frmVQ54& w)
{
    // One character per move button, in array order. BatchTest relies on that order running First,
    // Previous, Next, Last.
    QString out;
    for (auto* b : w.twbBaMove) out += b->isEnabled() ? '1' : '0';
    return out;
}

}  // namespace

TEST_F(Entry54Test, TheRememberedBatchIsRestoredWhenItIsStillListed)
{
    // Each case stores a remembered batch number and list index in the batch-info settings, then
    // names the batch expected to be current and the move-button pattern.
    struct Case {
        const char* name;
        QString batch, index;
        QString current;
        QString moves;
    };
    // On SAMINC the open list is batches 3 and 4. An empty or zero batch gives batch 3, the first.
    // A listed batch 4 wins whatever index is stored, while an index past the list's end gives
    // batch 3.
    const Case cases[] = {
        {"first start", "", "-1", "3", "0011"},
        // The last batch: Next and Last stay on, to read the list again at the press.
        {"remembered at its place", "4", "1", "4", "1111"},
        {"remembered at another place", "4", "0", "4", "1111"},
        {"remembered batch no longer listed", "1", "0", "4", "1111"},
        {"remembered index beyond the list", "4", "2", "3", "0011"},
        {"batch zero", "0", "0", "3", "0011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBatchInfo("Batch", c.batch);
        setBatchInfo("Index", c.index);
        frmVQ54& w = open("SAMINC");
        EXPECT_EQ(w.txtBatch->text(), c.current);
        EXPECT_EQ(keyed().batchNumber, c.current);
        // The current batch is also the m_Batches entry at the controller's batch index, so the
        // list and the index agree.
        EXPECT_EQ(w.m_Batches[std::size_t(ctl().intBatchIndex)].Batch, c.current);
        EXPECT_EQ(moves(w), c.moves);
        // The menu's Next item follows the last character of the pattern, the Last button.
        EXPECT_EQ(w.mnuBatchNext->isEnabled(), c.moves.endsWith('1'));
        // Loading writes the batch it settled on back to the batch-info settings.
        EXPECT_EQ(batchInfo("Batch"), c.current);
        EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
        // Closing between cases makes each one load the window afresh from the settings just
        // written.
        closeWindow();
    }
}

TEST_F(Entry54Test, AStoredIndexThatIsNoNumberIsReportedAndTheFirstBatchTaken)
{
    setBatchInfo("Batch", "4");
    // An index that is not a number takes the error path, even with batch 4 stored, and batch 3 is
    // taken.
    setBatchInfo("Index", "two");
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(boxTitles(), QStringList({"Vequant Error"}));
    EXPECT_TRUE(boxes().front().text.contains("frmVQ54.Get_BatchNumber"));
    EXPECT_EQ(w.txtBatch->text(), "3");
}

TEST_F(Entry54Test, ABatchWithoutEntriesStartsANewReceiptAndLeavingItAsks)
{
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(w.txtBatch->text(), "3");
    // Batch 3 has entries: its header is locked and its first entry shown.
    EXPECT_TRUE(shown(w.lblLockBaDate));
    EXPECT_FALSE(shown(w.kqeBaDate));
    EXPECT_FALSE(w.twbBankCode->isEnabled());
    EXPECT_FALSE(ctl().entry().isNew());

    // The Next button moves to batch 4, which has no entries, so its header is editable and entry
    // 1 starts as a new receipt.
    w.twbBaMove_Click(2);
    EXPECT_EQ(keyed().batchNumber, "4");
    EXPECT_EQ(ctl().intBatchIndex, 1);
    EXPECT_TRUE(shown(w.kqeBaDate));
    EXPECT_TRUE(shown(w.txtBaBankCode));
    EXPECT_TRUE(w.twbBankCode->isEnabled());
    EXPECT_EQ(w.txtEntry->text(), "1");
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_EQ(w.m_Entries, std::vector<QString>({"1"}));
    // New Entry and the grid stay off while the only entry is already new and has no customer.
    EXPECT_FALSE(w.twbEnNew->isEnabled());
    EXPECT_FALSE(w.msfgVQ->isEnabled());
    EXPECT_EQ(batchInfo("Batch"), "4");
    EXPECT_EQ(batchInfo("Index"), "1");

    // No to the question: the receipt being keyed stays.
    w.txtCustomer->setText("1120");
    messageBoxes().answerNext(ui::Answer::No);
    w.twbBaMove_Click(1);
    ASSERT_EQ(boxTitles(), QStringList({"Cancel Current Receipt"}));
    EXPECT_EQ(boxes().back().text, "The current receipt has not been saved.\r\nDo you want to cancel the current receipt?");
    // The question defaults to No, so the receipt is kept unless the clerk chooses otherwise.
    EXPECT_EQ(boxes().back().defaultAnswer(), ui::Answer::No);
    EXPECT_EQ(keyed().batchNumber, "4");
    EXPECT_EQ(w.txtBatch->text(), "4");
    EXPECT_EQ(w.txtCustomer->text(), "1120");
    EXPECT_FALSE(w.twbEnNew->isEnabled());
    EXPECT_TRUE(w.txtCustomer->isEnabled());

    messageBoxes().answerNext(ui::Answer::Yes);
    // Yes gives the receipt up and the First button moves to batch 3, whose first entry is
    // customer 1120.
    w.twbBaMove_Click(0);
    EXPECT_EQ(keyed().batchNumber, "3");
    EXPECT_EQ(w.txtCustomer->text(), "1120");  // its first entry
    EXPECT_FALSE(ctl().entry().isNew());
    EXPECT_EQ(moves(w), "0011");
    // Every busy cursor shown while the batches were switched was taken down again.
    EXPECT_EQ(ui::hourglassDepth(), 0);
}

TEST_F(Entry54Test, TheListFilterKeepsTheCurrentBatchWhenItIsStillListed)
{
    frmVQ54& w = open("SAMINC");
    // Both open and closed batches are listed, 1 to 4; batch 3 stays current, now at index 2.
    w.mnuBatchBoth->trigger();
    EXPECT_EQ(batchNumbers(w), QStringList({"1", "2", "3", "4"}));
    EXPECT_TRUE(w.mnuBatchBoth->isChecked());
    EXPECT_FALSE(w.mnuBatchOpen->isChecked());
    EXPECT_EQ(keyed().batchNumber, "3");
    EXPECT_EQ(ctl().intBatchIndex, 2);
    EXPECT_EQ(batchInfo("Open"), "False");

    w.twbBaMove_Click(0);
    ASSERT_EQ(keyed().batchNumber, "1");
    // Back to open batches only: batch 1 keeps its place in the list so that the current batch
    // stays listed.
    w.mnuBatchOpen->trigger();
    // Batch 1 is not listed any more, but stays the batch shown, in its place, until the clerk
    // moves away from it.
    EXPECT_EQ(batchNumbers(w), QStringList({"1", "3", "4"}));
    EXPECT_EQ(keyed().batchNumber, "1");
    EXPECT_EQ(batchInfo("Open"), "True");
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

TEST_F(Entry54Test, ATypedBatchNumberMustBeListedExactly)
{
    frmVQ54& w = open("SAMINC");
    w.txtBatch_GotFocus();
    // " 03 " names batch 3 only loosely, so it is rejected, the box's text is put back to "3" and
    // the changed flag is cleared.
    w.txtBatch->setText(" 03 ");
    bool cancel = false;
    w.txtBatch_Validate(cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(boxTitles(), QStringList({"Invalid Batch Number"}));
    EXPECT_EQ(boxes().back().text,
              "The Batch number you entered is not a valid open Batch.\r\nPlease enter the Batch number again or use the finder.");
    EXPECT_EQ(w.txtBatch->text(), "3");
    EXPECT_FALSE(w.m_bolTextChanged);
    EXPECT_EQ(keyed().batchNumber, "3");

    // "4 " is accepted, so trailing blanks alone do not fail the match. Batch 4 then enables all
    // four move buttons.
    w.txtBatch->setText("4 ");
    cancel = false;
    w.txtBatch_Validate(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(keyed().batchNumber, "4");
    EXPECT_EQ(moves(w), "1111");
}

TEST_F(Entry54Test, TheBatchFinderMakesAListedPickCurrentAndIgnoresOthers)
{
    frmVQ54& w = open("SAMINC");
    // The finder's pick is queued before the finder button is pressed, since the finder runs
    // modally.
    finderPicks("4");
    w.twbBaSearch_Click();
    EXPECT_EQ(keyed().batchNumber, "4");
    EXPECT_EQ(ctl().intBatchIndex, 1);

    // A batch created elsewhere after the list was loaded.
    auto batches = core::vqSession->openView("AR0041", "AR");
    // The batch is written straight through the ERP view with batch number 0, and init() and
    // update() are left to give it the next number, read back afterwards.
    batches->putWithoutVerification("CODEPYMTYP", "CA");
    batches->putWithoutVerification("CNTBTCH", "0");
    batches->init();
    batches->update();
    const QString elsewhere = batches->get("CNTBTCH").toString();
    // The finder lists it, so the pick is taken: the list is read again and the batch is current.
    finderPicks(elsewhere);
    w.twbBaSearch_Click();
    EXPECT_EQ(keyed().batchNumber, elsewhere);
    EXPECT_EQ(w.txtBatch->text(), elsewhere);
}

TEST_F(Entry54Test, NewBatchIsCreatedInTheErpAndStartsItsFirstReceipt)
{
    frmVQ54& w = open("SAMINC");
    // New Batch adds the batch to the ERP and to the end of the list. On SAMINC that makes three
    // batches, numbered 5.
    w.twbBaNew_Click();
    ASSERT_EQ(w.m_Batches.size(), 3u);
    const QString number = w.m_Batches.back().Batch;
    EXPECT_EQ(number, "5");
    EXPECT_EQ(keyed().batchNumber, number);
    EXPECT_EQ(w.txtBatch->text(), number);
    // The description is "Sorbex - " followed by today's short date, kept in both the box and the
    // ERP.
    const QString description = "Sorbex - " + vb::ShortDate(clock::today());
    EXPECT_EQ(w.txtBaDesc->text().trimmed(), description);
    EXPECT_EQ(batchField(number, "BATCHDESC").toString().trimmed(), description);
    EXPECT_EQ(batchField(number, "DATEBTCH").toDate(), clock::today());
    EXPECT_TRUE(shown(w.kqeBaDate));
    EXPECT_EQ(moves(w), "1111");
    // The entry arrows and the finder of an empty batch read the batch at the press.
    for (auto* b : w.twbEnMove) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.twbEnSearch->isEnabled());
    EXPECT_FALSE(w.twbEnNew->isEnabled());
    EXPECT_EQ(w.txtEntry->text(), "1");
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_EQ(w.cboTransType->currentIndex(), 0);
    EXPECT_EQ(batchInfo("Batch"), number);
    // The remembered index follows the new batch to its place at the end of the list.
    EXPECT_EQ(batchInfo("Index"), "2");
}

TEST_F(Entry54Test, WithNoOpenBatchTheLoadCreatesOneAndSaysSo)
{
    // Every batch's status is set to 3, so no open batch is left to list.
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 3");  // all posted
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(boxTitles(), QStringList({"New Batch Created"}));
    EXPECT_EQ(boxes().front().text,
              "Vequant was unable to retrieve any open Batches\r\nor there are no open Batches available.\r\n\n"
              "A new Batch has been created.");
    // The box is only an information box; the window goes on with the one batch it created.
    EXPECT_EQ(boxes().front().icon, ui::Icon::Information);
    ASSERT_EQ(w.m_Batches.size(), 1u);
    EXPECT_EQ(w.txtBatch->text(), w.m_Batches.front().Batch);
    // The only batch: Next and Last read the list again at the press.
    EXPECT_EQ(moves(w), "0011");
    EXPECT_FALSE(w.mnuBatchFirst->isEnabled());
    EXPECT_TRUE(w.mnuBatchLast->isEnabled());
}

TEST_F(Entry54Test, HeaderEditsOfAnEmptyBatchAreWrittenToTheErp)
{
    setBatchInfo("Batch", "4");
    setBatchInfo("Index", "1");
    frmVQ54& w = open("SAMLTD");
    ASSERT_EQ(keyed().batchNumber, "4");
    bool cancel = false;
    // Each field's leave is simulated by marking the text changed and calling the field's validate
    // handler through a member pointer, with cancel reset first.
    const auto leave = [&](auto validate) {
        cancel = false;
        w.m_bolTextChanged = true;
        (w.*validate)(cancel);
    };

    w.txtBaDesc->setText("  Counter receipts ");
    leave(&frmVQ54::txtBaDesc_Validate);
    // Leading and trailing blanks are trimmed before the description goes to the ERP and to the
    // batch list.
    EXPECT_EQ(batchField("4", "BATCHDESC").toString().trimmed(), "Counter receipts");
    EXPECT_EQ(w.m_Batches[1].Description, "Counter receipts");

    const QDate date = clock::today().addDays(-2);
    w.kqeBaDate->setText(vb::ShortDate(date));
    leave(&frmVQ54::kqeBaDate_Validate);
    EXPECT_EQ(batchField("4", "DATEBTCH").toDate(), date);
    // An emptied date box is refilled with the last date, and the ERP keeps that date.
    w.kqeBaDate->clear();
    leave(&frmVQ54::kqeBaDate_Validate);
    EXPECT_EQ(w.kqeBaDate->text(), vb::ShortDate(date));
    EXPECT_EQ(batchField("4", "DATEBTCH").toDate(), date);

    // Typed codes are capitals.
    w.txtBaBankCode->clear();
    QTest::keyClick(w.txtBaBankCode, 'u');
    EXPECT_EQ(w.txtBaBankCode->text(), "U");

    w.txtBaBankCode->setText("NOPE");
    // An unknown bank is refused. The changed flag is cleared and the ERP keeps CHQ.
    leave(&frmVQ54::txtBaBankCode_Validate);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(w.m_bolTextChanged);
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Entry"}));
    EXPECT_EQ(batchField("4", "IDBANK").toString().trimmed(), "CHQ");

    // A bank change takes the bank's statement currency, in the list and in the ERP.
    w.txtBaBankCode->setText("USD");
    leave(&frmVQ54::txtBaBankCode_Validate);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(batchField("4", "IDBANK").toString().trimmed(), "USD");
    EXPECT_EQ(batchField("4", "CODECURN").toString().trimmed(), "USD");
    EXPECT_EQ(w.m_Batches[1].Currency, "USD");
    EXPECT_FALSE(w.m_Batches[1].MultiCurrency);
    // The USD bank takes a single currency, so the currency box is hidden and only the currency
    // label shows.
    EXPECT_FALSE(shown(w.txtCurrency));  // a single-currency bank: the currency is locked
    EXPECT_TRUE(shown(w.lblCurrCode));

    w.txtBaBankCode->setText("CHQ");
    leave(&frmVQ54::txtBaBankCode_Validate);
    EXPECT_TRUE(shown(w.txtCurrency));
    w.txtCurrency->setText("JPY");
    // With the CHQ bank the currency box returns. JPY is refused and EUR is accepted and written.
    leave(&frmVQ54::txtCurrency_Validate);
    EXPECT_TRUE(cancel);
    w.txtCurrency->setText("EUR");
    leave(&frmVQ54::txtCurrency_Validate);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(batchField("4", "CODECURN").toString().trimmed(), "EUR");
    EXPECT_EQ(w.lblAmtCurr[0]->text(), " EUR");
}

TEST_F(Entry54Test, ADepositNumberIsCheckedAndKeptInTheBatchListOnly)
{
    setBatchInfo("Batch", "4");
    setBatchInfo("Index", "1");
    frmVQ54& w = open("SAMINC");
    struct Case {
        QString typed;
        bool accepted;
    };
    // Only deposit 3 is valid. Deposit 7, letters and an eleven-digit number are each refused with
    // the same box.
    const Case cases[] = {{"3", true}, {"7", false}, {"abc", false}, {"99999999999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messageBoxes().clear();
        w.txtDepositNum->setText(c.typed);
        w.m_bolTextChanged = true;
        bool cancel = false;
        w.txtDepositNum_Validate(cancel);
        EXPECT_EQ(cancel, !c.accepted);
        EXPECT_EQ(boxTitles(), c.accepted ? QStringList() : QStringList({"Invalid Entry"}));
        if (c.accepted) EXPECT_EQ(w.m_Batches[1].DepositSeq, c.typed);
        else EXPECT_TRUE(boxes().front().text.startsWith("The Deposit Number that was entered is not a valid"));
    }
    // Accepted deposits change only the list entry: the ERP batch's DEPSEQ is still 0.
    EXPECT_EQ(batchField("4", "DEPSEQ").toString().trimmed(), "0");
}

TEST_F(Entry54Test, BankAndDepositFindersSetTheBatchsBank)
{
    setBatchInfo("Batch", "4");
    setBatchInfo("Index", "1");
    frmVQ54& w = open("SAMINC");
    finderPicks("SAV");
    w.twbBankCode_Click();
    EXPECT_EQ(keyed().bankCode, "SAV");
    EXPECT_EQ(batchField("4", "IDBANK").toString().trimmed(), "SAV");
    // The bank label shows the code with a leading blank, as the currency label does.
    EXPECT_EQ(w.lblBankCode->text(), " SAV");

    // A deposit picked while the batch has a bank leaves the bank, even a deposit of another.
    const auto pickDeposit = [](const QString& bank, const QString& deposit) {
        ui::queueModalScript([bank, deposit](QWidget& dialog) {
            auto* grid = dialog.findChild<controls::FlexGrid*>(QStringLiteral("FinderGrid"));
            ASSERT_TRUE(grid);
            // The finder's grid keeps its caption in row 0, so grid row r is the view's model row
            // r - 1. The bank is matched in column 0 and the deposit in column 1.
            for (int r = 1; r < grid->grid().Rows(); ++r) {
                if (grid->grid().TextMatrix(r, 0).trimmed() != bank || grid->grid().TextMatrix(r, 1).trimmed() != deposit)
                    continue;
                const QRect cell = grid->visualRect(grid->model()->index(r - 1, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
            // If no row matches, the script records a failure and leaves the finder without a
            // pick.
            ADD_FAILURE() << "no deposit " << deposit.toStdString() << " of " << bank.toStdString();
        });
    };
    pickDeposit("CHQ", "4");
    w.twbDepositNum_Click();
    EXPECT_EQ(w.txtDepositNum->text(), "4");
    EXPECT_EQ(w.m_Batches[1].DepositSeq, "4");
    // The batch already has SAV, so a CHQ deposit leaves the bank unchanged.
    EXPECT_EQ(keyed().bankCode, "SAV");

    // A batch without a bank takes the deposit's.
    keyed().bankCode.clear();
    // The bank is cleared both in the keyed entry and in the list, so the next deposit picked sets
    // the bank.
    w.m_Batches[1].Bank.clear();
    pickDeposit("CHQ", "5");
    w.twbDepositNum_Click();
    EXPECT_EQ(keyed().bankCode, "CHQ");
    EXPECT_EQ(w.m_Batches[1].Bank, "CHQ");
    EXPECT_EQ(batchField("4", "IDBANK").toString().trimmed(), "CHQ");
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

}  // namespace vq::test

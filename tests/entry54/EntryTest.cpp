// The entries of the current batch: saved entries read back from the ERP, moves, New Entry and
// its numbering, cancelling, the Entry Number box, the entry finder and the payment codes.

#include "Entry54Fixture.h"

#include "platform/runtime/VbConvert.h"

namespace vq::test {

namespace {

// The entry move buttons' enabled states and the finder's ("0011 1": Next, Last and the finder).
QString entryMoves(const frmVQ54& w)
{
    QString out;
    for (auto* b : w.twbEnMove) out += b->isEnabled() ? '1' : '0';
    return out + ' ' + (w.twbEnSearch->isEnabled() ? '1' : '0');
}

// A field of entry `entry` of the current batch.
xapi::Value entryField(const QString& entry, const QString& field)
{
    auto batches = core::vqSession->openView("AR0041", "AR");
    auto entries = core::vqSession->openView("AR0042", "AR");
    batches->compose({entries});
    entries->compose({batches, nullptr, nullptr});
    entries->browse(xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", frmVQ54::current()->entry().batchNumber),
                                            xapi::FilterText::condition("CNTITEM", "=", entry)),
                    true);
    return entries->fetch() ? entries->get(field) : xapi::Value();
}

}  // namespace

TEST_F(Entry54Test, EachSavedEntryLoadsWithItsTypeAndHeader)
{
    frmVQ54& w = open("SAMINC");
    struct Case {
        QString entry;
        int type;
        QString customer, payer, amount, description;
    };
    const Case cases[] = {
        {"1", 0, "1120", "Smith Brothers Supply", "1,000.00", "Cheque 2210"},
        {"2", 0, "1125", "Smithson Renovations", "75.00", "Cheque 318"},
        {"3", 1, "1130", "Coastal Timber Ltd.", "150.00", "Prepayment"},
        {"4", 2, "1135", "Northern Lights Hotel", "400.00", "Payment on account"},
        {"5", 3, "", "Service counter", "310.00", "Service fees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        w.txtEntry->setText(c.entry);
        w.m_bolTextChanged = true;
        bool cancel = false;
        w.txtEntry_Validate(cancel);
        EXPECT_FALSE(cancel);
        EXPECT_EQ(keyed().entryNumber, c.entry);
        EXPECT_EQ(w.cboTransType->currentIndex(), c.type);
        EXPECT_EQ(w.transType(), c.type);
        EXPECT_EQ(w.txtCustomer->text(), c.customer);
        EXPECT_EQ(keyed().customer.strCustID, c.customer);
        EXPECT_EQ(w.txtPayer->text(), c.payer);
        EXPECT_EQ(w.kqeAmount->text(), c.amount);
        EXPECT_EQ(w.txtEntDesc->text(), c.description);
        EXPECT_EQ(w.txtReceiptNum->text(), entryField(c.entry, "IDRMIT").toString().trimmed());
        EXPECT_EQ(w.lblDocNum->text(), entryField(c.entry, "DOCNBR").toString().trimmed());
        EXPECT_EQ(w.kqeEnDate->text(), vb::ShortDate(entryField(c.entry, "DATERMIT").toDate()));
        EXPECT_EQ(w.cboPeriod->currentText(), entryField(c.entry, "FISCPER").toString().trimmed());
        EXPECT_EQ(w.cboPayType->currentText().trimmed(), entryField(c.entry, "CODEPAYM").toString().trimmed());
        if (c.type == 0) {
            EXPECT_FALSE(w.chkMode->isChecked());
        }
        if (c.type == 3) {
            EXPECT_EQ(w.kqeInvoiceNum->text(), entryField(c.entry, "IDINVCMTCH").toString().trimmed());
        }
        // A saved entry: header locked, Print open, New Entry on, Cancel off.
        EXPECT_FALSE(w.txtCustomer->isEnabled());
        EXPECT_FALSE(w.kqeAmount->isEnabled());
        EXPECT_TRUE(w.twbPrint->isEnabled());
        EXPECT_TRUE(w.mnuFilePreview->isEnabled());
        EXPECT_TRUE(w.twbEnNew->isEnabled());
        EXPECT_FALSE(w.twbCancel->isEnabled());
        EXPECT_FALSE(w.m_bolBusy);
    }
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

// The Year list shows the saved entry's year: one it lacks is added in its place and shown.
TEST_F(Entry54Test, AFiscalYearTheYearListLacksIsAddedAndShown)
{
    runSql("SAMINC", "UPDATE ar_receipt_entries SET FISCYR = '1999' WHERE CNTBTCH = 3 AND CNTITEM = 1");
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(keyed().entryNumber, "1");
    EXPECT_EQ(w.cboYear->itemText(0), "1999");
    EXPECT_EQ(w.cboYear->count(), int(core::g_arrFiscalYears.size()) + 1);
    EXPECT_EQ(w.cboYear->currentText(), "1999");
    EXPECT_EQ(keyed().fiscalYear, "1999");
}

TEST_F(Entry54Test, MovesFollowTheListAndItsNavigationState)
{
    frmVQ54& w = open("SAMINC");
    EXPECT_EQ(w.m_Entries, std::vector<QString>({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(entryMoves(w), "0011 1");
    struct Step {
        int index;
        QString entry, moves;
    };
    // On the last entry Next and Last stay on: they read the batch again at the press.
    const Step steps[] = {{3, "5", "1111 1"}, {2, "5", "1111 1"}, {1, "4", "1111 1"}, {0, "1", "0011 1"}, {1, "1", "0011 1"}};
    for (const Step& s : steps) {
        w.twbEnMove_Click(s.index);
        EXPECT_EQ(keyed().entryNumber, s.entry) << s.index;
        EXPECT_EQ(w.txtEntry->text(), s.entry);
        EXPECT_EQ(entryMoves(w), s.moves) << s.index;
        EXPECT_EQ(w.mnuEntryLast->isEnabled(), s.moves.at(3) == '1');
    }
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

TEST_F(Entry54Test, NewEntryTakesTheBatchsNextNumberUntilItIsCancelled)
{
    frmVQ54& w = open("SAMINC");
    w.cboPayType->setCurrentIndex(w.cboPayType->count() - 1);
    const int defaultCode = [&] {
        for (int i = 0; i < w.cboPayType->count(); ++i)
            if (w.cboPayType->itemText(i).trimmed() == core::Return_DefaultPaymentCode()) return i;
        return -1;
    }();
    w.twbEnNew_Click();
    EXPECT_EQ(keyed().entryNumber, "6");
    EXPECT_EQ(w.txtEntry->text(), "6");
    EXPECT_EQ(w.m_Entries, std::vector<QString>({"1", "2", "3", "4", "5", "6"}));
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_EQ(w.cboTransType->currentIndex(), 0);
    EXPECT_EQ(w.cboPayType->currentIndex(), defaultCode);
    EXPECT_TRUE(w.txtCustomer->isEnabled());
    EXPECT_TRUE(w.txtCustomer->text().isEmpty());
    EXPECT_FALSE(w.twbDetails->isEnabled());
    EXPECT_FALSE(w.msfgVQ->isEnabled());
    EXPECT_EQ(entryMoves(w), "1111 1");  // Next and Last lead to the stored entries
    EXPECT_FALSE(w.twbEnNew->isEnabled());
    EXPECT_TRUE(w.twbCancel->isEnabled());
    EXPECT_FALSE(w.twbPrint->isEnabled());

    // Already new: nothing is added.
    w.twbEnNew_Click();
    EXPECT_EQ(w.m_Entries.size(), 6u);

    // With something keyed a move asks first; No stays on the new entry.
    w.txtEntDesc->setText("Counter");
    messageBoxes().answerNext(ui::Answer::No);
    w.twbEnMove_Click(1);
    ASSERT_EQ(boxTitles(), QStringList({"Cancel Current Receipt"}));
    EXPECT_EQ(boxes().back().text, "The current receipt has not been saved.\r\nDo you want to cancel the current receipt?");
    EXPECT_EQ(keyed().entryNumber, "6");
    EXPECT_EQ(w.txtEntDesc->text(), "Counter");
    EXPECT_FALSE(w.msfgVQ->isEnabled());

    // Cancel asks its own question; Yes drops the entry and shows the last saved one.
    messageBoxes().answerNext(ui::Answer::Yes);
    w.twbCancel_Click();
    EXPECT_EQ(boxes().back().text, "Are you sure that you want to cancel the\r\ncurrent receipt?");
    EXPECT_EQ(w.m_Entries.size(), 5u);
    EXPECT_EQ(keyed().entryNumber, "5");
    EXPECT_FALSE(ctl().entry().isNew());
    EXPECT_TRUE(w.twbEnNew->isEnabled());
    EXPECT_FALSE(w.twbCancel->isEnabled());
    EXPECT_TRUE(shown(w.lblLockBaDate));

    // The cancelled number is given again; Previous answered Yes shows the entry before the new
    // one, the last saved entry (not the one before that).
    w.twbEnNew_Click();
    EXPECT_EQ(keyed().entryNumber, "6");
    messageBoxes().answerNext(ui::Answer::Yes);
    w.twbEnMove_Click(1);
    EXPECT_EQ(keyed().entryNumber, "5");
    EXPECT_EQ(w.m_Entries.size(), 5u);
}

TEST_F(Entry54Test, CancellingTheOnlyEntryOfAnEmptyBatchLeavesAnEmptyEntryUntilNewEntry)
{
    setBatchInfo("Batch", "4");
    setBatchInfo("Index", "1");
    frmVQ54& w = open("SAMINC");
    EXPECT_TRUE(ctl().entry().isNew());
    messageBoxes().answerNext(ui::Answer::Yes);
    w.twbCancel_Click();
    EXPECT_EQ(boxTitles(), QStringList({"Cancel Current Receipt"}));
    // An empty entry 1 stays, not being keyed: New Entry starts it again.
    EXPECT_EQ(w.txtEntry->text(), "1");
    EXPECT_EQ(ctl().state(), receipts::EntryState::Cancelled);
    EXPECT_TRUE(shown(w.kqeBaDate));
    EXPECT_FALSE(w.twbCancel->isEnabled());
    EXPECT_FALSE(w.mnuFileCancel->isEnabled());
    EXPECT_TRUE(w.twbEnNew->isEnabled());
    EXPECT_FALSE(w.msfgVQ->isEnabled());
    EXPECT_FALSE(w.txtCustomer->isEnabled());
    // The arrows and the finder of the empty batch read the batch at the press.
    EXPECT_EQ(entryMoves(w), "1111 1");
    w.twbEnNew_Click();
    EXPECT_EQ(w.m_Entries, std::vector<QString>({"1"}));
    EXPECT_EQ(w.txtEntry->text(), "1");
    EXPECT_TRUE(ctl().entry().isNew());
    EXPECT_TRUE(w.txtCustomer->isEnabled());
    EXPECT_FALSE(w.twbEnNew->isEnabled());
}

TEST_F(Entry54Test, TheEntryNumberBoxTakesListedNumbersOnly)
{
    frmVQ54& w = open("SAMINC");
    w.txtEntry_GotFocus();
    const auto type = [&](const QString& text) {
        w.txtEntry->setText(text);
        w.m_bolTextChanged = true;
        bool cancel = false;
        w.txtEntry_Validate(cancel);
        return cancel;
    };
    EXPECT_TRUE(type("05"));
    ASSERT_EQ(boxTitles(), QStringList({"Invalid Entry Number"}));
    EXPECT_EQ(boxes().back().text,
              "The Entry number you entered is not a valid Entry.\r\nPlease enter the Entry number again or use the finder.");
    EXPECT_EQ(w.txtEntry->text(), "1");
    EXPECT_EQ(keyed().entryNumber, "1");

    EXPECT_FALSE(type(" 3"));
    EXPECT_EQ(keyed().entryNumber, "3");
    EXPECT_EQ(w.cboTransType->currentIndex(), 1);

    // While a new receipt is keyed, its own number changes nothing; another number asks, and No
    // keeps the receipt.
    w.twbEnNew_Click();
    w.txtCustomer->setText("1120");
    messageBoxes().clear();
    EXPECT_FALSE(type("6"));
    EXPECT_EQ(boxTitles(), QStringList());
    messageBoxes().answerNext(ui::Answer::No);
    EXPECT_FALSE(type("2"));
    EXPECT_EQ(keyed().entryNumber, "6");
    EXPECT_EQ(w.txtEntry->text(), "6");
    EXPECT_EQ(w.txtCustomer->text(), "1120");
    messageBoxes().answerNext(ui::Answer::Yes);
    EXPECT_FALSE(type("2"));
    EXPECT_EQ(keyed().entryNumber, "2");
    EXPECT_EQ(w.m_Entries.size(), 5u);
    EXPECT_EQ(w.txtCustomer->text(), "1125");
}

TEST_F(Entry54Test, TheEntryFinderShowsAPickedEntry)
{
    frmVQ54& w = open("SAMINC");
    finderPicks("4");
    w.twbEnSearch_Click();
    EXPECT_EQ(keyed().entryNumber, "4");
    EXPECT_EQ(w.cboTransType->currentIndex(), 2);
    EXPECT_TRUE(w.twbEnSearch->isEnabled());

    // A finder closed without a pick while a new receipt is keyed leaves it alone.
    w.twbEnNew_Click();
    w.txtCustomer->setText("1120");
    finderPicks(QString());
    w.twbEnSearch_Click();
    EXPECT_EQ(keyed().entryNumber, "6");
    EXPECT_EQ(w.txtCustomer->text(), "1120");
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

TEST_F(Entry54Test, TheEntryListHoldsTheEntriesTheErpHasNow)
{
    frmVQ54& w = open("SAMINC");
    // The batch's entry count read earlier may be out of date either way.
    for (const QString& count : {QStringLiteral("3"), QStringLiteral("8")}) {
        w.Load_Entries(count);
        EXPECT_EQ(w.m_Entries, std::vector<QString>({"1", "2", "3", "4", "5"})) << count.toStdString();
    }
    w.Load_Entries("0");
    EXPECT_EQ(w.m_Entries, std::vector<QString>({""}));
    EXPECT_EQ(w.Next_AvailableEntry("3"), 5);
    EXPECT_EQ(w.Next_AvailableEntry("999"), 0);
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

TEST_F(Entry54Test, LoadingThePaymentCodesSelectsTheDefaultCode)
{
    frmVQ54& w = open("SAMINC");
    ASSERT_GE(w.cboPayType->count(), 2);
    const int other = w.cboPayType->currentIndex() == 0 ? 1 : 0;
    w.cboPayType->setCurrentIndex(other);
    w.Load_PaymentTypes();
    EXPECT_NE(w.cboPayType->currentIndex(), other);
    EXPECT_EQ(w.cboPayType->currentText().trimmed(), core::Return_DefaultPaymentCode());
}

TEST_F(Entry54Test, WithoutActivePaymentCodesTheListHoldsOneEmptyCode)
{
    runSql("SAMINC", "UPDATE ar_payment_codes SET ACTVSW = 0");
    frmVQ54& w = open("SAMINC");
    ASSERT_EQ(core::g_arrPaymentCodes.size(), 1u);
    EXPECT_TRUE(core::g_arrPaymentCodes[0].Code.isEmpty());
    EXPECT_EQ(w.cboPayType->count(), 1);
    w.twbEnNew_Click();
    EXPECT_EQ(w.cboPayType->currentIndex(), -1);
}

}  // namespace vq::test

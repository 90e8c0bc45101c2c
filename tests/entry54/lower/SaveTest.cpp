// Save and Cancel: each transaction type posted into the current batch and the window's saved
// state, the receipt number, a failed save, and the Tab keys of the Save, Cancel and Print
// buttons.

#include "LowerFixture.h"

namespace vq::test {

namespace {

QString generatedNumber(const QString& batch, int entry)
{
    return QStringLiteral("%1-%2-%3").arg(batch.rightJustified(4, '0')).arg(entry, 3, 10, QLatin1Char('0')).arg(clock::today().toString("yyyyMMdd"));
}

}  // namespace

TEST_F(LowerTest, EachTransactionTypeIsSavedIntoTheBatch)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(frmVQ54&)> key;
        const char* detailView;
        QStringList detailFields, details;
    };
    const Case cases[] = {
        {"receipt", kReceipt,
         [](frmVQ54& w) {
             typeCustomer(w, "1120");
             typeAmount(w, "1,000.00");
             w.chkApply->setChecked(true);
             w.twbGo_Click();
         },
         "AR0044", {"IDINVC", "AMTPAYM"}, {"IN001015|1000.00"}},
        {"prepayment", kPrepayment,
         [](frmVQ54& w) {
             typeCustomer(w, "1130");
             typeAmount(w, "150.00");
             w.kqeTaxGroup->setText("IN001021");
         },
         "AR0044", {"IDDOCMTCH", "AMTPAYM"}, {"IN001021|150.00"}},
        {"unapplied cash", kUnappliedCash,
         [](frmVQ54& w) {
             typeCustomer(w, "1100");
             typeAmount(w, "75.00");
         },
         "AR0044", {"AMTPAYM"}, {"75.00"}},
        {"misc. receipt", kMisc,
         [](frmVQ54& w) {
             w.txtPayer->setText("Service counter");
             typeAmount(w, "300.00");
             enterValue(w, 1, 1, "SERV", 1, 5);
             typeInEditor(w, "200");
             clickCell(w, 1, 1);
             editorKey(w, controls::key::Insert);
             typeInEditor(w, "FREIGH");
             clickCell(w, 2, 5);
             typeInEditor(w, "100");
         },
         "AR0043", {"IDDISTCODE", "IDACCT", "AMTDISTTC"}, {"SERV|4200|200.00", "FREIGH|4300|100.00"}},
    };
    int entry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++entry;
        frmVQ54& w = newEntry("SAMINC", c.type);
        ASSERT_EQ(keyed().entryNumber, QString::number(entry));
        c.key(w);
        w.twbSave_Click();
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedHeader("RMITTYPE").toInt(), c.type == kMisc ? 5 : c.type + 1);
        EXPECT_EQ(storedHeader("IDRMIT").toString().trimmed(), generatedNumber(keyed().batchNumber, entry));
        EXPECT_EQ(w.txtReceiptNum->text(), generatedNumber(keyed().batchNumber, entry));
        EXPECT_EQ(storedLines(c.detailView, c.detailFields), c.details);
        // The entry is saved: it can be printed and a new one started, not saved again.
        EXPECT_FALSE(ctl().entry().isNew());
        EXPECT_EQ(ctl().state(), receipts::EntryState::Saved);
        EXPECT_TRUE(w.twbPrint->isEnabled());
        EXPECT_TRUE(w.mnuFilePreview->isEnabled());
        EXPECT_TRUE(w.twbEnNew->isEnabled());
        EXPECT_TRUE(w.mnuPopupNewEntry->isEnabled());
        EXPECT_FALSE(w.twbSave->isEnabled());
        EXPECT_FALSE(w.twbCancel->isEnabled());
        EXPECT_FALSE(w.mnuFileCancel->isEnabled());
        // The saved entry holds what the ERP stored: a receipt its documents.
        EXPECT_EQ(keyed().applicationCount(), c.type == kReceipt ? int(c.details.size()) : 0);
        // A saved receipt's or misc. receipt's grid stays, grey; a prepayment's goes.
        EXPECT_EQ(shown(w.msfgVQ), c.type == kReceipt || c.type == kMisc);
        if (c.type == kReceipt || c.type == kMisc) {
            EXPECT_TRUE(w.Grid_IsGrey());
        }
        if (c.type == kUnappliedCash) {
            EXPECT_EQ(w.lblDocNum->text().trimmed(), storedHeader("DOCNBR").toString().trimmed());
        }
        // The first entry of the batch locks its header.
        EXPECT_TRUE(shown(w.lblLockBaDate));
        EXPECT_FALSE(shown(w.kqeBaDate));
        closeWindow();
    }
}

TEST_F(LowerTest, TheReceiptNumberIsMadeOnlyForAnEmptyBoxAndWhenAskedFor)
{
    struct Case {
        const char* setting;
        const char* typed;
        bool generated;
    };
    const Case cases[] = {{"True", "   ", true}, {"True", "CHK-77", false}, {"False", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " '" << c.typed << "'");
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), "ReceiptNumber", c.setting);
        frmVQ54& w = newEntry("SAMINC", kUnappliedCash);
        typeCustomer(w, "1100");
        typeAmount(w, "75.00");
        w.txtReceiptNum->setText(c.typed);
        w.twbSave_Click();
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        const QString stored = storedHeader("IDRMIT").toString().trimmed();
        if (c.generated) {
            EXPECT_EQ(stored, generatedNumber(keyed().batchNumber, keyed().entryNumber.toInt()));
        } else if (*c.typed) {
            EXPECT_EQ(stored, c.typed);
        }
        // The box shows what the entry was stored with.
        EXPECT_EQ(w.txtReceiptNum->text().trimmed(), stored);
        closeWindow();
    }
    // (Long batch numbers keeping all their digits: tests/entrycontrol.)
}

TEST_F(LowerTest, AFailedReceiptStaysUnsavedAsKeyed)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "1,000.00", false);
    clickCell(w, 2, 0);
    grid(w).doubleClickAt(2, 0);
    ASSERT_EQ(applications(), QStringList({"2=1,000.00"}));
    keyed().advanceCredits = {{"***NEW***", "REF", "Claim", Decimal(10)}};
    // Another program is posting the batch meanwhile (a batch posted is shown read-only instead).
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 4 WHERE CNTBTCH = " + keyed().batchNumber);
    w.twbSave_Click();
    ASSERT_FALSE(boxes().empty());
    EXPECT_FALSE(storedHeader("RMITTYPE").toInt());
    // The application and its row stay as the clerk made them.
    EXPECT_EQ(applications(), QStringList({"2=1,000.00"}));
    EXPECT_EQ(w.lblUnapplied->text(), "0.00");
    EXPECT_EQ(column(w, 2), QStringList({"DN000002", "IN001015", "IN001016", "IN001016", "IN001016"}));
    EXPECT_EQ(grid(w).TextMatrix(2, 0), "Yes");
    // A batch being posted takes no receipt: Save is off.
    EXPECT_FALSE(w.twbSave->isEnabled());
    // The entry is still being keyed, and still counts as changed.
    EXPECT_EQ(ctl().state(), receipts::EntryState::Keyed);
    EXPECT_TRUE(w.twbCancel->isEnabled());
    EXPECT_EQ(keyed().advanceCredits.size(), 1u);
}

TEST_F(LowerTest, CancelAsksBeforeItDropsTheEntry)
{
    frmVQ54& w = newEntry("SAMINC", kUnappliedCash);
    typeCustomer(w, "1100");
    messageBoxes().answerNext(ui::Answer::No);
    w.twbCancel_Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "Cancel Current Receipt");
    EXPECT_EQ(boxes()[0].text, "Are you sure that you want to cancel the\r\ncurrent receipt?");
    EXPECT_EQ(w.txtCustomer->text(), "1100");
    EXPECT_TRUE(ctl().entry().isNew());
    messageBoxes().answerNext(ui::Answer::Yes);
    w.twbCancel_Click();
    EXPECT_EQ(w.txtCustomer->text(), "");
    EXPECT_FALSE(ctl().entry().isNew());
    EXPECT_FALSE(w.twbCancel->isEnabled());
}

}  // namespace vq::test

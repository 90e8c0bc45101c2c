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
        ASSERT_EQ(keyed().strEntryNum, QString::number(entry));
        c.key(w);
        w.twbSave_Click();
        EXPECT_TRUE(boxes().empty()) << shownBoxes();
        EXPECT_EQ(storedHeader("RMITTYPE").toInt(), c.type == kMisc ? 5 : c.type + 1);
        EXPECT_EQ(storedHeader("IDRMIT").toString().trimmed(), generatedNumber(keyed().strBatchNum, entry));
        EXPECT_EQ(w.txtReceiptNum->text(), generatedNumber(keyed().strBatchNum, entry));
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
        EXPECT_EQ(keyed().intApplyCount(), 0);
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
            EXPECT_EQ(stored, generatedNumber(keyed().strBatchNum, keyed().strEntryNum.toInt()));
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
    keyed().arrAdvanceCredits = {{"***NEW***", "REF", "Claim", Decimal(10)}};
    // Another program posts the batch meanwhile.
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 3 WHERE CNTBTCH = " + keyed().strBatchNum);
    w.twbSave_Click();
    ASSERT_FALSE(boxes().empty());
    EXPECT_FALSE(storedHeader("RMITTYPE").toInt());
    // The application and its row stay as the clerk made them.
    EXPECT_EQ(applications(), QStringList({"2=1,000.00"}));
    EXPECT_EQ(w.lblUnapplied->text(), "0.00");
    EXPECT_EQ(column(w, 2), QStringList({"DN000002", "IN001015", "IN001016", "IN001016", "IN001016"}));
    EXPECT_EQ(grid(w).TextMatrix(2, 0), "Yes");
    EXPECT_TRUE(w.twbSave->isEnabled());
    // The entry is still being keyed, and still counts as changed.
    EXPECT_EQ(ctl().state(), receipts::EntryState::Keyed);
    EXPECT_TRUE(w.twbCancel->isEnabled());
    EXPECT_EQ(keyed().arrAdvanceCredits.size(), 1u);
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

TEST_F(LowerTest, TabOnSaveCancelAndPrintFollowsTheEnabledButtons)
{
    frmVQ54& w = newEntry("SAMINC", kReceipt);
    typeCustomer(w, "1120");
    typeAmount(w, "100.00");
    using Handler = void (frmVQ54::*)(int&, int);
    struct Case {
        const char* name;
        Handler key;
        int shift;
        bool save, cancel, print, grid, go;
        int type;
        const char* focus;
    };
    const Case cases[] = {
        {"Save Tab", &frmVQ54::twbSave_KeyDown, 0, true, true, false, true, true, kReceipt, "twbCancel"},
        {"Save Tab, no Cancel", &frmVQ54::twbSave_KeyDown, 0, true, false, true, true, true, kReceipt, "twbPrint"},
        {"Save Tab, neither", &frmVQ54::twbSave_KeyDown, 0, true, false, false, true, true, kReceipt, "twbExit"},
        {"Cancel Tab", &frmVQ54::twbCancel_KeyDown, 0, false, true, false, true, true, kReceipt, "twbExit"},
        {"Cancel back to Save", &frmVQ54::twbCancel_KeyDown, 1, true, true, false, false, false, kUnappliedCash, "twbSave"},
        {"Save back into the grid", &frmVQ54::twbSave_KeyDown, 1, true, true, false, true, true, kReceipt, "msfgVQ"},
        {"Save back to Go", &frmVQ54::twbSave_KeyDown, 1, true, true, false, false, true, kReceipt, "twbGo"},
        {"Save back to the number", &frmVQ54::twbSave_KeyDown, 1, true, true, false, false, false, kReceipt, "txtReceiptNum"},
        {"Save back, unapplied cash", &frmVQ54::twbSave_KeyDown, 1, true, true, false, true, true, kUnappliedCash, "txtReceiptNum"},
        {"Cancel back, misc.", &frmVQ54::twbCancel_KeyDown, 1, false, true, false, false, false, kMisc, "twbAcctTax"},
        {"Save back, misc.", &frmVQ54::twbSave_KeyDown, 1, true, true, false, false, false, kMisc, "txtReceiptNum"},
        {"Print Tab", &frmVQ54::twbPrint_KeyDown, 0, false, false, true, true, true, kReceipt, "twbExit"},
        {"Print back to Cancel", &frmVQ54::twbPrint_KeyDown, 1, true, true, true, true, true, kReceipt, "twbCancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (w.m_intTransType != c.type) {
            w.twbSave->setEnabled(false);
            w.Select_TransType(c.type);
            typeCustomer(w, "1100");
        }
        w.twbSave->setEnabled(c.save);
        w.twbCancel->setEnabled(c.cancel);
        w.twbPrint->setEnabled(c.print);
        w.Set_GridLook(c.grid);
        w.twbGo->setEnabled(c.go);
        dropFocus();
        int code = controls::key::Tab;
        (w.*c.key)(code, c.shift);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(focused(), c.focus);
    }
    // A misc. receipt's grid is started on its first line.
    w.twbSave->setEnabled(false);
    w.Select_TransType(kMisc);
    w.twbSave->setEnabled(true);
    w.Set_GridLook(true);
    grid(w).setRow(0);
    int code = controls::key::Tab;
    w.twbSave_KeyDown(code, controls::shift::Shift);
    EXPECT_EQ(grid(w).Row(), 1);
    EXPECT_EQ(grid(w).Col(), 0);
    EXPECT_EQ(grid(w).TextMatrix(1, 0), "1");
}

}  // namespace vq::test

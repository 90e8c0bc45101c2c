// The window's frame: what the load leaves on screen for each AR version, closing, Exit,
// resizing, the grid keyboard mode, the end of the program at a date outside the fiscal
// calendar, and the receipt-style settings.

#include "Entry54Fixture.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Clock.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace vq::test {

namespace {

// Reads a receipt-style setting from the machine-wide section; the fourth argument is the
// fallback, so a test can tell a value that was never stored from an empty one.
QString styleValue(const QString& name)
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ReceiptStyle"), name, "<none>");
}
// Writes into the same section that styleValue reads. The tests call it after signOn and before
// show, so the load reads the value.
void setStyleValue(const QString& name, const QString& text)
{
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ReceiptStyle"), name, text);
}

}  // namespace

// SAMINC runs as AR 54A with 13 periods and no multicurrency; SAMLTD runs as 55A with 12 periods
// and multicurrency.
TEST_F(Entry54Test, LoadSetsTheWindowUpForTheCompanyAndItsArVersion)
{
    struct Case {
        QString company, caption;
        bool yearAndPeriod;  // AR 54A; 55A shows the posting date instead
        int periods;
        bool multicurrency;
    };
    const Case cases[] = {
        {"SAMINC", "Vequant: Sample Company Inc. - Receipt Entry", true, 13, false},
        {"SAMLTD", "Vequant: Sample Company Limited - Receipt Entry", false, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company.toStdString());
        frmVQ54& w = open(c.company);
        EXPECT_EQ(w.windowTitle(), c.caption);
        // At least the designed size; larger where the screen has room (the window size tests).
        EXPECT_GE(w.Width(), 10455);
        EXPECT_GE(w.Height(), 8595);
        // The year and period controls appear only in the 54A case, and the posting-date trio
        // appears only in the other, so exactly one of the two groups is on screen.
        for (QWidget* yp : std::initializer_list<QWidget*>{w.lblYear, w.cboYear, w.lblPeriod, w.cboPeriod})
            EXPECT_EQ(shown(yp), c.yearAndPeriod);
        for (QWidget* pd : std::initializer_list<QWidget*>{w.lblPostDate, w.kqePostDate, w.twbPostDate})
            EXPECT_EQ(shown(pd), !c.yearAndPeriod);
        // Stops this case before itemText(c.periods - 1) could read past the list.
        ASSERT_EQ(w.cboPeriod->count(), c.periods);
        // Periods are numbered with two digits: "01" through "13" for SAMINC and "01" through "12"
        // for SAMLTD.
        EXPECT_EQ(w.cboPeriod->itemText(0), "01");
        EXPECT_EQ(w.cboPeriod->itemText(c.periods - 1), QString::number(c.periods));
        // On a first start with no saved entry outside the known years, the list holds the fiscal
        // years alone and gains no extra one.
        EXPECT_EQ(w.cboYear->count(), int(core::g_arrFiscalYears.size()));
        // Today's year and period are chosen; the payment codes are listed with the default.
        EXPECT_EQ(w.cboYear->currentText(), QString::number(site->today().year()));
        EXPECT_EQ(w.cboPayType->count(), int(core::g_arrPaymentCodes.size()));
        EXPECT_GE(w.cboPayType->currentIndex(), 0);
        // The currency captions and the currency button show only for the multicurrency company.
        for (QWidget* cur : std::initializer_list<QWidget*>{w.lblCurrency, w.lblAmtCurr[0], w.lblAmtCurr[1], w.twbCurrency})
            EXPECT_EQ(shown(cur), c.multicurrency);
        // First start: the first open batch is current and its first entry shown.
        EXPECT_EQ(batchNumbers(w), QStringList({"3", "4"}));
        EXPECT_EQ(w.txtBatch->text(), "3");
        EXPECT_EQ(batchInfo("Batch"), "3");
        // The index stored with the batch is its position in the batch list, so "0" is the first
        // open batch.
        EXPECT_EQ(batchInfo("Index"), "0");
        EXPECT_EQ(w.txtEntry->text(), "1");
        EXPECT_TRUE(w.mnuFileGenerate->isChecked());
        EXPECT_FALSE(w.twbCancel->isEnabled());
        EXPECT_FALSE(w.mnuFileCancel->isEnabled());
        EXPECT_EQ(w.kqeFloat->BackColor(), 8117497u);
        // The popup menu is built but kept off the menu bar, so it is reachable only as a context
        // menu.
        EXPECT_FALSE(w.menuBar()->actions().contains(w.mnuPopup->menuAction()));
        EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
        // Closes the window so the next company opens on a fresh load.
        closeWindow();
    }
}

// No on the unsaved-entry warning still lets the window close. The close calls exit once and
// stores each style menu's tick as "True" or "False".
TEST_F(Entry54Test, ClosingAsksAboutUnsavedChangesAndStoresTheSettings)
{
    frmVQ54& w = open("SAMINC");
    w.mnuFileReceipt2V->setChecked(true);
    w.mnuFileReceipt3V->setChecked(false);
    w.twbEnNew_Click();
    w.kqeAmount->setText("25.00");
    messageBoxes().answerNext(ui::Answer::No);
    // Goes through the window's close event, the same path the title-bar button takes.
    w.close();
    ASSERT_EQ(boxTitles(), QStringList({"Warning - Unsaved Entry"}));
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_EQ(styleValue("2panel"), "True");
    EXPECT_EQ(styleValue("3panel"), "False");
    EXPECT_EQ(batchInfo("Batch"), "3");
}

TEST_F(Entry54Test, AFailedSaveOnClosingKeepsTheWindowAndItsEntry)
{
    frmVQ54& w = open("SAMINC");
    w.twbEnNew_Click();
    w.Choose_TransType(2);
    w.txtCustomer->setText("1120");
    w.txtCustomer_Enter();
    w.kqeAmount->setText("25.00");
    // The save that Yes runs fails: the batch was posted meanwhile.
    runSql("SAMINC", "UPDATE ar_receipt_batches SET BATCHSTAT = 3 WHERE CNTBTCH = " + keyed().batchNumber);
    messageBoxes().answerNext(ui::Answer::Yes);
    // The close event is sent by hand so its accepted flag can be read afterwards: false means the
    // window refused to close.
    QCloseEvent close;
    QCoreApplication::sendEvent(&w, &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(exitCalls().empty());
    // The failed save leaves the entry as keyed, so nothing the clerk typed is lost.
    EXPECT_EQ(ctl().state(), receipts::EntryState::Keyed);
}

TEST_F(Entry54Test, ExitAsksAboutUnsavedChangesAndStoresTheSettingsLikeTheClose)
{
    frmVQ54& w = open("SAMINC");
    // The stored batch is changed to "4" before Exit; after Exit it reads "3" again, so Exit
    // writes the window's current batch back.
    setBatchInfo("Batch", "4");
    w.mnuFileReceipt2V->setChecked(true);
    w.twbEnNew_Click();
    w.kqeAmount->setText("25.00");
    messageBoxes().answerNext(ui::Answer::No);
    w.mnuFileExit->trigger();
    EXPECT_EQ(boxTitles(), QStringList({"Warning - Unsaved Entry"}));
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_EQ(batchInfo("Batch"), "3");
    EXPECT_EQ(styleValue("2panel"), "True");
}

TEST_F(Entry54Test, ResizeMovesTheButtonRowAndStretchesTheGridOnlyAboveTheDesignSize)
{
    frmVQ54& w = open("SAMINC");
    // 12000 by 9600 twips is above the designed 10455 by 8595, so both the button row and the grid
    // follow the new size.
    w.setOuterSize(12000, 9600);
    EXPECT_EQ(w.Height(), 9600);
    // The button row keeps a 120-twip margin from the bottom and right edges, while the grid keeps
    // 120 twips on each side, hence ScaleWidth - 240.
    EXPECT_EQ(controls::topTwips(*w.twbExit), w.ScaleHeight() - controls::heightTwips(*w.twbExit) - 120);
    EXPECT_EQ(controls::topTwips(*w.twbSave), controls::topTwips(*w.twbExit));
    EXPECT_EQ(left(w.twbExit), w.ScaleWidth() - width(w.twbExit) - 120);
    EXPECT_EQ(left(w.twbGo), w.ScaleWidth() - width(w.twbGo) - 120);
    EXPECT_EQ(width(w.msfgVQ), w.ScaleWidth() - 240);
    const int exitTop = controls::topTwips(*w.twbExit), gridWidth = width(w.msfgVQ);
    // Below the design size nothing moves: the Exit top and the grid width keep the values they
    // had at 12000 by 9600.
    w.setOuterSize(9000, 7000);
    EXPECT_EQ(controls::topTwips(*w.twbExit), exitTop);
    EXPECT_EQ(width(w.msfgVQ), gridWidth);
}

TEST_F(Entry54Test, AHeaderControlsFocusEndsTheGridKeyboardMode)
{
    frmVQ54& w = open("SAMINC");
    // Entering grid edit turns on KeyPreview so the form sees keys before the grid does.
    w.Begin_GridEdit();
    EXPECT_TRUE(w.KeyPreview);
    // The mode takes no control out of the Tab walk.
    EXPECT_TRUE(w.txtCustomer->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(w.cboTransType->focusPolicy() & Qt::TabFocus);
    // A grid row is chosen so the test can see focus on the header return the grid to row 0.
    w.msfgVQ->grid().setRow(1);
    w.txtEntry_GotFocus();
    EXPECT_FALSE(w.KeyPreview);
    EXPECT_EQ(w.msfgVQ->grid().Row(), 0);
}

TEST_F(Entry54Test, TodayOutsideEveryActiveFiscalYearEndsTheProgramAtLoad)
{
    // Signs on without showing the window so the clock can be fixed before the load reads today.
    signOn("SAMINC");
    clock::setFixed(QDateTime(QDate(1990, 6, 1), QTime(9, 0)));
    show();
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().front().title, "Invalid Fiscal Year");
    EXPECT_EQ(boxes().front().text,
              "The Date must be within a valid Fiscal Year.\r\nPlease check your Sage Accpac and ensure that\r\n"
              "the current date is within a valid Fiscal Year.\r\n\nVequant will be terminated.");
    // The fiscal-year box is the only box raised; the load shows nothing else before ending.
    EXPECT_EQ(boxes().size(), 1u) << boxTitles().join(", ").toStdString();
    EXPECT_EQ(exitCalls().size(), 1u);
    // Ending the program also releases the ERP session.
    EXPECT_FALSE(core::vqSession);
}

TEST_F(Entry54Test, ReceiptStyleMenusFollowTheStoredValues)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> stored;
        QString checked;  // the style items checked after the load, in menu order
        int style;
        QString customShown;  // the custom items shown, by caption
        std::vector<std::pair<QString, QString>> storedAfter;
    };
    // The out-of-use checked custom style is corrected both in the menu and in storage: Custom3 is
    // written back as "False" and 3panel as "True".
    const Case cases[] = {
        {"nothing stored", {}, "3V", 1, "", {}},
        {"second custom style in use", {{"UseCustom2", "1"}, {"NameCustom2", "  Big Roll  "}}, "3V", 1, "Big Roll", {}},
        {"checked custom style out of use", {{"Custom3", "True"}, {"UseCustom3", "0"}, {"3panel", "False"}}, "3V", 1, "",
         {{"Custom3", "False"}, {"3panel", "True"}}},
        {"two styles checked", {{"2panel", "True"}, {"3panel", "True"}}, "2V 3V", 1, "", {}},
        // The style that prints always shows its tick: with none stored ticked, 3 panel.
        {"no style checked", {{"3panel", "False"}}, "3V", 1, "", {}},
        {"custom 1 in use and checked", {{"UseCustom1", "1"}, {"Custom1", "True"}, {"3panel", "False"}}, "C1", 3, "Custom 1",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sign-on for each case lets the values stored next be read by that case's load.
        signOn("SAMINC");
        for (const auto& [name, text] : c.stored) setStyleValue(name, text);
        frmVQ54& w = show();
        const std::pair<QAction*, QString> styles[] = {{w.mnuFileReceipt2V, "2V"}, {w.mnuFileReceipt3V, "3V"},
                                                       {w.mnuFileReceipt4I, "4I"}, {w.mnuFileReceiptC1, "C1"},
                                                       {w.mnuFileReceiptC2, "C2"}, {w.mnuFileReceiptC3, "C3"}};
        QStringList checked, custom;
        for (const auto& [item, code] : styles) {
            if (item->isChecked()) checked << code;
            // Only the custom items can be hidden, so only they are collected by caption; "  Big
            // Roll  " shows trimmed.
            if (code.startsWith('C') && item->isVisible()) custom << item->text();
        }
        EXPECT_EQ(checked.join(' '), c.checked);
        EXPECT_EQ(core::g_lngReceiptStyle, c.style);
        EXPECT_EQ(custom.join(','), c.customShown);
        // The separator fh4 shows only when at least one custom item is shown.
        EXPECT_EQ(w.fh4->isVisible(), !c.customShown.isEmpty());
        for (const auto& [name, text] : c.storedAfter) EXPECT_EQ(styleValue(name), text) << name.toStdString();
        closeWindow();
        // Deleting the section makes the next case start with nothing stored.
        reg::deleteKey(core::HKEY_LOCAL_MACHINE, core::settingsSection("ReceiptStyle"));
    }
}

TEST_F(Entry54Test, AStyleValueThatIsNoFlagEndsTheLoadWithItsError)
{
    signOn("SAMINC");
    // "maybe" is neither a true nor a false flag, so reading it raises an error that ends the
    // load.
    setStyleValue("SkipDesc", "maybe");
    frmVQ54& w = show();
    ASSERT_EQ(boxTitles(), QStringList({"Vequant Error"}));
    // The error box names the procedure in which the error arose.
    EXPECT_TRUE(boxes().front().text.contains("In Procedure: frmVQ54.Form_Load."));
    // The steps after the style settings are not done.
    EXPECT_FALSE(w.mnuFileGenerate->isChecked());
}

}  // namespace vq::test

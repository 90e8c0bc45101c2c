// The window as a whole: loading over an older company, the layout of each transaction type,
// resizing, closing and Exit, the help viewer and the calculator.

#include "EntryFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/controls/TwipsGeometry.h"
#include "support/RecordingShell.h"
#include "platform/ui/ProgramExit.h"
#include "support/ClerkKeys.h"
#include "support/ProvidedPrograms.h"
#include "support/StoreTroubles.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTest>

namespace vq::test {

using entry::frmVQ;

namespace {

// Uses the widget's own hidden flag, not isVisible(), so a control that was never hidden counts as
// shown even while its window is not on screen, as offscreen test windows often are.
bool shown(const QWidget* w) { return !w->isHidden(); }

// Chooses a menu item the way the clerk does: a click on the menu's title in the menu bar, then
// one on the item in the menu that drops down.
void chooseMenuItem(QMainWindow& window, QMenu* menu, QAction* item)
{
    // Both clicks land at the centres of the action rectangles that the bar and the menu report,
    // so the click goes through the menu's own mouse handling rather than a trigger() call.
    QMenuBar* bar = window.menuBar();
    keys::click(bar, bar->actionGeometry(menu->menuAction()).center());
    // ASSERT_TRUE in a void helper returns only from the helper. If the menu did not drop down,
    // the item is not clicked and the test goes on to its own checks.
    ASSERT_TRUE(menu->isVisible());
    keys::click(menu, menu->actionGeometry(item).center());
}

}  // namespace

TEST_F(EntryWindowTest, LoadsOverAnOlderCompanyOnItsFirstOpenBatch)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    // The title is "Vequant: " plus the signed-on company, then the screen's name for the current
    // transaction type.
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Vequant: OLDLTD - Receipt Entry"));
    // Nothing remembered: the first open batch, its first entry shown read-only.
    EXPECT_EQ(ui().txtBatch->text(), demoBatch(QStringLiteral("Receipts - open")));
    // Two blanks follow each colon in the batch labels, and the total is formatted with a
    // thousands separator.
    EXPECT_EQ(ui().lblBaEntries->text(), QStringLiteral("Entries:  5"));
    EXPECT_EQ(ui().lblBaTotal->text(), QStringLiteral("Total:  1,935.00"));
    EXPECT_EQ(ui().txtEntry->text(), QStringLiteral("1"));
    EXPECT_EQ(ui().cboTransType->currentText(), QStringLiteral("Receipt"));
    EXPECT_EQ(ui().txtCustomer->text(), QStringLiteral("1120"));
    EXPECT_FALSE(ui().kqeAmount->isEnabled());
    EXPECT_TRUE(ui().twbPrint->isEnabled());
    EXPECT_FALSE(ui().twbSave->isEnabled());
    EXPECT_FALSE(ui().twbCancel->isEnabled());
    // First of two open batches; first of five entries.
    EXPECT_FALSE(ui().twbBaMove[1]->isEnabled());
    // The move buttons run First, Previous, Next, Last. On the first of two batches Previous is
    // off and Next is on.
    EXPECT_TRUE(ui().twbBaMove[2]->isEnabled());
    EXPECT_FALSE(ui().mnuEntryPrevious->isEnabled());
    EXPECT_TRUE(ui().mnuEntryNext->isEnabled());
    // A batch with entries: date and bank read-only.
    EXPECT_TRUE(shown(ui().lblLockBaDate));
    EXPECT_FALSE(shown(ui().kqeBaDate));
    EXPECT_FALSE(ui().twbBankCode->isEnabled());
    // A single-currency company shows no currency.
    for (QWidget* c : std::initializer_list<QWidget*>{ui().lblCurrency, ui().txtCurrency, ui().lblCurrCode, ui().twbCurrency,
                                                      ui().lblAmtCurr[0], ui().lblAmtCurr[1]})
        EXPECT_FALSE(shown(c)) << c->objectName().toStdString();
    EXPECT_TRUE(ui().mnuFileGenerate->isChecked());
    EXPECT_TRUE(ui().mnuFileReceipt3V->isChecked());
    // Holds only that more than one payment code was loaded; the count itself is left open.
    EXPECT_EQ(core::g_arrPaymentCodes.size() > 1, true);
    // Upper-cased before comparing, so the check does not depend on how the code's description is
    // cased.
    EXPECT_EQ(ui().cboPayType->currentText().toUpper(), QStringLiteral("CHECK"));
}

TEST_F(EntryWindowTest, EachTransactionTypeLaysTheWindowOut)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    w().twbEnNew_Click();
    // One row per transaction type: the title suffix, the screenshot name, whether the grid shows,
    // its column count and first caption, and which of the customer, payer, prepayment, cash,
    // unapplied and distribution groups show.
    struct Case {
        int type;
        const char* suffix;
        const char* screen;
        bool grid;
        int columns;
        const char* firstTitle;
        bool customer, payer, prepay, cash, unapplied, distribution;
    };
    // The captions keep their trailing blanks and are matched exactly. Unapplied Cash has no
    // caption to check because its grid is hidden, yet it still reports 13 columns.
    const Case cases[] = {
        {frmVQ::Receipt, " - Receipt Entry", "receipt", true, 20, "Apply ", true, false, false, false, true, false},
        {frmVQ::Prepayment, " - PrePayment Entry", "prepayment", true, 13, "Document Number      ", true, false, true, false, false, false},
        {frmVQ::UnappliedCash, " - Unapplied Cash Entry", "unapplied-cash", false, 13, nullptr, true, false, false, true, false, false},
        {frmVQ::MiscReceipt, " - Misc. Receipt Entry", "misc-receipt", true, 5, "Distribution Code       ", false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Select_TransType switches without the cancel question that Choose_TransType can ask; the
        // entry here is new and empty anyway.
        w().Select_TransType(c.type);
        EXPECT_EQ(w().transType(), c.type);
        EXPECT_EQ(w().windowTitle(), QStringLiteral("Vequant: OLDLTD") + QLatin1String(c.suffix).toString());
        EXPECT_EQ(shown(ui().msfgVQ), c.grid);
        EXPECT_EQ(ui().msfgVQ->grid().Cols(), c.columns);
        if (c.firstTitle) {
            EXPECT_EQ(ui().msfgVQ->grid().TextMatrix(0, 0), QString::fromLatin1(c.firstTitle));
        }
        // Go shows only on a Receipt, and it stays disabled on every type because no customer or
        // amount has been keyed yet.
        EXPECT_EQ(shown(ui().twbGo), c.type == frmVQ::Receipt);
        EXPECT_FALSE(ui().twbGo->isEnabled());
        EXPECT_FALSE(ui().mnuPopupSearch->isEnabled());
        for (QWidget* x : std::initializer_list<QWidget*>{ui().lblCustomers, ui().txtCustomer, ui().twbFind, ui().twbDetails,
                                                          ui().txtCustomerName})
            EXPECT_EQ(shown(x), c.customer);
        for (QAction* m : {ui().mnuCustomerFind, ui().mnuCustomerDetails, ui().mnuPopupCustomerFind,
                           ui().mnuPopupCustomerDetails})
            EXPECT_EQ(m->isEnabled(), c.customer);
        EXPECT_EQ(shown(ui().lblPayer) && shown(ui().txtPayer), c.payer);
        EXPECT_EQ(shown(ui().lblPrePay) && shown(ui().txtPrePay) && shown(ui().lblPrePayDocNo), c.prepay);
        EXPECT_EQ(shown(ui().lblUnapCashDocNoInfo) && shown(ui().lblUnapCashDocNo), c.cash);
        EXPECT_EQ(shown(ui().lblUnappliedInfo) && shown(ui().lblUnapplied), c.unapplied);
        EXPECT_EQ(shown(ui().lblDistributionInfo) && shown(ui().lblDistribution), c.distribution);
        // These two controls stay hidden on every type: the customer's unapplied label and the
        // grid's floating editor.
        EXPECT_FALSE(shown(ui().lblCustUnappl));
        EXPECT_FALSE(shown(ui().kqeFloat));
        screenshot(QString::fromLatin1(c.screen));
    }
    // Going through all four types keys no lines and raises no box.
    EXPECT_EQ(keyed().lineCount, 0);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
}

TEST_F(EntryWindowTest, ChangingTheTypeOfAnEntryWithAppliedDocumentsAsksToCancelItFirst)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    newEntry(frmVQ::Receipt, QStringLiteral("1100"), QStringLiteral("100.00"));
    w().twbGo_Click();
    // Double-clicking the first document row applies it, which puts the entry in the Keyed state
    // that the question depends on.
    doubleClickCell(1, 0);
    ASSERT_EQ(ctl().state(), receipts::EntryState::Keyed);
    // The Yes answer is queued before the change, because the cancel question is modal and takes
    // the next queued answer.
    messageBoxes().answerNext(ui::Answer::Yes);
    w().Choose_TransType(frmVQ::Prepayment);
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cancel Current Receipt")});
    EXPECT_EQ(w().transType(), frmVQ::Prepayment);
    // Cancelling the receipt drops its applied documents, so the Prepayment starts with none.
    EXPECT_EQ(keyed().applicationCount(), 0);
}

// Geometry is compared in twips through the controls helpers, the unit the layout rules are
// written in.
TEST_F(EntryWindowTest, ResizingKeepsTheCommandsAtTheEdgesAndNeverShrinksBelowTheDesign)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    const int exitLeft = controls::leftTwips(*ui().twbExit);
    const int saveTop = controls::topTwips(*ui().twbSave);
    w().resize(w().width() + 200, w().height() + 100);
    settle();
    QWidget* form = w().centralWidget();
    // After growing, Save's bottom edge sits 120 twips above the form's bottom.
    EXPECT_EQ(controls::topTwips(*ui().twbSave) + controls::heightTwips(*ui().twbSave) + 120, controls::heightTwips(*form));
    EXPECT_EQ(controls::topTwips(*ui().twbExit), controls::topTwips(*ui().twbSave));
    // Exit and Go each keep a 120-twip margin from the right edge, and the grid spans the form
    // less 240 twips, 120 on each side.
    EXPECT_EQ(controls::leftTwips(*ui().twbExit) + controls::widthTwips(*ui().twbExit) + 120, controls::widthTwips(*form));
    EXPECT_EQ(controls::leftTwips(*ui().twbGo) + controls::widthTwips(*ui().twbGo) + 120, controls::widthTwips(*form));
    EXPECT_EQ(controls::widthTwips(*ui().msfgVQ), controls::widthTwips(*form) - 240);
    EXPECT_GT(controls::leftTwips(*ui().twbExit), exitLeft);
    EXPECT_GT(controls::topTwips(*ui().twbSave), saveTop);

    const int grownTop = controls::topTwips(*ui().twbSave);
    const int grownLeft = controls::leftTwips(*ui().twbExit);
    // The shrink (600 by 300) is larger than the earlier growth (200 by 100), which would take the
    // window below its design size.
    w().resize(w().width() - 600, w().height() - 300);
    settle();
    // Save and Exit are expected to stay where the grown layout put them rather than move back up
    // or to the left.
    EXPECT_EQ(controls::topTwips(*ui().twbSave), grownTop);
    EXPECT_EQ(controls::leftTwips(*ui().twbExit), grownLeft);
}

TEST_F(EntryWindowTest, ClosingAsksAboutAChangedEntryAndKeepsTheSettingsWhileExitAsksNothing)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    newEntry(frmVQ::Receipt, QStringLiteral("1100"), QStringLiteral("100.00"));
    w().twbGo_Click();
    doubleClickCell(1, 0);
    // Skip toggles the description-skipping setting, which the close is expected to write as
    // "True".
    w().mnuFileSkip_Click();
    // No to the unsaved-entry warning: the entry is not saved, yet the close still ends the
    // program, which is counted once.
    messageBoxes().answerNext(ui::Answer::No);
    w().close();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Unsaved Entry")});
    EXPECT_EQ(exitCalls().size(), 1u);
    // The batch shown is remembered under the batch-info section for index 1, read back from the
    // machine-wide settings.
    const QString batchInfo = core::batchInfoSection(1);
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, batchInfo, QStringLiteral("Batch"), {}),
              demoBatch(QStringLiteral("Receipts - open")));
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ReceiptStyle")),
                                 QStringLiteral("SkipDesc"), {}),
              QStringLiteral("True"));
}

TEST_F(EntryWindowTest, ExitAsksAboutTheChangedEntryAndKeepsTheSettingsLikeTheClose)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    newEntry(frmVQ::Receipt, QStringLiteral("1100"), QStringLiteral("100.00"));
    w().twbGo_Click();
    doubleClickCell(1, 0);
    // Clears the program-ending state first so that this Exit can ask and end the program afresh,
    // and be counted as one exit.
    ui::resetProgramEnding();
    w().mnuFileSkip_Click();
    messageBoxes().answerNext(ui::Answer::No);
    w().twbExit_Click();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Warning - Unsaved Entry")});
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_EQ(core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("ReceiptStyle")),
                                 QStringLiteral("SkipDesc"), {}),
              QStringLiteral("True"));
}

TEST_F(EntryWindowTest, HelpAndCalculatorStartTheirProgramsAndShutdownEndsTheLastOnes)
{
    // Puts a calculator program on the search path for the test's lifetime, so the menu item has
    // something to start.
    CalculatorOnPath calculator;
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    ui().mnuHelpContents->trigger();
    ui().mnuFileCalculator->trigger();
    ui().mnuFileCalculator->trigger();
    // Three recorded starts: help first, then one for each calculator choice. The second
    // calculator start does not reuse the first.
    ASSERT_EQ(shellCalls().starts.size(), 3u);
    EXPECT_TRUE(shellCalls().starts[0].arguments.join(' ').contains(QStringLiteral("Vequant Help")));
    EXPECT_EQ(shellCalls().starts[1].program, calculator.program());
    // The website goes through the shell's address call, not a program start, so the start count
    // stays at three.
    ui().mnuHelpWebsite->trigger();
    EXPECT_EQ(shellCalls().addresses.size(), 1u);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    // From here address calls fail, and the clerk must be told instead of the request being
    // dropped.
    shellCalls().failAddresses = true;
    ui().mnuHelpWebsite->trigger();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cannot Display Website")}) << "no browser is told, not lost";
    w().twbExit_Click();
    // Exit terminates the help viewer and the calculator started last. The earlier calculator,
    // started at index 1, is left running.
    EXPECT_EQ(shellCalls().starts[0].process->terminateCalls, 1);
    EXPECT_EQ(shellCalls().starts[1].process->terminateCalls, 0) << "only the calculator started last";
    EXPECT_EQ(shellCalls().starts[2].process->terminateCalls, 1);
}

TEST_F(EntryWindowTest, AHelperProgramThatCannotStartDisablesItsMenuItem)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    // Every program start fails from here on.
    shellCalls().failStarts = true;
    ui().mnuHelpContents->trigger();
    ui().mnuFileCalculator->trigger();
    // The calculator's box names the calculator and what to do about it, and no other system.
    ASSERT_EQ(messageBoxes().shown.size(), 2u);
    const QString calculatorBox = messageBoxes().shown.back().text;
    EXPECT_TRUE(calculatorBox.contains(QStringLiteral("Programs/Calculator"))) << calculatorBox.toStdString();
    EXPECT_FALSE(calculatorBox.contains(QStringLiteral("Windows"))) << calculatorBox.toStdString();
    EXPECT_EQ(takeBoxTitles(), (QStringList{QStringLiteral("Cannot Display Help Files"), QStringLiteral("Cannot Display Calculator")}));
    // Each failed start disables its own menu item, while the popup's Help stays enabled and
    // reports the same failure when chosen again.
    EXPECT_FALSE(ui().mnuHelpContents->isEnabled());
    EXPECT_FALSE(ui().mnuFileCalculator->isEnabled());
    EXPECT_TRUE(ui().mnuPopupHelp->isEnabled());
    ui().mnuPopupHelp->trigger();
    EXPECT_EQ(takeBoxTitles(), QStringList{QStringLiteral("Cannot Display Help Files")});
}

TEST_F(EntryWindowTest, AnErrorAHandlerLetsThroughIsShownAndTheWindowStays)
{
    signOn(QStringLiteral("OLDLTD"));
    openWindow();
    keys::showActive(w());
    const QString batch = ui().txtBatch->text();
    {
        // Another program holds the settings store: the batch filter cannot be kept.
        HeldLock otherProgram(reg::registryFile());
        ASSERT_TRUE(otherProgram.locked());
        chooseMenuItem(w(), ui().mnuBatch, ui().mnuBatchBoth);
        ASSERT_EQ(messageBoxes().shown.size(), 1u);
        EXPECT_EQ(messageBoxes().shown.front().title, QStringLiteral("Vequant Error"));
        // The error box names the handler that failed and carries the store's own lock message.
        EXPECT_TRUE(messageBoxes().shown.front().text.contains(QStringLiteral("In Procedure: frmVQ.mnuBatchBoth_Click.")));
        EXPECT_TRUE(messageBoxes().shown.front().text.contains(QStringLiteral("database is locked")));
        messageBoxes().clear();
        // Exit keeps the window when the settings cannot be written.
        keys::click(ui().twbExit);
        EXPECT_TRUE(takeBoxTitles().contains(QStringLiteral("Vequant Error")));
        EXPECT_TRUE(w().isVisible());
        EXPECT_TRUE(exitCalls().empty());
    }
    // The window goes on working: the same choice succeeds once the store is free again.
    EXPECT_EQ(ui().txtBatch->text(), batch);
    // With the lock released at the end of the block, the same menu choice writes the filter and
    // checks the item.
    chooseMenuItem(w(), ui().mnuBatch, ui().mnuBatchBoth);
    EXPECT_EQ(takeBoxTitles(), QStringList{});
    EXPECT_TRUE(ui().mnuBatchBoth->isChecked());
    // Choosing both open and closed batches stores the Open flag as "False".
    EXPECT_EQ(batchInfo(QStringLiteral("Open")), QStringLiteral("False"));
}

}  // namespace vq::test

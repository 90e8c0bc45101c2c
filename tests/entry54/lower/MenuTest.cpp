// The window's other menu commands and its context menu.

#include "LowerFixture.h"

#include "about/frmAbout.h"
#include "platform/shell/HelperPrograms.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace vq::test {

TEST_F(LowerTest, GenerateReceiptNumberIsStoredAtEachToggle)
{
    frmVQ54& w = open("SAMINC");
    ASSERT_TRUE(w.mnuFileGenerate->isChecked());
    const auto stored = [] {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection("ConnectInfo"), "ReceiptNumber", "<none>");
    };
    w.mnuFileGenerate->trigger();
    EXPECT_FALSE(w.mnuFileGenerate->isChecked());
    EXPECT_EQ(stored(), "False");
    w.mnuFileGenerate->trigger();
    EXPECT_EQ(stored(), "True");
}

TEST_F(LowerTest, HelpStartsTheViewerAndAFailureGreysTheMenuOnly)
{
    frmVQ54& w = open("SAMINC");
    // A successful start records the viewer program, the help file as its only argument, and keeps
    // the started process in g_objHelpViewer.
    w.mnuHelpContents->trigger();
    ASSERT_EQ(shellCalls().starts.size(), 1u);
    EXPECT_EQ(shellCalls().starts[0].program, shell::helpViewerProgram());
    EXPECT_EQ(shellCalls().starts[0].arguments, QStringList{shell::helpFilePath("Vequant 54 Help.chm")});
    EXPECT_EQ(core::g_objHelpViewer, shellCalls().starts[0].process);
    // With starts failing, one box appears and only the main Help item goes grey.
    shellCalls().failStarts = true;
    w.mnuHelpContents->trigger();
    EXPECT_EQ(boxTitles(), QStringList({"Cannot Display Help Files"}));
    EXPECT_EQ(boxes()[0].text, "An error has occured. The help files cannot\r\nbe displayed through Vequant.");
    EXPECT_FALSE(w.mnuHelpContents->isEnabled());
    // The context menu's Help stays and tries again.
    EXPECT_TRUE(w.mnuPopupHelp->isEnabled());
    shellCalls().failStarts = false;
    w.mnuPopupHelp->trigger();
    EXPECT_EQ(shellCalls().starts.size(), 2u);
    // The web site and the About box.
    w.mnuHelpWebsite->trigger();
    ASSERT_EQ(shellCalls().addresses.size(), 1u);
    EXPECT_EQ(shellCalls().addresses[0].scheme(), "https");
    // A site opened without trouble adds no box to the one already shown.
    EXPECT_EQ(boxTitles(), QStringList({"Cannot Display Help Files"}));
    shellCalls().failAddresses = true;
    w.mnuHelpWebsite->trigger();
    EXPECT_EQ(boxTitles(), QStringList({"Cannot Display Help Files", "Cannot Display Website"}));
    shellCalls().failAddresses = false;
    w.mnuHelpAbout->trigger();
    // About opens as a non-modal child of the window.
    ASSERT_TRUE(core::frmAbout::current());
    EXPECT_EQ(core::frmAbout::current()->parentWidget(), &w);
    EXPECT_FALSE(core::frmAbout::current()->isModal());
}

TEST_F(LowerTest, TheCalculatorKeptIsTheLastOneStarted)
{
    frmVQ54& w = open("SAMINC");
    // No calculator on this machine: the menu item goes grey.
    const QByteArray path = qgetenv("PATH");
    // PATH points at a missing folder, so no calculator program can be found.
    qputenv("PATH", "/nonexistent");
    w.mnuFileCalculator->trigger();
    EXPECT_EQ(boxTitles(), QStringList({"Cannot Display Calculator"}));
    EXPECT_FALSE(w.mnuFileCalculator->isEnabled());
    // With one, each start replaces the one kept.
    QTemporaryDir bin;
    // An executable shell script named xcalc in a temporary folder on PATH serves as the
    // calculator.
    QFile calc(bin.path() + "/xcalc");
    ASSERT_TRUE(calc.open(QIODevice::WriteOnly));
    calc.write("#!/bin/sh\n");
    calc.close();
    calc.setPermissions(calc.permissions() | QFile::ExeOwner);
    qputenv("PATH", bin.path().toLocal8Bit());
    // The menu item is grey by now, so the click handler is called directly.
    w.mnuFileCalculator_Click();
    w.mnuFileCalculator_Click();
    // PATH is restored before the assertions, so a failing ASSERT does not leave it changed.
    qputenv("PATH", path);
    ASSERT_EQ(shellCalls().starts.size(), 2u);
    EXPECT_EQ(core::g_objCalculator, shellCalls().starts[1].process);
}

TEST_F(LowerTest, TheContextMenuOpensOnARightButtonReleaseOnly)
{
    frmVQ54& w = open("SAMINC");
    const QPoint at = w.mapToGlobal(QPoint(20, 20));
    // Show_PopupMenu given buttons 1, 4 and 3 never shows the menu; the grid mouse-up given 2 as
    // its button does.
    for (int button : {1, 4, 3}) {
        w.Show_PopupMenu(button, at);
        EXPECT_FALSE(w.mnuPopup->isVisible()) << button;
    }
    grid(w).mouseUpAt(1, 1, 2, 0, 0, 0);
    EXPECT_TRUE(w.mnuPopup->isVisible());
    w.mnuPopup->close();
    // Its entries follow the buttons they stand for; Batch and Help are always there.
    EXPECT_EQ(w.mnuPopupPrint->isEnabled(), w.twbPrint->isEnabled());
    EXPECT_TRUE(w.mnuPopupNewBatch->isEnabled());
    EXPECT_TRUE(w.mnuPopupHelp->isEnabled());
}

TEST_F(LowerTest, ExitAsksAboutTheAppliedEntryFirst)
{
    frmVQ54& w = searchedReceipt("SAMINC", "1120", "1,000.00", true);
    ASSERT_EQ(ctl().state(), receipts::EntryState::Keyed);
    // Answering No lets Exit go ahead exactly once, after the unsaved-entry question is the only
    // box shown.
    messageBoxes().answerNext(ui::Answer::No);
    w.mnuFileExit->trigger();
    EXPECT_EQ(exitCalls().size(), 1u);
    EXPECT_EQ(shownBoxes(), "Warning - Unsaved Entry: Do you want to save the current entry?");
}

}  // namespace vq::test

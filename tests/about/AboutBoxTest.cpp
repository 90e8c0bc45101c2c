// The About box offscreen: its texts from the string table, one box at a time, owned and
// modeless, and its two buttons.

#include "core/program/ProgramResources.h"
#include "core/CoreTestSupport.h"
#include "core/QStringPrinter.h"
#include "about/frmAbout.h"
#include "platform/controls/ArrowButton.h"
#include "platform/ui/Twips.h"
#include "support/ClerkKeys.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace vq::core {
namespace {

// Runs the queued events and then delivers deferred deletions, so a box closed by a click or a key
// is really destroyed before frmAbout::current() is checked.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test gets its own main window to own the box. TearDown deletes whichever box is still
// current, so the next test starts with none.
class AboutBoxTest : public ::testing::Test {
protected:
    void TearDown() override { delete frmAbout::current(); }
    QMainWindow owner;
};

TEST_F(AboutBoxTest, ShowsTheStringTableTexts)
{
    owner.show();
    frmAbout& about = frmAbout::Show(&owner);
    EXPECT_EQ(about.windowTitle(), "About Sorbex Vequant");
    EXPECT_EQ(about.lblTitle->text(), "Sorbex Vequant");
    EXPECT_EQ(about.lblVersion->text(), "Version  4.1.2");
    // The description holds five lines: the first comes from string 42, and the rest come from
    // strings 16, 44, 45 and 14, in that order.
    const QStringList description = about.lblDescription->text().split('\n');
    ASSERT_EQ(description.size(), 5);
    EXPECT_EQ(description[0], LoadResString(42));
    EXPECT_EQ(description.mid(1), QStringList({LoadResString(16), LoadResString(44), LoadResString(45), LoadResString(14)}));
    EXPECT_EQ(about.lblDisclaimer->text(), "");
    EXPECT_EQ(about.twbOK->text(), "&OK");
    EXPECT_EQ(about.twbOK->toolTip(), "Click OK to close this dialog and return to the program.");
    EXPECT_EQ(about.twbSysInfo->text(), "&System Info...");
    EXPECT_EQ(about.twbSysInfo->toolTip(),
              "Click System Information and if a system information application is registered it will be opened.");
    // The expected size is given in twips and converted to pixels on each axis separately.
    EXPECT_EQ(about.size(), QSize(twips::toPixelsX(5730), twips::toPixelsY(4005)));
    EXPECT_FALSE(about.picIcon->pixmap().isNull());
    // Loading string 41 must raise error 326, which errorOf catches and returns.
    EXPECT_EQ(test::errorOf([] { LoadResString(41); }), 326);
}

TEST_F(AboutBoxTest, OneModelessBoxOwnedByItsWindowUntilItIsClosed)
{
    owner.show();
    frmAbout& first = frmAbout::Show(&owner);
    EXPECT_FALSE(first.isModal());
    EXPECT_EQ(first.parentWidget(), &owner);
    EXPECT_TRUE(first.isVisible());
    // Asking again for the same owner returns the box already open; no second box is made.
    EXPECT_EQ(&frmAbout::Show(&owner), &first);

    // After OK and settle(), no box is current any more, and the next Show makes a new visible
    // one.
    QTest::mouseClick(first.twbOK, Qt::LeftButton);
    settle();
    EXPECT_EQ(frmAbout::current(), nullptr);
    EXPECT_TRUE(frmAbout::Show(&owner).isVisible());
}

TEST_F(AboutBoxTest, SystemInfoSaysWhenItIsUnavailable)
{
    frmAbout& about = frmAbout::Show(&owner);
    QTest::mouseClick(about.twbSysInfo, Qt::LeftButton);
    auto& boxes = test::messageBoxes();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.last().text, "System Information Is Unavailable At This Time");
    // Only the message appears; no shell start is recorded, and the box stays open.
    EXPECT_TRUE(test::shellCalls().starts.empty());
    EXPECT_TRUE(about.isVisible()) << "the About box stays open";
}

// Return closes the box: on opening, and after System Info was clicked (the clicked button does
// not keep the focus to be pressed again).
TEST_F(AboutBoxTest, ReturnPressesOkAlsoAfterSystemInfo)
{
    namespace k = test::keys;
    // The loop runs once with a fresh box and once after System Info was clicked, to check that OK
    // keeps the focus in both cases.
    for (const bool systemInfoFirst : {false, true}) {
        SCOPED_TRACE(systemInfoFirst ? "after System Info" : "on opening");
        test::messageBoxes().clear();
        owner.show();
        frmAbout& about = frmAbout::Show(&owner);
        // The box is made the active window so that the key presses reach it.
        k::showActive(about);
        if (systemInfoFirst) k::click(about.twbSysInfo);
        // The count is taken after the click, so only a box raised by Return would change it.
        const std::size_t boxesBefore = test::messageBoxes().shown.size();
        EXPECT_EQ(k::focusedName(), "twbOK");
        k::press(Qt::Key_Return);
        settle();
        EXPECT_EQ(frmAbout::current(), nullptr);
        EXPECT_EQ(test::messageBoxes().shown.size(), boxesBefore) << "System Info was not started again";
    }
}

}  // namespace
}  // namespace vq::core

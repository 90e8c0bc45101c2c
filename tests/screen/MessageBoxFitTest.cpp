// The program's message boxes as the clerk sees them: the boxes a session shows are drawn as the
// real boxes and each one's title (drawn by the window system in the title bar) and text must fit.

#include "endtoend/ClerkFixture.h"
#include "screen/CaptionFit.h"

#include "platform/ui/MessageBox.h"

#include <QMessageBox>
#include <QTest>

namespace vq::test {

namespace {

// Each box the test recorded, shown as the real box, checked, closed.
void expectRecordedBoxesFit()
{
    ASSERT_FALSE(messageBoxes().shown.empty());
    for (const ui::MessageBoxRequest& request : messageBoxes().shown) {
        SCOPED_TRACE(request.title.toStdString());
        auto box = ui::makeMessageBox(request, nullptr);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        const QStringList cut = captionsCutOff(*box);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        box->close();
    }
    messageBoxes().clear();
}

using MessageBoxFit = ClerkTest;

TEST_F(MessageBoxFit, AWrongPasswordAtSignOnShowsItsWholeTitle)
{
    freshStart("SAMLTD");
    messageBoxes().clear();
    signOn("SAMLTD", "ADMIN", "WRONG");
    ASSERT_FALSE(messageBoxes().shown.empty());
    EXPECT_EQ(messageBoxes().last().title, QStringLiteral("Warning - Invalid Password"));
    expectRecordedBoxesFit();
}

TEST_F(MessageBoxFit, ALongTitleOverAShortTextIsShownWhole)
{
    // The shortest text under the longest titles the program uses.
    for (const char* title : {"Termination - Invalid Password", "Sage Accpac Finder Error", "Receipt Report Not Found"})
        ui::showMessage(ui::MessageBoxRequest::fromStyle(QStringLiteral("OK?"), ui::style::YesNo, QString::fromLatin1(title)));
    expectRecordedBoxesFit();
}

}  // namespace

}  // namespace vq::test

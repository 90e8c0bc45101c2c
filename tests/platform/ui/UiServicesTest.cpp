/*
 * Exercises the user-interface services under the test environment's doubles. The recording double
 * records each message box and answers from a queued script, and once that is used up, from the
 * box's default button. Style bits decode into icon, buttons and the cancel answer. showModal runs
 * a queued script inside the window, or closes it at once. The tests also cover Hourglass
 * restoring the cursor when an exception leaves its scope, endProgram being recorded rather than
 * exiting, and twips conversions at 96 dpi.
 */
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ProgramExit.h"
#include "platform/ui/Twips.h"

#include "support/TestEnvironment.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vq::ui;

namespace {

TEST(MessageBoxes, DoubleRecordsEveryBoxAndAnswersFromItsScript)
{
    auto& boxes = vq::test::messageBoxes();
    // The queued answer is taken by the next box shown, whatever its buttons.
    boxes.answerNext(Answer::No);
    // Style bits are added together; DefaultButton2 is recorded as defaultButton 2, and with YesNo
    // that is No.
    Answer a = MsgBox(QStringLiteral("Line one\r\nLine two"), style::YesNo + style::Question + style::DefaultButton2,
                      QStringLiteral("Vequant - Exit"));
    EXPECT_EQ(a, Answer::No);
    // Script used up: the default button answers.
    EXPECT_EQ(MsgBox(QStringLiteral("Sure?"), style::YesNoCancel + style::Exclamation + style::DefaultButton3,
                     QStringLiteral("T")),
              Answer::Cancel);
    // With no style and no title: OK button only, no icon, and the title falls back to the
    // program's name.
    EXPECT_EQ(MsgBox(QStringLiteral("Done")), Answer::OK);

    ASSERT_EQ(boxes.shown.size(), 3u);
    const MessageBoxRequest& first = boxes.shown[0];
    EXPECT_EQ(first.title, QStringLiteral("Vequant - Exit"));
    EXPECT_EQ(first.text, QStringLiteral("Line one\r\nLine two"));
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(first.defaultButton, 2);
    EXPECT_EQ(boxes.shown[1].icon, Icon::Exclamation);
    EXPECT_EQ(boxes.shown[2].title, QStringLiteral("Vequant"));  // the program's name by default
    EXPECT_EQ(boxes.shown[2].icon, Icon::None);
}

TEST(MessageBoxes, StyleBitsMapToIconsAndButtons)
{
    struct Case {
        int bits;
        Icon icon;
        Buttons buttons;
        Answer cancel;
    };
    // The cancel answer is Cancel where the buttons include it; otherwise OK for OK alone, Abort
    // for AbortRetryIgnore and No for YesNo.
    const Case cases[] = {
        {style::OKOnly + style::Critical, Icon::Critical, Buttons::OKOnly, Answer::OK},
        {style::OKCancel + style::Information, Icon::Information, Buttons::OKCancel, Answer::Cancel},
        {style::AbortRetryIgnore, Icon::None, Buttons::AbortRetryIgnore, Answer::Abort},
        {style::RetryCancel + style::Exclamation, Icon::Exclamation, Buttons::RetryCancel, Answer::Cancel},
        {style::YesNo, Icon::None, Buttons::YesNo, Answer::No},
    };
    for (const auto& c : cases) {
        auto r = MessageBoxRequest::fromStyle(QStringLiteral("x"), c.bits, QStringLiteral("t"));
        EXPECT_EQ(r.icon, c.icon) << c.bits;
        EXPECT_EQ(r.buttons, c.buttons) << c.bits;
        EXPECT_EQ(r.cancelAnswer(), c.cancel) << c.bits;
    }
}

TEST(Modal, RunsTheQueuedScriptInsideTheWindow)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Pick"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // The script clicks the dialog's one button, which accepts it, so showModal returns Accepted.
    queueModalScript([](QWidget& w) { w.findChild<QPushButton*>()->click(); });
    EXPECT_EQ(showModal(dialog), QDialog::Accepted);
    // No script: the window is closed at once instead of waiting for a user.
    EXPECT_EQ(showModal(dialog), QDialog::Rejected);
    // Each showModal call logs the window's title, the scripted call and the unscripted one alike.
    EXPECT_EQ(modalLog(), QStringList({QStringLiteral("Pick"), QStringLiteral("Pick")}));

    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Plain"));
    queueModalScript([](QWidget& w) { w.hide(); });
    // A plain widget has no dialog result, so showModal gives 0 once the script hides it.
    EXPECT_EQ(showModal(plain), 0);
    EXPECT_FALSE(plain.isVisible());
}

TEST(Hourglass, IsRestoredOnEveryWayOut)
{
    try {
        // While it is in scope the depth is 1 and the wait cursor overrides the application's
        // cursor; throwing out of the scope runs its destructor.
        Hourglass busy;
        EXPECT_EQ(hourglassDepth(), 1);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(hourglassDepth(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ProgramExit, IsRecordedInTests)
{
    EXPECT_FALSE(programEnding());
    // In tests the exit code is recorded in exitCalls and the test process carries on.
    endProgram(0);
    EXPECT_TRUE(programEnding());
    EXPECT_EQ(vq::test::exitCalls(), std::vector<int>({0}));
}

TEST(Twips, FifteenToThePixelAtNinetySixDpi)
{
    // The offscreen screen reports 96 dpi.
    EXPECT_EQ(vq::twips::perPixelX(), 15);
    // 1500 twips / 15 = 100 px, and 100 px × 15 = 1500 twips; likewise (150, 300, 1500, 255) twips
    // become (10, 20, 100, 17) pixels.
    EXPECT_EQ(vq::twips::toPixelsX(1500), 100);
    EXPECT_EQ(vq::twips::fromPixelsY(100), 1500);
    EXPECT_EQ(vq::twips::toPixels(150, 300, 1500, 255), QRect(10, 20, 100, 17));
}

}  // namespace

// What the clerk sees when the edit box refuses a keystroke: the box marked, the reason raised
// for the window's status line, and an amount typed with a character left out not given as the
// clerk's amount (IsWholeAmount), until the clerk corrects it or the program writes the box.

#include "platform/controls/EditBox.h"
#include "support/ClerkKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vq::controls;
namespace k = vq::test::keys;

namespace {

// A shown, active window with one edit box, the focus in it, and the reasons it raised.
struct TypingWindow {
    QWidget window;
    EditBox* box = new EditBox(&window);
    QStringList reasons;

    TypingWindow(int editType, int decimals)
    {
        box->setEditType(editType);
        box->setDecimals(decimals);
        box->setGeometry(10, 10, 160, 24);
        window.resize(200, 60);
        QObject::connect(box, &EditBox::Refused, box, [this](const QString& why) { reasons << why; });
        k::showActive(window);
        k::click(box);
    }
};

TEST(EditBoxRefusal, ARefusedKeystrokeIsShownAndTheAmountIsNotTakenAsTyped)
{
    struct Case {
        int type;
        int decimals;
        const char* typed;
        const char* text;       // what the box holds
        bool whole;             // IsWholeAmount
        QStringList reasons;    // in the order refused
    };
    const Case cases[] = {
        {edittype::Number, 2, "1o0", "10", false, {"\"o\" cannot be part of an amount."}},
        {edittype::Number, 2, "1.234,56", "1.23", false,
         {"An amount has at most 2 decimals.", "A comma cannot follow the decimal point.",
          "An amount has at most 2 decimals.", "An amount has at most 2 decimals."}},
        {edittype::Number, 2, "1,234.56", "1,234.56", true, {}},
        {edittype::Number, 2, "-12.5", "-12.5", true, {}},
        {edittype::Number, 2, "12-", "12", false, {"A minus sign goes only in front of an amount."}},
        {edittype::Number, 2, "1..5", "1.5", false, {"An amount has only one decimal point."}},
        {edittype::Number, 0, "12.5", "12.", false, {"This amount has no decimals."}},
        {edittype::WholeNumber, 0, "1a2", "12", false, {"\"a\" is not a digit: only whole numbers go here."}},
        {edittype::Date, 0, "12/4#", "12/4", false, {"\"#\" cannot be part of a date."}},
        {edittype::Text, 0, "a#1", "a#1", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypingWindow w(c.type, c.decimals);
        k::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.box->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(w.box->IsWholeAmount(), c.whole);
        EXPECT_EQ(w.reasons, c.reasons);
        EXPECT_EQ(w.box->showsRefusal(), !c.reasons.isEmpty());
    }
}

// The mark is on the box itself and stays while the clerk types on; taking characters out ends
// it, and so does the program writing the box. A pasted text is the clerk's too: one that is not
// a number is not a whole amount.
TEST(EditBoxRefusal, TheMarkStaysUntilTheClerkCorrectsTheText)
{
    TypingWindow w(edittype::Number, 2);
    k::type(QStringLiteral("1o0"));
    const QImage marked = w.box->grab().toImage();
    k::press(Qt::Key_Backspace);
    EXPECT_FALSE(w.box->showsRefusal());
    k::type(QStringLiteral("0"));
    EXPECT_EQ(w.box->text(), QStringLiteral("10"));
    EXPECT_TRUE(w.box->IsWholeAmount());
    EXPECT_NE(w.box->grab().toImage(), marked) << "the same text, the mark gone";

    k::type(QStringLiteral("x5"));
    EXPECT_EQ(w.box->text(), QStringLiteral("105"));
    EXPECT_FALSE(w.box->IsWholeAmount());
    w.box->setText(QStringLiteral("1,000.00"));  // the program writes the box
    EXPECT_FALSE(w.box->showsRefusal());
    EXPECT_TRUE(w.box->IsWholeAmount());

    QGuiApplication::clipboard()->setText(QStringLiteral("1o0"));
    k::press(Qt::Key_A, Qt::ControlModifier);
    k::press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->text(), QStringLiteral("1o0"));
    EXPECT_FALSE(w.box->IsWholeAmount());
    EXPECT_EQ(w.reasons.size(), 2);  // "o" and "x": the paste raised none
}

}  // namespace

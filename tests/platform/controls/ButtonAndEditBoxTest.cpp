// The push button's styles and events, the edit box's edit types and events, and Validate.

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FocusController.h"
#include "platform/controls/KeyEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace vq::controls;

namespace {

TEST(ArrowButton, XpLookSwitchesDesignStylesOnly)
{
    QWidget window;
    QFrame frame(&window);
    struct Case {
        int type;
        int after;
        OleColor mouseOverAfter;
    };
    const Case cases[] = {
        {2, 3, syscolor::ButtonText},  // the plain style gains the mouse-over colour
        {7, 9, 0},
        {9, 9, 0},
        {5, 5, 0},
    };
    std::vector<ArrowButton*> buttons;
    for (const Case& c : cases) {
        // Half of them inside a frame: every button of the window counts.
        auto* b = new ArrowButton(QStringLiteral("&Go"), buttons.size() % 2 ? &frame : &window);
        b->setButtonType(c.type);
        buttons.push_back(b);
    }
    new QCheckBox(QStringLiteral("not a button"), &window);
    switchToXpLook(window);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->ButtonType(), cases[i].after) << cases[i].type;
        EXPECT_EQ(buttons[i]->MouseOver(), cases[i].mouseOverAfter) << cases[i].type;
    }
    EXPECT_TRUE(buttons[0]->isXpLook());
}

TEST(ArrowButton, ClickFromMouseEnterAndAcceleratorButNotFromASwallowedKey)
{
    QWidget window;
    auto* b = new ArrowButton(QStringLiteral("&Select"), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(b, &ArrowButton::Click, [&] { ++clicks; });

    QTest::mouseClick(b, Qt::LeftButton);
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(b->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));

    QObject::connect(b, &ArrowButton::KeyDown, [](int& code, int) {
        if (code == key::Return) code = 0;
    });
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    b->setEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(EditBox, EditTypesDecideWhatTypingAdmits)
{
    struct Case {
        int type;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {edittype::Text, "ab 1-#", "ab 1-#"},
        {edittype::Code, "ab-1 c", "AB-1 C"},
        {edittype::WholeNumber, "1a2.3", "123"},
        {edittype::Number, "-1,234.567", "-1,234.56"},  // two decimals at most
        {edittype::Number, "12-3..4x", "123.4"},          // a minus only in front, one point
        {edittype::Date, "12/4/2026#", "12/4/2026"},
        {edittype::LongDate, "Dec 4, 2026", "Dec 4, 2026"},
    };
    for (const Case& c : cases) {
        EditBox box;
        box.setEditType(c.type);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected)) << c.type << " " << c.typed;
    }

    // Typing over a selection is judged on the text it leaves; code may set any text.
    EditBox amount;
    amount.setEditType(edittype::Number);
    amount.setDecimals(2);
    amount.setText(QStringLiteral("12.34"));
    amount.setSelection(3, 2);
    QTest::keyClicks(&amount, QStringLiteral("5"));
    EXPECT_EQ(amount.text(), QStringLiteral("12.5"));
    amount.setText(QStringLiteral("INV-001"));
    EXPECT_EQ(amount.text(), QStringLiteral("INV-001"));
}

TEST(EditBox, ChangeAndKeyEventsLikeTheWindowsUseThem)
{
    EditBox box;
    int changes = 0;
    QObject::connect(&box, &EditBox::Change, [&] { ++changes; });
    box.setText(QStringLiteral("set by code"));
    EXPECT_EQ(changes, 1);

    // KeyPress may swallow a character or type another one; KeyUp sees every key.
    QStringList ups;
    QObject::connect(&box, &EditBox::KeyPress, [](int& ascii) {
        if (ascii == 'x') ascii = 0;
        if (ascii == 'a') ascii = 'b';
    });
    QObject::connect(&box, &EditBox::KeyUp, [&](int& code, int) { ups << QString::number(code); });
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("axa"));
    EXPECT_EQ(box.text(), QStringLiteral("bb"));
    EXPECT_EQ(ups, (QStringList{"65", "88", "65"}));

    box.setAlignmentCode(1);
    EXPECT_TRUE(box.alignment() & Qt::AlignRight);
    box.setBackColor(8117497);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(249, 220, 123));
}

// A key pressed with Alt is a command's key: whatever the box's type, it types nothing and no
// KeyPress is raised for it (KeyDown still sees it, with Alt in its shift state), whether or not
// a command takes it; the editing keys with Ctrl keep working.
TEST(EditBox, AKeyWithAltTypesNothing)
{
    struct Case {
        int type;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;  // the box's text after "12" and the key
    };
    const Case cases[] = {
        {edittype::Text, Qt::Key_S, Qt::AltModifier, "12"},
        {edittype::Text, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier, "12"},
        {edittype::Code, Qt::Key_Y, Qt::AltModifier, "12"},
        {edittype::Number, Qt::Key_Y, Qt::AltModifier, "12"},
        {edittype::Number, Qt::Key_3, Qt::AltModifier, "12"},
        {edittype::Text, Qt::Key_S, Qt::NoModifier, "12s"},
        {edittype::Code, Qt::Key_S, Qt::NoModifier, "12S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
        EditBox box;
        box.setEditType(c.type);
        QTest::keyClicks(&box, QStringLiteral("12"));
        int presses = 0;
        int downShift = -1;
        QObject::connect(&box, &EditBox::KeyPress, [&](int&) { ++presses; });
        QObject::connect(&box, &EditBox::KeyDown, [&](int&, int shift) { downShift = shift; });
        QTest::keyClick(&box, c.key, c.modifiers);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected));
        const bool alt = c.modifiers & Qt::AltModifier;
        EXPECT_EQ(presses, alt ? 0 : 1);
        EXPECT_EQ(bool(downShift & shift::Alt), alt);
    }
    EditBox box;
    QTest::keyClicks(&box, QStringLiteral("abc"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box.selectedText(), QStringLiteral("abc"));
}

// A list, of any window, takes no key pressed with Alt as the start of an item's name; a plain
// key still chooses by it.
TEST(KeyEvents, ListsOfAWindowTakeNoCommandKey)
{
    QWidget window;
    auto* list = new QComboBox(&window);
    list->addItems({QStringLiteral("CHECK"), QStringLiteral("CASH"), QStringLiteral("VISA")});
    window.show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(list->currentText(), QStringLiteral("CHECK"));
    QTest::keyClick(list, Qt::Key_V);
    EXPECT_EQ(list->currentText(), QStringLiteral("VISA"));
}

// A floating editor moved to the next cell by an arrow key (its KeyDown handler lays it over the
// cell: hides it, writes the cell's text, shows it and gives it the focus, as the entry windows
// do): the key is spent on the move and the cell's text is the clerk's to replace, for text and
// amount cells alike. An arrow no handler takes moves the cursor as in any box.
TEST(EditBox, AnEditorMovedToAnotherCellByAnArrowIsEnteredAnew)
{
    QWidget window;
    auto* editor = new EditBox(&window);
    editor->setGeometry(10, 10, 150, 24);
    const QStringList cells = {"SERV", "Service call", "4200", "1,250.00"};
    int cell = 0;
    bool moving = true;
    const auto enter = [&](int to) {
        cell = to;
        editor->hide();
        editor->setEditType(cell == 3 ? edittype::Number : edittype::Code);
        editor->setText(cells[cell]);
        editor->show();
        editor->setFocus();
    };
    QObject::connect(editor, &EditBox::KeyDown, [&](int& code, int) {
        if (!moving) return;
        if (code == key::Right && cell < cells.size() - 1) enter(cell + 1);
        if (code == key::Left && cell > 0) enter(cell - 1);
    });
    window.resize(200, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    enter(0);
    QTest::keyClicks(editor, "X");  // entered by code: typing goes to the end
    EXPECT_EQ(editor->text(), "SERVX");

    for (auto [key, to, typed, result] : {std::tuple{Qt::Key_Right, 1, "Labour", "LABOUR"}, {Qt::Key_Left, 0, "ab", "AB"},
                                          {Qt::Key_Right, 1, "x", "X"}, {Qt::Key_Right, 2, "4", "4"},
                                          {Qt::Key_Right, 3, "75", "75"}}) {
        QTest::keyClick(editor, key);
        ASSERT_EQ(cell, to);
        EXPECT_EQ(editor->selectedText(), editor->text()) << to;
        QTest::keyClicks(editor, typed);
        EXPECT_EQ(editor->text(), QString::fromLatin1(result)) << to;
        EXPECT_FALSE(editor->showsRefusal()) << to;
    }

    moving = false;
    editor->setText("1,250.00");
    editor->setCursorPosition(8);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->cursorPosition(), 7);
    EXPECT_FALSE(editor->hasSelectedText());
}

TEST(FocusController, ValidateKeepsTheFocusUntilTheBoxAccepts)
{
    QWidget window;
    auto* first = new EditBox(&window);
    auto* second = new EditBox(&window);
    auto* cancelButton = new ArrowButton(QStringLiteral("Cancel"), &window);
    second->move(0, 40);
    cancelButton->move(0, 80);
    FocusController focus(window);
    focus.watch(first);
    focus.setCausesValidation(cancelButton, false);
    bool refuse = true;
    int validations = 0;
    QObject::connect(first, &EditBox::Validate, [&](bool& cancel) {
        ++validations;
        cancel = refuse;
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());

    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    second->setFocus();  // moved by code: moved back
    QTRY_VERIFY(first->hasFocus());
    EXPECT_EQ(validations, 2);

    refuse = false;
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(validations, 3);

    // A control that does not cause validation takes the focus without asking.
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    refuse = true;
    const int before = validations;
    cancelButton->setFocus();
    QTest::qWait(10);
    EXPECT_TRUE(cancelButton->hasFocus());
    EXPECT_EQ(validations, before);
}

}  // namespace

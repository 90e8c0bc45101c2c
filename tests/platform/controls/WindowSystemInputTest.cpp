// Keys and clicks as a display delivers them: through the window's handle (the window system's
// path), not to a widget, over the controls an entry window validates: an edit box whose Validate
// refuses, a grid with a validator of its own, and a box that takes the focus after them. This
// program is built with UndefinedBehaviorSanitizer (halting at the first report, the vptr check
// on), together with the controls' code it drives: a wrong cast of an object an event passes on
// its way (the window handle is a QWindow, not a widget) ends it.

#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FocusController.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vq::controls;

namespace {

// An entry-window-like form: a code box that refuses to be left while it holds "BAD", a grid that
// refuses to be left while its current cell holds "BAD", and an amount box.
struct EntryLikeWindow {
    QWidget window;
    EditBox* code = new EditBox(&window);
    FlexGrid* grid = new FlexGrid(&window);
    EditBox* amount = new EditBox(&window);
    FocusController* focus = new FocusController(window);
    int codeValidations = 0;
    int gridValidations = 0;

    EntryLikeWindow()
    {
        code->setEditType(edittype::Code);
        amount->setEditType(edittype::Number);
        amount->setDecimals(2);
        code->setGeometry(10, 10, 120, 24);
        grid->setGeometry(10, 44, 260, 120);
        amount->setGeometry(10, 174, 120, 24);
        grid->grid().setRows(4);
        grid->grid().setCols(3);
        grid->grid().setRow(1);
        grid->grid().setCol(1);
        focus->watch(code);
        QObject::connect(code, &EditBox::Validate, [this](bool& cancel) {
            ++codeValidations;
            cancel = code->text() == QStringLiteral("BAD");
        });
        focus->setValidator(grid, [this](bool& cancel) {
            ++gridValidations;
            cancel = grid->grid().TextMatrix(grid->grid().Row(), grid->grid().Col()) == QStringLiteral("BAD");
        });
        focus->watch(amount);
        window.resize(300, 220);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        code->setFocus();
    }

    QWindow* handle() { return window.windowHandle(); }
    // A point inside `control`, in the window's coordinates.
    QPoint inside(QWidget* control) { return control->mapTo(&window, QPoint(5, 5)); }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c) QTest::keyClick(handle(), *c);
    }
    void click(QWidget* control) { QTest::mouseClick(handle(), Qt::LeftButton, {}, inside(control)); }
};

TEST(WindowSystemInput, KeysAndClicksThroughTheWindowHandleValidateEachControlTheyLeave)
{
    EntryLikeWindow w;
    ASSERT_TRUE(w.handle());

    // Typed keys reach the box with the focus; a Tab from it is refused while it holds "BAD".
    w.type("bad");
    EXPECT_EQ(w.code->text(), QStringLiteral("BAD")) << "a code box types capitals";
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    EXPECT_EQ(w.codeValidations, 1);
    EXPECT_TRUE(w.code->hasFocus()) << "a refused Validate keeps the focus";
    // So is a click elsewhere.
    w.click(w.amount);
    EXPECT_EQ(w.codeValidations, 2);
    EXPECT_TRUE(w.code->hasFocus());

    // Corrected, Tab moves on to the grid, whose own validator holds the focus while its cell
    // holds "BAD".
    QTest::keyClick(w.handle(), Qt::Key_Backspace);
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    EXPECT_EQ(w.codeValidations, 3);
    ASSERT_TRUE(w.grid->hasFocus());
    w.grid->grid().setTextMatrix(1, 1, QStringLiteral("BAD"));
    QTest::keyClick(w.handle(), Qt::Key_Tab);
    EXPECT_EQ(w.gridValidations, 1);
    EXPECT_TRUE(w.grid->hasFocus());
    w.click(w.amount);
    EXPECT_EQ(w.gridValidations, 2);
    EXPECT_TRUE(w.grid->hasFocus());

    // Cleared, a click leaves it for the amount box, which takes typed keys.
    w.grid->grid().setTextMatrix(1, 1, QString());
    w.click(w.amount);
    EXPECT_EQ(w.gridValidations, 3);
    ASSERT_TRUE(w.amount->hasFocus());
    w.type("12.5");
    EXPECT_EQ(w.amount->text(), QStringLiteral("12.5"));

    // Shift+Tab goes back, validating the amount box on the way.
    QTest::keyClick(w.handle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(w.grid->hasFocus());
}

}  // namespace

// The month-view calendar opened beside a date box, left by the keyboard without a pick: Escape
// gives the focus back to the box, Tab and Shift+Tab go on from the box as if pressed there, and
// the window's own Escape (a dialog's Cancel) is not pressed meanwhile.

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"

#include <QApplication>
#include <QShortcut>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vq::controls;

namespace {

// A window as the entry windows lay one out: the calendar made first (so that it comes first in
// the tab order), a box before the date box, the date box (F5 opens the calendar below it), its
// button, a box after it and Cancel, which Escape presses.
struct DateWindow {
    QWidget window;
    MonthView* calendar = new MonthView(&window);
    EditBox* before = new EditBox(&window);
    EditBox* date = new EditBox(&window);
    ArrowButton* dateButton = new ArrowButton(QStringLiteral("..."), &window);
    EditBox* after = new EditBox(&window);
    ArrowButton* cancel = new ArrowButton(QStringLiteral("Cancel"), &window);
    int cancels = 0;
    QStringList picks;

    DateWindow()
    {
        for (auto [w, name] : {std::pair<QWidget*, const char*>{before, "before"}, {date, "date"},
                               {dateButton, "dateButton"}, {after, "after"}, {cancel, "cancel"}})
            w->setObjectName(QLatin1String(name));
        before->setGeometry(10, 10, 100, 24);
        date->setGeometry(10, 40, 100, 24);
        dateButton->setGeometry(112, 40, 24, 24);
        after->setGeometry(10, 70, 100, 24);
        cancel->setGeometry(10, 300, 80, 28);
        calendar->setGeometry(10, 64, 260, 200);
        calendar->hide();
        const auto open = [this] {
            calendar->setValue(QDate(2024, 3, 15));
            calendar->raise();
            calendar->show();
            calendar->setFocus();
        };
        QObject::connect(date, &EditBox::KeyDown, [open](int& code, int) {
            if (code == key::F5) open();
        });
        QObject::connect(dateButton, &ArrowButton::Click, open);
        QObject::connect(calendar, &MonthView::LostFocus, calendar, &QWidget::hide);
        QObject::connect(calendar, &MonthView::DateClick, [this](const QDate& d) { picks << d.toString(Qt::ISODate); });
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(escape, &QShortcut::activated, [this] { ++cancels; });
        window.resize(300, 340);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The key pressed where the focus is.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // F5 in the date box: the calendar opens and takes the focus.
    void openFromTheBox()
    {
        date->setFocus();
        press(Qt::Key_F5);
        ASSERT_TRUE(calendar->isVisible());
        ASSERT_TRUE(calendar->isAncestorOf(QApplication::focusWidget()));
    }
};

TEST(MonthView, EscapeAndTabLeaveTheCalendarWithoutAPickAsFromTheDateBox)
{
    DateWindow w;
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focusAfter;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "date"},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "dateButton"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.openFromTheBox();
        DateWindow::press(Qt::Key_Right);  // moving among the days is the calendar's
        ASSERT_TRUE(w.calendar->isVisible());
        DateWindow::press(c.key, c.modifiers);
        EXPECT_FALSE(w.calendar->isVisible());
        EXPECT_EQ(DateWindow::focused(), QLatin1String(c.focusAfter));
    }
    EXPECT_EQ(w.cancels, 0);
    EXPECT_TRUE(w.picks.isEmpty());

    // Opened by its button, Escape gives the focus back to the button.
    w.dateButton->setFocus();
    DateWindow::press(Qt::Key_Space);
    ASSERT_TRUE(w.calendar->isVisible());
    DateWindow::press(Qt::Key_Escape);
    EXPECT_FALSE(w.calendar->isVisible());
    EXPECT_EQ(DateWindow::focused(), QStringLiteral("dateButton"));

    // Enter still picks the day.
    w.openFromTheBox();
    DateWindow::press(Qt::Key_Right);
    DateWindow::press(Qt::Key_Return);
    EXPECT_EQ(w.picks, QStringList{"2024-03-16"});
    EXPECT_EQ(w.cancels, 0);
}

// Placed as small as the entry windows place it (2670 x 2310 twips), the calendar opened by the
// clerk shows each day's name and each day whole.
TEST(MonthView, OpenedItShowsTheDayNamesWhole)
{
    DateWindow w;
    w.calendar->setGeometry(10, 64, 178, 154);
    w.openFromTheBox();
    QCoreApplication::processEvents();
    auto* days = w.calendar->findChild<QTableView*>();
    ASSERT_TRUE(days);
    const QFontMetrics metrics = days->fontMetrics();
    for (int c = 0; c < days->model()->columnCount(); ++c) {
        const QString name = days->model()->index(0, c).data().toString();
        SCOPED_TRACE(name.toStdString());
        ASSERT_FALSE(name.isEmpty());
        EXPECT_LE(metrics.horizontalAdvance(name), days->columnWidth(c) - 2);
    }
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("30")), days->columnWidth(0) - 2);
}

}  // namespace

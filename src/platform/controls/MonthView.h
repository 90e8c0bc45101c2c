#pragma once
// The month-view calendar: one month of days to pick from, shown as a control on its window
// (not a pop-up), hidden until a window opens it beside a date box, never smaller than its day
// names and days need to show whole. DateClick is raised when the
// user picks a day (a click on it, or Enter on the selected day); LostFocus when the focus moves
// to a control outside the calendar. Setting Value from code raises neither.
//
// By keyboard the calendar is left without a pick as a pop-up is: Escape hides it and gives the
// focus back to the control that had it when the calendar took it (the date box, or its
// button); Tab and Shift+Tab hide it and go on from that control to the next or previous one, as
// if pressed there.

#include <QCalendarWidget>
#include <QDate>
#include <QPointer>

namespace vq::controls {

class MonthView : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthView(QWidget* parent = nullptr);
    ~MonthView() override;

    QDate Value() const { return selectedDate(); }
    // Selects the date and shows its month.
    void setValue(const QDate& date);

    // What a pick raises, as the user's click would (tests drive the calendar with it).
    void pick(const QDate& date);

signals:
    void DateClick(const QDate& date);
    void LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    bool contains(const QWidget* w) const;
    // Hides the calendar, the focus back where it came from; `key` (Tab, Backtab), when given,
    // then pressed there.
    void leave(int key = 0, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    QPointer<QWidget> cameFrom_;
};

}  // namespace vq::controls

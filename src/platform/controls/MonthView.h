#pragma once
// The month-view calendar: one month of days to pick from, shown as a control on its window
// (not a pop-up), hidden until a window opens it beside a date box. DateClick is raised when the
// user picks a day (a click on it, or Enter on the selected day); LostFocus when the focus moves
// to a control outside the calendar. Setting Value from code raises neither.

#include <QCalendarWidget>
#include <QDate>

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

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    bool contains(const QWidget* w) const;
};

}  // namespace vq::controls

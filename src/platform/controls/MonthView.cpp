#include "platform/controls/MonthView.h"

#include <QApplication>

namespace vq::controls {

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setAutoFillBackground(true);
    connect(this, &QCalendarWidget::clicked, this, &MonthView::DateClick);
    connect(this, &QCalendarWidget::activated, this, &MonthView::DateClick);
    connect(qApp, &QApplication::focusChanged, this, &MonthView::onFocusChanged);
}

MonthView::~MonthView() = default;

void MonthView::setValue(const QDate& date)
{
    if (!date.isValid()) return;
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

void MonthView::pick(const QDate& date)
{
    setValue(date);
    emit DateClick(date);
}

bool MonthView::contains(const QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void MonthView::onFocusChanged(QWidget* old, QWidget* now)
{
    // The calendar's own parts (day table, month buttons) pass the focus among themselves.
    if (contains(old) && !contains(now)) emit LostFocus();
}

}  // namespace vq::controls

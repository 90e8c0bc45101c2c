#include "platform/controls/MonthView.h"

#include <QApplication>
#include <QKeyEvent>

namespace vq::controls {

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setAutoFillBackground(true);
    connect(this, &QCalendarWidget::clicked, this, &MonthView::DateClick);
    connect(this, &QCalendarWidget::activated, this, &MonthView::DateClick);
    connect(qApp, &QApplication::focusChanged, this, &MonthView::onFocusChanged);
    // The keys reach the calendar's parts (the day table, the month buttons, the year box).
    for (QWidget* part : findChildren<QWidget*>()) part->installEventFilter(this);
}

MonthView::~MonthView() = default;

void MonthView::showEvent(QShowEvent* event)
{
    // However small its window places it, the calendar is never smaller than it needs to show
    // its day names and its days whole (in the font it has now).
    setMinimumSize(minimumSizeHint());
    QCalendarWidget::showEvent(event);
}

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
    if (!contains(old) && contains(now)) cameFrom_ = old;
    // The calendar's own parts (day table, month buttons) pass the focus among themselves.
    if (contains(old) && !contains(now)) emit LostFocus();
}

bool MonthView::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (press || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Escape is the calendar's, not a shortcut of its window.
        if (!press && escape) {
            event->accept();
            return true;
        }
        if (press && (escape || tab)) {
            leave(tab ? key->key() : 0, key->modifiers());
            return true;
        }
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void MonthView::leave(int key, Qt::KeyboardModifiers modifiers)
{
    QPointer<QWidget> back = cameFrom_;
    if (!back || !back->isVisible() || !back->isEnabled()) {
        hide();
        return;
    }
    // The focus goes back before the calendar hides, so that it never passes over another control.
    back->setFocus(Qt::OtherFocusReason);
    hide();
    if (key == 0 || back != QApplication::focusWidget()) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(back, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(back, &release);
}

}  // namespace vq::controls

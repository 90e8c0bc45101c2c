#pragma once
// A control's "GotFocus": the focus given to it by a Tab, a click or the program. The focus coming
// back to it when its own drop-down list (or a menu opened over it) closes is none: a list picked
// with the mouse gets no second arrival, which would run again what the arrival runs (reading its
// items again under the popup's pick, among others).

#include <QEvent>
#include <QFocusEvent>

namespace vq::ui {

inline bool isFocusArrival(const QEvent* event)
{
    return event->type() == QEvent::FocusIn &&
           static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}

}  // namespace vq::ui

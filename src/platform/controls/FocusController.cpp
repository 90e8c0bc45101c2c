#include "platform/controls/FocusController.h"

#include "platform/controls/EditBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace vq::controls {

FocusController::FocusController(QWidget& window) : QObject(&window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusController::onFocusChanged);
    window_.installEventFilter(this);
    hookWindowHandle();
}

FocusController::~FocusController() = default;

void FocusController::hookWindowHandle()
{
    if (hooked_) return;
    if (QWindow* handle = window_.windowHandle()) {
        handle->installEventFilter(this);
        hooked_ = true;
    }
}

void FocusController::setValidator(QWidget* control, Validator validate)
{
    validators_[control] = std::move(validate);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this, control] { validators_.erase(control); });
}

void FocusController::watch(EditBox* box)
{
    setValidator(box, [box](bool& cancel) {
        // An amount not read whole is never taken: the box's own handlers do not see it.
        if (box->refuseUnreadAmount()) {
            cancel = true;
            return;
        }
        emit box->Validate(cancel);
    });
}

void FocusController::setCausesValidation(QWidget* control, bool causes)
{
    if (causes) skipValidation_.erase(control);
    else skipValidation_.insert(control);
}

bool FocusController::validateLeaving(QWidget* control, QWidget* next)
{
    auto it = validators_.find(control);
    if (it == validators_.end() || validating_) return true;
    if (next && skipValidation_.count(next)) return true;
    bool cancel = false;
    validating_ = true;
    keepOnTab_ = false;
    it->second(cancel);
    validating_ = false;
    return !cancel;
}

bool FocusController::validateFocused()
{
    QWidget* current = QApplication::focusWidget();
    if (!current || current->window() != &window_) return true;
    const bool valid = validateLeaving(current, nullptr);
    keepOnTab_ = false;
    return valid;
}

QWidget* FocusController::focusTargetAt(QWidget* w) const
{
    for (; w && w != window_.parentWidget(); w = w->parentWidget()) {
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        if (target->isEnabled() && (target->focusPolicy() & Qt::ClickFocus)) return target;
        if (w->isWindow()) break;
    }
    return nullptr;
}

bool FocusController::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == &window_ && e->type() == QEvent::Show) hookWindowHandle();

    // A click that would take the focus from a watched control: validate before it lands.
    if (watched == window_.windowHandle() && e->type() == QEvent::MouseButtonPress) {
        QWidget* current = QApplication::focusWidget();
        if (current && validators_.count(current)) {
            auto* m = static_cast<QMouseEvent*>(e);
            QWidget* pressed = window_.childAt(window_.mapFromGlobal(m->globalPosition().toPoint()));
            QWidget* target = focusTargetAt(pressed);
            if (target && target != current) {
                if (!validateLeaving(current, target)) return true;
                approvedFrom_ = current;
            }
        }
    }

    // Tab and Shift+Tab in a watched control. Key presses also pass the window handle (a
    // QWindow, not a widget) on their way from the window system: only widgets are looked up.
    auto* control = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (e->type() == QEvent::KeyPress && control && validators_.count(control)) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QWidget* next = control->nextInFocusChain();
            if (!validateLeaving(control, next)) return true;
            // A validation that moved the focus to another control itself, or kept it here, has
            // spent the Tab.
            if (std::exchange(keepOnTab_, false)) return true;
            QWidget* now = QApplication::focusWidget();
            if (now && now != control && now->window() == control->window()) return true;
            approvedFrom_ = control;
        }
    }
    return QObject::eventFilter(watched, e);
}

void FocusController::onFocusChanged(QWidget* old, QWidget* now)
{
    // The control left for one that takes no box, remembered for the window to give it back.
    if (now && skipValidation_.count(now) && old && old->window() == &window_) leftFor_[now] = old;
    if (now && now == restoringTo_) {
        restoringTo_ = nullptr;
        return;
    }
    if (!old || !now || !validators_.count(old)) return;
    if (now->window() != &window_ || old->window() != &window_) return;
    if (approvedFrom_ == old) {
        approvedFrom_ = nullptr;
        return;
    }
    // The focus was moved by code: validate now, and move it back when cancelled.
    if (!validateLeaving(old, now)) {
        QPointer<QWidget> back(old);
        QTimer::singleShot(0, this, [this, back] {
            if (!back) return;
            restoringTo_ = back;
            back->setFocus(Qt::OtherFocusReason);
        });
    }
}

QWidget* FocusController::leftFor(QWidget* control) const
{
    const auto found = leftFor_.find(control);
    return found == leftFor_.end() ? nullptr : found->second.data();
}

}  // namespace vq::controls

#pragma once
// The entry windows' error boundary for the handlers their controls' events run. A handler that
// lets an error through (the windows' procedures without an error handler of their own pass
// theirs to the caller) has no caller to take it when a control raised the event: the error is
// then shown in the program's error box, labelled with the window's and the handler's names
// ("frmVQ.twbSave_Click"), and the event ends there; the window stays as the error left it.

#include "platform/runtime/VbError.h"

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace vq::entryparts {

// Shows `error` in the program's error box with the label window's name + "." + `handler`.
void reportUnhandled(const QObject& window, const VbError& error, const QString& handler);

// Runs `body`, reporting an error it lets through.
inline void runGuarded(const QObject& window, const QString& handler, const std::function<void()>& body)
{
    try {
        body();
    } catch (const VbError& e) {
        reportUnhandled(window, e, handler);
    }
}

// A slot that runs the window's handler `method` (its own, or one of a class it derives from)
// with the event's arguments, guarded.
template <class Window, class Owner, class... Args>
auto guarded(Window* window, const char* handler, void (Owner::*method)(Args...))
{
    return [window, handler, method](Args... args) {
        try {
            (window->*method)(std::forward<Args>(args)...);
        } catch (const VbError& e) {
            reportUnhandled(*window, e, QString::fromLatin1(handler));
        }
    };
}

// A slot that runs `body` guarded, with the event's arguments when it takes them and without
// them when it takes none.
template <class Body>
auto guardedSlot(const QObject* window, QString handler, Body body)
{
    return [window, handler = std::move(handler), body = std::move(body)](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<Body&, decltype(args)...>) body(std::forward<decltype(args)>(args)...);
            else body();
        } catch (const VbError& e) {
            reportUnhandled(*window, e, handler);
        }
    };
}

}  // namespace vq::entryparts

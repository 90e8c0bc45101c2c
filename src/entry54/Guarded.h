#pragma once
// Running the window's handlers from its controls' events. A handler that lets an error through
// (the window's procedures without an error handler of their own pass theirs to the caller) has
// no caller to take it when a control raised the event: the error is then shown in the program's
// error box, labelled with the handler's name, and the event ends there.

#include "platform/runtime/VbError.h"

#include <QString>
#include <functional>
#include <utility>

namespace vq::entry54 {

class frmVQ54;

// Shows `error` in the program's error box with the label "frmVQ54." + `handler`.
void reportUnhandled(const VbError& error, const QString& handler);

// Runs `body`, reporting an error it lets through.
inline void runGuarded(const QString& handler, const std::function<void()>& body)
{
    try {
        body();
    } catch (const VbError& e) {
        reportUnhandled(e, handler);
    }
}

// A slot that runs the window's handler `method` with the event's arguments, guarded.
template <class... Args>
auto guarded(frmVQ54* window, const char* handler, void (frmVQ54::*method)(Args...))
{
    return [window, handler, method](Args... args) {
        try {
            (window->*method)(std::forward<Args>(args)...);
        } catch (const VbError& e) {
            reportUnhandled(e, QString::fromLatin1(handler));
        }
    };
}

}  // namespace vq::entry54

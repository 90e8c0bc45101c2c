#pragma once
// Modal showing of the program's own windows. Production runs the window's own event loop until
// it is hidden; tests queue a script per window that runs once the window is up (clicking its
// buttons, typing), and a window shown with no script queued is closed at once so that a
// headless test never hangs.

#include <QString>
#include <QWidget>
#include <functional>

namespace vq::ui {

// Shows `window` modally and returns when it is hidden or closed. For a QDialog the result is
// its exec() result; for other windows 0.
int showModal(QWidget& window);

using ModalScript = std::function<void(QWidget&)>;

// Test control: when enabled, showModal runs the next queued script inside the window's loop,
// or closes the window at once when none is queued, and records the title of every window.
void setModalScripting(bool enabled);
bool modalScripting();
void queueModalScript(ModalScript script);
void clearModalScripts();
const QStringList& modalLog();

}  // namespace vq::ui

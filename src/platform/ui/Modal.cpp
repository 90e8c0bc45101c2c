/*
 * Shows a window modally: a dialog through QDialog::exec, and any other window through its own
 * event loop, which ends when the window is hidden, closed or destroyed. In scripting mode it
 * first logs the title and posts the next queued script (or a close) to run once the loop has
 * started. Scripts and the log live in function-local statics and are cleared together.
 */
#include "platform/ui/Modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>

namespace vq::ui {

namespace {

bool g_scripting = false;
std::deque<ModalScript>& scripts()
{
    static std::deque<ModalScript> s;
    return s;
}
QStringList& log()
{
    static QStringList l;
    return l;
}

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget& w, QEventLoop& loop) : loop_(loop) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The quit is posted rather than called, so the loop ends only after the hide or close has
        // been handled.
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) QTimer::singleShot(0, &loop_, [this] { loop_.quit(); });
        return false;
    }

private:
    QEventLoop& loop_;
};

}  // namespace

int showModal(QWidget& window)
{
    // The posted action may run after the window is gone, and the guard then makes it do nothing.
    QPointer<QWidget> guard(&window);
    if (g_scripting) {
        log() << window.windowTitle();
        ModalScript script;
        if (!scripts().empty()) {
            script = std::move(scripts().front());
            scripts().pop_front();
        }
        QTimer::singleShot(0, &window, [guard, script] {
            if (!guard) return;
            if (script) script(*guard);
            else guard->close();
        });
    }
    if (auto* dialog = qobject_cast<QDialog*>(&window)) return dialog->exec();
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    HideWatcher watcher(window, loop);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    // If show left the window hidden, no hide event would ever come to end the loop.
    if (window.isVisible()) loop.exec();
    return 0;
}

void setModalScripting(bool enabled) { g_scripting = enabled; }
bool modalScripting() { return g_scripting; }
void queueModalScript(ModalScript script) { scripts().push_back(std::move(script)); }
void clearModalScripts()
{
    scripts().clear();
    log().clear();
}
const QStringList& modalLog() { return log(); }

}  // namespace vq::ui

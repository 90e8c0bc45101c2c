/*
 * Routes each edit box's Refused reason to the status bar of the nearest QMainWindow at or above
 * the window, found through the parent widgets.
 */
#include "platform/controls/RefusalLine.h"

#include "platform/controls/EditBox.h"

#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

namespace vq::controls {

namespace {

QMainWindow* mainWindowOf(QWidget& window)
{
    for (QWidget* w = &window; w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(w)) return main;
    return nullptr;
}

}  // namespace

void showRefusalsOnStatusLine(QWidget& window)
{
    QPointer<QMainWindow> main = mainWindowOf(window);
    if (!main) return;
    for (EditBox* box : window.findChildren<EditBox*>()) {
        // The main window is tested on each refusal, since it may be gone while the box lives.
        QObject::connect(box, &EditBox::Refused, box, [main](const QString& reason) {
            if (main) main->statusBar()->showMessage(reason);
        });
    }
}

}  // namespace vq::controls

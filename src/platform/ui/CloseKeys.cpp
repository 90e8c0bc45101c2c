/*
 * Builds the list of close keys and gives a window one shortcut per key, each of which closes that
 * window when it fires.
 */
#include "platform/ui/CloseKeys.h"

#include <QShortcut>
#include <QWidget>

namespace vq::ui {

QList<QKeySequence> closeKeys()
{
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q)};
    // The platform's own (Ctrl+F4 on some), whatever its theme names.
    for (const QKeySequence& platform : QKeySequence::keyBindings(QKeySequence::Close))
        if (!keys.contains(platform)) keys << platform;
    return keys;
}

void closeOnUsualKeys(QWidget& window)
{
    for (const QKeySequence& keys : closeKeys()) {
        // The shortcut is a child of the window, so it lives and dies with it.
        auto* shortcut = new QShortcut(keys, &window);
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }
}

}  // namespace vq::ui

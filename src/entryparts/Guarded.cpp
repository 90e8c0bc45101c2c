// The error box of the entry windows' error boundary.

#include "entryparts/Guarded.h"

#include "core/errors/ErrorBoxes.h"

#include <QAction>

namespace vq::entryparts {

void reportUnhandled(const QObject& window, const VbError& error, const QString& handler)
{
    core::ErrorMessenger(error, window.objectName() + QLatin1Char('.') + handler);
}

void onMenuCommand(const QObject& window, QAction* item, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, &window, [&window, item, handler = std::move(handler)] {
        runGuarded(window, item->objectName() + QStringLiteral("_Click"), handler);
    });
}

}  // namespace vq::entryparts

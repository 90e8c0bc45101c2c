// The error box of the entry windows' error boundary.

#include "entryparts/Guarded.h"

#include "core/errors/ErrorBoxes.h"


namespace vq::entryparts {

void reportUnhandled(const QObject& window, const VbError& error, const QString& handler)
{
    core::ErrorMessenger(error, window.objectName() + QLatin1Char('.') + handler);
}

}  // namespace vq::entryparts

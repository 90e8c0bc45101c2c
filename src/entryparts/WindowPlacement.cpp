// An entry window's place and size, stored at the close and restored at the next opening.

#include "entryparts/WindowPlacement.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/runtime/VbConvert.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <algorithm>

namespace vq::entryparts {

namespace {

QString placementSection(const QWidget& window)
{
    return core::settingsSection(QStringLiteral("Windows\\") + window.objectName());
}

// The screen's free area that shows most of `place`; the main screen's when none shows any.
QRect bestScreenArea(const QRect& place)
{
    QRect best;
    qint64 bestShown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const QRect shown = area & place;
        const qint64 shownArea = qint64(shown.width()) * shown.height();
        if (shownArea > bestShown) {
            bestShown = shownArea;
            best = area;
        }
    }
    if (best.isValid()) return best;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

// `place` with its frame made no larger than `area` and moved inside it; when no screen showed any
// of it, it is centred on the screen.
QRect ontoScreen(const QRect& inner, const QMargins& frame)
{
    QRect place = inner.marginsAdded(frame);
    const QRect area = bestScreenArea(place);
    if (!area.isValid()) return inner;
    const bool seen = place.intersects(area);
    place.setSize(place.size().boundedTo(area.size()));
    if (!seen) {
        place.moveCenter(area.center());
    } else {
        place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
        place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
    }
    return place.marginsRemoved(frame);
}

}  // namespace

void saveWindowPlacement(const QWidget& window)
{
    const QRect normal = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    const QString section = placementSection(window);
    const auto save = [&](const char* name, const QString& text) {
        core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QString::fromLatin1(name), text);
    };
    save("Left", QString::number(normal.left()));
    save("Top", QString::number(normal.top()));
    save("Width", QString::number(normal.width()));
    save("Height", QString::number(normal.height()));
    save("Maximized", vb::CStr(window.isMaximized()));
}

bool restoreWindowPlacement(QWidget& window)
{
    const QString section = placementSection(window);
    const auto number = [&](const char* name, bool& ok) {
        return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QString::fromLatin1(name), QString()).toInt(&ok);
    };
    bool ok[4] = {};
    const QRect place(number("Left", ok[0]), number("Top", ok[1]), number("Width", ok[2]), number("Height", ok[3]));
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || place.width() <= 0 ||
        place.height() <= 0)
        return false;
    // The frame the window system draws around the window, as far as it is known before the
    // window is first shown.
    const QWindow* handle = window.windowHandle();
    window.setGeometry(ontoScreen(place, handle ? handle->frameMargins() : QMargins()));
    const QString maximized =
        core::Get_RegValue(core::HKEY_LOCAL_MACHINE, section, QStringLiteral("Maximized"), QStringLiteral("False"));
    if (maximized.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

}  // namespace vq::entryparts

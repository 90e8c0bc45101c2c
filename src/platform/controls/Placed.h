#pragma once
// Placing a control on a window built in code: the control gets its name (the name the window's
// code and its tests address it by) and its place and size in twips.

#include "platform/controls/TwipsGeometry.h"

#include <QString>

namespace vq::controls {

// Names `widget` and places it (left, top, width, height in twips); returns it.
template <class W>
W* placed(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    setTwipsGeometry(*widget, left, top, width, height);
    return widget;
}

}  // namespace vq::controls

/*
 * Counts nested busy-pointer scopes and pushes one wait cursor per scope onto Qt's override-cursor
 * stack, popping it again when the scope ends.
 */
#include "platform/ui/Hourglass.h"

#include <QCursor>
#include <QGuiApplication>

namespace vq::ui {

namespace {
int g_depth = 0;
}

Hourglass::Hourglass()
{
    ++g_depth;
    // Without an application object only the count changes.
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass()
{
    --g_depth;
    if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

int hourglassDepth() { return g_depth; }

}  // namespace vq::ui

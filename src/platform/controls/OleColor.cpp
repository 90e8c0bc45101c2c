/*
 * Resolves a colour value for painting: a literal from its low three bytes, a system colour from
 * the current application palette.
 */
#include "platform/controls/OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace vq::controls {

QColor toQColor(OleColor c)
{
    if (!isSystemColor(c)) return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    QPalette p = QGuiApplication::palette();
    // A system index without a case here, e.g. 0x80000001, gets the window colour.
    switch (c & 0xFF) {
    case 0x05: return p.color(QPalette::Base);
    case 0x08: return p.color(QPalette::Text);
    case 0x0D: return p.color(QPalette::Highlight);
    case 0x0E: return p.color(QPalette::HighlightedText);
    case 0x0F: return p.color(QPalette::Button);
    case 0x11: return p.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return p.color(QPalette::ButtonText);
    case 0x14: return p.color(QPalette::Light);
    case 0x10: return p.color(QPalette::Dark);
    default: return p.color(QPalette::Window);
    }
}

}  // namespace vq::controls

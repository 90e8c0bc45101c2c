#pragma once
// Colours as the windows set and compare them: a 32-bit value that is either a literal colour
// (0x00BBGGRR, so 8117497 is RGB 249, 220, 123) or a reference to a system colour (0x800000nn).
// Controls keep the value exactly as it was set, so code can compare it again later (a grid's
// grey caption text is a state test); it is resolved to a screen colour only for painting.

#include <QColor>
#include <cstdint>

namespace vq::controls {

using OleColor = std::uint32_t;

namespace syscolor {
constexpr OleColor WindowBackground = 0x80000005;
constexpr OleColor WindowText = 0x80000008;
constexpr OleColor Highlight = 0x8000000D;
constexpr OleColor HighlightText = 0x8000000E;
constexpr OleColor ButtonFace = 0x8000000F;
constexpr OleColor GrayText = 0x80000011;
constexpr OleColor ButtonText = 0x80000012;
}  // namespace syscolor

constexpr bool isSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }
constexpr OleColor rgbColor(int r, int g, int b)
{
    return OleColor(r & 0xFF) | (OleColor(g & 0xFF) << 8) | (OleColor(b & 0xFF) << 16);
}

// The screen colour of a value: literal colours directly, system colours from the application's
// palette.
QColor toQColor(OleColor c);

}  // namespace vq::controls

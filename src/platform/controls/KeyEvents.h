#pragma once
// The key events of the program's controls: KeyDown and KeyUp with a key code and a shift state,
// KeyPress with a character code, each handler able to change the code or set it to 0 to swallow
// the key. This file maps Qt's key events onto those codes, and runs the handlers of one key for
// a control before the control's own handling.

#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <memory>

namespace vq::controls {

// Key codes the windows test for.
namespace key {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112;  // F1 to F12 are 112 to 123
constexpr int F5 = 116;
}  // namespace key

// Shift state bits: 1 Shift, 2 Ctrl, 4 Alt.
namespace shift {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}  // namespace shift

// The key code of a Qt key (letters as capitals 65-90, digits 48-57, the codes above); 0 for a
// key without one.
int keyCodeOf(int qtKey);
// The shift state of Qt modifiers.
int shiftStateOf(Qt::KeyboardModifiers modifiers);
// The character code a key types (13 for Enter, 8 for Backspace, 9 for Tab, 27 for Escape, the
// Latin-1 code of a printable character); 0 when it types none: a key pressed with Alt types
// none (ui/PlatformKeys.h).
int keyAsciiOf(const QKeyEvent& event);
// The Qt key that types the character code `ascii` (Key_Return for 13 ...).
int qtKeyOfAscii(int ascii);

using KeyCodeHandler = std::function<void(int& keyCode, int shift)>;
using KeyAsciiHandler = std::function<void(int& keyAscii)>;

// What a control does with a pressed key after its KeyDown and KeyPress handlers ran.
struct KeyOutcome {
    bool swallowed = false;               // a handler set the code or the character to 0
    std::unique_ptr<QKeyEvent> replaced;  // KeyPress changed the character: handle this key instead
};

// Runs KeyDown, then (when the key types a character) KeyPress. A KeyDown that sets the code to
// 0 swallows the whole key; a KeyPress that sets the character to 0 swallows it; a KeyPress that
// changes the character makes the control type the new one.
KeyOutcome raiseKeyDownAndPress(const QKeyEvent& event, const KeyCodeHandler& keyDown, const KeyAsciiHandler& keyPress);
// Runs KeyUp; true when the handler swallowed the key.
bool raiseKeyUp(const QKeyEvent& event, const KeyCodeHandler& keyUp);

}  // namespace vq::controls

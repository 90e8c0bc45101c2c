/*
 * Maps Qt key events onto the windows' key codes, shift states and character codes, and maps a
 * character code back to a Qt key. The raise functions hand those codes by reference to the
 * control's handlers and read them back afterwards. A code left at 0 means the key was swallowed,
 * and a changed character becomes a new QKeyEvent for the control to handle instead.
 */
#include "platform/controls/KeyEvents.h"

#include "platform/ui/PlatformKeys.h"

namespace vq::controls {

// Letters, digits and F1 to F12 are mapped by their offset within each Qt run, e.g. Qt::Key_F3
// gives 112 + 2 = 114. Tab and Backtab both give Tab, so Shift+Tab shows only in the shift state.
int keyCodeOf(int k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Shift: return key::Shift;
    case Qt::Key_Control: return key::Control;
    case Qt::Key_Alt: return key::Menu;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    default: return 0;
    }
}

int shiftStateOf(Qt::KeyboardModifiers m)
{
    int s = 0;
    if (m & Qt::ShiftModifier) s |= shift::Shift;
    if (m & Qt::ControlModifier) s |= shift::Ctrl;
    if (m & Qt::AltModifier) s |= shift::Alt;
    return s;
}

int keyAsciiOf(const QKeyEvent& e)
{
    // These four keys return their codes before the Alt test below, so they still type while Alt
    // is held.
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Escape: return key::Escape;
    default: break;
    }
    // A key pressed with Alt is a command's key (a mnemonic, a menu): it types nothing, whether
    // or not its command is on.
    if (ui::isCommandKey(e)) return 0;
    const QString t = e.text();
    // A key whose text is empty or longer than one character types nothing. So do DEL (127) and
    // anything past Latin-1, while 'é' gives 233.
    if (t.size() != 1) return 0;
    const ushort u = t.at(0).unicode();
    if (u == 127 || u > 255) return 0;
    return u;
}

int qtKeyOfAscii(int ascii)
{
    switch (ascii) {
    case key::Return: return Qt::Key_Return;
    case key::Back: return Qt::Key_Backspace;
    case key::Tab: return Qt::Key_Tab;
    case key::Escape: return Qt::Key_Escape;
    default: break;
    }
    // Both cases give the same Qt letter key, e.g. 'b' and 'B' both give Qt::Key_B; the exact
    // character travels in the new event's text.
    if (ascii >= 'a' && ascii <= 'z') return Qt::Key_A + (ascii - 'a');
    if (ascii >= 'A' && ascii <= 'Z') return Qt::Key_A + (ascii - 'A');
    if (ascii >= 0x20 && ascii < 0x7F) return ascii;  // Qt's keys for printable ASCII are their codes
    return Qt::Key_unknown;
}

KeyOutcome raiseKeyDownAndPress(const QKeyEvent& e, const KeyCodeHandler& keyDown, const KeyAsciiHandler& keyPress)
{
    KeyOutcome out;
    int code = keyCodeOf(e.key());
    if (code != 0 && keyDown) {
        keyDown(code, shiftStateOf(e.modifiers()));
        // The handler takes the code by reference, so 0 here means it swallowed the key and
        // KeyPress never runs.
        if (code == 0) {
            out.swallowed = true;
            return out;
        }
    }
    const int original = keyAsciiOf(e);
    if (original == 0 || !keyPress) return out;
    int ascii = original;
    keyPress(ascii);
    if (ascii == 0) {
        out.swallowed = true;
    } else if (ascii != original) {
        // Control characters such as 13 or 8 get an empty text, so the control acts on the Qt key
        // alone.
        const bool printable = ascii >= 0x20 && ascii != 127;
        out.replaced = std::make_unique<QKeyEvent>(e.type(), qtKeyOfAscii(ascii), e.modifiers() & ~Qt::ShiftModifier,
                                                   printable ? QString(QChar(ascii)) : QString(), e.isAutoRepeat(),
                                                   ushort(e.count()));
    }
    return out;
}

bool raiseKeyUp(const QKeyEvent& e, const KeyCodeHandler& keyUp)
{
    int code = keyCodeOf(e.key());
    if (code == 0 || !keyUp) return false;
    keyUp(code, shiftStateOf(e.modifiers()));
    return code == 0;
}

}  // namespace vq::controls

#pragma once
// The keyboard as the platform's own windows take it, in every window of every program that
// loads this library (the program's and its libraries' windows alike). It is set once, as the
// application object is made (or as the library is loaded into an application that runs), and
// needs no call:
// - A key pressed with Alt (and not Ctrl) is a command's key (a mnemonic, a menu), never a
//   character: it types nothing into any box or list, whether or not a command answers to it
//   (its command greyed, or none). The key still reaches the window's shortcuts and the
//   controls' key handlers, without its character.
// - The arrow keys of a menu stop on its greyed items too, as the platform's menus do, so that a
//   path of keys (Alt+F, Down, Down, Return) always reaches the same item, whichever items are
//   greyed at the moment; Return on a greyed item does nothing.

class QKeyEvent;

namespace vq::ui {

// A key pressed with Alt (and not Ctrl) that would type a printable character.
bool isCommandKey(const QKeyEvent& event);

}  // namespace vq::ui

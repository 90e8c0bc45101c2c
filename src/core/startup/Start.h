#pragma once
// Module Start: where the program begins. `Main` moves older per-user settings in, learns the
// system's version, does the first-run work on a machine where the program never ran, and shows
// the login window.

#include <QString>
#include <functional>

namespace vq::core {

// The program's entry point, run once before any window exists. What the program keeps on the
// machine is made its user's alone first; what cannot be made so is reported and ends the
// program, as does a settings store that cannot be opened, read or written, before anything is
// written.
void Main();

// The system's version name ("Windows XP", "Windows 2000", ...), or "" for any system the
// program does not know by name (this one among them).
QString Get_WindowsVersion();
// Prepares the common controls (extended combo box class); true when that raised no error.
bool Init_CommonControls();

// Moves the settings of an older version out of the per-user store into the settings key and
// deletes the older tree, all in one transaction; only while the settings key has no Version.
// Ignores every error of its own.
void Move_OldSettings();
// Says so when an older version's settings are there although settings live here already (they
// came after the first start); offers to move them in while no company is set up here.
void Offer_OldSettings();

// How `Main` shows the login window (set by the program's main; nothing is shown while unset).
void setLoginWindowLauncher(std::function<void()> launcher);

}  // namespace vq::core

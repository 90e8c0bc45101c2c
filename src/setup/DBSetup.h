#pragma once
// Module DBSetup: the setup library's own state and services. The library shares nothing with
// the program but the stored settings, so it keeps its own Windows XP flag, its own error box
// and its own button-style helper.

#include <QString>

class QWidget;

namespace vq::setup {

// The library's Windows XP flag: false when the library loads; every method of the class Setup
// sets it from its pWinXP argument before it shows a window.
extern bool g_bolWinXP;

// The library's error box, "Company Setup Error": the number, the description and the label of
// the procedure ("frmSetup.Remove_User"), shown for every number, 0 included.
void ErrorMessenger(long number, const QString& description, const QString& label);

// Gives the window's buttons the Windows XP look when the library's flag is set.
void Set_ButtonStyle(QWidget& window);

}  // namespace vq::setup

#pragma once
// The File menu's Calculator and the Help menu's Contents and About in both receipt-entry
// windows. A helper program that cannot be started is reported in a box and its menu item goes
// off for the rest of the session.

#include <QString>

class QAction;
class QWidget;

namespace vq::entryparts {

// Starts the calculator; on failure "Cannot Display Calculator" and `item` disabled.
void openCalculator(QAction& item);
// Opens the help file `helpFile` in the help viewer; on failure "Cannot Display Help Files" and
// `item` disabled.
void openHelp(const QString& helpFile, QAction& item);
// The About box over `window`.
void showAbout(QWidget& window);

}  // namespace vq::entryparts

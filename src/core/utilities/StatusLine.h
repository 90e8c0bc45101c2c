#pragma once
// The entry windows' status line: one bar under the window's controls that tells the clerk what
// the last Save or Print did ("Receipt 0005-001-20261214 saved", "Printed to <file>"). A message
// stays until the next one replaces it. A message wider than the window wraps onto the line's
// second row.

#include <QString>

class QMainWindow;

namespace vq::core {

// Gives `window` its status line (named "statusLine") and returns the line's height in twips,
// by which the window grows so that its controls keep their places.
int addStatusLine(QMainWindow& window);

// Shows `text` on the window's status line; an empty text leaves the line as it is.
void showStatus(QMainWindow& window, const QString& text);

// What Save says: the receipt by the number the window shows, or, without one, the entry by its
// number.
QString savedMessage(const QString& receiptNumber, const QString& entryNumber);

}  // namespace vq::core

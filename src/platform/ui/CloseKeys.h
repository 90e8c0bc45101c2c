#pragma once
// The usual keys that close a window, for the windows that stand on their own beside the
// program's dialogs (the receipt preview, the help viewer): Escape, Ctrl+W, Ctrl+Q (and the
// platform's other Close keys) close the window they are given to, and nothing else.

#include <QKeySequence>
#include <QList>

class QWidget;

namespace vq::ui {

QList<QKeySequence> closeKeys();

// `window` closes on any of closeKeys() pressed while it is the active window.
void closeOnUsualKeys(QWidget& window);

}  // namespace vq::ui

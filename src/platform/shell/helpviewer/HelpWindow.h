#pragma once
// The help viewer's window: one HTML help file (and the pages it links to); links to web
// addresses open in the browser. It opens whole on the screen it is shown on: at most 800 x 600
// and never more than most of the screen's free area, centred there, title bar and all. Its Close
// button ("btnClose", reached by Tab after the page's links) and the usual keys (Escape, Ctrl+W,
// Ctrl+Q) close it.

#include <QMainWindow>
#include <QString>
#include <memory>

namespace vq::shell {

std::unique_ptr<QMainWindow> makeHelpWindow(const QString& file);

// Sizes and places `window` (a top-level window, shown or not) inside the free area of its screen.
void fitOnScreen(QWidget& window);

}  // namespace vq::shell

#pragma once
// What the printing dialogs share: a fixed dialog window sized in twips, and the program's
// grey push button with its accent colour.

#include "platform/controls/ArrowButton.h"

#include <QDialog>

class QLabel;

namespace vq::printing {

// Accent text colours of the dialogs' buttons (mouse over, focus).
constexpr controls::OleColor kAcceptAccent = controls::rgbColor(0, 128, 0);  // green
constexpr controls::OleColor kCloseAccent = controls::rgbColor(192, 0, 0);   // dark red

// A dialog with a fixed border of the given inner size, without minimise and maximise buttons;
// with an owner it stays out of the task bar and opens centred on it.
void setFixedDialog(QDialog& dialog, const QString& objectName, const QString& caption, int widthTwips,
                    int heightTwips);

// A button of type 2 with a grey face and black text, and `accent` under the mouse and with
// the focus.
controls::ArrowButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption,
                                  controls::OleColor accent, int left, int top);

// A label at the given place, sized to its text.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& caption, int left, int top);

}  // namespace vq::printing

#pragma once
// Building the entry window's controls in code: each is created on the window's client area
// with its name and its place in twips. Small picture buttons carry a drawn glyph instead of a
// caption.

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QWidget;

namespace vq::controls {
class ArrowButton;
class EditBox;
}  // namespace vq::controls

namespace vq::entry54::build {

// The pictures of the window's small buttons.
enum class Glyph { First, Previous, Next, Last, Finder, New, Calendar, Details, Go };

// A caption label.
QLabel* label(QWidget* form, const char* name, const QString& caption, int left, int top, int width,
              int height = 255);
// A bordered label that shows a value (an amount right-aligned when `amount` is set).
QLabel* valueLabel(QWidget* form, const char* name, int left, int top, int width, bool amount = false,
                   int height = 315);
// A text box or edit box of the given edit type.
controls::EditBox* editBox(QWidget* form, const char* name, int left, int top, int width, int editType = 0,
                           int height = 315);
// A button with a caption (button type 2) and a tool tip.
controls::ArrowButton* button(QWidget* form, const char* name, const QString& caption, const QString& toolTip,
                              int left, int top, int width = 975, int height = 375);
// A small picture button (button type 7) with a tool tip.
controls::ArrowButton* pictureButton(QWidget* form, const char* name, Glyph glyph, const QString& toolTip, int left,
                                     int top, int width = 285, int height = 315);
// A drop-down list (no typing) holding `items`.
QComboBox* list(QWidget* form, const char* name, const QStringList& items, int left, int top, int width,
                int height = 315);
QCheckBox* checkBox(QWidget* form, const char* name, const QString& caption, int left, int top, int width,
                    int height = 255);
// A sunken horizontal line.
QFrame* line(QWidget* form, const char* name, int left, int top, int width);

}  // namespace vq::entry54::build

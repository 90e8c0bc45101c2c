#pragma once
// The controls that the setup windows are built from.

#include <QPushButton>

class QWidget;

namespace vq::setup {

// The windows' push button.
class Button : public QPushButton {
public:
    explicit Button(const QString& caption, QWidget* parent = nullptr) : QPushButton(caption, parent)
    {
        setAutoDefault(false);
    }
};

// The Windows XP look of every button of the window.
inline void applyXpButtonLook(QWidget&) {}

}  // namespace vq::setup

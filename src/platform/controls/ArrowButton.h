#pragma once
// The program's push button: a caption with an "&" accelerator, a numbered drawing style
// (ButtonType: the windows are designed with 2 and 7; the Windows XP look uses 3 and 9), a face
// colour, a text colour, and the text colours used while the mouse is over it (MouseOver) and
// while it has the focus (FocusColor). Colours are kept exactly as set (see OleColor). A button
// with the focus also shows a frame in the highlight colour inside its edge.

#include "platform/controls/OleColor.h"

#include <QPushButton>
#include <functional>

class QWidget;

namespace vq::controls {

class ArrowButton : public QPushButton {
    Q_OBJECT
public:
    explicit ArrowButton(const QString& caption = {}, QWidget* parent = nullptr);

    int ButtonType() const { return buttonType_; }
    void setButtonType(int type);
    OleColor MouseOver() const { return mouseOver_; }
    void setMouseOver(OleColor color);
    OleColor FocusColor() const { return focusColor_; }
    void setFocusColor(OleColor color);
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor color);

    // The text colour drawn now: MouseOver while the mouse is over the button, FocusColor while it
    // has the focus, else ForeColor.
    OleColor currentTextColor() const;
    bool isXpLook() const { return buttonType_ == 3 || buttonType_ == 9; }

    // What a click of the button (by the mouse, a key or its mnemonic) passes through before its
    // Click is raised: the gate runs `raise` (raising Click) or not at all. None: Click at once.
    using ClickGate = std::function<void(const std::function<void()>& raise)>;
    void setClickGate(ClickGate gate) { clickGate_ = std::move(gate); }

signals:
    void Click();
    void KeyDown(int& keyCode, int shiftState);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shiftState);
    void GotFocus();
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int buttonType_ = 2;
    OleColor mouseOver_ = 0;
    OleColor focusColor_ = 0;
    OleColor backColor_ = syscolor::ButtonFace;
    OleColor foreColor_ = syscolor::ButtonText;
    bool hovered_ = false;
    ClickGate clickGate_;
};

// The Windows XP look of a window's buttons: every ArrowButton of `window`, in the window's
// control order, of type 2 becomes type 3 with the system button-text colour as its MouseOver
// colour, and of type 7 becomes type 9; other buttons and other controls are left alone.
void switchToXpLook(QWidget& window);

}  // namespace vq::controls

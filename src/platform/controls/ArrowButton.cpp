/*
 * A push button that raises its own Click, KeyDown, KeyPress, KeyUp, GotFocus and LostFocus
 * signals and paints itself with chosen OLE colours. Its text colour depends on state: grey when
 * disabled, then the mouse-over colour, then the focus colour, then the fore colour. It draws
 * either the style's classic face or a rounded XP-look face, with a thick focus frame on top.
 * Click can pass through clickGate_, which decides whether the emit runs. switchToXpLook retypes
 * the buttons of a whole window.
 */
#include "platform/controls/ArrowButton.h"

#include "platform/controls/KeyEvents.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vq::controls {

namespace {
constexpr int kFocusFrameWidth = 2;
}

ArrowButton::ArrowButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Keeps the button from becoming the dialog's default. Enter is handled in event() instead.
    setAutoDefault(false);
    // Without this attribute Qt sends no HoverEnter or HoverLeave, and hovered_ would never
    // change.
    setAttribute(Qt::WA_Hover);
    connect(this, &QPushButton::clicked, this, [this] {
        // The gate receives a callback that emits Click and decides whether to call it. Without a
        // gate, Click is emitted at once.
        if (clickGate_) clickGate_([this] { emit Click(); });
        else emit Click();
    });
}

void ArrowButton::setButtonType(int type)
{
    buttonType_ = type;
    // Each setter repaints at once, because the colour or type changes what paintEvent draws.
    update();
}

void ArrowButton::setMouseOver(OleColor c)
{
    mouseOver_ = c;
    update();
}

void ArrowButton::setFocusColor(OleColor c)
{
    focusColor_ = c;
    update();
}

void ArrowButton::setBackColor(OleColor c)
{
    backColor_ = c;
    update();
}

void ArrowButton::setForeColor(OleColor c)
{
    foreColor_ = c;
    update();
}

OleColor ArrowButton::currentTextColor() const
{
    if (!isEnabled()) return syscolor::GrayText;
    // A mouse-over or focus colour of 0 means unset, and the next rule applies. Example: hovered
    // and focused with mouseOver_ 0 gives focusColor_.
    if (hovered_ && mouseOver_ != 0) return mouseOver_;
    if (hasFocus() && focusColor_ != 0) return focusColor_;
    return foreColor_;
}

bool ArrowButton::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // The handlers may change the key code or character. The outcome then either swallows the
        // key or carries a replacement event.
        KeyOutcome out = raiseKeyDownAndPress(
            *k, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
        if (out.swallowed) return true;
        QKeyEvent* key = out.replaced ? out.replaced.get() : k;
        // Return and Enter are always consumed, but they click only when the button is enabled.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (isEnabled()) click();
            return true;
        }
        // Returns straight away, so a replaced key reaches Qt instead of the original event.
        return QPushButton::event(key);
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        // A KeyUp handler can swallow the release so that the base class never sees it.
        if (raiseKeyUp(*k, [this](int& c, int s) { emit KeyUp(c, s); })) return true;
        break;
    }
    case QEvent::HoverEnter:
        hovered_ = true;
        update();
        break;
    case QEvent::HoverLeave:
        hovered_ = false;
        update();
        break;
    default: break;
    }
    // Hover events also reach the base class, so Qt's own hover handling still runs.
    return QPushButton::event(e);
}

void ArrowButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The colours go into the option's palette, so the style's drawing uses them.
    opt.palette.setColor(QPalette::Button, toQColor(backColor_));
    opt.palette.setColor(QPalette::ButtonText, toQColor(currentTextColor()));
    if (isXpLook()) {
        // The XP look: a rounded face without the classic raised edge.
        p.setRenderHint(QPainter::Antialiasing);
        const QColor face = toQColor(backColor_);
        const bool down = isDown();
        p.setPen(face.darker(160));
        // Pressed shows a darker face, released a slightly lighter one.
        p.setBrush(down ? face.darker(110) : face.lighter(105));
        // The half-pixel inset keeps the antialiased one-pixel pen inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.drawControl(QStyle::CE_PushButtonLabel, opt);
    } else {
        p.drawControl(QStyle::CE_PushButton, opt);
    }
    if (hasFocus()) {
        // The focus is plain to see on a small button too: a frame in the highlight colour
        // inside its edge (the style's own mark is a faint line, and only after Tab).
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(opt.palette.color(QPalette::Highlight), kFocusFrameWidth));
        p.setBrush(Qt::NoBrush);
        // The inset is 2/2+2 = 3. On an 80×24 button the frame runs from (3,3) to (75,19).
        const int inset = kFocusFrameWidth / 2 + 2;
        p.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void ArrowButton::focusInEvent(QFocusEvent* e)
{
    QPushButton::focusInEvent(e);
    // The base class runs first, so the focus state is already set when GotFocus handlers run.
    emit GotFocus();
}

void ArrowButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    emit LostFocus();
}

void switchToXpLook(QWidget& window)
{
    // findChildren searches the whole window recursively, not just direct children.
    for (ArrowButton* b : window.findChildren<ArrowButton*>()) {
        // Type 2 becomes 3 and also gets ButtonText as its mouse-over colour. Type 7 becomes 9,
        // and all other types stay unchanged.
        if (b->ButtonType() == 2) {
            b->setButtonType(3);
            b->setMouseOver(syscolor::ButtonText);
        } else if (b->ButtonType() == 7) {
            b->setButtonType(9);
        }
    }
}

}  // namespace vq::controls

/*
 * Attaches helpers to QLineEdits. The first is a key filter that upper-cases a to z, turns Enter
 * into a handler call with code 13, and reports each typed character to the handler after the box
 * has taken it. The second is a style that echoes password characters as '*'. Both helpers are
 * parented to their box, so they are destroyed with it and the callers keep no pointer.
 */
#include "setup/TypedKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>

namespace vq::setup {

namespace {

class CapitalsFilter : public QObject {
public:
    CapitalsFilter(QLineEdit& box, KeyHandler afterKey) : QObject(&box), box_(box), afterKey_(std::move(afterKey))
    {
        box.installEventFilter(this);
        // Text that came other than by a typed character (pasted, dropped, cut).
        connect(&box, &QLineEdit::textEdited, this, [this] {
            // typing_ is set while the filter itself changes the text. A typed key therefore runs
            // the handler once, with its own code, and only other edits run it with 0.
            if (!typing_) run(0);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses on its own box are intercepted; returning false lets every other event
        // through untouched.
        if (watched != &box_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QString typed = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (enter) {
            run(13);
            return true;
        }
        // Chords with Ctrl, Alt or Meta, keys with no text or with more than one character, and
        // Tab all reach the box unchanged and run no handler, so shortcuts and focus moves still
        // work. Backspace carries the one character "\b", so it is handled below and runs the
        // handler with 8.
        if (!plain || typed.size() != 1 || typed.front() == u'\t') return false;
        const QChar ch = typed.front();
        typing_ = true;
        if (ch >= u'a' && ch <= u'z') {
            // The capital is inserted in place of the key event: a typed 'q' arrives as 'Q' at the
            // cursor and replaces any selection.
            box_.insert(QString(ch.toUpper()));
        } else {
            // Digits, punctuation and Backspace go to the box's own event() first, so the text
            // already holds them when the handler reads it.
            static_cast<QObject&>(box_).event(event);  // the box types it first, then the handler runs
        }
        typing_ = false;
        run(ch.unicode());
        return true;
    }

private:
    void run(int ascii)
    {
        if (afterKey_) afterKey_(ascii);
    }

    QLineEdit& box_;
    KeyHandler afterKey_;
    bool typing_ = false;
};

class StarEcho : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Returning '*' for the password-character hint overrides the echo glyph of the underlying
        // style; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter) return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

void typeCapitals(QLineEdit& box, KeyHandler afterKey) { new CapitalsFilter(box, std::move(afterKey)); }

void showAsStars(QLineEdit& box)
{
    box.setEchoMode(QLineEdit::Password);
    auto* style = new StarEcho;
    box.setStyle(style);
    style->setParent(&box);  // lives as long as the box
}

}  // namespace vq::setup

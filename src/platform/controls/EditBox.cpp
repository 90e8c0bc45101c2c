#include "platform/controls/EditBox.h"

#include "platform/controls/KeyEvents.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace vq::controls {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void EditBox::setAlignmentCode(int code)
{
    alignmentCode_ = code;
    const Qt::Alignment h = code == 1 ? Qt::AlignRight : code == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    setAlignment(h | Qt::AlignVCenter);
}

void EditBox::setBackColor(OleColor color)
{
    backColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(color));
    setPalette(p);
}

QChar EditBox::typedAs(QChar ch) const
{
    return editType_ == edittype::Code ? ch.toUpper() : ch;
}

bool EditBox::admits(QChar ch) const
{
    if (editType_ == edittype::Text || editType_ == edittype::Code) return true;
    // The text the box would hold after the keystroke.
    QString after = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        after.remove(at, int(selectedText().size()));
    }
    after.insert(at, ch);
    switch (editType_) {
    case edittype::WholeNumber: return ch.isDigit();
    case edittype::Date:
    case edittype::LongDate:
        return ch.isLetterOrNumber() || QStringLiteral("/-., ").contains(ch);
    case edittype::Number: {
        const QString pattern = QStringLiteral("^-?[0-9,]*(\\.[0-9]{0,%1})?$").arg(std::max(0, decimals_));
        static thread_local QRegularExpression cached;
        if (cached.pattern() != pattern) cached.setPattern(pattern);
        return cached.match(after).hasMatch();
    }
    default: return true;
    }
}

bool EditBox::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        KeyOutcome out = raiseKeyDownAndPress(
            *k, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
        if (out.swallowed) return true;
        QKeyEvent* key = out.replaced ? out.replaced.get() : k;
        const QString typed = key->text();
        if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar ch = typedAs(typed.at(0));
            if (!admits(ch)) return true;
            if (ch != typed.at(0)) {
                QKeyEvent changed(key->type(), key->key(), key->modifiers(), QString(ch), key->isAutoRepeat(),
                                  ushort(key->count()));
                return QLineEdit::event(&changed);
            }
        }
        return QLineEdit::event(key);
    }
    if (e->type() == QEvent::KeyRelease) {
        if (raiseKeyUp(*static_cast<QKeyEvent*>(e), [this](int& c, int s) { emit KeyUp(c, s); })) return true;
    }
    return QLineEdit::event(e);
}

void EditBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    emit GotFocus();
}

void EditBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    emit LostFocus();
}

}  // namespace vq::controls

#include "platform/controls/EditBox.h"

#include "platform/controls/KeyEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>

namespace vq::controls {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        ++textWrites_;
        // A focused number box whose text the program writes (a command, another box's
        // validation, a finder) is the clerk's to replace.
        if (handlingInput_ == 0 && hasFocus() && isNumberBox()) {
            untouched_ = true;
            selectAll();
        }
        // A text the program writes, or the clerk taking characters out, ends a refusal's mark; a
        // character typed on over the selection the refused key met takes nothing out.
        const bool shorter = now.size() <= lastText_.size() && !typingOnAfterRefusal_;
        lastText_ = now;
        if (handlingInput_ == 0 || shorter) setRefused(false);
        emit Change();
    });
    // Writing the same text again drops the selection: an untouched number box keeps it.
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (untouched_ && hasFocus() && !hasSelectedText() && !text().isEmpty()) selectAll();
    });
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

namespace {

// Digits with "," grouping, one "." with at most `decimals` decimals, a leading "-": what a
// number box of type 6 holds while it is typed.
bool isNumberText(const QString& text, int decimals)
{
    const QString pattern = QStringLiteral("^-?[0-9,]*(\\.[0-9]{0,%1})?$").arg(std::max(0, decimals));
    static thread_local QRegularExpression cached;
    if (cached.pattern() != pattern) cached.setPattern(pattern);
    return cached.match(text).hasMatch();
}

}  // namespace

QString EditBox::textAfterTyping(QChar ch) const
{
    QString after = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        after.remove(at, int(selectedText().size()));
    }
    after.insert(at, ch);
    return after;
}

bool EditBox::admits(QChar ch) const
{
    switch (editType_) {
    case edittype::WholeNumber: return ch.isDigit();
    case edittype::Date:
    case edittype::LongDate:
        return ch.isLetterOrNumber() || QStringLiteral("/-., ").contains(ch);
    case edittype::Number: return isNumberText(textAfterTyping(ch), decimals_);
    default: return true;
    }
}

QString EditBox::refusalReason(QChar ch) const
{
    const QString quoted = QStringLiteral("\"%1\"").arg(ch);
    switch (editType_) {
    case edittype::WholeNumber: return QStringLiteral("%1 is not a digit: only whole numbers go here.").arg(quoted);
    case edittype::Date:
    case edittype::LongDate: return QStringLiteral("%1 cannot be part of a date.").arg(quoted);
    default: break;
    }
    const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!digit && !QStringLiteral(",.-").contains(ch)) return QStringLiteral("%1 cannot be part of an amount.").arg(quoted);
    const QString after = textAfterTyping(ch);
    const QString decimals = decimals_ <= 0 ? QStringLiteral("This amount has no decimals.")
                                            : QStringLiteral("An amount has at most %1 decimals.").arg(decimals_);
    if (after.lastIndexOf(QLatin1Char('-')) > 0)
        return ch == QLatin1Char('-') ? QStringLiteral("A minus sign goes only in front of an amount.")
                                      : QStringLiteral("Nothing goes before the minus sign of an amount.");
    if (ch == QLatin1Char('.'))
        return after.count(QLatin1Char('.')) > 1 ? QStringLiteral("An amount has only one decimal point.") : decimals;
    if (ch == QLatin1Char(',')) return QStringLiteral("A comma cannot follow the decimal point.");
    return decimals;  // a digit past the decimals
}

void EditBox::refuse(QChar ch)
{
    QApplication::beep();
    refusedOver_ = {hasSelectedText() ? selectionStart() : -1, int(selectedText().size()), textWrites_};
    setRefused(true);
    emit Refused(refusalReason(ch));
}

bool EditBox::refuseUnreadAmount()
{
    if (editType_ != edittype::Number || IsWholeAmount()) return false;
    QApplication::beep();
    const QString shown = text().isEmpty() ? QStringLiteral("What the box holds") : QStringLiteral("\"%1\"").arg(text());
    emit Refused(QStringLiteral("%1 is not the whole amount typed: a key was refused. Correct the amount.").arg(shown));
    return true;
}

void EditBox::setRefused(bool refused)
{
    if (refused == refused_) return;
    refused_ = refused;
    update();
}

bool EditBox::IsWholeAmount() const
{
    if (refused_) return false;
    const QString t = text();
    switch (editType_) {
    case edittype::WholeNumber:
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    case edittype::Number:
        return t.isEmpty() ||
               (isNumberText(t, decimals_) && std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }));
    default: return true;
    }
}

void EditBox::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!refused_) return;
    // The refusal's mark: a red frame just inside the box's edge.
    QPainter painter(this);
    QPen pen(QColor(204, 0, 0));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

namespace {

// The editing keys a text box keeps for itself while it has the focus; every other Ctrl or Alt
// letter is the window's menu shortcut.
bool isEditingShortcut(const QKeyEvent& k)
{
    if (!(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return true;
    if (k.key() < Qt::Key_A || k.key() > Qt::Key_Z) return true;
    for (QKeySequence::StandardKey editing : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                              QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (k.matches(editing)) return true;
    return false;
}

// The keys that move among the cells of a grid when a floating editor has the focus.
bool isMovingKey(const QKeyEvent& k)
{
    switch (k.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

}  // namespace

bool EditBox::event(QEvent* e)
{
    // What the clerk's keys and mouse change in the box (and its handlers change meanwhile) is
    // the clerk's typing.
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::InputMethod:
    case QEvent::Drop: {
        ++handlingInput_;
        const bool handled = handleEvent(e);
        --handlingInput_;
        return handled;
    }
    default: return handleEvent(e);
    }
}

bool EditBox::handleEvent(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride && !isEditingShortcut(*static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int writesBefore = textWrites_;
        const int entriesBefore = entries_;
        KeyOutcome out = raiseKeyDownAndPress(
            *k, [this](int& c, int s) { emit KeyDown(c, s); }, [this](int& a) { emit KeyPress(a); });
        if (out.swallowed) return true;
        // A moving key whose KeyDown handlers gave the box a new value (a floating editor laid
        // over the next cell) is spent on that move: the box is entered anew, its text selected.
        if (isMovingKey(*k) && hasFocus() && (textWrites_ != writesBefore || entries_ != entriesBefore)) {
            untouched_ = true;
            selectAll();
            return true;
        }
        QKeyEvent* key = out.replaced ? out.replaced.get() : k;
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) untouched_ = false;
        const QString typed = key->text();
        if (typed.size() == 1 && typed.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QChar ch = typedAs(typed.at(0));
            if (!admits(ch)) {
                refuse(ch);
                return true;
            }
            const QScopedValueRollback<bool> typing(
                typingOnAfterRefusal_, refused_ && hasSelectedText() && textWrites_ == refusedOver_.writes &&
                                           selectionStart() == refusedOver_.start &&
                                           int(selectedText().size()) == refusedOver_.length);
            if (ch != typed.at(0)) {
                QKeyEvent changed(key->type(), key->key(), key->modifiers(), QString(ch), key->isAutoRepeat(),
                                  ushort(key->count()));
                return QLineEdit::event(&changed);
            }
            return QLineEdit::event(key);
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
    ++entries_;
    QLineEdit::focusInEvent(e);
    // Coming back from another window keeps the cursor where the clerk left it, unless the box
    // was given the focus or written meanwhile.
    const bool back = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    const bool entered = !back || !leftFor_.otherWindow || leftFor_.untouched || leftFor_.text != text();
    leftFor_ = {};
    if (entered && isNumberBox()) {
        untouched_ = true;
        selectingByClick_ = e->reason() == Qt::MouseFocusReason;
        selectAll();
    }
    // A menu opened and closed over the box never took its focus: the box is not entered again
    // (its handlers would start its edit afresh, forgetting what was typed).
    if (e->reason() != Qt::PopupFocusReason) emit GotFocus();
    // The GotFocus handlers may have written the box: it is still the clerk's to replace.
    if (untouched_ && hasFocus()) selectAll();
}

void EditBox::showEvent(QShowEvent* e)
{
    ++entries_;
    QLineEdit::showEvent(e);
    // A floating editor shown again over another cell keeps the focus it had: it is entered anew.
    if (hasFocus() && isNumberBox()) {
        untouched_ = true;
        selectAll();
    }
}

void EditBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const bool away = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    leftFor_ = {away, untouched_, text()};
    untouched_ = false;
    selectingByClick_ = false;
    if (e->reason() != Qt::PopupFocusReason) emit LostFocus();
}

void EditBox::mousePressEvent(QMouseEvent* e)
{
    QLineEdit::mousePressEvent(e);
    if (selectingByClick_) selectAll();
    else untouched_ = false;
}

void EditBox::mouseMoveEvent(QMouseEvent* e)
{
    if (!selectingByClick_) QLineEdit::mouseMoveEvent(e);
}

void EditBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (selectingByClick_) {
        selectingByClick_ = false;
        selectAll();
    }
}

}  // namespace vq::controls

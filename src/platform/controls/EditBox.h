#pragma once
// The program's edit box: a one-line text box whose edit type decides what typing admits:
//   0  plain text
//   1  a whole number (digits only)
//   4, 11  a date (digits, letters of month names and the separators / - . , and blank)
//   6  a number with `Decimals` decimals (digits, "," grouping, one ".", a leading "-")
//   9  a code: letters are typed as capitals
// Text set by code is taken as it is, whatever the type. A number box (types 1 and 6) entered by
// a click, Tab or code has its whole text selected, and so has text the program writes into it
// while it has the focus, so that typing replaces the amount shown. A box of any type whose
// KeyDown handlers, for an arrow, Home, End or paging key, gave it a new value or entered it anew
// (a floating editor laid over the next cell) is selected whole too, and the key, spent on that
// move, does not move the cursor. A keystroke the type refuses
// beeps, marks the box (a red frame) and raises Refused with the reason, for the window's status
// line; the mark stays until the clerk takes characters out of the text again (Backspace,
// Delete, typing over a selection) or the program writes the box. While it shows, the box does
// not hold the amount the clerk typed, and IsWholeAmount says so. Ctrl and Alt letters other
// than the editing keys (copy, cut, paste, undo, redo, select all) are left to the window's
// menus and mnemonics; a key pressed with Alt never types into the box, also when the command it
// would give is greyed. Change fires on every change of the text, also when code sets it. Validate fires when
// the focus is about to leave the box for another control of its window (see FocusController); a
// handler that sets cancel keeps the focus in the box. An amount box (type 6) that does not hold
// the amount typed whole is not left at all: its Validate handlers do not run, the box keeps the
// focus and raises Refused with the reason (refuseUnreadAmount).

#include "platform/controls/OleColor.h"

#include <QLineEdit>

namespace vq::controls {

namespace edittype {
constexpr int Text = 0;
constexpr int WholeNumber = 1;
constexpr int Date = 4;
constexpr int Number = 6;
constexpr int Code = 9;
constexpr int LongDate = 11;
}  // namespace edittype

class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

    int EditType() const { return editType_; }
    void setEditType(int type) { editType_ = type; }
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals) { decimals_ = decimals; }
    // 0 left, 1 right, 2 centre.
    int AlignmentCode() const { return alignmentCode_; }
    void setAlignmentCode(int code);
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor color);

    // Whether typing `ch` over the current selection (or at the cursor) is admitted by the edit
    // type; `ch` is the character after the type's own change (capitals for a code).
    bool admits(QChar ch) const;
    // The character that typing `ch` enters for this edit type.
    QChar typedAs(QChar ch) const;

    // The text is the amount the clerk typed, read whole: no keystroke was refused since the
    // clerk last took characters out or the program wrote the box, and (types 1 and 6) the text
    // is a number of the type: digits ("," grouping, one "." with at most Decimals decimals and
    // a leading "-" for type 6), or empty. A window takes the amount only when this holds.
    bool IsWholeAmount() const;
    // A keystroke was refused and the clerk has not corrected the text since (the box is marked).
    bool showsRefusal() const { return refused_; }
    // An amount box (type 6) whose text is not the amount typed, read whole: beeps and raises
    // Refused with the reason; true then (the amount is not to be taken).
    bool refuseUnreadAmount();

signals:
    void Change();
    void KeyDown(int& keyCode, int shiftState);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shiftState);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);
    // A typed character the edit type refuses, with the reason in the clerk's words.
    void Refused(const QString& reason);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isNumberBox() const { return editType_ == edittype::Number || editType_ == edittype::WholeNumber; }
    bool handleEvent(QEvent* event);
    // The text the box would hold after typing `ch` over the selection (or at the cursor).
    QString textAfterTyping(QChar ch) const;
    // Why typing `ch` is refused, in the clerk's words.
    QString refusalReason(QChar ch) const;
    void refuse(QChar ch);
    void setRefused(bool refused);

    // Depth of the clerk's key and mouse events being handled by the box.
    int handlingInput_ = 0;

    // The box has the focus and the clerk has neither typed nor clicked in it since it got it.
    bool untouched_ = false;
    // Counts of changes of the text and of the box being entered (focus, show), to tell what a
    // key's handlers did.
    int textWrites_ = 0;
    int entries_ = 0;
    // A keystroke was refused and not corrected since (see IsWholeAmount).
    bool refused_ = false;
    // The selection a key was refused over (its start and length, and the text changes counted
    // then), and whether the key being handled types a character over that same selection: the
    // text then gets shorter, but nothing refused is taken out ("$12" over the old amount: the
    // "$" refused, "12" is still not what was typed).
    struct RefusedOver {
        int start = -1, length = 0, writes = -1;
    } refusedOver_;
    bool typingOnAfterRefusal_ = false;
    QString lastText_;  // the text before the latest change
    // The click that gave the box the focus selects its text; its drag does not undo that.
    bool selectingByClick_ = false;
    // How the box was last left: for another window (a dialog, a message box), untouched, with
    // this text.
    struct Left {
        bool otherWindow = false;
        bool untouched = false;
        QString text;
    } leftFor_;
    int editType_ = edittype::Text;
    int decimals_ = 2;
    int alignmentCode_ = 0;
    OleColor backColor_ = syscolor::WindowBackground;
};

}  // namespace vq::controls

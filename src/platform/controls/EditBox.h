#pragma once
// The program's edit box: a one-line text box whose edit type decides what typing admits:
//   0  plain text
//   1  a whole number (digits only)
//   4, 11  a date (digits, letters of month names and the separators / - . , and blank)
//   6  a number with `Decimals` decimals (digits, "," grouping, one ".", a leading "-")
//   9  a code: letters are typed as capitals
// Text set by code is taken as it is, whatever the type. Change fires on every change of the
// text, also when code sets it. Validate fires when the focus is about to leave the box for
// another control of its window (see FocusController); a handler that sets cancel keeps the
// focus in the box.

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

signals:
    void Change();
    void KeyDown(int& keyCode, int shiftState);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shiftState);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int editType_ = edittype::Text;
    int decimals_ = 2;
    int alignmentCode_ = 0;
    OleColor backColor_ = syscolor::WindowBackground;
};

}  // namespace vq::controls

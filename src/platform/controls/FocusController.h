#pragma once
// The Validate event of a window's controls. Before the focus leaves a watched control for
// another control of the same window (a click, Tab or Shift+Tab, or code moving the focus), the
// control's validator runs; when it sets cancel, the focus stays in the control (a click is not
// delivered, a Tab does not move on, a move by code is undone). Moves to another window (a
// message box, a dialog) do not validate. A control whose CausesValidation is false takes the
// focus without validating the one it comes from. A validator that moves the focus itself (to
// the box the clerk keys next) ends the Tab there, and so does one that asks to keep the focus
// on a Tab (keepFocusOnTab): the control is not refused, a click still goes where it was aimed.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <set>

class QWidget;

namespace vq::controls {

class EditBox;

class FocusController : public QObject {
    Q_OBJECT
public:
    explicit FocusController(QWidget& window);
    ~FocusController() override;

    using Validator = std::function<void(bool& cancel)>;
    void setValidator(QWidget* control, Validator validate);
    // An edit box validates through its own Validate event.
    void watch(EditBox* box);
    void setCausesValidation(QWidget* control, bool causes);

    // Runs the validator of `control` as if the focus were leaving it for `next`; true when the
    // focus may move.
    bool validateLeaving(QWidget* control, QWidget* next);

    // The window's focused control validated as if the focus were leaving it (for a command given
    // while it keeps the focus: a shortcut, a mnemonic, a menu item); true when the command may
    // go on. The focus stays where the validator leaves it.
    bool validateFocused();

    // Called by a validator: a Tab or Shift+Tab that is leaving the control leaves the focus
    // there (as if the validator had moved it there itself).
    void keepFocusOnTab() { keepOnTab_ = true; }

    // The control of the window the focus last left for `control`, one whose CausesValidation is
    // false (a Cancel button): the box the clerk was in, to give the focus back to when the
    // control's command is not done. Null when there is none (or it is gone).
    QWidget* leftFor(QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    QWidget* focusTargetAt(QWidget* pressed) const;
    void hookWindowHandle();

    QWidget& window_;
    std::map<QWidget*, Validator> validators_;
    std::set<QWidget*> skipValidation_;
    QPointer<QWidget> approvedFrom_;  // a move already validated (by a click or Tab)
    QPointer<QWidget> restoringTo_;   // the focus is being moved back after a cancel
    std::map<QWidget*, QPointer<QWidget>> leftFor_;  // see leftFor
    bool validating_ = false;
    bool keepOnTab_ = false;
    bool hooked_ = false;
};

}  // namespace vq::controls

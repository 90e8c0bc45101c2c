#pragma once
// A line under a password prompt that says what the prompt waits for (its turn among the
// machine's password checks, or the answer to a wrong password). The line spans the window, as
// tall as its text needs; the window grows by it while it shows and gets its own height back
// after, so that no word of the text is cut.

#include <QString>

class QLabel;
class QWidget;

namespace vq::ui {

class WaitLine {
public:
    // The line, hidden, `topTwips` from the top of `area`, a part of `window` that grows with it
    // (the window itself for a dialog; a main window's central part).
    WaitLine(QWidget& window, QWidget& area, int topTwips);

    // Shows `text` and paints it at once: the wait follows as soon as this returns.
    void show(const QString& text);
    // The wait is over: the line goes.
    void hide();

    const QLabel& label() const { return *label_; }

private:
    void fit(int extraHeight);

    QWidget& window_;
    QWidget& area_;
    QLabel* label_ = nullptr;  // a child of the area
    int grownBy_ = 0;
};

}  // namespace vq::ui

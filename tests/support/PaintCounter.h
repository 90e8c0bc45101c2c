#pragma once
// Counts the paint events a widget receives: a window the program keeps painted while it waits
// (for the print service, for a batch of receipts) shows a rising count.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vq::test {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

}  // namespace vq::test

#include "core/utilities/StatusLine.h"

#include "platform/ui/Twips.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace vq::core {

namespace {

// A status line that shows the whole message: a message wider than the window wraps onto a second
// line, which the line always has room for, rather than being cut at the window's edge.
class WrappingStatusLine final : public QStatusBar {
public:
    explicit WrappingStatusLine(QWidget* parent) : QStatusBar(parent), text_(new QLabel(this))
    {
        text_->setObjectName(QStringLiteral("statusText"));
        text_->setTextFormat(Qt::PlainText);
        text_->setWordWrap(true);
        text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text_->setMinimumHeight(2 * text_->fontMetrics().lineSpacing());
        addPermanentWidget(text_, 1);
        connect(this, &QStatusBar::messageChanged, text_, &QLabel::setText);
    }

protected:
    // The label shows the message; the bar itself draws no single cut line of it.
    void paintEvent(QPaintEvent*) override {}

private:
    QLabel* text_;
};

}  // namespace

int addStatusLine(QMainWindow& window)
{
    window.setStatusBar(new WrappingStatusLine(&window));
    QStatusBar* line = window.statusBar();
    line->setObjectName(QStringLiteral("statusLine"));
    line->setSizeGripEnabled(false);
    return twips::fromPixelsY(line->sizeHint().height());
}

void showStatus(QMainWindow& window, const QString& text)
{
    if (text.isEmpty()) return;
    window.statusBar()->showMessage(text);
}

QString savedMessage(const QString& receiptNumber, const QString& entryNumber)
{
    const QString receipt = receiptNumber.trimmed();
    if (!receipt.isEmpty()) return QStringLiteral("Receipt %1 saved").arg(receipt);
    return QStringLiteral("Entry %1 saved").arg(entryNumber.trimmed());
}

}  // namespace vq::core

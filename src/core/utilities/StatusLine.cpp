#include "core/utilities/StatusLine.h"

#include "platform/ui/Twips.h"

#include <QMainWindow>
#include <QStatusBar>

namespace vq::core {

int addStatusLine(QMainWindow& window)
{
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

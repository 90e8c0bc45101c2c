/*
 * A window-modal QProgressDialog that counts receipts from 0 up to the total it was built with.
 * showReceipt moves the bar and serves pending input, and finish fills the bar and hides the
 * window. Escape and the close box both end in reject(), which asks in a box and calls cancel()
 * only on Yes. A click on the Cancel button cancels without asking.
 */
#include "printing/BatchProgress.h"

#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vq::printing {

BatchProgress::BatchProgress(int receipts, QWidget* owner)
    : QProgressDialog(QString(), QString(), 0, receipts, owner), receipts_(receipts)
{
    setObjectName(QStringLiteral("frmBatchProgress"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    // Without the focus and without being auto-default, a Return or Space typed ahead can never
    // press Cancel.
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setAutoDefault(false);
    setCancelButton(cancel);
    setWindowTitle(QStringLiteral("Print Batch"));
    setWindowModality(Qt::WindowModal);
    // A minimum duration of 0 shows the window at once, instead of after the dialog's usual delay.
    setMinimumDuration(0);
    // Reaching the maximum neither hides nor resets the window; finish hides it.
    setAutoClose(false);
    setAutoReset(false);
}

void BatchProgress::showReceipt(int index)
{
    // With an index of 0 and 5 receipts, this reads "Printing receipt 1 of 5" and the bar stands
    // at 0, the number of receipts done so far.
    setLabelText(QStringLiteral("Printing receipt %1 of %2...").arg(index + 1).arg(receipts_));
    setValue(index);
    // Lets the owner repaint and a Cancel click or Escape be handled before the next receipt is
    // printed.
    QCoreApplication::processEvents();
}

void BatchProgress::finish()
{
    setValue(receipts_);
    hide();
}

bool BatchProgress::event(QEvent* event)
{
    // Escape is the window's key, not the dialog's shortcut that would cancel without asking:
    // it reaches keyPressEvent, which rejects, which asks.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QProgressDialog::event(event);
}

void BatchProgress::reject()
{
    // Stops a second Escape from opening another box while one is up, and asks nothing once the
    // print is cancelled.
    if (asking_ || wasCanceled()) return;
    asking_ = true;
    const ui::Answer answer =
        ui::MsgBox(QStringLiteral("Cancel Print Batch?\r\nThe receipts not printed yet will not be printed."),
                   ui::style::YesNo + ui::style::Question + ui::style::DefaultButton2, QStringLiteral("Print Batch"));
    asking_ = false;
    if (answer == ui::Answer::Yes) cancel();
}

void BatchProgress::closeEvent(QCloseEvent* event)
{
    // The window stays open unless the clerk answers Yes.
    event->ignore();
    reject();
}

}  // namespace vq::printing

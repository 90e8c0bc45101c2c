#pragma once
// Print Batch's progress window ("frmBatchProgress"): which receipt is being printed, over the
// owner window, window-modal. Cancel is given by a click: a key typed ahead into the window
// (Return, Space) never lands on it, since it neither takes the focus nor is the window's default
// button. Escape and the close box ask first whether to cancel (No, the default, goes on), so
// that an Escape typed ahead stops nothing by itself. Inside the printing module only.

#include <QProgressDialog>

namespace vq::printing {

class BatchProgress final : public QProgressDialog {
public:
    BatchProgress(int receipts, QWidget* owner);

    // Shows that the receipt at `index` (from 0) is being printed, and serves the clerk's input.
    void showReceipt(int index);
    // All done: the window goes.
    void finish();

    // Escape: asks whether to cancel.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int receipts_;
    bool asking_ = false;
};

}  // namespace vq::printing

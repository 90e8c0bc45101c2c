#pragma once
// The receipt-style verification dialog, shown before a print when the clerk asked to confirm
// the style: six options with the current style (g_lngReceiptStyle) selected; choosing one sets
// g_lngReceiptStyle at once for the print that follows. OK and the close box both close it;
// there is no way to cancel the print. Custom styles that are not in use are greyed out.
// A custom style's name is the business's own text: the dialog widens for a long one (up to the
// screen's free width); a name longer still ends in "…" and shows whole in its tool tip.

#include "platform/controls/ArrowButton.h"

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <array>

namespace vq::printing {

class frmVerify : public QDialog {
    Q_OBJECT
public:
    explicit frmVerify(QWidget* owner = nullptr);

    QLabel* lblInfo;
    QWidget* Picture1;
    std::array<QRadioButton*, 6> optStyle{};  // index = receipt style
    controls::ArrowButton* twbOK;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void optStyle_Click(int index);
    // Widens the options, Picture1 and the dialog to the options' captions.
    void fitCaptions();
};

}  // namespace vq::printing

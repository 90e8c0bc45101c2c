#pragma once
// The custom receipt styles dialog: three rows, each a "Use Custom <k>" check box and the
// style's name. Every change is stored at once in the settings section ReceiptStyle
// ("UseCustom<k>", "NameCustom<k>"); OK and the close box only close the dialog. A style that is
// not in use has its name reset to "Custom <k>".

#include "platform/controls/ArrowButton.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <array>

namespace vq::printing {

class frmCustom : public QDialog {
    Q_OBJECT
public:
    explicit frmCustom(QWidget* owner = nullptr);

    QLabel* lblInfo;
    QLabel* lblCustom1;  // heading of the name boxes
    QCheckBox* chkCustom1;
    QLineEdit* txtCustom1;
    QCheckBox* chkCustom2;
    QLineEdit* txtCustom2;
    QCheckBox* chkCustom3;
    QLineEdit* txtCustom3;
    controls::ArrowButton* twbOK;

    // Row k (1 to 3).
    QCheckBox* checkBox(int k) const { return checks_[std::size_t(k - 1)]; }
    QLineEdit* nameBox(int k) const { return names_[std::size_t(k - 1)]; }

private:
    void chkCustom_Click(int k);
    void txtCustom_Change(int k);

    std::array<QCheckBox*, 3> checks_{};
    std::array<QLineEdit*, 3> names_{};
};

}  // namespace vq::printing

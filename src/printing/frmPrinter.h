#pragma once
// The printer selection dialog: the print service's default printer ("Default Printer") or one
// of the installed printers for the receipts. It maintains the settings section Printer
// ("Default", "Driver", "Name", "Port"), which every print reads; picking a printer also makes it
// the program's current printer for the rest of the run. OK stores the choice, Close and the
// close box store nothing.

#include "platform/controls/ArrowButton.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>

namespace vq::printing {

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinter(QWidget* owner = nullptr);

    QLabel* lblCurrent;
    QLabel* lblPrinter;
    QLabel* lblInfo;
    QListWidget* lstNames;
    QCheckBox* chkDefault;
    controls::ArrowButton* twbOK;
    controls::ArrowButton* twbClose;

    void Load_Printers();
    void Load_PrinterSetting();
    void Save_PrinterSetting();

private:
    void chkDefault_Click();
    void lstNames_Click(int row);

    // A printer was picked in the list since the dialog opened.
    bool m_bolPicked = false;
    // The printer the settings named when the dialog opened ("" for the default printer).
    QString m_strStoredName;
};

}  // namespace vq::printing

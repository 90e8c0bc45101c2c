#pragma once
// The About box: the program's name, version, description and disclaimer, with a button that
// closes it and one that starts System Information. Every text comes from the program's string
// table. It is modeless and owned by the window that shows it; one exists at a time.

#include <QDialog>

class QLabel;

namespace vq::controls {
class ArrowButton;
}

namespace vq::core {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Shows the About box without waiting, owned by `owner` (centred on it). While one is open
    // that one is brought to the front instead.
    static frmAbout& Show(QWidget* owner);
    // The open About box, or nullptr.
    static frmAbout* current();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    controls::ArrowButton* twbOK = nullptr;
    controls::ArrowButton* twbSysInfo = nullptr;

private:
    explicit frmAbout(QWidget* owner);
    void Form_Load();
};

}  // namespace vq::core

#pragma once
// The receipt-entry window for AR 5.4A and 5.5A. For now its frame: the login sets m_strDB and
// shows it; it becomes the program's main window, and closing it ends the program.

#include <QMainWindow>
#include <QString>

namespace vq::entry54 {

class frmVQ54 : public QMainWindow {
    Q_OBJECT
public:
    // The window's single instance, created when first addressed (not yet loaded: loading
    // happens when it is first shown).
    static frmVQ54& instance();
    // The instance when one exists, else nullptr.
    static frmVQ54* current();

    // The slot number (1 to 10) of the signed-on company, as text; set before the window is
    // shown.
    QString m_strDB;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmVQ54();
    // Sets the window up from the open session.
    void Form_Load();

    bool loaded_ = false;
};

}  // namespace vq::entry54

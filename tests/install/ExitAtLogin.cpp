// A library the install test preloads into the installed program (LD_PRELOAD): it plays the
// user who answers every message box as Escape would, waits for the login window and chooses
// File > Exit there. It reaches the program through Qt's object tree only, so the program runs
// with its own installed libraries and nothing of the build tree. What it sees and does is
// written to standard error, one line each:
//   box: <title>            a message box, answered as Escape would
//   login: <title>          the login window, shown with no box over it
//   exit                    File > Exit chosen

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

void say(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

// Watches windows being shown; answers boxes and ends at the login window.
class User final : public QObject {
public:
    User() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        // The login is looked at once no box is open (a box it opens comes after it is shown).
        connect(&look_, &QTimer::timeout, this, &User::lookAtLogin);
        look_.start(50);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            say(QStringLiteral("box: ") + box->windowTitle());
            QTimer::singleShot(0, box, [box] {
                QAbstractButton* answer = box->escapeButton();
                if (!answer) answer = box->defaultButton();
                if (answer) answer->click();
            });
        }
        return false;
    }

private:
    void lookAtLogin()
    {
        if (QApplication::activeModalWidget()) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QLatin1String("frmLogin") || !window->isVisible()) continue;
            auto* exitCommand = window->findChild<QAction*>(QStringLiteral("mnuFileExit"));
            if (!exitCommand) continue;
            look_.stop();
            say(QStringLiteral("login: ") + window->windowTitle());
            say(QStringLiteral("exit"));
            exitCommand->trigger();
            return;
        }
    }

    QTimer look_;
};

void startWatching() { new User; }

// Runs when the library is loaded; the user starts watching once the program has its QApplication.
struct Preloaded {
    Preloaded() { qAddPreRoutine(startWatching); }
} preloaded;

}  // namespace

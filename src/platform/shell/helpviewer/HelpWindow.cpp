#include "HelpWindow.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>

namespace vq::shell {

namespace {

constexpr QSize kPreferred(800, 600);
// The share of the screen's free area the window may take: room for its frame and title bar.
constexpr double kMostOfTheScreen = 0.85;

}  // namespace

std::unique_ptr<QMainWindow> makeHelpWindow(const QString& file)
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(QStringLiteral("frmHelp"));
    auto* browser = new QTextBrowser(window.get());
    browser->setOpenExternalLinks(true);
    window->setCentralWidget(browser);
    const QFileInfo info(file);
    if (!file.isEmpty() && info.isFile()) {
        browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        // The page's own title says what it covers; a page without one is named by its file.
        const QString title = browser->documentTitle().trimmed();
        window->setWindowTitle(title.isEmpty() ? QStringLiteral("Vequant Help - ") + info.completeBaseName() : title);
    } else {
        browser->setPlainText(QStringLiteral("The help file cannot be found:\n") + file);
        window->setWindowTitle(QStringLiteral("Vequant Help"));
    }
    fitOnScreen(*window);
    return window;
}

void fitOnScreen(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(kPreferred);
        return;
    }
    const QRect free = screen->availableGeometry();
    const QSize size = kPreferred.boundedTo(QSize(int(free.width() * kMostOfTheScreen), int(free.height() * kMostOfTheScreen)));
    window.resize(size);
    window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, free).topLeft());
}

}  // namespace vq::shell

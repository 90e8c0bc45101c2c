#include "HelpWindow.h"

#include "platform/ui/CloseKeys.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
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
    auto* page = new QWidget(window.get());
    auto* layout = new QVBoxLayout(page);
    auto* browser = new QTextBrowser(page);
    browser->setObjectName(QStringLiteral("txtHelp"));
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser, 1);
    // Tab goes from the page's links on to Close; Escape, Ctrl+W and Ctrl+Q close the viewer too.
    auto* close = new QPushButton(QStringLiteral("&Close"), page);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(true);
    QObject::connect(close, &QPushButton::clicked, window.get(), &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    window->setCentralWidget(page);
    ui::closeOnUsualKeys(*window);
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

/*
 * Sizes, places and colours the setup dialogs, with measures given in twips and converted to
 * pixels. prepareFixedWindow treats the given size as the whole window, frame included.
 * setBoxBackground and hasWindowBackground share the palette's Base role as the marker of a box's
 * background.
 */
#include "setup/SetupWindow.h"

#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace vq::setup {

namespace {
// The outer frame of a fixed dialog: caption bar and borders.
constexpr int kFrameWidthTwips = 90;
constexpr int kFrameHeightTwips = 420;
}  // namespace

void prepareFixedWindow(QDialog& window, const QString& caption, int widthTwips, int heightTwips)
{
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
    // The frame is taken off before converting; for example, a 5000-twip height gives a 4580-twip
    // client height.
    window.setFixedSize(twips::toPixelsX(widthTwips - kFrameWidthTwips),
                        twips::toPixelsY(heightTwips - kFrameHeightTwips));
    // The window is centred on the primary screen's available area, or left where it is when there
    // is no screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
}

void placeTwips(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(twips::toPixels(left, top, width, height));
}

void setBoxBackground(QWidget& box, bool windowBackground)
{
    QPalette palette = box.palette();
    const QPalette app = QApplication::palette();
    // Base becomes either the application's Base or its Button colour, so hasWindowBackground can
    // tell the two apart by comparing Base.
    const QColor colour = windowBackground ? app.color(QPalette::Base) : app.color(QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    box.setPalette(palette);
}

bool hasWindowBackground(const QWidget& box)
{
    return box.palette().color(QPalette::Active, QPalette::Base) == QApplication::palette().color(QPalette::Base);
}

QString forDisplay(QString text)
{
    // Turns each "\r\n" into "\n"; a lone "\r" is kept.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace vq::setup

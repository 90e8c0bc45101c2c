/*
 * Shows a word-wrapped label across an area, and grows the window (and the area, when it is
 * separate) by just what the label needs below the area's own height. Hiding the label shrinks
 * them back. grownBy_ holds the current growth, so fit applies only the difference and repeated
 * shows never add up.
 */
#include "platform/ui/WaitLine.h"

#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace vq::ui {

namespace {
constexpr int kLineHeightTwips = 435;  // two lines of text at least
constexpr int kMarginTwips = 240;
}  // namespace

WaitLine::WaitLine(QWidget& window, QWidget& area, int topTwips) : window_(window), area_(area)
{
    label_ = new QLabel(&area);
    label_->setObjectName(QStringLiteral("lblWait"));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The left margin, kept as the label's x, is used by show for both sides. The width set here
    // is replaced on every show.
    label_->setGeometry(twips::toPixels(kMarginTwips, topTwips, kMarginTwips, kLineHeightTwips));
    label_->hide();
}

void WaitLine::show(const QString& text)
{
    label_->setText(text);
    const int margin = label_->x();
    const int width = area_.width() - 2 * margin;
    // At least the 435-twip height, and taller when the text wraps onto more lines.
    label_->resize(width, std::max(twips::toPixelsY(kLineHeightTwips), label_->heightForWidth(width)));
    // The window's own height, and what the line needs below the rest of it.
    const int ownHeight = area_.height() - grownBy_;
    // Half a margin is left under the line. The growth is zero when the line already fits inside
    // the own height.
    fit(std::max(0, label_->y() + label_->height() + margin / 2 - ownHeight));
    label_->show();
    label_->raise();
    label_->repaint();
    // User input is excluded, so no key or click is handled while the text is painted before the
    // wait begins.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitLine::hide()
{
    if (label_->isHidden()) return;
    label_->hide();
    fit(0);
}

void WaitLine::fit(int extraHeight)
{
    const int delta = extraHeight - grownBy_;
    if (delta == 0) return;
    grownBy_ = extraHeight;
    // A dialog passes itself as both the window and the area, so it is resized only once.
    if (&area_ != &window_) area_.setFixedSize(area_.width(), area_.height() + delta);
    window_.setFixedSize(window_.width(), window_.height() + delta);
}

}  // namespace vq::ui

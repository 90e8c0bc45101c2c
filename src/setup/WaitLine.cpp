#include "setup/WaitLine.h"

#include "setup/SetupWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <algorithm>

namespace vq::setup {

namespace {
constexpr int kLineHeightTwips = 435;  // two lines of text
constexpr int kMarginTwips = 240;
}  // namespace

WaitLine::WaitLine(QDialog& window, int topTwips) : window_(window)
{
    label_ = new QLabel(&window);
    label_->setObjectName(QStringLiteral("lblWait"));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(*label_, kMarginTwips, topTwips, 1, kLineHeightTwips);
    label_->hide();
}

PasswordWaitNotice WaitLine::forTurn()
{
    return [this](std::chrono::milliseconds wait) { show(turnWaitText(wait)); };
}

PasswordWaitNotice WaitLine::forWrongPassword()
{
    return [this](std::chrono::milliseconds wait) { show(wrongPasswordWaitText(wait)); };
}

void WaitLine::show(const QString& text)
{
    label_->setText(text);
    if (label_->isHidden()) {
        ownHeight_ = window_.height();
        const int margin = label_->x();
        label_->resize(window_.width() - 2 * margin, label_->height());
        window_.setFixedSize(window_.width(), std::max(ownHeight_, label_->y() + label_->height() + margin / 2));
        label_->show();
    }
    // Painted now: the wait follows as soon as this returns.
    label_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitLine::hide()
{
    if (label_->isHidden()) return;
    label_->hide();
    window_.setFixedSize(window_.width(), ownHeight_);
}

}  // namespace vq::setup

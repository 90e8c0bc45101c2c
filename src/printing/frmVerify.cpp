/*
 * Shows the six receipt styles as radio buttons whose button ids are the style numbers. It selects
 * the option in g_lngReceiptStyle and writes any newly chosen option back to it at once. The
 * custom options take their names from the styles settings and are disabled when not in use.
 * fitCaptions then widens the option area and the dialog, and moves OK, to fit the longest caption
 * within the screen's free width; any caption still too long is shortened.
 */
#include "printing/frmVerify.h"

#include "core/Globals.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/controls/TwipsGeometry.h"
#include "printing/DialogParts.h"
#include "printing/ReceiptStyleSettings.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace vq::printing {

namespace {

struct OptionPlace {
    const char* caption;
    int top;
    int width;
};

// The options' captions and places inside Picture1 (all at left 240, 255 twips high).
constexpr std::array<OptionPlace, 6> kOptions = {{{"2 Panel Voucher", 0, 2895},
                                                  {"3 Panel Voucher", 360, 2775},
                                                  {"4\" Paper Roll", 720, 3015},
                                                  {"Custom 1", 1080, 3735},
                                                  {"Custom 2", 1440, 3135},
                                                  {"Custom 3", 1800, 2655}}};

}  // namespace

frmVerify::frmVerify(QWidget* owner) : QDialog(owner)
{
    setFixedDialog(*this, QStringLiteral("frmVerify"), QStringLiteral("Verify Receipt Style"), 3720, 3510);
    lblInfo = makeLabel(this, QStringLiteral("lblInfo"), QStringLiteral("Verify the Receipt Style to be used."), 120,
                        120);
    QFont big = lblInfo->font();
    big.setPointSizeF(9.75);
    lblInfo->setFont(big);
    lblInfo->adjustSize();
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    controls::setTwipsGeometry(*Picture1, 120, 600, 3330, 2055);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < int(kOptions.size()); ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kOptions[std::size_t(i)].caption), Picture1);
        option->setObjectName(QStringLiteral("optStyle%1").arg(i));
        controls::setTwipsGeometry(*option, 240, kOptions[std::size_t(i)].top, kOptions[std::size_t(i)].width, 255);
        group->addButton(option, i);
        optStyle[std::size_t(i)] = option;
    }
    twbOK = makeButton(this, QStringLiteral("twbOK"), QStringLiteral("O&K"), kAcceptAccent, 2595, 3000);
    // Only the option turned on counts; the one turned off in the same change sends false and is
    // skipped.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) optStyle_Click(id);
    });
    connect(twbOK, &controls::ArrowButton::Click, this, [this] { accept(); });

    core::Set_ButtonStyle(*this);
    const int style = core::g_lngReceiptStyle;
    // A style outside 0 to 5 leaves no option selected and the global unchanged.
    if (style >= 0 && style < int(optStyle.size())) optStyle[std::size_t(style)]->setChecked(true);
    for (int k = 1; k <= 3; ++k) {
        // Custom k sits at index 2 + k, so Custom 1 is style 3.
        optStyle[std::size_t(2 + k)]->setText(styles::customName(k));
        if (!styles::useCustom(k)) optStyle[std::size_t(2 + k)]->setEnabled(false);
    }
    fitCaptions();
}

void frmVerify::fitCaptions()
{
    const int left = optStyle[0]->x();
    int needed = Picture1->width();
    for (QRadioButton* option : optStyle) needed = std::max(needed, left + option->sizeHint().width());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The free room is the screen's available width, less the dialog's width outside Picture1 and
    // a 40-pixel margin; with no screen, the needed width is taken as it is.
    const int room = screen ? screen->availableGeometry().width() - (width() - Picture1->width()) - 40 : needed;
    // Example: Picture1 is 222 wide and a caption needs 316; with 250 of room the clamp gives 250
    // and the dialog grows by 28, while with 1800 of room it grows by 94.
    const int grow = std::clamp(needed, Picture1->width(), std::max(Picture1->width(), room)) - Picture1->width();
    if (grow > 0) {
        Picture1->resize(Picture1->width() + grow, Picture1->height());
        setFixedSize(width() + grow, height());
        twbOK->move(twbOK->x() + grow, twbOK->y());
    }
    for (QRadioButton* option : optStyle) {
        const int place = Picture1->width() - left;
        option->resize(std::max(option->width(), std::min(option->sizeHint().width(), place)), option->height());
        if (option->sizeHint().width() <= place) continue;
        const QString whole = option->text();
        // The text may use the place less what the hint spends beyond the text itself, that is,
        // the indicator and its spacing.
        const int textRoom = place - (option->sizeHint().width() - option->fontMetrics().horizontalAdvance(whole));
        option->setText(option->fontMetrics().elidedText(whole, Qt::ElideRight, textRoom));
        option->setToolTip(whole);
    }
}

void frmVerify::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    twbOK->setFocus();
}

void frmVerify::optStyle_Click(int index)
{
    core::g_lngReceiptStyle = index;
}

}  // namespace vq::printing

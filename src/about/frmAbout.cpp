/*
 * Builds the About box at fixed twips positions and fills its texts from the string table. Show
 * keeps one box at a time through a guarded pointer that empties itself when the box is deleted.
 * The constructor lays out the widgets and wires the buttons; Form_Load then sets the icon, title
 * and texts before the box is shown. The System Info button hands off to StartSysInfo, which
 * reports its own failure.
 */
#include "about/frmAbout.h"

#include "about/SystemInfo.h"
#include "core/program/ProgramInfo.h"
#include "core/program/ProgramResources.h"
#include "core/utilities/WindowUtilities.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace vq::core {

namespace {

// Becomes null by itself once the box is destroyed; because closing deletes the box, the next Show
// builds a fresh one.
QPointer<frmAbout> g_about;

// Names the widget and sets its geometry from twips; it returns the same widget, so it can be
// assigned in one step.
template <class W>
W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    controls::setTwipsGeometry(*widget, left, top, width, height);
    return widget;
}

// Top-left aligned and word-wrapped, so a long string-table text breaks over lines inside the
// label's fixed size.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* l = place(new QLabel(parent), name, left, top, width, height);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

// A horizontal line of `pixels` thickness in `color` at `top`, from `left` to `right` (twips).
void line(QWidget* parent, const char* name, int top, int left, int right, const QColor& color, int pixels)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    // The thickness is in pixels, not twips. The width is right minus left, so Line1 spans 5624 -
    // 60 = 5564 twips.
    frame->setGeometry(twips::toPixelsX(left), twips::toPixelsY(top), twips::toPixelsX(right - left), pixels);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, color);
    frame->setPalette(palette);
}

}  // namespace

frmAbout& frmAbout::Show(QWidget* owner)
{
    if (g_about) {
        g_about->raise();
        g_about->activateWindow();
        return *g_about;
    }
    g_about = new frmAbout(owner);
    g_about->Form_Load();
    // Puts the box's centre on the owner's frame centre; this happens before show, so the box
    // first appears already centred.
    if (owner) g_about->move(owner->frameGeometry().center() - g_about->rect().center());
    g_about->show();
    return *g_about;
}

frmAbout* frmAbout::current() { return g_about.data(); }

frmAbout::frmAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the box, which is what clears g_about for Show.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // 5730 by 4005 twips; together with the fixed-size hint, the user cannot resize it.
    setFixedSize(twips::toPixelsX(5730), twips::toPixelsY(4005));
    QFont formFont = font();  // the window's texts in the small dialog size the layout is made for
    formFont.setPointSize(8);
    setFont(formFont);

    picIcon = place(new QLabel(this), "picIcon", 180, 210, 480, 480);
    lblTitle = label(this, "lblTitle", 960, 120, 4575, 375);
    QFont titleFont = lblTitle->font();
    // MS Sans Serif comes first, and the label's current family is the fallback where that font is
    // missing.
    titleFont.setFamilies({QStringLiteral("MS Sans Serif"), titleFont.family()});
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = label(this, "lblVersion", 960, 600, 3885, 225);
    lblDescription = label(this, "lblDescription", 960, 1320, 4215, 1215);
    line(this, "Line1", 2550, 60, 5624, palette().color(QPalette::Mid), 1);
    // One pixel below Line1's one-pixel line, so the two lines touch and form a single two-colour
    // rule.
    line(this, "Line2", 2550 + twips::perPixelY(), 90, 5639, Qt::white, 2);
    lblDisclaimer = label(this, "lblDisclaimer", 240, 2685, 3870, 1125);
    twbOK = place(new controls::ArrowButton(QString(), this), "twbOK", 4320, 3000, 1215, 375);
    twbSysInfo = place(new controls::ArrowButton(QString(), this), "twbSysInfo", 4320, 3480, 1215, 375);

    // Closing through OK also deletes the box, because of WA_DeleteOnClose.
    connect(twbOK, &controls::ArrowButton::Click, this, &QWidget::close);
    // OK is the box's default button and keeps the focus, so that Return closes the box also
    // after System Info was started.
    twbOK->setDefault(true);
    twbOK->setFocus(Qt::OtherFocusReason);
    connect(twbSysInfo, &controls::ArrowButton::Click, this, [this] {
        StartSysInfo();
        twbOK->setFocus(Qt::OtherFocusReason);
    });
}

void frmAbout::Form_Load()
{
    setWindowIcon(programIcon());
    // 480 twips converted to pixels, to match picIcon's 480 by 480 twips square.
    picIcon->setPixmap(programPicture(twips::toPixelsX(480)));
    setWindowTitle(LoadResString(40));
    lblVersion->setText(LoadResString(10) + programVersion());
    lblTitle->setText(LoadResString(20));
    QString description = LoadResString(42);
    // String 42, then 16, 44, 45 and 14, each on its own line: "A" plus "B" becomes "A\r\nB". The
    // replace then turns every CRLF into "\n", including any CRLF stored inside the strings
    // themselves.
    for (int id : {16, 44, 45, 14}) description += QStringLiteral("\r\n") + LoadResString(id);
    lblDescription->setText(description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lblDisclaimer->setText(LoadResString(22));
    twbOK->setText(LoadResString(100));
    twbOK->setToolTip(LoadResString(101));
    twbSysInfo->setText(LoadResString(102));
    twbSysInfo->setToolTip(LoadResString(103));
    Set_ButtonStyle(*this);
}

}  // namespace vq::core

/*
 * Turns style bits into a request, sends every box through one replaceable service while counting
 * the boxes, and builds the Qt box that the default service runs. fromStyle reads the low three
 * bits as the button set, the 0x70 bits as the icon and the 0x300 bits as the default button.
 * answersOf gives the button order, and both the default index and the built box depend on it. The
 * Qt service parents the box to the active window, runs it modally, and maps the clicked button
 * back to an Answer through a property stored on the button.
 */
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <vector>

namespace vq::ui {

namespace {

MessageBoxService* g_service = nullptr;

// The buttons of each set in display order, where position 1 is the first. A value outside the
// enum falls through to OK alone.
std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OKOnly: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::OK};
}

}  // namespace

MessageBoxRequest MessageBoxRequest::fromStyle(const QString& text, int styleBits, const QString& title)
{
    MessageBoxRequest r;
    r.text = text;
    r.title = title;
    // The values 6 and 7 name no button set and fall back to OK only.
    int buttons = styleBits & 7;
    r.buttons = buttons <= 5 ? static_cast<Buttons>(buttons) : Buttons::OKOnly;
    // Only the exact icon values match, so 80, 96 and 112 give no icon.
    switch (styleBits & 0x70) {
    case style::Critical: r.icon = Icon::Critical; break;
    case style::Question: r.icon = Icon::Question; break;
    case style::Exclamation: r.icon = Icon::Exclamation; break;
    case style::Information: r.icon = Icon::Information; break;
    default: r.icon = Icon::None; break;
    }
    // For example, DefaultButton2 (256) gives 1 + 1 = 2. DefaultButton3 with YesNo (two buttons)
    // is cut to 2, and 0x300 (giving 4) is cut to the set's size too.
    int def = ((styleBits & 0x300) >> 8) + 1;
    r.defaultButton = std::min<int>(def, int(answersOf(r.buttons).size()));
    return r;
}

Answer MessageBoxRequest::defaultAnswer() const
{
    auto answers = answersOf(buttons);
    // A request built by hand may hold any number, and the clamp keeps the index inside the set.
    int i = std::clamp(defaultButton, 1, int(answers.size()));
    return answers[i - 1];
}

Answer MessageBoxRequest::cancelAnswer() const
{
    switch (buttons) {
    case Buttons::OKOnly: return Answer::OK;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
    }
}

void setMessageBoxService(MessageBoxService* service) { g_service = service; }

MessageBoxService& messageBoxService()
{
    // The real service is made on first use and kept for the program's life. An installed service
    // takes its place until nullptr is installed again.
    static QtMessageBoxService real;
    return g_service ? *g_service : real;
}

namespace {
unsigned long long g_boxesShown = 0;
}

unsigned long long boxesShown() { return g_boxesShown; }

Answer showMessage(const MessageBoxRequest& request)
{
    // Counted for every box, whichever service answers it.
    ++g_boxesShown;
    return messageBoxService().show(request);
}

Answer MsgBox(const QString& text, int styleBits, const QString& title)
{
    QString t = title;
    if (t.isEmpty()) t = QCoreApplication::applicationName();
    return showMessage(MessageBoxRequest::fromStyle(text, styleBits, t));
}

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    // Six line heights plus 24 pixels leave room for the icon and the title-bar buttons. For
    // example, a title 200 pixels wide in a font with a 16-pixel line height needs 200 + 96 + 24 =
    // 320.
    return fm.horizontalAdvance(title) + 6 * fm.height() + 24;
}

std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent)
{
    QString text = request.text;
    // CR LF is replaced first and a lone CR after it, so that a CR LF becomes one break and not
    // two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(request.title);
    box->setText(text);
    switch (request.icon) {
    case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
    case Icon::Question: box->setIcon(QMessageBox::Question); break;
    case Icon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Icon::Information: box->setIcon(QMessageBox::Information); break;
    case Icon::None: box->setIcon(QMessageBox::NoIcon); break;
    }
    QList<QAbstractButton*> buttons;  // in the order of the request's button set
    for (Answer a : answersOf(request.buttons)) {
        QMessageBox::StandardButton sb = QMessageBox::Ok;
        switch (a) {
        case Answer::OK: sb = QMessageBox::Ok; break;
        case Answer::Cancel: sb = QMessageBox::Cancel; break;
        case Answer::Abort: sb = QMessageBox::Abort; break;
        case Answer::Retry: sb = QMessageBox::Retry; break;
        case Answer::Ignore: sb = QMessageBox::Ignore; break;
        case Answer::Yes: sb = QMessageBox::Yes; break;
        case Answer::No: sb = QMessageBox::No; break;
        }
        QAbstractButton* button = box->addButton(sb);
        buttons << button;
        button->setProperty("vqAnswer", int(a));
        // Escape and the close box give the button whose answer is cancelAnswer(). For OK only,
        // that button is OK itself.
        if (a == request.cancelAnswer()) box->setEscapeButton(button);
    }
    const int def = std::clamp(request.defaultButton, 1, int(buttons.size()));
    // The clamp keeps the default on a button that exists, whatever number the request holds.
    box->setDefaultButton(qobject_cast<QPushButton*>(buttons.value(def - 1)));
    // The box sizes itself to its text; a strut in its grid keeps it as wide as the title needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The margins are taken off because the strut sits inside them. It spans every column of a
        // new last row, so it widens the box and adds no height.
        const QMargins m = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleBarWidth(request.title) - m.left() - m.right(), 0, QSizePolicy::Fixed,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

Answer QtMessageBoxService::show(const MessageBoxRequest& request)
{
    auto box = makeMessageBox(request, QApplication::activeWindow());
    box->exec();
    // Only buttons added here carry the property. A box closed without a click on one of them
    // gives the cancel answer.
    if (QAbstractButton* clicked = box->clickedButton(); clicked && clicked->property("vqAnswer").isValid())
        return Answer(clicked->property("vqAnswer").toInt());
    return request.cancelAnswer();
}

}  // namespace vq::ui

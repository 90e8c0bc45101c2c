#pragma once
// Message boxes. Every box of the program goes through one service, so that tests can record
// what is shown and answer from a script. Texts keep the program's CR LF line breaks; they are
// turned into plain line breaks only when drawn.

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace vq::ui {

// The style bits of a box: one button set, one icon, one default button, added together.
namespace style {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
}  // namespace style

enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Buttons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

struct MessageBoxRequest {
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OKOnly;
    int defaultButton = 1;  // 1-based position among the buttons

    static MessageBoxRequest fromStyle(const QString& text, int styleBits, const QString& title);
    // The answer of the default button (what Enter gives).
    Answer defaultAnswer() const;
    // The answer of the button that Escape or the close box gives.
    Answer cancelAnswer() const;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual Answer show(const MessageBoxRequest& request) = 0;
};

// Installs the service that shows boxes (nullptr: the real one). The caller keeps ownership.
void setMessageBoxService(MessageBoxService* service);
MessageBoxService& messageBoxService();

// Shows a box; the title defaults to the application's name.
Answer MsgBox(const QString& text, int styleBits = style::OKOnly, const QString& title = {});
Answer showMessage(const MessageBoxRequest& request);
// How many boxes were shown so far (a step that shows none told the user nothing).
unsigned long long boxesShown();

// The real boxes, drawn with Qt.
class QtMessageBoxService final : public MessageBoxService {
public:
    Answer show(const MessageBoxRequest& request) override;
};

// The box QtMessageBoxService shows, made and not shown: its text, icon and buttons, and at least
// as wide as its title needs (titleBarWidth), so that the window system never shortens the title.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, QWidget* parent);
// The width a window needs for the window system to draw `title` whole in its title bar: the
// title in the bold application font, with room for the window's icon and three title-bar
// buttons.
int titleBarWidth(const QString& title);

}  // namespace vq::ui

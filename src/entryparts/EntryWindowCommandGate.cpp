// The one way every command of an entry window goes: not while another command runs, and only
// once the focused control was taken as leaving it would take it.

#include "entryparts/EntryWindow.h"

#include "entryparts/Guarded.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/FlexGridModel.h"
#include "platform/controls/FocusController.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QWindow>
#include <utility>

namespace vq::entryparts {

namespace {

// The left-button clicks on a greyed button (pressed and released over it), which the toolkit
// gives to nobody, handed to `given`; the button's clicks while it is on are its own.
class GreyedClicks : public QObject {
public:
    GreyedClicks(QWidget& button, std::function<void()> given) : QObject(&button), button_(button), given_(std::move(given))
    {
        button.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (button_.isEnabled() || mouse->button() != Qt::LeftButton) {
            pressed_ = false;
            return false;
        }
        if (type != QEvent::MouseButtonRelease) {
            pressed_ = true;
            return true;
        }
        if (std::exchange(pressed_, false) && button_.rect().contains(mouse->position().toPoint())) given_();
        return true;
    }

private:
    QWidget& button_;
    std::function<void()> given_;
    bool pressed_ = false;
};

// A box shown while a button is pressed (the press took the focus from a cell, and leaving it
// told why it was refused) takes the click away, as the window system does: the release that
// follows the box clicks nothing. The press is seen where it enters the window, before it moves
// the focus.
class BoxedPressDropsClick : public QObject {
public:
    explicit BoxedPressDropsClick(QWidget& window) : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
        watchWindowHandle();
    }
    void watch(QAbstractButton& button) { button.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            if (watched == &window_) watchWindowHandle();
            return false;
        case QEvent::MouseButtonPress:
            if (watched == handle_) {
                boxesAtPress_ = ui::boxesShown();
                pressSeen_ = true;
            }
            return false;
        case QEvent::MouseButtonRelease: {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (!button || !std::exchange(pressSeen_, false) || ui::boxesShown() == boxesAtPress_) return false;
            button->setDown(false);
            return true;
        }
        default: return false;
        }
    }

private:
    void watchWindowHandle()
    {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_) return;
        handle->installEventFilter(this);
        handle_ = handle;
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    decltype(ui::boxesShown()) boxesAtPress_{};
    bool pressSeen_ = false;  // the press the next release ends came through the window
};

}  // namespace

bool EntryWindow::takeFocusedControl()
{
    const auto boxesBefore = ui::boxesShown();
    // The box's Validate: its check, its question, its figures worked out again.
    auto* focus = findChild<controls::FocusController*>(QString(), Qt::FindDirectChildrenOnly);
    if (focus && !focus->validateFocused()) return false;
    // The grid cell being edited is committed as leaving it commits it, wherever the focus went
    // since: a click on a button takes the focus from the cell's editor before the button gives
    // its command, and the editor stays over the cell with what it holds. So is a cell that holds
    // an edit refused before.
    if (docs().kqeFloat->isVisible() || cellEditPending()) Check_EntryBeforeSave();
    return ui::boxesShown() == boxesBefore;
}

void EntryWindow::runCommand(const std::function<void()>& body, bool takesFocusedBox)
{
    // A second press while the command works (a box or a dialog it shows, a print it waits for,
    // lets the window's events through) does nothing.
    if (m_bolCommandRunning) return;
    QPointer<EntryWindow> self(this);
    m_bolCommandRunning = true;
    leaveEarlierLinesBehind();
    m_bolSaveOnWhenGiven = commands().twbSave->isEnabled();
    const auto done = [&] {
        if (self) m_bolCommandRunning = false;
    };
    try {
        if (!takesFocusedBox || takeFocusedControl()) body();
    } catch (...) {
        done();
        throw;
    }
    done();
    // Save and the status line follow the entry as the command (or the box taken) left it.
    if (self) showCommands();
}

void EntryWindow::leaveEarlierLinesBehind()
{
    // What an earlier step told (a notice, what Save or Print did) is not left standing behind
    // the boxes of this command nor after it; the line is worked out again when it ends. Why a
    // typed key was refused belongs to the box still marked for it, and stays.
    m_entryTold = {};
    if (!showsKeyRefusal()) statusBar()->clearMessage();
}

bool EntryWindow::saveGoesOn()
{
    if (m_bolSaveOnWhenGiven) return true;
    // A batch that took no receipts is read as the ERP holds it now: it may take them again
    // (a posting that did not finish leaves it open).
    if (currentEntryIsNew() && hasCurrentBatch() && !currentBatch().takesReceipts()) readBatchNow();
    showCommands();
    if (commands().twbSave->isEnabled()) return true;
    // Still off: the status line says why, the same for every type of entry, however little of
    // it is keyed. The box taken said so already when it refused what it held.
    tellOnce(whySaveIsOff());
    return false;
}

QString EntryWindow::whySaveIsOff() const
{
    QString why = statusOfEntry();
    if (!why.isEmpty() || !currentEntryIsNew()) return why;
    return m_controller.saveRefusal().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

void EntryWindow::giveGreyedSave()
{
    runCommand([this] {
        if (saveGoesOn()) runGuarded(*this, QStringLiteral("twbSave_Click"), [this] { twbSave_Click(); });
    });
}

void EntryWindow::onCommand(QAction* item, std::function<void()> body)
{
    const bool save = item == menus().mnuFileSave || item == menus().mnuPopupSave;
    const bool cancel = item == menus().mnuFileCancel || item == menus().mnuPopupCancel;
    connect(item, &QAction::triggered, this, [this, item, save, cancel, body = std::move(body)] {
        runCommand(
            [&] {
                if (save && !saveGoesOn()) return;
                runGuarded(*this, item->objectName() + QStringLiteral("_Click"), body);
            },
            !cancel);
    });
}

void EntryWindow::offerGreyedSave()
{
    // A menu opened while a box of the entry being keyed holds the focus offers Save: the box,
    // taken first, may make the entry one that can be saved (saveGoesOn decides).
    auto* box = qobject_cast<controls::EditBox*>(focusWidget());
    if (commands().twbSave->isEnabled() || !box || !box->isEnabled() || box->isReadOnly() || !currentEntryIsNew()) return;
    if (hasCurrentBatch() && !currentBatch().takesReceipts()) return;
    for (QAction* item : {menus().mnuFileSave, menus().mnuPopupSave}) item->setEnabled(true);
}

void EntryWindow::gateCommands()
{
    auto* pressWatch = new BoxedPressDropsClick(*this);
    for (controls::ArrowButton* button : findChildren<controls::ArrowButton*>()) {
        if (button == docs().picFloat) continue;
        const bool cancel = button == commands().twbCancel;
        button->setClickGate([this, cancel](const std::function<void()>& raise) { runCommand(raise, !cancel); });
        pressWatch->watch(*button);
    }
    // Cancel gives up what the focused box holds: a click on it does not take the box first.
    if (auto* focus = findChild<controls::FocusController*>(QString(), Qt::FindDirectChildrenOnly))
        focus->setCausesValidation(commands().twbCancel, false);
    // Save's key and mnemonic reach the gate while Save is greyed (Enable_SaveCommands switches
    // them), and so does a click on the greyed button, and its menu items while a menu is open
    // over a box holding the focus.
    for (const QKeySequence& key : {menus().mnuFileSave->shortcut(), QKeySequence::mnemonic(commands().twbSave->text())}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setEnabled(!commands().twbSave->isEnabled());
        connect(shortcut, &QShortcut::activated, this, [this] { giveGreyedSave(); });
        m_greyedSaveKeys.push_back(shortcut);
    }
    new GreyedClicks(*commands().twbSave, [this] { giveGreyedSave(); });
    for (QMenu* menu : {menus().mnuFile, menus().mnuPopup}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { offerGreyedSave(); });
        // Closed without a choice, the menu items follow Save's button again (after the item
        // chosen, if any, was triggered).
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const bool on = commands().twbSave->isEnabled();
                    for (QAction* item : {menus().mnuFileSave, menus().mnuPopupSave}) item->setEnabled(on);
                },
                Qt::QueuedConnection);
        });
    }
    // Save and the status line follow the entry after every cell the grid commits (connected
    // last: after the window's own commit of the cell).
    connect(&docs().msfgVQ->grid(), &controls::FlexGridModel::LeaveCell, this, [this] {
        showCommands();
    });
}

}  // namespace vq::entryparts

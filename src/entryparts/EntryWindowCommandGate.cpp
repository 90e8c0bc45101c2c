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

#include <QAction>
#include <QApplication>
#include <QPointer>

namespace vq::entryparts {

bool EntryWindow::takeFocusedControl()
{
    const auto boxesBefore = ui::boxesShown();
    QWidget* focused = QApplication::focusWidget();
    // The box's Validate: its check, its question, its figures worked out again.
    auto* focus = findChild<controls::FocusController*>(QString(), Qt::FindDirectChildrenOnly);
    if (focus && !focus->validateFocused()) return false;
    // The grid cell being edited is committed as leaving it commits it.
    if (focused && focused == docs().kqeFloat && focused->isVisible()) Check_EntryBeforeSave();
    return ui::boxesShown() == boxesBefore;
}

void EntryWindow::runCommand(const std::function<void()>& body)
{
    // A second press while the command works (a box or a dialog it shows, a print it waits for,
    // lets the window's events through) does nothing.
    if (m_bolCommandRunning) return;
    QPointer<EntryWindow> self(this);
    m_bolCommandRunning = true;
    const auto done = [&] {
        if (self) m_bolCommandRunning = false;
    };
    try {
        if (takeFocusedControl()) body();
    } catch (...) {
        done();
        throw;
    }
    done();
    // Save and the status line follow the entry as the command (or the box taken) left it.
    if (self) showCommands();
}

void EntryWindow::onCommand(QAction* item, std::function<void()> body)
{
    connect(item, &QAction::triggered, this, [this, item, body = std::move(body)] {
        runCommand([&] { runGuarded(*this, item->objectName() + QStringLiteral("_Click"), body); });
    });
}

void EntryWindow::gateCommands()
{
    for (controls::ArrowButton* button : findChildren<controls::ArrowButton*>()) {
        if (button == docs().picFloat) continue;
        button->setClickGate([this](const std::function<void()>& raise) { runCommand(raise); });
    }
    // Save and the status line follow the entry after every cell the grid commits (connected
    // last: after the window's own commit of the cell).
    connect(&docs().msfgVQ->grid(), &controls::FlexGridModel::LeaveCell, this, [this] {
        showCommands();
    });
}

}  // namespace vq::entryparts

// The transaction-type switch both windows share: the entry's question before another type
// empties what is keyed, then the window's layout for the type.

#include "entryparts/EntryWindow.h"

#include "core/errors/ErrorBoxes.h"
#include "platform/controls/ArrowButton.h"
#include "platform/ui/ProgramExit.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

namespace vq::entryparts {

void EntryWindow::Select_TransType(int index)
{
    // The program's own choice of a type asks nothing: the entry it lays out is new or saved.
    const bool byCode = m_bolTypeByCode;
    m_bolTypeByCode = true;
    QComboBox& list = *entryRow().cboTransType;
    if (list.currentIndex() == index) cboTransType_Click();
    else list.setCurrentIndex(index);
    m_bolTypeByCode = byCode;
}

void EntryWindow::Choose_TransType(int index)
{
    if (transType() == index) return;
    if (!mayLeave(entrycontrol::Way::TypeChange)) return;
    Select_TransType(index);
    focusNewEntry();
}

void EntryWindow::cboTransType_Click()
{
    QComboBox& list = *entryRow().cboTransType;
    try {
        if (!m_bolTypeByCode && !mayLeave(entrycontrol::Way::TypeChange)) {
            // The clerk keeps the receipt: it stays, and so does its type.
            const QSignalBlocker quiet(&list);
            list.setCurrentIndex(transType());
            return;
        }
        entry().transType = list.currentIndex();
        // A new entry keeps its description for the new type; a saved one is only laid out to be
        // shown.
        if (entry().isNew()) entry().emptyForType();
        ctl().clearDocuments();
        // The entry starts afresh for the type on today's date.
        proposeToday();
        if (ui::programEnding()) return;
        docs().twbGo->setEnabled(false);
        menus().mnuPopupSearch->setEnabled(false);
        Enable_CancelCommands(true);
        Enable_PrintCommands(false);
        if (transType() < Receipt || transType() > MiscReceipt) return;
        // The screen is emptied first; the type's layout then formats its grid and proposes its
        // defaults, and the entry is shown with them.
        showEmptied();
        if (ui::programEnding()) return;
        layOutTransType();
        if (ui::programEnding()) return;
        showEntry();
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("cboTransType_Click"));
    }
}

}  // namespace vq::entryparts

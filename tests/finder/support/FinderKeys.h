#pragma once
// The clerk's keys in either finder dialog (the library's and the program's): the dialog made
// the active window, a search field and condition chosen, the text typed into the search box
// and Enter pressed there; and a guard that cancels a dialog a failed check left open.

#include "finder/dialog/FinderDialog.h"
#include "support/ClerkKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace vq::finder::test {

inline void searchByKeys(FinderDialog& d, int field, int condition, const QString& text)
{
    namespace k = vq::test::keys;
    k::showActive(d);
    d.cboFindDesc->setCurrentIndex(field);
    d.cboCondition->setCurrentIndex(condition);
    k::click(d.txtSearch);
    k::type(text);
    k::press(Qt::Key_Return);
}

// Cancels the dialog, when it is still open, at the end of the scope (a failed check does not
// leave the modal dialog waiting).
[[nodiscard]] inline auto cancelledWhenLeftOpen(FinderDialog& d)
{
    return qScopeGuard([&d] {
        if (d.isVisible()) d.cancel();
    });
}

}  // namespace vq::finder::test

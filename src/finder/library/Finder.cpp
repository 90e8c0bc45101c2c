/*
 * Ties the shared finder engine to the library's own dialog and error box. Construction creates
 * the dialog at once. Errors go to ErrorACCPAC labelled "clsFinder." plus the procedure.
 * ShowFinder styles the dialog, shows it modally and then drops it.
 */
#include "finder/library/Finder.h"

#include "finder/library/LibraryState.h"
#include "finder/library/frmAPFinder.h"
#include "platform/registry/UserSettings.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/Modal.h"

namespace vq::finder {

Finder::Finder()
{
    step(QStringLiteral("Class_Initialize"), [&] { myFinderForm(); });
}

void Finder::reportError(const QString& procedure, const VbError& e)
{
    ErrorACCPAC(e.number(), e.description(), QStringLiteral("clsFinder.") + procedure);
}

std::unique_ptr<FinderDialog> Finder::createDialog() { return std::make_unique<frmAPFinder>(); }

void Finder::ShowFinder()
{
    const QString procedure = QStringLiteral("ShowFinder");
    step(procedure, [&] { myFinderForm().setWindowTitle(FinderCaption); });
    step(procedure, [&] {
        // Stored as text under ConnectInfo, FinderMax, for the application in g_strRegistryApp. A
        // missing setting reads "False", so the dialog opens at its normal size.
        const QString maximised = reg::getSetting(g_strRegistryApp, QStringLiteral("ConnectInfo"),
                                                  QStringLiteral("FinderMax"), QStringLiteral("False"));
        if (vb::CBool(maximised)) myFinderForm().setWindowState(Qt::WindowMaximized);
    });
    step(procedure, [&] {
        FinderDialog& form = myFinderForm();
        // Find, Select and Cancel share one look. With the style flag set they get a button type
        // and hover colour, otherwise only the system face colour.
        for (controls::ArrowButton* b : {form.twbFind, form.twbSelect, form.twbCancel}) {
            if (g_bolXPStyle) {
                b->setButtonType(3);
                b->setMouseOver(controls::syscolor::ButtonText);
            } else {
                b->setBackColor(controls::syscolor::ButtonFace);
            }
        }
    });
    step(procedure, [&] { ui::showModal(myFinderForm()); });
    step(procedure, [&] {
        // Clears the errors the finder's session still holds once the modal dialog returns; a null
        // session is skipped.
        if (FinderSession) FinderSession->errors().clear();
    });
    dropFinderForm();
}

}  // namespace vq::finder

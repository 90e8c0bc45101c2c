// The entry window opened for a signed-on clerk: the one of its kind, for the company's slot.

#include "app/EntryWindows.h"

#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "login/EntryWindowOpener.h"

namespace vq::app {

namespace {

template <typename Window>
void showFor(Window& window, const QString& companySlot)
{
    window.m_strDB = companySlot;
    window.show();
}

}  // namespace

void openEntryWindowsOnSignOn()
{
    core::setEntryWindowOpener([](core::EntryWindowKind kind, const QString& companySlot) {
        if (kind == core::EntryWindowKind::VQ54)
            showFor(entry54::frmVQ54::instance(), companySlot);
        else
            showFor(entry::frmVQ::instance(), companySlot);
    });
}

}  // namespace vq::app

// The opener the program set for the login window's hand-over.

#include "login/EntryWindowOpener.h"

#include <utility>

namespace vq::core {

namespace {

EntryWindowOpener& opener()
{
    static EntryWindowOpener theOpener;
    return theOpener;
}

}  // namespace

void setEntryWindowOpener(EntryWindowOpener newOpener) { opener() = std::move(newOpener); }

void openEntryWindow(EntryWindowKind kind, const QString& companySlot)
{
    if (opener()) opener()(kind, companySlot);
}

}  // namespace vq::core

#pragma once
// How the login window hands a signed-on clerk over to the receipt-entry window: the login window
// knows only the kind of window the company's AR version needs and the company's slot; the
// program sets, at start-up, what opens that window. With no opener set a sign-on opens nothing.

#include "finder/entry/EntryWindowTarget.h"

#include <QString>
#include <functional>

namespace vq::core {

// Opens and shows the entry window of `kind` for the company in settings slot `companySlot`
// (the slot number as text).
using EntryWindowOpener = std::function<void(EntryWindowKind kind, const QString& companySlot)>;

void setEntryWindowOpener(EntryWindowOpener opener);

// Called by the sign-on: opens the entry window through the opener that is set.
void openEntryWindow(EntryWindowKind kind, const QString& companySlot);

}  // namespace vq::core

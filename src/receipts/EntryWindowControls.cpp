/*
 * Keeps one registered window of each kind: each constructor registers itself, each destructor
 * clears the slot only if it still holds that window, and current() raises error 91 while the slot
 * is empty.
 */
#include "receipts/EntryWindowControls.h"

#include "platform/runtime/VbError.h"

namespace vq::receipts {

namespace {

// The window constructed last stands for the program's one window of its kind.
frmVQ54Controls* g_window54 = nullptr;
frmVQControls* g_windowVQ = nullptr;

template <class Window>
Window& registered(Window* window)
{
    if (!window) throw VbError::standard(err::ObjectNotSet);
    return *window;
}

}  // namespace

frmVQ54Controls::frmVQ54Controls() { g_window54 = this; }

frmVQ54Controls::~frmVQ54Controls()
{
    // If a newer window has registered since, destroying the older one leaves the newer one in
    // place.
    if (g_window54 == this) g_window54 = nullptr;
}

frmVQ54Controls& frmVQ54Controls::current() { return registered(g_window54); }

frmVQControls::frmVQControls() { g_windowVQ = this; }

frmVQControls::~frmVQControls()
{
    if (g_windowVQ == this) g_windowVQ = nullptr;
}

frmVQControls& frmVQControls::current() { return registered(g_windowVQ); }

}  // namespace vq::receipts

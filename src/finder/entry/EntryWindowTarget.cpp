/*
 * Keeps one registered entry window per kind in a two-slot table. Constructing a window claims its
 * kind's slot and replaces any earlier holder. Destroying it empties the slot only while it still
 * holds it, so an older window's destruction cannot clear a newer one.
 */
#include "finder/entry/EntryWindowTarget.h"

#include "core/Globals.h"

namespace vq::core {

namespace {

EntryWindowTarget* g_entryWindows[2] = {nullptr, nullptr};

// VQ54 maps to slot 0; every other kind maps to slot 1.
EntryWindowTarget*& slotOf(EntryWindowKind kind) { return g_entryWindows[kind == EntryWindowKind::VQ54 ? 0 : 1]; }

}  // namespace

EntryWindowTarget::EntryWindowTarget(EntryWindowKind kind) : kind_(kind) { slotOf(kind) = this; }

EntryWindowTarget::~EntryWindowTarget()
{
    if (slotOf(kind_) == this) slotOf(kind_) = nullptr;
}

EntryWindowTarget* entryWindow(EntryWindowKind kind) { return slotOf(kind); }

EntryWindowKind entryWindowKindFor(const QString& arVersion)
{
    return isAR54Version(arVersion) ? EntryWindowKind::VQ54 : EntryWindowKind::VQ;
}

}  // namespace vq::core

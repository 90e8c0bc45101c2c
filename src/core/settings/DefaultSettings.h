#pragma once
// The default settings tree that the first start on a machine writes.

namespace vq::core {

// Writes the whole default tree of the settings key, `Version` first, overwriting whatever is
// there. Writes nothing in the security values key and no `Open` values.
void Write_DefaultSettings();

}  // namespace vq::core

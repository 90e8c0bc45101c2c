#pragma once
// The Help menus' web-site command, shared by the sign-on window and both entry windows.

namespace vq::core {

// Opens the maker's web address in the browser. When the desktop has no browser to open it with,
// a box says so and gives the address, so the clerk can open it elsewhere.
void visitMakerWebsite();

}  // namespace vq::core

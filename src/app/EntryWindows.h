#pragma once
// The program's wiring of its windows: after sign-on the login window hands the clerk to the
// receipt-entry window that fits the company's AR version (frmVQ54 for 5.4A and 5.5A, frmVQ for
// the others). main() sets this at start-up; tests that sign on as the clerk does set it too.

namespace vq::app {

void openEntryWindowsOnSignOn();

}  // namespace vq::app

/*
 * The window's parts (batch band, entry band, document area) and the dialog host keep only a
 * reference to the window and ask it for the receipt entry, its controller and controls on every
 * call. Each part therefore always works on whatever entry the window holds at that moment.
 */
#include "entry54/Bridges54.h"

#include "entry54/frmVQ54.h"

namespace vq::entry54 {

receipts::ReceiptEntry& BatchBand::entry() const { return w_.entry(); }
entrycontrol::EntryController& BatchBand::ctl() const { return w_.ctl(); }
receipts::ReceiptEntry& EntryBand::entry() const { return w_.entry(); }
entrycontrol::EntryController& EntryBand::ctl() const { return w_.ctl(); }
receipts::ReceiptEntry& DocumentArea::entry() const { return w_.entry(); }
entrycontrol::EntryController& DocumentArea::ctl() const { return w_.ctl(); }

QWidget& DialogHost54::window() { return w_; }
controls::ArrowButton& DialogHost54::twbDetails() { return *w_.twbDetails; }
// The customer is returned by reference as the entry's own record, so what the dialogs change in
// it lands in the entry.
core::CustomerRecord& DialogHost54::customer() { return w_.entry().customer; }
receipts::ReceiptEntry& DialogHost54::entry() { return w_.entry(); }
void DialogHost54::setMousePointer(int pointer) { w_.setMousePointer(pointer); }

}  // namespace vq::entry54

#include "entry54/Bridges54.h"

#include "entry54/frmVQ54.h"

namespace vq::entry54 {

QWidget& DialogHost54::window() { return w_; }
controls::ArrowButton& DialogHost54::twbDetails() { return *w_.twbDetails; }
controls::EditBox& DialogHost54::kqeTaxGroup() { return *w_.kqeTaxGroup; }
QLabel& DialogHost54::lblTotTax() { return *w_.lblTotTax; }
Decimal& DialogHost54::m_AdvCreditTotal() { return w_.m_AdvCreditTotal; }
void DialogHost54::setMousePointer(int pointer) { w_.setMousePointer(pointer); }

}  // namespace vq::entry54

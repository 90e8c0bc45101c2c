// The upper half's controls (the lines, the batch and entry bands, the calendar) and the window's
// menus.

#include "entry54/FormBuilder.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/MonthView.h"
#include "platform/controls/TwipsGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace vq::entry54 {

void frmVQ54::Create_UpperHalf()
{
    QWidget* f = form_;
    Line1 = build::line(f, "Line1", 0, 0, 10455);
    Line2 = build::line(f, "Line2", 120, 1200, 10215);

    m_batchBand.build(*f);
    m_entryBand.build(*f);

    // The calendar, hidden until a date button opens it.
    mvwVQ = new controls::MonthView(f);
    mvwVQ->setObjectName(QStringLiteral("mvwVQ"));
    controls::setTwipsGeometry(*mvwVQ, 1380, 1035, 2670, 2310);
    mvwVQ->hide();
}

void frmVQ54::Create_Menus()
{
    m_commandBar.buildMenus(*this);
}

}  // namespace vq::entry54

// The dates of this window besides the batch and entry dates (the shared entry window's): the
// posting date of AR "55A" and the grid's order-by starting date, which the one calendar serves
// too, and the date boxes' F5.

#include "entry54/frmVQ54.h"

#include "core/errors/InvalidEntry.h"
#include "platform/controls/EditBox.h"
#include "platform/runtime/VbConvert.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"

namespace vq::entry54 {

void frmVQ54::calendarOpened()
{
    m_bolCalPostDate = false;
    m_bolCalOrderByDate = false;
}

void frmVQ54::twbPostDate_Click()
{
    m_bolCalBatchDate = false;
    m_bolCalOrderByDate = false;
    m_bolCalPostDate = true;
    Open_Calendar(*kqePostDate);
}

bool frmVQ54::takeCalendarDate(const QDate& date)
{
    controls::EditBox* box = m_bolCalOrderByDate ? kqeOrderByInfo : m_bolCalPostDate ? kqePostDate : nullptr;
    if (!box) return false;
    if (m_bolCalPostDate && currentEntryIsNew()) entry().postingDate = Display_Date(date);
    box->setText(Display_Date(date));
    box->setFocus();
    m_bolTextChanged = false;
    m_bolCalOrderByDate = false;
    m_bolCalPostDate = false;
    return true;
}

void frmVQ54::kqePostDate_GotFocus()
{
    End_GridEdit();
    m_strKeptPostDate = entry().postingDate;
}

void frmVQ54::kqePostDate_Validate(bool&)
{
    const QString typed = vb::Trim(kqePostDate->text());
    if (typed.isEmpty() || vb::IsDate(typed)) {
        m_strKeptPostDate = kqePostDate->text();
        return;
    }
    core::showInvalidDate();
    // The entry keeps the date it had; the box shows it again.
    kqePostDate->setText(Display_Date(m_strKeptPostDate));
    if (currentEntryIsNew()) entry().postingDate = kqePostDate->text();
    keyed();
}

void frmVQ54::mvwVQ_LostFocus() { mvwVQ->hide(); }

void frmVQ54::kqeBaDate_KeyDown(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbBaDate_Click();
}

void frmVQ54::kqeEnDate_KeyDown(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbEnDate_Click();
}

}  // namespace vq::entry54

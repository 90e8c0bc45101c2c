// Fiscal years and periods, the text of dates, the three date boxes of the header and the one
// calendar that their buttons (and the grid's order-by date button) open.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "core/lookups/CompanyLookups.h"
#include "core/shutdown/CloseProgram.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QCoreApplication>

namespace vq::entry54 {

namespace {

const QDate kFirstShownDate(1900, 1, 2);  // dates before it are shown as an empty box

}  // namespace

void EntryBand::Load_FiscalYears()
{
    cboYear->clear();
    for (const core::FiscalYearRecord& year : core::g_arrFiscalYears) cboYear->addItem(year.Year);
}

bool EntryBand::Select_FiscalPeriod(const QDate& date)
{
    // A period the Period list does not offer (13 of a 12-period company) cannot be chosen.
    const auto found = core::Find_FiscalPeriod(date, cboPeriod->count());
    if (!found) return false;
    cboPeriod->setCurrentIndex(found->period - 1);
    cboYear->setCurrentIndex(found->yearIndex);
    return true;
}

void EntryBand::Set_FiscalInfo(const QDate& date)
{
    try {
        if (Select_FiscalPeriod(date)) return;
        core::showInvalidFiscalYear(true);
        core::Close_Program(&w_);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Set_FiscalInfo"));
    }
}

bool EntryBand::Accept_EntryDate(const QDate& date)
{
    try {
        if (Select_FiscalPeriod(date)) return true;
        // The clerk's date is refused; the entry being keyed stays as it is.
        core::showInvalidFiscalYear(false);
        kqeEnDate->selectAll();
        return false;
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Set_FiscalInfo"));
        return true;
    }
}

QString frmVQ54::Display_Date(const QDate& date)
{
    if (!date.isValid() || date < kFirstShownDate) return {};
    return vb::ShortDate(date);
}

QString frmVQ54::Display_Date(const QString& text)
{
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty()) return {};
    try {
        return Display_Date(vb::CDate(trimmed));
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Display_Date"));
        return {};
    }
}

// ---- The calendar --------------------------------------------------------------------------

void frmVQ54::Open_Calendar(controls::EditBox& box)
{
    controls::setTopTwips(*mvwVQ, controls::topTwips(box) + controls::heightTwips(box));
    controls::setLeftTwips(*mvwVQ, controls::leftTwips(box));
    const QString text = vb::Trim(box.text());
    mvwVQ->setValue(vb::IsDate(text) ? vb::CDate(text) : clock::today());
    mvwVQ->raise();
    mvwVQ->show();
    mvwVQ->setFocus();
}

void frmVQ54::twbBaDate_Click()
{
    m_bolCalBatchDate = true;
    m_bolCalPostDate = m_bolCalOrderByDate = false;
    Open_Calendar(*kqeBaDate);
}

void frmVQ54::twbEnDate_Click()
{
    m_bolCalBatchDate = m_bolCalPostDate = m_bolCalOrderByDate = false;
    Open_Calendar(*kqeEnDate);
}

void frmVQ54::twbPostDate_Click()
{
    m_bolCalPostDate = true;
    m_bolCalBatchDate = m_bolCalOrderByDate = false;
    Open_Calendar(*kqePostDate);
}

void frmVQ54::mvwVQ_DateClick(const QDate& DateClicked)
{
    mvwVQ->hide();
    // Each target box takes the date and the focus; its focus event ends what typing began.
    const auto takeDate = [this, &DateClicked](controls::EditBox& box) {
        box.setText(Display_Date(DateClicked));
        box.setFocus();
        m_bolTextChanged = false;
    };
    if (m_bolCalBatchDate) {
        if (hasCurrentBatch()) m_Batches[std::size_t(ctl().intBatchIndex)].BatchDate = DateClicked;
        takeDate(*kqeBaDate);
        QCoreApplication::processEvents();
        m_bolTextChanged = false;
        Update_BatchDate(DateClicked);
    } else if (m_bolCalOrderByDate) {
        takeDate(*kqeOrderByInfo);
        m_bolCalOrderByDate = false;
    } else if (m_bolCalPostDate) {
        takeDate(*kqePostDate);
        m_bolCalPostDate = false;
    } else {
        takeDate(*kqeEnDate);
        Accept_EntryDate(DateClicked);
    }
}

void frmVQ54::mvwVQ_LostFocus() { mvwVQ->hide(); }

// ---- The date boxes ----------------------------------------------------------------------------

void frmVQ54::kqeBaDate_KeyDown(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbBaDate_Click();
}

void frmVQ54::kqeEnDate_KeyDown(int& KeyCode, int)
{
    if (KeyCode == controls::key::F5) twbEnDate_Click();
}

void frmVQ54::kqeBaDate_Validate(bool&)
{
    if (!m_bolTextChanged || !hasCurrentBatch()) return;
    core::BatchRecord& batch = m_Batches[std::size_t(ctl().intBatchIndex)];
    const QString text = vb::Trim(kqeBaDate->text());
    // Empty, or no date (told so): the stored date comes back and nothing is written.
    if (text.isEmpty() || !vb::IsDate(text)) {
        if (!text.isEmpty()) core::showInvalidDate();
        kqeBaDate->setText(Display_Date(batch.BatchDate));
        return;
    }
    batch.BatchDate = vb::CDate(text);
    Update_BatchDate(batch.BatchDate);
}

// A text that is no date, or a date in no fiscal year, is refused with a message; the focus
// moves on all the same and the entry keeps the fiscal period it had.
void frmVQ54::kqeEnDate_Validate(bool&)
{
    if (!m_bolTextChanged) return;
    const QString text = vb::Trim(kqeEnDate->text());
    if (!vb::IsDate(text)) {
        core::showInvalidDate();
        return;
    }
    Accept_EntryDate(vb::CDate(text));
}

}  // namespace vq::entry54

// The entry header's fiscal periods, dates and the calendar, and the payment codes.

#include "entryparts/EntryWindow.h"

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "core/errors/InvalidEntry.h"
#include "core/lookups/CompanyLookups.h"
#include "core/lookups/CustomerLookups.h"
#include "core/lookups/ErpAccess.h"
#include "core/shutdown/CloseProgram.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/MonthView.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"
#include "platform/ui/ProgramExit.h"

#include <QComboBox>
#include <QCoreApplication>

namespace vq::entryparts {

namespace {

const QDate kFirstShownDate(1900, 1, 2);  // dates before it are shown as an empty box

}  // namespace

// ---- Customer and amount -----------------------------------------------------------------------

bool EntryWindow::takeOtherCustomer(const QString& number)
{
    const QString current = entry().customer.strCustID;
    if (current.isEmpty() || number.compare(current, Qt::CaseInsensitive) == 0) return true;
    if (!entry().isKeyedBesidesCustomer()) return true;
    controls::EditBox& box = *entryRow().txtCustomer;
    if (!mayLeave(entrycontrol::Way::CustomerChange)) {
        box.setText(current);
        m_bolTextChanged = false;
        return false;
    }
    // The controller emptied the entry; the screen follows it, the box keeping the number.
    entry().typedCustomerNumber = number;
    proposeToday();
    if (ui::programEnding()) return false;
    showEmptied();
    return true;
}

void EntryWindow::takeCustomer(const core::CustomerRecord& found)
{
    receipts::ReceiptEntry& e = entry();
    e.customer = found;
    e.typedCustomerNumber = found.strCustID;
    // The payer is the customer until the clerk types another; what was listed for the
    // customer before goes.
    e.payer = found.strCustName;
    ctl().clearDocuments();
}

bool EntryWindow::takeTypedCustomer(const QString& number)
{
    // A saved entry keeps the customer (and the tax group) it was saved with: the box shows it
    // again, also when the entry was shown while the box held the focus.
    if (!entry().isNew()) {
        entryRow().txtCustomer->setText(entry().customer.strCustID);
        m_bolTextChanged = false;
        return false;
    }
    core::CustomerRecord found;
    if (!core::Get_ReceiptCustomer(number, batchCurrency(), found)) {
        controls::EditBox& box = *entryRow().txtCustomer;
        if (!entry().customer.strCustID.isEmpty()) box.setText(entry().customer.strCustID);
        m_bolTextChanged = false;
        return false;
    }
    if (!takeOtherCustomer(found.strCustID)) return false;
    takeCustomer(found);
    return true;
}

void EntryWindow::amountLeft(bool changed)
{
    if (changed) ctl().keepAmount(entry().receiptAmount);
    m_bolAmountTold = entry().isNew() && !ctl().amountRefusal().isEmpty();
    showCommands();
}

// ---- Fiscal periods --------------------------------------------------------------------------

void EntryWindow::Load_FiscalYears()
{
    entryRow().cboYear->clear();
    for (const core::FiscalYearRecord& year : core::g_arrFiscalYears) entryRow().cboYear->addItem(year.Year);
}

bool EntryWindow::Select_FiscalPeriod(const QDate& date)
{
    // A period the Period list does not offer (13 of a 12-period company) cannot be chosen.
    const auto found = core::Find_FiscalPeriod(date, entryRow().cboPeriod->count());
    if (!found) return false;
    entryRow().cboPeriod->setCurrentIndex(found->period - 1);
    entryRow().cboYear->setCurrentIndex(found->yearIndex);
    return true;
}

void EntryWindow::Set_FiscalInfo(const QDate& date)
{
    try {
        if (Select_FiscalPeriod(date)) return;
        core::showInvalidFiscalYear(true);
        core::Close_Program(this);
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("Set_FiscalInfo"));
    }
}

bool EntryWindow::takeEntryDate(const QString& text)
{
    controls::EditBox& box = *entryRow().kqeEnDate;
    const QString typed = vb::Trim(text);
    const auto refuse = [&] {
        // The entry keeps its date; the box shows it again.
        box.setText(Display_Date(entry().entryDate));
        m_bolTextChanged = false;
        return false;
    };
    if (!vb::IsDate(typed)) {
        core::showInvalidDate();
        return refuse();
    }
    try {
        if (!Select_FiscalPeriod(vb::CDate(typed))) {
            core::showInvalidFiscalYear(false);
            return refuse();
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("Set_FiscalInfo"));
        return refuse();
    }
    if (entry().isNew()) {
        // A discount date the new date passes takes its discount back (the controller says so).
        ctl().takeEntryDate(typed, [this](const std::vector<int>& rows) {
            for (const int row : rows) showDocumentRow(row);
            showFigures();
        });
    }
    return true;
}

// The box left with a changed text: a date in an active fiscal period is the entry's date (with
// its period); anything else is told once and the box shows the entry's date again. The focus
// moves on all the same.
void EntryWindow::kqeEnDate_Validate(bool&)
{
    if (!m_bolTextChanged) return;
    m_bolTextChanged = false;
    takeEntryDate(entryRow().kqeEnDate->text());
    keyed();
}

// ---- Dates ---------------------------------------------------------------------------------------

QString EntryWindow::Display_Date(const QDate& date)
{
    if (!date.isValid() || date < kFirstShownDate) return {};
    return vb::ShortDate(date);
}

QString EntryWindow::Display_Date(const QString& text)
{
    const QString trimmed = vb::Trim(text);
    if (trimmed.isEmpty() || trimmed == QLatin1String("12:00.00 AM") || !vb::IsDate(trimmed)) return {};
    try {
        return Display_Date(vb::CDate(trimmed));
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("Display_Date"));
        return {};
    }
}

void EntryWindow::Open_Calendar(controls::EditBox& box)
{
    controls::MonthView& c = calendar();
    controls::setTopTwips(c, controls::topTwips(box) + controls::heightTwips(box));
    controls::setLeftTwips(c, controls::leftTwips(box));
    const QString text = vb::Trim(box.text());
    c.setValue(vb::IsDate(text) ? vb::CDate(text) : clock::today());
    c.raise();
    c.show();
    c.setFocus();
}

void EntryWindow::twbBaDate_Click()
{
    if (!batchHeaderOpen()) return;
    calendarOpened();
    m_bolCalBatchDate = true;
    Open_Calendar(*batchRow().kqeBaDate);
}

void EntryWindow::twbEnDate_Click()
{
    calendarOpened();
    m_bolCalBatchDate = false;
    Open_Calendar(*entryRow().kqeEnDate);
}

void EntryWindow::mvwVQ_DateClick(const QDate& date)
{
    calendar().hide();
    if (m_bolCalBatchDate) {
        // Written first: the date box, getting the focus back, finds the batch as the ERP holds it.
        if (core::BatchRecord* batch = ctl().currentBatch()) batch->BatchDate = date;
        // A date the ERP refused leaves the header as it holds the batch.
        if (Update_BatchDate(date)) batchRow().kqeBaDate->setText(Display_Date(date));
        if (batchRow().kqeBaDate->isVisible()) batchRow().kqeBaDate->setFocus();
        QCoreApplication::processEvents();
        m_bolTextChanged = false;
        return;
    }
    if (takeCalendarDate(date)) return;
    controls::EditBox& box = *entryRow().kqeEnDate;
    // A picked date in no fiscal period is refused: the box shows the entry's date again.
    if (takeEntryDate(vb::ShortDate(date))) box.setText(Display_Date(date));
    box.setFocus();
    m_bolTextChanged = false;
    keyed();
}

// ---- Payment codes -----------------------------------------------------------------------------------

void EntryWindow::Get_PaymentTypes()
{
    core::g_arrPaymentCodes.assign(1, core::PayCodeRecord{});
    try {
        auto codes = core::erp::openView(QStringLiteral("AR0012"), QStringLiteral("AR"));
        codes->browse(QStringLiteral("(ACTVSW = 1)"), true);
        const QString codeField = core::isAR54Version(core::g_strARVersion) ? QStringLiteral("PAYMCODE")
                                                                            : QStringLiteral("CODPAYMTYP");
        for (std::size_t n = 0; codes->fetch(); ++n) {
            if (n >= core::g_arrPaymentCodes.size()) core::g_arrPaymentCodes.emplace_back();
            core::PayCodeRecord& code = core::g_arrPaymentCodes[n];
            code.Code = codes->get(codeField).toString();
            code.Description = core::erp::trimmedText(*codes, QStringLiteral("TEXTDESC"));
            code.PayType = static_cast<std::int16_t>(vb::CInt(codes->get(QStringLiteral("PAYMTYPE")).toDecimal()));
        }
    } catch (const VbError& e) {
        core::ErrorACCPAC(e, label("Get_PaymentTypes"));
    }
}

void EntryWindow::Load_PaymentTypes()
{
    try {
        QComboBox& list = *entryRow().cboPayType;
        list.clear();
        for (const core::PayCodeRecord& code : core::g_arrPaymentCodes) list.addItem(paymentCodeText(code));
        list.setCurrentIndex(defaultPaymentCode());
    } catch (const VbError& e) {
        core::ErrorMessenger(e, label("Load_PaymentTypes"));
    }
}

}  // namespace vq::entryparts

#pragma once
// The entry windows as the benchmarks drive them: signed on to a company, shown (offscreen), on
// the company's empty open batch "Receipts - new", with a new receipt keyed the way the clerk
// keys it. Everything goes through the windows' own handlers; the grid is clicked and
// double-clicked through its model, as a mouse does.

#include "common/Settle.h"
#include "core/Globals.h"
#include "core/lookups/CompanyLookups.h"
#include "entry/frmVQ.h"
#include "entry54/frmVQ54.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/xapi/FilterText.h"
#include "platform/xapi/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <stdexcept>

namespace vq::bench {

inline void signOn(const QString& company, const QDate& today)
{
    core::resetGlobals();
    core::vqSession = xapi::createSession();
    core::vqSession->open(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), company, today);
    core::g_strUserID = QStringLiteral("ADMIN");
    core::g_strARVersion = core::Version_AR();
}

inline void signOff()
{
    if (core::vqSession) core::vqSession->close();
    core::resetGlobals();
}

// The number of detail lines (AR0044) the ERP holds for an entry.
inline int storedApplications(const QString& batch, const QString& entry)
{
    auto lines = core::vqSession->openView(QStringLiteral("AR0044"), QStringLiteral("AR"));
    lines->browse(QStringLiteral("CODEPAYM = \"CA\" AND CNTBTCH = %1 AND CNTITEM = %2").arg(batch, entry), true);
    int n = 0;
    while (lines->fetch()) ++n;
    return n;
}

// Deletes an entry (and its details) through the ERP, so that the next case finds the company
// as it was.
inline void deleteEntry(const QString& batch, const QString& entry)
{
    auto entries = core::vqSession->openView(QStringLiteral("AR0042"), QStringLiteral("AR"));
    entries->browse(QStringLiteral("CODEPYMTYP = \"CA\" AND CNTBTCH = %1 AND CNTITEM = %2").arg(batch, entry), true);
    if (entries->fetch()) entries->remove();
}

// Clicks and double-clicks a listed row's first cell: applies (or takes back) its document.
inline void doubleClickRow(controls::FlexGridModel& grid, int row)
{
    grid.clickCell(row, 0);
    grid.doubleClickAt(row, 0);
    settle();
}

// An entry window signed on to a company and shown; deleted and signed off at the end. go()
// runs its listing (Go) and lets it draw; save() is the Save button.
template <class Window>
class OpenWindow {
public:
    ~OpenWindow()
    {
        delete &w_;
        signOff();
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;
    void go()
    {
        w_.twbGo_Click();
        settle();
    }
    void save()
    {
        w_.twbSave_Click();
        settle();
    }
    Window& window() { return w_; }
    const QString& batch() { return w_.entry().batchNumber; }
    const QString& entryNumber() { return w_.entry().entryNumber; }
    int applications() { return w_.entry().applicationCount(); }

protected:
    OpenWindow(const QString& company, const QDate& today) : w_(open(company, today)) {}
    Window& w_;

private:
    static Window& open(const QString& company, const QDate& today)
    {
        signOn(company, today);
        Window& w = Window::instance();
        w.m_strDB = QStringLiteral("1");
        w.show();
        settle();
        if (w.currentBatch().Description != QLatin1String("Receipts - new")) w.twbBaMove_Click(3);
        if (w.currentBatch().Description != QLatin1String("Receipts - new"))
            throw std::runtime_error("the last batch is not \"Receipts - new\"");
        return w;
    }
};

// The 5.4 window with a new receipt keyed: customer and amount, Select Mode as the window starts
// it (on), Auto Apply and the Order By list as asked (0: document number ... 5: current balance). Ready for Go.
class Window54 : public OpenWindow<entry54::frmVQ54> {
public:
    Window54(const QString& company, const QDate& today) : OpenWindow(company, today) {}
    void keyReceipt(const QString& customer, const QString& amount, bool autoApply = false, int orderBy = 0)
    {
        if (!w_.currentEntryIsNew()) w_.twbEnNew_Click();
        w_.Select_TransType(0);
        bool cancel = false;
        w_.txtCustomer->setText(customer);
        w_.m_bolTextChanged = true;
        w_.txtCustomer_Validate(cancel);
        w_.kqeAmount_GotFocus();
        w_.kqeAmount->setText(amount);
        w_.m_bolTextChanged = true;
        w_.kqeAmount_Validate(cancel);
        // The order is chosen while Auto Apply is off (which shows the list), then kept.
        w_.chkApply->setChecked(false);
        w_.cboOrderBy->setCurrentIndex(orderBy);
        w_.chkApply->setChecked(autoApply);
    }
    controls::FlexGridModel& grid() const { return w_.msfgVQ->grid(); }
};

// The older window with a new receipt keyed (customer and amount): ready for its listing.
class WindowOlder : public OpenWindow<entry::frmVQ> {
public:
    WindowOlder(const QString& company, const QDate& today) : OpenWindow(company, today) {}
    void keyReceipt(const QString& customer, const QString& amount)
    {
        w_.twbEnNew_Click();
        bool cancel = false;
        w_.ui.txtCustomer->setText(customer);
        w_.m_bolTextChanged = true;
        emit w_.ui.txtCustomer->Validate(cancel);
        w_.ui.kqeAmount->setText(amount);
        w_.m_bolTextChanged = true;
        emit w_.ui.kqeAmount->Validate(cancel);
    }
    controls::FlexGridModel& grid() const { return w_.ui.msfgVQ->grid(); }
};

}  // namespace vq::bench

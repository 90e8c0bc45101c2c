#pragma once
// Fixture of the lower half's tests: the real 5.4 entry window over the demo ERP site (see
// Entry54Fixture.h), with a new entry keyed in the demo's empty batch "Receipts - new" the way
// the clerk keys it, the grid's cells typed into through the floating editor, and what Save left
// in the ERP read back through the receipt views.

#include "entry54/Entry54Fixture.h"
#include "support/Entry54Input.h"
#include "support/LookupFinderPicks.h"
#include "support/ViewRecords.h"

#include "platform/controls/MonthView.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"

namespace vq::test {

class LowerTest : public Entry54Test {
protected:
    // Transaction types of the window.
    static constexpr int kReceipt = 0, kPrepayment = 1, kUnappliedCash = 2, kMisc = 3;

    // The window on `company` with a new entry of `type` in the empty batch "Receipts - new".
    frmVQ54& newEntry(const QString& company, int type)
    {
        frmVQ54& w = open(company);
        // The window may come back on that batch (it remembers the last one).
        if (w.currentBatch().Description != "Receipts - new") w.twbBaMove_Click(3);
        EXPECT_EQ(w.currentBatch().Description, "Receipts - new");
        if (!w.currentEntryIsNew()) w.twbEnNew_Click();
        EXPECT_TRUE(w.currentEntryIsNew());
        w.Select_TransType(type);
        dropFocus();
        return w;
    }
    // A receipt of `customer` for `amount`, its documents searched (Auto Apply as asked).
    frmVQ54& searchedReceipt(const QString& company, const QString& customer, const QString& amount, bool autoApply)
    {
        frmVQ54& w = newEntry(company, kReceipt);
        typeCustomer(w, customer);
        typeAmount(w, amount);
        w.chkApply->setChecked(autoApply);
        w.twbGo_Click();
        return w;
    }

    static QStringList rowTexts(frmVQ54& w, int row)
    {
        QStringList texts;
        for (int c = 0; c < grid(w).Cols(); ++c) texts << grid(w).TextMatrix(row, c);
        return texts;
    }
    // Column `col` of the data rows.
    static QStringList column(frmVQ54& w, int col)
    {
        QStringList texts;
        for (int r = 1; r < grid(w).Rows(); ++r) texts << grid(w).TextMatrix(r, col);
        return texts;
    }
    static QStringList captions(frmVQ54& w)
    {
        QStringList texts;
        for (int c = 0; c < grid(w).Cols(); ++c) texts << grid(w).TextMatrix(0, c).trimmed();
        return texts;
    }
    // The entry's applications: "row=payment" each.
    static QStringList applications()
    {
        QStringList out;
        for (const core::ApplyAmountRecord& a : keyed().applications)
            out << QString::number(a.Row) + "=" + a.Payment.format(2);
        return out;
    }

    // Records of the current entry in a detail view ("AR0043", "AR0044"): the fields given, as
    // "a|b|c", in key order.
    static QStringList storedLines(const char* viewId, const QStringList& fields)
    {
        return viewRecords(*core::vqSession, QString::fromLatin1(viewId),
                           xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber),
                                                   xapi::FilterText::condition("CNTITEM", "=", keyed().entryNumber)),
                           fields);
    }
    // A field of the current entry's stored header.
    static xapi::Value storedHeader(const QString& field)
    {
        auto v = core::vqSession->openView("AR0042", "AR");
        v->browse(xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", keyed().batchNumber),
                                          xapi::FilterText::condition("CNTITEM", "=", keyed().entryNumber)),
                  true);
        return v->fetch() ? v->get(field) : xapi::Value();
    }

    static int top(const QWidget* w) { return controls::topTwips(*w); }
    // The control of the window that has the focus (or gets it when the window is next
    // active: offscreen windows are not always activated), by name.
    static QString focused()
    {
        frmVQ54* w = frmVQ54::current();
        QWidget* f = w ? w->focusWidget() : nullptr;
        return f ? f->objectName() : QString();
    }

    // The boxes shown so far: "title: text" each, for failure messages.
    static std::string shownBoxes()
    {
        QStringList out;
        for (const auto& box : boxes()) out << box.title + ": " + box.text;
        return out.join("\n").toStdString();
    }

    // Forgets the boxes shown so far.
    static void clearBoxes() { messageBoxes().clear(); }
};

}  // namespace vq::test

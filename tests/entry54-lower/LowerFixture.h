#pragma once
// Fixture of the lower half's tests: the real 5.4 entry window over the demo ERP site (see
// Entry54Fixture.h), with a new entry keyed in the demo's empty batch "Receipts - new" the way
// the clerk keys it, the grid's cells typed into through the floating editor, and what Save left
// in the ERP read back through the receipt views.

#include "entry54/Entry54Fixture.h"

#include "core/utilities/TextUtilities.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"

#include <QApplication>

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
    // The tests run the boxes' handlers themselves: no box keeps the focus to be validated
    // again when a command moves the focus.
    static void dropFocus()
    {
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        if (frmVQ54* w = frmVQ54::current())
            if (QWidget* f = w->focusWidget()) f->clearFocus();
    }
    // The customer typed into its box and the box left.
    static void typeCustomer(frmVQ54& w, const QString& customer)
    {
        w.txtCustomer->setText(customer);
        w.m_bolTextChanged = true;
        bool cancel = false;
        w.txtCustomer_Validate(cancel);
        dropFocus();
    }
    // The receipt amount typed into its box and the box left (it then holds the amount as it
    // would when it next gets the focus).
    static void typeAmount(frmVQ54& w, const QString& amount)
    {
        w.kqeAmount_GotFocus();
        w.kqeAmount->setText(amount);
        w.m_bolTextChanged = true;
        bool cancel = false;
        w.kqeAmount_Validate(cancel);
        QString typed = w.kqeAmount->text();
        w.m_dblOldAmount = core::Return_Amount(typed);
        dropFocus();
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

    static controls::FlexGridModel& grid(frmVQ54& w) { return w.msfgVQ->grid(); }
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
    // The applied-documents lists: "row=amount" for each of the g_intApplyCount entries.
    static QStringList applications()
    {
        QStringList out;
        for (int i = 0; i < core::g_intApplyCount; ++i)
            out << QString::number(core::g_arrApplyKeys.at(std::size_t(i))) + "=" + core::g_arrApplyAmounts.at(std::size_t(i)).Amount;
        return out;
    }

    // Moves to a cell as a click does (the cell being left is committed, the new one entered).
    static void clickCell(frmVQ54& w, int row, int col) { grid(w).clickCell(row, col); }
    // Types `text` into the editor over the current cell: each key typed, then released.
    static void typeInEditor(frmVQ54& w, const QString& text)
    {
        w.kqeFloat->setText(text);
        int ascii = text.isEmpty() ? 'x' : text.at(0).toLatin1();
        w.kqeFloat_KeyPress(ascii);
        int code = 'X';
        w.kqeFloat_KeyUp(code, 0);
    }
    // A key pressed and released in the editor.
    static void editorKey(frmVQ54& w, int keyCode, int shift = 0)
    {
        int code = keyCode;
        w.kqeFloat_KeyDown(code, shift);
        if (keyCode == controls::key::Tab) {
            int ascii = controls::key::Tab;
            w.kqeFloat_KeyPress(ascii);
        }
        code = keyCode;
        w.kqeFloat_KeyUp(code, shift);
    }
    // Types into cell (row, col) and leaves it for (nextRow, nextCol).
    static void enterValue(frmVQ54& w, int row, int col, const QString& text, int nextRow, int nextCol)
    {
        clickCell(w, row, col);
        typeInEditor(w, text);
        clickCell(w, nextRow, nextCol);
    }

    // Records of the current entry in a detail view ("AR0043", "AR0044"): the fields given, as
    // "a|b|c", in key order.
    static QStringList storedLines(const char* viewId, const QStringList& fields)
    {
        auto v = core::vqSession->openView(QString::fromLatin1(viewId), "AR");
        v->browse(xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", core::g_strBatchNum),
                                          xapi::FilterText::condition("CNTITEM", "=", core::g_strEntryNum)),
                  true);
        QStringList lines;
        while (v->fetch()) {
            QStringList values;
            for (const QString& f : fields) {
                const xapi::Value value = v->get(f);
                values << (value.kind() == xapi::Value::Kind::Decimal ? value.toDecimal().toFixed(2) : value.toString().trimmed());
            }
            lines << values.join('|');
        }
        return lines;
    }
    // A field of the current entry's stored header.
    static xapi::Value storedHeader(const QString& field)
    {
        auto v = core::vqSession->openView("AR0042", "AR");
        v->browse(xapi::FilterText::allOf(xapi::FilterText::condition("CNTBTCH", "=", core::g_strBatchNum),
                                          xapi::FilterText::condition("CNTITEM", "=", core::g_strEntryNum)),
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

    // The next finder of the lookup library picks its data row `row` (from 1), or is closed
    // without a pick when `row` is 0.
    static void lookupPicks(int row)
    {
        ui::queueModalScript([row](QWidget& dialog) {
            auto* list = dialog.findChild<controls::FlexGrid*>(QStringLiteral("FinderGrid"));
            ASSERT_TRUE(list);
            if (row == 0) {
                dialog.close();
                return;
            }
            const QRect cell = list->visualRect(list->model()->index(row - 1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        });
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

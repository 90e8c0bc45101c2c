// Fiscal periods of a date, the text of dates, the date boxes and the calendar their buttons
// open.

#include "Entry54Fixture.h"

#include "platform/controls/KeyEvents.h"
#include "platform/controls/MonthView.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/VbConvert.h"

#include <QApplication>

namespace vq::test {

namespace {

// A fiscal year whose periods are the months of `year`, period 13 the one day `thirteenth` to
// `thirteenthEnd`.
core::FiscalYearRecord monthlyYear(int year, QDate thirteenth, QDate thirteenthEnd)
{
    core::FiscalYearRecord y;
    y.Year = QString::number(year);
    for (int p = 1; p <= 12; ++p) {
        const QDate start(year, p, 1);
        y.period(p) = {start, start.addMonths(1).addDays(-1)};
    }
    y.period(13) = {thirteenth, thirteenthEnd};
    return y;
}

}  // namespace

TEST_F(Entry54Test, ADateSelectsTheFirstFiscalPeriodThatHoldsIt)
{
    frmVQ54& w = open("SAMLTD");  // 12 periods: period 13 cannot be chosen
    core::g_arrFiscalYears = {monthlyYear(2030, QDate(2030, 12, 31), QDate(2031, 1, 2)),
                              monthlyYear(2031, QDate(2031, 12, 31), QDate(2031, 12, 31))};
    // The second year starts early: its first period overlaps the first year's last.
    core::g_arrFiscalYears[1].period(1).PeriodStart = QDate(2030, 12, 15);
    w.Load_FiscalYears();
    struct Case {
        QDate date;
        QString year, period;
    };
    const Case cases[] = {
        {QDate(2030, 3, 1), "2030", "03"},   {QDate(2030, 3, 31), "2030", "03"},
        {QDate(2030, 12, 20), "2030", "12"}, {QDate(2031, 1, 1), "2031", "01"},
        {QDate(2031, 2, 28), "2031", "02"},
    };
    for (const Case& c : cases) {
        w.Set_FiscalInfo(c.date);
        EXPECT_EQ(w.cboYear->currentText(), c.year) << c.date.toString().toStdString();
        EXPECT_EQ(w.cboPeriod->currentText(), c.period) << c.date.toString().toStdString();
    }
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
    EXPECT_TRUE(exitCalls().empty());

    w.Set_FiscalInfo(QDate(2029, 12, 31));
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Fiscal Year"}));
    EXPECT_EQ(exitCalls().size(), 1u);
}

TEST_F(Entry54Test, DatesAreShownAsShortDatesFromTheSecondOfJanuary1900)
{
    frmVQ54& w = open("SAMINC");
    const std::pair<QString, QString> cases[] = {
        {"", ""},          {"  ", ""},           {"1/1/1900", ""}, {"12/31/1899", ""},
        {"1/2/1900", "1/2/1900"}, {"2026-03-05", "3/5/2026"}, {" March 5, 2026 ", "3/5/2026"},
    };
    for (const auto& [text, shownText] : cases) EXPECT_EQ(w.Display_Date(text), shownText) << text.toStdString();
    EXPECT_EQ(w.Display_Date(QDate()), "");
    EXPECT_TRUE(boxes().empty());
    // A text that is no date shows as an empty box, as in the older window.
    EXPECT_EQ(w.Display_Date(QStringLiteral("soon")), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(Entry54Test, TheCalendarServesTheBoxWhoseButtonOpenedIt)
{
    setBatchInfo("Batch", "4");
    setBatchInfo("Index", "1");
    frmVQ54& w = open("SAMINC");
    controls::MonthView& calendar = *w.mvwVQ;
    EXPECT_FALSE(shown(&calendar));

    w.kqeEnDate->setText("3/5/2026");
    w.twbEnDate_Click();
    EXPECT_TRUE(shown(&calendar));
    EXPECT_EQ(controls::topTwips(calendar), controls::topTwips(*w.kqeEnDate) + controls::heightTwips(*w.kqeEnDate));
    EXPECT_EQ(left(&calendar), left(w.kqeEnDate));
    EXPECT_EQ(calendar.Value(), QDate(2026, 3, 5));
    const QDate inPeriod = clock::today().addDays(-1);
    calendar.pick(inPeriod);
    EXPECT_FALSE(shown(&calendar));
    EXPECT_EQ(w.kqeEnDate->text(), vb::ShortDate(inPeriod));
    const QDate periodStart = [&] {
        for (const auto& y : core::g_arrFiscalYears)
            if (y.Year == w.cboYear->currentText()) return y.period(w.cboPeriod->currentIndex() + 1).PeriodStart;
        return QDate();
    }();
    EXPECT_LE(periodStart, inPeriod);

    // The batch date: written to the ERP at once.
    w.kqeBaDate->clear();
    w.twbBaDate_Click();
    EXPECT_EQ(calendar.Value(), clock::today());
    const QDate batchDate = clock::today().addDays(-3);
    calendar.pick(batchDate);
    EXPECT_EQ(w.kqeBaDate->text(), vb::ShortDate(batchDate));
    EXPECT_EQ(w.m_Batches[1].BatchDate, batchDate);
    EXPECT_EQ(batchField("4", "DATEBTCH").toDate(), batchDate);
    EXPECT_FALSE(w.m_bolTextChanged);

    // After the batch date, the posting date button's calendar fills the posting date.
    w.twbPostDate_Click();
    calendar.pick(QDate(2026, 7, 9));
    EXPECT_EQ(w.kqePostDate->text(), "7/9/2026");
    EXPECT_FALSE(w.m_bolCalPostDate);

    // Closed without a pick: nothing is written; the entry date button then serves its box.
    w.twbBaDate_Click();
    activate(w);
    calendar.setFocus();
    w.kqeEnDate->setFocus();
    EXPECT_FALSE(shown(&calendar));
    EXPECT_EQ(batchField("4", "DATEBTCH").toDate(), batchDate);
    w.twbEnDate_Click();
    calendar.pick(inPeriod.addDays(-1));
    EXPECT_EQ(w.kqeEnDate->text(), vb::ShortDate(inPeriod.addDays(-1)));
    EXPECT_EQ(w.kqeBaDate->text(), vb::ShortDate(batchDate));

    // The grid's order-by starting value.
    w.m_bolCalOrderByDate = true;
    calendar.pick(QDate(2026, 1, 15));
    EXPECT_EQ(w.kqeOrderByInfo->text(), "1/15/2026");
    EXPECT_FALSE(w.m_bolCalOrderByDate);
    EXPECT_TRUE(boxes().empty()) << boxTitles().join(", ").toStdString();
}

TEST_F(Entry54Test, TypedDatesAreTakenWhenTheBoxIsLeft)
{
    setBatchInfo("Batch", "4");
    setBatchInfo("Index", "1");
    frmVQ54& w = open("SAMINC");
    const auto leave = [&](controls::EditBox* box, const QString& text, auto validate) {
        box->setText(text);
        w.m_bolTextChanged = true;
        bool cancel = false;
        (w.*validate)(cancel);
        return cancel;
    };
    // F5 opens the calendar on the box's date; other keys do not.
    int key = 'T';
    w.kqeEnDate_KeyDown(key, 0);
    EXPECT_FALSE(shown(w.mvwVQ));
    key = controls::key::F5;
    w.kqeEnDate_KeyDown(key, 0);
    EXPECT_TRUE(shown(w.mvwVQ));
    w.mvwVQ_LostFocus();

    // A batch date emptied shows the batch's date again and writes nothing.
    const QDate stored = w.m_Batches[1].BatchDate;
    EXPECT_FALSE(leave(w.kqeBaDate, "", &frmVQ54::kqeBaDate_Validate));
    EXPECT_EQ(w.kqeBaDate->text(), vb::ShortDate(stored));
    // Text that is no date is refused with a message, without holding the focus; the batch
    // date box shows the batch's date again.
    EXPECT_FALSE(leave(w.kqeBaDate, "31/31/2026", &frmVQ54::kqeBaDate_Validate));
    EXPECT_EQ(w.kqeBaDate->text(), vb::ShortDate(stored));
    EXPECT_FALSE(leave(w.kqeEnDate, "someday", &frmVQ54::kqeEnDate_Validate));
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Entry", "Invalid Entry"}));
    EXPECT_EQ(batchField("4", "DATEBTCH").toDate(), stored);
    messageBoxes().clear();

    EXPECT_FALSE(leave(w.kqeEnDate, vb::ShortDate(clock::today()), &frmVQ54::kqeEnDate_Validate));
    EXPECT_TRUE(exitCalls().empty());
    // An entry date in no fiscal year is refused with a message; the entry being keyed stays
    // and the program goes on.
    EXPECT_FALSE(leave(w.kqeEnDate, "1/1/1990", &frmVQ54::kqeEnDate_Validate));
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Fiscal Year"}));
    EXPECT_EQ(boxes().back().text,
              "The Date must be within a valid Fiscal Year.\r\nPlease enter a date within a valid Fiscal Year.");
    EXPECT_TRUE(exitCalls().empty());
    // So is one picked on the calendar.
    w.twbEnDate_Click();
    w.mvwVQ->pick(QDate(1990, 1, 2));
    EXPECT_EQ(boxTitles(), QStringList({"Invalid Fiscal Year", "Invalid Fiscal Year"}));
    EXPECT_TRUE(exitCalls().empty());
}

}  // namespace vq::test

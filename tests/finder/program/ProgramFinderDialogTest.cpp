// The program's finder dialog on the offscreen screen, shown by ShowFinder through the running
// finder (g_objFinder): its first page before it shows, selection, its scroll bar and frame, the
// machine-wide Auto Search, the XP placement and column sizing.

#include "ProgramFinderFixture.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Modal.h"
#include "support/ClerkKeys.h"
#include "finder/support/FinderKeys.h"
#include "support/TestEnvironment.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace vq::finder::test {
namespace {

const std::vector<Column> kCustomerColumns = {{"IDCUST", 1500}, {"NAMECUST", 2500}};

// The program's finder as a wrapper runs it: held in g_objFinder while it shows, `script`
// running inside its dialog.
void show(ProgramFinderFixture& f, std::function<void(ProgramFinderDialog&)> script)
{
    core::g_objFinder = std::shared_ptr<ProgramFinder>(&f.finder, [](ProgramFinder*) {});
    ui::queueModalScript([script](QWidget& w) { script(static_cast<ProgramFinderDialog&>(w)); });
    f.finder.ShowFinder();
    core::g_objFinder.reset();
}

QString storedAutoSearch()
{
    return core::Get_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("AutoFind")),
                              QStringLiteral("CheckBox"), QStringLiteral("?"));
}

void search(ProgramFinderDialog& d, int condition, const QString& text)
{
    d.cboCondition->setCurrentIndex(condition);
    d.txtSearch->setText(text);
    d.search();
}

TEST(ProgramFinderDialog, FilledBeforeItShowsAndSelectsByDoubleClickNotByEnter)
{
    ProgramFinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    f.finder.FinderCaption = QStringLiteral("Vequant: Sample Inc. - Sage Accpac Customers");
    show(f, [&](ProgramFinderDialog& d) {
        EXPECT_EQ(d.windowTitle(), f.finder.FinderCaption);
        EXPECT_EQ(d.size(), QSize(twips::toPixelsX(9510), twips::toPixelsY(5265)));
        EXPECT_EQ(f.page().size(), 12u);
        EXPECT_TRUE(d.twbSelect->isEnabled());  // the first row is current

        d.grid().clickCell(2, 0);
        EXPECT_TRUE(d.twbSelect->isEnabled());
        d.grid().pressKey(13, 0, 13);  // Enter selects nothing
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(f.finder.FinderResult1.isEmpty());
        const QRect cell = d.FinderGrid->visualRect(d.FinderGrid->model()->index(1, 1));
        QTest::mouseDClick(d.FinderGrid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(f.finder.FinderResult1, QStringLiteral("1105"));
    EXPECT_EQ(f.finder.FinderResult2, QStringLiteral("Bargain Mart - San Diego"));
    EXPECT_FALSE(f.finder.hasFinderForm());
    EXPECT_EQ(storedAutoSearch(), QStringLiteral("0"));
    EXPECT_TRUE(vq::test::messageBoxes().shown.empty());
}

// A name its column cuts grows to show whole; made larger, the dialog gives its grid the room and
// shows more rows a page, its buttons kept at the bottom right.
TEST(ProgramFinderDialog, CutNamesShowWholeAndALargerDialogShowsMoreRows)
{
    ProgramFinderFixture f;
    f.configure("AR0024", "AR", 0, {{"IDCUST", 1500}, {"NAMECUST", 1200}}, QString());
    show(f, [&](ProgramFinderDialog& d) {
        vq::test::keys::showActive(d);
        const QSize first = d.size();
        EXPECT_EQ(d.minimumSize(), first);
        const auto namesWhole = [&] {
            const QFontMetrics metrics(d.FinderGrid->font());
            for (const QString& name : f.column(1))
                EXPECT_GE(d.FinderGrid->columnWidth(1), metrics.horizontalAdvance(name)) << name.toStdString();
        };
        namesWhole();
        EXPECT_EQ(f.page().size(), 12u);

        d.resize(first + QSize(150, 160));
        vq::test::keys::settle();
        EXPECT_EQ(f.page().size(), 12u + 160 * 15 / 240);
        namesWhole();
        const QRect cancel = d.twbCancel->geometry();
        EXPECT_EQ(d.width() - cancel.right(), first.width() - (twips::toPixelsX(8400 + 975) - 1));
        EXPECT_EQ(d.height() - cancel.bottom(), first.height() - (twips::toPixelsY(4800 + 375) - 1));
        EXPECT_EQ(d.twbSelect->y(), cancel.y());
        EXPECT_LT(d.FinderGrid->geometry().bottom(), cancel.top());
        EXPECT_EQ(d.FinderGrid->width(), twips::toPixelsX(9015) + 150);
        d.cancel();
    });
}

TEST(ProgramFinderDialog, OnePageHidesTheScrollBarAndPullsInTheFrame)
{
    ProgramFinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](ProgramFinderDialog& d) {
        auto frameRight = [&] {
            return QList<int>{d.Line2.x2, d.Line3.x2, d.Line4.x1, d.Line4.x2};
        };
        EXPECT_FALSE(d.ScrollBar1->isHidden());
        EXPECT_EQ(frameRight(), (QList<int>{9380, 9380, 9380, 9380}));
        EXPECT_EQ(d.ScrollBar1->value(), 0);

        d.cboFindDesc->setCurrentIndex(1);
        search(d, 1, QStringLiteral("smith"));
        EXPECT_EQ(f.column(1), (QStringList{"Smith Brothers Supply", "Smithson Renovations"}));
        EXPECT_TRUE(d.ScrollBar1->isHidden());
        EXPECT_EQ(frameRight(), (QList<int>{9140, 9140, 9140, 9140}));

        search(d, 0, QString());
        EXPECT_FALSE(d.ScrollBar1->isHidden());
        EXPECT_EQ(frameRight(), (QList<int>{9380, 9380, 9380, 9380}));
        d.ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // one record on
        EXPECT_EQ(f.column(0).front(), QStringLiteral("1105"));
        EXPECT_EQ(d.ScrollBar1->value(), 50);
        d.ScrollBar1->setValue(100);
        EXPECT_EQ(f.column(0).back(), QStringLiteral("1250"));
        d.cancel();
    });
    EXPECT_TRUE(f.finder.FinderResult1.isEmpty());
}

TEST(ProgramFinderDialog, AutoSearchIsOneSettingOfTheMachine)
{
    ProgramFinderFixture f;
    core::Save_RegValue(core::HKEY_LOCAL_MACHINE, core::settingsSection(QStringLiteral("AutoFind")),
                        QStringLiteral("CheckBox"), QStringLiteral("1"));
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](ProgramFinderDialog& d) {
        EXPECT_TRUE(d.chkAuto->isChecked());
        EXPECT_FALSE(d.twbFind->isEnabled());
        QTest::keyClicks(d.txtSearch, QStringLiteral("111"));
        EXPECT_EQ(f.column(0), (QStringList{"1110", "1115"}));
        d.chkAuto->setChecked(false);
        d.cancel();
    });
    EXPECT_EQ(storedAutoSearch(), QStringLiteral("0"));
}

TEST(ProgramFinderDialog, OnWindowsXpTheScrollBarSitsFurtherRight)
{
    ProgramFinderFixture f;
    core::g_bolWinXP = true;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](ProgramFinderDialog& d) {
        EXPECT_EQ(d.twbSelect->ButtonType(), 3);  // the XP look
        // Whole pixels: 15 twips is one pixel at 96 dpi.
        EXPECT_NEAR(controls::leftTwips(*d.ScrollBar1), 9135, 8);
        EXPECT_NEAR(controls::heightTwips(*d.ScrollBar1), 3130, 8);
        search(d, 0, QStringLiteral("11"));
        EXPECT_NEAR(controls::heightTwips(*d.ScrollBar1), 3145, 8);
        EXPECT_NEAR(controls::leftTwips(*d.ScrollBar1), 9135, 8);
        d.cancel();
    });
}

TEST(ProgramFinderDialog, ACaptionDoubleClickSizesItsColumnToTheWidestText)
{
    ProgramFinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](ProgramFinderDialog& d) {
        const QFont font = d.FinderGrid->font();
        QFont measured(font.family());
        measured.setPointSize(int(std::nearbyint(font.pointSizeF())));
        int widest = 0;
        QStringList texts = f.column(1);
        texts << d.grid().TextMatrix(0, 1);  // the caption too
        for (const QString& t : texts)
            widest = std::max(widest, ProgramFinderDialog::PixelsToTwipsX(QFontMetrics(measured).horizontalAdvance(t)));
        QHeaderView* header = d.FinderGrid->horizontalHeader();
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 4, 4));
        EXPECT_NEAR(d.grid().ColWidth(1), widest + 120, 15);
        d.cancel();
    });
}

TEST(ProgramFinderDialog, WithoutTheRunningFinderThePageStaysEmpty)
{
    ProgramFinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    ui::queueModalScript([&](QWidget& w) {
        EXPECT_TRUE(f.page().empty());
        static_cast<ProgramFinderDialog&>(w).cancel();
    });
    f.finder.ShowFinder();
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    EXPECT_TRUE(vq::test::messageBoxes().last().text.startsWith(QStringLiteral("91; ")));
    EXPECT_TRUE(vq::test::messageBoxes().last().text.contains(QStringLiteral("In Procedure: Finder.ShowFinder.")));
}

// Enter in the search box searches, as Find does. In the list Enter picks nothing; the current
// row, moved by the arrow keys, is what Select picks.
TEST(ProgramFinderDialog, EnterSearchesAndARowChosenByKeysIsPickedWithSelect)
{
    namespace k = vq::test::keys;
    ProgramFinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    QString second;
    show(f, [&](ProgramFinderDialog& d) {
        const auto closeUnpicked = cancelledWhenLeftOpen(d);
        searchByKeys(d, 1, 1, QStringLiteral("smith"));  // the name, "Contains"
        ASSERT_TRUE(d.isVisible());
        QStringList names;
        for (int r = 1; r < d.grid().Rows(); ++r)
            if (!d.grid().TextMatrix(r, 1).isEmpty()) names << d.grid().TextMatrix(r, 1);
        ASSERT_GE(names.size(), 2);
        for (const QString& name : names) EXPECT_TRUE(name.contains("Smith")) << name.toStdString();

        ASSERT_TRUE(k::tabTo(d.FinderGrid));
        k::press(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter in the list picks nothing";
        EXPECT_TRUE(d.twbSelect->isEnabled());
        k::press(Qt::Key_Down);
        EXPECT_EQ(d.grid().Row(), 2);
        EXPECT_TRUE(d.twbSelect->isEnabled());
        second = names.value(1);
        ASSERT_TRUE(k::tabTo(d.twbSelect));
        k::press(Qt::Key_Space);
    });
    EXPECT_EQ(f.finder.FinderResult2, second);
    EXPECT_FALSE(f.finder.FinderResult1.isEmpty());
}

// The first column of the page's rows that hold a record.
QStringList firstColumn(ProgramFinderDialog& d)
{
    QStringList texts;
    for (int r = 1; r < d.grid().Rows(); ++r)
        if (!d.grid().TextMatrix(r, 0).isEmpty()) texts << d.grid().TextMatrix(r, 0);
    return texts;
}

// Every program finder (customers, distribution codes, banks) by keyboard alone: the arrow keys
// and Page Down page on past the page's last row, Select is enabled while a row is current (one
// result row too), Alt+S types nothing while it is not, Tab reaches Select through visible
// controls only, Alt+S picks, and Escape closes the finder picking nothing.
TEST(ProgramFinderDialog, EveryFinderPagesAndPicksByKeyboardAlone)
{
    namespace k = vq::test::keys;
    const struct {
        const char* viewId;
        const char* module;
        std::vector<Column> columns;
        const char* oneRow;  // a key that only one record has
    } finders[] = {
        {"AR0024", "AR", kCustomerColumns, "1140"},
        {"AR0015", "AR", {{"IDDIST", 1500}, {"TEXTDESC", 2000}}, nullptr},
        {"BK0001", "BK", {{"BANK", 1200}, {"NAME", 2500}}, nullptr},
    };
    ProgramFinderFixture f(QStringLiteral("SAMLTD"));
    for (const auto& c : finders) {
        SCOPED_TRACE(c.viewId);
        f.finder.FinderResult1.clear();
        f.configure(c.viewId, c.module, 0, c.columns, QString());
        QStringList seen;
        QString current;
        bool onePage = false;  // the whole result fits on one page (nothing to page to)
        show(f, [&](ProgramFinderDialog& d) {
            const auto closeUnpicked = cancelledWhenLeftOpen(d);
            k::showActive(d);
            EXPECT_EQ(QApplication::focusWidget(), d.txtSearch);

            // A search that finds nothing: Select is disabled and Alt+S types nothing.
            d.cboCondition->setCurrentIndex(0);
            k::type(QStringLiteral("ZZZ"));
            k::press(Qt::Key_Return);
            EXPECT_FALSE(d.twbSelect->isEnabled());
            k::press(Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(d.txtSearch->text(), QStringLiteral("ZZZ"));
            EXPECT_TRUE(d.isVisible());
            for (int i = 0; i < 3; ++i) k::press(Qt::Key_Backspace);
            k::press(Qt::Key_Return);
            EXPECT_TRUE(d.twbSelect->isEnabled());

            // Tab from the search text to the list and on to Select, only through visible controls.
            for (int i = 0; i < 12 && QApplication::focusWidget() != d.twbSelect; ++i) {
                k::press(Qt::Key_Tab);
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_TRUE(QApplication::focusWidget()->isVisible()) << k::focusedName().toStdString();
                EXPECT_NE(QApplication::focusWidget(), d.txtScroll);
            }
            EXPECT_EQ(QApplication::focusWidget(), d.twbSelect);
            k::press(Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), d.FinderGrid);

            // Down past the last row pages on; Page Down then turns a whole page.
            onePage = f.finder.atTop() && f.finder.atBot();
            const int pageRows = d.grid().Rows() - 1;
            for (int i = 0; i < pageRows + 3; ++i) {
                seen << d.grid().TextMatrix(d.grid().Row(), 0);
                k::press(Qt::Key_Down);
                EXPECT_EQ(QApplication::focusWidget(), d.FinderGrid);
                EXPECT_TRUE(d.twbSelect->isEnabled());
            }
            seen.removeDuplicates();
            const QString lastBefore = d.grid().TextMatrix(d.grid().Rows() - 1, 0);
            k::press(Qt::Key_PageDown);
            k::press(Qt::Key_PageDown);
            EXPECT_EQ(d.grid().Row(), d.grid().Rows() - 1);
            if (!onePage) {
                EXPECT_NE(d.grid().TextMatrix(d.grid().Rows() - 1, 0), lastBefore);
            } else {
                EXPECT_EQ(seen, firstColumn(d));
            }
            k::press(Qt::Key_Up);
            EXPECT_EQ(d.grid().Row(), d.grid().Rows() - 2);
            current = d.grid().TextMatrix(d.grid().Row(), 0);
            k::press(Qt::Key_S, Qt::AltModifier);  // Select, which clicks itself a moment later
            for (int i = 0; i < 100 && d.isVisible(); ++i) QTest::qWait(10);
        });
        if (!onePage) {
            EXPECT_GT(seen.size(), 12) << "Down stopped at row " << seen.size();
        }
        EXPECT_EQ(f.finder.FinderResult1, current);

        // One result row: Select is enabled and stays so on Up and Down; Escape picks nothing.
        if (c.oneRow) {
            show(f, [&](ProgramFinderDialog& d) {
                const auto closeUnpicked = cancelledWhenLeftOpen(d);
                k::showActive(d);
                d.cboCondition->setCurrentIndex(0);
                k::type(QString::fromLatin1(c.oneRow));
                k::press(Qt::Key_Return);
                ASSERT_EQ(firstColumn(d), QStringList{c.oneRow});
                EXPECT_TRUE(d.twbSelect->isEnabled());
                ASSERT_TRUE(k::tabTo(d.FinderGrid));
                for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown}) {
                    k::press(key);
                    EXPECT_TRUE(d.twbSelect->isEnabled());
                }
                k::press(Qt::Key_Escape);
                EXPECT_FALSE(d.isVisible());
            });
            EXPECT_TRUE(f.finder.FinderResult1.isEmpty());
        }
    }
}

}  // namespace
}  // namespace vq::finder::test

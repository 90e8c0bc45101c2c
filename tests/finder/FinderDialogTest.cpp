// The lookup library's finder dialog on the offscreen screen, shown by ShowFinder and driven by
// keys and clicks: searching, selecting, cancelling, paging by the scroll bar and by keys, the
// per-user settings, the close box and column sizing.

#include "FinderFixture.h"

#include "finder/library/frmAPFinder.h"
#include "platform/controls/KeyEvents.h"
#include "platform/registry/UserSettings.h"
#include "platform/ui/Modal.h"
#include "support/ClerkKeys.h"
#include "finder/support/FinderKeys.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace vq::finder::test {
namespace {

const std::vector<Column> kCustomerColumns = {{"IDCUST", 1500}, {"NAMECUST", 2500}};

// Shows the finder with `script` running inside its dialog.
void show(FinderFixture& f, std::function<void(frmAPFinder&)> script)
{
    ui::queueModalScript([script](QWidget& w) { script(static_cast<frmAPFinder&>(w)); });
    f.finder.ShowFinder();
}

QString setting(const char* key)
{
    return reg::getSetting(g_strRegistryApp, QStringLiteral("AutoFind"), QString::fromLatin1(key), QStringLiteral("?"));
}

TEST(FinderDialog, SearchesOnFindAndSelectsTheDoubleClickedRow)
{
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    f.finder.FinderCaption = QStringLiteral("Customers");
    show(f, [&](frmAPFinder& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Customers"));
        EXPECT_EQ(f.column(0).front(), QStringLiteral("1100"));  // the first fill came with the show
        EXPECT_FALSE(d.twbSelect->isEnabled());

        // Without Auto Search typing changes nothing until Find.
        QTest::keyClicks(d.txtSearch, QStringLiteral("bar"));
        EXPECT_EQ(f.column(0).front(), QStringLiteral("1100"));
        d.cboFindDesc->setCurrentIndex(1);  // the name; choosing a field empties the box
        EXPECT_TRUE(d.txtSearch->text().isEmpty());
        QTest::keyClicks(d.txtSearch, QStringLiteral("hard"));
        d.cboCondition->setCurrentIndex(1);  // "Contains"
        QTest::mouseClick(d.twbFind, Qt::LeftButton);
        EXPECT_EQ(f.column(1), (QStringList{"Mr. Ed's Hardware"}));

        const QRect cell = d.FinderGrid->visualRect(d.FinderGrid->model()->index(0, 1));
        QTest::mouseClick(d.FinderGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(d.FinderGrid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    EXPECT_EQ(f.finder.FinderResult1, QStringLiteral("1110"));
    EXPECT_EQ(f.finder.FinderResult2, QStringLiteral("Mr. Ed's Hardware"));
    EXPECT_FALSE(f.finder.hasFinderForm());  // unloaded once closed
    EXPECT_EQ(setting("CheckBox"), QStringLiteral("0"));
    EXPECT_EQ(setting("AutoSize"), QStringLiteral("0"));
}

TEST(FinderDialog, StoredAutoSearchSearchesAsTypedAndCancelKeepsTheThirdResult)
{
    FinderFixture f;
    reg::saveSetting(g_strRegistryApp, QStringLiteral("AutoFind"), QStringLiteral("CheckBox"), QStringLiteral("1"));
    reg::saveSetting(g_strRegistryApp, QStringLiteral("AutoFind"), QStringLiteral("AutoSize"), QStringLiteral("1"));
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    f.finder.FinderResult3 = QStringLiteral("kept");
    show(f, [&](frmAPFinder& d) {
        EXPECT_TRUE(d.chkAuto->isChecked());
        EXPECT_TRUE(d.chkSize->isChecked());
        EXPECT_FALSE(d.twbFind->isEnabled());
        // Sized to their texts: the name column is wider than its design width.
        EXPECT_GT(d.grid().ColWidth(1), 2500);

        QTest::keyClicks(d.txtSearch, QStringLiteral("11"));
        EXPECT_EQ(f.column(0).front(), QStringLiteral("1100"));
        QTest::keyClicks(d.txtSearch, QStringLiteral("1"));
        EXPECT_EQ(f.column(0), (QStringList{"1110", "1115"}));

        d.FinderGrid->grid().clickCell(2, 0);
        EXPECT_TRUE(d.twbSelect->isEnabled());
        QTest::mouseClick(d.twbCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(f.finder.FinderResult1.isEmpty());
    EXPECT_TRUE(f.finder.FinderResult2.isEmpty());
    EXPECT_EQ(f.finder.FinderResult3, QStringLiteral("kept"));
    EXPECT_EQ(setting("CheckBox"), QStringLiteral("1"));
    EXPECT_EQ(setting("AutoSize"), QStringLiteral("1"));
}

TEST(FinderDialog, ScrollBarAndKeysPageTheResult)
{
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    const RowKeys all = f.all("AR0024", 0, QString(), "IDCUST", 0);
    auto firstShown = [&] { return int(std::find(all.begin(), all.end(), f.page().front()) - all.begin()); };
    show(f, [&](frmAPFinder& d) {
        QScrollBar& bar = *d.ScrollBar1;
        const int page = f.finder.fillRows();
        ASSERT_EQ(page, 13);
        EXPECT_EQ(bar.value(), 0);

        bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the arrow: one record on
        EXPECT_EQ(firstShown(), 1);
        EXPECT_EQ(bar.value(), 50);  // the thumb returns to the middle
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);  // the trough: the next page
        EXPECT_EQ(firstShown(), 1 + page - 1);
        bar.setValue(100);
        EXPECT_EQ(firstShown(), int(all.size()) - page);
        EXPECT_TRUE(f.finder.atBot());
        bar.setValue(0);
        EXPECT_EQ(firstShown(), 0);

        // Keys on the scroll bar: within the page they move the selection; at its edges they page.
        QTest::keyClick(&bar, Qt::Key_Down);
        EXPECT_EQ(d.grid().Row(), 2);
        QTest::keyClick(&bar, Qt::Key_PageDown);
        EXPECT_EQ(d.grid().Row(), page);
        QTest::keyClick(&bar, Qt::Key_Down);
        EXPECT_EQ(firstShown(), 1);
        EXPECT_EQ(d.grid().Row(), page);
        QTest::keyClick(&bar, Qt::Key_PageDown);
        EXPECT_EQ(firstShown(), page);
        QTest::keyClick(&bar, Qt::Key_PageUp);
        EXPECT_EQ(d.grid().Row(), 1);
        QTest::keyClick(&bar, Qt::Key_Up);
        EXPECT_EQ(firstShown(), page - 1);
        EXPECT_EQ(d.grid().Row(), 1);
        // At an edge row the list has the focus, and its own keys page.
        EXPECT_TRUE(d.FinderGrid->hasFocus() || !d.isActiveWindow());
        QTest::keyClick(d.FinderGrid, Qt::Key_PageUp);
        EXPECT_EQ(firstShown(), 0);
        d.cancel();
    });
}

TEST(FinderDialog, AResizeStartsAtTheTypedTextAndTheCloseBoxReturnsIt)
{
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](frmAPFinder& d) {
        QTest::keyClicks(d.txtSearch, QStringLiteral("111"));
        d.resize(d.width() + 60, d.height() + 40);
        QTRY_COMPARE(f.column(0).front(), QStringLiteral("1110"));
        EXPECT_TRUE(d.txtSearch->text().isEmpty());  // the box is prepared afresh
        d.close();
    });
    // Closed by its close box: what the last fill left, the typed start value.
    EXPECT_EQ(f.finder.FinderResult1, QStringLiteral("111"));
    EXPECT_EQ(setting("CheckBox"), QStringLiteral("?"));  // not saved
}

TEST(FinderDialog, SeveralRowsSelectedAreRefusedAndTheDialogCloses)
{
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](frmAPFinder& d) {
        d.grid().clickCell(1, 0);
        d.grid().mouseDownAt(3, 0, 1, controls::shift::Shift, 0, 0);
        QTest::mouseClick(d.twbSelect, Qt::LeftButton);
    });
    ASSERT_EQ(vq::test::messageBoxes().shown.size(), 1u);
    const auto& box = vq::test::messageBoxes().last();
    EXPECT_EQ(box.text, QStringLiteral("Please make only one selection."));
    EXPECT_EQ(box.title, QStringLiteral("Invalid Selection"));
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    EXPECT_TRUE(f.finder.FinderResult1.isEmpty());
    EXPECT_FALSE(f.finder.hasFinderForm());
}

TEST(FinderDialog, ADoubleClickOnACaptionSizesItsColumn)
{
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    show(f, [&](frmAPFinder& d) {
        QString longest;
        for (const QString& t : f.column(1))
            if (t.size() > longest.size()) longest = t;
        QFont font = d.FinderGrid->font();
        font.setBold(false);
        const int expected = frmAPFinder::PixelsToTwipsX(QFontMetrics(font).horizontalAdvance(longest)) + 150;
        QHeaderView* header = d.FinderGrid->horizontalHeader();
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 4, 4));
        EXPECT_NEAR(d.grid().ColWidth(1), expected, 15);
        EXPECT_EQ(d.grid().Row(), 1);  // the caption selects nothing
        d.cancel();
    });
}

// The clerk's keys alone: Enter in the search box searches, Tab reaches the list with Select
// enabled, the arrows move the row and Enter picks it.
TEST(FinderDialog, EnterSearchesFromTheBoxAndPicksTheRowFromTheList)
{
    namespace k = vq::test::keys;
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    QString second;
    show(f, [&](frmAPFinder& d) {
        const auto closeUnpicked = cancelledWhenLeftOpen(d);
        searchByKeys(d, 1, 1, QStringLiteral("smith"));  // the name, "Contains"
        ASSERT_TRUE(d.isVisible());
        const QStringList found = f.column(1);
        ASSERT_GE(found.size(), 2);
        for (const QString& name : found) EXPECT_TRUE(name.contains("Smith")) << name.toStdString();

        ASSERT_TRUE(k::tabTo(d.FinderGrid));
        EXPECT_TRUE(d.twbSelect->isEnabled());
        k::press(Qt::Key_Down);
        EXPECT_EQ(d.grid().Row(), 2);
        second = found.value(1);
        k::press(Qt::Key_Return);
    });
    EXPECT_EQ(f.finder.FinderResult2, second);
    EXPECT_FALSE(f.finder.FinderResult1.isEmpty());
    EXPECT_FALSE(f.finder.hasFinderForm());
}

// By keys alone past the page's last row: the list keeps the focus (its current row shows), Down
// pages on a record, and Enter picks the row that shows, as anywhere on the page.
TEST(FinderDialog, AtThePagesEdgeTheListKeepsTheFocusAndEnterPicksTheRow)
{
    namespace k = vq::test::keys;
    FinderFixture f;
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    QString picked;
    show(f, [&](frmAPFinder& d) {
        const auto closeUnpicked = cancelledWhenLeftOpen(d);
        k::showActive(d);
        const int page = f.finder.fillRows();
        ASSERT_GT(d.grid().Rows(), 12);
        ASSERT_TRUE(k::tabTo(d.FinderGrid));
        for (int row = 1; row < page; ++row) k::press(Qt::Key_Down);
        EXPECT_EQ(d.grid().Row(), page);
        EXPECT_EQ(k::focused(), d.FinderGrid);
        const QString lastOfFirstPage = f.column(0).value(page - 1);
        k::press(Qt::Key_Down);
        EXPECT_EQ(k::focused(), d.FinderGrid);
        EXPECT_EQ(f.column(0).value(page - 2), lastOfFirstPage);  // one record on
        picked = d.grid().TextMatrix(d.grid().Row(), 0);
        EXPECT_NE(picked, lastOfFirstPage);
        k::press(Qt::Key_Return);
    });
    EXPECT_EQ(f.finder.FinderResult1, picked);
    EXPECT_FALSE(f.finder.hasFinderForm());
}

// Texts a clerk pastes into the search box: one holding a NUL finds the names that hold that text,
// NUL and all (alone, it is no "any text"); one longer than SQLite takes as a pattern (30,000
// accented letters, 60,000 bytes) finds no name, which cannot hold it; neither shows an error.
TEST(FinderDialog, PastedTextsWithANulOrOfAnyLengthFindWhatTheySay)
{
    namespace k = vq::test::keys;
    FinderFixture f;
    const QString nul = QStringLiteral("Nul") + QChar(0) + QStringLiteral("Name Ltd");
    {
        auto customers = f.session->openView("AR0024", "AR");
        customers->init();
        customers->put("IDCUST", "1199");
        customers->put("NAMECUST", nul);
        customers->insert();
    }
    f.configure("AR0024", "AR", 0, kCustomerColumns, QString());
    struct Case {
        const char* what;
        int condition;  // 0 starts with, 1 contains
        QString text;
        QStringList names;
    };
    const Case cases[] = {
        {"a NUL", 1, QString(QChar(0)), {nul}},
        {"a NUL between letters", 1, QStringLiteral("l") + QChar(0) + QStringLiteral("Na"), {nul}},
        {"a NUL where there is none", 1, QStringLiteral("Name") + QChar(0), {}},
        {"starting with a NUL", 0, QChar(0) + QStringLiteral("Name"), {}},
        {"a long starts-with", 0, QString(30000, QChar(0xE9)), {}},
        {"a long contains", 1, QString(30000, QChar(0xE9)), {}},
        {"many wildcards", 0, QString(30000, u'%') + QStringLiteral("Mart - San"), {"Bargain Mart - San Diego"}},
    };
    show(f, [&](frmAPFinder& d) {
        const auto closeUnpicked = cancelledWhenLeftOpen(d);
        k::showActive(d);
        d.cboFindDesc->setCurrentIndex(1);  // the name
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            d.cboCondition->setCurrentIndex(c.condition);
            QGuiApplication::clipboard()->setText(c.text);
            k::click(d.txtSearch);
            k::press(Qt::Key_A, Qt::ControlModifier);
            k::press(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(d.txtSearch->text(), c.text);
            k::press(Qt::Key_Return);
            QStringList names = f.column(1);
            names.removeAll(QString());
            EXPECT_EQ(names, c.names);
            EXPECT_TRUE(vq::test::messageBoxes().shown.empty()) << vq::test::messageBoxes().last().text.toStdString();
            vq::test::messageBoxes().clear();
        }
    });
}

}  // namespace
}  // namespace vq::finder::test

// The entry windows on a 1280x1024 screen, as the clerk sees them after signing on: at the
// default size and maximised, for each transaction type, the document grid (the distribution
// lines in a Misc. Receipt) has room for more rows in the larger window, no two shown controls
// overlap, each lies inside the window and every caption fits. Closed and opened again, each
// kind of window comes back where it was left, maximised when it was, and a place no screen shows
// any more is brought onto the screen. The window opens at a size that shows the grid's Discount
// Taken and Net Balance and more than five rows, inside the screen; the largest amounts the ERP
// holds show whole in every amount box and label, at that size and maximised.

#include "endtoend/ClerkFixture.h"
#include "screen/CaptionFit.h"

#include "core/settings/RegistryHelpers.h"
#include "platform/controls/FlexGrid.h"
#include "support/LoginInput.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QScreen>
#include <QTest>

namespace vq::test {

namespace {

struct WindowKind {
    const char* name;
    QString company;
    bool is54;
};
const WindowKind k54{"5.4 window", QStringLiteral("SAMLTD"), true};
const WindowKind kOlder{"older window", QStringLiteral("OLDLTD"), false};

QMainWindow* entryWindow(const WindowKind& k)
{
    return k.is54 ? static_cast<QMainWindow*>(entry54::frmVQ54::current()) : entry::frmVQ::current();
}

controls::FlexGrid& documentGrid(QMainWindow& w) { return *w.findChild<controls::FlexGrid*>(QStringLiteral("msfgVQ")); }

// The whole rows the grid has room for below its caption row.
int rowsRoom(controls::FlexGrid& grid)
{
    return grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize();
}

// The controls of the client area the clerk sees.
QList<QWidget*> shownControls(QMainWindow& w)
{
    QList<QWidget*> out;
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->geometry().isEmpty()) out << c;
    return out;
}

// What a control shows: a caption label only the extent of its text.
QRect drawnPart(const QWidget& c)
{
    const auto* label = qobject_cast<const QLabel*>(&c);
    if (!label || label->frameShape() != QFrame::NoFrame || label->text().isEmpty()) return c.geometry();
    const QRect room = label->contentsRect();
    const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                           QSize(std::min(room.width(), label->fontMetrics().horizontalAdvance(label->text())),
                                                 room.height()),
                                           room);
    return text.translated(label->pos());
}

// "a / b" for each two shown controls whose drawn parts overlap by more than the one pixel of
// two borders that meet; a caption that a box stacked above it covers whole is hidden on purpose
// (the payer box over its caption in the types that move the box left).
QStringList overlaps(QMainWindow& w)
{
    const QList<QWidget*> shown = shownControls(w);
    QStringList out;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = drawnPart(*shown[i]), b = drawnPart(*shown[j]);
            const QRect both = a & b;
            if (both.width() <= 1 || both.height() <= 1) continue;
            if (qobject_cast<QLabel*>(shown[i]) && both == a) continue;  // shown[j] is created later, above
            out << shown[i]->objectName() + QStringLiteral(" / ") + shown[j]->objectName();
        }
    return out;
}

// The shown controls that reach outside the client area, or a client area outside the window.
QStringList outside(QMainWindow& w)
{
    QStringList out;
    const QRect client = w.centralWidget()->rect();
    for (QWidget* c : shownControls(w))
        if (!client.contains(c->geometry())) out << c->objectName();
    if (!w.rect().contains(w.centralWidget()->geometry())) out << QStringLiteral("client area");
    return out;
}

}  // namespace

class WindowSizeTest : public ClerkTest {
protected:
    // The program started on this machine (the company added the first time) and the clerk
    // signed on: the entry window of its kind is shown.
    QMainWindow& signedOn(const WindowKind& k, bool firstStart)
    {
        if (firstStart) freshStart(k.company);
        else startProgram();
        signOn(k.company, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QMainWindow* w = entryWindow(k);
        EXPECT_TRUE(w && w->isVisible());
        settleWindows();
        return *w;
    }
    // The window closed from its title bar, and the program run ended.
    void closeFromTitleBar(QMainWindow& w)
    {
        w.close();
        endRun();
    }
    // A new entry of the type, through the window's New Entry button and Transaction menu.
    static void newEntryOfType(QMainWindow& w, int type)
    {
        QTest::mouseClick(w.findChild<QWidget*>("twbEnNew"), Qt::LeftButton);
        settleWindows();
        const char* actions[] = {"mnuTransReceipt", "mnuTransPrePay", "mnuTransUnCash", "mnuTransMisc"};
        w.findChild<QAction*>(actions[type])->trigger();
        settleWindows();
    }
    void eachTypeUsesTheMaximisedWindow(const WindowKind& kind);
    void opensShowingNetBalanceAndDiscountTaken(const WindowKind& kind);
    void showsTheLargestAmountsWhole(const WindowKind& kind);
    void reopensWhereItWasLeft(const WindowKind& kind);
    static void expectLaidOut(QMainWindow& w, const std::string& what)
    {
        EXPECT_EQ(overlaps(w), QStringList{}) << what;
        EXPECT_EQ(outside(w), QStringList{}) << what;
        const QStringList cut = captionsCutOff(w);
        EXPECT_TRUE(cut.isEmpty()) << what << " cuts off:\n" << cut.join(QLatin1Char('\n')).toStdString();
    }
};

void WindowSizeTest::eachTypeUsesTheMaximisedWindow(const WindowKind& kind)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1280, 1024)) << "the test's screen";
    struct Case {
        int type;
        bool gridShown54, gridShownOlder;
    };
    const Case cases[] = {{kReceipt, true, true}, {kPrepayment, false, true}, {kUnappliedCash, false, false}, {kMisc, true, true}};
    {
        const WindowKind* k = &kind;
        QMainWindow& w = signedOn(*k, true);
        const QSize defaultSize = w.size();
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("type %1").arg(c.type).toStdString());
            w.showNormal();
            settleWindows();
            ASSERT_EQ(w.size(), defaultSize);
            newEntryOfType(w, c.type);
            controls::FlexGrid& grid = documentGrid(w);
            const bool gridShown = k->is54 ? c.gridShown54 : c.gridShownOlder;
            EXPECT_EQ(grid.isVisible(), gridShown);
            expectLaidOut(w, "default size");
            const int rowsAtDefault = rowsRoom(grid);

            w.showMaximized();
            settleWindows();
            ASSERT_TRUE(w.isMaximized());
            EXPECT_GT(w.height(), 900);
            expectLaidOut(w, "maximised");
            if (gridShown) {
                EXPECT_GE(rowsRoom(grid), rowsAtDefault + 10) << rowsAtDefault;
                // The grid runs to the command row and across the window.
                const QWidget* save = w.findChild<QWidget*>("twbSave");
                EXPECT_LE(save->y() - grid.geometry().bottom(), 12);
                EXPECT_GE(grid.width(), w.centralWidget()->width() - 20);
            }
            // A type chosen in the maximised window lays its grid out for that window too.
            newEntryOfType(w, c.type);
            if (gridShown) {
                EXPECT_GE(rowsRoom(grid), rowsAtDefault + 10) << "after a new entry of the type";
            }
            expectLaidOut(w, "new entry, maximised");
            w.showNormal();
            settleWindows();
        }
        closeFromTitleBar(w);
    }
}

void WindowSizeTest::reopensWhereItWasLeft(const WindowKind& kind)
{
    {
        const WindowKind* k = &kind;
        // Moved and made larger, then closed: the next start opens it there, at that size.
        QMainWindow& first = signedOn(*k, true);
        first.setGeometry(70, 90, 1100, 800);
        settleWindows();
        const QRect left = first.geometry();
        closeFromTitleBar(first);
        QMainWindow& second = signedOn(*k, false);
        EXPECT_EQ(second.geometry(), left);
        EXPECT_FALSE(second.isMaximized());
        EXPECT_EQ(overlaps(second), QStringList{});
        EXPECT_EQ(outside(second), QStringList{});

        // Maximised and closed: it opens maximised, and back to normal it has the place above.
        second.showMaximized();
        settleWindows();
        closeFromTitleBar(second);
        QMainWindow& third = signedOn(*k, false);
        EXPECT_TRUE(third.isMaximized());
        third.showNormal();
        settleWindows();
        EXPECT_EQ(third.geometry(), left);
        closeFromTitleBar(third);

        // A place no screen shows any more (a second screen gone), and a size larger than the
        // screen: the window opens whole on the screen.
        const QString section = core::settingsSection(QStringLiteral("Windows\\") + (k->is54 ? "frmVQ54" : "frmVQ"));
        const auto store = [&](const char* name, const QString& text) {
            core::Save_RegValue(core::HKEY_LOCAL_MACHINE, section, QString::fromLatin1(name), text);
        };
        store("Left", "3000");
        store("Top", "-2000");
        store("Width", "1600");
        store("Height", "700");
        store("Maximized", "False");
        QMainWindow& fourth = signedOn(*k, false);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(fourth.frameGeometry()))
            << fourth.frameGeometry().x() << "," << fourth.frameGeometry().y() << " " << fourth.frameGeometry().width() << "x"
            << fourth.frameGeometry().height();
        EXPECT_EQ(fourth.height(), 700);
        closeFromTitleBar(fourth);
    }
}

TEST_F(WindowSizeTest, The54WindowUsesTheMaximisedWindowForEachType) { eachTypeUsesTheMaximisedWindow(k54); }
TEST_F(WindowSizeTest, TheOlderWindowUsesTheMaximisedWindowForEachType) { eachTypeUsesTheMaximisedWindow(kOlder); }
TEST_F(WindowSizeTest, The54WindowReopensWhereItWasLeft) { reopensWhereItWasLeft(k54); }
TEST_F(WindowSizeTest, TheOlderWindowReopensWhereItWasLeft) { reopensWhereItWasLeft(kOlder); }

// A saved receipt in the older window shows its documents in their own columns: every caption
// whole at the default size, wider and maximised.
TEST_F(WindowSizeTest, TheOlderWindowShowsASavedReceiptsCaptionsWholeAtEverySize)
{
    QMainWindow& w = signedOn(kOlder, true);
    QTest::mouseClick(w.findChild<QWidget*>("twbBaMove(0)"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QWidget*>("twbEnMove(0)"), Qt::LeftButton);
    settleWindows();
    controls::FlexGrid& grid = documentGrid(w);
    ASSERT_EQ(grid.grid().TextMatrix(0, 7), "Adjustment Amount") << "a saved receipt's documents";
    const auto expectCaptionsWhole = [&](const char* what) {
        const QStringList cut = captionsCutOff(w);
        EXPECT_TRUE(cut.isEmpty()) << what << " cuts off:\n" << cut.join(QLatin1Char('\n')).toStdString();
    };
    expectCaptionsWhole("default size");
    w.resize(1100, w.height());
    settleWindows();
    expectCaptionsWhole("1100 wide");
    w.showMaximized();
    settleWindows();
    expectCaptionsWhole("maximised");
    closeFromTitleBar(w);
}

// The window opens on the 1280x1024 screen at a size that fits it, whose document grid shows
// Discount Taken and Net Balance whole and more than five rows: for a receipt's open documents
// (in the 5.4 window with Select Mode off and on).
void WindowSizeTest::opensShowingNetBalanceAndDiscountTaken(const WindowKind& kind)
{
    {
        const WindowKind* k = &kind;
        QMainWindow& w = signedOn(*k, true);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(w.frameGeometry()));
        EXPECT_FALSE(w.isMaximized());
        newEntryOfType(w, kReceipt);
        controls::FlexGrid& grid = documentGrid(w);
        const auto expectColumnsShown = [&](const char* layout) {
            SCOPED_TRACE(layout);
            EXPECT_GT(rowsRoom(grid), 5);
            for (const QString& caption : {QStringLiteral("Discount Taken"), QStringLiteral("Net Balance")}) {
                int col = -1;
                for (int c = 0; c < grid.grid().Cols(); ++c)
                    if (grid.grid().TextMatrix(0, c).trimmed() == caption) col = c;
                ASSERT_GE(col, 0) << caption.toStdString();
                const int right = grid.columnViewportPosition(col) + grid.columnWidth(col);
                EXPECT_LE(right, grid.viewport()->width()) << caption.toStdString() << " is cut or off to the right";
            }
            expectLaidOut(w, layout);
        };
        expectColumnsShown("receipt");
        if (k->is54) {
            QTest::mouseClick(w.findChild<QWidget*>("chkMode"), Qt::LeftButton);
            settleWindows();
            expectColumnsShown("receipt, Select Mode");
        }
        closeFromTitleBar(w);
    }
}

// The largest amounts the ERP holds show whole in each amount box and label of each transaction
// type (and the older window's batch total), at the size the window opens at and maximised.
void WindowSizeTest::showsTheLargestAmountsWhole(const WindowKind& kind)
{
    const QStringList amounts{QStringLiteral("100,000,000,109.99"), QStringLiteral("-9,999,999,999,999.99")};
    const QStringList boxes{"kqeAmount"};
    const QStringList labels{"lblUnapplied", "lblDistribution", "lblCustAmt", "lblCustUnapplied", "lblAdvCredit", "lblTotTax"};
    {
        QMainWindow& w = signedOn(kind, true);
        newEntryOfType(w, kMisc);
        // A misc. receipt's line of the largest amount the Amount box takes (14 digits before
        // the point) shows whole in the Amount column, at the first size and maximised (set up:
        // the cell as the window writes it).
        controls::FlexGrid& grid = documentGrid(w);
        int col = -1;
        for (int c = 0; c < grid.grid().Cols(); ++c)
            if (grid.grid().TextMatrix(0, c).trimmed() == QStringLiteral("Amount")) col = c;
        ASSERT_GE(col, 0);
        const QString line = QStringLiteral("99,999,999,999,999.99");
        grid.grid().setTextMatrix(1, col, line);
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
        for (const bool maximised : {false, true}) {
            if (maximised) w.showMaximized();
            else w.showNormal();
            settleWindows();
            EXPECT_EQ(grid.fontMetrics().elidedText(line, Qt::ElideRight, grid.columnWidth(col) - margins), line)
                << (maximised ? "maximised" : "first size");
        }
        for (const int type : {kReceipt, kPrepayment, kUnappliedCash, kMisc}) {
            newEntryOfType(w, type);
            for (const QString& amount : amounts) {
                // Set up: the figures as the window writes them.
                for (const QString& name : boxes) w.findChild<QLineEdit*>(name)->setText(amount);
                for (const QString& name : labels)
                    if (auto* label = w.findChild<QLabel*>(name)) label->setText(amount);
                if (auto* total = w.findChild<QLabel*>("lblBaTotal")) total->setText(QStringLiteral("Total:  ") + amount);
                for (const bool maximised : {false, true}) {
                    const std::string what = "type " + std::to_string(type) + ", " + amount.toStdString() +
                                             (maximised ? ", maximised" : ", first size");
                    if (maximised) w.showMaximized();
                    else w.showNormal();
                    settleWindows();
                    const QStringList cut = captionsCutOff(w);
                    EXPECT_TRUE(cut.isEmpty()) << what << " cuts off:\n" << cut.join(QLatin1Char('\n')).toStdString();
                    EXPECT_EQ(overlaps(w), QStringList{}) << what;
                }
            }
        }
        closeFromTitleBar(w);
    }
}

TEST_F(WindowSizeTest, The54WindowOpensShowingNetBalanceAndDiscountTaken) { opensShowingNetBalanceAndDiscountTaken(k54); }
TEST_F(WindowSizeTest, TheOlderWindowOpensShowingNetBalanceAndDiscountTaken) { opensShowingNetBalanceAndDiscountTaken(kOlder); }
TEST_F(WindowSizeTest, The54WindowShowsTheLargestAmountsWhole) { showsTheLargestAmountsWhole(k54); }
TEST_F(WindowSizeTest, TheOlderWindowShowsTheLargestAmountsWhole) { showsTheLargestAmountsWhole(kOlder); }

}  // namespace vq::test

// The keyboard's ways around the document grid and between entries in both windows: one key out
// of the grid from any cell, the context menu opened by the keyboard, F8 (Previous) on a new
// receipt, where the focus goes after Cancel, and the status line telling why Save is greyed.

#include "entryways/EntryWindows.h"

#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "support/ClerkGridKeys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>

namespace vq::test {

namespace k = keys;

class KeyboardWaysTest : public EntryWindowsTest {
protected:
    // The grid's column captioned `caption`, or -1.
    int column(const QString& caption)
    {
        for (int c = 0; c < grid().grid().Cols(); ++c)
            if (grid().grid().TextMatrix(0, c).trimmed() == caption) return c;
        return -1;
    }
    // The focus is on a shown control of the window that is neither the grid nor its editor.
    void expectOutOfTheGrid(const QString& expected)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->objectName(), expected);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(w().docs().kqeFloat->isVisible()) << "the editor is put away";
    }
    // The focus is in the grid or its editor.
    bool inTheGrid()
    {
        const QWidget* f = QApplication::focusWidget();
        return f && (f == &grid() || f == w().docs().kqeFloat);
    }
    // A new entry of the type chosen by its Transaction menu shortcut.
    void startEntryOfType(Qt::Key shortcut)
    {
        startNewEntry();
        k::click(w().entryRow().txtEntDesc);
        k::press(shortcut, Qt::ControlModifier);
    }
};

// Ctrl+Tab leaves the grid for the control after it, Ctrl+Shift+Tab for the one before it, in one
// key from any cell: from the editor over a Misc. Receipt line's Amount (what was typed is kept),
// and from a Receipt's documents.
TEST_F(KeyboardWaysTest, CtrlTabLeavesTheGridInOneKey)
{
    for (const WindowKind* kind : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(kind->name);
        open(*kind);
        // A distribution line's Amount cell, typed into.
        startEntryOfType(Qt::Key_M);
        typeCustomer(kind->customer);
        typeAmount(QStringLiteral("5000"));
        const int amount = column(QStringLiteral("Amount"));
        ASSERT_GE(amount, 0);
        clickCell(1, amount);
        ASSERT_EQ(k::focusedName(), "kqeFloat");
        k::type(QStringLiteral("100"));
        k::press(Qt::Key_Tab, Qt::ControlModifier);
        expectOutOfTheGrid(QStringLiteral("twbCancel"));  // Save waits for the rest of the amount
        EXPECT_EQ(grid().grid().TextMatrix(1, amount), "100.00");
        k::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(inTheGrid()) << k::focusedName().toStdString();
        k::press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        expectOutOfTheGrid(kind->is54 ? QStringLiteral("twbAcctTax") : QStringLiteral("txtReceiptNum"));
        EXPECT_EQ(grid().grid().TextMatrix(1, amount), "100.00");

        // A receipt's documents.
        close();
        open(*kind);
        keyHeader();
        ASSERT_GT(applyDocuments(), 0);
        ASSERT_TRUE(k::tabTo(&grid(), 12));
        k::press(Qt::Key_Tab, Qt::ControlModifier);
        expectOutOfTheGrid(QStringLiteral("twbSave"));
        k::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(inTheGrid()) << k::focusedName().toStdString();
        k::press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        expectOutOfTheGrid(QStringLiteral("twbGo"));
        close();
    }
}

// The Menu key and Shift+F10 in the grid open the context menu at the grid, as the right mouse
// button does; its Invoice Search is reached and run by the keyboard; Escape closes it.
TEST_F(KeyboardWaysTest, TheMenuKeyAndShiftF10OpenTheContextMenuInTheGrid)
{
    for (const WindowKind* kind : {&window54(), &windowOlder()}) {
        SCOPED_TRACE(kind->name);
        open(*kind);
        keyHeader();
        ASSERT_GT(applyDocuments(), 0);
        QMenu& menu = *w().menus().mnuPopup;
        QAction& search = *w().menus().mnuPopupSearch;
        ASSERT_TRUE(search.isEnabled());
        QSignalSpy searched(&search, &QAction::triggered);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            SCOPED_TRACE(key == Qt::Key_Menu ? "Menu key" : "Shift+F10");
            ASSERT_TRUE(k::tabTo(&grid(), 12));
            k::press(key, modifiers);
            ASSERT_TRUE(menu.isVisible());
            EXPECT_TRUE(grid().rect().adjusted(-4, -4, 4, 4).contains(grid().mapFromGlobal(menu.pos())))
                << "the menu opens at the grid";
            QTest::keyClick(&menu, Qt::Key_Escape);
            k::settle();
            EXPECT_FALSE(menu.isVisible());
            EXPECT_EQ(k::focused(), &grid());
        }
        // Opened again, Invoice Search is two items up from the bottom (Help).
        k::press(Qt::Key_Menu);
        ASSERT_TRUE(menu.isVisible());
        QTest::keyClick(&menu, Qt::Key_Up);
        QTest::keyClick(&menu, Qt::Key_Up);
        EXPECT_EQ(menu.activeAction(), &search);
        QTest::keyClick(&menu, Qt::Key_Return);
        k::settle();
        EXPECT_EQ(searched.count(), 1);
        EXPECT_FALSE(menu.isVisible());
        takeBoxTitles();
        close();
    }
}

// F8 (Entry > Previous) on a new receipt leaves it (asked first when keyed) for the entry before
// it, the last saved entry; never two entries back.
TEST_F(KeyboardWaysTest, F8OnANewReceiptGoesToTheLastSavedEntry)
{
    for (const WindowKind* kind : {&window54(), &windowOlder()}) {
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(kind->name) + (keyed ? ", keyed" : ", untouched"));
            open(*kind);
            k::click(w().entryRow().txtEntDesc);
            k::press(Qt::Key_F9, Qt::ShiftModifier);
            const QString last = w().entry().entryNumber;
            ASSERT_FALSE(w().currentEntryIsNew());
            ASSERT_GT(last.toInt(), 1) << "a batch with saved entries";
            startNewEntry();
            if (keyed) {
                typeCustomer(kind->customer);
                messageBoxes().answerNext(ui::Answer::Yes);
            }
            k::press(Qt::Key_F8);
            EXPECT_FALSE(w().currentEntryIsNew());
            EXPECT_EQ(w().entry().entryNumber, last);
            EXPECT_EQ(w().entryRow().txtEntry->text().trimmed(), last);
            EXPECT_EQ(takeBoxTitles().size(), keyed ? 1 : 0);
            close();
        }
    }
}

// Cancel -> Yes on a new receipt, by the button or by Ctrl+C from the grid: the focus is on New
// Entry, shown, ready to key the receipt anew.
TEST_F(KeyboardWaysTest, AfterCancelTheFocusIsOnNewEntry)
{
    for (const WindowKind* kind : {&window54(), &windowOlder()}) {
        for (const bool fromGrid : {false, true}) {
            SCOPED_TRACE(std::string(kind->name) + (fromGrid ? ", Ctrl+C in the grid" : ", Cancel clicked"));
            open(*kind);
            keyHeader();
            ASSERT_GT(applyDocuments(), 0);
            messageBoxes().answerNext(ui::Answer::Yes);
            if (fromGrid) {
                ASSERT_TRUE(k::tabTo(&grid(), 12));
                k::press(Qt::Key_C, Qt::ControlModifier);
            } else {
                k::click(w().commands().twbCancel);
            }
            EXPECT_FALSE(w().currentEntryIsNew());
            QWidget* f = k::focused();
            ASSERT_TRUE(f);
            EXPECT_EQ(f->objectName(), "twbEnNew");
            EXPECT_TRUE(f->isVisible());
            close();
        }
    }
}

// While Save is greyed on a keyed entry the status line says what the entry still needs; once it
// can be saved the line is clear.
TEST_F(KeyboardWaysTest, TheStatusLineSaysWhySaveIsGreyed)
{
    struct Case {
        const char* what;
        Qt::Key typeShortcut;
        const char* says;  // "" when Save is on
    };
    const Case cases[] = {
        {"receipt keyed without Go", Qt::Key_R, "not applied to any document"},
        {"prepayment without Apply To", Qt::Key_P, "Choose the document the prepayment applies to"},
        {"misc. receipt not distributed", Qt::Key_M, "is still undistributed"},
        {"unapplied cash", Qt::Key_U, ""},
    };
    for (const WindowKind* kind : {&window54(), &windowOlder()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind->name) + ", " + c.what);
            open(*kind);
            startEntryOfType(c.typeShortcut);
            typeCustomer(kind->customer);
            typeAmount(kind->amount);
            const QString line = w().statusBar()->currentMessage();
            EXPECT_EQ(w().commands().twbSave->isEnabled(), *c.says == 0);
            if (*c.says) EXPECT_TRUE(line.contains(QString::fromLatin1(c.says))) << line.toStdString();
            else EXPECT_EQ(line, QString());
            EXPECT_FALSE(line.contains(QLatin1Char('\n')));
            close();
        }
    }
}

}  // namespace vq::test

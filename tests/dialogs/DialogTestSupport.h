#pragma once
// Fixture of the dialog tests: the demo company signed on, the core's globals as at program
// start, the lookup library registered, and a small entry window that the dialogs are opened
// from.

#include "core/Globals.h"
#include "dialogs/DialogHost.h"
#include "receipts/ReceiptEntry.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/KeyEvents.h"
#include "platform/controls/TwipsGeometry.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Twips.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace vq::test {

// The entry window as the dialogs see it: real controls on a window that is never shown.
class FakeEntryWindow final : public dialogs::DialogHost {
public:
    FakeEntryWindow()
    {
        window_.resize(800, 600);
        details_ = new controls::ArrowButton(QStringLiteral("Details"), &window_);
        controls::setTwipsGeometry(*details_, 6000, 1200, 975, 315);
    }
    QWidget& window() override { return window_; }
    controls::ArrowButton& twbDetails() override { return *details_; }
    core::CustomerRecord& customer() override { return entry_.customer; }
    receipts::ReceiptEntry& entry() override { return entry_; }
    void setMousePointer(int pointer) override { pointers.push_back(pointer); }

    std::vector<int> pointers;  // every pointer the dialogs set

private:
    QWidget window_;
    controls::ArrowButton* details_;
    receipts::ReceiptEntry entry_;
};

// The figures of the tax grid's amount columns that do not show whole in their cells ("row,col:
// text" each).
inline QStringList cutAmounts(controls::FlexGrid& grid, std::initializer_list<int> columns)
{
    QStringList cut;
    const controls::FlexGridModel& g = grid.grid();
    for (int row = 1; row < g.Rows(); ++row)
        for (int col : columns)
            if (grid.widthToShow(g.TextMatrix(row, col), false) > twips::toPixelsX(g.ColWidth(col)))
                cut << QStringLiteral("%1,%2: %3").arg(row).arg(col).arg(g.TextMatrix(row, col));
    return cut;
}

// The tax authority's maximum taken away (MAXTAX 0), as a company may have it.
inline void removeMaximum(const QString& authority)
{
    auto authorities = core::vqSession->openView(QStringLiteral("TX0002"), QStringLiteral("TX"));
    authorities->put(QStringLiteral("AUTHORITY"), authority);
    ASSERT_TRUE(authorities->read());
    authorities->put(QStringLiteral("MAXTAX"), Decimal());
    authorities->update();
}

// The entry's distribution lines adding up to `total`: one line of that amount (the base the
// document taxes compute on).
inline void keyLinesOf(receipts::ReceiptEntry& e, const Decimal& total)
{
    e.lines.assign(2, core::MiscLineRecord{});
    e.lines[1].LineNumber = 1;
    e.lines[1].Amount = total;
    e.lineCount = 1;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        site.emplace(xapi::demo::DemoSite::create());
        core::vqSession = site->open(QStringLiteral("SAMLTD"));
        installServerLibraries();
    }
    void TearDown() override { core::resetGlobals(); }

    const std::vector<ui::MessageBoxRequest>& boxes() { return messageBoxes().shown; }
    // The titles of the boxes shown since the last call, then forgets them.
    QStringList takeBoxTitles()
    {
        QStringList titles;
        for (const auto& b : boxes()) titles << b.title;
        messageBoxes().clear();
        return titles;
    }

    // The next finder of the lookup library picks data row `row` (1-based).
    static void pickInNextFinder(int row)
    {
        ui::queueModalScript([row](QWidget& dialog) {
            auto* grid = dialog.findChild<controls::FlexGrid*>(QStringLiteral("FinderGrid"));
            ASSERT_TRUE(grid);
            const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        });
    }

    // Shows a dialog (not modally) as the active window, for tests that type and tab.
    static void showActive(QWidget& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // The entry the dialogs work on.
    receipts::ReceiptEntry& keyed() { return entry.entry(); }

    std::optional<xapi::demo::DemoSite> site;
    FakeEntryWindow entry;
};

// The texts of one grid row.
inline QStringList rowTexts(const controls::FlexGrid& grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid.grid().Cols(); ++c) texts << grid.grid().TextMatrix(row, c);
    return texts;
}

}  // namespace vq::test

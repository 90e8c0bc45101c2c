// The distribution lines of a Misc. Receipt: copied between the grid and the list the
// Account/Tax dialog edits, each line's amount checked against the receipt amount, and Receipt
// Undistributed with the Save commands that depend on it.

#include "core/Globals.h"
#include "core/errors/ErrorBoxes.h"
#include "entry54/frmVQ54.h"
#include "entry54/lower/LowerSupport.h"
#include "entryparts/DistributionLines.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"

#include <QLabel>

namespace vq::entry54 {

using namespace lower;

namespace {

// A cell read as a number the way the runtime converts text: grouping allowed, anything else
// (an empty cell included) is a type mismatch.
Decimal cellNumber(const QString& text)
{
    QString plain = vb::Trim(text);
    plain.remove(QLatin1Char(','));
    const auto number = Decimal::parse(plain);
    if (!number) throw VbError::standard(err::TypeMismatch);
    return *number;
}

}  // namespace

void DocumentArea::Get_MiscReceiptGrid()
{
    const controls::FlexGridModel& grid = msfgVQ->grid();
    try {
        entry().lines.assign(1, core::MiscLineRecord{});
        const int lines = entry().lineCount;
        for (int i = 1; i <= lines; ++i) {
            entry().lines.resize(std::size_t(i) + 1);
            core::MiscLineRecord& line = entry().lines[std::size_t(i)];
            line.LineNumber = vb::CLng(grid.TextMatrix(i, linecol::LineNumber));
            line.DistCode = vb::Trim(grid.TextMatrix(i, linecol::DistCode));
            line.Description = vb::Trim(grid.TextMatrix(i, linecol::Description));
            line.Account = grid.TextMatrix(i, linecol::Account);
            line.AccountDesc = vb::Trim(grid.TextMatrix(i, linecol::AccountDesc));
            line.Amount = cellNumber(grid.TextMatrix(i, linecol::Amount));
            line.Reference = vb::Trim(grid.TextMatrix(i, linecol::Reference));
        }
    } catch (const VbError& e) {
        core::ErrorMessenger(e, QStringLiteral("frmVQ54.Get_MiscReceiptGrid"));
    }
}

void DocumentArea::Show_MiscReceiptGrid()
{
    controls::FlexGridModel& grid = msfgVQ->grid();
    const int last = int(entry().lines.size()) - 1;
    if (grid.Rows() < last + 2) grid.setRows(last + 2);
    for (int i = 1; i <= last; ++i) {
        const core::MiscLineRecord& line = entry().lines[std::size_t(i)];
        if (line.LineNumber == 0) continue;
        grid.setTextMatrix(i, linecol::LineNumber, QString::number(line.LineNumber));
        grid.setTextMatrix(i, linecol::DistCode, line.DistCode);
        grid.setTextMatrix(i, linecol::Description, vb::Trim(line.Description));
        grid.setTextMatrix(i, linecol::Account, line.Account);
        grid.setTextMatrix(i, linecol::AccountDesc, vb::Trim(line.AccountDesc));
        grid.setTextMatrix(i, linecol::Amount, money(line.Amount));
        grid.setTextMatrix(i, linecol::Reference, vb::Trim(line.Reference));
    }
}

void DocumentArea::Update_Undistributed()
{
    // The receipt can be saved once its lines and tax make up exactly its amount (the entry's
    // state decides it with the window's other commands).
    w_.entryRecord();
    w_.lblDistribution->setText(money(w_.ctl().undistributed()));
    w_.showCommands();
}

bool DocumentArea::Check_DistributionTotal(QString& amount)
{
    return entryparts::linesWithinReceipt(entry(), msfgVQ->grid().Row(), amount);
}

}  // namespace vq::entry54

// The document grid, written once for both windows: Go (the search, its listing, Auto Apply), the
// double-click that applies a Receipt's document or takes it back, the rows drawn from the
// controller's list of documents and the entry's applications, a saved receipt's documents, a
// Misc. Receipt's lines, and the documents a prepayment can be applied to. The windows differ in
// the layouts and in what the search asks for.

#include "entryparts/EntryWindow.h"

#include "core/utilities/TextUtilities.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/EditBox.h"
#include "platform/controls/FlexGrid.h"
#include "platform/runtime/VbConvert.h"
#include "receipts/General.h"
#include "receipts/GridRows.h"
#include <QScopedValueRollback>
#include <algorithm>
#include <map>
#include <utility>

namespace vq::entryparts {

namespace {

QString money(const Decimal& amount) { return core::Format_Decimals(amount, 2); }

}  // namespace

void EntryWindow::twbGo_Click()
{
    const DocumentLayout layout = receiptLayout();
    if (layout != DocumentLayout::OpenDocuments && layout != DocumentLayout::ListedDocuments) return;
    // What the receipt applies goes with the listing it was applied from: asked first.
    if (!ctl().mayReplaceDocuments()) return;
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    Set_GridLook(true);
    {
        const QScopedValueRollback<bool> busy(m_bolBusy, true);
        ctl().clearDocuments();
        const bool window54 = layout == DocumentLayout::ListedDocuments;
        const bool autoApply = autoApplies();
        receipts::RowValues values(21);
        // The rows are written as they are read, and drawn once the listing ends.
        receipts::GridListing listing(grid, Receipt, receipts::DocumentListLayout, window54);
        receipts::Get_Invoices(entry(), documentSearch(),
                               {[&] { listing.start(); },
                                [&](const receipts::SearchFields& fields, const receipts::ListedDocument& document) {
            if (window54) receipts::listedDocumentRow(fields, document, values);
            else receipts::openDocumentRow(fields, document, values);
            listing.row(document.Row, values);
            if (ctl().listDocument(document, autoApply)) showDocumentRow(document.Row);
        }});
        listing.finish();
        grid.setRow(0);
        grid.setLeftCol(0);
    }
    showFigures();
    showCommands();
    if (isVisible()) docs().twbGo->setFocus();
}

void EntryWindow::msfgVQ_DblClick()
{
    if (m_bolBusy || !currentEntryIsNew() || !docs().msfgVQ->isEnabled()) return;
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    const int row = grid.Row();
    if (row < 1) return;
    if (transType() == Prepayment) {
        prepaymentRowChosen(row);
        return;
    }
    const FigureColumns columns = figureColumns(receiptLayout());
    // A Receipt's document is applied by its Apply cell only.
    if (transType() != Receipt || columns.apply < 0 || grid.Col() != columns.apply) return;
    Hide_FloatEdit();
    if (ctl().toggleApplication(row)) {
        showDocumentRow(row);
        if (entry().applicationAt(row)) {
            grid.setCol(columns.apply);
            grid.setHighLight(1);
            grid.setFocusRect(0);
        }
        showFigures();
    }
    showCommands();
}

void EntryWindow::showDocumentRow(int row)
{
    const receipts::ListedDocument* document = ctl().documents().at(row);
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    const FigureColumns c = figureColumns(receiptLayout());
    if (c.applied < 0 || row < 1 || row >= grid.Rows()) return;
    // A row that holds no document shows nothing: a number or an amount typed into it was not
    // taken.
    if (!document) {
        for (int col = 0; col < grid.Cols(); ++col) grid.setTextMatrix(row, col, QString());
        return;
    }
    const core::ApplyAmountRecord* applied = entry().applicationAt(row);
    const Decimal payment = applied ? applied->Payment : Decimal();
    const Decimal discount = applied ? applied->Discount : Decimal();
    if (c.apply >= 0) grid.setTextMatrix(row, c.apply, applied ? QStringLiteral("Yes") : document->ApplyText);
    if (c.pendingBalance >= 0) grid.setTextMatrix(row, c.pendingBalance, money(document->PendingBalance));
    grid.setTextMatrix(row, c.applied, money(payment));
    grid.setTextMatrix(row, c.discountTaken, money(discount));
    // What the document still offers to take, and what it owes after this receipt.
    grid.setTextMatrix(row, c.discountAvailable,
                       money(receipts::discountOfferedOn(*document, entry().receiptDate()) - discount));
    grid.setTextMatrix(row, c.netBalance, money(document->PendingBalance - payment - discount));
}

void EntryWindow::rereadAppliedDocuments()
{
    if (transType() != Receipt || ctl().documents().empty()) return;
    const DocumentLayout layout = receiptLayout();
    if (layout != DocumentLayout::OpenDocuments && layout != DocumentLayout::ListedDocuments) return;
    // The applied rows, and the rows of the credits the entry claims, by their document and
    // scheduled payment.
    const auto claimed = [&](const receipts::ListedDocument& document) {
        return std::any_of(entry().advanceCredits.begin(), entry().advanceCredits.end(),
                           [&](const core::AdvanceCreditRecord& claim) {
                               return claim.DocNumber.trimmed() == document.DocumentNumber.trimmed();
                           });
    };
    std::map<std::pair<QString, std::int64_t>, int> applied;
    for (const receipts::ListedDocument& document : ctl().documents())
        if (entry().applicationAt(document.Row) || claimed(document))
            applied.emplace(std::pair{document.DocumentNumber.trimmed(), document.PaymentNumber.value_or(0)}, document.Row);
    if (applied.empty()) return;
    std::vector<int> changed;
    const QScopedValueRollback<bool> busy(m_bolBusy, true);
    receipts::Get_Invoices(entry(), documentSearch(),
                           {[] {}, [&](const receipts::SearchFields&, const receipts::ListedDocument& now) {
        const auto at = applied.find({now.DocumentNumber.trimmed(), now.PaymentNumber.value_or(0)});
        if (at == applied.end()) return;
        receipts::ListedDocument moved = now;
        moved.Row = at->second;
        ctl().takeDocumentFigures(moved);
        changed.push_back(at->second);
    }});
    for (int row : changed) showDocumentRow(row);
    showFigures();
}

void EntryWindow::showAppliedDocuments()
{
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    const QScopedValueRollback<bool> busy(m_bolBusy, true);
    receipts::RowValues values(12);
    const DocumentLayout layout = receiptLayout();
    // The rows are written where the clerk keys them: the current cell (and the editor over it)
    // stays where it is.
    const int currentRow = grid.Row(), currentCol = grid.Col();
    struct KeepCurrentCell {
        controls::FlexGridModel& grid;
        int row, col;
        bool keep;
        ~KeepCurrentCell()
        {
            if (!keep || row < 0 || col < 0) return;
            grid.setRow(std::min(row, grid.Rows() - 1));
            grid.setCol(std::min(col, grid.Cols() - 1));
        }
    } keepCurrentCell{grid, currentRow, currentCol, layout != DocumentLayout::AppliedDocuments};
    controls::FlexGridModel::Fill fill(grid);
    if (layout == DocumentLayout::AppliedDocuments) receipts::layOutAppliedDocuments(grid);
    // The keyed layout holds its documents, and below them, while the entry is keyed, an empty
    // row for the next one (one empty row without any).
    else {
        grid.setRows(std::max(2, ctl().documents().size() + (currentEntryIsNew() ? 2 : 1)));
        for (int row = 1; row < grid.Rows(); ++row)
            if (!ctl().documents().at(row)) showDocumentRow(row);
    }
    for (const receipts::ListedDocument& document : ctl().documents()) {
        const core::ApplyAmountRecord* applied = entry().applicationAt(document.Row);
        if (layout == DocumentLayout::AppliedDocuments) {
            if (!applied) continue;
            receipts::appliedDocumentRow(document, *applied, values);
            receipts::Fill_GridRow54(grid, Receipt, values, document.Row, receipts::AppliedDocumentsColumns,
                                     receipts::AppliedDocumentsLayout, false);
        } else {
            receipts::keyedDocumentRow(document, applied, entry().receiptDate(), values);
            receipts::Fill_GridRow54(grid, Receipt, values, document.Row, std::int16_t(std::min(grid.Cols(), 11)),
                                     receipts::DocumentListLayout, true);
        }
    }
}

void EntryWindow::showLines()
{
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    const receipts::ReceiptEntry& e = entry();
    if (e.lineCount <= 0) return;
    const QScopedValueRollback<bool> busy(m_bolBusy, true);
    const bool lineNumbers = linesLayout() == DocumentLayout::Lines;
    receipts::GridRowValues rows;
    receipts::RowValues values(8);
    for (int n = 1; n <= e.lineCount && n < static_cast<int>(e.lines.size()); ++n) {
        receipts::distributionLineRow(e.lines[std::size_t(n)], lineNumbers, values);
        rows.push_back(values);
    }
    if (grid.Rows() < static_cast<int>(rows.size()) + 2) grid.setRows(static_cast<int>(rows.size()) + 2);
    receipts::Fill_GridRows(grid, MiscReceipt, rows,
                            lineNumbers ? receipts::MiscReceiptColumns54 : receipts::MiscReceiptColumns,
                            receipts::DocumentListLayout);
}

void EntryWindow::showLine(int line)
{
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    const receipts::ReceiptEntry& e = entry();
    if (line < 1 || line > e.lineCount || line >= static_cast<int>(e.lines.size()) || line >= grid.Rows()) return;
    const bool lineNumbers = linesLayout() == DocumentLayout::Lines;
    receipts::RowValues values(8);
    receipts::distributionLineRow(e.lines[std::size_t(line)], lineNumbers, values);
    receipts::writeGridCells(grid, MiscReceipt, values, line,
                             lineNumbers ? receipts::MiscReceiptColumns54 : receipts::MiscReceiptColumns,
                             receipts::DocumentListLayout, false);
}

void EntryWindow::listPrePayDocuments()
{
    controls::FlexGridModel& grid = docs().msfgVQ->grid();
    ctl().clearDocuments();
    const auto rows = receipts::Get_PrePayInfo(entry());
    if (!rows) return;
    const QScopedValueRollback<bool> busy(m_bolBusy, true);
    receipts::listGridRows(grid, transType(), *rows, receipts::DocumentListLayout);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        receipts::ListedDocument document;
        document.Row = static_cast<std::int32_t>(i) + 1;
        document.DocumentNumber = vb::Trim((*rows)[i].size() > 1 ? (*rows)[i][1].toString() : QString());
        ctl().listDocument(document, false);
    }
}

}  // namespace vq::entryparts

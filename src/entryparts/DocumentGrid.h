#pragma once
// What both receipt-entry windows do alike with their document grid: its column layouts (each
// window picks the ones of its version), emptying the grid for a new layout, and the look of the
// data cells by transaction type (editable or grey), in which each window has its own touches.

#include "core/utilities/WindowUtilities.h"

#include <cstdint>

namespace vq::controls {
class FlexGridModel;
}

namespace vq::entryparts {

// The grid's column layouts. Each column is at least as wide as its caption at the window's
// font.
enum class DocumentLayout {
    // Receipt, older versions: the customer's open documents, applied by a double click.
    OpenDocuments,
    // Receipt, 5.4: the documents a search lists (Select Mode).
    ListedDocuments,
    // Receipt, 5.4: documents keyed one by one (Select Mode off) and a saved receipt's documents.
    KeyedDocuments,
    // Receipt, older versions: a saved receipt's documents (receipts::layOutAppliedDocuments).
    AppliedDocuments,
    // Prepayment, both windows: the customer's documents to apply it to.
    Prepayment,
    // Misc. Receipt, older versions: code, account, amount, reference, description.
    ShortLines,
    // Misc. Receipt, 5.4: line number, code and account with their descriptions, amount,
    // reference.
    Lines,
};
const core::GridColumns& documentColumns(DocumentLayout layout);

// The columns of a Receipt layout that show what the receipt applies to a document: its Apply
// cell (-1: none), the payment, the discount taken, the discount left to take and the net
// balance.
struct FigureColumns {
    int apply = -1;
    int pendingBalance = -1;
    int applied = -1;
    int discountTaken = -1;
    int discountAvailable = -1;
    int netBalance = -1;
};
FigureColumns figureColumns(DocumentLayout layout);

// Empties the grid to ten rows (the caption row and nine empty ones).
void emptyGrid(controls::FlexGridModel& grid);

// What a window's grid look sets besides the text colour and the highlight.
struct DataCellLook {
    bool captionColour = false;  // the caption row: window text when editable, grey when not
    bool selectionMode = false;  // by row when editable, free when not
    bool focusRect = false;      // a focus rectangle when editable, none when not
    bool endOnOneCell = false;   // afterwards the selection is the current cell again
};

// Gives the grid's data cells the look of transaction type `transType` (0 Receipt, 1
// Prepayment, 3 Misc. Receipt): a Prepayment's are editable; a Receipt's and a Misc.
// Receipt's only while a new entry is being keyed (`keying`), grey otherwise; an editable Misc.
// Receipt grid only gets its text colours. Editable: button-text colour,
// highlight always; grey: grey text, no highlight. The grid's current cell moves to row 1,
// column 0; a grid without data rows is left alone.
void formatDataCells(controls::FlexGridModel& grid, std::int32_t transType, bool keying, const DataCellLook& look);

}  // namespace vq::entryparts

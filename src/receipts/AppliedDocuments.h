#pragma once
// The documents a receipt applies, as the entry window's grid shows them (the entry record's copy
// of it): grid row r was listed by the apply-document process under the key -r. Posting runs the
// process afresh, and a search with a document-type filter, another order or a starting
// document, or a document keyed by its number, lists the rows under other keys; so each applied
// row is checked against the document number and payment number the grid shows for it.

#include "receipts/EntryRecord.h"
#include "platform/xapi/View.h"

namespace vq::receipts {

// Reads the apply-document record of grid row `row` of `grid`, the process's key fields being
// put already: the record under the key -row when it is the document the row shows, else the
// record of that document (the first with its number and payment number). A grid without a
// "Document Number" column, or a row without a number, takes the record under -row. A document
// that the process no longer lists raises error 5 with a description that names it.
void readAppliedDocument(xapi::View& process, const GridTexts& grid, int row);

// Puts the discount the clerk took on grid row `row` (its "Discount Taken" cell) into the process
// record just read, so that the application takes it; nothing when the grid has no such column
// or the cell holds no amount other than zero.
void putTakenDiscount(xapi::View& process, const GridTexts& grid, int row);

}  // namespace vq::receipts

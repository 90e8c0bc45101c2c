#pragma once
// Checks of a finder engine's paging over a result: every page is a run of the result in key
// order, and walking the whole result by pages or by lines shows every record, none lost and
// none repeated, also where column 0 shows the same text on every row.

#include "finder/support/EngineFixture.h"

#include <functional>

namespace vq::finder::test {

// One result to page through: `records` deposits of one bank, in pages of `pageRows` rows.
struct Shape {
    const char* name;
    int records;
    int pageRows;
};

// A test name from a shape's name.
std::string shapeName(const Shape& shape);

// Where a page lies in the result: the index of its first row, or -1 when the page is not one
// run of the result in key order.
int windowStart(const RowKeys& all, const RowKeys& page);

// Walks the result with `move` until `done`, checking that every page is a run of the result of
// the page's size, that consecutive runs leave no gap and move on by one record (`byLine`) or
// at most a page, in `direction` (1 or -1), and that together they show every record.
void walk(EngineFixture& f, const RowKeys& all, const std::function<void()>& move, const std::function<bool()>& done,
          int direction, bool byLine, const char* what);

// Pages through the deposits of a bank of `shape.records` deposits (column 0 shows the bank on
// every row, the key is bank and serial, the numbers shown run against it) with every paging
// operation. `fullPageEndKnown`: a first page that holds the whole result is known to be at the
// bottom even when it is full.
void checkDepositPaging(EngineFixture& f, const Shape& shape, bool fullPageEndKnown);

}  // namespace vq::finder::test

#pragma once
// Error numbers raised by the report engine, the in-memory table and the printers. Callers test
// them by value: a missing report file, an engine that cannot be created, a missing object and a
// cancelled print job each have the number the printing code branches on; the others carry a
// description that says what went wrong and are shown as they are.

#include "platform/runtime/VbError.h"

namespace vq::report::err {

// Report engine.
constexpr long ReportNotFound = 20507;     // the report file does not exist
constexpr long JobCancelled = 20545;       // the user cancelled the print job
constexpr long InvalidReport = 20520;      // the report file is not a valid report template
constexpr long DataSourceMismatch = 20553; // the bound table lacks a column the report uses
constexpr long NoDataSource = 20554;       // output of a report whose table was never bound
constexpr long PrinterNotInstalled = 20530;
constexpr long PrintServiceNotRunning = 20531;  // nothing listens where the print service should be
constexpr long PrintServiceNotAnswering = 20533; // the print service took the call but gave no answer
constexpr long JobNotAccepted = 20532;          // the print service refused the job
constexpr long OutputFailed = 20540;       // the printer or the PDF file could not be written
constexpr long CannotCreateEngine = vq::err::CannotCreateObject;  // 429
constexpr long ObjectMissing = vq::err::ObjectNotSet;             // 91

// In-memory table.
constexpr long WrongArguments = 3001;       // unknown column type, bad size
constexpr long NoCurrentRecord = 3021;      // a value set or read with no current row
constexpr long NotAllowedNow = 3219;        // a column appended to an open table
constexpr long ItemNotFound = 3265;         // no column of that name or position
constexpr long DuplicateColumn = 3367;
constexpr long TableClosed = 3704;          // the table is not open
constexpr long TableOpen = 3705;            // opening a table that is open
constexpr long ValueTooLong = -2147217887;  // a text longer than its column, a bad conversion

}  // namespace vq::report::err

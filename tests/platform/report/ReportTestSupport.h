#pragma once
// Helpers of the report tests: templates written on the fly, text of PDF files.

#include "platform/report/Report.h"

#include <QString>
#include <memory>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vq::report::test {

// Writes `body` (the inside of <report>, after the table) into a template file in the test's
// machine folder, with the given table columns ("Name:text", "Amount:money") and page
// attributes, and returns its path.
QString writeTemplate(const QString& fileName, const QString& reportAttributes, const QStringList& columns,
                      const QString& body);
// The text of a PDF file as pdftotext gives it (layout kept).
QString pdfText(const QString& path);
// Where the receipt templates of the build are.
QString templatesFolder();

}  // namespace vq::report::test

namespace vq::report::test {
// Binds `table` to the report's first table and to the first table of every subreport placed
// in its sections, the way the printing code does; returns the number of bindings.
int bindEverywhere(Report& report, const Recordset& table);
}  // namespace vq::report::test

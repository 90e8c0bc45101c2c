/*
 * Builds report templates from a column list and band text in the test machine's folder, reads a
 * PDF's text through the pdftotext tool, finds the build's Reports folder, and binds one recordset
 * to a report and to each subreport in its sections. A static initialiser registers a
 * fresh-machine hook that clears any printer provider, so a fake printer list from one test does
 * not leak into the next. The helpers share no state, but writeTemplate and its callers need the
 * test environment's machine home to exist.
 */
#include "ReportTestSupport.h"

#include "platform/runtime/MachineFolder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace vq::report::test {

namespace {
// Every test starts with the machine's own printers and its default as the current printer,
// whatever fake list an earlier test installed.
const bool printersReset = (vq::test::addFreshMachineHook([] { setPrinterProvider(nullptr); }), true);
}  // namespace

// Each column spec is split on ':' into name, type and an optional flag, so "Tax Amount
// 1:money:optional" becomes name="Tax Amount 1" type="money" optional="true", and "Invoice Number"
// alone gets type "text".
QString writeTemplate(const QString& fileName, const QString& reportAttributes, const QStringList& columns,
                      const QString& body)
{
    QString xml = QStringLiteral("<report %1>\n<table name=\"Data\">\n").arg(reportAttributes);
    for (const QString& c : columns) {
        const QStringList parts = c.split(u':');
        xml += QStringLiteral("<column name=\"%1\" type=\"%2\"%3/>\n")
                   .arg(parts[0], parts.value(1, QStringLiteral("text")),
                        parts.value(2) == u"optional" ? QStringLiteral(" optional=\"true\"") : QString());
    }
    xml += QStringLiteral("</table>\n") + body + QStringLiteral("\n</report>\n");
    // The template goes under the machine home, and Truncate lets a test write the same file name
    // twice without old text left at the end.
    const QString path = QDir(vq::test::machineHome()).filePath(fileName);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(xml.toUtf8());
    return path;
}

QString pdfText(const QString& path)
{
    QProcess p;
    // The "-" argument sends the text to standard output, which is read only after the process
    // ends or the 30-second wait runs out.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString templatesFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("Reports"));
}

}  // namespace vq::report::test

namespace vq::report::test {

// The count starts at 1 for the main report's own table and rises by one per subreport, so a
// report with two subreport objects returns 3. Sections, objects and tables are indexed from 1.
int bindEverywhere(Report& report, const Recordset& table)
{
    int bindings = 1;
    report.database().tables().item(1).setDataSource(table, 3);
    for (int i = 1; i <= report.sections().count(); ++i) {
        Section& section = report.sections().item(i);
        for (int j = 1; j <= section.reportObjects().count(); ++j) {
            ReportObject& object = section.reportObjects().item(j);
            // Only objects of kind 5 are opened as subreports and bound.
            if (object.kind() != 5) continue;
            object.openSubreport().database().tables().item(1).setDataSource(table, 3);
            ++bindings;
        }
    }
    return bindings;
}

}  // namespace vq::report::test

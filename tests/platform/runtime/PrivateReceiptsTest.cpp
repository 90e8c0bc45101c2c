// Printed receipts are the user's alone: the PDF printer's folder is made with mode 0700 (and an
// existing one others could read is tightened), each receipt file with 0600.

#include "platform/report/Layout.h"
#include "platform/report/Printers.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// One receipt printed on the PDF printer; the file it became.
QString printOneReceipt()
{
    vq::report::PageSet pages;
    vq::report::Page page;
    page.size = QSizeF(595, 842);
    vq::report::DrawOp line;
    line.type = vq::report::DrawOp::Type::Line;
    line.line = QLineF(72, 72, 300, 72);
    line.width = 1;
    line.color = Qt::black;
    page.ops.push_back(line);
    pages.pages.push_back(page);
    vq::report::PrintJob job;
    job.printer = vq::report::pdfPrinter();
    job.documentName = QStringLiteral("Receipt");
    job.pages = &pages;
    return vq::report::printJob(job).file;
}

TEST(PrivateReceipts, TheFolderAndEveryReceiptAreTheUsersAlone)
{
    const mode_t savedMask = ::umask(022);  // the usual mask, which leaves new files readable
    const QString first = printOneReceipt();
    EXPECT_EQ(modeOf(vq::report::pdfOutputFolder()), 0700);
    EXPECT_EQ(modeOf(first), 0600);

    // A folder an older installation left open is tightened with the next receipt.
    ASSERT_EQ(::chmod(QFile::encodeName(vq::report::pdfOutputFolder()).constData(), 0755), 0);
    const QString second = printOneReceipt();
    ::umask(savedMask);
    EXPECT_NE(second, first);
    EXPECT_EQ(modeOf(vq::report::pdfOutputFolder()), 0700);
    EXPECT_EQ(modeOf(second), 0600);
    EXPECT_GT(QFileInfo(second).size(), 0);
}

}  // namespace

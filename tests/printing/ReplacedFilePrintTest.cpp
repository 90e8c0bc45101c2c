// A receipt printed while another company's database has been copied over the signed-on
// company's file (written in place, so the file keeps its name and inode): the print writes no
// PDF, mixing the signed-on company's name with the other company's rows or otherwise, and tells
// the clerk that the company's database was removed or replaced. Copied as it is, and with the
// header the look at the file compares (identity number, change counter) made the signed-on
// file's, as a copy made from it and changed, say, would carry.

#include "PrintTestSupport.h"

#include "platform/xapi/engine/Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vq;
using namespace vq::test;

namespace {

// Writes the file `from` over the file `to`, in place (the same file, now holding other bytes);
// with `itsHeader`, the header's identity number is made `to`'s and its change counter far ahead.
void writeOver(const QString& from, const QString& to, bool itsHeader)
{
    QFile in(from), out(to);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    QByteArray bytes = in.readAll();
    if (itsHeader) {
        const QByteArray header = out.read(100);
        ASSERT_EQ(header.size(), 100);
        bytes.replace(68, 4, header.mid(68, 4));
        for (int offset : {24, 92}) bytes.replace(offset, 4, QByteArray("\x7f\xff\xff\xff", 4));
    }
    ASSERT_TRUE(out.resize(0));
    ASSERT_TRUE(out.seek(0));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// Writes a database's log back into its file, so that the file alone holds it.
void writeBack(const QString& file)
{
    xapi::sql::Database db(file, xapi::sql::Database::Mode::ReadWrite);
    db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

QStringList pdfFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

class ReplacedFilePrint : public PrintingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplacedFilePrint, IsRefusedAndNothingIsPrinted)
{
    signOn("SAMLTD");
    printToPdfPrinter();
    const Keyed cash = postUnappliedCash("1100", "75.00");

    // The same receipt printed before the change: it goes to a PDF file.
    print(Kind::UnappliedCash, cash);
    ASSERT_EQ(takeBoxTitles(), QStringList());
    const QString printed = printing::lastReport()->lastOutputFile();
    ASSERT_TRUE(QFileInfo::exists(printed));
    const QString folder = QFileInfo(printed).absolutePath();
    const QStringList before = pdfFilesIn(folder);

    const QString file = site.databasePath("SAMLTD");
    writeBack(file);
    writeBack(site.databasePath("SAMINC"));
    writeOver(site.databasePath("SAMINC"), file, GetParam());

    for (const Kind kind : {Kind::UnappliedCash, Kind::Receipt}) {
        SCOPED_TRACE(int(kind));
        print(kind, cash);
        EXPECT_EQ(pdfFilesIn(folder), before) << "a receipt printed from the file now there";
        const auto& shown = messageBoxes().shown;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown.front().text.contains(
            QStringLiteral("The database of company SAMLTD was removed or replaced while you were signed on")))
            << shown.front().text.toStdString();
        messageBoxes().clear();
        EXPECT_TRUE(printing::printedMessage().endsWith(QStringLiteral("was not printed")))
            << printing::printedMessage().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(AnotherCompanysDatabaseCopiedOver, ReplacedFilePrint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& header) {
                             return header.param ? "WithThisFilesHeader" : "AsItIs";
                         });

}  // namespace

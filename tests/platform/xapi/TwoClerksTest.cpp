// Two clerks saving into one batch at the same time, each in a process of its own (the saver
// program beside this test): every save acknowledged is stored once, under the number it was
// acknowledged with, and none is refused because the other clerk took its number first.

#include "ReceiptFixture.h"

#include "platform/xapi/engine/Sqlite.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

using namespace vq;
using namespace vq::xapi;
using namespace vq::xapi::support;

namespace {

TEST_F(ReceiptTest, TwoClerksSavingIntoOneBatchKeepEverySave)
{
    open("SAMINC");
    const QString batch = demoBatch("Receipts - new");
    ASSERT_FALSE(batch.isEmpty());
    const QString saver = QCoreApplication::applicationDirPath() + "/vq_two_clerks_saver";
    const QStringList clerks = {"A-", "B-"};
    constexpr int kSavesEach = 25;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const QString& clerk : clerks) {
        auto p = std::make_unique<QProcess>();
        p->start(saver, {"SAMINC", batch, clerk, QString::number(kSavesEach)});
        ASSERT_TRUE(p->waitForStarted()) << saver.toStdString();
        runs.push_back(std::move(p));
    }
    QStringList lines;
    for (auto& p : runs) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        lines += QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    EXPECT_EQ(lines.filter(QRegularExpression("^refused ")), QStringList());
    sql::Database db(site.databasePath("SAMINC"), sql::Database::Mode::ReadWrite);
    for (const QString& line : lines.filter(QRegularExpression("^saved "))) {
        const QStringList parts = line.split(' ');
        auto q = db.query("SELECT COUNT(*), MAX(CNTITEM) FROM ar_receipt_entries WHERE CNTBTCH = ? AND IDRMIT = ?");
        q.bind(1, batch.toLongLong()).bind(2, parts.at(1));
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.integer(0), 1) << line.toStdString();
        EXPECT_EQ(QString::number(q.integer(1)), parts.at(2)) << line.toStdString();
    }
    EXPECT_EQ(lines.size(), clerks.size() * kSavesEach);
}

}  // namespace

// Company files the program refuses, or SQLite reads as damaged, while clerks save in processes of
// their own (the clerk program beside this test): a file the program refuses receives nothing,
// neither from the session that found it nor from a sign-on that refuses it, and its log stays
// where it is; a file SQLite reads as damaged is written no more, and the clerk is told which of
// the receipts acknowledged may be missing. Each case counts the receipts acknowledged against
// those SQLite finds in the company afterwards.

#include "FaultClerks.h"
#include "FaultyDisk.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

using namespace vq;
using namespace vq::test::faults;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `from`'s bytes written over the file at `to`, in place (cp: the file keeps its inode).
void copyInPlace(const QString& from, const QString& to)
{
    const QByteArray bytes = bytesOf(from);
    QFile out(to);
    ASSERT_TRUE(out.open(QIODevice::ReadWrite | QIODevice::Truncate));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// The receipts a text names as perhaps missing ("receipt A12").
QStringList namedIn(const QString& text)
{
    static const QRegularExpression named("receipt ([A-Z][0-9]+)");
    QStringList receipts;
    for (auto m = named.globalMatch(text); m.hasNext();) receipts << m.next().captured(1);
    return receipts;
}

// ---------------------------------------------------------------------------------------------
// Another company's database put where a company's belongs, its log beside it holding receipts of
// a session that is gone: the clerk's program killed, or its session having let go of the file
// (it found another company's database copied over it) and signed off naming them. The next
// sign-on rightly refuses the file; it writes nothing into it, and leaves the log where it is: once
// the company's own file is put back, every receipt of that log is in the company.

enum class Gone { Killed, SignedOffNamingThem };

class RefusedSignOn : public ::testing::TestWithParam<Gone> {};

TEST_P(RefusedSignOn, WritesNothingIntoTheFileAndTheLogIsThereWhenTheRightFileIsBack)
{
    const Company company;
    const QString right = company.file + ".the-right-one";
    const QString other = company.site.databasePath("SAMINC");
    Told told;
    QString signOff;
    {
        Clerk clerk(company);
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        saveEach(clerk, told, "D", 1, 35);
        ASSERT_EQ(told.saved.size(), 35) << told.refusals.join(u'\n').toStdString();
        ASSERT_GT(QFileInfo(company.file + "-wal").size(), 0) << "the receipts are in the log";
        ASSERT_TRUE(QFile::copy(company.file, right));  // the file alone, as the clerk left it
        copyInPlace(other, company.file);
        if (GetParam() == Gone::Killed) {
            clerk.kill();
        } else {
            signOff = clerk.ask("signoff");
            EXPECT_TRUE(signOff.startsWith("signedoff receipt D")) << signOff.toStdString();
        }
    }
    const QByteArray wrong = bytesOf(company.file);
    const QByteArray log = bytesOf(company.file + "-wal");
    {
        Clerk next(company);
        const QString answer = next.ask("signon");
        EXPECT_TRUE(answer.startsWith("signon refused ") && answer.contains("holds the database of company SAMINC"))
            << answer.toStdString();
    }
    EXPECT_TRUE(bytesOf(company.file) == wrong) << "the refused file was written into";
    EXPECT_TRUE(bytesOf(company.file + "-wal") == log) << "the log beside it was changed";

    copyInPlace(right, company.file);
    const InFile in = readBack(company.file);
    EXPECT_EQ(in.integrity, "ok");
    int stored = 0;
    for (const QString& receipt : told.saved) stored += in.receipts.contains(receipt) ? 1 : 0;
    EXPECT_EQ(stored, told.saved.size()) << "receipts of the log lost";
    if (GetParam() == Gone::SignedOffNamingThem) {
        EXPECT_EQ(namedIn(signOff).size(), told.saved.size());
    }
    std::printf("[ figures ] %s: acknowledged %lld, stored once the right file is back %d\n",
                GetParam() == Gone::Killed ? "Killed" : "SignedOffNamingThem",
                static_cast<long long>(told.saved.size()), stored);
}

INSTANTIATE_TEST_SUITE_P(TheSessionOfTheLog, RefusedSignOn, ::testing::Values(Gone::Killed, Gone::SignedOffNamingThem),
                         [](const ::testing::TestParamInfo<Gone>& c) {
                             return std::string(c.param == Gone::Killed ? "Killed" : "SignedOffNamingThem");
                         });

// ---------------------------------------------------------------------------------------------
// The company's file cut to half in place while a clerk saves (its log holding the receipts saved
// since the last checkpoint). SQLite's verdict on the database, met at the next save or at the
// latest as the clerk signs off, stops the writing: nothing of the log goes into the cut file, and
// every receipt acknowledged is in the company as SQLite reads it afterwards or was named to the
// clerk as perhaps missing.

class CutInPlace : public ::testing::TestWithParam<bool> {};

TEST_P(CutInPlace, WhileTheClerkSavesEveryReceiptAcknowledgedIsStoredOrNamed)
{
    const bool whileSaving = GetParam();
    const Company company;
    Told told;
    QStringList named;
    qint64 cutTo = 0;
    QString signOff;
    {
        Clerk clerk(company);
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        saveEach(clerk, told, "A", 1, 40);
        const auto cut = [&] {
            cutTo = QFileInfo(company.file).size() / 2;
            ASSERT_TRUE(QFile::resize(company.file, cutTo));
        };
        if (whileSaving) {
            clerk.send("receipts B 40");
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            cut();
            QStringList signOns;
            told.takeAll(clerk.untilDone(), signOns);
        } else {
            cut();
            saveEach(clerk, told, "B", 1, 40);
        }
        signOff = clerk.ask("signoff");
        ASSERT_TRUE(signOff.startsWith("signedoff")) << signOff.toStdString();
    }
    for (const QString& refusal : told.refusals) named += namedIn(refusal);
    named += namedIn(signOff);
    named.removeDuplicates();
    EXPECT_EQ(QFileInfo(company.file).size(), cutTo) << "the log was written into the cut file";
    const InFile in = readBack(company.file);
    QStringList lost;
    int stored = 0;
    for (const QString& receipt : told.saved) {
        if (in.receipts.contains(receipt)) ++stored;
        else if (!named.contains(receipt)) lost << receipt;
    }
    EXPECT_EQ(lost.join(u' ').toStdString(), "") << "acknowledged, not in the company, and not named";
    const qsizetype afterTheCut = told.saved.filter(QRegularExpression("^B")).size();
    if (!whileSaving) {
        EXPECT_EQ(afterTheCut, 0) << "saves acknowledged after the cut";
    }
    std::printf("[ figures ] cut %s: acknowledged %lld (%lld after the cut), stored %d, named as perhaps missing "
                "%lld; SQLite reads it: %s\n",
                whileSaving ? "while saving" : "between saves", static_cast<long long>(told.saved.size()),
                static_cast<long long>(afterTheCut), stored, static_cast<long long>(named.size()),
                in.integrity.c_str());
}

INSTANTIATE_TEST_SUITE_P(When, CutInPlace, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& c) {
                             return std::string(c.param ? "WhileSaving" : "BetweenSaves");
                         });

// ---------------------------------------------------------------------------------------------
// A small disk, filled by the session's own log (the log may take no more room than it has): the
// save that meets the full disk may have been kept; the log is then written into the file and
// emptied, and the clerk saves on without signing off.

TEST(SmallDisk, FilledByTheSessionsOwnLogTheClerkSavesOn)
{
    const Company company;
    Told told;
    {
        Clerk clerk(company, "log-room=2000000");
        ASSERT_EQ(clerk.ask("signon"), "signedon");
        int i = 1;
        for (; i <= 400 && told.refusals.isEmpty(); ++i) saveEach(clerk, told, "S", i, i);
        ASSERT_FALSE(told.refusals.isEmpty()) << "the log never filled the disk";
        const qsizetype refusedBefore = told.refusals.size();
        saveEach(clerk, told, "T", 1, 20);
        EXPECT_EQ(told.refusals.size(), refusedBefore) << told.refusals.join(u'\n').toStdString();
        EXPECT_TRUE(told.saved.contains("T20"));
        EXPECT_EQ(clerk.ask("signoff"), "signedoff");
    }
    const InFile in = readBack(company.file);
    EXPECT_EQ(in.integrity, "ok");
    int stored = 0;
    for (const QString& receipt : told.saved) stored += in.receipts.contains(receipt) ? 1 : 0;
    EXPECT_EQ(stored, told.saved.size());
    std::printf("[ figures ] a small disk filled by the log: acknowledged %lld, stored %d; first refusal: %s\n",
                static_cast<long long>(told.saved.size()), stored,
                told.refusals.isEmpty() ? "" : qPrintable(told.refusals.first()));
}

}  // namespace

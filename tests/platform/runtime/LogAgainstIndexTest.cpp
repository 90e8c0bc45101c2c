// An index (-shm) put back to an earlier state of its log lists fewer commits than the log holds;
// the guard has SQLite rebuild such an index before anyone reads or writes through it. Each case
// takes the index's header as SQLite wrote it at some moment and the log as it is now.

#include "platform/runtime/LogAgainstIndex.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

using namespace vq::logindex;

namespace {

constexpr int kPage = 4096;
constexpr int kFrame = 24 + kPage;

// A database in WAL mode that writes nothing back into its file on its own.
class Wal {
public:
    Wal()
    {
        path_ = dir_.filePath("file.db");
        sqlite3_open(path_.toUtf8().constData(), &db_);
        exec("PRAGMA page_size=4096; PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t(x)");
    }
    ~Wal() { sqlite3_close(db_); }
    Wal(const Wal&) = delete;
    Wal& operator=(const Wal&) = delete;

    void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    void commit() { exec("INSERT INTO t VALUES (randomblob(100))"); }
    // The header as the index holds it now.
    QByteArray header() const { return fileBytes(path_ + "-shm").left(kIndexHeaderSize); }
    QByteArray log() const { return fileBytes(path_ + "-wal"); }

private:
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
    QString path_;
    sqlite3* db_ = nullptr;
};

bool holdsBeyond(const QByteArray& header, const QByteArray& log)
{
    return logHoldsCommitsBeyond(reinterpret_cast<const unsigned char*>(header.constData()),
                                 [&](unsigned char* into, int size, std::int64_t offset) {
                                     if (offset + size > log.size()) return false;
                                     std::memcpy(into, log.constData() + offset, std::size_t(size));
                                     return true;
                                 });
}

std::uint32_t framesListed(const QByteArray& header)
{
    std::uint32_t frames = 0;
    std::memcpy(&frames, header.constData() + 16, 4);
    return frames;
}

}  // namespace

TEST(LogAgainstIndex, AnEarlierIndexOfTheSameLogIsBehindIt)
{
    Wal wal;
    wal.commit();
    const QByteArray earlier = wal.header();
    wal.commit();
    wal.commit();
    const QByteArray now = wal.header();
    ASSERT_GT(framesListed(now), framesListed(earlier));

    EXPECT_FALSE(holdsBeyond(now, wal.log())) << "the index SQLite keeps lists every commit";
    EXPECT_TRUE(holdsBeyond(earlier, wal.log()));
    EXPECT_FALSE(holdsBeyond(QByteArray(kIndexHeaderSize, '\0'), wal.log())) << "an index never built lists nothing";

    // The frame after the earlier index's last one damaged: the log holds no whole commit after it.
    QByteArray damaged = wal.log();
    damaged[32 + qsizetype(framesListed(earlier)) * kFrame + 24 + 100] ^= 0x01;
    EXPECT_FALSE(holdsBeyond(earlier, damaged));
    // The log cut back to the earlier index's frames.
    EXPECT_FALSE(holdsBeyond(earlier, wal.log().left(32 + qsizetype(framesListed(earlier)) * kFrame)));
    EXPECT_FALSE(holdsBeyond(earlier, QByteArray())) << "no log";
}

TEST(LogAgainstIndex, ALogStartedAnewIsAheadOfAnIndexOfTheOldOneOnceItHoldsACommit)
{
    Wal wal;
    wal.commit();
    wal.commit();
    const QByteArray oldLog = wal.header();
    // Written back whole: the next commit starts the log anew.
    wal.exec("PRAGMA wal_checkpoint(RESTART)");
    EXPECT_FALSE(holdsBeyond(oldLog, wal.log())) << "nothing new in the log yet";
    // The header a writer starting the log anew writes before the log's own new header: no frame,
    // the first salt one up.
    QByteArray restarting = oldLog;
    std::memset(restarting.data() + 16, 0, 4);
    const auto salt = reinterpret_cast<unsigned char*>(restarting.data() + 32);
    for (int i = 3; i >= 0 && ++salt[i] == 0; --i) {}
    EXPECT_FALSE(holdsBeyond(restarting, wal.log())) << "the old log's commits are all in the database file";

    wal.commit();
    EXPECT_TRUE(holdsBeyond(oldLog, wal.log()));
    EXPECT_FALSE(holdsBeyond(wal.header(), wal.log()));
}

TEST(LogAgainstIndex, AHeaderIsWholeOnlyAsSqliteWroteIt)
{
    Wal wal;
    wal.commit();
    const QByteArray header = wal.header();
    const auto whole = [](QByteArray h) { return indexHeaderWhole(reinterpret_cast<const unsigned char*>(h.constData())); };
    EXPECT_TRUE(whole(header));
    for (const int at : {0, 12, 16, 24, 32, 44}) {
        QByteArray changed = header;
        changed[at] = char(changed[at] ^ 0x10);
        EXPECT_FALSE(whole(changed)) << "byte " << at;
    }
    EXPECT_FALSE(whole(QByteArray(kIndexHeaderSize, '\0')));
    EXPECT_FALSE(whole(QByteArray(kIndexHeaderSize, '\x5a'))) << "written over with the same byte";
}

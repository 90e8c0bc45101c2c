#pragma once
// The clerks of the fault tests, each saving receipts in a process of its own (the clerk program
// beside the tests, FaultyDiskClerk.cpp) on a disk that misbehaves (FaultyDisk.h), what they were
// told, and the company's file read back as SQLite opens it.

#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill
#include <sqlite3.h>

#include <string>

namespace vq::test::faults {

// The company the clerks save into, its file, the full disk they share, and the names beside the
// file before anyone saved.
struct Company {
    xapi::demo::DemoSite site = xapi::demo::DemoSite::create();
    QString id = QStringLiteral("SAMLTD");
    QString file = site.databasePath(id);
    QString fullFlag = machineHome() + QStringLiteral("/disk-full");
    // The journal of the writes and syncs of the company's file and its log (FaultyDisk.h).
    QString journal = machineHome() + QStringLiteral("/disk-journal");
    QStringList namesBefore = QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden);
};

// One clerk's program: one line out for each line in (FaultyDiskClerk.cpp says which).
class Clerk {
public:
    explicit Clerk(const Company& company, const QString& faults = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VQ_FAULTS"), faults);
        environment.insert(QStringLiteral("VQ_FULL_DISK"), company.fullFlag);
        environment.insert(QStringLiteral("VQ_DISK_JOURNAL"), company.journal);
        process_.setProcessEnvironment(environment);
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vq_faulty_disk_clerk"),
                       {company.id, company.file});
        EXPECT_TRUE(process_.waitForStarted());
        EXPECT_EQ(answer(), "ready");
    }
    ~Clerk()
    {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(30000)) kill();
    }
    Clerk(const Clerk&) = delete;
    Clerk& operator=(const Clerk&) = delete;

    QString ask(const QString& line)
    {
        send(line);
        return answer();
    }
    void send(const QString& line)
    {
        process_.write((line + QStringLiteral("\n")).toUtf8());
        process_.waitForBytesWritten();
    }
    // Its next line; "(ended)" once its program ended without one.
    QString answer()
    {
        while (!process_.canReadLine()) {
            if (process_.state() == QProcess::NotRunning) return QStringLiteral("(ended)");
            if (!process_.waitForReadyRead(60000) && !process_.canReadLine())
                return process_.state() == QProcess::NotRunning ? QStringLiteral("(ended)") : QStringLiteral("(no answer)");
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Whether a line is there to be read, waiting at most `milliseconds` for it.
    bool answered(int milliseconds)
    {
        return process_.canReadLine() || process_.state() == QProcess::NotRunning ||
               (process_.waitForReadyRead(milliseconds) && process_.canReadLine());
    }
    // Whether its disk said `note` on the error output since it was last found.
    bool noted(const QString& note)
    {
        errors_ += QString::fromUtf8(process_.readAllStandardError());
        const qsizetype at = errors_.indexOf(note);
        if (at < 0) return false;
        errors_.remove(0, at + note.size());
        return true;
    }
    // kill -9.
    void kill()
    {
        ::kill(pid_t(process_.processId()), SIGKILL);
        process_.waitForFinished(30000);
    }
    bool ended() { return process_.state() == QProcess::NotRunning || process_.waitForFinished(0); }
    // Lines it answers until "done".
    QStringList untilDone()
    {
        QStringList lines;
        for (QString line = answer(); line != "done" && line != "(ended)" && line != "(no answer)"; line = answer())
            lines << line;
        return lines;
    }

private:
    QProcess process_;
    QString errors_;
};

// What the clerks were told of their receipts.
struct Told {
    QStringList saved;
    QStringList refused;
    QStringList unknown;     // the save may have been kept
    QStringList unanswered;  // the program ended while saving it
    QStringList refusals;    // the refusals' texts
    int runs = 1;

    void take(const QString& receipt, const QString& answer)
    {
        if (answer == "saved " + receipt) {
            saved << receipt;
        } else if (answer.startsWith("refused " + receipt + " ") || answer.startsWith("unknown " + receipt + " ")) {
            (answer.startsWith("refused ") ? refused : unknown) << receipt;
            refusals << answer;
        } else {
            unanswered << receipt;
        }
    }
    // The answers of a clerk's "receipts" command (its "signedon"/"signedoff" lines in `signOns`).
    void takeAll(const QStringList& lines, QStringList& signOns)
    {
        for (const QString& line : lines) {
            if (line.startsWith("signedo") || line.startsWith("signon ") || line.startsWith("signoff ")) signOns << line;
            else take(line.section(u' ', 1, 1), line);
        }
    }
};

// Receipt `first` .. `last` of `prefix` saved by the clerk one after another, stopping once its
// program ended; whether it ended.
inline bool saveEach(Clerk& clerk, Told& told, const QString& prefix, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        const QString receipt = prefix + QString::number(i);
        const QString answer = clerk.ask("receipt " + receipt);
        told.take(receipt, answer);
        if (answer == "(ended)") return true;
    }
    return false;
}

// The company's file as SQLite reads it (with its log), opened apart from the program.
struct InFile {
    std::string integrity;
    QMap<QString, int> receipts;  // receipt number: entries stored under it
};

inline InFile readBack(const QString& file)
{
    InFile in;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        in.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return in;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
        in.integrity = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    else in.integrity = sqlite3_errmsg(db);
    sqlite3_finalize(q);
    if (sqlite3_prepare_v2(db, "SELECT TRIM(IDRMIT), COUNT(*) FROM ar_receipt_entries GROUP BY TRIM(IDRMIT)", -1, &q,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            in.receipts.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))),
                               sqlite3_column_int(q, 1));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return in;
}

}  // namespace vq::test::faults

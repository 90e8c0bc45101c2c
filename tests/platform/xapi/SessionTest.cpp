// Signing on to the emulated ERP: refusals, the company record and applications, several
// sessions, closing, opening views, and company files that cannot be used as they are.

#include "platform/xapi/Session.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/site/Site.h"
#include "support/DemoSite.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <csignal>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vq;
using namespace vq::xapi;

namespace {

struct Refusal {
    const char* what;
    QString user, password, company;
    QDate date;
};

TEST(Session, RefusedSignOnRaisesEFailAndFillsTheErrorList)
{
    auto site = demo::DemoSite::create();
    const QDate today = site.today();
    const Refusal cases[] = {
        {"wrong password", "ADMIN", "WRONG", "SAMLTD", today},
        {"unknown user", "NOBODY", "ADMIN", "SAMLTD", today},
        {"unknown company", "ADMIN", "ADMIN", "NOSUCH", today},
        {"empty company", "ADMIN", "ADMIN", "", today},
        {"company ID that is a path", "ADMIN", "ADMIN", "../site", today},
        {"invalid date", "ADMIN", "ADMIN", "SAMLTD", QDate()},
    };
    for (const Refusal& c : cases) {
        auto s = createSession();
        try {
            s->open(c.user, c.password, c.company, c.date);
            ADD_FAILURE() << c.what << ": signed on";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), err::EFail) << c.what;
        }
        EXPECT_EQ(s->errors().count(), 1) << c.what;
        EXPECT_FALSE(s->isOpen()) << c.what;
    }
}

TEST(Session, NoSiteRefusesWithEFail)
{
    auto s = createSession();
    EXPECT_THROW(
        try { s->open("ADMIN", "ADMIN", "SAMLTD", QDate(2026, 1, 5)); } catch (const VbError& e) {
            EXPECT_EQ(e.number(), err::EFail);
            throw;
        },
        VbError);
}

TEST(Session, SignOnTrimsTextsAndMatchesTheUpperCasedPassword)
{
    auto site = demo::DemoSite::create();
    auto s = createSession();
    // Password boxes upper-case what is typed; the stored password matches either way.
    s->open("  clerk ", " CLERK  ", " samltd ", site.today());
    EXPECT_TRUE(s->isOpen());
    EXPECT_EQ(s->userId(), "CLERK");
    EXPECT_EQ(s->companyId(), "SAMLTD");
    EXPECT_EQ(s->errors().count(), 0);
    auto t = createSession();
    t->open("CLERK", "clerk", "SAMLTD", site.today());
    EXPECT_TRUE(t->isOpen());
}

// An unknown user's password is checked against a hash of the same algorithm and cost as a
// user's stored one, made before the program ever runs: no sign-on pays for making it, so the
// time taken does not tell whether the user exists, not even for the first sign-on of a process.
TEST(Session, AnUnknownUserCostsWhatAKnownUserCosts)
{
    const auto costPart = [](const QString& hash) { return hash.section(u'$', 1, 3); };
    const QString stored = site::hashPassword(QStringLiteral("CLERK"), site::HashCost::Interactive);
    EXPECT_EQ(costPart(site::unknownUserHash()), costPart(stored)) << site::unknownUserHash().toStdString();
    EXPECT_EQ(&site::unknownUserHash(), &site::unknownUserHash());
    for (const char* typed : {"", "ADMIN", "unknown user", "CLERK"})
        EXPECT_FALSE(site::verifyPassword(site::unknownUserHash(), QString::fromLatin1(typed))) << typed;

    auto demoSite = demo::DemoSite::create();
    auto s = createSession();
    EXPECT_THROW(s->open("NOBODY", "CLERK", "SAMLTD", demoSite.today()), VbError);
}

TEST(Session, CompanyRecordAndApplications)
{
    auto site = demo::DemoSite::create();
    auto ltd = site.open("SAMLTD");
    CompanyInfo c = ltd->company();
    EXPECT_EQ(c.name, "Sample Company Limited");
    EXPECT_EQ(c.city, "North Vancouver");
    EXPECT_TRUE(c.multicurrency);
    EXPECT_EQ(c.rateType, "SP");
    EXPECT_EQ(c.functionalCurrency, "CAD");
    EXPECT_EQ(c.fiscalPeriods, 12);
    auto apps = ltd->applications();
    ASSERT_GE(apps.size(), 5u);
    EXPECT_EQ(apps[0].programId, "CS");

    // Several sessions at once, in different companies, each with its AR version.
    auto inc = site.open("SAMINC", "CLERK");
    auto old = site.open("OLDLTD");
    auto arVersion = [](Session& s) {
        for (const Application& a : s.applications())
            if (a.programId == "AR") return a.version;
        return QString();
    };
    EXPECT_EQ(arVersion(*ltd), "55A");
    EXPECT_EQ(arVersion(*inc), "54A");
    EXPECT_EQ(arVersion(*old), "53A");
    EXPECT_FALSE(inc->company().multicurrency);
    EXPECT_EQ(inc->company().fiscalPeriods, 13);
}

// How many of this process's open files are `path`.
int openHandlesOn(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
        if (fd.symLinkTarget() == target) ++count;
    return count;
}

TEST(Session, ACompanyDatabaseThatCannotBeUsedIsNotLeftOpen)
{
    auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMINC");
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_EQ(damaged.write(QByteArray(100, 'x')), 100);  // the header is no database header
    }
    for (int attempt = 1; attempt <= 2; ++attempt) {
        auto s = createSession();
        EXPECT_THROW(s->open("ADMIN", "ADMIN", "SAMINC", site.today()), VbError) << "attempt " << attempt;
        EXPECT_FALSE(s->isOpen());
        EXPECT_EQ(openHandlesOn(file), 0) << "attempt " << attempt;
    }
}

TEST(Session, CloseIsHarmlessTwiceAndLeavesViewsRefusing)
{
    auto site = demo::DemoSite::create();
    auto s = site.open("SAMLTD");
    auto banks = s->openView("BK0001", "BK");
    s->close();
    s->close();
    EXPECT_FALSE(s->isOpen());
    EXPECT_THROW(banks->browse("", true), VbError);
    EXPECT_THROW(s->openView("BK0001", "BK"), VbError);
    EXPECT_THROW(s->company(), VbError);
}

TEST(Session, OpenViewKnowsItsViewsAndTheCompanyApplications)
{
    auto site = demo::DemoSite::create();
    auto ltd = site.open("SAMLTD");
    auto inc = site.open("SAMINC");
    // The module is accepted loosely, as callers pass it.
    EXPECT_EQ(ltd->openView("TX0001", "TXCLASS")->viewId(), "TX0001");
    EXPECT_NO_THROW(ltd->openView("CP0014", "CP"));
    EXPECT_NO_THROW(ltd->openView("CP0007", "CP"));

    for (const char* id : {"CP0014", "XX9999"}) {
        inc->errors().clear();
        try {
            inc->openView(id, "CP");
            ADD_FAILURE() << id << " opened";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), ErpRefusal);
        }
        EXPECT_EQ(inc->errors().count(), 1) << id;
        EXPECT_EQ(inc->errors().item(0).priority, int(Priority::Error));
        EXPECT_FALSE(inc->errors().item(0).description.isEmpty());
    }
    inc->errors().clear();
    EXPECT_EQ(inc->errors().count(), 0);
    EXPECT_THROW(inc->errors().item(0), VbError);
}

}  // namespace

namespace {

// The sign-on's refusal: its text, from the error list.
QString refusalOf(const demo::DemoSite& site, const QString& company)
{
    auto s = createSession();
    try {
        s->open("ADMIN", "ADMIN", company, site.today());
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), err::EFail);
        EXPECT_FALSE(s->isOpen());
        return s->errors().count() > 0 ? s->errors().item(0).description : e.description();
    }
    ADD_FAILURE() << company.toStdString() << ": signed on";
    return QString();
}

// A company database cut to nothing is told as it is and left as found: it is not taken for a
// new, empty company.
TEST(Session, ACompanyFileCutToNothingIsToldAndLeftAsFound)
{
    auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    {
        QFile cut(file);
        ASSERT_TRUE(cut.resize(0));
    }
    const QString refusal = refusalOf(site, "SAMLTD");
    EXPECT_EQ(refusal, QString("The database of company SAMLTD cannot be used: the file is empty (file %1).").arg(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
    EXPECT_EQ(refusalOf(site, "SAMLTD"), refusal) << "still as found";
}

// Another program's database put where the company's belongs is not made into an empty company
// (the ERP would add its tables beside the other program's and take saves into that file): it is
// told and left as found.
TEST(Session, AnotherProgramsDatabaseIsNotTakenForTheCompany)
{
    auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    for (const char* suffix : {"", "-shm", "-wal"}) QFile::remove(file + suffix);
    {
        sql::Database other(file, sql::Database::Mode::ReadWriteCreate);
        other.exec("CREATE TABLE notes (said TEXT); INSERT INTO notes VALUES ('kept'); PRAGMA journal_mode=DELETE;");
    }
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    EXPECT_EQ(refusalOf(site, "SAMLTD"),
              QString("The database of company SAMLTD cannot be used: the file is no company database (it is another "
                      "program's database) (file %1).")
                  .arg(file));
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == bytes) << "the file was changed";
    EXPECT_FALSE(QFileInfo::exists(file + "-wal"));
}

// The site's catalogue cut to nothing: the same, and no tool of the site writes into it either.
TEST(Session, ACatalogueCutToNothingIsToldAndLeftAsFound)
{
    auto site = demo::DemoSite::create();
    const QString catalogue = QDir(site.folder()).filePath("catalogue.db");
    for (const char* suffix : {"-shm", "-wal"}) QFile::remove(catalogue + suffix);
    {
        QFile cut(catalogue);
        ASSERT_TRUE(cut.resize(0));
    }
    EXPECT_EQ(refusalOf(site, "SAMLTD"),
              QString("The ERP site cannot be used: cannot open %1: the file is empty.").arg(catalogue));
    site::Site erp(site.folder());
    EXPECT_THROW(erp.companies(), sql::Error);
    EXPECT_THROW(erp.addUser("CLERK9", "Clerk", "secret", site::HashCost::Minimal), sql::Error);
    EXPECT_EQ(QFileInfo(catalogue).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(catalogue + "-wal"));
}

// The sign-on's refusal while no file may grow beyond `bytes` (a full disk, as any user, root
// included, can make one).
QString refusalOnFullDisk(const demo::DemoSite& site, const QString& company, rlim_t bytes)
{
    struct rlimit before {};
    getrlimit(RLIMIT_FSIZE, &before);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit full = before;
    full.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &full);
    const QString refusal = refusalOf(site, company);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    return refusal;
}

// A site or a company file that cannot be written says why and names the file.
TEST(Session, ASignOnThatCannotWriteItsFilesSaysWhyAndNamesTheFile)
{
    auto site = demo::DemoSite::create();
    const QString company = site.databasePath("SAMLTD");
    const QString catalogue = QDir(site.folder()).filePath("catalogue.db");
    {
        // The company must be brought up to date, and the disk is full.
        SCOPED_TRACE("company");
        sql::Database(company, sql::Database::Mode::ReadWrite).exec("PRAGMA user_version = 0");
        const QString refusal = refusalOnFullDisk(site, "SAMLTD", 40000);
        EXPECT_TRUE(refusal.startsWith("The database of company SAMLTD cannot be used: ")) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QString("(file %1)").arg(company)) || refusal.contains(company + ':'))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("(File too large)")) << refusal.toStdString();
    }
    {
        // The site's catalogue needs its shared-memory file, and the disk is full.
        SCOPED_TRACE("catalogue");
        for (const char* suffix : {"-shm", "-wal"}) QFile::remove(catalogue + suffix);
        const QString refusal = refusalOnFullDisk(site, "SAMLTD", 16384);
        EXPECT_TRUE(refusal.startsWith("The ERP site cannot be used: ")) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(catalogue)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("(File too large)")) << refusal.toStdString();
    }
    if (geteuid() != 0) {
        // A site the user may only read.
        SCOPED_TRACE("read-only site");
        for (const QString& f : QDir(site.folder()).entryList({"*-shm", "*-wal"}, QDir::Files))
            QFile::remove(QDir(site.folder()).filePath(f));
        const auto readOnly = QFile::ReadOwner | QFile::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(site.folder(), readOnly));
        const QString refusal = refusalOf(site, "SAMLTD");
        QFile::setPermissions(site.folder(), readOnly | QFile::WriteOwner);
        EXPECT_TRUE(refusal.contains("(Permission denied)")) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(site.folder())) << refusal.toStdString();
    }
}

// The sign-on's refusal in a process of a user who is not the files' owner's equal: root reads
// and writes whatever the modes say, so a test run as root signs on as "nobody", the site being
// made that user's first.
QString refusalAsAnOrdinaryUser(const demo::DemoSite& site, const QString& company)
{
    int channel[2];
    if (::pipe(channel) != 0) return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0) {
            const uid_t nobody = 65534;
            for (QDir level(site.folder()); !level.isRoot(); level.cdUp()) {
                if (level.path() == QDir::tempPath()) break;
                if (::chown(QFile::encodeName(level.path()).constData(), nobody, nobody) != 0) ::_exit(3);
            }
            for (const QString& f : QDir(site.folder()).entryList(QDir::Files))
                if (::chown(QFile::encodeName(QDir(site.folder()).filePath(f)).constData(), nobody, nobody) != 0) ::_exit(3);
            if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(4);
        }
        const QByteArray refusal = refusalOf(site, company).toUtf8();
        const bool written = ::write(channel[1], refusal.constData(), size_t(refusal.size())) == refusal.size();
        ::_exit(written ? 0 : 5);
    }
    ::close(channel[1]);
    QByteArray refusal;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) refusal.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return QString::fromUtf8(refusal);
}

// A site or a company file the user may only read: the sign-on says which, and why, rather than
// signing on to refuse every save (SQLite opens such a file for reading alone).
TEST(Session, ASignOnToFilesTheUserMayOnlyReadSaysWhichAndWhy)
{
    const auto readOnly = QFile::ReadOwner;
    const auto readWrite = QFile::ReadOwner | QFile::WriteOwner;
    struct Case {
        const char* name;
        QString path;
        QFile::Permissions during, after;
        QString expected;
    };
    auto site = demo::DemoSite::create();
    const QString folder = site.folder(), company = site.databasePath("SAMLTD");
    const QString catalogue = QDir(folder).filePath("catalogue.db");
    const QString file = "the file is read-only for this user (the ERP writes to its databases, even to read them).";
    const std::vector<Case> cases{
        {"company file", company, readOnly, readWrite,
         QString("The database of company SAMLTD cannot be used: cannot open %1: %2").arg(company, file)},
        {"catalogue", catalogue, readOnly, readWrite,
         QString("The ERP site cannot be used: cannot open %1: %2").arg(catalogue, file)},
        {"site folder", folder, readOnly | QFile::ExeOwner, readWrite | QFile::ExeOwner,
         QString("The ERP site cannot be used: cannot open %1: the folder %2 is read-only for this user (the ERP "
                 "keeps its journal beside each database, even to read it).")
             .arg(catalogue, folder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : QDir(folder).entryList({"*-shm", "*-wal"}, QDir::Files))
            QFile::remove(QDir(folder).filePath(f));
        ASSERT_TRUE(QFile::setPermissions(c.path, c.during));
        const QString refusal = refusalAsAnOrdinaryUser(site, "SAMLTD");
        QFile::setPermissions(c.path, c.after);
        EXPECT_EQ(refusal.toStdString(), c.expected.toStdString());
    }
}

// A company brought up to date by one clerk's sign-on (seconds on a big company) holds its
// database meanwhile: another clerk's sign-on waits for it instead of being refused.
TEST(Session, ASignOnWaitsWhileAnotherBringsTheCompanyUpToDate)
{
    auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    {
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        db.exec("PRAGMA user_version = 0");
    }
    std::promise<void> holding;
    std::thread first([&] {
        sql::Database db(file, sql::Database::Mode::ReadWrite);
        db.exec("BEGIN IMMEDIATE");
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(sql::Database::kBusyTimeout + 700));
        db.exec("COMMIT");
    });
    holding.get_future().wait();
    auto second = createSession();
    EXPECT_NO_THROW(second->open("ADMIN", "ADMIN", "SAMLTD", site.today()));
    first.join();
    EXPECT_TRUE(second->isOpen());
}

}  // namespace

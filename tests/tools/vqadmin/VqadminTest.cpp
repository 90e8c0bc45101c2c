// vqadmin as an administrator runs it, in the test's machine folder: prepare-demo killed part way
// or stopped by a full disk leaves no half site and says what happened, and the next run makes
// the whole site; values a company cannot have are refused with the reason; the demo is not
// loaded over a company's data; a long bulk load counts what it added; a site the user cannot
// write is named with the cause.

#include "core/QStringPrinter.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct ToolRun {
    bool killed = false;
    int exitCode = -1;
    QString out, err;
};

// What the run may meet: files no larger than `fileLimit` bytes (past it the tool is killed, as
// by a kill, or, with `diskFull`, its writes fail as on a full disk), and whether it runs as
// another user than the site's owner.
struct Conditions {
    rlim_t fileLimit = RLIM_INFINITY;
    bool diskFull = false;
    bool otherUser = false;
};

QString siteFolder() { return QDir(vq::test::machineHome()).filePath("site"); }

ToolRun vqadmin(const QStringList& args, const Conditions& c = {})
{
    QProcess p;
    p.setProgram(QStringLiteral(VQADMIN));
    p.setArguments(QStringList{"--site", siteFolder()} + args);
    p.setChildProcessModifier([c] {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit files{c.fileLimit, c.fileLimit};
        ::setrlimit(RLIMIT_FSIZE, &files);
        if (c.diskFull) ::signal(SIGXFSZ, SIG_IGN);
        // Root may write anything: the user who cannot is played by "nobody".
        if (c.otherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    });
    p.start();
    EXPECT_TRUE(p.waitForFinished(120000));
    ToolRun r;
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = r.killed ? -1 : p.exitCode();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// What `list` shows of the whole demo site.
const QStringList kDemoCompanies = {"OLDLTD", "SAMINC", "SAMLTD"};

void expectWholeDemoSite()
{
    const ToolRun listed = vqadmin({"list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    for (const QString& company : kDemoCompanies) EXPECT_TRUE(listed.out.contains(company + "  ")) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains("user CLERK"));
    // Its companies hold the demo: the demo cannot be loaded into them again.
    for (const QString& company : kDemoCompanies)
        EXPECT_TRUE(vqadmin({"load-demo", company}).err.contains("already holds data")) << company.toStdString();
}

// What is left beside the site of an earlier run: nothing.
void expectNothingBeside()
{
    QStringList left = QDir(vq::test::machineHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.removeAll("site");
    for (const QString& name : left) EXPECT_FALSE(name.startsWith("site")) << name.toStdString();
}

TEST(Vqadmin, PrepareDemoIsAllOrNothingAndSaysWhatItDid)
{
    struct Case {
        const char* what;
        Conditions conditions;
    };
    // A company's database grows past 200 KB while it is loaded.
    const Case cases[] = {{"killed part way", {200 * 1024, false, false}}, {"on a full disk", {200 * 1024, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(siteFolder()).removeRecursively();
        const ToolRun stopped = vqadmin({"prepare-demo"}, c.conditions);
        if (c.conditions.diskFull) {
            EXPECT_EQ(stopped.exitCode, 1);
            EXPECT_TRUE(stopped.err.contains("the demo ERP site could not be prepared in " + siteFolder()))
                << stopped.err.toStdString();
            EXPECT_TRUE(stopped.err.contains("Nothing was kept")) << stopped.err.toStdString();
        } else {
            EXPECT_TRUE(stopped.killed) << stopped.out.toStdString() << stopped.err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(siteFolder()));
        const ToolRun none = vqadmin({"list"});
        EXPECT_EQ(none.exitCode, 1);
        EXPECT_TRUE(none.err.contains("there is no ERP site in " + siteFolder())) << none.err.toStdString();

        const ToolRun again = vqadmin({"prepare-demo"});
        EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(again.out, "Demo ERP site created in " + siteFolder() + "\n");
        expectWholeDemoSite();
        expectNothingBeside();
    }
    const ToolRun done = vqadmin({"prepare-demo"});
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.out, "The ERP site in " + siteFolder() + " already exists; prepare-demo leaves it as it is.\n");

    // A half site an earlier tool left: told, not taken for done.
    QDir(siteFolder()).removeRecursively();
    ASSERT_EQ(vqadmin({"create-site"}).exitCode, 0);
    ASSERT_EQ(vqadmin({"add-company", "SAMLTD", "Sample Company Limited"}).exitCode, 0);
    const ToolRun half = vqadmin({"prepare-demo"});
    EXPECT_EQ(half.exitCode, 1);
    EXPECT_TRUE(half.err.contains("the ERP site in " + siteFolder() + " is incomplete: company SAMLTD, SAMINC, OLDLTD "
                                  "do not hold the whole demo"))
        << half.err.toStdString();
}

TEST(Vqadmin, ACompanyTakesOnlyValuesItCanHave)
{
    ASSERT_EQ(vqadmin({"prepare-demo"}).exitCode, 0);
    const QString before = vqadmin({"list"}).out;
    struct Case {
        QStringList args;
        QString said;
    };
    const Case refused[] = {
        {{"add-company", "NEWCO", "New Co", "--currency", "dollars"}, "\"dollars\" is no currency code: three letters"},
        {{"add-company", "NEWCO", "New Co", "--currency", "U$D"}, "\"U$D\" is no currency code"},
        {{"add-company", "NEWCO", "New Co", "--currency", ""}, "--currency needs a value, and was given an empty one"},
        {{"add-company", "NEWCO", QString(100000, 'x')}, "the company name has 100000 characters; a company name has at most 60"},
        {{"add-company", "NEWCO", "  "}, "the company name is empty"},
        {{"add-company", "NEWCO", "New\nCo"}, "the company name holds a control character"},
        {{"add-company", "NEWCO", "New Co", "--ar-version", "99Z"}, "\"99Z\" is no AR version: one of 42A, 50A"},
        {{"set-ar-version", "OLDLTD", "99Z"}, "\"99Z\" is no AR version"},
        {{"set-ar-version", "OLDLTD", "56A"}, "\"56A\" is no AR version"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args.join(' ').left(80).toStdString());
        const ToolRun r = vqadmin(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith("vqadmin: " + c.said)) << r.err.left(300).toStdString();
    }
    EXPECT_EQ(vqadmin({"list"}).out, before) << "a refusal changed the site";

    ASSERT_EQ(vqadmin({"add-company", "NEWCO", QString(60, 'N'), "--currency", "usd", "--ar-version", "54a"}).exitCode, 0);
    EXPECT_TRUE(vqadmin({"list"}).out.contains("NEWCO  " + QString(60, 'N') + "  (CS 54A GL 54A"));
}

TEST(Vqadmin, AUserTakesOnlyWhatTheErpsUserRecordHolds)
{
    ASSERT_EQ(vqadmin({"prepare-demo"}).exitCode, 0);
    const QString before = vqadmin({"list"}).out;
    struct Case {
        QStringList args;
        QString said;
    };
    const Case refused[] = {
        {{"add-user", "CLERK2", "--name", QString(100000, 'x')},
         "the user name has 100000 characters; a user name has at most 60"},
        {{"add-user", "CLERK2", "--name", "Second\tClerk"}, "the user name holds a control character"},
        {{"add-user", "CLERK2345"}, "the user ID has 9 characters; a user ID has at most 8"},
        {{"add-user", QString(100000, 'C')}, "the user ID has 100000 characters; a user ID has at most 8"},
        {{"add-user", "CL-RK"}, "\"CL-RK\" is no user ID: capital letters and digits only"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.args.join(' ').left(80).toStdString());
        const ToolRun r = vqadmin(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.startsWith("vqadmin: " + c.said)) << r.err.left(300).toStdString();
    }
    EXPECT_EQ(vqadmin({"list"}).out, before) << "a refusal changed the site";

    // The widest name the record holds is taken.
    QProcess p;
    p.start(QStringLiteral(VQADMIN), {"--site", siteFolder(), "add-user", "clerk2", "--name", QString(60, 'N')});
    p.write("SECRET\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(vqadmin({"list"}).out.contains("CLERK2")) << vqadmin({"list"}).out.toStdString();
}

TEST(Vqadmin, TheDemoIsNotLoadedOverACompanysDataAndTheToolSaysSoPlainly)
{
    ASSERT_EQ(vqadmin({"prepare-demo"}).exitCode, 0);
    const QString database = QDir(siteFolder()).filePath("company-1.db");  // SAMLTD, the first company made
    const auto digest = [&] {
        QFile f(database);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest();
    const ToolRun r = vqadmin({"load-demo", "SAMLTD"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("vqadmin: company SAMLTD already holds data (" + database + ")")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("nothing was changed"));
    EXPECT_FALSE(r.err.contains("constraint")) << "in SQLite's words";
    EXPECT_EQ(digest(), before);
    // Bulk loads still add to it.
    EXPECT_EQ(vqadmin({"load-demo", "SAMLTD", "--customers", "2"}).exitCode, 0);
}

// A bulk load of 10,000 records or more says how far it is (off a terminal, a line for every
// 10,000 and for the last); a shorter one says nothing.
TEST(Vqadmin, ALongBulkLoadCountsWhatItAdded)
{
    ASSERT_EQ(vqadmin({"prepare-demo"}).exitCode, 0);
    const ToolRun longLoad = vqadmin({"load-demo", "SAMLTD", "--documents-for", "1100", "10001"});
    EXPECT_EQ(longLoad.exitCode, 0) << longLoad.err.toStdString();
    EXPECT_EQ(longLoad.out, "10000 of 10001 documents added for customer 1100\n"
                            "10001 of 10001 documents added for customer 1100\n");
    const ToolRun shortLoad = vqadmin({"load-demo", "SAMLTD", "--customers", "9999", "--documents-for", "1105", "3"});
    EXPECT_EQ(shortLoad.exitCode, 0) << shortLoad.err.toStdString();
    EXPECT_EQ(shortLoad.out, "");
}

TEST(Vqadmin, ASiteTheUserCannotWriteIsNamedWithTheCause)
{
    ASSERT_EQ(vqadmin({"prepare-demo"}).exitCode, 0);
    const QString home = vq::test::machineHome();
    const auto setMode = [](const QString& path, QFile::Permissions mode) { ASSERT_TRUE(QFile::setPermissions(path, mode)); };
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // Readable by everyone, writable by nobody but its owner's files.
    setMode(home, readable | enterable | QFile::WriteOwner);
    setMode(siteFolder(), readable | enterable);
    for (const QString& f : QDir(siteFolder()).entryList(QDir::Files)) setMode(QDir(siteFolder()).filePath(f), readable | QFile::WriteOwner);

    const ToolRun r = vqadmin({"list"}, {RLIM_INFINITY, false, true});
    const QString catalogue = QDir(siteFolder()).filePath("catalogue.db");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("vqadmin: cannot open " + catalogue + ": the ")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("read-only for this user")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    setMode(siteFolder(), readable | enterable | QFile::WriteOwner);
    setMode(home, readable | enterable | QFile::WriteOwner);
}

}  // namespace

// Something put over a signed-on company's file in place (another company's database, with and
// without this file's header, and one whose pages lie otherwise, used and then vacuumed, put over
// the file while its log still holds the session's saves; an older copy of the file itself; bytes
// that are no database), between two saves, while a commit is being made, or before signing off:
// whichever check finds it, the refusal names what the file now holds (or SQLite's verdict on what
// it reads, another database mixed with this one's log), nothing more is written into the file,
// and every save acknowledged that is not in the file is named to the clerk as perhaps missing.

#include "platform/runtime/VbError.h"
#include "platform/xapi/UnitOfWork.h"
#include "support/DatabaseCopiedOver.h"
#include "support/DemoSite.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>

using namespace vq;
using namespace vq::xapi;

namespace {

enum class PutOver {
    AnotherCompany,
    AnotherCompanyWithThisHeader,
    AnOlderCopy,
    Garbage,
    // Another company's database used and vacuumed (its pages lie otherwise than this one's), put
    // over the file while the log still holds the session's saves.
    AnotherCompanyVacuumed,
    AnotherCompanyVacuumedWithThisHeader,
};
enum class When { BetweenSaves, RightAfterACommit, BeforeSigningOff };

struct Case {
    PutOver what;
    When when;
    const char* cause;  // the words every refusal names the file by
    const char* orCause = nullptr;  // or these
};

bool vacuumed(PutOver what)
{
    return what == PutOver::AnotherCompanyVacuumed || what == PutOver::AnotherCompanyVacuumedWithThisHeader;
}

void PrintTo(const Case& c, std::ostream* out) { *out << int(c.what) << '/' << int(c.when); }

// Runs `action` once, right after the next commit of a connection on `file` is written into its
// log, before the connection looks at the file again.
class AfterNextCommit {
public:
    AfterNextCommit() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&AfterNextCommit::opened)); }
    ~AfterNextCommit()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&AfterNextCommit::opened));
        pending() = nullptr;
    }
    void arm(std::function<void()> action) { pending() = std::move(action); }

private:
    static std::function<void()>& pending()
    {
        static std::function<void()> action;
        return action;
    }
    static int committed(void*, sqlite3*, const char*, int)
    {
        if (auto action = std::exchange(pending(), nullptr)) action();
        return SQLITE_OK;
    }
    // (SQLite sets a connection's log hook once the extensions are loaded: it is set at its first
    // change of a row.)
    static void changed(void* db, int, const char*, const char*, sqlite3_int64)
    {
        sqlite3_wal_hook(static_cast<sqlite3*>(db), &AfterNextCommit::committed, nullptr);
    }
    static int opened(sqlite3* db, const char**, const void*)
    {
        sqlite3_update_hook(db, &AfterNextCommit::changed, db);
        return SQLITE_OK;
    }
};

// Saves a customer in a unit of work named for it: "" when saved, else the refusal.
QString saveCustomer(Session& session, const QString& id)
{
    try {
        UnitOfWork work(session);
        auto customers = session.openView(QStringLiteral("AR0024"), QStringLiteral("AR"));
        customers->init();
        customers->put(QStringLiteral("IDCUST"), id);
        customers->put(QStringLiteral("NAMECUST"), QStringLiteral("Saved while the file changed"));
        customers->insert();
        work.commit("customer " + id);
        return {};
    } catch (const VbError& e) {
        return e.description();
    }
}

// The customers of the test the file at `path` holds, as it is now (nothing when it holds none).
QStringList stored(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList out;
    if (sqlite3_open_v2(("file:" + path.toStdString() + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT IDCUST FROM ar_customers WHERE NAMECUST = 'Saved while the file changed'", -1,
                               &q, nullptr) == SQLITE_OK)
            while (sqlite3_step(q) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))).trimmed();
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return out;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FileChangedCause : public ::testing::TestWithParam<Case> {};

TEST_P(FileChangedCause, TheRefusalNamesWhatTheFileHoldsAndNothingAcknowledgedIsMissingUntold)
{
    const Case c = GetParam();
    AfterNextCommit afterCommit;
    const auto site = demo::DemoSite::create();
    const QString file = site.databasePath("SAMLTD");
    const QString older = file + ".older";
    test::writeLogBack(file);
    ASSERT_TRUE(QFile::copy(file, older));  // before anything of the session

    auto session = site.open("SAMLTD");
    QByteArray putOverBytes;
    QStringList acknowledged;
    QStringList refusals;
    const auto save = [&](const QString& id) {
        const QString refusal = saveCustomer(*session, id);
        (refusal.isEmpty() ? acknowledged : refusals) << (refusal.isEmpty() ? id : refusal);
    };
    save("FC1");
    save("FC2");
    ASSERT_EQ(acknowledged.size(), 2) << refusals.join('\n').toStdString();

    // Put over the file itself, its log written back first (as a copy taken of a file at rest
    // would find it): what the session wrote is in the file, not only in its log.
    const auto putOver = [&] {
        if (!vacuumed(c.what)) test::writeLogBack(file);
        switch (c.what) {
        case PutOver::AnotherCompany: {
            // Its change counter lower than this file's (a database less often written): the
            // header alone would take it for this file gone back.
            test::writeOver(site.databasePath("SAMINC"), file, false);
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::ReadWrite));
            for (qint64 offset : {24, 92}) {
                ASSERT_TRUE(out.seek(offset));
                ASSERT_EQ(out.write(QByteArray("\0\0\0\1", 4)), 4);
            }
            break;
        }
        case PutOver::AnotherCompanyWithThisHeader: test::writeOver(site.databasePath("SAMINC"), file, true); break;
        case PutOver::AnOlderCopy: test::writeOver(older, file, false); break;
        case PutOver::Garbage: {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::ReadWrite | QIODevice::Truncate));
            ASSERT_EQ(out.write(QByteArray(65536, 'x')), 65536);
            break;
        }
        case PutOver::AnotherCompanyVacuumed:
        case PutOver::AnotherCompanyVacuumedWithThisHeader:
            test::writeOver(site.databasePath("SAMINC"), file, c.what == PutOver::AnotherCompanyVacuumedWithThisHeader);
            break;
        }
        putOverBytes = bytesOf(file);
    };
    if (vacuumed(c.what)) {
        sql::Database other(site.databasePath("SAMINC"), sql::Database::Mode::ReadWrite);
        other.exec("DELETE FROM ar_customers WHERE IDCUST NOT IN (SELECT IDCUST FROM ar_receipt_entries) AND IDCUST > '1300'; VACUUM;");
    }
    test::writeLogBack(site.databasePath("SAMINC"));
    switch (c.when) {
    case When::BetweenSaves:
        putOver();
        save("FC3");
        save("FC4");
        break;
    case When::RightAfterACommit:
        afterCommit.arm(putOver);
        save("FC3");
        save("FC4");
        break;
    case When::BeforeSigningOff: putOver(); break;
    }
    session->close();
    const QStringList missingAtSignOff = session->mayBeMissing();
    // Signing off tells why, as the refusals do (an older copy of the file, found at sign-off by
    // the generation it holds, as the file gone back to an earlier state of itself).
    if (!missingAtSignOff.isEmpty()) {
        const QString why = session->whyMayBeMissing();
        EXPECT_TRUE(why.contains(c.cause) || (c.orCause && why.contains(c.orCause))) << why.toStdString();
    }
    // A file that is not this database any more receives nothing, not even the log at sign-off.
    if (c.what != PutOver::AnOlderCopy) {
        EXPECT_TRUE(bytesOf(file) == putOverBytes) << "the file was written into after it was put there";
    }

    if (c.when != When::BeforeSigningOff) {
        EXPECT_FALSE(refusals.isEmpty()) << "a save into the changed file was acknowledged";
        for (const QString& refusal : refusals)
            EXPECT_TRUE(refusal.contains(c.cause) || (c.orCause && refusal.contains(c.orCause))) << refusal.toStdString();
        if (c.what != PutOver::AnOlderCopy) {
            for (const QString& refusal : refusals) EXPECT_FALSE(refusal.contains("earlier state")) << refusal.toStdString();
        }
    }
    const QStringList inFile = stored(file);
    const QString told = refusals.join('\n') + '\n' + missingAtSignOff.join('\n');
    for (const QString& id : acknowledged)
        EXPECT_TRUE(inFile.contains(id) || told.contains("customer " + id))
            << id.toStdString() << " was acknowledged, is not in the file, and nobody was told";
}

std::string caseName(const ::testing::TestParamInfo<Case>& c)
{
    static const char* const what[] = {"AnotherCompany", "AnotherCompanyWithThisHeader", "AnOlderCopy", "Garbage",
                                       "AnotherCompanyVacuumed", "AnotherCompanyVacuumedWithThisHeader"};
    static const char* const when[] = {"BetweenSaves", "RightAfterACommit", "BeforeSigningOff"};
    return std::string(what[int(c.param.what)]) + "_" + when[int(c.param.when)];
}

const char* const kAnotherCompany = "it holds the database of company SAMINC (file number ";
// (An older copy of the file itself is this database gone back to an earlier state: found by the
// generation number it holds, read as SQLite reads the file.)
const char* const kOlderCopy = "it went back to an earlier state of itself";
const char* const kGarbage = "the file holds no database any more";
// (Another database read with this one's log: SQLite's verdict on the mixture, when it is not read
// as the other company's.)
const char* const kDamaged = "it reads as damaged";

INSTANTIATE_TEST_SUITE_P(
    Table, FileChangedCause,
    ::testing::Values(Case{PutOver::AnotherCompany, When::BetweenSaves, kAnotherCompany},
                      Case{PutOver::AnotherCompany, When::RightAfterACommit, kAnotherCompany},
                      Case{PutOver::AnotherCompany, When::BeforeSigningOff, kAnotherCompany},
                      Case{PutOver::AnotherCompanyWithThisHeader, When::BetweenSaves, kAnotherCompany},
                      Case{PutOver::AnotherCompanyWithThisHeader, When::RightAfterACommit, kAnotherCompany},
                      Case{PutOver::AnotherCompanyWithThisHeader, When::BeforeSigningOff, kAnotherCompany},
                      Case{PutOver::AnOlderCopy, When::BetweenSaves, kOlderCopy},
                      Case{PutOver::AnOlderCopy, When::RightAfterACommit, kOlderCopy},
                      Case{PutOver::AnOlderCopy, When::BeforeSigningOff, kOlderCopy},
                      Case{PutOver::Garbage, When::BetweenSaves, kGarbage},
                      Case{PutOver::Garbage, When::RightAfterACommit, kGarbage},
                      Case{PutOver::Garbage, When::BeforeSigningOff, kGarbage},
                      Case{PutOver::AnotherCompanyVacuumed, When::BetweenSaves, kAnotherCompany, kDamaged},
                      Case{PutOver::AnotherCompanyVacuumed, When::RightAfterACommit, kAnotherCompany, kDamaged},
                      Case{PutOver::AnotherCompanyVacuumed, When::BeforeSigningOff, kAnotherCompany, kDamaged},
                      Case{PutOver::AnotherCompanyVacuumedWithThisHeader, When::BetweenSaves, kAnotherCompany, kDamaged},
                      Case{PutOver::AnotherCompanyVacuumedWithThisHeader, When::RightAfterACommit, kAnotherCompany,
                           kDamaged},
                      Case{PutOver::AnotherCompanyVacuumedWithThisHeader, When::BeforeSigningOff, kAnotherCompany,
                           kDamaged}),
    caseName);

}  // namespace

/*
 * Ties a company's SQLite database file to its company: the file holds one identity row (company
 * id and a random nonzero 32-bit number) in its own table, and the number is also written to the
 * header's application_id. checkCompanyFile reads the identity and stamps one on a file that has
 * none when the site has no number for the company yet. It then compares the identity with the
 * site's record, takes the number the site expects, and checks the header against it.
 * whyNotTheCompanys gives the reason a file is refused, or an empty text when it is accepted.
 */
#include "platform/xapi/site/CompanyFile.h"

#include "platform/xapi/site/Site.h"

#include <sodium.h>
#include <sqlite3.h>

#include <string_view>

namespace vq::xapi::site {

namespace {

const char* const kIdentityTable = "erp_company_file";

std::string text(const QString& s) { return s.toStdString(); }

// Gives a file that holds no identity one now, unless another session gave it one meanwhile.
CompanyFileIdentity stampIdentity(sql::Database& db, const QString& companyId)
{
    sql::Transaction tx(db);
    if (std::optional<CompanyFileIdentity> stamped = identityIn(db)) return *stamped;
    const CompanyFileIdentity identity{companyId, newFileId()};
    writeIdentity(db, identity);
    tx.commit();
    return identity;
}

// The identity number in the database's header, as the connection reads the database.
std::uint32_t applicationIdOf(sql::Database& db)
{
    auto q = db.query("PRAGMA application_id");
    // An empty result reads as 0, a value newFileId never hands out.
    return q.step() ? std::uint32_t(q.integer(0)) : 0;
}

}  // namespace

std::uint32_t newFileId()
{
    if (sodium_init() < 0) throw sql::Error("the random number source cannot be started");
    std::uint32_t id = 0;
    while (id == 0) id = randombytes_random();
    return id;
}

void writeIdentity(sql::Database& db, const CompanyFileIdentity& identity)
{
    sql::Transaction tx(db);
    // There is no IF NOT EXISTS, so SQLite refuses the CREATE when the table already exists, and a
    // file takes only one identity.
    db.exec(std::string("CREATE TABLE ") + kIdentityTable + " (company TEXT NOT NULL, file_id INTEGER NOT NULL)");
    db.query(std::string("INSERT INTO ") + kIdentityTable + " (company, file_id) VALUES (?, ?)")
        .bind(1, identity.companyId)
        .bind(2, std::int64_t(identity.fileId))
        .run();
    // The header field is a signed 32-bit integer, so the number is cast to int32 here;
    // applicationIdOf casts it back, e.g. 4000000000 is stored as -294967296 and read as
    // 4000000000.
    db.exec("PRAGMA application_id = " + std::to_string(std::int32_t(identity.fileId)));
    tx.commit();
}

std::optional<CompanyFileIdentity> identityIn(sql::Database& db)
{
    {
        // The table is looked up first, so a file without it reads as having no identity instead
        // of failing the SELECT.
        auto table = db.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        table.bind(1, QString::fromLatin1(kIdentityTable));
        if (!table.step()) return std::nullopt;
    }
    auto q = db.query(std::string("SELECT company, file_id FROM ") + kIdentityTable);
    if (!q.step()) return std::nullopt;
    return CompanyFileIdentity{q.text(0), std::uint32_t(q.integer(1))};
}

// For a raw connection, failure stays 0 when the identity is read or is absent; otherwise it takes
// the error that sql::failureOf reports.
std::optional<CompanyFileIdentity> identityIn(sqlite3* db, int& failure)
{
    failure = 0;
    const std::string sql = std::string("SELECT company, file_id FROM ") + kIdentityTable;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        // A database without the table holds no identity; any other failure: not read.
        if (!std::string_view(sqlite3_errmsg(db)).starts_with("no such table")) failure = sql::failureOf(db);
        sqlite3_finalize(s);
        return std::nullopt;
    }
    std::optional<CompanyFileIdentity> identity;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        identity = CompanyFileIdentity{QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                                       std::uint32_t(sqlite3_column_int64(s, 1))};
    else if (rc != SQLITE_DONE)
        failure = sql::failureOf(db);
    sqlite3_finalize(s);
    return identity;
}

QString whyNotTheCompanys(const CompanyRecord& company, const std::optional<CompanyFileIdentity>& inFile)
{
    const QString& id = company.info.id;
    // A recorded number with no identity in the file is refused; with neither, the file is
    // accepted.
    if (!inFile && company.fileId != 0)
        return QStringLiteral("the file holds no company identity: it is not the database the site made for company %1 "
                              "(another database put in its place?)")
            .arg(id);
    if (!inFile) return {};
    if (inFile->companyId != id)
        return QStringLiteral("the file holds the database of company %1, not of %2").arg(inFile->companyId, id);
    if (company.fileId != 0 && inFile->fileId != company.fileId)
        return QStringLiteral("the file is not the database the site made for company %1 (a database of a company %1 "
                              "of another site, or of one removed and made again?)")
            .arg(id);
    return {};
}

void checkCompanyFile(const Site& site, const CompanyRecord& company, sql::Database& db)
{
    const QString& id = company.info.id;
    std::optional<CompanyFileIdentity> inFile = identityIn(db);
    // Only a file the site has no number for is stamped; a recorded company whose file lacks an
    // identity is refused on the next line.
    if (!inFile && company.fileId == 0) inFile = stampIdentity(db, id);
    if (const QString why = whyNotTheCompanys(company, inFile); !why.isEmpty()) throw sql::Error(text(why));
    // inFile is always set here, because a missing identity was either stamped or refused above.
    // When the site has no number, it records one and returns the number it expects, and a
    // mismatch is explained through a record carrying that number.
    const std::uint32_t expected = company.fileId != 0 ? company.fileId : site.recordFileId(id, inFile->fileId);
    if (inFile->fileId != expected)
        throw sql::Error(text(whyNotTheCompanys(CompanyRecord{company.info, {}, {}, expected}, inFile)));
    if (applicationIdOf(db) != expected)
        throw sql::Error("the identity number in the file's header is not the file's own (the header was written over)");
}

}  // namespace vq::xapi::site

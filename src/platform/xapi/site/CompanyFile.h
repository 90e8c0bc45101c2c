#pragma once
// The identity a company's database carries, so that a file put where a company's belongs is
// told for what it is rather than signed on to as that company: the company's ID and a number
// made when the file is made, in a table of the file's own, the number also in the file's header
// (SQLite's application id), where every commit of a session checks it (engine/Sqlite.h). The
// site's catalogue keeps the number it gave each company's file.
//
// Files made before identities existed carry none. The first session that signs on to one, while
// the catalogue knows no number for the company either, gives the file its identity and the
// catalogue its number; nothing about such a file says which company it was made for.

#include "platform/xapi/engine/Sqlite.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vq::xapi::site {

class Site;
struct CompanyRecord;

struct CompanyFileIdentity {
    QString companyId;
    std::uint32_t fileId = 0;
};

// A new identity number (never 0).
std::uint32_t newFileId();
// Writes the identity into a company's database that holds none yet.
void writeIdentity(sql::Database& db, const CompanyFileIdentity& identity);
// The identity the database holds; nothing when it holds none.
std::optional<CompanyFileIdentity> identityIn(sql::Database& db);
// The same, read through a connection of SQLite's own (one opened apart on a file, say);
// `failure` is set to SQLite's extended result code when it could not be read (0 when it was).
std::optional<CompanyFileIdentity> identityIn(sqlite3* db, int& failure);

// Why a file holding `inFile` is not the database the site made for `company`, as far as the
// catalogue tells without writing anything: another company's, another site's, or none where the
// catalogue keeps a number. "" when it may be the company's (a file of an older site, without an
// identity, is given one by checkCompanyFile()).
QString whyNotTheCompanys(const CompanyRecord& company, const std::optional<CompanyFileIdentity>& inFile);

// Checks, at sign-on, that `db` is the database the site made for `company`, gives a file and a
// catalogue of an older site their identity (see above), and has the connection check the
// number from then on. Raises sql::Error, saying what the file is, when it is not the company's.
void checkCompanyFile(const Site& site, const CompanyRecord& company, sql::Database& db);

}  // namespace vq::xapi::site

#pragma once
// The emulated ERP's site: a folder holding the catalogue database (companies with their
// records and installed applications, ERP users with argon2id password hashes) and one SQLite
// database per company. A company ID is only ever looked up in the catalogue: the catalogue
// names the company's database file, which is never built from the ID.

#include "platform/xapi/Session.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq::xapi::site {

// How much work a stored password hash costs. Sites people use take Interactive; test fixtures
// may take Minimal so that sign-ons stay fast.
enum class HashCost { Interactive, Minimal };

struct CompanyRecord {
    CompanyInfo info;
    std::vector<Application> applications;
    QString databaseFile;  // a file name inside the site folder, from the catalogue
    std::uint32_t fileId = 0;  // the identity number of its database (CompanyFile.h); 0: none yet
};

// Company IDs: 1 to 6 capital letters or digits. User IDs: 1 to 8.
bool isValidCompanyId(const QString& id);
bool isValidUserId(const QString& id);

// A salted argon2id hash of the password as the ERP compares it (upper-cased).
QString hashPassword(const QString& password, HashCost cost);
bool verifyPassword(const QString& hash, const QString& password);
// The hash an unknown user's password is checked against, so that a sign-on costs the same
// whether the user exists or not. It matches no password a user can type.
const QString& unknownUserHash();

class Site {
public:
    explicit Site(QString folder);
    // vq::machinePath("site").
    static QString defaultFolder();

    const QString& folder() const { return folder_; }
    QString cataloguePath() const;
    bool exists() const;

    // Creates the folder and an empty catalogue; refuses when a catalogue exists.
    void create();

    // Adds a company with its applications and creates its database with every view's table.
    void addCompany(const CompanyInfo& info, const std::vector<Application>& applications);
    // Sets (or adds) one application's version text.
    void setApplicationVersion(const QString& companyId, const QString& programId, const QString& version);
    void addUser(const QString& userId, const QString& name, const QString& password, HashCost cost);
    void setPassword(const QString& userId, const QString& password, HashCost cost);

    std::optional<CompanyRecord> company(const QString& companyId) const;
    std::vector<CompanyRecord> companies() const;
    std::vector<QString> users() const;
    bool verifyUser(const QString& userId, const QString& password) const;
    // The absolute path of the company's database (from the catalogue's file name).
    QString databasePath(const CompanyRecord& company) const;
    // Records `fileId` as the identity number of the company's database when the catalogue
    // keeps none for it yet (an older site); returns the number the catalogue keeps.
    std::uint32_t recordFileId(const QString& companyId, std::uint32_t fileId) const;

private:
    QString folder_;
};

}  // namespace vq::xapi::site

/*
 * Keeps the site's catalogue of companies, their applications and ERP users, and creates each
 * company's own database beside it in the site folder. Each public method opens its own connection
 * to the catalogue and closes it on return, so no connection or state is shared between calls.
 * Methods that read or write company rows first run addFileIdColumn, so a catalogue made before
 * identity numbers gains the file_id column before any query names it. Passwords are trimmed and
 * upper-cased, then hashed with argon2id through libsodium, and verifyUser runs a hash check even
 * for users it does not know.
 */
#include "platform/xapi/site/Site.h"

#include "platform/runtime/MachineFolder.h"
#include "platform/runtime/PrivateFiles.h"
#include "platform/runtime/VbError.h"
#include "platform/xapi/Errors.h"
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Sqlite.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/site/CompanyFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sodium.h>

namespace vq::xapi::site {

namespace {

using sql::Database;
using sql::Transaction;

// Raises VbError with ErpRefusal, so every rule broken in this file reaches the caller as the same
// kind of error.
[[noreturn]] void refuse(const QString& message) { throw VbError(ErpRefusal, message); }

// A file_id of 0 means no identity number is known yet. The seq column numbers the company files.
// The application table's key lets each company hold only one version per program, and its seq
// keeps the order in which programs were added.
const char* const kCatalogueSchema = R"(
CREATE TABLE company (
  id TEXT PRIMARY KEY,
  seq INTEGER NOT NULL UNIQUE,
  file TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL DEFAULT '',
  address1 TEXT NOT NULL DEFAULT '', address2 TEXT NOT NULL DEFAULT '',
  address3 TEXT NOT NULL DEFAULT '', address4 TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT '',
  postal_code TEXT NOT NULL DEFAULT '', country TEXT NOT NULL DEFAULT '',
  phone TEXT NOT NULL DEFAULT '', fax TEXT NOT NULL DEFAULT '',
  multicurrency INTEGER NOT NULL DEFAULT 0,
  rate_type TEXT NOT NULL DEFAULT '',
  functional_currency TEXT NOT NULL DEFAULT '',
  fiscal_periods INTEGER NOT NULL DEFAULT 12,
  file_id INTEGER NOT NULL DEFAULT 0);
CREATE TABLE application (
  company_id TEXT NOT NULL REFERENCES company(id),
  seq INTEGER NOT NULL,
  program_id TEXT NOT NULL,
  version TEXT NOT NULL,
  PRIMARY KEY (company_id, program_id));
CREATE TABLE erp_user (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL);
)";

// The order must match readCompany's indexes 0 to 17 and addCompany's bind positions 1 to 18; seq
// is appended after this list and is bound at position 19.
const char* const kCompanyColumns =
    "id, file, name, address1, address2, address3, address4, city, state, postal_code, country, phone, fax, "
    "multicurrency, rate_type, functional_currency, fiscal_periods, file_id";

// sodium_init returns 0 on its first call, 1 once libsodium is already started, and a negative
// value on failure, so calling it before every hash is harmless.
void ensureSodium()
{
    if (sodium_init() < 0) refuse(QStringLiteral("The password library could not be started."));
}

// Trimming and upper-casing make " secret " and "SECRET" give the same bytes, and so the same hash
// match.
QByteArray comparable(const QString& password) { return password.trimmed().toUpper().toUtf8(); }

// Expects a row selected with kCompanyColumns in that order. Any non-zero multicurrency value
// reads as true, and file_id is narrowed to 32 bits.
CompanyRecord readCompany(sql::Query& q)
{
    CompanyRecord r;
    r.info.id = q.text(0);
    r.databaseFile = q.text(1);
    r.info.name = q.text(2);
    r.info.address1 = q.text(3);
    r.info.address2 = q.text(4);
    r.info.address3 = q.text(5);
    r.info.address4 = q.text(6);
    r.info.city = q.text(7);
    r.info.state = q.text(8);
    r.info.postalCode = q.text(9);
    r.info.country = q.text(10);
    r.info.phone = q.text(11);
    r.info.fax = q.text(12);
    r.info.multicurrency = q.integer(13) != 0;
    r.info.rateType = q.text(14);
    r.info.functionalCurrency = q.text(15);
    r.info.fiscalPeriods = int(q.integer(16));
    r.fileId = std::uint32_t(q.integer(17));
    return r;
}

// The catalogue of an older site has no identity numbers for its companies' files: the column
// is added (every company without a number) when the catalogue is first opened here.
void addFileIdColumn(Database& db)
{
    // The column is looked for again once the transaction has begun, so the ALTER runs only if the
    // column is still missing at that point.
    const auto hasColumn = [&] { return db.query("SELECT 1 FROM pragma_table_info('company') WHERE name = 'file_id'").step(); };
    if (hasColumn()) return;
    Transaction tx(db);
    if (!hasColumn()) db.exec("ALTER TABLE company ADD COLUMN file_id INTEGER NOT NULL DEFAULT 0");
    tx.commit();
}

void readApplications(Database& db, CompanyRecord& r)
{
    // Ordering by seq returns programs in the order they were added.
    auto q = db.query("SELECT program_id, version FROM application WHERE company_id = ? ORDER BY seq");
    q.bind(1, r.info.id);
    while (q.step()) r.applications.push_back(Application{q.text(0), q.text(1)});
}

}  // namespace

bool isValidCompanyId(const QString& id)
{
    // "ABC123" matches; "abc" (lower case) and "ABCDEFG" (seven characters) do not.
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{1,6}$"));
    return re.match(id).hasMatch();
}

bool isValidUserId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z0-9]{1,8}$"));
    return re.match(id).hasMatch();
}

// The stored string records the algorithm, its cost and its salt, so verifyPassword needs no cost
// argument. The cleartext copy is zeroed whether or not hashing succeeded.
QString hashPassword(const QString& password, HashCost cost)
{
    ensureSodium();
    QByteArray clear = comparable(password);
    char out[crypto_pwhash_STRBYTES];
    unsigned long long ops = cost == HashCost::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
    size_t mem = cost == HashCost::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
    int rc = crypto_pwhash_str_alg(out, clear.constData(), size_t(clear.size()), ops, mem, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(clear.data(), size_t(clear.size()));
    if (rc != 0) refuse(QStringLiteral("The password could not be hashed."));
    return QString::fromLatin1(out);
}

// Returns false, rather than throwing, when the password does not match or the stored hash cannot
// be parsed. Hashes made at either cost verify, because each hash carries its own parameters.
bool verifyPassword(const QString& hash, const QString& password)
{
    ensureSodium();
    QByteArray stored = hash.toLatin1();
    QByteArray clear = comparable(password);
    bool ok = crypto_pwhash_str_verify(stored.constData(), clear.constData(), size_t(clear.size())) == 0;
    sodium_memzero(clear.data(), size_t(clear.size()));
    return ok;
}

// Returns a reference to a static string, which stays valid for the life of the process.
const QString& unknownUserHash()
{
    // Made once, outside the program, at the Interactive cost: no sign-on, not even the first of
    // a process, pays for making it.
    static const QString hash = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$6+dMcWQbpHTbVQzIfJA7cg$C7xSDh+C9/drtrDtCNRBAMZ0kF49pTWWFMMAJiO67vM");
    return hash;
}

Site::Site(QString folder) : folder_(std::move(folder)) {}

QString Site::defaultFolder() { return vq::machinePath(QStringLiteral("site")); }

QString Site::cataloguePath() const { return QDir(folder_).filePath(QStringLiteral("catalogue.db")); }

// Only the catalogue file is looked for; a site folder without catalogue.db counts as no site.
bool Site::exists() const { return QFile::exists(cataloguePath()); }

void Site::create()
{
    if (exists()) refuse(QStringLiteral("An ERP site already exists in %1.").arg(folder_));
    // makePrivateFolder returns an empty string on success and a message otherwise.
    const QString problem = vq::makePrivateFolder(folder_);
    if (!problem.isEmpty()) refuse(problem);
    Database db(cataloguePath(), Database::Mode::ReadWriteCreate);
    // The whole schema is applied inside one transaction.
    Transaction tx(db);
    db.exec(kCatalogueSchema);
    tx.commit();
}

void Site::addCompany(const CompanyInfo& info, const std::vector<Application>& applications)
{
    // Both ID checks run before the catalogue is opened, so an invalid company never touches the
    // catalogue.
    if (!isValidCompanyId(info.id))
        refuse(QStringLiteral("\"%1\" is not a valid company ID (1 to 6 capital letters or digits).").arg(info.id));
    if (info.fiscalPeriods != 12 && info.fiscalPeriods != 13)
        refuse(QStringLiteral("A company has 12 or 13 fiscal periods."));
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    addFileIdColumn(db);
    const std::uint32_t fileId = newFileId();
    QString file;
    {
        Transaction tx(db);
        {
            auto q = db.query("SELECT 1 FROM company WHERE id = ?");
            q.bind(1, info.id);
            // The duplicate check runs inside the same transaction as the insert.
            if (q.step()) refuse(QStringLiteral("Company %1 already exists.").arg(info.id));
        }
        std::int64_t seq = 1;
        {
            // This takes the highest seq plus one: with seqs 1 and 3 the new file is company-4.db,
            // and an empty table gives 1.
            auto q = db.query("SELECT COALESCE(MAX(seq), 0) + 1 FROM company");
            if (q.step()) seq = q.integer(0);
        }
        file = QStringLiteral("company-%1.db").arg(seq);
        auto q = db.query(std::string("INSERT INTO company (") + kCompanyColumns
                          + ", seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        q.bind(1, info.id).bind(2, file).bind(3, info.name).bind(4, info.address1).bind(5, info.address2);
        q.bind(6, info.address3).bind(7, info.address4).bind(8, info.city).bind(9, info.state);
        q.bind(10, info.postalCode).bind(11, info.country).bind(12, info.phone).bind(13, info.fax);
        q.bind(14, std::int64_t(info.multicurrency ? 1 : 0)).bind(15, info.rateType);
        q.bind(16, info.functionalCurrency).bind(17, std::int64_t(info.fiscalPeriods)).bind(18, std::int64_t(fileId));
        q.bind(19, seq);
        q.run();
        int n = 0;
        // Applications get seq 1 to n in the order the caller passed them.
        for (const Application& a : applications) {
            auto app = db.query("INSERT INTO application (company_id, seq, program_id, version) VALUES (?, ?, ?, ?)");
            app.bind(1, info.id).bind(2, std::int64_t(++n)).bind(3, a.programId).bind(4, a.version);
            app.run();
        }
        // The company's database exists before the catalogue names it.
        QString path = QDir(folder_).filePath(file);
        // Any file already at this path is removed first, so the new company never opens a file
        // left there along with its tables or identity.
        QFile::remove(path);
        Database company(path, Database::Mode::ReadWriteCreate);
        engine::storage::ensureSchema(company, engine::Catalog::instance());
        writeIdentity(company, {info.id, fileId});
        // If creating the database, its schema or its identity throws before this commit, the
        // catalogue rolls back and no row names the file.
        tx.commit();
    }
}

void Site::setApplicationVersion(const QString& companyId, const QString& programId, const QString& version)
{
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    Transaction tx(db);
    {
        auto q = db.query("SELECT 1 FROM company WHERE id = ?");
        q.bind(1, companyId);
        if (!q.step()) refuse(QStringLiteral("Company %1 does not exist.").arg(companyId));
    }
    // Updates the version if the program is already recorded; if the UPDATE touches no row, the
    // program is added with the company's next seq.
    auto u = db.query("UPDATE application SET version = ? WHERE company_id = ? AND program_id = ?");
    u.bind(1, version).bind(2, companyId).bind(3, programId);
    u.run();
    if (db.changes() == 0) {
        auto i = db.query("INSERT INTO application (company_id, seq, program_id, version) VALUES (?, "
                          "(SELECT COALESCE(MAX(seq), 0) + 1 FROM application WHERE company_id = ?), ?, ?)");
        i.bind(1, companyId).bind(2, companyId).bind(3, programId).bind(4, version);
        i.run();
    }
    tx.commit();
}

void Site::addUser(const QString& userId, const QString& name, const QString& password, HashCost cost)
{
    if (!isValidUserId(userId))
        refuse(QStringLiteral("\"%1\" is not a valid user ID (1 to 8 capital letters or digits).").arg(userId));
    // The slow argon2id hash runs before the catalogue is opened, so no transaction is held open
    // while it works.
    QString hash = hashPassword(password, cost);
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    Transaction tx(db);
    {
        auto q = db.query("SELECT 1 FROM erp_user WHERE id = ?");
        q.bind(1, userId);
        if (q.step()) refuse(QStringLiteral("User %1 already exists.").arg(userId));
    }
    auto q = db.query("INSERT INTO erp_user (id, name, password_hash) VALUES (?, ?, ?)");
    q.bind(1, userId).bind(2, name).bind(3, hash);
    q.run();
    tx.commit();
}

void Site::setPassword(const QString& userId, const QString& password, HashCost cost)
{
    QString hash = hashPassword(password, cost);
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    auto q = db.query("UPDATE erp_user SET password_hash = ? WHERE id = ?");
    q.bind(1, hash).bind(2, userId);
    q.run();
    // The hash is computed even when the user turns out not to exist; that case is detected only
    // by the UPDATE touching no row.
    if (db.changes() == 0) refuse(QStringLiteral("User %1 does not exist.").arg(userId));
}

std::optional<CompanyRecord> Site::company(const QString& companyId) const
{
    // An invalid ID, or a site with no catalogue, gives nothing without opening any file.
    if (!isValidCompanyId(companyId) || !exists()) return std::nullopt;
    // The connection is opened for writing because addFileIdColumn may alter the table even during
    // a read.
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    addFileIdColumn(db);
    auto q = db.query(std::string("SELECT ") + kCompanyColumns + " FROM company WHERE id = ?");
    q.bind(1, companyId);
    if (!q.step()) return std::nullopt;
    CompanyRecord r = readCompany(q);
    readApplications(db, r);
    return r;
}

std::vector<CompanyRecord> Site::companies() const
{
    std::vector<CompanyRecord> out;
    if (!exists()) return out;
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    addFileIdColumn(db);
    auto q = db.query(std::string("SELECT ") + kCompanyColumns + " FROM company ORDER BY id");
    while (q.step()) out.push_back(readCompany(q));
    // Applications are read only after every company row has been collected.
    for (CompanyRecord& r : out) readApplications(db, r);
    return out;
}

std::vector<QString> Site::users() const
{
    std::vector<QString> out;
    if (!exists()) return out;
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    auto q = db.query("SELECT id FROM erp_user ORDER BY id");
    while (q.step()) out.push_back(q.text(0));
    return out;
}

bool Site::verifyUser(const QString& userId, const QString& password) const
{
    // An ID that fails isValidUserId returns false at once, without any hash check.
    if (!isValidUserId(userId) || !exists()) return false;
    QString hash;
    {
        // This scope closes the catalogue connection before the slow hash check runs.
        Database db(cataloguePath(), Database::Mode::ReadWrite);
        auto q = db.query("SELECT password_hash FROM erp_user WHERE id = ?");
        q.bind(1, userId);
        if (q.step()) hash = q.text(0);
    }
    // An unknown user costs the same hash check as a known one: the time taken does not tell
    // which user IDs exist.
    if (hash.isEmpty()) {
        verifyPassword(unknownUserHash(), password);
        return false;
    }
    return verifyPassword(hash, password);
}

QString Site::databasePath(const CompanyRecord& company) const
{
    // Only names of the form company-N.db with up to nine digits are accepted; anything else, such
    // as "../x.db", is refused before a path is built.
    static const QRegularExpression re(QStringLiteral("^company-[0-9]{1,9}\\.db$"));
    if (!re.match(company.databaseFile).hasMatch())
        refuse(QStringLiteral("The catalogue names an invalid database file for company %1.").arg(company.info.id));
    return QDir(folder_).filePath(company.databaseFile);
}

std::uint32_t Site::recordFileId(const QString& companyId, std::uint32_t fileId) const
{
    Database db(cataloguePath(), Database::Mode::ReadWrite);
    addFileIdColumn(db);
    Transaction tx(db);
    // The `file_id = 0` condition makes the first recorded number stick. If the catalogue holds 0,
    // a call with 77 returns 77; a later call with 99 still returns 77. A company that does not
    // exist gives 0.
    db.query("UPDATE company SET file_id = ? WHERE id = ? AND file_id = 0").bind(1, std::int64_t(fileId)).bind(2, companyId).run();
    std::uint32_t kept = 0;
    {
        auto q = db.query("SELECT file_id FROM company WHERE id = ?");
        q.bind(1, companyId);
        if (q.step()) kept = std::uint32_t(q.integer(0));
    }
    tx.commit();
    return kept;
}

}  // namespace vq::xapi::site

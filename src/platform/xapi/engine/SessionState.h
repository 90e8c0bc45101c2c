#pragma once
// What one signed-on session shares with its views: the company's database connection, the
// company record and applications, the session date and the error list.

#include "platform/xapi/Errors.h"
#include "platform/xapi/Session.h"
#include "platform/xapi/engine/Catalog.h"
#include "platform/xapi/engine/Sqlite.h"

#include <QDate>
#include <memory>
#include <vector>

namespace vq::xapi::engine {

class ErrorList final : public Errors {
public:
    int count() const override { return int(entries_.size()); }
    ErrorEntry item(int index) const override;
    void clear() override { entries_.clear(); }
    void add(Priority priority, const QString& description);

private:
    std::vector<ErrorEntry> entries_;
};

class SessionState {
public:
    ErrorList errors;
    QString userId;
    QString companyId;
    QDate date;
    CompanyInfo company;
    std::uint32_t fileId = 0;  // the identity number of the company's file, as found at sign-on
    std::vector<Application> applications;
    std::unique_ptr<sql::Database> db;
    // The open unit of work (Session::beginWork), or none.
    std::unique_ptr<sql::Transaction> work;

    bool isOpen() const { return db != nullptr; }
    // Refuses when the session is closed.
    void requireOpen();
    sql::Database& database();
    const Catalog& catalog() const { return Catalog::instance(); }
    // Whether the company runs the application ("AR", "CP" ...).
    bool runs(const QString& programId) const;

    // Adds `message` to the error list and raises it with `number`.
    [[noreturn]] void refuse(const QString& message, long number = ErpRefusal);
    // Refuses with the clerk's words for a failure of the database while doing `what` (a view's
    // description, "The save"): the company's file replaced meanwhile, or the database's reason.
    [[noreturn]] void refuseDatabaseFailure(const sql::Error& error, const QString& what);
    // The clerk's words for the company's file (or its log) found removed, replaced or damaged,
    // with what of this session may be missing from it.
    QString fileTroubleText(const sql::FileReplaced& trouble) const;
    // Refuses, with the clerk's words for a replaced file, unless the company's file holds this
    // company's database still: the identity inside it (site/CompanyFile.h) is the one the
    // sign-on found. Another company's database copied over the file in place, header and all,
    // still names its own company inside.
    void requireCompanyInFile();
    // Begins a write of the session: a transaction on its database, or a savepoint inside the one
    // open (a unit of work). The outermost one first finds, right before it takes the write lock,
    // that the file it writes into is this company's (requireCompanyInFile): every write of the
    // session begins here, so nothing is written into another company's database put in this
    // one's place (but in the instant between that look and the lock).
    std::unique_ptr<sql::Transaction> beginWrite();
    // Refuses a write inside a unit of work that the database has ended already (a failure such
    // as a full disk undoes the whole transaction): on its own it would be kept outside the unit.
    void requireIntactWork();
};

}  // namespace vq::xapi::engine

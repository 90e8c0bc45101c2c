// The session: sign-on against the site's catalogue, the company record and applications, the
// error list, and the views of the signed-on company.

#include "platform/xapi/Session.h"
#include "platform/xapi/engine/SessionState.h"
#include "platform/xapi/engine/Storage.h"
#include "platform/xapi/engine/ViewImpl.h"
#include "platform/xapi/site/CompanyFile.h"
#include "platform/xapi/site/Site.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <string_view>

namespace vq::xapi {

namespace {

// "why (file F)", or "why." when it names the file already.
QString naming(const QString& why, const QString& file)
{
    return why.contains(file) ? why + u'.' : QStringLiteral("%1 (file %2).").arg(why, file);
}

// What a file at a company's path holds when it is not that company's database (company
// `companyId`, file number `fileId`): "" when it is.
QString otherThan(const std::optional<site::CompanyFileIdentity>& inFile, const QString& companyId, std::uint32_t fileId)
{
    if (inFile && inFile->companyId == companyId && inFile->fileId == fileId) return {};
    return inFile ? QStringLiteral("it holds the database of company %1 (file number %2)")
                        .arg(inFile->companyId)
                        .arg(inFile->fileId)
                  : QStringLiteral("it holds no company's database");
}

// Why the file at `file` is not company `company`'s database, read through a read-only
// connection of its own (nothing is written into a file that may be refused): another company's,
// another site's, none where the catalogue keeps one, or one SQLite reads as damaged. "" when it
// may be the company's, or cannot be read now (the sign-on reads it again).
QString whyNotTheCompanysFile(const QString& file, const site::CompanyRecord& company)
{
    const sql::LookConnection look(file, sql::Database::kBusyTimeout);
    if (!look.db) return {};
    int failure = 0;
    const std::optional<site::CompanyFileIdentity> identity = site::identityIn(look.db, failure);
    // (A log cut short, or removed while another session has the file open, reads short.)
    if (failure == SQLITE_IOERR_SHORT_READ)
        return QStringLiteral("its log %1-wal does not hold the commits its index %1-shm lists (removed or cut while "
                              "another session had it open?); that session writes what it holds into the file at its "
                              "next save or as it signs off: sign on again then")
            .arg(file);
    if (sql::isDamage(failure))
        return QStringLiteral("the file reads as damaged (%1): it is no sound database").arg(QString::fromUtf8(sqlite3_errstr(failure)));
    return failure != 0 ? QString() : site::whyNotTheCompanys(company, identity);
}

class SessionImpl final : public Session {
public:
    SessionImpl() : state_(std::make_shared<engine::SessionState>()) {}
    ~SessionImpl() override { close(); }

    void open(const QString& userId, const QString& password, const QString& companyId, const QDate& sessionDate,
              int /*flags*/) override
    {
        close();
        missingAfterClose_.clear();
        const QString user = userId.trimmed().toUpper();
        const QString company = companyId.trimmed().toUpper();
        auto refuse = [&](const QString& message) { state_->refuse(message, err::EFail); };
        if (!site::isValidUserId(user) || !site::isValidCompanyId(company))
            refuse(QStringLiteral("Invalid sign-on information."));
        if (!sessionDate.isValid()) refuse(QStringLiteral("The session date is not a valid date."));
        site::Site site(site::Site::defaultFolder());
        try {
            if (!site.exists()) refuse(QStringLiteral("There is no ERP site on this computer."));
            auto record = site.company(company);
            if (!record) refuse(QStringLiteral("Company %1 does not exist.").arg(company));
            if (!site.verifyUser(user, password.trimmed())) refuse(QStringLiteral("Invalid sign-on information."));
            const QString file = site.databasePath(*record);
            const auto cannotUse = [&](const QString& why) {
                refuse(QStringLiteral("The database of company %1 cannot be used: %2").arg(company, naming(why, file)));
            };
            // A file cut to nothing is told as it is and left alone (opened, it would take a new,
            // empty company). A new database may be empty while its log holds it.
            if (QFileInfo(file).exists() && QFileInfo(file).size() == 0 && QFileInfo(file + QStringLiteral("-wal")).size() == 0)
                cannotUse(QStringLiteral("the file is empty"));
            std::unique_ptr<sql::Database> db;
            std::uint32_t fileId = 0;
            try {
                // Another session's log removed under it: a log started now would lose what only its
                // log holds.
                if (sql::logGoneUnderAnotherSession(file))
                    cannotUse(QStringLiteral("its log %1-wal was removed while another session has the file open; "
                                             "that session writes what the log held into the file at its next save "
                                             "or as it signs off: sign on again then")
                                  .arg(file));
                if (QFileInfo(file).size() > 0 && !engine::storage::mayHoldCompany(file, engine::Catalog::instance()))
                    cannotUse(QStringLiteral("the file is no company database (it is another program's database)"));
                // A file that may be refused is first read without writing anything into it.
                if (const QString why = whyNotTheCompanysFile(file, *record); !why.isEmpty()) cannotUse(why);
                db = std::make_unique<sql::Database>(file, sql::Database::Mode::ReadWrite);
                site::checkCompanyFile(site, *record, *db);
                fileId = site::identityIn(*db).value_or(site::CompanyFileIdentity{}).fileId;
                engine::storage::ensureSchema(*db, engine::Catalog::instance(), [this](std::int64_t done, std::int64_t total) {
                    if (signOnProgress_) signOnProgress_({done, total});
                });
                db->keepGenerations();
                // Judged now as before every write and as the session ends: the file, its log and
                // the generation it is at, holding the write lock a moment. (Another clerk holding
                // it longer leaves that to the look before the first write.)
                constexpr int kJudgingWait = 250;
                db->setBusyTimeout(kJudgingWait);
                try {
                    const sql::Transaction judged(*db);
                } catch (const sql::FileReplaced&) {
                    throw;
                } catch (const sql::Error&) {  // NOLINT(bugprone-empty-catch): looked at before the first write
                }
                db->setBusyTimeout(sql::Database::kBusyTimeout);
                // Before each write and at sign-off, the file is found to hold this database.
                db->nameWhatFileHolds([company, fileId](sqlite3* inFile) {
                    int failure = 0;
                    const std::optional<site::CompanyFileIdentity> identity = site::identityIn(inFile, failure);
                    return sql::Database::Holding{failure != 0 ? QString() : otherThan(identity, company, fileId), failure};
                });
            } catch (const sql::Error& e) {
                // A file refused receives nothing: no checkpoint, its log left where it is.
                if (db) db->closeWithoutWriteBack();
                cannotUse(QString::fromStdString(e.what()));
            } catch (const VbError&) {
                if (db) db->closeWithoutWriteBack();
                throw;
            }
            state_->userId = user;
            state_->companyId = company;
            state_->date = sessionDate;
            state_->company = record->info;
            state_->fileId = fileId;
            state_->applications = record->applications;
            state_->db = std::move(db);
        } catch (const sql::Error& e) {
            refuse(QStringLiteral("The ERP site cannot be used: %1")
                       .arg(naming(QString::fromStdString(e.what()), site.cataloguePath())));
        } catch (const VbError& e) {
            if (e.number() == err::EFail) throw;
            refuse(e.description());
        }
    }

    void setSignOnProgress(std::function<void(const SignOnProgress&)> listener) override
    {
        signOnProgress_ = std::move(listener);
    }

    void close() override
    {
        if (!state_->db) return;
        state_->work.reset();  // an unfinished unit of work keeps nothing
        state_->db->close();
        missingAfterClose_ = state_->db->mayBeMissing();
        whyAfterClose_ = state_->db->whyMayBeMissing();
        state_->db.reset();
    }

    QStringList mayBeMissing() const override
    {
        return state_->db ? state_->db->mayBeMissing() : missingAfterClose_;
    }

    QString whyMayBeMissing() const override
    {
        return state_->db ? state_->db->whyMayBeMissing() : whyAfterClose_;
    }

    bool isOpen() const override { return state_->isOpen(); }
    QString userId() const override { return state_->isOpen() ? state_->userId : QString(); }
    QString companyId() const override { return state_->isOpen() ? state_->companyId : QString(); }
    QDate sessionDate() const override { return state_->isOpen() ? state_->date : QDate(); }

    CompanyInfo company() const override
    {
        state_->requireOpen();
        return state_->company;
    }

    CompanyInfo companyOfFile() override
    {
        state_->requireOpen();
        state_->requireCompanyInFile();
        return state_->company;
    }

    std::vector<Application> applications() const override
    {
        state_->requireOpen();
        return state_->applications;
    }

    Errors& errors() override { return state_->errors; }

    std::shared_ptr<View> openView(const QString& viewId, const QString& /*module*/) override
    {
        state_->requireOpen();
        const engine::ViewDef* def = state_->catalog().find(viewId);
        if (!def) state_->refuse(QStringLiteral("View %1 does not exist.").arg(viewId.trimmed()));
        if (!state_->runs(def->module()))
            state_->refuse(QStringLiteral("View %1 cannot be opened: application %2 is not installed in company %3.")
                               .arg(def->id(), def->module(), state_->companyId));
        return std::make_shared<engine::ViewImpl>(state_, *def);
    }

    void beginWork() override
    {
        state_->requireOpen();
        if (state_->work) state_->refuse(QStringLiteral("A unit of work is open already; it ends before another begins."));
        try {
            state_->work = state_->beginWrite();
        } catch (const sql::Error& e) {
            if (std::string_view(e.what()).find("locked") != std::string_view::npos)
                state_->refuse(QStringLiteral("Another user is saving into company %1 and has not finished; nothing "
                                              "was saved. Try again in a moment.")
                                   .arg(state_->companyId));
            state_->refuseDatabaseFailure(e, QStringLiteral("The save"));
        }
    }

    void commitWork(const QString& what) override
    {
        state_->requireOpen();
        if (!state_->work) state_->refuse(QStringLiteral("There is no unit of work to commit."));
        // Dropped unless the commit succeeds: a refused commit keeps nothing.
        const std::unique_ptr<sql::Transaction> work = std::move(state_->work);
        state_->work = nullptr;
        try {
            if (sqlite3_get_autocommit(state_->db->handle()) != 0)
                state_->refuse(QStringLiteral("The save was ended by an earlier failure; nothing of it was kept. "
                                              "Save again."));
            work->commit(what);
        } catch (const sql::FileReplaced& e) {
            if (e.commit() == sql::FileReplaced::Commit::FateUnknown) {
                // This save is the one whose fate the text tells; the list names those before it.
                QStringList earlier = e.mayBeMissing();
                earlier.removeAll(what);
                state_->refuse(state_->fileTroubleText(e.withCommit(e.commit(), earlier)), SaveFateUnknown);
            }
            state_->refuseDatabaseFailure(e, QStringLiteral("The save"));
        } catch (const sql::Error& e) {
            state_->refuseDatabaseFailure(e, QStringLiteral("The save"));
        }
    }

    void rollBackWork() override { state_->work.reset(); }

    bool makeSavesDurable() override { return !state_->db || state_->db->settleFailedCommits(); }

private:
    std::shared_ptr<engine::SessionState> state_;
    std::function<void(const SignOnProgress&)> signOnProgress_;
    QStringList missingAfterClose_;  // what the last close found may be missing
    QString whyAfterClose_;
};

}  // namespace

std::shared_ptr<Session> createSession() { return std::make_shared<SessionImpl>(); }

}  // namespace vq::xapi

namespace vq::xapi::engine {

void SessionState::requireCompanyInFile()
{
    requireOpen();
    // Read as SQLite reads the file now, not from the pages this session's connection keeps (a
    // database copied over the file in place leaves them as they were); another database there,
    // or one SQLite reads as damaged, is let go of: nothing more goes into it, every commit named.
    try {
        // (Its own log first: one removed is written back through the connection, and the file
        // opened anew, before a reader of its own reads the file.)
        if (!db->inTransaction()) db->requireOwnFile();
        db->requireThisDatabaseInFile();
    } catch (const sql::FileReplaced& e) {
        refuse(fileTroubleText(e));
    }
}

std::unique_ptr<sql::Transaction> SessionState::beginWrite()
{
    sql::Database& file = database();
    const bool outermost = !file.inTransaction();
    // The company the file holds, read before the write lock is taken: a reader of its own may
    // have to wait for that lock (to have an index rebuilt), which this connection would hold.
    if (outermost) requireCompanyInFile();
    std::unique_ptr<sql::Transaction> write;
    try {
        write = std::make_unique<sql::Transaction>(file);
    } catch (const sql::FileReplaced& e) {
        // Another company's database copied over the file looks, to the file's own checks, like
        // this one gone back to an earlier state: it is told as what it is.
        if (e.wentBack()) requireCompanyInFile();
        throw;
    }
    return write;
}

QString SessionState::fileTroubleText(const sql::FileReplaced& trouble) const
{
    QString text;
    if (trouble.commit() == sql::FileReplaced::Commit::FateUnknown)
        text = QStringLiteral("The database of company %1 changed while this save was being written (file %2: %3). The "
                              "save may have been kept in it.")
                   .arg(companyId, trouble.path(), trouble.whatBecameOfIt());
    else if (trouble.wentBack())
        text = QStringLiteral("The database of company %1 went back to an earlier state of itself while you were signed "
                              "on (file %2: %3). Nothing was saved by this save; save it again.")
                   .arg(companyId, trouble.path(), trouble.whatBecameOfIt());
    else if (trouble.damaged())
        text = QStringLiteral("The database of company %1 is damaged (file %2: %3). Nothing was saved in it, and "
                              "nothing more is saved in it until it is restored; sign on again once it is.")
                   .arg(companyId, trouble.path(), trouble.whatBecameOfIt());
    else if (trouble.onlyTheLog())
        text = QStringLiteral("The log of the database of company %1 was damaged while you were signed on (%2). "
                              "Nothing was saved in it; sign on again to go on.")
                   .arg(companyId, trouble.whatBecameOfIt());
    else
        text = QStringLiteral("The database of company %1 was removed or replaced while you were signed on (file %2: %3). "
                              "Nothing was saved in it; sign on again to go on.")
                   .arg(companyId, trouble.path(), trouble.whatBecameOfIt());
    if (!trouble.mayBeMissing().isEmpty())
        text += QStringLiteral("\r\nSaved earlier in this session, and perhaps missing from it now: %1.")
                    .arg(trouble.mayBeMissing().join(QStringLiteral("; ")));
    return text;
}

}  // namespace vq::xapi::engine

#pragma once
// The ERP's session ("ACCPAC.xapisession"): signs on to one company of the ERP site with a user
// and password, and gives that company's views, company record, installed applications and the
// session's error list. Several sessions may be open at once, in the same or different companies.
//
//   auto session = vq::xapi::createSession();
//   session->open("ADMIN", "ADMIN", "SAMLTD", vq::clock::today());  // refused: raises EFail
//   auto banks = session->openView("BK0001", "BK");

#include "platform/xapi/Errors.h"
#include "platform/xapi/View.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vq::xapi {

// The signed-on company's record.
struct CompanyInfo {
    QString id;  // the company (database) ID, e.g. "SAMLTD"
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString address4;
    QString city;
    QString state;  // state or province
    QString postalCode;
    QString country;
    QString phone;
    QString fax;
    bool multicurrency = false;
    QString rateType;            // default rate type, e.g. "SP"
    QString functionalCurrency;  // e.g. "CAD"
    int fiscalPeriods = 12;      // 12 or 13
};

// One application installed in the company, e.g. {"AR", "55A"}.
struct Application {
    QString programId;
    QString version;
};

// How far a sign-on is in bringing the company's database up to date: the first sign-on after
// an upgrade builds the company's search index anew (seconds on a big company). `done` of
// `total` records read.
struct SignOnProgress {
    std::int64_t done = 0;
    std::int64_t total = 0;
};

class Session {
public:
    virtual ~Session() = default;

    // Signs on. The texts are trimmed; the user ID and company ID are not case-sensitive and the
    // password is compared so that its upper-cased form matches. Any refusal (no such user or
    // company, wrong password, no ERP site, an invalid date) raises vq::err::EFail.
    virtual void open(const QString& userId, const QString& password, const QString& companyId,
                      const QDate& sessionDate, int flags = 0) = 0;
    // Whom open() tells how far it is while it brings the database up to date: at the start,
    // each hundredth of the way and at the end; not at all when the database is up to date (or
    // another sign-on brought it up to date meanwhile). An empty function tells no one.
    virtual void setSignOnProgress(std::function<void(const SignOnProgress&)> listener) { (void)listener; }
    // Signs off; closing again is harmless. Views still held refuse further work.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual QString userId() const = 0;
    virtual QString companyId() const = 0;
    virtual QDate sessionDate() const = 0;

    // The company record and the installed applications in their order; refused when the
    // session is not open.
    virtual CompanyInfo company() const = 0;
    // The company record, once the company's file is found to hold this company's database still
    // (the identity the sign-on found in it, read through the session's checks of the file, as
    // any read): what is printed as the company's goes with what is read from its file, never over
    // another company's data. A file found removed or replaced is refused as a read of it is.
    virtual CompanyInfo companyOfFile() { return company(); }
    virtual std::vector<Application> applications() const = 0;

    virtual Errors& errors() = 0;

    // Opens a view by its ID ("AR0024"); the module ("AR", "TXCLASS" ...) is accepted as given.
    // A view the ERP does not know, or one of an application the company does not run, is
    // refused.
    virtual std::shared_ptr<View> openView(const QString& viewId, const QString& module = QString()) = 0;

    // A unit of work (callers use UnitOfWork.h): from beginWork to commitWork every write of the
    // session's views is kept together, or none is. beginWork waits for another session's unit or
    // write to end (up to a few seconds, then it is refused); one unit is open at a time. A write
    // refused inside the unit undoes only itself. commitWork keeps the writes, or is refused and
    // keeps none; `what` names what the unit saved, in the clerk's words ("receipt RN00000006,
    // entry 6 of batch 3"), for mayBeMissing(). rollBackWork drops them (harmless without an open
    // unit).
    //
    // A commit that failed once it may have been written (a failed write or sync of the log, a
    // full disk), or refused because the company's file changed under it while it was being
    // written, says so: it raises SaveFateUnknown (not ErpRefusal), its description says that the
    // save may have been kept, and the file holds it or not (read it again to know). So does a
    // write of a view outside a unit of work.
    virtual void beginWork() = 0;
    virtual void commitWork(const QString& what) = 0;
    virtual void rollBackWork() = 0;
    // Settles the fate of every save whose commit failed at the log's write or sync (this
    // session's, or one of an earlier session of the company's file that ended before it could):
    // its frames dropped from the log, or written over by a commit of the session's own. Whether
    // that was done: only then does the file say for good whether such a save is in it.
    virtual bool makeSavesDurable() { return true; }

    // The units of work of this session (named at their commit) that may be missing from the
    // company's file: found when the session had to let go of the file (removed or replaced, or its
    // log damaged) without being able to keep in it what it had acknowledged. The refusal that
    // found it names them too; so does close(), which looks at the file once more, for this list
    // after it. Empty while nothing acknowledged may be missing.
    virtual QStringList mayBeMissing() const { return {}; }
    // Why they may be missing, as the refusal that found it said it ("file F: it holds the database
    // of company SAMINC (file number 2)"); "" while nothing may be missing.
    virtual QString whyMayBeMissing() const { return {}; }
};

// A new, closed session over the ERP site in vq::machinePath("site").
std::shared_ptr<Session> createSession();

}  // namespace vq::xapi

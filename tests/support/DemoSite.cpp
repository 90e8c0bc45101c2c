/*
 * create copies every .db file from a template site into the machine's default site folder, after
 * refusing a folder that already holds catalogue.db. Each template is built once per process for
 * each date and kept in a temporary folder until the process exits, so tests with the same date
 * share one build. databasePath and open then work on that copy.
 */
#include "support/DemoSite.h"

#include "platform/runtime/Clock.h"
#include "platform/xapi/site/Site.h"
#include "vqadmin/demo/DemoData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>

namespace vq::xapi::demo {

namespace {

// Templates built in this process, by their "today".
QString templateFor(const QDate& today)
{
    static std::map<QDate, std::unique_ptr<QTemporaryDir>> templates;
    // For a new date, operator[] inserts an empty pointer, which the check below fills.
    auto& dir = templates[today];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid()) throw std::runtime_error("cannot create a temporary folder");
        demo::createDemoSite(dir->filePath("site"), site::HashCost::Minimal, today);
    }
    return dir->filePath("site");
}

}  // namespace

DemoSite DemoSite::create(Options options)
{
    DemoSite s;
    // A null date in the options means the clock's date, and it picks which template is copied.
    s.today_ = options.today.isValid() ? options.today : vq::clock::today();
    s.folder_ = site::Site::defaultFolder();
    // This check runs before any copy, so an existing site is never overwritten.
    if (QFile::exists(QDir(s.folder_).filePath("catalogue.db")))
        throw std::logic_error("the machine folder holds an ERP site already");
    const QString from = templateFor(s.today_);
    QDir().mkpath(s.folder_);
    // Only the template's top-level .db files are copied.
    for (const QString& name : QDir(from).entryList({"*.db"}, QDir::Files))
        if (!QFile::copy(QDir(from).filePath(name), QDir(s.folder_).filePath(name)))
            throw std::runtime_error("cannot copy the demo site");
    return s;
}

QString DemoSite::databasePath(const QString& companyId) const
{
    site::Site s(folder_);
    auto company = s.company(companyId);
    if (!company) throw std::invalid_argument("no such demo company");
    return s.databasePath(*company);
}

std::shared_ptr<Session> DemoSite::open(const QString& companyId, const QString& userId) const
{
    QString password;
    // An unknown user id leaves the password empty; if an id appears more than once, the last
    // match wins.
    for (const auto& u : demo::demoUsers())
        if (u.id == userId) password = u.password;
    auto session = createSession();
    // The session is dated today_, the template's date, not the clock's.
    session->open(userId, password, companyId, today_);
    return session;
}

}  // namespace vq::xapi::demo

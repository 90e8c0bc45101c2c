#include "PrepareDemo.h"

#include "SiteChecks.h"
#include "platform/runtime/VbError.h"
#include "vqadmin/demo/DemoData.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vq::admin {

namespace {

using xapi::site::Site;

// An existing site: which demo companies it lacks or holds only in part ("" when it holds them
// all, whole; every one of them when it is a site of other companies).
QStringList incompleteDemoCompanies(const Site& site)
{
    QStringList missing;
    int present = 0;
    for (const auto& c : xapi::demo::demoCompanies()) {
        const auto record = site.company(c.info.id);
        if (!record) {
            missing << c.info.id;
            continue;
        }
        ++present;
        const QString path = site.databasePath(*record);
        if (!QFile::exists(path) || !xapi::demo::holdsWholeDemo(path)) missing << c.info.id;
    }
    return present == 0 ? QStringList() : missing;
}

int reportExisting(const Site& site)
{
    requireUsableSite(site);
    const QStringList incomplete = incompleteDemoCompanies(site);
    if (incomplete.isEmpty()) {
        std::cout << "The ERP site in " << site.folder().toStdString()
                  << " already exists; prepare-demo leaves it as it is.\n";
        return 0;
    }
    throw std::runtime_error(QString("the ERP site in %1 is incomplete: company %2 %3 not hold the whole demo (an "
                                     "earlier prepare-demo was stopped before it finished). Move the folder aside or "
                                     "remove it, and run prepare-demo again.")
                                 .arg(site.folder(), incomplete.join(", "), incomplete.size() > 1 ? "do" : "does")
                                 .toStdString());
}

[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

// The names made beside the site's folder while it is prepared.
const QString kBuildingSuffix = QStringLiteral(".preparing");
const QString kLockSuffix = QStringLiteral(".lock");

// Makes `path` and every missing folder on the way, as mkdir -p does, or says why not.
void makeFolders(const QString& path)
{
    QString level;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        level += u'/' + part;
        if (::mkdir(QFile::encodeName(level).constData(), 0777) != 0 && errno != EEXIST)
            refuse(QString("cannot make the folder %1 for the ERP site: %2")
                       .arg(level, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!QFileInfo(path).isDir()) refuse(QString("cannot make the folder %1 for the ERP site: a file of that name is there").arg(path));
}

// Refuses a site folder whose name leaves no room for the names made beside it.
void requireRoomForNamesBeside(const QString& folder, const QString& parent)
{
    const long longest = ::pathconf(QFile::encodeName(parent).constData(), _PC_NAME_MAX);
    const qsizetype bytes = QFile::encodeName(QFileInfo(folder).fileName()).size();
    if (longest > 0 && bytes + kBuildingSuffix.size() > longest)
        refuse(QString("the name of the ERP site's folder %1 is too long: it has %2 bytes, the site is built beside it "
                       "under that name followed by \"%3\", and a name has at most %4 bytes here")
                   .arg(folder)
                   .arg(bytes)
                   .arg(kBuildingSuffix)
                   .arg(longest));
}

QString reasonOf(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const VbError*>(&e)) return vb->description();
    return QString::fromLocal8Bit(e.what());
}

}  // namespace

int prepareDemo(const Site& site, const QDate& today)
{
    const QString folder = QDir(site.folder()).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();
    makeFolders(parent);
    requireRoomForNamesBeside(folder, parent);
    QLockFile lock(folder + kLockSuffix);
    lock.setStaleLockTime(0);  // a killed run's lock is found stale by its process number
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            refuse(QString("another vqadmin is preparing the ERP site in %1; wait until it has finished").arg(folder));
        if (lock.error() == QLockFile::PermissionError)
            refuse(QString("cannot prepare the ERP site in %1: the folder %2 is not writable by this user").arg(folder, parent));
        refuse(QString("cannot prepare the ERP site in %1: its lock file %1%2 cannot be made").arg(folder, kLockSuffix));
    }
    if (QFileInfo::exists(folder)) {
        QDir().rmdir(folder);  // an empty folder is no site
        if (QFileInfo::exists(folder)) return reportExisting(site);
    }

    // Built aside; what a killed run left there is thrown away first.
    const QString building = folder + kBuildingSuffix;
    QDir(building).removeRecursively();
    try {
        xapi::demo::createDemoSite(building, xapi::site::HashCost::Interactive, today);
    } catch (const std::exception& e) {
        QDir(building).removeRecursively();
        throw std::runtime_error(QString("the demo ERP site could not be prepared in %1: %2. Nothing was kept; run "
                                         "prepare-demo again once the cause is mended.")
                                     .arg(folder, reasonOf(e))
                                     .toStdString());
    }
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(folder).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QDir(building).removeRecursively();
        refuse(QString("the demo ERP site could not be moved into %1 (%2); nothing was kept").arg(folder, reason));
    }
    std::cout << "Demo ERP site created in " << folder.toStdString() << "\n";
    return 0;
}

}  // namespace vq::admin

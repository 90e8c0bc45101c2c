#include "PrepareDemo.h"

#include "SiteChecks.h"
#include "platform/runtime/VbError.h"
#include "vqadmin/demo/DemoData.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <cstdio>
#include <iostream>
#include <stdexcept>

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
    if (!QDir().mkpath(parent))
        throw std::runtime_error(QString("cannot make the folder %1 for the ERP site").arg(parent).toStdString());
    QLockFile lock(folder + ".lock");
    lock.setStaleLockTime(0);  // a killed run's lock is found stale by its process number
    if (!lock.tryLock(0)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw std::runtime_error(QString("another vqadmin is preparing the ERP site in %1; wait until it has "
                                             "finished").arg(folder).toStdString());
        throw std::runtime_error(QString("cannot prepare the ERP site in %1: the folder %2 is not writable by this "
                                         "user").arg(folder, parent).toStdString());
    }
    if (QFileInfo::exists(folder)) {
        QDir().rmdir(folder);  // an empty folder is no site
        if (QFileInfo::exists(folder)) return reportExisting(site);
    }

    // Built aside; what a killed run left there is thrown away first.
    const QString building = folder + ".preparing";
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
        QDir(building).removeRecursively();
        throw std::runtime_error(QString("the demo ERP site could not be moved into %1; nothing was kept").arg(folder).toStdString());
    }
    std::cout << "Demo ERP site created in " << folder.toStdString() << "\n";
    return 0;
}

}  // namespace vq::admin

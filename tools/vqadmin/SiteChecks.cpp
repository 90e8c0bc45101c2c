#include "SiteChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <unistd.h>

namespace vq::admin {

namespace {

bool allows(const QString& path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

[[noreturn]] void refuse(const QString& message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

void requireWritableDatabase(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!allows(folder, R_OK | X_OK))
        refuse(QString("cannot open %1: the folder %2 cannot be read by this user").arg(path, folder));
    if (!QFile::exists(path)) refuse(QString("cannot open %1: the file does not exist").arg(path));
    if (!allows(path, R_OK | W_OK))
        refuse(QString("cannot open %1: the file is read-only for this user (the ERP writes to its databases, "
                       "even to read them)")
                   .arg(path));
    if (!allows(folder, W_OK))
        refuse(QString("cannot open %1: the folder %2 is read-only for this user (the ERP keeps its journal "
                       "beside each database, even to read it)")
                   .arg(path, folder));
}

void requireUsableSite(const xapi::site::Site& site)
{
    const QString folder = QDir(site.folder()).absolutePath();
    if (QDir(folder).exists() && !allows(folder, R_OK | X_OK))
        refuse(QString("cannot open the ERP site in %1: the folder cannot be read by this user").arg(folder));
    if (!site.exists())
        refuse(QString("there is no ERP site in %1 (vqadmin prepare-demo or create-site makes one)").arg(folder));
    requireWritableDatabase(site.cataloguePath());
}

}  // namespace vq::admin
